/*
 * Drives the entry screen's editing dialogs (jump to a row, delete a range, transform values,
 * sort, merge or split) through their widgets and checks the grid, the prompts and the NextRow
 * they leave behind. Table cases build a fresh Entry each and fill it with rows written as cells
 * joined by "|"; cells() reads the grid back in the same form, so whole tables compare in one
 * step. A dialog is either constructed directly on the screen's state or opened by a function key,
 * and then onDialog has to be set before the key is sent. NextRow is the 1-based row after the
 * last data row, and a refusal by the delete or transform dialog must leave the data as it was.
 */
#include "EntryFixture.h"
#include "entry/EditDialogs.h"
#include "entry/FailureModesDialog.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::cells;
using velk::test::commitText;
using velk::test::fill;
using velk::test::qs;
using Entry = velk::test::EntryScreen;

namespace {

using Texts = std::vector<const char *>;

QStringList L(const Texts &texts) {
  QStringList out;
  for (const char *t : texts) out << QString::fromUtf8(t);
  return out;
}

// The first cell of each row holds its own 1-based number, so after a deletion the surviving text
// tells which original rows are left. With n = 0 the list is empty.
QStringList numbered(int n) {
  QStringList rows;
  for (int i = 1; i <= n; ++i) rows << QString::number(i) + QStringLiteral("|x");
  return rows;
}

// Gives an empty string when no prompt was shown, so comparing with an empty message also checks
// that the dialog stayed silent.
QString lastMessage(const Entry &e) {
  return e.prompts.shown.empty() ? QString() : e.prompts.shown.back().text;
}

// Replaces the box's whole text and then presses Return, so the dialog reacts as it does to a
// user's Enter. Taking the focus first gives later focus checks a known starting point.
void typeInto(QLineEdit *box, const QString &text) {
  box->setFocus();
  box->setText(text);
  QTest::keyClick(box, Qt::Key_Return);
}

TEST(EditDialogs, DisplayFromARowAcceptsRowsUpToTheDataSize) {
  struct Case {
    const char *text;
    int top;  // 0: refused
  };
  // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The limit is the data
  // size, not the filled part, so 40 is accepted with ten rows of data while 1000 is refused. The
  // last two numbers overflow 32-bit and 64-bit integers and must be refused like any other value
  // out of range.
  const Case cases[] = {{"1", 1},  {"40", 40},  {"2.5", 2}, {"3.5", 4},  {"0", 0},
                        {"-1", 0}, {"1000", 0}, {"abc", 0}, {"1e12", 0}, {"99999999999999999999", 0}};
  for (const Case &c : cases) {
    Entry e;
    fill(e, numbered(10));
    GoToRowDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
    d.show();
    typeInto(d.rowBox(), QString::fromLatin1(c.text));
    if (c.top == 0) {
      EXPECT_TRUE(d.isVisible()) << c.text;
      EXPECT_EQ(lastMessage(e), QStringLiteral("1～999の値を指定してください")) << c.text;
    } else {
      EXPECT_FALSE(d.isVisible()) << c.text;
      EXPECT_TRUE(e.prompts.shown.empty()) << c.text;
      EXPECT_EQ(e.current()->TopRow(), c.top) << c.text;
    }
  }
}

TEST(EditDialogs, DeleteARange) {
  struct Case {
    int rows;
    const char *from;
    const char *to;
    Texts left;  // empty with nextRow 0: refused
    // Zero can stand for a refusal because a successful deletion leaves NextRow at 1 or more, as
    // when 1..10 of ten rows is removed.
    int nextRow;
  };
  const QString refusedOf10 = QStringLiteral("指定できるのは1～10です");
  // Bounds given in reverse order are swapped, so 5..3 removes the same three rows as 3..5 and
  // NextRow drops from 11 to 8. ALL as the end means through the last row, but just in capitals.
  // With no data the valid range is 1 to 0, so even 1..ALL is refused.
  const Case cases[] = {
      {10, "5", "3", {"1|x", "2|x", "6|x", "7|x", "8|x", "9|x", "10|x"}, 8},
      {10, "3", "5", {"1|x", "2|x", "6|x", "7|x", "8|x", "9|x", "10|x"}, 8},
      {10, "8", "ALL", {"1|x", "2|x", "3|x", "4|x", "5|x", "6|x", "7|x"}, 8},
      {10, "1", "10", {}, 1},
      {10, "10", "10", {"1|x", "2|x", "3|x", "4|x", "5|x", "6|x", "7|x", "8|x", "9|x"}, 10},
      {10, "8", "all", {}, 0},
      {10, "0", "3", {}, 0},
      {10, "2", "11", {}, 0},
      {10, "40000", "3", {}, 0},
      {0, "1", "1", {}, 0},
      {0, "1", "ALL", {}, 0},
  };
  for (const Case &c : cases) {
    Entry e;
    fill(e, numbered(c.rows));
    DeleteRowsDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
    d.show();
    // Created after fill() so that the count covers the deletion alone. A deletion has to announce
    // itself as one change however many rows move, and a refusal as none.
    QSignalSpy changes(&e.current()->model(), &QAbstractItemModel::dataChanged);
    d.fromBox()->setText(QString::fromLatin1(c.from));
    d.toBox()->setText(QString::fromLatin1(c.to));
    const bool done = d.deleteRange();
    const QString name =
        QStringLiteral("%1..%2 of %3").arg(QLatin1String(c.from), QLatin1String(c.to)).arg(c.rows);
    if (c.nextRow == 0) {
      EXPECT_FALSE(done) << name.toStdString();
      EXPECT_EQ(lastMessage(e), c.rows ? refusedOf10 : QStringLiteral("指定できるのは1～0です"))
          << name.toStdString();
      EXPECT_EQ(cells(*e.current(), c.rows), numbered(c.rows)) << name.toStdString();
      EXPECT_EQ(e.s->NextRow, c.rows + 1) << name.toStdString();
      EXPECT_EQ(changes.count(), 0) << name.toStdString();
    } else {
      EXPECT_TRUE(done) << name.toStdString();
      EXPECT_EQ(e.s->NextRow, c.nextRow) << name.toStdString();
      // The rows after the range move up and the freed ones at the bottom turn empty: deleting
      // 3..5 of ten leaves seven rows followed by three that read "|".
      EXPECT_EQ(cells(*e.current(), c.rows),
                L(c.left) + QStringList(c.rows - static_cast<int>(c.left.size()), QStringLiteral("|")))
          << name.toStdString();
      EXPECT_EQ(changes.count(), 1) << name.toStdString();
    }
  }
}

TEST(EditDialogs, DeleteMovesTheFocusAndDeletesAll) {
  Entry e;
  fill(e, numbered(10));
  DeleteRowsDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
  d.show();
  d.activateWindow();
  // 11 is one past the last of ten rows. A refused value keeps the focus in its box, while an
  // accepted one passes it on, from the first box to the second and then to the delete button.
  typeInto(d.fromBox(), QStringLiteral("11"));
  EXPECT_EQ(lastMessage(e), QStringLiteral("指定できるのは1～10です"));
  EXPECT_EQ(d.focusWidget(), d.fromBox());
  typeInto(d.fromBox(), QStringLiteral("2"));
  EXPECT_EQ(d.focusWidget(), d.toBox());
  typeInto(d.toBox(), QStringLiteral("0"));
  EXPECT_EQ(d.focusWidget(), d.toBox());
  // One prompt for 11 and one for 0: the accepted 2 in between added none.
  EXPECT_EQ(e.prompts.shown.size(), 2u);
  typeInto(d.toBox(), QStringLiteral("4"));
  EXPECT_EQ(d.focusWidget(), d.deleteButton());
  EXPECT_TRUE(d.isVisible());  // Enter in a box never deletes by itself
  QTest::keyClick(d.deleteButton(), Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  // Rows 2 to 4 are gone, so seven of the ten remain and the next free row is 8.
  EXPECT_EQ(e.s->NextRow, 8);

  // The Command1 button clears everything without a prompt and without a range in the boxes.
  Entry all;
  fill(all, numbered(10));
  DeleteRowsDialog d2(*all.s, all.prompts, all.w->grids(), all.w.get());
  d2.show();
  d2.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
  EXPECT_FALSE(d2.isVisible());
  EXPECT_EQ(all.s->NextRow, 1);
  EXPECT_EQ(cells(*all.current(), 10), QStringList(10, QStringLiteral("|")));
  EXPECT_TRUE(all.prompts.shown.empty());
}

// Each formula on a few values: either the converted texts or the refusal.
TEST(EditDialogs, ConversionFormulasAndTheirChecks) {
  const QString badInput = QStringLiteral("入力データが不正です。変換できません。");
  const QString notPositive = QStringLiteral("変換データが０以下になります。変換できません。");
  const QString outOfRange = QStringLiteral("変換データが範囲を越えます。変換できません。");
  struct Case {
    int formula;
    const char *a;
    const char *b;
    Texts values;
    Texts converted;  // empty: refused with `message`
    QString message;
    // Set where chooseFormula() itself turns the data down, before convert() is called. The dialog
    // then falls back to no formula and disables its convert button.
    bool refusedAtButton = false;
  };
  // Formulas 5, 7, 8 and 9 refuse results of zero or below, such as log10 of 1 or the fraction
  // dropped from 0.5, while formula 1 may yield 2*10-100 = -80. Formula 3 raises X to the power A,
  // so -4 to the 0.5 and 0 to the -1 are bad input. Results like 1E+38*10 or 1/1E-39 exceed the
  // single-precision range and are caught at conversion, not at the button. One bad value refuses
  // the whole column: 4 would convert, but stays because -4 cannot.
  const Case cases[] = {
      {1, "2", "-100", {"10", "20"}, {"-80", "-60"}, {}},
      {2, "4", "1", {"10", "-2"}, {"3.5", "0.5"}, {}},
      {3, "2", "0", {"3", "-3"}, {"9", "9"}, {}},
      {3, "0.5", "0", {"4", "-4"}, {}, badInput},
      {3, "-1", "0", {"4", "0"}, {}, badInput},
      {3, "40", "0", {"10"}, {}, outOfRange},
      {1, "1E+38", "0", {"10"}, {}, outOfRange},
      {4, "", "", {"1", "0"}, {"2.718282", "1"}, {}},
      {4, "", "", {"100"}, {}, outOfRange},
      {5, "", "", {"100", "0.1"}, {}, notPositive, true},
      {5, "", "", {"100", "1000"}, {"2", "3"}, {}},
      {5, "", "", {"1"}, {}, notPositive, true},
      {5, "", "", {"0"}, {}, badInput, true},
      {6, "", "", {"-1"}, {}, badInput, true},
      {7, "", "", {"2.7", "1"}, {"2", "1"}, {}},
      {7, "", "", {"0.5"}, {}, notPositive, true},
      {8, "", "", {"16"}, {"4"}, {}},
      {8, "", "", {"0"}, {}, notPositive, true},
      {8, "", "", {"-1"}, {}, badInput, true},
      {9, "", "", {"4", "-0.5"}, {}, notPositive, true},
      {9, "", "", {"4", "8"}, {"0.25", "0.125"}, {}},
      {9, "", "", {"0"}, {}, badInput, true},
      {9, "", "", {"1E-39"}, {}, outOfRange},
      {0, "", "", {"1.23456789", "2"}, {"1.234568", "2"}, {}},
      {0, "", "", {"1e999"}, {}, badInput},
  };
  for (const Case &c : cases) {
    Entry e;
    QStringList rows;
    for (const QString &v : L(c.values)) rows << v + QStringLiteral("|x");
    fill(e, rows);
    TransformDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
    d.show();
    const QString name = QStringLiteral("[%1] %2").arg(c.formula).arg(L(c.values).join(u' '));
    // Formula 0 means that none is chosen. convert() still rewrites the values then, to seven
    // significant digits: 1.23456789 becomes 1.234568.
    if (c.formula > 0) d.chooseFormula(c.formula);
    d.aBox()->setText(QString::fromLatin1(c.a));
    d.bBox()->setText(QString::fromLatin1(c.b));
    if (c.refusedAtButton) {
      EXPECT_EQ(lastMessage(e), c.message) << name.toStdString();
      EXPECT_FALSE(d.convertButton()->isEnabled()) << name.toStdString();
      EXPECT_EQ(d.shoriNo(), 0) << name.toStdString();
      EXPECT_EQ(d.formulaLabel()->text(), QString()) << name.toStdString();
      EXPECT_EQ(cells(*e.current(), rows.size()), rows) << name.toStdString();
      continue;
    }
    QSignalSpy changes(&e.current()->model(), &QAbstractItemModel::dataChanged);
    const bool converted = d.convert();
    if (c.converted.empty()) {
      EXPECT_FALSE(converted) << name.toStdString();
      EXPECT_EQ(lastMessage(e), c.message) << name.toStdString();
      EXPECT_EQ(cells(*e.current(), rows.size()), rows) << name.toStdString();
      EXPECT_FALSE(d.convertButton()->isEnabled()) << name.toStdString();
      EXPECT_EQ(changes.count(), 0) << name.toStdString();
    } else {
      EXPECT_TRUE(converted) << name.toStdString();
      EXPECT_TRUE(e.prompts.shown.empty()) << name.toStdString() << lastMessage(e).toStdString();
      QStringList expected;
      // The second column has to come through unchanged, since conversion applies to the value
      // alone.
      for (const QString &v : L(c.converted)) expected << v + QStringLiteral("|x");
      EXPECT_EQ(cells(*e.current(), rows.size()), expected) << name.toStdString();
      EXPECT_EQ(changes.count(), 1) << name.toStdString();
    }
  }
}

TEST(EditDialogs, ConversionButtonsBoxesAndRepeats) {
  Entry e;
  fill(e, {QStringLiteral("1000|x"), QStringLiteral("100|x")});
  TransformDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
  d.show();
  d.activateWindow();
  // On opening no formula is chosen and everything is enabled.
  EXPECT_EQ(d.shoriNo(), 0);
  EXPECT_TRUE(d.aBox()->isEnabled() && d.bBox()->isEnabled() && d.convertButton()->isEnabled());

  d.formulaButton(1)->click();
  EXPECT_EQ(d.formulaLabel()->text(), QStringLiteral("[1]X=A*X+B "));
  EXPECT_EQ(d.focusWidget(), d.aBox());
  typeInto(d.aBox(), QStringLiteral("0"));
  EXPECT_EQ(lastMessage(e), QStringLiteral("０は指定できません"));
  EXPECT_EQ(d.focusWidget(), d.aBox());
  typeInto(d.aBox(), QStringLiteral("1"));
  EXPECT_EQ(d.focusWidget(), d.bBox());
  // An empty B is accepted and moves on to the convert button, unlike a zero A.
  typeInto(d.bBox(), QString());
  EXPECT_EQ(d.focusWidget(), d.convertButton());
  d.aBox()->setText(QStringLiteral("0"));
  EXPECT_FALSE(d.convert());
  // Setting the text without Return skips the check on Enter, so the second prompt shows that
  // convert() checks A again by itself.
  EXPECT_EQ(e.prompts.shown.size(), 2u);
  EXPECT_EQ(cells(*e.current(), 2), L({"1000|x", "100|x"}));

  // log twice is fine; the third time the values would fall to 0 or below.
  d.formulaButton(5)->click();
  // This formula takes neither A nor B, so both boxes are disabled and the focus goes straight to
  // the convert button.
  EXPECT_FALSE(d.aBox()->isEnabled() || d.bBox()->isEnabled());
  EXPECT_EQ(d.focusWidget(), d.convertButton());
  QTest::keyClick(d.convertButton(), Qt::Key_Return);
  EXPECT_EQ(cells(*e.current(), 2), L({"3|x", "2|x"}));
  // The formula stays chosen after a conversion, and a repeat works on the previous result: log10
  // of 3 and 2 gives 0.4771213 and 0.30103.
  EXPECT_TRUE(d.convert());
  EXPECT_EQ(cells(*e.current(), 2), L({"0.4771213|x", "0.30103|x"}));
  // The values passed when the formula was chosen but have changed since, so convert() must test
  // them afresh: log10 of 0.4771213 is about -0.32.
  EXPECT_FALSE(d.convert());
  EXPECT_EQ(lastMessage(e), QStringLiteral("変換データが０以下になります。変換できません。"));
  EXPECT_EQ(cells(*e.current(), 2), L({"0.4771213|x", "0.30103|x"}));
  EXPECT_FALSE(d.convertButton()->isEnabled());
  // Counts and marks are never touched; closing keeps every change.
  d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
  EXPECT_FALSE(d.isVisible());
}

TEST(EditDialogs, SortMergeAndSplit) {
  struct Case {
    int format;
    int button;  // 1 sort, 2 merge, 3 split, 0 close box
    Texts rows;
    Texts result;
    int nextRow;
    QString message;
  };
  // Rows are value, count and mark. The two rows of 10 share mark A but differ in count, which
  // shows both that sorting keeps equal values in their input order and that merging adds counts,
  // 2+1 = 3.
  const Texts counted = {"30|1|A", "10|2|A", "20|1|o", "10|1|A", "1.23456789|1|B"};
  // Merging needs both value and mark to match: 3|x and 3|o stay apart, while the second 5|x
  // disappears. Splitting gives one row per count, so 998+2 = 1000 rows would pass the limit of
  // 999; the dialog then reports it, yet leaves the rows sorted and closes. The close box keeps
  // the order but still rewrites the values to seven digits.
  const Case cases[] = {
      {3, 1, counted, {"1.234568|1|B", "10|2|A", "10|1|A", "20|1|o", "30|1|A"}, 6, {}},
      {3, 2, counted, {"1.234568|1|B", "10|3|A", "20|1|o", "30|1|A"}, 5, {}},
      {3, 3, counted, {"1.234568|1|B", "10|1|A", "10|1|A", "10|1|A", "20|1|o", "30|1|A"}, 7, {}},
      {3, 0, counted, {"30|1|A", "10|2|A", "20|1|o", "10|1|A", "1.234568|1|B"}, 6, {}},
      {2, 2, {"5|x", "3|x", "5|x", "3|o"}, {"3|x", "3|o", "5|x"}, 4, {}},
      {3,
       3,
       {"5|998|x", "3|2|x"},
       {"3|2|x", "5|998|x"},
       3,
       QStringLiteral("データサイズが範囲を越えました。")},
  };
  for (const Case &c : cases) {
    Entry e(c.format);
    fill(e, L(c.rows));
    // A stray cell below the data: rewriting the grid empties it.
    e.current()->model().setCell(static_cast<int>(c.rows.size()) + 2, 1, QStringLiteral("stray"));
    SortDialog d(*e.s, e.prompts, e.w->grids(), e.w.get());
    d.show();
    QSignalSpy changes(&e.current()->model(), &QAbstractItemModel::dataChanged);
    if (c.button == 0) {
      d.close();
    } else {
      d.findChild<QPushButton *>(QStringLiteral("Command%1").arg(c.button))->click();
    }
    const QString name = QStringLiteral("format %1 button %2").arg(c.format).arg(c.button);
    EXPECT_FALSE(d.isVisible()) << name.toStdString();
    EXPECT_EQ(e.s->NextRow, c.nextRow) << name.toStdString();
    EXPECT_EQ(cells(*e.current(), c.nextRow - 1), L(c.result)) << name.toStdString();
    // The stray cell sits two rows below the data, so that the split from five rows to six still
    // does not reach it and an empty cell can come from nothing but the clearing.
    EXPECT_EQ(e.current()->model().cell(static_cast<int>(c.rows.size()) + 2, 1), QString())
        << name.toStdString();
    EXPECT_EQ(lastMessage(e), c.message) << name.toStdString();
    EXPECT_EQ(changes.count(), 1) << name.toStdString();
  }
}

// The dialogs' number boxes read full-width digits, signs and periods as
// their ASCII forms.
TEST(EditDialogs, NumberBoxesReadFullWidthForms) {
  {
    Entry e(2);
    fill(e, numbered(40));
    // The handler runs while e.key() has the dialog open, so it must be in place before the key.
    // The cast to a reference throws if a different dialog appears.
    e.onDialog = [](QDialog &d) {
      auto &show = dynamic_cast<GoToRowDialog &>(d);
      commitText(show.rowBox(), qs(u"３０"));
      QTest::keyClick(show.rowBox(), Qt::Key_Return);
    };
    e.key(Qt::Key_F2);
    EXPECT_EQ(e.current()->TopRow(), 30);
    EXPECT_EQ(e.prompts.texts(), QStringList());
  }
  {
    Entry e(2);
    fill(e, numbered(5));
    e.onDialog = [](QDialog &d) {
      auto &del = dynamic_cast<DeleteRowsDialog &>(d);
      commitText(del.fromBox(), qs(u"２"));
      QTest::keyClick(del.fromBox(), Qt::Key_Return);
      commitText(del.toBox(), qs(u"３．０"));
      QTest::keyClick(del.toBox(), Qt::Key_Return);
      // Called explicitly because Return in the second box merely moves the focus to the button.
      del.deleteRange();
    };
    e.key(Qt::Key_F3);
    EXPECT_EQ(cells(*e.current(), 3), L({"1|x", "4|x", "5|x"}));
    EXPECT_EQ(e.s->NextRow, 4);
    EXPECT_EQ(e.prompts.texts(), QStringList());
  }
  {
    Entry e(2);
    fill(e, numbered(2));
    e.onDialog = [](QDialog &d) {
      auto &convert = dynamic_cast<TransformDialog &>(d);
      convert.chooseFormula(1);
      commitText(convert.aBox(), qs(u"－２"));
      QTest::keyClick(convert.aBox(), Qt::Key_Return);
      commitText(convert.bBox(), qs(u"．５"));
      convert.convert();
    };
    e.key(Qt::Key_F4);
    // A = -2 and B = .5 give -2*1+0.5 = -1.5 and -2*2+0.5 = -3.5, so the sign and a period without
    // a leading digit were both read.
    EXPECT_EQ(cells(*e.current(), 2), L({"-1.5|x", "-3.5|x"}));
    EXPECT_EQ(e.prompts.texts(), QStringList());
  }
}

// F2 puts the cursor on the row asked for, also near the end, where the
// grid cannot scroll that row to the top.
TEST(EditDialogs, F2PutsTheCursorOnTheRowAskedForNearTheEnd) {
  Entry e(2);
  fill(e, numbered(e.s->DataSize));
  // The window has to be on screen with a real size, since the number of rows that fit decides how
  // far the grid can scroll.
  e.w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(e.w.get()));
  e.onDialog = [](QDialog &d) { typeInto(dynamic_cast<GoToRowDialog &>(d).rowBox(), QStringLiteral("990")); };
  e.key(Qt::Key_F2);
  EXPECT_LT(e.current()->TopRow(), 990);  // the grid's last rows are on screen
  EXPECT_EQ(e.current()->Row(), 990);
  EXPECT_TRUE(e.current()->RowIsVisible(990));
  EXPECT_EQ(e.entry()->text(), QStringLiteral("990"));
}

// F1 to F4 and F7 open their dialog once and put the cursor where the
// screen's key table says.
TEST(EditDialogs, FKeysOpenTheDialogsAndMoveTheCursor) {
  struct Case {
    Qt::Key key;
    const char *dialog;
    int cursorRow;
  };
  // The starting cell is row 5. F1 and F3 go to row 1, F2 to the row typed in, F4 stays where it
  // was, and F7 goes to row 6, the first free row below five rows of data.
  const Case cases[] = {{Qt::Key_F1, "VK07010A", 1},
                        {Qt::Key_F2, "VK070102", 30},
                        {Qt::Key_F3, "VK070103", 1},
                        {Qt::Key_F4, "VK070104", 5},
                        {Qt::Key_F7, "VK070107", 6}};
  for (const Case &c : cases) {
    Entry e(3);
    fill(e, L({"4|1|x", "3|1|x", "2|1|x", "1|1|x", "9|1|x"}));
    e.at(5, 1);
    QString opened;
    e.onDialog = [&](QDialog &d) {
      opened = d.objectName();
      // qobject_cast gives null for a dialog of another type, so one handler serves every key. For
      // F3 and F7 it just records the name and changes nothing.
      if (auto *sort = qobject_cast<SortDialog *>(&d)) sort->sortRows();
      if (auto *show = qobject_cast<GoToRowDialog *>(&d)) typeInto(show->rowBox(), QStringLiteral("30"));
      if (auto *convert = qobject_cast<TransformDialog *>(&d)) {
        convert->chooseFormula(1);
        convert->aBox()->setText(QStringLiteral("2"));
        convert->convert();
      }
    };
    e.key(c.key);
    EXPECT_EQ(e.dialogs, 1) << c.dialog;
    EXPECT_EQ(opened, QLatin1String(c.dialog));
    EXPECT_EQ(e.current()->Row(), c.cursorRow) << c.dialog;
    EXPECT_EQ(e.current()->Col(), 1) << c.dialog;
    if (c.key == Qt::Key_F1) {
      // Sorting brought the 1 up from row 4, so the entry box must be reloaded from the new row 1
      // and not keep the old text.
      EXPECT_EQ(e.entry()->text(), QStringLiteral("1"));
    }
    // Row 30 lies below the data: the entry box is not loaded there.
    if (c.key == Qt::Key_F4) {
      // Row 5 held 9, and 2*9 with B left untouched gives 18, so the entry box shows the converted
      // value although the cursor did not move.
      EXPECT_EQ(e.entry()->text(), QStringLiteral("18"));
    }
  }
}

// Failure modes exist only in counted censored data: elsewhere F7 and its
// label do nothing and say nothing.
TEST(EditDialogs, F7OnlyInTheCountedFormat) {
  // Format 3 is left out because F7 does open its dialog there.
  for (int format : {1, 2, 4}) {
    Entry e(format);
    e.at(1, 1);
    e.key(Qt::Key_F7);
    // Runs the command directly as well, so the format check cannot sit in the key press handling
    // alone.
    e.w->runKey(FunctionKey::FailureModes);
    EXPECT_EQ(e.dialogs, 0) << format;
    EXPECT_TRUE(e.prompts.shown.empty()) << format;
  }
}

}  // namespace
