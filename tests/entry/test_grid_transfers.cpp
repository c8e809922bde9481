/*
 * Checks how cells move between level grids and the shared state's work and per-level arrays. The
 * first two tests drive a DataGrid over its GridModel alone. The others build Grids, fill one
 * side, run a transfer and compare the other side. Data rows and columns count from 1, and the
 * rows in use end one before NextRow or LevelNextRow, so these bounds must be set before a
 * transfer runs.
 */
#include "TestState.h"
#include "document/LevelDocument.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace velk;
using velk::test::qs;
using velk::test::R;

namespace {

// Five grids laid out as a commit would: DataSize + 1 rows, the column
// count of the format.
struct Grids {
  // Declared before doc, which is built from *s and so must also be destroyed first; models in
  // turn refers into doc.
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  LevelDocument doc{*s};
  const LevelModels &models = doc.levels();
  explicit Grids(int cols) {
    for (int level = 1; level <= kMaxLevels; ++level) {
      models[level]->setRows(s->DataSize + 1);
      models[level]->setCols(cols);
    }
  }
  // Fills from column 1, leaving the row number in column 0 and the columns past the list as they
  // were.
  void row(int level, int r, std::initializer_list<const char16_t *> cells) {
    int c = 1;
    for (const char16_t *t : cells) models[level]->setCell(r, c++, QString::fromUtf16(t));
  }
  QString cell(int level, int r, int c) const { return models[level]->cell(r, c); }
};

TEST(DataGrid, TheModelAndTheCurrentCellAddressTheSameCells) {
  GridModel m;
  DataGrid g(m);
  // Both sizes include the headings, hence 10 rows and 3 columns in the view's counts below.
  g.setRows(11);
  g.setCols(4);
  g.setRow(3);
  g.setCol(2);
  g.setText(QStringLiteral("A"));
  EXPECT_EQ(g.model().cell(3, 2), QStringLiteral("A"));
  g.model().setCell(5, 3, QStringLiteral("B"));
  g.setRow(5);
  g.setCol(3);
  EXPECT_EQ(g.Text(), QStringLiteral("B"));
  // Row 0 and column 0 are the headings, shown as the view's headers.
  g.model().setCell(0, 1, QStringLiteral("水準 1[hr]"));
  g.model().setCell(7, 0, QStringLiteral(" 7"));
  // Header sections count from 0: section 0 is grid column 1, and section 6 below is grid row 7.
  EXPECT_EQ(g.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("水準 1[hr]"));
  EXPECT_EQ(g.model().headerData(6, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral(" 7"));
  EXPECT_EQ(g.model().rowCount(), 10);
  EXPECT_EQ(g.model().columnCount(), 3);

  // Fewer columns: the cells of the columns dropped are gone.
  g.setCols(2);
  // Two columns leave only 0 and 1, so widening again must show columns 2 and 3 blank.
  g.setCols(4);
  EXPECT_EQ(g.model().cell(5, 3), QString());
  EXPECT_EQ(g.model().cell(3, 2), QString());
}

TEST(DataGrid, BulkWorkIsAnnouncedOnce) {
  GridModel m;
  DataGrid g(m);
  g.setRows(10001);
  g.setCols(4);
  QSignalSpy changed(&g.model(), &QAbstractItemModel::dataChanged);
  {
    // The inner block ends the guard's scope before the signals are counted.
    const GridModel::Bulk bulk(g.model());
    for (int r = 1; r <= 10000; ++r) g.model().setCell(r, 1, QString::number(r));
  }
  EXPECT_EQ(changed.count(), 1);
  g.model().setCell(2, 2, QStringLiteral("x"));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(g.model().cell(10000, 1), QStringLiteral("10000"));
}

TEST(Transfers, GridToWorkReadsByTheColumnLayout) {
  struct Case {
    int cols;
    std::initializer_list<const char16_t *> cells;
    R expected;
  };
  constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  // Two columns hold a value alone (count 1, mark x), three add a mark, four put a count between
  // them. Halves round to the even count: 2.5 gives 2, 3.5 gives 4.
  const Case cases[] = {
      {2, {u"1.50"}, {1.5f, 1, QStringLiteral("x")}},
      {2, {u"12.5h"}, {12.5f, 1, QStringLiteral("x")}},
      {3, {u"7", u"o"}, {7, 1, QStringLiteral("o")}},
      {3, {u"", u""}, {0, 1, QString()}},
      {4, {u"3", u"2.5", u"A"}, {3, 2, QStringLiteral("A")}},
      {4, {u"3", u"3.5", u"o(B)"}, {3, 4, QStringLiteral("o(B)")}},
      // A count beyond the 32-bit range is limited, never wrapped.
      {4, {u"3", u"1e12", u"A"}, {3, hi, QStringLiteral("A")}},
      {4, {u"1.23456789", u"1", u"x"}, {1.23456789f, 1, QStringLiteral("x")}},
  };
  for (const Case &c : cases) {
    Grids g(c.cols);
    g.row(1, 1, c.cells);
    g.s->NextRow = 2;
    g.s->WorkValue[2] = 99;  // beyond NextRow - 1: left alone
    GRID_TO_WORK(*g.s, g.models);
    EXPECT_EQ(test::work(*g.s), std::vector<R>{c.expected}) << c.cols;
    EXPECT_EQ(g.s->WorkValue[2], 99);
  }
}

TEST(Transfers, WorkToGridWritesRowsAndEmptiesTheRest) {
  Grids g(4);
  // Old text in all five rows, so that a cell not emptied shows up.
  for (int r = 1; r <= 5; ++r) g.row(1, r, {u"9", u"9", u"9"});
  test::setWork(*g.s, {{1.23456789f, 2, QStringLiteral("A")}, {1.5f, 40000, QStringLiteral("o")}});
  WORK_TO_GRID(*g.s, g.models);
  // Seven significant digits are written.
  EXPECT_EQ(g.cell(1, 1, 1), QStringLiteral("1.234568"));
  EXPECT_EQ(g.cell(1, 1, 2), QStringLiteral("2"));
  EXPECT_EQ(g.cell(1, 1, 3), QStringLiteral("A"));
  EXPECT_EQ(g.cell(1, 2, 2), QStringLiteral("40000"));
  for (int r = 3; r <= 5; ++r) {
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.cell(1, r, c), QString()) << r << c;
  }

  // An empty level empties every data cell; headings and row numbers stay.
  g.models[1]->setCell(0, 1, QStringLiteral("heading"));
  g.models[1]->setCell(1, 0, QStringLiteral(" 1"));
  // No rows in use: the bound decides, although the work arrays were filled above.
  g.s->NextRow = 1;
  WORK_TO_GRID(*g.s, g.models);
  EXPECT_EQ(g.cell(1, 1, 1), QString());
  EXPECT_EQ(g.cell(1, 0, 1), QStringLiteral("heading"));
  EXPECT_EQ(g.cell(1, 1, 0), QStringLiteral(" 1"));
}

TEST(Transfers, GridToLevelsTakesTheLevelsInUseUpToTheirRowCounts) {
  Grids g(3);
  g.s->LevelCount = 2;
  g.row(1, 1, {u"10", u"x"});
  g.row(1, 2, {u"20", u"o"});
  g.row(1, 3, {u"30", u"x"});  // beyond LevelNextRow(1) - 1
  g.row(2, 1, {u"5", u"A"});
  g.row(3, 1, {u"7", u"x"});  // level 3 is not in use
  g.s->LevelNextRow[1] = 3;
  g.s->LevelNextRow[2] = 2;
  // Would admit row 1 of level 3, so only LevelCount keeps that level out.
  g.s->LevelNextRow[3] = 2;
  // Row first, then level, the reverse of Grids::row. The -1 marks an element the transfer must
  // not write.
  g.s->LevelValue(3, 1) = -1;
  g.s->LevelValue(1, 3) = -1;
  GRID_TO_LEVELS(*g.s, g.models);
  EXPECT_EQ(g.s->LevelValue(1, 1), 10);
  EXPECT_EQ(g.s->LevelMark(2, 1), QStringLiteral("o"));
  // Three columns carry no count, so it becomes 1.
  EXPECT_EQ(g.s->LevelCountOf(2, 1), 1);
  EXPECT_EQ(g.s->LevelValue(3, 1), -1);
  EXPECT_EQ(g.s->LevelValue(1, 2), 5);
  EXPECT_EQ(g.s->LevelMark(1, 2), QStringLiteral("A"));
  EXPECT_EQ(g.s->LevelValue(1, 3), -1);
}

}  // namespace
