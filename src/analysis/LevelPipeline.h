#pragma once
// One level's way from the level store to its plotting positions, as the
// plot runs it for every level: load, sort, merge (counted and interval
// data), choose the method, split (counted data), positions. It works on a
// work table of the caller's, never on the data-entry screen's.

#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"
#include "core/SharedState.h"

namespace velk {

// Loads level `level` from the level store into w: rows
// 1..LevelNextRow(level)-1, and rows from there to DataSize as value 0,
// count 1, FailureMark. Sets w.NextRow. A LevelNextRow outside
// 1..DataSize+1 is held to that range.
void LOAD_LEVEL(const SharedState &s, int level, WorkTable &w);

// What PREPARE_LEVEL made of a level: its points (PointCount; the caller
// reports a level with fewer than two) and whether counted rows could be
// split within DataSize (BeyondDataSize: the level is plotted from the
// unsplit rows, and the caller tells the user).
struct LevelPreparation {
  int points = 0;
  SplitResult split = SplitResult::NothingToSplit;
};

// Sorts, merges (or, on the life-data paper, orders tied rows with the
// failures first), chooses the method, splits and computes the plotting
// positions of the level loaded into w. vars starts afresh.
LevelPreparation PREPARE_LEVEL(const PlotSettings &p, WorkTable &w, PlotVars &vars);

}  // namespace velk
