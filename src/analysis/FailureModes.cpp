#include "analysis/FailureModes.h"

#include "analysis/LikelihoodRatio.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

ModeRows modeRowsOf(const PlotSettings &p, const WorkTable &w) {
  ModeRows m;
  m.rows = workTableRows(p, w);
  m.mode.assign(m.rows.size(), -1);
  std::vector<QString> marks(m.rows.size());
  for (size_t i = 0; i < m.rows.size(); ++i) {
    if (m.rows[i].censored) continue;
    QString mark = w.WorkMark[static_cast<int>(i) + 1].trimmed();
    if (mark.isEmpty()) mark = p.FailureMark;
    marks[i] = mark;
    m.names.push_back(mark);
  }
  std::sort(m.names.begin(), m.names.end());
  m.names.erase(std::unique(m.names.begin(), m.names.end()), m.names.end());
  for (size_t i = 0; i < m.rows.size(); ++i) {
    if (m.rows[i].censored) continue;
    m.mode[i] =
        static_cast<int>(std::lower_bound(m.names.begin(), m.names.end(), marks[i]) - m.names.begin());
  }
  return m;
}

namespace {

// The value of x (ln t on the logarithmic paper) at which a fit has failed
// the fraction F.
double xAtFraction(const MlFit &fit, double F) {
  return fit.u + percentileVariate(fit, F) / fit.alpha;
}

// ln R(x) of a fit: the logarithm of the fraction not yet failed by x.
double logSurvival(const MlFit &fit, double x) {
  const double y = fit.fitA + fit.fitB * x;
  if (fit.minimum && fit.lifeData()) return -std::exp(y);
  return std::log1p(-paperPosition(ProbabilityScale::Ranking, y));
}

}  // namespace

double failedFraction(const MlFit &fit, double value) {
  if (!fit.ok) return std::numeric_limits<double>::quiet_NaN();
  if (fit.logPaper && !(value > 0)) return 0;
  const double x = fit.logPaper ? std::log(value) : value;
  return -std::expm1(logSurvival(fit, x));
}

double systemValueAt(const std::vector<ModeFit> &modes, double F) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (modes.empty() || !(F > 0 && F < 1)) return nan;
  if (!std::all_of(modes.begin(), modes.end(), [](const ModeFit &m) { return m.fit.ok; })) return nan;
  // The system has failed F once the modes' survivals multiply to 1 - F.
  // Every mode alone has failed no more than the system, so the earliest
  // mode to reach F bounds the value from above; below the earliest to
  // reach q = 1 - (1 - F)^(1/k) no mode has passed q, so the system has
  // not passed F.
  const double target = std::log1p(-F);
  const double q = -std::expm1(target / static_cast<double>(modes.size()));
  double lo = std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  for (const ModeFit &m : modes) {
    lo = std::min(lo, xAtFraction(m.fit, q));
    hi = std::min(hi, xAtFraction(m.fit, F));
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) return nan;
  auto logSystem = [&](double x) {
    double s = 0;
    for (const ModeFit &m : modes) s += logSurvival(m.fit, x);
    return s;
  };
  for (int i = 0; i < 200 && hi - lo > 1e-14 * std::max(1.0, std::fabs(hi)); ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    (logSystem(mid) > target ? lo : hi) = mid;
  }
  const double x = 0.5 * (lo + hi);
  return modes.front().fit.logPaper ? std::exp(x) : x;
}

FailureModes fitFailureModes(const ModeRows &rows, const MlSetup &setup, double blifePercent,
                             double confidence, ModeBounds bounds) {
  FailureModes result;
  const double F = blifePercent / 100.0;
  std::vector<LevelRow> own = rows.rows;
  for (size_t m = 0; m < rows.names.size(); ++m) {
    ModeFit &mode = result.modes.emplace_back();
    mode.name = rows.names[m];
    for (size_t i = 0; i < own.size(); ++i) {
      own[i].competing = rows.mode[i] >= 0 && rows.mode[i] != static_cast<int>(m);
      if (rows.mode[i] == static_cast<int>(m) && own[i].count >= 1) mode.failures += own[i].count;
    }
    mode.fit = fitLevel(own, setup);
    if (!mode.fit.ok) continue;
    const auto fa = static_cast<float>(mode.fit.fitA);
    const auto fb = static_cast<float>(mode.fit.fitB);
    const float noR = std::numeric_limits<float>::quiet_NaN();
    mode.values = setup.logPaper ? logLegendValues(fa, fb, noR, setup.minimum)
                                 : legendValues(fa, fb, noR, setup.lifeData());
    mode.blife = percentileAt(mode.fit, F, confidence);
    if (!mode.blife.ok || bounds == ModeBounds::None) continue;
    if (bounds == ModeBounds::LikelihoodRatio) {
      const LikelihoodRegion region(levelObservations(own, setup), mode.fit,
                                    chiSquaredQuantile1(confidence) / 2);
      if (!region.ok()) continue;
      mode.blife = region.percentile(F, true);
    }
    mode.blifeBounds = mode.blife.ok;
  }
  const double system = systemValueAt(result.modes, F);
  result.systemFormed = std::isfinite(system);
  result.systemBLife.ok = result.systemFormed;
  if (result.systemFormed) result.systemBLife.value = system;
  return result;
}

}  // namespace velk
