#include "analysis/LevelPipeline.h"

#include <algorithm>

namespace velk {

void LOAD_LEVEL(const SharedState &s, int level, WorkTable &w) {
  const int capacity = std::clamp<int>(s.DataSize, 0, kMaxRows);
  w.NextRow = std::clamp<std::int32_t>(s.LevelNextRow[level], 1, capacity + 1);
  for (int r = 1; r < w.NextRow; ++r) {
    w.WorkValue[r] = s.LevelValue(r, level);
    w.WorkCount[r] = s.LevelCountOf(r, level);
    w.WorkMark[r] = s.LevelMark(r, level);
  }
  for (int r = w.NextRow; r <= capacity; ++r) {
    w.WorkValue[r] = 0;
    w.WorkCount[r] = 1;
    w.WorkMark[r] = s.FailureMark;
  }
}

LevelPreparation PREPARE_LEVEL(const PlotSettings &p, WorkTable &w, PlotVars &vars) {
  LevelPreparation done;
  vars.PointCount = 0;
  vars.PlotMethod = PositionMethod::MedianRanks;
  vars.FitA = vars.FitB = vars.FitR = 0;
  vars.LineFormed = false;
  SORT_WORK(p, w, w.NextRow - 1);
  if (p.DataFormat > DataFormatCode::Censored) {
    MERGE_SAME(p, w);
  } else if (lifeDataPaper(p)) {
    // A unit suspended at t was still working at t: at one value the
    // failures are counted before the suspensions in every data format.
    ORDER_TIES(p, w);
  }
  vars.PlotMethod = RANK_METHOD(p, w);
  if (p.DataFormat == DataFormatCode::CensoredCounts) done.split = SPLIT_COUNTS(p, w);
  done.points = PLOTTING_POSITIONS(p, w, vars, vars.PlotMethod);
  return done;
}

}  // namespace velk
