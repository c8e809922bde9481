#include "analysis/GoodnessOfFit.h"

#include "analysis/LifeDistributions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velk {

namespace {

// Upper-tail percentage points of A^2 (1 + 0.2/sqrt(n)) for the
// extreme-value distribution with location and scale both estimated by
// maximum likelihood: R. B. D'Agostino and M. A. Stephens (eds.),
// Goodness-of-Fit Techniques, Marcel Dekker, New York, 1986, Table 4.17
// (M. A. Stephens, "Tests based on EDF statistics", section 4.10), case 3.
// The modification (1 + 0.2/sqrt(n)) makes the points hold for every n.
struct TablePoint {
  double a2star;
  double p;
};
constexpr TablePoint kTable[] = {{0.474, 0.25}, {0.637, 0.10}, {0.757, 0.05}, {0.877, 0.025}, {1.038, 0.01}};

}  // namespace

double andersonDarlingPValue(double a2star, int *relation) {
  int rel = 0;
  double p;
  constexpr size_t last = std::size(kTable) - 1;
  if (a2star < kTable[0].a2star) {
    rel = 1;
    p = kTable[0].p;
  } else if (a2star > kTable[last].a2star) {
    rel = -1;
    p = kTable[last].p;
  } else {
    // ln p is close to linear in the statistic between the table's points.
    size_t k = 0;
    while (k + 1 < last && a2star > kTable[k + 1].a2star) ++k;
    const TablePoint &lo = kTable[k];
    const TablePoint &hi = kTable[k + 1];
    const double t = (a2star - lo.a2star) / (hi.a2star - lo.a2star);
    p = std::exp(std::log(lo.p) + t * (std::log(hi.p) - std::log(lo.p)));
  }
  if (relation) *relation = rel;
  return p;
}

double andersonDarlingStatistic(const std::map<double, std::int64_t> &groups,
                                const std::function<double(double)> &logCdf,
                                const std::function<double(double)> &logSurvival) {
  double n = 0;
  for (const auto &g : groups) n += static_cast<double>(g.second);
  // A^2 = -n - (1/n) sum_i [(2i - 1) ln F_i + (2n + 1 - 2i) ln(1 - F_i)]
  // over the ordered items; k tied items at ranks j+1..j+k add
  // k (2j + k) ln F and k (2n - 2j - k) ln(1 - F). Each logarithm is held
  // above -1e6 so that a value far outside the fit gives a huge but finite
  // statistic.
  double sum = 0;
  double j = 0;
  for (const auto &[x, count] : groups) {
    const double k = static_cast<double>(count);
    sum += k * (2 * j + k) * std::max(logCdf(x), -1e6) +
           k * (2 * n - 2 * j - k) * std::max(logSurvival(x), -1e6);
    j += k;
  }
  return -n - sum / n;
}

double normalAndersonDarlingPValue(double a2, double n) {
  // R. B. D'Agostino and M. A. Stephens (eds.), Goodness-of-Fit Techniques,
  // Marcel Dekker, 1986, section 4.8 (case 3), the p-value formulas.
  const double a = a2 * (1 + 0.75 / n + 2.25 / (n * n));
  double p;
  if (a >= 0.6)
    p = std::exp(1.2937 - 5.709 * a + 0.0186 * a * a);
  else if (a >= 0.34)
    p = std::exp(0.9177 - 4.279 * a - 1.38 * a * a);
  else if (a >= 0.2)
    p = 1 - std::exp(-8.318 + 42.796 * a - 59.938 * a * a);
  else
    p = 1 - std::exp(-13.436 + 101.14 * a - 223.73 * a * a);
  return std::clamp(p, 0.0, 1.0);
}

AndersonDarling andersonDarling(const std::vector<LevelRow> &rows, const MlSetup &setup, const MlFit &fit) {
  AndersonDarling ad;
  if (!fit.ok || setup.interval) return ad;
  const bool family = isLifeFamily(fit.paperScale);
  // Items per value of z, in which the fit is a maximum-value distribution
  // (z = -x for the minimum-value one) or the life family. A^2 is the same
  // in z and in x.
  std::map<double, std::int64_t> groups;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    if (r.censored) return ad;
    if (setup.logPaper && !(r.value > 0)) return ad;
    const double x = setup.logPaper ? std::log(r.value) : r.value;
    groups[fit.minimum && !family ? -x : x] += r.count;
    ad.n += r.count;
  }
  if (ad.n < 2) return ad;
  const double n = static_cast<double>(ad.n);
  if (family) {
    const LifeFamily f = familyOfScale(fit.paperScale);
    // The family's standard variate; the exponential's is ln((x - gamma)/theta).
    const auto w = [&](double x) {
      const double t = (x - fit.u) * fit.alpha;
      if (f != LifeFamily::Exponential) return t;
      return t > 0 ? std::log(t) : -std::numeric_limits<double>::infinity();
    };
    ad.a2 = andersonDarlingStatistic(
        groups, [&](double x) { return familyLogCdf(f, w(x), false); },
        [&](double x) { return familyLogCdf(f, w(x), true); });
    ad.a2star = ad.a2;
    ad.hasP = f == LifeFamily::Normal;
    if (ad.hasP) ad.p = normalAndersonDarlingPValue(ad.a2, n);
    ad.applicable = std::isfinite(ad.a2);
    return ad;
  }
  const double mu = fit.minimum ? -fit.u : fit.u;
  ad.a2 = andersonDarlingStatistic(
      groups, [&](double z) { return familyLogCdf(LifeFamily::LargestEv, (z - mu) * fit.alpha, false); },
      [&](double z) { return familyLogCdf(LifeFamily::LargestEv, (z - mu) * fit.alpha, true); });
  ad.a2star = ad.a2 * (1 + 0.2 / std::sqrt(n));
  ad.p = andersonDarlingPValue(ad.a2star, &ad.pRelation);
  ad.applicable = std::isfinite(ad.a2);
  return ad;
}

}  // namespace velk
