#pragma once
// Laying out the data grids for the data format at a settings commit, and
// converting the cells already entered when the format has changed.

#include "core/SharedState.h"
#include "document/Transfers.h"

#include <cstdint>

namespace velk {

// The formats the grids are laid out for, kept by the settings screen
// between commits; 0 before a grid's first layout.
struct GridLayoutState {
  std::int16_t GridFormat = 0;
  // Per level: a level left out at a commit (above LevelCount) keeps the
  // layout it had, and is converted from that one when it comes back.
  LevelArray<std::int16_t> LevelFormat{};
};

// Converts rows 1..LevelNextRow(level)-1 of a grid laid out for format
// `from` to the layout of format `to`: a mark moves between columns 2 and
// 3, counts become "1", FailureMark fills a missing mark. The grid is
// widened to four columns first and keeps them; the caller sets the final
// column count.
void convertGrid(const SharedState &s, GridModel &m, int level, std::int16_t from, std::int16_t to);

// PREPARE_GRIDS: grids of levels 1..LevelCount get DataSize + 1 rows, their
// cells converted when the level's layout differs from DataFormat, the
// column count of DataFormat, row numbers, headings ("水準 1[hr]",
// "件数", "故障モード"). The grids showing them put their current cell at
// (1, 1).
void PREPARE_GRIDS(const SharedState &s, GridLayoutState &layout, const LevelModels &levels);

// One level's grid laid out for a format as PREPARE_GRIDS lays it out
// (DataSize + 1 rows, the format's columns, row numbers, headings),
// without converting its cells: what a project's
// level is filled into. Format 0 leaves the grid empty, as one never laid
// out.
void layOutLevelGrid(const SharedState &s, GridModel &m, int level, std::int16_t format);

}  // namespace velk
