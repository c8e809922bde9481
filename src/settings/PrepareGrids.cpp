/*
 * Sizes the grids of the levels for the current data format and row limit, and moves entered cells
 * to the columns a new format uses. PREPARE_GRIDS sets the rows first, then converts from the
 * format recorded in the layout, and sets the final columns last, since a conversion may still
 * need to read a column the new format lacks. PREPARE_LEVEL lays out a single grid without
 * converting.
 */
#include "PrepareGrids.h"

#include <algorithm>

namespace velk {

namespace {

bool withCounts(std::int16_t format) {
  return format == DataFormatCode::CensoredCounts || format == DataFormatCode::Interval;
}

}  // namespace

// Column 0 with the row numbers is included, so 2 means a single column of data.
int columnsOf(std::int16_t dataFormat) {
  switch (dataFormat) {
    case DataFormatCode::Censored: return 3;
    case DataFormatCode::CensoredCounts:
    case DataFormatCode::Interval: return 4;
    default: return 2;
  }
}

void convertGrid(const SharedState &s, DataGrid &grid, int level, std::int16_t from, std::int16_t to) {
  GridModel &m = grid.model();
  const GridModel::Bulk bulk(m);
  // Four columns are enough for every format, so source and target cells both exist during the
  // move.
  m.setCols(4);
  // LevelNextRow is one past the last row held: 13 converts rows 1 to 12, limited to the rows the
  // grid has.
  const int rows = std::clamp<int>(s.LevelNextRow[level] - 1, 0, std::max(0, m.Rows() - 1));
  const QString one = QStringLiteral("1");
  // A change to Complete, or between the two formats with counts, matches no branch and leaves the
  // cells in place.
  if (to == DataFormatCode::Censored && from == DataFormatCode::Complete) {
    for (int j = 1; j <= rows; ++j) m.setCell(j, 2, s.FailureMark);
  } else if (to == DataFormatCode::Censored && withCounts(from)) {
    for (int j = 1; j <= rows; ++j) m.setCell(j, 2, m.cell(j, 3));
  } else if (withCounts(to) && from == DataFormatCode::Complete) {
    for (int j = 1; j <= rows; ++j) {
      m.setCell(j, 2, one);
      m.setCell(j, 3, s.FailureMark);
    }
  } else if (withCounts(to) && from == DataFormatCode::Censored) {
    for (int j = 1; j <= rows; ++j) {
      // The mark must leave column 2 before the count of 1 is written there, or it would be lost.
      m.setCell(j, 3, m.cell(j, 2));
      m.setCell(j, 2, one);
    }
  }
}

namespace {

// The column count, row numbers, headings, value column width and current
// cell of a grid that already has its rows.
void layOut(const SharedState &s, DataGrid &grid, int level, int cols) {
  GridModel &m = grid.model();
  const int rows = m.Rows();
  {
    const GridModel::Bulk bulk(m);
    m.setCols(cols);
    // Row numbers depend on the row alone: only rows new to the grid
    // need theirs.
    for (int j = 1; j < rows; ++j) {
      if (m.cell(j, 0).isEmpty()) m.setCell(j, 0, QStringLiteral(" %1").arg(j));
    }
    GRID_HEADINGS(s, grid, level);
  }
  grid.setColWidth(1, 1800);
  grid.setRow(1);
  grid.setCol(1);
}

}  // namespace

void PREPARE_GRIDS(const SharedState &s, GridLayoutState &layout, const LevelGrids &grids) {
  const int levels = std::clamp<int>(s.LevelCount, 1, kMaxLevels);
  // The extra row is row 0, which holds the headings.
  const int rows = std::clamp<int>(s.DataSize, 0, kMaxRows) + 1;
  for (int level = 1; level <= levels; ++level) grids[level]->setRows(rows);

  for (int level = 1; level <= levels; ++level) {
    const std::int16_t from = layout.LevelFormat[level];
    // A recorded format of 0 means there is none to convert from.
    if (from != 0 && from != s.DataFormat) convertGrid(s, *grids[level], level, from, s.DataFormat);
    layout.LevelFormat[level] = s.DataFormat;
  }
  layout.GridFormat = s.DataFormat;

  for (int level = 1; level <= levels; ++level) layOut(s, *grids[level], level, columnsOf(s.DataFormat));
}

void PREPARE_LEVEL(const SharedState &s, DataGrid &grid, int level, std::int16_t format) {
  if (format == 0) {
    grid.setRows(0);
    grid.setCols(columnsOf(DataFormatCode::Complete));
    return;
  }
  grid.setRows(std::clamp<int>(s.DataSize, 0, kMaxRows) + 1);
  layOut(s, grid, level, columnsOf(format));
}

}  // namespace velk
