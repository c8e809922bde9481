/*
 * Copies data rows between the text cells of the level grids and the numeric arrays of the shared
 * state. Both reading functions go through readRows, which finds the cells by the grid's column
 * count, converts them and hands each row to a callback that stores it; the writing function
 * formats the numbers back into cells. NextRow and LevelNextRow name the first free row and so
 * bound what is copied, which is why they must be current before a call.
 */
#include "document/Transfers.h"

#include "core/ColumnLayout.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <algorithm>

namespace velk {

namespace {

// The pointers refer to cells inside the model, so a RowTexts is good only until that model
// changes.
struct RowTexts {
  const QString *value;
  const QString *count;  // null: count 1
  const QString *mark;   // null: FailureMark
};

RowTexts rowOf(const GridModel &m, int row) {
  const ColumnLayout columns = ColumnLayout::ofColumns(m.Cols());
  return {&m.cell(row, ColumnLayout::valueColumn),
          columns.hasCount() ? &m.cell(row, columns.countColumn) : nullptr,
          columns.hasMark() ? &m.cell(row, columns.markColumn) : nullptr};
}

// Rows 1..count of the grid that exist; a grid that was never laid out has
// none.
int rowsToRead(const GridModel &m, std::int32_t count) {
  // Row 0 holds the headings, so a grid of 5 rows has 4 data rows; a NextRow of 0 arrives as a
  // count of -1 and gives 0.
  return std::clamp<std::int32_t>(count, 0, std::max(0, m.Rows() - 1));
}

template <typename Store>
void readRows(const SharedState &s, const GridModel &m, std::int32_t count, Store store) {
  const int n = rowsToRead(m, std::min<std::int32_t>(count, kMaxRows));
  for (int i = 1; i <= n; ++i) {
    const RowTexts t = rowOf(m, i);
    store(i, static_cast<float>(numericValue(*t.value)), t.count ? limitedCount(*t.count) : 1,
          t.mark ? *t.mark : s.FailureMark);
  }
}

}  // namespace

void GRID_TO_WORK(SharedState &s, const LevelModels &levels) {
  readRows(s, *levels[s.CurLevel], s.NextRow - 1, [&s](int i, float v, std::int32_t n, const QString &mark) {
    s.WorkValue[i] = v;
    s.WorkCount[i] = n;
    s.WorkMark[i] = mark;
  });
}

void WORK_TO_GRID(const SharedState &s, const LevelModels &levels) {
  GridModel &m = *levels[s.CurLevel];
  const GridModel::Bulk bulk(m);
  const int cols = m.Cols();
  const ColumnLayout columns = ColumnLayout::ofColumns(cols);
  // With NextRow 4 and DataSize 6, rows 1 to 3 are written and rows 4 to 6 emptied below, from
  // column 1 on, so column 0 stays as it is.
  const int filled = rowsToRead(m, s.NextRow - 1);
  for (int i = 1; i <= filled; ++i) {
    m.setCell(i, ColumnLayout::valueColumn, generalText(s.WorkValue[i]));
    if (columns.hasCount()) m.setCell(i, columns.countColumn, QString::number(s.WorkCount[i]));
    if (columns.hasMark()) m.setCell(i, columns.markColumn, s.WorkMark[i]);
  }
  const int last = rowsToRead(m, s.DataSize);
  for (int i = filled + 1; i <= last; ++i) {
    for (int c = 1; c < cols; ++c) m.setCell(i, c, QString());
  }
}

void GRID_TO_LEVELS(SharedState &s, const LevelModels &levels) {
  const int count = std::clamp<int>(s.LevelCount, 0, kMaxLevels);
  for (int level = 1; level <= count; ++level) {
    // A level without a grid is passed over, and its part of the level store keeps its old values.
    if (!levels[level]) continue;
    readRows(s, *levels[level], s.LevelNextRow[level] - 1,
             [&s, level](int j, float v, std::int32_t n, const QString &mark) {
               s.LevelValue(j, level) = v;
               s.LevelCountOf(j, level) = n;
               s.LevelMark(j, level) = mark;
             });
  }
}

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::GridHeadings)
};
}  // namespace

void GRID_HEADINGS(const SharedState &s, GridModel &m, int level) {
  const int cols = m.Cols();
  if (m.Rows() < 1 || cols < 2) return;
  const GridModel::Bulk bulk(m);
  m.setCell(0, 1, Tx::tr("水準 %1[%2]").arg(QString::number(level), s.XUnit));
  if (cols == 3) {
    m.setCell(0, 2, s.ColHeadMode);
  } else if (cols == 4) {
    m.setCell(0, 2, s.ColHeadCount);
    m.setCell(0, 3, s.ColHeadMode);
  }
}

}  // namespace velk
