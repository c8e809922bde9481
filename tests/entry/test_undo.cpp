// Undo and redo of every change of a level's cells on the data-entry
// screen, driven through the screen's own keys, dialogs and menu: undo puts
// the level back byte for byte (cells, headers, row counts, title,
// heading), redo gives the state the command left; the step limit; the
// unsaved marks each change sets and a save or a read clears.

#include "EntryFixture.h"
#include "core/DataFileWriter.h"
#include "entry/EditDialogs.h"
#include "entry/FailureModesDialog.h"
#include "entry/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

using namespace velk;
using velk::test::EntryScreen;

namespace {

// Everything a step may touch, cell by cell.
struct Picture {
  std::vector<QString> texts;
  std::vector<int> numbers;
  bool operator==(const Picture &) const = default;
};

Picture picture(const EntryScreen &e) {
  Picture p;
  for (int level = 1; level <= kMaxLevels; ++level) {
    const GridModel &m = e.grid(level)->model();
    p.numbers.push_back(m.Rows());
    p.numbers.push_back(m.Cols());
    for (const auto &row : m.content()) {
      for (const QString &cell : row) p.texts.push_back(cell);
    }
    p.numbers.push_back(level == e.s->CurLevel ? e.s->NextRow : e.s->LevelNextRow[level]);
  }
  p.numbers.push_back(e.s->CurLevel);
  p.texts.push_back(e.s->TitleText);
  p.texts.push_back(e.s->ColHeadValue);
  return p;
}

QAction *action(const EntryScreen &e, const char *name) {
  return e.w->findChild<QAction *>(QString::fromLatin1(name));
}

void ctrl(EntryScreen &e, Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
  QTest::keyClick(e.entry(), key, Qt::ControlModifier | more);
}

// Rows of a level as the fixture fills them, for each format.
QStringList rowsFor(int format) {
  const char *const *rows = nullptr;
  static const char *const complete[] = {"30", "10", "20", "10", "0.123456789"};
  static const char *const censored[] = {"30|x", "10|o", "20|x", "10|x", "5|o"};
  static const char *const counted[] = {"30|2|x", "10|1|o", "20|3|A", "10|1|x", "5|2|B"};
  rows = format == 1 ? complete : format == 2 ? censored : counted;
  QStringList out;
  for (int i = 0; i < 5; ++i) out << QString::fromUtf8(rows[i]);
  return out;
}

QString dataFile(const QTemporaryDir &dir, int format, const char *name, int rows) {
  DataFileContent c{
      QStringLiteral("時間"), QStringLiteral("読んだ表題"), static_cast<std::int16_t>(format), {}};
  for (int i = 1; i <= rows; ++i) {
    c.rows.push_back({static_cast<float>(i) * 2.5f, format >= 3 ? 1 + i % 2 : 1,
                      format == 1 ? QStringLiteral("x") : QStringLiteral("o")});
  }
  const QString path = dir.filePath(QString::fromLatin1(name));
  EXPECT_TRUE(saveDataFile(path, *encodeDataFile(c)));
  return path;
}

struct Command {
  const char *name;
  const char *label;  // the step's name in the edit menu
  bool counted;       // only for the formats with counts (3 and 4)
  std::function<void(EntryScreen &, const QTemporaryDir &)> run;
  // Steps of their own before the command (none when empty).
  std::function<void(EntryScreen &)> prepare = {};
  int onlyFormat = 0;  // F7 works on format 3 alone
};

void onDialog(EntryScreen &e, std::function<void(QDialog &)> f) {
  e.onDialog = std::move(f);
}

const Command kCommands[] = {
    {"typed value over a row", "データ入力", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       e.at(2, 1);
       e.type(QStringLiteral("77.5"));
     }},
    {"typed cell completing a new row", "データ入力", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       e.at(e.s->NextRow, e.current()->Cols() - 1);
       e.type(e.current()->Cols() == 2 ? QStringLiteral("9") : QString());
     },
     // The row's cells before its last, as typed before.
     [](EntryScreen &e) {
       for (int c = 1; c < e.current()->Cols() - 1; ++c) {
         e.current()->model().setCell(e.s->NextRow, c, QStringLiteral("9"));
       }
     }},
    {"F1 sort", "データソート", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) { static_cast<SortDialog &>(d).sortRows(); });
       e.w->runKey(FunctionKey::Sort);
     }},
    {"F1 merge", "データソート", true,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) { static_cast<SortDialog &>(d).mergeRows(); });
       e.w->runKey(FunctionKey::Sort);
     }},
    {"F1 split", "データソート", true,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) { static_cast<SortDialog &>(d).splitRows(); });
       e.w->runKey(FunctionKey::Sort);
     }},
    {"F3 range deletion", "データ削除", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) {
         auto &del = static_cast<DeleteRowsDialog &>(d);
         del.fromBox()->setText(QStringLiteral("2"));
         del.toBox()->setText(QStringLiteral("4"));
         del.deleteRange();
       });
       e.w->runKey(FunctionKey::DeleteRows);
     }},
    {"F3 delete all", "データ削除", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) { static_cast<DeleteRowsDialog &>(d).deleteAll(); });
       e.w->runKey(FunctionKey::DeleteRows);
     }},
    {"F4 conversion", "データ変換", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) {
         auto &conv = static_cast<TransformDialog &>(d);
         conv.chooseFormula(1);
         conv.aBox()->setText(QStringLiteral("3"));
         conv.bBox()->setText(QStringLiteral("1"));
         conv.convert();
       });
       e.w->runKey(FunctionKey::Transform);
     }},
    {"F5 read", "データファイル読込", false,
     [](EntryScreen &e, const QTemporaryDir &dir) {
       const QString path = dataFile(dir, e.s->DataFormat, "read.DAT", 3);
       onDialog(e, [path](QDialog &d) {
         auto &read = static_cast<LoadFileDialog &>(d);
         read.setFolder(QFileInfo(path).absolutePath());
         read.fileName()->setText(QFileInfo(path).fileName());
         read.read();
       });
       e.w->runKey(FunctionKey::Load);
     }},
    {"F5 append read", "データファイル読込", false,
     [](EntryScreen &e, const QTemporaryDir &dir) {
       const QString path = dataFile(dir, e.s->DataFormat, "append.DAT", 4);
       onDialog(e, [path](QDialog &d) {
         auto &read = static_cast<LoadFileDialog &>(d);
         read.setFolder(QFileInfo(path).absolutePath());
         read.fileName()->setText(QFileInfo(path).fileName());
         read.appendRead();
       });
       e.w->runKey(FunctionKey::Load);
     }},
    {"clipboard import", "データファイル読込", false,
     [](EntryScreen &e, const QTemporaryDir &) {
       e.prompts.clipboard = QStringLiteral("１２．５\t2\tx\r\n8\t1\to\r\n");
       onDialog(e, [](QDialog &d) { static_cast<LoadFileDialog &>(d).readClipboard(); });
       e.w->runKey(FunctionKey::Load);
     }},
    {"F7 failure-mode move",
     "故障モード選択",
     true,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) {
         auto &f7 = static_cast<FailureModesDialog &>(d);
         f7.list1()->item(0)->setSelected(true);
         f7.toCensoredList();
       });
       e.w->runKey(FunctionKey::FailureModes);
     },
     {},
     3},
    {"F7 temporary copy read", "故障モード選択", true,
     [](EntryScreen &e, const QTemporaryDir &) {
       onDialog(e, [](QDialog &d) { static_cast<FailureModesDialog &>(d).readTemporary(); });
       e.w->runKey(FunctionKey::FailureModes);
     },
     // Saved first, then the level changes: the read brings the saved rows
     // back.
     [](EntryScreen &e) {
       onDialog(e, [](QDialog &d) { static_cast<FailureModesDialog &>(d).saveTemporary(); });
       e.w->runKey(FunctionKey::FailureModes);
       e.at(1, 1);
       e.type(QStringLiteral("1234"));
     },
     3},
};

// Every command in every format: Ctrl+Z in the entry box gives back the
// level exactly as it was, Ctrl+Y the state the command left, and the menu
// names the step.
TEST(Undo, EveryCommandInEveryFormatUndoesAndRedoesByteForByte) {
  for (int format = 1; format <= 4; ++format) {
    for (const Command &cmd : kCommands) {
      if ((cmd.counted && format < 3) || (cmd.onlyFormat && format != cmd.onlyFormat)) continue;
      SCOPED_TRACE(testing::Message() << "format " << format << ", " << cmd.name);
      EntryScreen e(format, 3);
      QTemporaryDir dir;
      e.w->tabStrip()->setCurrentIndex(1);
      test::fill(e, rowsFor(format));
      e.s->TitleText = QStringLiteral("表題");
      e.s->ColHeadValue = QStringLiteral("見出し");
      if (cmd.prepare) cmd.prepare(e);
      const Picture before = picture(e);
      cmd.run(e, dir);
      const Picture after = picture(e);
      ASSERT_NE(before, after) << "the command changed nothing";
      EXPECT_EQ(action(e, "mnuUndo")->text(),
                QStringLiteral("元に戻す(&U)：%1").arg(QString::fromUtf8(cmd.label)));

      e.w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(e.w.get()));
      e.entry()->setFocus();
      ctrl(e, Qt::Key_Z);
      EXPECT_TRUE(picture(e) == before) << "undo";
      EXPECT_EQ(action(e, "mnuRedo")->text(),
                QStringLiteral("やり直し(&R)：%1").arg(QString::fromUtf8(cmd.label)));
      ctrl(e, Qt::Key_Y);
      EXPECT_TRUE(picture(e) == after) << "redo with Ctrl+Y";
      ctrl(e, Qt::Key_Z);
      ctrl(e, Qt::Key_Z, Qt::ShiftModifier);
      EXPECT_TRUE(picture(e) == after) << "redo with Ctrl+Shift+Z";
    }
  }
}

// A step belongs to its level: undone from another tab, that level's tab
// is selected and its rows come back, the other level untouched.
TEST(Undo, AStepIsUndoneOnItsOwnLevel) {
  EntryScreen e(3, 3);
  test::fill(e, rowsFor(3));
  onDialog(e, [](QDialog &d) { static_cast<DeleteRowsDialog &>(d).deleteAll(); });
  e.w->runKey(FunctionKey::DeleteRows);
  EXPECT_EQ(e.s->NextRow, 1);
  e.w->tabStrip()->setCurrentIndex(2);
  e.at(1, 1);
  e.typeRow({"4", "1", ""});
  const QStringList level3 = test::cells(*e.grid(3), 1);
  // Three typed cells, then the deletion on level 1.
  for (int i = 0; i < 4; ++i) action(e, "mnuUndo")->trigger();
  EXPECT_EQ(e.s->CurLevel, 1);
  EXPECT_EQ(e.w->tabStrip()->currentIndex(), 0);
  EXPECT_EQ(test::cells(*e.grid(1), 5), rowsFor(3));
  EXPECT_EQ(e.s->NextRow, 6);
  EXPECT_EQ(e.s->LevelNextRow[3], 1);
  EXPECT_EQ(test::cells(*e.grid(3), 1), QStringList{QStringLiteral("||")});
  EXPECT_EQ(test::cells(*e.grid(1), 5).size(), 5);
  for (int i = 0; i < 4; ++i) action(e, "mnuRedo")->trigger();
  EXPECT_EQ(e.s->CurLevel, 3);
  EXPECT_EQ(test::cells(*e.grid(3), 1), level3);
  EXPECT_EQ(e.s->NextRow, 2);
  EXPECT_EQ(e.s->LevelNextRow[1], 1);
}

// The history keeps the last 100 steps; the oldest go.
TEST(Undo, TheHistoryKeepsTheLastHundredSteps) {
  EntryScreen e(1, 1);
  for (int i = 1; i <= 120; ++i) e.type(QString::number(i));
  EXPECT_EQ(e.s->NextRow, 121);
  QUndoStack &stack = e.w->history().stack();
  EXPECT_EQ(stack.count(), EntryHistory::kStepLimit);
  while (stack.canUndo()) stack.undo();
  EXPECT_EQ(e.s->NextRow, 21);
  EXPECT_EQ(e.cell(20, 1), QStringLiteral("20"));
  EXPECT_EQ(e.cell(21, 1), QString());
  EXPECT_FALSE(action(e, "mnuUndo")->isEnabled());
}

// A command that changes nothing makes no step; neither does a refused
// entry.
TEST(Undo, NothingChangedMakesNoStep) {
  EntryScreen e(2, 1);
  test::fill(e, rowsFor(2));
  onDialog(e, [](QDialog &d) { d.reject(); });
  for (const int key : {1, 2, 3, 4, 6, 8}) e.w->runKey(functionKey(key));
  e.at(6, 1);
  e.type(QString());  // 入力を省略できません
  EXPECT_EQ(e.w->history().stack().count(), 0);
  EXPECT_EQ(e.w->unsavedLevels(), QList<int>());
}

// Each change marks its level's tab; a save or a whole-file read clears
// the mark, and undoing back to what was saved clears it too.
TEST(UnsavedMarks, SetByEachChangeAndClearedBySaveAndRead) {
  EntryScreen e(2, 3);
  QTemporaryDir dir;
  QTabBar *tabs = e.w->tabStrip();
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1"));
  e.typeRow({"12", "x"});
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1 *"));
  EXPECT_EQ(e.w->unsavedLevels(), QList<int>{1});

  onDialog(e, [&dir](QDialog &d) {
    auto &save = static_cast<SaveFileDialog &>(d);
    save.setFolder(dir.path());
    save.fileName()->setText(QStringLiteral("one.DAT"));
    save.save();
  });
  e.w->runKey(FunctionKey::Save);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1"));
  EXPECT_TRUE(e.w->unsavedLevels().isEmpty());

  e.typeRow({"13", "o"});
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1 *"));
  // Two typed cells back: the level is what was saved.
  action(e, "mnuUndo")->trigger();
  action(e, "mnuUndo")->trigger();
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1"));
  action(e, "mnuRedo")->trigger();
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("水準1 *"));

  // Level 2: a whole-file read leaves it saved, an append-read or a
  // clipboard import does not.
  tabs->setCurrentIndex(1);
  const QString path = dataFile(dir, 2, "two.DAT", 3);
  auto readWith = [&](std::function<void(LoadFileDialog &)> f) {
    onDialog(e, [&](QDialog &d) {
      auto &read = static_cast<LoadFileDialog &>(d);
      read.setFolder(dir.path());
      read.fileName()->setText(QStringLiteral("two.DAT"));
      f(read);
    });
    e.w->runKey(FunctionKey::Load);
  };
  readWith([](LoadFileDialog &r) { r.read(); });
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("水準2"));
  readWith([](LoadFileDialog &r) { r.appendRead(); });
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("水準2 *"));
  readWith([](LoadFileDialog &r) { r.read(); });
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("水準2"));
  e.prompts.clipboard = QStringLiteral("5\tx\r\n");
  readWith([](LoadFileDialog &r) { r.readClipboard(); });
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("水準2 *"));
  EXPECT_EQ(e.w->unsavedLevels(), (QList<int>{1, 2}));
}

}  // namespace
