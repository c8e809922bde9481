#include "document/PrepareGrids.h"

#include "core/ColumnLayout.h"

#include <QCoreApplication>

#include <algorithm>

namespace velk {

void convertGrid(const SharedState &s, GridModel &m, int level, std::int16_t from, std::int16_t to) {
  const GridModel::Bulk bulk(m);
  m.setCols(4);
  const int rows = std::clamp<int>(s.LevelNextRow[level] - 1, 0, std::max(0, m.Rows() - 1));
  // Each row's count and mark as the old layout holds them (a count of 1
  // and a failure where it has no such column), written where the new one
  // keeps them; the value column is the same in every layout.
  const ColumnLayout old = ColumnLayout::ofFormat(from);
  const ColumnLayout now = ColumnLayout::ofFormat(to);
  const QString one = QStringLiteral("1");
  for (int j = 1; j <= rows; ++j) {
    const QString count = old.hasCount() ? m.cell(j, old.countColumn) : one;
    const QString mark = old.hasMark() ? m.cell(j, old.markColumn) : s.FailureMark;
    if (now.hasCount()) m.setCell(j, now.countColumn, count);
    if (now.hasMark()) m.setCell(j, now.markColumn, mark);
  }
}

namespace {

// The column count, row numbers and headings of a grid that already has
// its rows.
void layOut(const SharedState &s, GridModel &m, int level, int cols) {
  const int rows = m.Rows();
  const GridModel::Bulk bulk(m);
  m.setCols(cols);
  // Row numbers depend on the row alone: only rows new to the grid need
  // theirs.
  for (int j = 1; j < rows; ++j) {
    if (m.cell(j, 0).isEmpty()) m.setCell(j, 0, QStringLiteral(" %1").arg(j));
  }
  GRID_HEADINGS(s, m, level);
}

}  // namespace

void PREPARE_GRIDS(const SharedState &s, GridLayoutState &layout, const LevelModels &levels) {
  const int count = std::clamp<int>(s.LevelCount, 1, kMaxLevels);
  const int rows = std::clamp<int>(s.DataSize, 0, kMaxRows) + 1;
  for (int level = 1; level <= count; ++level) levels[level]->setRows(rows);

  for (int level = 1; level <= count; ++level) {
    const std::int16_t from = layout.LevelFormat[level];
    if (from != 0 && from != s.DataFormat) convertGrid(s, *levels[level], level, from, s.DataFormat);
    layout.LevelFormat[level] = s.DataFormat;
  }
  layout.GridFormat = s.DataFormat;

  for (int level = 1; level <= count; ++level)
    layOut(s, *levels[level], level, ColumnLayout::ofFormat(s.DataFormat).columns);
}

void layOutLevelGrid(const SharedState &s, GridModel &m, int level, std::int16_t format) {
  if (format == 0) {
    m.setRows(0);
    m.setCols(ColumnLayout::ofFormat(DataFormatCode::Complete).columns);
    return;
  }
  m.setRows(std::clamp<int>(s.DataSize, 0, kMaxRows) + 1);
  layOut(s, m, level, ColumnLayout::ofFormat(format).columns);
}

}  // namespace velk
