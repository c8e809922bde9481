/*
 * Checks the dialog that sorts failure modes into plain ones (List1) and censored ones (List2) and
 * rewrites the marks of the current level. Levels builds the shared state and one grid per level
 * without the data-entry screen; a test fills rows, opens the dialog on them, selects entries,
 * clicks buttons, then compares lists, cells and state. The dialog takes its lists from the rows
 * when it is loaded, so a test that changes rows behind it must open it again or press the button
 * that reads the temporary copy. Levels owns what the dialog works on and has to outlive it.
 */
#include "TestState.h"
#include "entry/DataGrid.h"
#include "entry/FailureModesDialog.h"
#include "ui/Scaffold.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace velk;
using velk::test::qs;

namespace {

// Texts in test tables: marks are plain data, written as UTF-8 literals.
struct Texts {
  QStringList v;
  Texts() = default;
  Texts(std::initializer_list<const char *> l) {
    // Decoding as UTF-8 keeps non-ASCII table text equal to what the grid holds. An empty literal
    // gives an empty string, which the tables use for a row with an empty mark.
    for (const char *t : l) v << QString::fromUtf8(t);
  }
};

// Five grids laid out for censored data with counts (value, count, mark),
// as the settings commit leaves them; level 1 is current.
struct Levels {
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  // Declared before the grids, so the grids are destroyed before the models they refer to. Each
  // model sits behind a unique_ptr because its address must not change when the vector grows.
  std::vector<std::unique_ptr<GridModel>> models;
  std::vector<std::unique_ptr<DataGrid>> owned;
  // Indexed by level number from 1; slot 0 is left as initialized.
  LevelGrids grids{};

  explicit Levels(const QString &censorMark = QStringLiteral("o")) {
    s->DataFormat = DataFormatCode::CensoredCounts;
    s->CensorMark = censorMark;
    for (int level = 1; level <= kMaxLevels; ++level) {
      models.push_back(std::make_unique<GridModel>());
      owned.push_back(std::make_unique<DataGrid>(*models.back()));
      grids[level] = owned.back().get();
      // Data cells are rows 1 to DataSize and columns 1 to 3, so both dimensions are one larger
      // than the data to make room for index 0.
      grids[level]->setRows(s->DataSize + 1);
      grids[level]->setCols(4);
    }
  }
  GridModel &model(int level) { return grids[level]->model(); }
  // Rows "value|count|mark" into a level; the level's row count follows.
  void fill(int level, const QStringList &rows) {
    // Writing starts at row 1 and r ends on the first free row: three rows give 4, an empty list
    // gives 1. Rows further down keep their old contents, so replacing many rows by fewer needs
    // clear first.
    int r = 1;
    for (const QString &row : rows) {
      const QStringList c = row.split(u'|');
      // Each row needs three fields, though a field may be empty: "3|1|" splits into "3", "1" and
      // an empty mark. A mark containing "|" would be cut short here.
      for (int k = 0; k < 3; ++k) model(level).setCell(r, k + 1, c[k]);
      ++r;
    }
    s->LevelNextRow[level] = r;
    // NextRow mirrors the count of the current level alone, so filling another level must not move
    // it.
    if (level == s->CurLevel) s->NextRow = r;
  }
  // Rows with values 1, 2, ..., count 1 and the given marks.
  void fillMarks(int level, const QStringList &marks) {
    QStringList rows;
    // The marks {"A", "B"} become "1|1|A" and "2|1|B". Distinct values let a comparison of whole
    // rows notice one that has changed places.
    for (int i = 0; i < marks.size(); ++i) rows << QStringLiteral("%1|1|").arg(i + 1) + marks[i];
    fill(level, rows);
  }
  // Rows 1..n of a level as "value|count|mark".
  QStringList rows(int level, int n) {
    QStringList out;
    for (int r = 1; r <= n; ++r) {
      // An empty row reads as "||", so n may run past the data to prove that nothing was written
      // or left behind there.
      out << model(level).cell(r, 1) + u'|' + model(level).cell(r, 2) + u'|' + model(level).cell(r, 3);
    }
    return out;
  }
  // The current level's marks, rows 1..n, as the grid shows them; each must
  // equal the work table's.
  QStringList marks(int n) {
    QStringList out;
    for (int r = 1; r <= n; ++r) {
      out << model(s->CurLevel).cell(r, 3);
      // The marks exist twice, in the grid and in WorkMark, and a button has to change both alike.
      // Because the check is made here, a call is worthwhile even when its result is dropped.
      EXPECT_EQ(s->WorkMark[r], out.last()) << "row " << r;
    }
    return out;
  }
  // Every data cell of a level emptied, as a deletion of all rows leaves it.
  void clear(int level) {
    const GridModel::Bulk bulk(model(level));
    // Index 0 is left alone in both directions. WorkMark is not touched either, here or in fill,
    // so it disagrees with the grid until the dialog next loads or rewrites the rows.
    for (int r = 1; r < model(level).Rows(); ++r) {
      for (int c = 1; c < 4; ++c) model(level).setCell(r, c, QString());
    }
    s->LevelNextRow[level] = 1;
    if (level == s->CurLevel) s->NextRow = 1;
  }
  // Every call gives a new dialog on the same state and grids, so a second one can be opened
  // beside the first to compare what both show.
  std::unique_ptr<FailureModesDialog> open() {
    auto d = std::make_unique<FailureModesDialog>(*s, grids);
    d->load();
    d->show();
    return d;
  }
};

QStringList entries(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Adds to the present selection and clears nothing, so the order of the texts has no influence on
// the entries' order in the list. A text that is not listed ends this helper with a failure, but
// the calling test carries on.
void select(QListWidget *list, const Texts &texts) {
  for (const QString &t : texts.v) {
    const QList<QListWidgetItem *> found = list->findItems(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_FALSE(found.isEmpty()) << t.toStdString();
    found.first()->setSelected(true);
  }
}

void selectAll(QListWidget *list) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
}

void press(FailureModesDialog &d, const char *button) {
  auto *b = d.findChild<QPushButton *>(QString::fromLatin1(button));
  // ASSERT can only be used in a function returning void; it leaves this helper before the null
  // button is clicked, while the test itself goes on as failed.
  ASSERT_NE(b, nullptr) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

std::string str(const QStringList &l) {
  return (u'[' + l.join(QStringLiteral(", ")) + u']').toStdString();
}

TEST(FailureModes, WindowAndControls) {
  Levels lv;
  auto d = lv.open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("VELK0809"));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_EQ(d->size(), QSize(twips(4680, d.get()), twips(4695, d.get())));
  EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  const struct {
    const char *name;
    const char16_t *caption;  // null for the lists
    int x, y, w, h;
  } controls[] = {
      {"Label1", u"故障モード選択", 240, 120, 4095, 255},
      {"Label2", u"解析対象", 240, 600, 1455, 255},
      {"Label3", u"打切に設定", 2880, 600, 1455, 255},
      {"List1", nullptr, 120, 960, 1695, 1320},
      {"List2", nullptr, 2880, 960, 1695, 1320},
      {"Command1", u"＞＞", 2040, 1080, 615, 375},
      {"Command2", u"＜＜", 2040, 1800, 615, 375},
      {"Command5", u"打切「o」に変換", 240, 2520, 1455, 495},
      {"Command4", u"故障「x」に変換", 240, 3240, 1455, 495},
      {"Command3", u"仮メモリ保存", 3000, 2520, 1455, 495},
      {"Command7", u"仮メモリ読込", 3000, 3240, 1455, 495},
      {"Command6", u"閉じる", 3000, 3960, 1455, 495},
  };
  for (const auto &c : controls) {
    auto *w = d->findChild<QWidget *>(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    const auto t = [&](int v) { return twips(v, w); };
    EXPECT_EQ(w->geometry(), QRect(t(c.x), t(c.y), t(c.w), t(c.h))) << c.name;
    // The widget's real class decides what is compared. Lists reach the last branch, where their
    // null caption is not read, and a widget of any other class fails there.
    if (auto *label = qobject_cast<QLabel *>(w)) {
      EXPECT_EQ(label->text(), qs(c.caption)) << c.name;
      EXPECT_EQ(label->alignment(), Qt::AlignCenter) << c.name;
    } else if (auto *button = qobject_cast<QPushButton *>(w)) {
      EXPECT_EQ(button->text(), qs(c.caption)) << c.name;
    } else {
      auto *list = qobject_cast<QListWidget *>(w);
      ASSERT_NE(list, nullptr) << c.name;
      EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection) << c.name;
    }
  }
  // The other tests reach the lists through these accessors, so the two must not be swapped.
  EXPECT_EQ(d->list1()->objectName(), QStringLiteral("List1"));
  EXPECT_EQ(d->list2()->objectName(), QStringLiteral("List2"));

  // The captions keep "o" and "x" whatever the symbols are.
  Levels other(QStringLiteral("cs"));
  auto d2 = other.open();
  EXPECT_EQ(d2->findChild<QPushButton *>(QStringLiteral("Command5"))->text(), qs(u"打切「o」に変換"));

  press(*d, "Command6");
  EXPECT_FALSE(d->isVisible());
}

TEST(FailureModes, ListsShowEachModeOnceInTheOrderOfItsFirstRow) {
  const struct {
    const char *censor;
    // A mark that does not begin with the symbol names a failure mode itself; one of the form
    // symbol(mode) names a censored mode. For "o(A))" the symbol, one opening and the last closing
    // parenthesis go, which leaves "A)".
    Texts marks, list1, list2;
  } cases[] = {
      {"o", {"A", "B", "A", "o", "o(C)"}, {"A", "B"}, {"C"}},
      {"o", {}, {}, {}},
      // Exact comparisons, letter case included.
      {"o", {"o(B)", "b", "B", "o(b)", "o(B)", "b"}, {"b", "B"}, {"B", "b"}},
      // Censored marks not of the form o(mode), and the empty mark, are
      // listed nowhere; a mode may contain the symbol or parentheses.
      {"o", {"o1", "o()", "oA", "o", "o(A", "oXAB", "", "motor", "x"}, {"motor", "x"}, {}},
      {"o", {"o((A))", "o(A))", "o(o)"}, {}, {"(A)", "A)", "o"}},
      // A longer symbol: only marks beginning with the whole symbol are
      // censored ones.
      {"cs",
       {"cs", "cs(A)", "c(A)", "o(B)", "cs1", "cs()", "csA)", "c", "s"},
       {"c(A)", "o(B)", "c", "s"},
       {"A"}},
  };
  for (const auto &c : cases) {
    Levels lv(QString::fromLatin1(c.censor));
    lv.fillMarks(1, c.marks.v);
    auto d = lv.open();
    EXPECT_EQ(entries(d->list1()), c.list1.v) << str(c.marks.v);
    EXPECT_EQ(entries(d->list2()), c.list2.v) << str(c.marks.v);
  }
}

// One click: entries are selected in both lists, then the button is pressed. The entries must be
// listed at that moment, so a later step can pick what an earlier one moved.
struct Step {
  const char *button;
  Texts pick1, pick2;  // entries selected in List1 and List2
};

TEST(FailureModes, ButtonsRewriteTheMarksOfTheSelectedModes) {
  const Texts example = {"A", "B", "A", "o", "o(C)"};
  // With the symbol "o" only "o(A)" is listed among these; the other four begin with the symbol
  // without having a mode in parentheses, and no button may change them.
  const Texts unlisted = {"o1", "o()", "o(A)", "oXAB", "o(A"};
  const Texts twoLetter = {"A", "cs(B)", "cs1", "cs()", "c", "cs", "csB)"};
  const struct {
    const char *what;
    const char *censor;
    Texts marks;
    std::vector<Step> steps;
    // The lists are given in their order after the last step. A moved entry goes to the end: "A"
    // sent to List2 and back turns {"A", "B"} into {"B", "A"}, although the rows are as before.
    Texts after, list1, list2;
  } cases[] = {
      {"＞＞ on A",
       "o",
       example,
       {{"Command1", {"A"}, {}}},
       {"o(A)", "B", "o(A)", "o", "o(C)"},
       {"B"},
       {"C", "A"}},
      {"＞＞ then ＜＜ on A",
       "o",
       example,
       {{"Command1", {"A"}, {}}, {"Command2", {}, {"A"}}},
       example,
       {"B", "A"},
       {"C"}},
      {"打切 on B", "o", example, {{"Command5", {"B"}, {}}}, {"A", "o", "A", "o", "o(C)"}, {"A"}, {"C"}},
      {"故障x on C", "o", example, {{"Command4", {}, {"C"}}}, {"A", "B", "A", "o", "x"}, {"A", "B", "x"}, {}},
      {"nothing selected",
       "o",
       example,
       {{"Command1", {}, {}}, {"Command2", {}, {}}, {"Command5", {}, {}}, {"Command4", {}, {}}},
       example,
       {"A", "B"},
       {"C"}},
      {"打切 on both lists",
       "o",
       example,
       {{"Command5", {"A"}, {"C"}}},
       {"o", "B", "o", "o", "o"},
       {"B"},
       {}},
      {"故障x on x: x goes to the end",
       "o",
       {"x", "A", "B"},
       {{"Command4", {"x", "A"}, {}}},
       {"x", "x", "B"},
       {"B", "x"},
       {}},
      {"故障x with x listed",
       "o",
       {"x", "A", "o(B)"},
       {{"Command4", {}, {"B"}}},
       {"x", "A", "x"},
       {"x", "A"},
       {}},
      {"several entries go top down",
       "o",
       {"A", "B", "C", "B"},
       {{"Command1", {"C", "A"}, {}}},
       {"o(A)", "B", "o(C)", "B"},
       {"B"},
       {"A", "C"}},
      {"a mode in both lists is listed once",
       "o",
       {"A", "o(A)"},
       {{"Command1", {"A"}, {}}},
       {"o(A)", "o(A)"},
       {},
       {"A"}},
      {"＜＜ leaves unlisted marks",
       "o",
       unlisted,
       {{"Command2", {}, {"A"}}},
       {"o1", "o()", "A", "oXAB", "o(A"},
       {"A"},
       {}},
      {"打切 leaves unlisted marks",
       "o",
       unlisted,
       {{"Command5", {}, {"A"}}},
       {"o1", "o()", "o", "oXAB", "o(A"},
       {},
       {}},
      {"故障x leaves unlisted marks",
       "o",
       unlisted,
       {{"Command4", {}, {"A"}}},
       {"o1", "o()", "x", "oXAB", "o(A"},
       {"x"},
       {}},
      {"two-letter symbol, moves",
       "cs",
       twoLetter,
       {{"Command1", {"A", "c"}, {}}, {"Command2", {}, {"B"}}},
       {"cs(A)", "B", "cs1", "cs()", "cs(c)", "cs", "csB)"},
       {"B"},
       {"A", "c"}},
      {"two-letter symbol, conversions",
       "cs",
       twoLetter,
       {{"Command5", {"A"}, {"B"}}, {"Command4", {"c"}, {}}},
       {"cs", "cs", "cs1", "cs()", "x", "cs", "csB)"},
       {"x"},
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.marks.v.size());
    Levels lv(QString::fromLatin1(c.censor));
    lv.fillMarks(1, c.marks.v);
    // Includes the empty row after the data, so a loop that runs one row too far is noticed.
    const QStringList before = lv.rows(1, n + 1);
    auto d = lv.open();
    QSignalSpy changed(&lv.model(1), &GridModel::dataChanged);
    for (const Step &step : c.steps) {
      const QStringList marksBefore = lv.marks(n);
      // Resets the spy so that each click is counted by itself and not together with the steps
      // before it.
      changed.clear();
      select(d->list1(), step.pick1);
      select(d->list2(), step.pick2);
      press(*d, step.button);
      // One signal for the whole button, never one per cell.
      if (lv.marks(n) != marksBefore) {
        EXPECT_EQ(changed.count(), 1) << step.button;
      } else {
        // A click that changes no mark may still report once, but it must not report per cell
        // either.
        EXPECT_LE(changed.count(), 1) << step.button;
      }
    }
    EXPECT_EQ(lv.marks(n), c.after.v);
    EXPECT_EQ(entries(d->list1()), c.list1.v);
    EXPECT_EQ(entries(d->list2()), c.list2.v);
    EXPECT_EQ(lv.s->NextRow, n + 1);
    // Values, counts and the empty row after the data stay as they were.
    const QStringList now = lv.rows(1, n + 1);
    for (int r = 0; r < now.size(); ++r) {
      // Sections 0 and 1 are value and count: "3|1|B" is compared as "3|1", which leaves the mark
      // out.
      EXPECT_EQ(now[r].section(u'|', 0, 1), before[r].section(u'|', 0, 1)) << "row " << r + 1;
    }
    EXPECT_EQ(now.last(), QStringLiteral("||"));
  }
}

// Whatever the symbol, a mode moved to List2 and back comes back exactly,
// and marks that neither list shows are never touched.
TEST(FailureModes, NoMarkIsLostWithAnyCensorSymbol) {
  // The symbol decides how these are taken: "o" and "oXAB" are modes under "cs" but listed nowhere
  // under "o", and "(C)" drops out under "(" because it begins with that symbol without being
  // symbol(mode).
  const Texts common = {"A", "B)", "(C)", "c", "s", "o", "oXAB", "x", "motor", ""};
  const struct {
    const char *censor;
    Texts list1;
  } cases[] = {
      {"o", {"A", "B)", "(C)", "c", "s", "x", "motor"}},
      {"cs", {"A", "B)", "(C)", "c", "s", "o", "oXAB", "x", "motor"}},
      {"o(", {"A", "B)", "(C)", "c", "s", "o", "oXAB", "x", "motor"}},
      {"(", {"A", "B)", "c", "s", "o", "oXAB", "x", "motor"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.censor);
    const QString sym = QString::fromLatin1(c.censor);
    const QStringList &list1 = c.list1.v;
    const QStringList list2 = {QStringLiteral("D"), QStringLiteral("(E)")};
    const QStringList withModes = {sym + QStringLiteral("(D)"), sym + QStringLiteral("((E))")};
    QStringList marks = common.v;
    // Of the marks built from the symbol, only the two in withModes are listed, as D and (E). The
    // bare symbol, the empty mode, the unclosed parenthesis and the text without an opening one
    // belong to no list.
    marks << sym << sym + u'1' << sym + QStringLiteral("()") << sym + u'(' << withModes[0]
          << sym + QStringLiteral("XAB)") << withModes[1];
    const int n = static_cast<int>(marks.size());

    Levels lv(sym);
    lv.fillMarks(1, marks);
    auto d = lv.open();
    ASSERT_EQ(entries(d->list1()), list1);
    ASSERT_EQ(entries(d->list2()), list2);

    selectAll(d->list1());
    press(*d, "Command1");
    EXPECT_EQ(entries(d->list1()), QStringList{});
    QStringList censored;
    for (const QString &m : marks) censored << (list1.contains(m) ? sym + u'(' + m + u')' : m);
    EXPECT_EQ(lv.marks(n), censored);

    // Picked by name and not with selectAll, because D and (E) were censored from the start and
    // would otherwise lose their symbol as well.
    for (const QString &e : list1) d->list2()->findItems(e, Qt::MatchExactly)[0]->setSelected(true);
    press(*d, "Command2");
    EXPECT_EQ(lv.marks(n), marks);
    EXPECT_EQ(entries(d->list1()), list1);
    EXPECT_EQ(entries(d->list2()), list2);

    // Converting everything listed leaves every other mark as it was.
    selectAll(d->list1());
    selectAll(d->list2());
    press(*d, "Command5");
    QStringList converted;
    // Both kinds of listed mark end as the bare symbol; under "cs" both "A" and "cs(D)" become
    // "cs", while "cs1" stays.
    for (const QString &m : marks) converted << (list1.contains(m) || withModes.contains(m) ? sym : m);
    EXPECT_EQ(lv.marks(n), converted);
  }
}

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// A mode that begins with the censoring symbol ("oil" with "o") would, as a
// failure mark of its own, be listed nowhere and counted as censored: "＜＜"
// keeps it where it is, so the lists always show what the rows hold.
TEST(FailureModes, AModeBeginningWithTheSymbolStaysCensored) {
  Levels lv;
  lv.fillMarks(1, Texts{"A", "o(oil)", "o(oil)", "o(B)"}.v);
  auto d = lv.open();
  // Both entries are selected for the same click: "B" has to move although "oil" before it is held
  // back.
  select(d->list2(), {"oil", "B"});
  press(*d, "Command2");
  // The extra parentheses are needed because the preprocessor would split the macro's argument at
  // the commas inside the braces.
  EXPECT_EQ(lv.marks(4), (Texts{"A", "o(oil)", "o(oil)", "B"}.v));
  EXPECT_EQ(entries(d->list1()), (Texts{"A", "B"}.v));
  EXPECT_EQ(entries(d->list2()), (Texts{"oil"}.v));
  // "＞＞" on everything in List1, and the dialog opened again, agree.
  selectAll(d->list1());
  press(*d, "Command1");
  EXPECT_EQ(lv.marks(4), (Texts{"o(A)", "o(oil)", "o(oil)", "o(B)"}.v));
  auto again = lv.open();
  EXPECT_EQ(entries(again->list1()), entries(d->list1()));
  // The orders differ here: the first dialog appended to "oil" and shows oil, A, B, while the new
  // one follows the rows and shows A, oil, B.
  EXPECT_EQ(sorted(entries(again->list2())), sorted(entries(d->list2())));
}

// Whatever is pressed on whatever selection, the lists hold what the rows
// give when the dialog is opened anew (the order aside: a moved entry goes
// to the end of its list).
TEST(FailureModes, ListsAlwaysAgreeWithTheRows) {
  const struct {
    const char *censor;
    Texts marks;
  } cases[] = {
      {"o", {"A", "o(oil)", "oil", "o(o)", "o(ox)", "o(A)", "B", "o", "x", "motor", "o(o(A))", ""}},
      {"cs", {"cs(csA)", "A", "cs(B)", "cs(cs)", "c", "csX", "cs(x)"}},
  };
  // Command6 is left out because it closes the dialog.
  const char *buttons[] = {"Command1", "Command2", "Command4", "Command5", "Command3", "Command7"};
  // The fixed seed repeats the same selections and buttons on every run, so the step number in a
  // failure message is enough to find the case again.
  std::mt19937 random(16);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.censor);
    Levels lv(QString::fromLatin1(c.censor));
    lv.fillMarks(1, c.marks.v);
    auto d = lv.open();
    for (int step = 0; step < 300; ++step) {
      for (QListWidget *list : {d->list1(), d->list2()}) {
        // Sets each entry on or off explicitly, so nothing selected in an earlier step lingers.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(random() % 2 == 0);
      }
      const char *button = buttons[random() % std::size(buttons)];
      press(*d, button);
      auto fresh = lv.open();
      ASSERT_EQ(sorted(entries(d->list1())), sorted(entries(fresh->list1())))
          << "step " << step << " " << button;
      ASSERT_EQ(sorted(entries(d->list2())), sorted(entries(fresh->list2())))
          << "step " << step << " " << button;
      // Now and then the rows start again from the level's first marks.
      if (step % 50 == 49) {
        // Command4 and Command5 replace mode names, so the rows tend towards "x" and the bare
        // symbol; steps 49, 99 and so on bring the variety back. The refill bypasses the open
        // dialog, hence the new one.
        lv.fillMarks(1, c.marks.v);
        d = lv.open();
      }
    }
  }
}

TEST(FailureModes, TemporaryReadBeforeAnySaveDoesNothing) {
  Levels lv;
  lv.fill(1, {QStringLiteral("10|2|A"), QStringLiteral("20|1|o(B)")});
  auto d = lv.open();
  QSignalSpy changed(&lv.model(1), &GridModel::dataChanged);
  press(*d, "Command7");
  EXPECT_EQ(lv.s->NextRow, 3);
  EXPECT_EQ(lv.rows(1, 3), Texts({"10|2|A", "20|1|o(B)", "||"}).v);
  EXPECT_EQ(entries(d->list1()), Texts({"A"}).v);
  EXPECT_EQ(entries(d->list2()), Texts({"B"}).v);
  // Without a saved copy not even the same values may be written again, which would show as a
  // signal.
  EXPECT_EQ(changed.count(), 0);
}

TEST(FailureModes, TemporaryReadRestoresExactlyTheSavedRows) {
  // Counts beyond the 16-bit range must come back unchanged.
  const Texts copy = {"10|32768|A", "20|40000|o(B)", "30|2147483647|o"};
  // Rows 4 to 6 must be empty after the read, whatever was entered there since the save.
  const Texts restored = {"10|32768|A", "20|40000|o(B)", "30|2147483647|o", "||", "||", "||"};
  const struct {
    const char *what;
    // What happens between the save and the read.
    std::function<void(Levels &, FailureModesDialog &)> between;
    Texts rows;  // rows 1 to 6 after the read
    Texts list1, list2;
  } cases[] = {
      {"a button undone",
       [](Levels &, FailureModesDialog &d) {
         select(d.list1(), {"A"});
         press(d, "Command1");
       },
       restored,
       {"A"},
       {"B"}},
      {"rows added",
       [](Levels &lv, FailureModesDialog &) {
         // Five rows against a copy of three: the read has to empty rows 4 and 5 and not merely
         // overwrite the first three.
         lv.fill(1, Texts({"1|1|A", "2|1|A", "3|1|A", "4|1|C", "5|1|D"}).v);
       },
       restored,
       {"A"},
       {"B"}},
      {"rows deleted",
       [](Levels &lv, FailureModesDialog &) {
         lv.clear(1);
         lv.fill(1, Texts({"10|1|A"}).v);
       },
       restored,
       {"A"},
       {"B"}},
      {"every row deleted", [](Levels &lv, FailureModesDialog &) { lv.clear(1); }, restored, {"A"}, {"B"}},
      {"a later save replaces the copy",
       [&copy](Levels &lv, FailureModesDialog &d) {
         // Without this the second and third row would remain in the grid under the single new
         // one, since fill does not remove them.
         lv.clear(1);
         lv.fill(1, Texts({"99|1|Z"}).v);
         press(d, "Command3");
         lv.fill(1, copy.v);
       },
       {"99|1|Z", "||", "||", "||", "||", "||"},
       {"Z"},
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Levels lv;
    lv.fill(1, copy.v);
    auto d = lv.open();
    press(*d, "Command3");
    EXPECT_EQ(lv.s->TempSaved, true);
    c.between(lv, *d);
    // Created after the changes in between, so it counts the signals of the read alone.
    QSignalSpy changed(&lv.model(1), &GridModel::dataChanged);
    press(*d, "Command7");
    EXPECT_EQ(changed.count(), 1);
    // Derived from the expected rows: three "||" out of six give 3 saved rows and NextRow 4; five
    // of them give 1 and 2.
    const int saved = 6 - static_cast<int>(c.rows.v.count(QStringLiteral("||")));
    EXPECT_EQ(lv.s->NextRow, saved + 1);
    EXPECT_EQ(lv.rows(1, 6), c.rows.v);
    // Called only for its comparison of the grid with WorkMark.
    lv.marks(saved);
    EXPECT_EQ(entries(d->list1()), c.list1.v);
    EXPECT_EQ(entries(d->list2()), c.list2.v);
  }
}

TEST(FailureModes, ACopySavedOnOneLevelReplacesAnotherLevelsRows) {
  Levels lv;
  lv.fill(1, Texts({"10|1|A", "20|3|o(B)"}).v);
  lv.fill(2, Texts({"5|1|x", "6|1|x", "7|1|x"}).v);
  // This dialog is destroyed at the end of the statement, so the copy has to live in the shared
  // state for another dialog to read it.
  press(*lv.open(), "Command3");

  // The data-entry screen changes level, then opens the dialog again.
  lv.s->LevelNextRow[1] = lv.s->NextRow;
  lv.s->CurLevel = 2;
  // Level 2 holds three rows, so this sets NextRow to 4; the read below must bring it down to 3
  // and empty the third row.
  lv.s->NextRow = lv.s->LevelNextRow[2];
  auto d = lv.open();
  EXPECT_EQ(entries(d->list1()), Texts({"x"}).v);
  press(*d, "Command7");
  EXPECT_EQ(lv.s->NextRow, 3);
  EXPECT_EQ(lv.rows(2, 4), Texts({"10|1|A", "20|3|o(B)", "||", "||"}).v);
  // The read writes to the current level only; the level the copy came from keeps its rows.
  EXPECT_EQ(lv.rows(1, 3), Texts({"10|1|A", "20|3|o(B)", "||"}).v);
  EXPECT_EQ(entries(d->list1()), Texts({"A"}).v);
  EXPECT_EQ(entries(d->list2()), Texts({"B"}).v);
}

}  // namespace
