#include "EntryFixture.h"
#include "RecordingFlow.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "entry/XScaleDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::commitText;
using velk::test::fill;
using velk::test::qs;
using Entry = velk::test::EntryScreen;

namespace {

TEST(DataEntry, LoadsWithItsControls) {
  Entry e;
  EXPECT_EQ(e.w->windowTitle(), QStringLiteral("VELK0809"));
  const char16_t *const captions[] = {
      u"*【F. 1】 --- データソート          ", u"*【F. 2】 --- データ表示(番号指定) ",
      u"*【F. 3】 --- データ削除(範囲指定) ",  u"*【F. 4】 --- データ変換            ",
      u"*【F. 5】 --- データファイル(読込)　", u"*【F. 6】 --- データファイル(保存)　",
      u"*【F. 7】 --- 故障モード選択        ", u"*【F. 8】 --- Ｘ軸の尺選択          ",
      u"*【F. 9】 --- 極値確率プロット",       u"*【F.10】 --- 終了                  ",
  };
  for (int k = 0; k < 10; ++k) {
    auto *label = e.w->findChild<QLabel *>(QStringLiteral("Label(%1)").arg(k));
    ASSERT_NE(label, nullptr) << k;
    EXPECT_EQ(label->text(), qs(captions[k])) << k;
    EXPECT_TRUE(label->isVisible()) << k;
  }
  EXPECT_EQ(e.w->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
            qs(u"データ入力後は必ず保存して下さい"));
  EXPECT_EQ(e.w->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), qs(u"設定画面へ戻る"));
  EXPECT_EQ(e.w->findChild<QAction *>(QStringLiteral("mnuGr2"))->text(), qs(u"極値確率プロット(&W)"));
  EXPECT_FALSE(e.w->findChild<QAction *>(QStringLiteral("mnuPrint"))->isEnabled());
  EXPECT_EQ(e.w->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
            qs(u"故障モード: 故障は『x』打ち切りは『o』"));
  // Activation: one tab per level in use, only the selected level's grid.
  ASSERT_EQ(e.w->tabStrip()->count(), 3);
  EXPECT_EQ(e.w->tabStrip()->tabText(2), qs(u"水準3"));
  for (int level = 1; level <= kMaxLevels; ++level)
    EXPECT_EQ(e.grid(level)->isVisible(), level == 1) << level;
  EXPECT_NE(e.w->findChild<QWidget *>(QStringLiteral("StatusBar1")), nullptr);
}

TEST(DataEntry, EnterStoresByColumnWithItsMessages) {
  struct Case {
    int format;
    int col;
    const char *typed;
    const char *cell;     // what the cell holds afterwards
    const char *message;  // nullptr: none
  };
  const Case cases[] = {
      {3, 1, "12.50", "12.5", nullptr},
      {3, 1, "1.23456789012345678", "1.23456789012346", nullptr},
      {3, 1, "", "", "入力を省略できません"},
      {3, 1, "1e999", "", "数値が大きすぎます"},
      {3, 2, "", "1", nullptr},
      {3, 2, "2.5", "2", nullptr},
      {3, 2, "3.5", "4", nullptr},
      {3, 2, "0", "", "1未満は指定できません"},
      {3, 2, "-3", "", "1未満は指定できません"},
      {3, 2, "40000", "", "32767を越える数値は指定できません"},
      {3, 2, "1e999", "", "32767を越える数値は指定できません"},
      {3, 2, "32767", "32767", nullptr},
      {3, 3, "", "x", nullptr},
      {3, 3, "o(A)", "o(A)", nullptr},
      {2, 2, "", "x", nullptr},
      {2, 2, "o", "o", nullptr},
      {1, 1, "", "", "入力を省略できません"},
  };
  for (const Case &c : cases) {
    Entry e(c.format);
    e.at(1, c.col);
    e.type(QString::fromUtf8(c.typed));
    const QString what =
        QStringLiteral("format %1 col %2 '%3'").arg(c.format).arg(c.col).arg(QString::fromUtf8(c.typed));
    EXPECT_EQ(e.cell(1, c.col), QString::fromUtf8(c.cell)) << what.toStdString();
    if (c.message) {
      ASSERT_EQ(e.prompts.shown.size(), 1u) << what.toStdString();
      EXPECT_EQ(e.prompts.shown[0].text, QString::fromUtf8(c.message));
      EXPECT_EQ(e.prompts.shown[0].title, QStringLiteral("VELK0809"));
      EXPECT_EQ(e.prompts.shown[0].icon, Prompts::Icon::Warning);
      // The cursor stays, the box is emptied.
      EXPECT_EQ(e.current()->Row(), 1);
      EXPECT_EQ(e.current()->Col(), c.col);
      EXPECT_EQ(e.entry()->text(), QString());
      EXPECT_EQ(e.s->NextRow, 1);
    } else {
      EXPECT_TRUE(e.prompts.shown.empty()) << what.toStdString();
    }
  }
}

// A value or a count is a number as a whole or nothing: the refusal names
// the text and the row, the text stays in the box to be mended, and the
// cell, the cursor and the row count stay as they were.
TEST(DataEntry, ValuesAndCountsAreNeverGuessed) {
  const struct {
    int col;
    const char16_t *typed;
  } cases[] = {
      {1, u"12,500"}, {1, u"abc"}, {1, u"12.5h"}, {1, u"1E"}, {1, u"."}, {2, u"2x"}, {2, u"1,000"},
  };
  for (const auto &c : cases) {
    Entry e(3);
    fill(e, {QStringLiteral("10|1|x")});
    e.at(1, c.col);
    const QString typed = QString::fromUtf16(c.typed);
    e.type(typed);
    const std::string what = typed.toStdString();
    ASSERT_EQ(e.prompts.shown.size(), 1u) << what;
    EXPECT_EQ(e.prompts.shown[0].text,
              QStringLiteral("1 行目の「%1」は数値として読めません。\n"
                             "数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。")
                  .arg(typed));
    EXPECT_EQ(e.prompts.shown[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(e.cell(1, c.col), c.col == 1 ? QStringLiteral("10") : QStringLiteral("1")) << what;
    EXPECT_EQ(e.entry()->text(), typed) << what;
    EXPECT_EQ(e.current()->Row(), 1) << what;
    EXPECT_EQ(e.current()->Col(), c.col) << what;
    EXPECT_EQ(e.s->NextRow, 2) << what;
  }
  // Blanks anywhere are skipped, as they always were.
  Entry e(3);
  e.at(1, 1);
  e.type(QStringLiteral(" 1 2.5 "));
  EXPECT_EQ(e.cell(1, 1), QStringLiteral("12.5"));
  EXPECT_TRUE(e.prompts.shown.empty());
}

TEST(DataEntry, FullWidthNumbersFromTheInputMethodReadAsTheirAsciiForms) {
  struct Case {
    int format;
    int col;
    const char16_t *typed;
    const char16_t *cell;
    const char16_t *message;  // nullptr: none
  };
  const Case cases[] = {
      {3, 1, u"１２５", u"125", nullptr},
      {3, 1, u"－３", u"-3", nullptr},
      {3, 1, u"．５", u"0.5", nullptr},
      {3, 1, u"１Ｅ３", u"1000", nullptr},
      {1, 1, u"２．５ｅ－１", u"0.25", nullptr},
      {3, 2, u"３", u"3", nullptr},
      {3, 2, u"－２", u"", u"1未満は指定できません"},
      // A full-width comma is no more a number than an ASCII one.
      {3, 1, u"１２，５００", u"",
       u"1 行目の「１２，５００」は数値として読めません。\n数値は 12500 や 1.25E+4 "
       u"のように、コンマを付けずに書いてください。"},
      // A mark is data, not a number: kept as typed.
      {3, 3, u"Ａ１", u"Ａ１", nullptr},
      {2, 2, u"ｏ", u"ｏ", nullptr},
  };
  for (const Case &c : cases) {
    Entry e(c.format);
    e.at(1, c.col);
    commitText(e.entry(), QString::fromUtf16(c.typed));
    ASSERT_EQ(e.entry()->text(), QString::fromUtf16(c.typed));
    e.key(Qt::Key_Return);
    const std::string what = QStringLiteral("format %1 col %2 '%3'")
                                 .arg(c.format)
                                 .arg(c.col)
                                 .arg(QString::fromUtf16(c.typed))
                                 .toStdString();
    EXPECT_EQ(e.cell(1, c.col), QString::fromUtf16(c.cell)) << what;
    EXPECT_EQ(e.prompts.texts(), c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList())
        << what;
  }
}

TEST(DataEntry, NextRowGrowsOnlyWhenANewRowIsCompleted) {
  Entry e(3);
  e.typeRow({"10", "2"});
  EXPECT_EQ(e.s->NextRow, 1);  // the mark is not confirmed yet
  e.type(QString());
  EXPECT_EQ(e.s->NextRow, 2);
  EXPECT_EQ(e.current()->Row(), 2);
  EXPECT_EQ(e.current()->Col(), 1);
  e.typeRow({"20", "", "o"});
  EXPECT_EQ(e.s->NextRow, 3);
  // Editing a row above NextRow moves on without counting it again.
  e.at(1, 1);
  e.typeRow({"11", "3", "A"});
  EXPECT_EQ(e.s->NextRow, 3);
  EXPECT_EQ(e.current()->Row(), 2);
  EXPECT_EQ(e.cell(1, 1), QStringLiteral("11"));
  EXPECT_EQ(e.cell(1, 3), QStringLiteral("A"));

  // Complete data: Enter on the value of row NextRow counts the row.
  Entry c(1);
  c.type(QStringLiteral("5"));
  EXPECT_EQ(c.s->NextRow, 2);
  EXPECT_EQ(c.current()->Row(), 2);

  // The last row of the grid counts too; the cursor stays on it.
  Entry last(1);
  last.s->NextRow = last.s->DataSize;
  last.at(last.s->DataSize, 1);
  last.type(QStringLiteral("7"));
  EXPECT_EQ(last.s->NextRow, last.s->DataSize + 1);
  EXPECT_EQ(last.current()->Row(), last.s->DataSize);
  // Enter keeps the new row on screen.
  EXPECT_TRUE(last.current()->RowIsVisible(last.s->DataSize));
}

TEST(DataEntry, ArrowKeysMoveWithinTheRowsEntered) {
  Entry e(2);
  // An empty level: Down stays on row 1.
  e.key(Qt::Key_Down);
  EXPECT_EQ(e.current()->Row(), 1);
  e.typeRow({"10", "x", "20", "o"});
  ASSERT_EQ(e.s->NextRow, 3);
  struct Step {
    Qt::Key key;
    int row, col;
  };
  e.at(1, 1);
  const Step steps[] = {
      {Qt::Key_Up, 1, 1},    {Qt::Key_Left, 1, 1}, {Qt::Key_Right, 1, 2},
      {Qt::Key_Right, 1, 2}, {Qt::Key_Down, 2, 2}, {Qt::Key_Down, 3, 2},
      {Qt::Key_Down, 3, 2},  {Qt::Key_Up, 2, 2},   {Qt::Key_Left, 2, 1},
  };
  for (const Step &st : steps) {
    e.key(st.key);
    EXPECT_EQ(e.current()->Row(), st.row);
    EXPECT_EQ(e.current()->Col(), st.col);
    EXPECT_EQ(e.entry()->text(), e.cell(st.row, st.col));
  }
  // Text typed and not confirmed is dropped by an arrow key.
  QTest::keyClicks(e.entry(), QStringLiteral("99"));
  e.key(Qt::Key_Up);
  EXPECT_EQ(e.cell(2, 1), QStringLiteral("20"));
  EXPECT_EQ(e.entry()->text(), QStringLiteral("10"));
}

TEST(DataEntry, AClickBelowTheLastRowDoesNotLoadTheEntryBox) {
  Entry e(2);
  e.typeRow({"10", "x"});
  e.at(1, 2);
  DataGrid *g = e.current();
  const QRect cell = g->visualRect(g->model().index(4, 0));  // row 5
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(e.entry()->text(), QStringLiteral("x"));
  // Enter there would leave empty rows: the cursor comes back to the first
  // empty row and keeps the typed text.
  e.entry()->setText(QStringLiteral("30"));
  e.key(Qt::Key_Return);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(e.entry()->text(), QStringLiteral("30"));
  EXPECT_EQ(e.cell(5, 1), QString());
  EXPECT_EQ(e.s->NextRow, 2);
  // A click on an entered row loads it.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model().index(0, 0)).center());
  EXPECT_EQ(e.entry()->text(), QStringLiteral("10"));
}

TEST(DataEntry, TabsKeepEachLevelsRowsAndF9TakesThemAll) {
  Entry e(2);
  e.typeRow({"10", "", "20", ""});
  e.w->tabStrip()->setCurrentIndex(1);
  EXPECT_EQ(e.s->CurLevel, 2);
  EXPECT_EQ(e.s->NextRow, 1);
  EXPECT_EQ(e.s->LevelNextRow[1], 3);
  EXPECT_TRUE(e.grid(2)->isVisible());
  EXPECT_FALSE(e.grid(1)->isVisible());
  e.typeRow({"5", "", "6", "", "7", ""});
  e.w->tabStrip()->setCurrentIndex(0);
  EXPECT_EQ(e.s->NextRow, 3);
  EXPECT_EQ(e.s->LevelNextRow[2], 4);
  EXPECT_EQ(e.current()->Row(), 1);

  // F9 right after typing: the new row is in the level store.
  e.at(3, 1);
  e.typeRow({"30", "o"});
  e.key(Qt::Key_F9);
  EXPECT_EQ(e.flow.requests.last(), QStringLiteral("plotRequested"));
  EXPECT_EQ(e.s->LevelNextRow[1], 4);
  EXPECT_EQ(e.s->LevelValue(3, 1), 30);
  EXPECT_EQ(e.s->LevelMark(3, 1), QStringLiteral("o"));
  EXPECT_EQ(e.s->LevelValue(3, 2), 7);
}

TEST(DataEntry, KeysAndCommands) {
  Entry e(2);
  e.typeRow({"10", "", "20", ""});
  // Esc: back to the settings, with the row count stored.
  e.key(Qt::Key_Escape);
  EXPECT_EQ(e.flow.requests, QStringList{QStringLiteral("backToSettings")});
  EXPECT_EQ(e.s->LevelNextRow[1], 3);

  // F7 does nothing outside format 3; F8 runs the scale dialog (closed here
  // without a choice, which keeps the scale), then the cursor goes to row 1
  // with the entry box loaded from cell (1, 1).
  e.at(2, 2);
  e.key(Qt::Key_F7);
  EXPECT_EQ(e.dialogs, 0);
  e.s->XScaleKind = XScale::Logarithmic;
  e.key(Qt::Key_F8);
  EXPECT_EQ(e.dialogs, 1);
  EXPECT_EQ(e.s->XScaleKind, XScale::Logarithmic);
  EXPECT_EQ(e.current()->Row(), 1);
  EXPECT_EQ(e.current()->Col(), 1);
  EXPECT_EQ(e.entry()->text(), QStringLiteral("10"));
  EXPECT_EQ(e.s->WorkValue[2], 20);  // GRID_TO_WORK ran first

  // A click on a panel label runs its key.
  QTest::mouseClick(e.w->findChild<QLabel *>(QStringLiteral("Label(8)")), Qt::LeftButton);
  EXPECT_EQ(e.flow.requests.last(), QStringLiteral("plotRequested"));

  // F10 closes the window through the flow, which may refuse.
  e.flow.allowClose = false;
  e.key(Qt::Key_F10);
  EXPECT_EQ(e.flow.requests.last(), QStringLiteral("close:DataEntry"));
  EXPECT_TRUE(e.w->isVisible());
}

// The F-keys and Esc act wherever the focus is on the screen: in the entry
// box, and after Tab to the level tabs or the button.
TEST(DataEntry, FunctionKeysAndEscWhereverTheFocusIs) {
  Entry e(3);
  e.flow.allowClose = false;
  QApplication::setActiveWindow(e.w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(e.w.get()));
  e.typeRow({"10", "", ""});
  QWidget *const places[] = {e.entry(), e.w->tabStrip(),
                             e.w->findChild<QPushButton *>(QStringLiteral("Command1"))};
  for (QWidget *place : places) {
    for (int k = 1; k <= 11; ++k) {
      const Qt::Key key = k <= 10 ? static_cast<Qt::Key>(Qt::Key_F1 + k - 1) : Qt::Key_Escape;
      SCOPED_TRACE(testing::Message() << place->objectName().toStdString() << ", key " << k);
      const int dialogs = e.dialogs;
      const qsizetype requests = e.flow.requests.size();
      place->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), place);
      QTest::keyClick(place, key);
      // F1 to F8 each open their dialog (F7 in this format too), F9 plots,
      // F10 asks to close, Esc goes back to the settings.
      EXPECT_EQ(e.dialogs, dialogs + (k <= 8 ? 1 : 0));
      const char *request = k == 9    ? "plotRequested"
                            : k == 10 ? "close:DataEntry"
                            : k == 11 ? "backToSettings"
                                      : nullptr;
      if (request) {
        ASSERT_EQ(e.flow.requests.size(), requests + 1);
        EXPECT_EQ(e.flow.requests.last(), QString::fromLatin1(request));
      } else {
        EXPECT_EQ(e.flow.requests.size(), requests);
      }
    }
  }
}

// F8 has its line in the key panel, and its dialog opens on the scale in
// force whichever control has the focus.
TEST(DataEntry, F8IsInThePanelAndOpensOnTheScaleInForce) {
  Entry e(2);
  auto *label = e.w->findChild<QLabel *>(QStringLiteral("Label(7)"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), qs(u"*【F. 8】 --- Ｘ軸の尺選択          "));
  // Its line lies between F7's and F9's, and no two lines of the panel meet.
  for (int k = 0; k < 9; ++k) {
    const QRect upper = e.w->findChild<QLabel *>(QStringLiteral("Label(%1)").arg(k))->geometry();
    const QRect lower = e.w->findChild<QLabel *>(QStringLiteral("Label(%1)").arg(k + 1))->geometry();
    EXPECT_LE(upper.bottom(), lower.top()) << k;
  }
  for (const std::int16_t kind : {1, 2}) {
    e.s->XScaleKind = static_cast<XScale>(kind);
    QString focused;
    e.onDialog = [&](QDialog &d) {
      if (d.focusWidget()) focused = d.focusWidget()->objectName();
    };
    QTest::keyClick(e.w->tabStrip(), Qt::Key_F8);
    EXPECT_EQ(focused, kind == 1 ? QStringLiteral("Command2") : QStringLiteral("Command1"));
    EXPECT_EQ(e.s->XScaleKind, static_cast<XScale>(kind));  // closed without a choice
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(e.dialogs, kind == 1 ? 2 : 4);
  }
}

TEST(DataEntry, ActivationFollowsTheLevelCount) {
  Entry e(2);
  e.w->tabStrip()->setCurrentIndex(2);
  e.typeRow({"1", "", "2", ""});
  ASSERT_EQ(e.s->CurLevel, 3);

  // Back from the settings screen with more levels.
  e.key(Qt::Key_Escape);
  e.s->LevelCount = 5;
  e.w->hide();
  e.w->show();
  ASSERT_EQ(e.w->tabStrip()->count(), 5);
  EXPECT_EQ(e.w->tabStrip()->tabText(3), qs(u"水準4"));
  EXPECT_EQ(e.w->tabStrip()->tabText(4), qs(u"水準5"));
  EXPECT_EQ(e.s->CurLevel, 3);
  EXPECT_EQ(e.s->NextRow, 3);

  // Level 3's tab goes: the selected tab's level becomes current, and level
  // 3 keeps its rows for when it comes back.
  e.key(Qt::Key_Escape);
  e.s->LevelCount = 2;
  e.w->hide();
  e.w->show();
  EXPECT_EQ(e.w->tabStrip()->count(), 2);
  EXPECT_EQ(e.s->CurLevel, e.w->tabStrip()->currentIndex() + 1);
  EXPECT_EQ(e.s->NextRow, e.s->LevelNextRow[e.s->CurLevel]);
  EXPECT_EQ(e.s->LevelNextRow[3], 3);
  EXPECT_TRUE(e.current()->isVisible());
  EXPECT_FALSE(e.grid(3)->isVisible());
}

}  // namespace
