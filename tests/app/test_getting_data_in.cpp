// Getting data in and reading the sheet, through the program as main
// builds it (the real windows, Qt's own boxes answered by a DialogPlayer):
// values are never guessed, a paste never drops rows without a question,
// Ctrl+V pastes rows as a spreadsheet user expects, and the sheet says what
// it shows.

#include "RunningProgram.h"
#include "entry/DataGrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

using namespace velk;
using test::DialogPlayer;

namespace {

using Program = test::RunningProgram;

QString qs(const char16_t *text) {
  return QString::fromUtf16(text);
}

QPushButton *button(QWidget *w, const char *name) {
  return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The settings screen committed as it stands.
void commit(Program &p) {
  button(p.settings(), "Command1")->click();
  ASSERT_TRUE(p.entry() && p.entry()->isVisible());
  // The window's shortcuts (Ctrl+V, Ctrl+Z) work in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
}

void typeRow(Program &p, std::initializer_list<const char *> cells) {
  for (const char *c : cells) {
    p.entry()->entryBox()->selectAll();
    QTest::keyClicks(p.entry()->entryBox(), QString::fromUtf8(c));
    QTest::keyClick(p.entry()->entryBox(), Qt::Key_Return);
  }
}

// A key with Ctrl on the data-entry screen's entry box, once the screen is
// active again (a box it showed has closed; the offscreen platform has no
// window manager to give the focus back): its shortcuts work there.
void ctrlKey(Program &p, Qt::Key key) {
  p.entry()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
  QTest::keyClick(p.entry()->entryBox(), key, Qt::ControlModifier);
}

// Rows 1..n of the current level, cells joined by "|".
QStringList rowsOf(Program &p, int level, int n) {
  const GridModel &m = p.entry()->grid(level)->model();
  QStringList rows;
  for (int r = 1; r <= n; ++r) {
    QStringList cells;
    for (int c = 1; c < m.Cols(); ++c) cells << m.cell(r, c);
    rows << cells.join(u'|');
  }
  return rows;
}

TEST(GettingDataIn, CtrlVPastesRowsAtTheLevelsEndAfterAQuestion) {
  Program p(Language::Japanese);
  commit(p);
  typeRow(p, {"10", ""});
  QLineEdit *box = p.entry()->entryBox();
  const QString rows = QStringLiteral("12.5\tx\n13.1\to\r\n14\n");

  // Cancel: nothing changes.
  QGuiApplication::clipboard()->setText(rows);
  p.user.answers = {DialogPlayer::cancel()};
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"クリップボードの 3 行を水準1 の最後に貼り付けますか？"));
  EXPECT_EQ(p.s->NextRow, 2);
  EXPECT_EQ(box->text(), QString());

  // OK: every line is a row after the level's last one, the one-line box
  // keeps none of them, and the paste is one undo step.
  p.user.answers = {DialogPlayer::ok()};
  ctrlKey(p, Qt::Key_V);
  EXPECT_EQ(p.s->NextRow, 5);
  EXPECT_EQ(rowsOf(p, 1, 5),
            QStringList({QStringLiteral("10|x"), QStringLiteral("12.5|x"), QStringLiteral("13.1|o"),
                         QStringLiteral("14|x"), QStringLiteral("|")}));
  EXPECT_EQ(p.entry()->grid(1)->Row(), 5);
  EXPECT_EQ(box->text(), QString());
  auto *undo = p.entry()->findChild<QAction *>(QStringLiteral("mnuUndo"));
  EXPECT_EQ(undo->text(), qs(u"元に戻す(&U)：貼り付け"));
  ctrlKey(p, Qt::Key_Z);
  EXPECT_EQ(p.s->NextRow, 2);
  EXPECT_EQ(rowsOf(p, 1, 2), QStringList({QStringLiteral("10|x"), QStringLiteral("|")}));

  // 編集 → 貼り付け does the same.
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok()};
  auto *paste = p.entry()->findChild<QAction *>(QStringLiteral("mnuPaste"));
  ASSERT_TRUE(paste);
  EXPECT_EQ(paste->text(), qs(u"貼り付け(&P)"));
  paste->trigger();
  EXPECT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.s->NextRow, 5);

  // One value (a copied cell ends with a line break) goes into the entry
  // box, without a question, as typing it would.
  p.user.seen.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("15.5\r\n"));
  ctrlKey(p, Qt::Key_V);
  EXPECT_TRUE(p.user.seen.empty());
  EXPECT_EQ(box->text(), QStringLiteral("15.5"));
  EXPECT_EQ(p.s->NextRow, 5);
}

// The entry box's own menu pastes as Ctrl+V does.
TEST(GettingDataIn, TheEntryBoxMenuPastesRows) {
  Program p(Language::Japanese);
  commit(p);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\tx\n2\tx\n"));
  emit p.entry()->entryBox()->customContextMenuRequested(QPoint(2, 2));
  QMenu *menu = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible()) menu = m;
  }
  ASSERT_TRUE(menu);
  QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
  ASSERT_TRUE(paste);
  p.user.answers = {DialogPlayer::ok()};
  paste->trigger();
  menu->close();
  EXPECT_EQ(p.s->NextRow, 3);
  EXPECT_EQ(p.entry()->entryBox()->text(), QString());
}

TEST(GettingDataIn, APasteThatDoesNotReadChangesNothing) {
  Program p(Language::Japanese);
  commit(p);
  QGuiApplication::clipboard()->setText(QStringLiteral("km\r\n12.5\r\n15,300\r\n"));
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"クリップボードの 1 行目の「km」は数値として読めません。\n"
                                    u"数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。\n"
                                    u"データは貼り付けられていません。"));
  EXPECT_EQ(p.s->NextRow, 1);
  EXPECT_EQ(p.entry()->entryBox()->text(), QString());
}

TEST(GettingDataIn, APasteBeyondTheDataSizeAsksWithTheCounts) {
  Program p(Language::Japanese);
  commit(p);
  QString text;
  for (int i = 1; i <= 3000; ++i) text += QString::number(i) + QStringLiteral("\tx\r\n");
  QGuiApplication::clipboard()->setText(text);
  p.user.answers = {DialogPlayer::cancel()};
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text,
            qs(u"クリップボードのデータは 3000 行、この水準に入力できるのは 999 行です。\n"
               u"余分なデータを削除して処理を続けますか？"));
  EXPECT_EQ(p.s->NextRow, 1);
  p.user.answers = {DialogPlayer::ok()};
  ctrlKey(p, Qt::Key_V);
  EXPECT_EQ(p.s->NextRow, 1000);
  EXPECT_EQ(p.entry()->grid(1)->model().cell(999, 1), QStringLiteral("999"));
}

// The one-line entry box never takes a line break or a TAB, whichever way
// the text arrives (a drop, the middle button, a program's insert).
TEST(GettingDataIn, TheEntryBoxTakesNoLineBreak) {
  Program p(Language::Japanese);
  commit(p);
  QLineEdit *box = p.entry()->entryBox();
  box->setText(QStringLiteral("12"));
  box->end(false);
  box->insert(QStringLiteral(".5\n13.1"));
  EXPECT_EQ(box->text(), QStringLiteral("12"));
  box->insert(QStringLiteral(".5"));
  EXPECT_EQ(box->text(), QStringLiteral("12.5"));
}

TEST(GettingDataIn, ATypedValueThatIsNotANumberIsRefused) {
  Program p(Language::Japanese);
  commit(p);
  p.user.answers = {DialogPlayer::ok()};
  typeRow(p, {"12,500"});
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"1 行目の「12,500」は数値として読めません。\n"
                                    u"数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。"));
  EXPECT_EQ(p.entry()->grid(1)->model().cell(1, 1), QString());
  EXPECT_EQ(p.entry()->entryBox()->text(), QStringLiteral("12,500"));
}

}  // namespace
