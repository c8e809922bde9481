#pragma once
// Plotting positions of a level's failures: median ranks (exact up to
// RankApproxLimit rows, (i - 0.3)/(n + 0.4) above) when nothing is
// censored, the cumulative hazard F = 1 - exp(-H) or Johnson's adjusted
// ranks otherwise; and the reduced variate the fit and the paper work in:
// y = -ln(ln(1/F)), or on the life-data paper y = ln(-ln(1 - F)).

#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace velk {

// How a level's plotting positions are found: median ranks (no censoring),
// the cumulative hazard, or Johnson's adjusted ranks (censored levels).
enum class PositionMethod { MedianRanks, Hazard, Johnson };
// The letter the report and the results table show for it: F, H or J.
QString methodLetter(PositionMethod method);

// The level being plotted: its points (PointValue, PointF for points
// 1..PointCount) and the line fitted through them, y = FitA + FitB x in the
// reduced variate. Owned by the plot, never by the screens.
struct PlotVars {
  int PointCount = 0;
  PositionMethod PlotMethod = PositionMethod::MedianRanks;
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
// interval data (DataFormat 4); "F" otherwise. With Johnson's positions
// chosen (Positions 2) such a level gets "J" instead of "H".
PositionMethod RANK_METHOD(const PlotSettings &p, const WorkTable &w);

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

// The reduced variate of a paper position F on the paper's probability
// scale: YptSetF(F) on the extreme-value papers whose positions count in
// the ranking direction; on the life-data papers, whose F is the
// unreliability counted from the smallest value, the family's variate
// (ln(-ln(1 - F)), Phi^-1(F), ln(F/(1 - F)) or -ln(1 - F)), rising with F.
double paperVariate(ProbabilityScale scale, float f);
// The paper position of a reduced variate y, the inverse of paperVariate
// (in double precision).
double paperPosition(ProbabilityScale scale, double y);
// The reduced variate of a paper position in double precision, the inverse
// of paperPosition.
double reducedVariate(ProbabilityScale scale, double F);

// The median rank of the j-th of n ordered items for any real j in
// [1, n]: the x with I_x(j, n - j + 1) = 1/2, the regularised incomplete
// beta function (a continued fraction), solved by safeguarded Newton
// steps to about 1e-13. For whole j it is BETA_QUANTILE(0.5, 2(n-j+1), 2j).
double medianRank(double j, double n);

// The regularised incomplete beta function I_x(a, b), a, b > 0.
double incompleteBeta(double x, double a, double b);

// The p quantile of Beta(a, b), a, b > 0 real: the x with I_x(a, b) = p,
// solved by safeguarded Newton steps from `start` (the mean when it is not
// inside (0, 1)) to about 1e-13. p at or beyond 0 or 1 gives 0 or 1.
double betaQuantile(double p, double a, double b, double start = 0);

// Johnson's adjusted rank of every point PLOTTING_POSITIONS gives the work
// table, in the same order (each failure row with items, at the rank reached
// after its failures; censored rows only lower the number at risk of later
// rows), whatever the method of the positions: without censored rows it is
// the running item count. row: the point's row of the work table. total:
// every item of the level.
struct AdjustedRank {
  int row;
  double rank;
};
std::vector<AdjustedRank> adjustedRanks(const PlotSettings &p, const WorkTable &w, std::int64_t &total);

// Johnson's adjusted rank after `items` failures counted one after
// another, the first with `atRisk` items at and beyond it (itself
// included), out of n items, following the adjusted rank `previous`.
// Each failure raises the rank by (n + 1 - previous)/(1 + at risk); over
// several failures this telescopes to
// n + 1 - (n + 1 - previous)(atRisk - items + 1)/(atRisk + 1).
double johnsonRank(double previous, std::int64_t items, std::int64_t atRisk, std::int64_t n);

// The a of the family F = (i - a)/(n + 1 - 2a) the Ranks setting names;
// none for the exact median ranks.
std::optional<double> rankOffset(std::int16_t ranks);

// Above this many items the exact median ranks would cost too much (the
// recurrence runs over every item); the approximation with the running
// item count is used instead. Only reachable when counted rows could not
// be split within the level's capacity.
inline constexpr std::int64_t kExactRankItemLimit = 100000;

// Fills PointValue, PointF and PointCount from the work table by the given
// method ("F", "H" or "J"), in row order. "F" and "J" turn the rank into a
// position by the Ranks setting: the median ranks below, or the family
// (i - a)/(n + 1 - 2a) with i the running item count (or the adjusted rank)
// and n every item. Rows that stand for no items
// (count below 1) give no point. "J": every failure row gives one point at
// Johnson's adjusted rank reached after its failures, censored rows raise
// the later ranks; the position is the median rank of the adjusted rank
// (medianRank) up to RankApproxLimit items and (j - 0.3)/(n + 0.4) above.
// Positions are held strictly between 0 and 1 as singles. Returns
// PointCount.
int PLOTTING_POSITIONS(const PlotSettings &p, const WorkTable &w, PlotVars &vars, PositionMethod method);

}  // namespace velk
