#pragma once
// A known Weibull shape (Weibayes): on the life-data paper with a
// logarithmic axis, the shape beta given and the scale
//   eta = (sum t_i^beta / r)^(1/beta)
// over every unit (r failures), which is the maximum-likelihood scale for
// that shape; with no failure the line is drawn at (sum t_i^beta)^(1/beta)
// (as if one unit had failed). Two-sided bounds at confidence C:
//   lower (2 sum t^beta / chi2((1 + C)/2; 2r + 2))^(1/beta),
//   upper (2 sum t^beta / chi2((1 - C)/2; 2r))^(1/beta),
// the latter only when r > 0.

#include "analysis/MaxLikelihood.h"

#include <cstdint>
#include <vector>

namespace velk {

// The p quantile of the chi-square distribution with 2k degrees of freedom
// (k >= 1), from its distribution function 1 - exp(-x/2) sum_(j<k)
// (x/2)^j / j!, by bisection to the last digits.
double chiSquareQuantileEven(double p, std::int64_t k);

struct WeibayesFit {
  bool ok = false;  // false: no unit, a value of 0 or below, or an unusable shape
  double shape = 0;
  double scale = 0;  // eta
  double lower = 0;
  double upper = 0;
  bool upperExists = false;  // only with at least one failure
  std::int64_t failures = 0;
  std::int64_t items = 0;
  // The line as the maximum-likelihood fit of the paper holds it (alpha =
  // beta, u = ln eta, the life-data paper's rising line), with the
  // log-likelihood of the values at it; no covariance.
  MlFit line;
};

// The rows of a level on the life-data paper (censored rows are
// suspensions), at the confidence of the bounds (0.9 for 90 %).
WeibayesFit weibayes(const std::vector<LevelRow> &rows, double shape, double confidence);

// The percentile at the unreliability F with the bounds of the scale:
// t_F = eta (-ln(1 - F))^(1/beta), its bounds the same multiple of the
// scale's (the upper side open without a failure).
Percentile weibayesPercentile(const WeibayesFit &fit, double F);

}  // namespace velk
