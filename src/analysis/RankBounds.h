#pragma once
// Beta-binomial bounds of a level's points: the i-th of n ordered items has
// its fraction distributed as Beta(i, n - i + 1) whatever the distribution,
// so the (1 - C)/2 and (1 + C)/2 quantiles of that beta bound the point's
// paper position. Each point's pair of bounds is placed at the value where
// the level's line reaches the point's position; the two bound curves join
// those places on the paper, and a percentile's bounds are read from them.
// With censored rows i is Johnson's adjusted rank (not a whole number).
// Below the first point and above the last the curves go on with the rank
// j, not a whole number, whose median rank is the position (I_F(j, n - j + 1)
// = 1/2), so that a B-life beyond the points has its bounds too.

#include "analysis/MaxLikelihood.h"

#include <vector>

namespace velk {

// The bounds of one point: its paper position F (as plotted), the paper
// positions of its bounds, and x, the line's value at F in the paper's
// variable (the natural logarithm of the value on the logarithmic paper).
struct RankBand {
  double F = 0;
  double lowerF = 0;
  double upperF = 0;
  double x = 0;
};

struct RankBounds {
  bool ok = false;  // at least two points and a line
  std::vector<RankBand> points;
  // The line y = fitA + fitB x in the paper's reduced variate.
  double fitA = 0;
  double fitB = 0;
  bool logPaper = false;
  ProbabilityScale paperScale = ProbabilityScale::Ranking;
  // The curves: the points' bounds with the continuous ranks' before the
  // first and after the last, in rising order.
  std::vector<RankBand> curve;

  // The value of the line at paper position F with the bounds read from the
  // curves: a side whose curve cannot reach F (a bound position beyond what
  // a double holds) is open, as an open likelihood-ratio bound is.
  Percentile at(double F) const;
};

// The bounds of points at paper positions F[k] of adjusted ranks rank[k]
// among `items` items, around the line y = fitA + fitB x, at the two-sided
// confidence level given.
RankBounds rankBounds(const std::vector<double> &F, const std::vector<double> &rank, double items,
                      double fitA, double fitB, bool logPaper, ProbabilityScale scale, double confidence);

}  // namespace velk
