#pragma once
// Plotting positions of a level's failures: median ranks (exact up to
// RankApproxLimit rows, (i - 0.3)/(n + 0.4) above) when nothing is
// censored, the cumulative hazard F = 1 - exp(-H) otherwise; and the
// reduced variate y = -ln(ln(1/F)) the fit and the paper work in.

#include "SharedState.h"

#include <QString>

#include <cstdint>

namespace velk {

// The level being plotted: its points (PointValue, PointF for points
// 1..PointCount) and the line fitted through them, y = FitA + FitB x in the
// reduced variate. Owned by the plot, never by the screens.
struct PlotVars {
  int PointCount = 0;
  QString PlotMethod;  // "F" median ranks, "H" cumulative hazard
  RowArray<float> PointValue{};
  RowArray<float> PointF{};
  float FitA = 0;
  float FitB = 0;
  float FitR = 0;
  // False when the level's line cannot be formed (all values equal, or a
  // slope that is zero or not finite): markers only, no line, and the
  // legend says so instead of printing parameters.
  bool LineFormed = false;
};

// "H" at the first censored row, or the first row with a count above 1 in
// interval data (DataFormat 4); "F" otherwise.
QString RANK_METHOD(const PlotSettings &p, const WorkTable &w);

// The p point of I_x(nu2/2, nu1/2): for nu1 = 2(N-K+1), nu2 = 2K the
// median rank of the K-th of N failures when p = 0.5. Starts from the
// cube-root normal approximation of the F distribution's median and refines
// by second-order steps (at most 50, until a step is at most 1e-5), with
// the incomplete beta function and its density from the finite recurrence
// for even degrees of freedom. The recurrence's running term is carried as
// a logarithm so that large degrees of freedom neither underflow nor
// overflow. nu1, nu2: even, at least 2.
double BETA_QUANTILE(double p, std::int64_t nu1, std::int64_t nu2);

// The hazard increment of a failure row of `items` items whose running item
// count (this row included) is k, out of `total` items:
// sum over j = 1..items of 1/(total - k + j).
double HAZARD_STEP(std::int64_t items, std::int64_t k, std::int64_t total);

// -ln(ln(1/F)), with 1/F in double precision.
double YptSetF(float f);

// Above this many items the exact median ranks would cost too much (the
// recurrence runs over every item); the approximation with the running
// item count is used instead. Only reachable when counted rows could not
// be split within the level's capacity.
inline constexpr std::int64_t kExactRankItemLimit = 100000;

// Fills PointValue, PointF and PointCount from the work table by the given
// method. Rows that stand for no items (count below 1) give no point.
// Positions are held strictly between 0 and 1 as singles. Returns
// PointCount.
int PLOTTING_POSITIONS(const PlotSettings &p, const WorkTable &w, PlotVars &vars, const QString &method);

}  // namespace velk
