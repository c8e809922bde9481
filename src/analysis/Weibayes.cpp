#include "analysis/Weibayes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

// P(chi2 with 2k degrees of freedom <= x) = 1 - exp(-y) sum_(j<k) y^j/j!,
// y = x/2; the Poisson sum in logarithms, so that large k and y neither
// overflow nor underflow.
double chiSquareEvenCdf(double x, std::int64_t k) {
  if (!(x > 0)) return 0;
  const double y = x / 2;
  const double ly = std::log(y);
  // The largest term is near j = y: sum relative to it.
  const auto top = static_cast<double>(std::clamp<std::int64_t>(static_cast<std::int64_t>(y), 0, k - 1));
  const double lt = -y + top * ly - std::lgamma(top + 1);
  double sum = 0;
  for (std::int64_t j = 0; j < k; ++j) {
    const auto dj = static_cast<double>(j);
    const double l = -y + dj * ly - std::lgamma(dj + 1) - lt;
    if (l > -745) sum += std::exp(l);
  }
  const double q = sum * std::exp(lt);  // P(chi2 > x)
  return std::clamp(1 - q, 0.0, 1.0);
}

}  // namespace

double chiSquareQuantileEven(double p, std::int64_t k) {
  if (!(p > 0 && p < 1) || k < 1) return std::numeric_limits<double>::quiet_NaN();
  const double nu = 2 * static_cast<double>(k);
  double lo = 0, hi = nu + 10 * std::sqrt(2 * nu) + 50;
  while (chiSquareEvenCdf(hi, k) < p) hi *= 2;
  for (int it = 0; it < 200 && hi - lo > 1e-15 * hi; ++it) {
    const double mid = 0.5 * (lo + hi);
    (chiSquareEvenCdf(mid, k) < p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

WeibayesFit weibayes(const std::vector<LevelRow> &rows, double shape, double confidence) {
  WeibayesFit f;
  f.shape = shape;
  if (!(shape > 0) || !std::isfinite(shape) || !(confidence > 0 && confidence < 1)) return f;
  // sum t^beta as tmax^beta sum (t/tmax)^beta, so that neither a large
  // value nor a large shape overflows.
  double tmax = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    if (!(r.value > 0) || !std::isfinite(r.value)) return f;
    tmax = std::max(tmax, r.value);
    f.items += r.count;
    if (!r.censored) f.failures += r.count;
  }
  if (f.items == 0) return f;
  double scaled = 0;
  for (const LevelRow &r : rows) {
    if (r.count >= 1) scaled += static_cast<double>(r.count) * std::pow(r.value / tmax, shape);
  }
  const auto etaOf = [&](double divisor) { return tmax * std::pow(scaled / divisor, 1 / shape); };
  const double r = static_cast<double>(f.failures);
  f.scale = etaOf(std::max(1.0, r));
  f.lower = etaOf(chiSquareQuantileEven((1 + confidence) / 2, f.failures + 1) / 2);
  f.upperExists = f.failures > 0;
  if (f.upperExists) f.upper = etaOf(chiSquareQuantileEven((1 - confidence) / 2, f.failures) / 2);
  f.ok = std::isfinite(f.scale) && f.scale > 0;

  // The line in the terms of the paper's maximum-likelihood fit.
  MlFit &m = f.line;
  m.ok = f.ok;
  m.minimum = true;
  m.logPaper = true;
  m.paperScale = ProbabilityScale::LifeData;
  m.alpha = shape;
  m.u = std::log(f.scale);
  m.fitB = m.alpha;
  m.fitA = -m.fitB * m.u;
  m.shape = shape;
  m.scale = f.scale;
  m.items = f.items;
  m.failures = f.failures;
  m.censoredItems = f.items - f.failures;
  // The log-likelihood of the values themselves.
  MlSetup setup;
  setup.minimum = setup.logPaper = true;
  setup.paperScale = ProbabilityScale::LifeData;
  m.logLikelihood = valueLogLikelihood(levelObservations(rows, setup), setup, m.u, m.alpha);
  return f;
}

Percentile weibayesPercentile(const WeibayesFit &fit, double F) {
  Percentile p;
  if (!fit.ok || !(F > 0 && F < 1)) return p;
  const double k = std::pow(-std::log1p(-F), 1 / fit.shape);
  p.ok = true;
  p.value = fit.scale * k;
  p.lower = fit.lower * k;
  p.upper = fit.upperExists ? fit.upper * k : std::numeric_limits<double>::infinity();
  p.upperOpen = !fit.upperExists;
  return p;
}

}  // namespace velk
