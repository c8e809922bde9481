#include "PlottingPositions.h"

#include "WorkTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {

// Degenerate inputs aside, this always lies strictly inside (0, 1).
struct BetaEval {
  double p;        // I_x(nu2/2, nu1/2)
  double density;  // its derivative in x
};

BetaEval betaByRecurrence(double x, std::int64_t nu1, std::int64_t nu2) {
  const double lx = std::log(x);
  const double l1x = std::log1p(-x);
  double p = x;
  double logT = lx + l1x;
  for (std::int64_t k = 2; k <= nu2 - 2; k += 2) {
    const double kd = static_cast<double>(k);
    p -= 2.0 * std::exp(logT) / kd;
    logT += std::log1p(2.0 / kd) + lx;
  }
  for (std::int64_t k = 2; k <= nu1 - 2; k += 2) {
    const double kd = static_cast<double>(k);
    p += 2.0 * std::exp(logT) / kd;
    logT += std::log1p(static_cast<double>(nu2) / kd) + l1x;
  }
  return BetaEval{p, std::exp(logT - lx - l1x)};
}

// Harmonic number H(n) = 1 + 1/2 + ... + 1/n.
constexpr std::int64_t kDirectHarmonic = 4096;

double harmonicDirect(std::int64_t n) {
  double h = 0;
  for (std::int64_t m = n; m >= 1; --m) h += 1.0 / static_cast<double>(m);
  return h;
}

// H(hi) - H(lo) for hi - lo above kDirectHarmonic, by the asymptotic series
// H(n) = ln n + gamma + 1/(2n) - 1/(12n^2) + 1/(120n^4) - ..., whose next
// term is below 1e-22 for n >= 4096.
double harmonicDifference(std::int64_t hi, std::int64_t lo) {
  const double h = static_cast<double>(hi);
  auto tail = [](double n) {
    return 1.0 / (2.0 * n) - 1.0 / (12.0 * n * n) + 1.0 / (120.0 * n * n * n * n);
  };
  constexpr double kEulerGamma = 0.57721566490153286061;
  if (lo < kDirectHarmonic) {
    return std::log(h) + kEulerGamma + tail(h) - harmonicDirect(lo);
  }
  const double l = static_cast<double>(lo);
  return std::log1p((h - l) / l) + tail(h) - tail(l);
}

float strictlyInsideUnit(double f) {
  constexpr float kLow = std::numeric_limits<float>::min();
  const float kHigh = std::nextafter(1.0f, 0.0f);
  if (!(f > static_cast<double>(kLow))) return kLow;
  const float single = static_cast<float>(f);
  return std::min(single, kHigh);
}

}  // namespace

QString RANK_METHOD(const PlotSettings &p, const WorkTable &w) {
  const int last = lastDataRow(p, w);
  for (int i = 1; i <= last; ++i) {
    if (isCensoredMark(w.WorkMark[i], p.CensorMark)) return QStringLiteral("H");
    if (w.WorkCount[i] > 1 && p.DataFormat == DataFormatCode::Interval) return QStringLiteral("H");
  }
  return QStringLiteral("F");
}

double BETA_QUANTILE(double p, std::int64_t nu1, std::int64_t nu2) {
  const double n1 = static_cast<double>(nu1);
  const double n2 = static_cast<double>(nu2);
  const double a = 1.0 - 2.0 / (9.0 * n1);
  const double b = 1.0 - 2.0 / (9.0 * n2);
  const double f0 = std::pow(a / b, 3.0);
  const double start = n2 / (n2 + n1 * f0);

  double x = start;
  for (int step = 0; step < 50; ++step) {
    const BetaEval e = betaByRecurrence(x, nu1, nu2);
    const double delta = e.p - p;
    const double f = e.density;
    const double fp = f * ((n2 / 2.0 - 1.0) / x - (n1 / 2.0 - 1.0) / (1.0 - x));
    const double q = f * f - 2.0 * delta * fp;
    const double stepSize = q > 0 ? -2.0 * delta / (f + std::sqrt(q)) : -f / fp;
    if (!std::isfinite(stepSize)) break;
    double next = x + stepSize;
    // A step that would leave (0, 1) goes half way to the edge instead.
    if (!(next > 0.0 && next < 1.0)) next = stepSize > 0 ? (x + 1.0) / 2.0 : x / 2.0;
    x = next;
    if (std::fabs(stepSize) <= 0.00001) break;
  }
  if (!(x > 0.0 && x < 1.0) || !std::isfinite(x)) return start;
  return x;
}

double HAZARD_STEP(std::int64_t items, std::int64_t k, std::int64_t total) {
  if (items <= 0) return 0.0;
  const std::int64_t before = total - k;  // items beyond this row
  if (items <= kDirectHarmonic) {
    double h = 0;
    for (std::int64_t j = items; j >= 1; --j) h += 1.0 / static_cast<double>(before + j);
    return h;
  }
  return harmonicDifference(before + items, before);
}

double YptSetF(float f) {
  return -std::log(std::log(1.0 / static_cast<double>(f)));
}

int PLOTTING_POSITIONS(const PlotSettings &p, const WorkTable &w, PlotVars &vars, const QString &method) {
  const int last = lastDataRow(p, w);
  std::int64_t total = 0;
  for (int i = 1; i <= last; ++i) total += itemsOf(w.WorkCount[i]);

  int n = 0;
  if (method == u"H") {
    std::int64_t k = 0;
    double h = 0;
    for (int i = 1; i <= last; ++i) {
      const std::int64_t items = itemsOf(w.WorkCount[i]);
      k += items;
      if (items == 0 || isCensoredMark(w.WorkMark[i], p.CensorMark)) continue;
      h += HAZARD_STEP(items, k, total);
      ++n;
      vars.PointValue[n] = w.WorkValue[i];
      vars.PointF[n] = strictlyInsideUnit(-std::expm1(-h));
    }
  } else {
    int points = 0;
    for (int i = 1; i <= last; ++i) {
      if (itemsOf(w.WorkCount[i]) > 0) ++points;
    }
    const bool approximate = points > p.RankApproxLimit;
    std::int64_t k = 0;
    for (int i = 1; i <= last; ++i) {
      const std::int64_t items = itemsOf(w.WorkCount[i]);
      if (items == 0) continue;
      k += items;
      ++n;
      double f;
      if (approximate) {
        f = (n - 0.3) / (points + 0.4);
      } else if (total > kExactRankItemLimit) {
        f = (static_cast<double>(k) - 0.3) / (static_cast<double>(total) + 0.4);
      } else {
        f = BETA_QUANTILE(0.5, 2 * (total - k + 1), 2 * k);
      }
      vars.PointValue[n] = w.WorkValue[i];
      vars.PointF[n] = strictlyInsideUnit(f);
    }
  }
  vars.PointCount = n;
  return n;
}

}  // namespace velk
