#pragma once
// The straight line of the extreme-value distribution through a level's
// points, y = FitA + FitB x with y the reduced variate, by (optionally
// weighted) least squares that regresses the value on the reduced variate,
// and the parameters the legend prints.

#include "analysis/PlottingPositions.h"
#include "core/SharedState.h"

#include <array>
#include <vector>

namespace velk {

// Weight class of a point of reduced variate y: the first k in 1..9 with
// y <= YptSetF(WeightBinF(k)), else 10. A point on a bound belongs to the
// lower class. The bounds are worked out once, not once per point. On the
// life-data papers a point's class is looked up at 1 - F, as on the
// minimum-value paper that counts downward (there the variate -y).
class WeightBounds {
 public:
  explicit WeightBounds(const PlotSettings &p);
  int classOf(double y) const;
  // The weight of a point: that of its class in the weighted fit, 1 in the
  // ordinary one.
  double weightOf(double y) const;

 private:
  std::array<double, 10> y_{};
  std::array<double, 11> w_{};
  bool weighted_ = false;
  ProbabilityScale scale_ = ProbabilityScale::Ranking;
};
int weightClass(const PlotSettings &p, double y);

// A point of a (weighted) regression of x on y.
struct WeightedPoint {
  double w, x, y;
};
// The line y = a + b x regressing x on y (the paper's line) or, with yOnX,
// y on x, by (weighted) least squares (every weight 1 for the plain fit). The sums are taken about the
// weighted means, so values far from zero (1e7 +/- 1) keep their digits. b is rounded to a single before a
// and r^2 are derived from it, as the stored slope is what the legend and the drawing use. ok is false when
// there is no line: no spread, a slope of zero, or one not finite as a single.
struct RegressionLine {
  double a = 0, b = 0, r2 = 0;
  bool ok = false;
};
RegressionLine regressLine(const std::vector<WeightedPoint> &pts, bool yOnX = false);

// The paper's line: regressLine, except on the exponential paper's linear
// axis, whose threshold is given (0): its line goes through (0, 0), x =
// theta y, and only theta is fitted, in the same direction of regression
// (r stays the points' own correlation).
RegressionLine regressPaperLine(const std::vector<WeightedPoint> &pts, bool yOnX, ProbabilityScale scale,
                                bool logX);

// Fits the data line through points 1..PointCount: FitA, FitB, FitR,
// weighted when Weighting is 2, in the paper's variate (paperVariate); with logX the line's x is the natural
// logarithm of the value (values above 0, which the plot checks first).
// Sums are carried in double precision. Sets vars.LineFormed; when the line
// cannot be formed (fewer than two points, all values equal, or a slope
// that is zero or not finite as a single) FitA, FitB and FitR are left at 0.
void FIT_DATA(const PlotSettings &p, PlotVars &vars, bool logX);

// The legend's parameters, computed as the legend prints them.
struct LegendValues {
  double alpha;     // |FitB|
  double u;         // -FitA/FitB rounded to a single
  double mean;      // -FitA/FitB + 0.57721566/FitB in double precision
  double variance;  // 3.1415926535898^2 / 6 / FitB^2 in double precision
  double r;         // FitR
  // On a logarithmic X axis alpha and u belong to the natural logarithm
  // of the value; the value itself then has a Weibull distribution
  // (minimum-value paper) or a Frechet distribution (maximum-value paper)
  // of shape m = alpha and scale eta = exp(u), and mean and variance are
  // those of the value. A Frechet mean exists only for m > 1, its variance
  // only for m > 2; hasMean and hasVariance say whether there is a finite
  // number to print.
  bool logX = false;
  double shape = 0;  // m
  double scale = 0;  // eta, rounded to a single
  bool hasMean = true;
  bool hasVariance = true;
  // The location and scale of the paper's family in the X axis's variable
  // (x, or ln x on a logarithmic axis): the line is y = (v - mu)/sigma in
  // the family's variate. On the extreme-value papers mu = u and
  // sigma = 1/alpha; for the exponential mu is its threshold gamma and
  // sigma its mean life above it, theta.
  double mu = 0;
  double sigma = 0;
  // False on the life families' papers (normal, logistic, exponential),
  // which have no alpha and u.
  bool extremeValue = true;
  // The median of the value, on the life families' papers (exp(mu) on a
  // logarithmic axis for the lognormal and loglogistic).
  double median = 0;
};

// Only meaningful for a formed line (FitB != 0). On the life-data paper
// the line of a minimum-value distribution rises, and the mean is
// u - 0.57721566/alpha there: lifeData says so.
LegendValues legendValues(float fitA, float fitB, float fitR, bool lifeData = false);
// The same for a line fitted on the natural logarithm of the values;
// minimum selects the Weibull distribution, otherwise the Frechet.
LegendValues logLegendValues(float fitA, float fitB, float fitR, bool minimum);
// The same on a life family's paper (scale Normal, Logistic or
// Exponential): mu, sigma, the median, and the mean and variance of the
// value (normal, logistic and exponential on the linear axis; lognormal,
// loglogistic, and the Pareto distribution the exponential's line becomes,
// on the logarithmic axis, where they exist).
LegendValues familyLegendValues(ProbabilityScale scale, float fitA, float fitB, float fitR, bool logX);
// Whichever of the three the paper calls for.
LegendValues lineValues(ProbabilityScale scale, bool minimum, bool logX, float fitA, float fitB, float fitR);

}  // namespace velk
