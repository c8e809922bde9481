#pragma once
// One level's way from the level store to its plotting positions, as the
// plot runs it for every level: load, count, sort, merge (counted and
// interval data), choose the method, split (counted data), positions.

#include "PlottingPositions.h"
#include "SharedState.h"

namespace velk {

class Prompts;

// Loads level `level` from the level store into the work table: rows
// 1..LevelNextRow(level)-1, and rows from there to DataSize as value 0,
// count 1, FailureMark. Sets NextRow and CurLevel to the level. A
// LevelNextRow outside 1..DataSize+1 is held to that range.
void LOAD_LEVEL(SharedState &s, int level);

// Counts, sorts, merges, chooses the method, splits and computes the
// plotting positions of the loaded level. Messages (a split beyond
// DataSize) go through prompts. Returns PointCount; the caller reports a
// level with fewer than two points.
int PREPARE_LEVEL(SharedState &s, Prompts &prompts, PlotVars &vars);

}  // namespace velk
