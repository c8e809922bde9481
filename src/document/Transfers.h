#pragma once
// Moving a level's rows between its cells (GridModel, texts), the work table and
// the level store (numbers), by the column layout the grid's column count
// stands for:
//
//   Cols 2: value                 (count 1, mark FailureMark)
//   Cols 3: value, mark           (count 1)
//   Cols 4: value, count, mark
//
// Any other column count is read as 2. A value is the numeric value of its
// cell as a single, a count the numeric value rounded half to even and
// limited to the 32-bit range, a mark the cell text unchanged.

#include "core/SharedState.h"
#include "document/GridModel.h"

#include <array>
#include <cstdint>

namespace velk {

// The current level's grid, rows 1..NextRow-1, into the work table. Work
// rows from NextRow on keep what they held.
void GRID_TO_WORK(SharedState &s, const LevelModels &levels);

// The work table, rows 1..NextRow-1, into the current level's grid; the
// data cells of rows NextRow..DataSize are emptied, so rows dropped by a
// merge or a deletion disappear.
void WORK_TO_GRID(const SharedState &s, const LevelModels &levels);

// Rows 1..LevelNextRow(L)-1 of the grids of levels 1..LevelCount into the
// level store. The caller stores the current level's NextRow first.
void GRID_TO_LEVELS(SharedState &s, const LevelModels &levels);

// The headings of a level's grid as its column layout has them: "水準 1[hr]"
// over the values (XUnit is the user's), ColHeadCount over the counts and
// ColHeadMode over the marks. A grid without columns is left alone. Set
// when the grid is laid out and again when the language changes.
void GRID_HEADINGS(const SharedState &s, GridModel &m, int level);

}  // namespace velk
