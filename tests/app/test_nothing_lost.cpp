// Nothing lost, through the program as main builds it (the real windows,
// Qt's own boxes and file dialogs answered by a DialogPlayer): the quit
// question names unsaved levels on every quit path, a session cut short is
// offered back at the next start, a project saves and reopens the whole
// analysis, and the format conversion of a settings commit is undone with
// Ctrl+Z. The recovery folder is a temporary one; Qt's standard folders
// are in test mode.

#include "DialogPlayer.h"
#include "RunningProgram.h"
#include "TestState.h"
#include "app/ApplicationFlow.h"
#include "app/Screens.h"
#include "core/Defaults.h"
#include "core/NumberText.h"
#include "core/Project.h"
#include "core/RecoveryFile.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "entry/FileDialogs.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace velk;
using test::DialogPlayer;

namespace {

using velk::test::qs;

// The program as main builds it over a recovery file, with the user's
// steps (RunningProgram.h).
struct Program : test::ProgramSteps<Program> {
  QTemporaryDir &dir;
  std::unique_ptr<SettingsStore> store;
  DialogPlayer user;
  bool ended = false;
  std::unique_ptr<RecoveryFile> recovery;
  std::unique_ptr<ProgramObjects> program;
  SharedState *s = nullptr;
  ApplicationFlow *flow = nullptr;
  bool restored = false;

  // A program whose data folder and settings live in dir: a second one
  // over the same dir is the next start.
  explicit Program(QTemporaryDir &d, std::deque<DialogPlayer::Answer> atStart = {}) : dir(d) {
    QStandardPaths::setTestModeEnabled(true);
    store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("VELK0000.ini")));
    recovery = std::make_unique<RecoveryFile>(dir.filePath(QStringLiteral("data")));
    program = std::make_unique<ProgramObjects>(*store, dir.path(), recovery.get(), [this] { ended = true; });
    s = program->state.get();
    flow = &program->flow;
    user.answers = std::move(atStart);
    restored = program->start();
  }
  // Dropped as a crash drops it: the recovery file stays.
  ~Program() {
    s->QuitRequested = true;
    user.answers.assign(8, DialogPlayer::ok());
    if (entry()) {
      // Nothing unsaved asks nothing more than the usual question.
      for (int level = 1; level <= kMaxLevels; ++level) entry()->history().markSaved(level);
    }
    recovery.reset();
    if (plot()) plot()->close();
    if (entry()) entry()->close();
    if (settings()) settings()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  SettingsScreen *settings() const { return settingsWindow(*flow); }
  DataEntryScreen *entry() const { return dataEntryWindow(*flow); }
  PlotWindow *plot() const {
    auto *screen = static_cast<WidgetScreen *>(flow->plotScreen());
    return screen ? static_cast<PlotWindow *>(screen->window()) : nullptr;
  }
  QAction *entryAction(const char *name) const {
    return entry()->findChild<QAction *>(QString::fromLatin1(name));
  }
};

// What the user owns on the data-entry screen: every grid's data cells in
// the rows it holds, the row counts, the current level, title, heading and
// the settings the analysis reads.
std::string owned(const Program &p) {
  QStringList out;
  const SharedState &s = *p.s;
  out << QStringLiteral("level %1 title %2 heading %3").arg(s.CurLevel).arg(s.TitleText, s.ColHeadValue);
  Project settingsOnly;
  settingsOnly.settings = s;
  out << QString::fromUtf8(writeProject(settingsOnly));
  for (int level = 1; level <= kMaxLevels; ++level) {
    const GridModel &m = p.entry()->grid(level)->model();
    const int next = level == s.CurLevel ? s.NextRow : s.LevelNextRow[level];
    out << QStringLiteral("level %1: %2 rows, %3 columns, next %4")
               .arg(level)
               .arg(m.Rows())
               .arg(m.Cols())
               .arg(next);
    for (int r = 1; r < next && r < m.Rows(); ++r) {
      QStringList row;
      for (int c = 1; c < m.Cols(); ++c) {
        // A value is what it reads as (a project keeps numbers, shown in
        // their general form).
        row << (c == 1 ? QString::number(static_cast<double>(static_cast<float>(numericValue(m.cell(r, c)))),
                                         'g', 9)
                       : m.cell(r, c));
      }
      out << row.join(u'|');
    }
  }
  return out.join(u'\n').toStdString();
}

enum class QuitPath { F10, MenuEnd, CloseBox, SettingsCloseBox, PlotMenuEnd };

void quitBy(Program &p, QuitPath path) {
  switch (path) {
    case QuitPath::F10:
      p.key(Qt::Key_F10);
      break;
    case QuitPath::MenuEnd:
      p.entryAction("mnuEnd")->trigger();
      break;
    case QuitPath::CloseBox:
      p.entry()->close();
      break;
    case QuitPath::SettingsCloseBox:
      p.key(Qt::Key_Escape);
      p.settings()->close();
      break;
    case QuitPath::PlotMenuEnd:
      p.key(Qt::Key_F9);
      ASSERT_NE(p.plot(), nullptr);
      p.plot()->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
      break;
  }
}

// Every quit path: with levels unsaved the question names them and Cancel
// keeps everything; with nothing unsaved it is the usual question.
TEST(NothingLost, EveryQuitPathAsksAboutUnsavedLevels) {
  struct Case {
    const char *name;
    QuitPath path;
    int questions;  // the settings screen's close asks twice
  };
  const Case cases[] = {
      {"F10", QuitPath::F10, 1},
      {"menu 終了", QuitPath::MenuEnd, 1},
      {"close box", QuitPath::CloseBox, 1},
      {"settings close box", QuitPath::SettingsCloseBox, 2},
      {"plot window 終了", QuitPath::PlotMenuEnd, 1},
  };
  for (const Case &c : cases) {
    for (const bool unsaved : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (unsaved ? ", unsaved" : ", saved"));
      QTemporaryDir dir;
      Program p(dir);
      p.commit(2, 3);
      p.typeRows(1, {"10", "20"});
      p.typeRows(2, {"1", "2"});
      p.typeRows(3, {"5", "6"});
      if (!unsaved) {
        // Saved as a project: every level counts as saved.
        p.user.answers = {DialogPlayer::file(dir.filePath(QStringLiteral("all.velkproj")))};
        ASSERT_TRUE(p.entry()->saveProject());
        p.user.seen.clear();
      }
      const std::string before = owned(p);
      const QString question =
          unsaved ? qs(u"保存されていない水準があります：水準1、水準2、水準3\n保存せずに終了しますか？")
                  : qs(u"終了しますか？");
      p.user.answers = {DialogPlayer::cancel()};
      quitBy(p, c.path);
      ASSERT_EQ(p.user.seen.size(), 1u) << p.user.texts().join(u'|').toStdString();
      EXPECT_EQ(p.user.seen[0].text, question);
      EXPECT_FALSE(p.ended);
      ASSERT_NE(p.entry(), nullptr);
      EXPECT_EQ(owned(p), before);

      p.user.seen.clear();
      p.user.answers.assign(2, DialogPlayer::ok());
      if (c.path == QuitPath::PlotMenuEnd || c.path == QuitPath::SettingsCloseBox) {
        // Cancelled, the data-entry screen is the one shown.
        quitBy(p, c.path == QuitPath::PlotMenuEnd ? QuitPath::PlotMenuEnd : QuitPath::CloseBox);
      } else {
        quitBy(p, c.path);
      }
      EXPECT_TRUE(p.ended);
      for (const auto &seen : p.user.seen) EXPECT_EQ(seen.text, question);
    }
  }
}

// Typed rows, a crash (the program dropped without its normal end), the
// next start: OK restores every level, the settings and the level that was
// current, with the unsaved marks; the file is kept for the new session.
TEST(NothingLost, ASessionCutShortIsRestoredAtTheNextStart) {
  QTemporaryDir dir;
  std::string before;
  QByteArray file;
  {
    Program first(dir);
    EXPECT_FALSE(first.restored);
    first.commit(3, 3);
    first.typeRows(1, {"10", "20.5", "0.123456789"});
    first.typeRows(3, {"7"});
    first.typeRows(2, {"1E+30"});
    first.entry()->history().markSaved(3);
    first.s->TitleText = QStringLiteral("試験");
    first.s->FitMethod = FitMethodCode::MaximumLikelihood;  // the plot window's choice
    // One more change: the whole session is in the write it brings.
    first.key(Qt::Key_F9);
    first.plot()->findChild<QPushButton *>(QStringLiteral("Command(0)"))->click();
    first.recovery->flush();
    ASSERT_TRUE(QFileInfo::exists(first.recovery->path()));
    before = owned(first);
    QFile f(first.recovery->path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    file = f.readAll();
  }
  {
    Program next(dir, {DialogPlayer::ok()});
    ASSERT_TRUE(next.restored);
    ASSERT_GE(next.user.seen.size(), 1u);
    EXPECT_EQ(next.user.seen[0].text, qs(u"前回の作業が正常に終了しませんでした。データを復元しますか？"));
    ASSERT_NE(next.entry(), nullptr);
    EXPECT_TRUE(next.entry()->isVisible());
    EXPECT_FALSE(next.settings()->isVisible());
    EXPECT_EQ(owned(next), before);
    EXPECT_EQ(next.s->CurLevel, 2);
    EXPECT_EQ(next.entry()->tabStrip()->currentIndex(), 1);
    EXPECT_EQ(next.entry()->unsavedLevels(), (QList<int>{1, 2}));
    EXPECT_EQ(next.entry()->tabStrip()->tabText(0), qs(u"水準1 *"));
    EXPECT_EQ(next.entry()->tabStrip()->tabText(2), qs(u"水準3"));
    EXPECT_TRUE(next.settings()->findChild<QRadioButton *>(QStringLiteral("OptionD(3)"))->isChecked());
    // Typing goes on in the restored level.
    // The cursor stands at row 1, as after a commit.
    next.typeRows(2, {"3"});
    EXPECT_EQ(next.entry()->grid(2)->model().cell(1, 1), QStringLiteral("3"));
    EXPECT_EQ(next.s->NextRow, 2);
    // The file now keeps this session; a normal end removes it.
    next.recovery->flush();
    next.recovery->finish();
    EXPECT_FALSE(QFileInfo::exists(next.recovery->path()));
  }
  // Cancel: the file is set aside, renamed, and the program starts as
  // usual.
  {
    QFile f(dir.filePath(QStringLiteral("data/recovery.velkproj")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
  }
  {
    Program third(dir, {DialogPlayer::cancel()});
    EXPECT_FALSE(third.restored);
    EXPECT_EQ(third.entry(), nullptr);
    EXPECT_TRUE(third.settings()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(third.recovery->path()));
    const QStringList aside = QDir(dir.filePath(QStringLiteral("data")))
                                  .entryList({QStringLiteral("recovery-*.velkproj")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir.filePath(QStringLiteral("data/") + aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), file);
  }
}

// A data folder that cannot be made: said once at start, and the program
// goes on without a recovery file.
TEST(NothingLost, AnUnwritableDataFolderIsSaidOnceAndTheWorkGoesOn) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("data")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Program p(dir, {DialogPlayer::ok()});
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_TRUE(p.user.seen[0].text.startsWith(qs(u"復元用のファイルを書き込めません。")))
      << p.user.seen[0].text.toStdString();
  p.commit(1, 1);
  p.typeRows(1, {"1", "2"});
  p.recovery->flush();
  EXPECT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.s->NextRow, 3);
}

// A damaged recovery file is reported, set aside, and the program starts
// as usual.
TEST(NothingLost, ADamagedRecoveryFileIsSetAside) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
  QFile f(dir.filePath(QStringLiteral("data/recovery.velkproj")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\"format\": \"VELK project\", \"version\": 1, \"settings\": {");
  f.close();
  Program p(dir, {DialogPlayer::ok(), DialogPlayer::ok()});
  EXPECT_FALSE(p.restored);
  ASSERT_EQ(p.user.seen.size(), 2u);
  EXPECT_TRUE(p.user.seen[1].text.startsWith(qs(u"データを復元できませんでした。")))
      << p.user.seen[1].text.toStdString();
  EXPECT_EQ(p.entry(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(f.fileName()));
}

// Each format: the whole analysis saved as one project through the menu and
// Qt's file dialog, changed, and opened again: what the user owned comes
// back; the unsaved levels are asked about first.
TEST(NothingLost, AProjectSavedAndOpenedInEveryFormatEqualsTheSession) {
  for (int format = 1; format <= 4; ++format) {
    SCOPED_TRACE(format);
    QTemporaryDir dir;
    Program p(dir);
    p.commit(format, 3);
    p.typeRows(1, {"10", "20.5", "0.123456789", "1E+30"});
    p.typeRows(2, {"3"});
    p.typeRows(3, {"100", "200"});
    p.s->FitMethod = FitMethodCode::MaximumLikelihood;
    p.s->BLifePercent = 5;
    p.entry()->tabStrip()->setCurrentIndex(2);
    const std::string saved = owned(p);
    const QString path = dir.filePath(QStringLiteral("analysis.velkproj"));
    p.user.answers = {DialogPlayer::file(path)};
    p.entryAction("mnuSaveProject")->trigger();
    ASSERT_TRUE(QFileInfo::exists(path)) << p.user.texts().join(u'|').toStdString();
    EXPECT_TRUE(p.entry()->unsavedLevels().isEmpty());

    // Changed: more rows, another format, another level count.
    p.typeRows(1, {"99"});
    p.key(Qt::Key_Escape);
    p.commit(format == 1 ? 2 : 1, 5);
    p.s->FitMethod = FitMethodCode::LeastSquares;
    ASSERT_NE(owned(p), saved);

    p.user.seen.clear();
    p.user.answers = {DialogPlayer::ok(), DialogPlayer::file(path)};
    p.entryAction("mnuOpenProject")->trigger();
    ASSERT_GE(p.user.seen.size(), 1u);
    EXPECT_TRUE(p.user.seen[0].text.startsWith(qs(u"保存されていない水準があります：")))
        << p.user.seen[0].text.toStdString();
    EXPECT_EQ(owned(p), saved);
    EXPECT_TRUE(p.entry()->unsavedLevels().isEmpty());
    EXPECT_EQ(p.entry()->tabStrip()->count(), 3);
    EXPECT_TRUE(
        p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionD(%1)").arg(format))->isChecked());
  }
}

// A damaged or newer project changes nothing, says why, and the session
// goes on as it was.
TEST(NothingLost, ARefusedProjectChangesNothing) {
  QTemporaryDir dir;
  Program p(dir);
  p.commit(3, 2);
  p.typeRows(1, {"10", "20"});
  p.user.answers = {DialogPlayer::file(dir.filePath(QStringLiteral("good.velkproj")))};
  ASSERT_TRUE(p.entry()->saveProject());
  QFile good(dir.filePath(QStringLiteral("good.velkproj")));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly));
  const QByteArray bytes = good.readAll();
  p.typeRows(2, {"5"});
  const std::string before = owned(p);
  struct Case {
    const char *name;
    QByteArray bytes;
    const char16_t *says;
  };
  const Case cases[] = {
      {"truncated", bytes.left(bytes.size() - 40), u"壊れています"},
      {"newer", QByteArray(bytes).replace("\"version\": 1", "\"version\": 7"), u"新しい版"},
      {"wrong type", QByteArray(bytes).replace("\"DataFormat\": 3", "\"DataFormat\": \"3\""),
       u"settings.DataFormat"},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(QStringLiteral("bad.velkproj"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    p.user.seen.clear();
    p.user.answers = {DialogPlayer::ok(), DialogPlayer::file(path), DialogPlayer::ok()};
    p.entryAction("mnuOpenProject")->trigger();
    ASSERT_EQ(p.user.seen.size(), 3u) << c.name;
    EXPECT_TRUE(p.user.seen[2].text.contains(QString::fromUtf16(c.says)))
        << c.name << p.user.seen[2].text.toStdString();
    EXPECT_EQ(owned(p), before) << c.name;
    EXPECT_EQ(p.entry()->unsavedLevels(), QList<int>{2}) << c.name;
  }
}

// A settings commit that changes the data format converts the levels; Ctrl+Z
// on the data-entry screen brings the levels and the format back exactly,
// the settings screen shows it, Ctrl+Y converts again.
TEST(NothingLost, TheFormatConversionOfACommitIsUndone) {
  for (const auto &[from, to] :
       {std::pair{3, 1}, std::pair{3, 2}, std::pair{2, 1}, std::pair{1, 3}, std::pair{2, 4}}) {
    SCOPED_TRACE(testing::Message() << from << " -> " << to);
    QTemporaryDir dir;
    Program p(dir);
    p.commit(from, 2);
    p.typeRows(1, {"10", "20"});
    if (from >= 2) {
      // A censored row with a mode of its own.
      p.entry()->grid(1)->model().setCell(2, p.entry()->grid(1)->Cols() - 1, QStringLiteral("o"));
    }
    p.typeRows(2, {"5"});
    p.entry()->tabStrip()->setCurrentIndex(0);
    const std::string before = owned(p);
    std::vector<GridModel::Cells> cells;
    for (int level = 1; level <= 2; ++level) cells.push_back(p.entry()->grid(level)->model().content());
    p.key(Qt::Key_Escape);
    p.commit(to, 2);
    const std::string after = owned(p);
    ASSERT_NE(after, before);
    EXPECT_EQ(p.entryAction("mnuUndo")->text(), qs(u"元に戻す(&U)：データ形式の変換"));
    p.entry()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
    p.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p.s->DataFormat, from);
    for (int level = 1; level <= 2; ++level) {
      EXPECT_TRUE(p.entry()->grid(level)->model().content() == cells[static_cast<size_t>(level - 1)])
          << level;
    }
    EXPECT_EQ(owned(p), before);
    EXPECT_TRUE(
        p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionD(%1)").arg(from))->isChecked());
    p.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(owned(p), after);
    // Undone again and committed from the settings screen as it shows: the
    // level converts the same way.
    p.key(Qt::Key_Z, Qt::ControlModifier);
    p.key(Qt::Key_Escape);
    p.settings()->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(owned(p), before);
  }
}

}  // namespace

// A file named on the command line: a data file becomes level 1 of a
// session laid out for its format, a project opens whole, and a file that
// does not read says so and leaves the settings screen.
TEST(NothingLost, AFileNamedOnTheCommandLineOpens) {
  {
    QTemporaryDir dir;
    Program p(dir);
    ASSERT_TRUE(p.program->open(QStringLiteral(VELK_EXAMPLES_DIR "/format3-counts.DAT")));
    ASSERT_NE(p.entry(), nullptr);
    EXPECT_EQ(p.s->DataFormat, DataFormatCode::CensoredCounts);
    EXPECT_EQ(p.s->LevelCount, 1);
    EXPECT_EQ(p.s->LevelNextRow[1], 11);
    EXPECT_EQ(p.entry()->grid(1)->model().cell(1, 1), QStringLiteral("120"));
  }
  {
    QTemporaryDir dir;
    Project project;
    project.settings = *test::makeDefaultState();
    project.settings.DataFormat = DataFormatCode::Complete;
    project.settings.LevelCount = 2;
    project.levels[1] = {1, false, {{10, 1, QStringLiteral("x")}, {20, 1, QStringLiteral("x")}}};
    project.levels[2] = {1, false, {{30, 1, QStringLiteral("x")}}};
    const QString path = dir.filePath(QStringLiteral("two.velkproj"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writeProject(project));
    f.close();
    Program p(dir);
    ASSERT_TRUE(p.program->open(path));
    ASSERT_NE(p.entry(), nullptr);
    EXPECT_EQ(p.s->LevelCount, 2);
    EXPECT_EQ(p.entry()->grid(2)->model().cell(1, 1), QStringLiteral("30"));
  }
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.DAT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a data file\r\n");
    f.close();
    Program p(dir);
    p.user.answers = {DialogPlayer::ok()};
    EXPECT_FALSE(p.program->open(path));
    ASSERT_EQ(p.user.seen.size(), 1u);
    EXPECT_TRUE(p.user.seen[0].text.contains(qs(u"ファイルは開かれていません")))
        << p.user.seen[0].text.toStdString();
    EXPECT_EQ(p.entry(), nullptr);
    EXPECT_NE(p.settings(), nullptr);
  }
}
