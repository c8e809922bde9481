/*
 * Turns the sorted rows of a level into points with a value and a position F on probability paper,
 * and converts between F and the paper's linear coordinate. RANK_METHOD chooses the method from
 * the rows' marks and counts, and PLOTTING_POSITIONS applies it, filling the 1-based point arrays
 * of PlotVars. Every method accumulates item counts in row order, so the rows must already be in
 * ranking order. Exact median ranks come from one of two beta solvers: a finite recurrence for
 * whole ranks, and a continued fraction for the fractional ranks that censoring produces.
 */
#include "analysis/PlottingPositions.h"

#include "analysis/MaxLikelihood.h"
#include "analysis/WorkTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace velk {

namespace {

// Degenerate inputs aside, this always lies strictly inside (0, 1).
struct BetaEval {
  double p;        // I_x(nu2/2, nu1/2)
  double density;  // its derivative in x
};

// Both degrees of freedom must be even and at least 2. The sum starts from I_x(1, 1) = x and
// raises first one parameter, then the other, by one per pass, so the cost grows with nu1 + nu2. T
// = x(1 - x) times the density is carried as a logarithm, since its factors can underflow or
// overflow for large samples.
BetaEval betaByRecurrence(double x, std::int64_t nu1, std::int64_t nu2) {
  const double lx = std::log(x);
  const double l1x = std::log1p(-x);
  double p = x;
  double logT = lx + l1x;
  for (std::int64_t k = 2; k <= nu2 - 2; k += 2) {
    const double kd = static_cast<double>(k);
    // For nu2 = 4 and nu1 = 2 the single pass gives x - x(1 - x) = x^2, which is I_x(2, 1).
    p -= 2.0 * std::exp(logT) / kd;
    logT += std::log1p(2.0 / kd) + lx;
  }
  for (std::int64_t k = 2; k <= nu1 - 2; k += 2) {
    const double kd = static_cast<double>(k);
    p += 2.0 * std::exp(logT) / kd;
    logT += std::log1p(static_cast<double>(nu2) / kd) + l1x;
  }
  // Taking x(1 - x) back out of T leaves the density itself.
  return BetaEval{p, std::exp(logT - lx - l1x)};
}

// Harmonic number H(n) = 1 + 1/2 + ... + 1/n.
constexpr std::int64_t kDirectHarmonic = 4096;

double harmonicDirect(std::int64_t n) {
  double h = 0;
  // Adding from the smallest term upwards loses least to rounding; n = 0 gives 0.
  for (std::int64_t m = n; m >= 1; --m) h += 1.0 / static_cast<double>(m);
  return h;
}

// H(hi) - H(lo) for hi - lo above kDirectHarmonic, by the asymptotic series
// H(n) = ln n + gamma + 1/(2n) - 1/(12n^2) + 1/(120n^4) - ..., whose next
// term is below 1e-22 for n >= 4096.
double harmonicDifference(std::int64_t hi, std::int64_t lo) {
  const double h = static_cast<double>(hi);
  auto tail = [](double n) { return 1.0 / (2.0 * n) - 1.0 / (12.0 * n * n) + 1.0 / (120.0 * n * n * n * n); };
  constexpr double kEulerGamma = 0.57721566490153286061;
  // The series is not accurate enough for a small lo, and lo = 0 would divide by zero, so that
  // part is summed directly.
  if (lo < kDirectHarmonic) {
    return std::log(h) + kEulerGamma + tail(h) - harmonicDirect(lo);
  }
  const double l = static_cast<double>(lo);
  // Euler's constant cancels, and log1p gives ln(hi/lo) without subtracting two nearly equal
  // logarithms.
  return std::log1p((h - l) / l) + tail(h) - tail(l);
}

// The paper's variates are infinite at 0 or 1, so a position is held between the smallest normal
// float and the largest float below 1. The negated comparison also sends NaN to the low end.
float strictlyInsideUnit(double f) {
  constexpr float kLow = std::numeric_limits<float>::min();
  const float kHigh = std::nextafter(1.0f, 0.0f);
  if (!(f > static_cast<double>(kLow))) return kLow;
  const float single = static_cast<float>(f);
  return std::min(single, kHigh);
}

}  // namespace

// One censored row is enough to leave median ranks for the whole level, and so is a row of several
// items in interval data. In other formats tied items alone do not.
PositionMethod RANK_METHOD(const PlotSettings &p, const WorkTable &w) {
  const int last = lastDataRow(p, w);
  const PositionMethod censored =
      p.Positions == PositionsCode::Johnson ? PositionMethod::Johnson : PositionMethod::Hazard;
  for (int i = 1; i <= last; ++i) {
    if (isCensoredMark(w.WorkMark[i], p.CensorMark)) return censored;
    if (w.WorkCount[i] > 1 && p.DataFormat == DataFormatCode::Interval) return censored;
  }
  return PositionMethod::MedianRanks;
}

QString methodLetter(PositionMethod method) {
  switch (method) {
    case PositionMethod::Hazard:
      return QStringLiteral("H");
    case PositionMethod::Johnson:
      return QStringLiteral("J");
    case PositionMethod::MedianRanks:
      break;
  }
  return QStringLiteral("F");
}

double BETA_QUANTILE(double p, std::int64_t nu1, std::int64_t nu2) {
  const double n1 = static_cast<double>(nu1);
  const double n2 = static_cast<double>(nu2);
  const double a = 1.0 - 2.0 / (9.0 * n1);
  const double b = 1.0 - 2.0 / (9.0 * n2);
  // The Wilson-Hilferty approximation of the median F ratio, used as the start whatever p is. With
  // nu1 = nu2 = 2 it gives f0 = 1 and a start of 0.5, already the exact median.
  const double f0 = std::pow(a / b, 3.0);
  const double start = n2 / (n2 + n1 * f0);

  double x = start;
  for (int step = 0; step < 50; ++step) {
    const BetaEval e = betaByRecurrence(x, nu1, nu2);
    const double delta = e.p - p;
    const double f = e.density;
    const double fp = f * ((n2 / 2.0 - 1.0) / x - (n1 / 2.0 - 1.0) / (1.0 - x));
    const double q = f * f - 2.0 * delta * fp;
    // The step solves the second-order expansion delta + f h + fp h^2 / 2 = 0, in the form that
    // stays valid when fp is 0. If the parabola has no real root, the step goes to its turning
    // point instead.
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

// Adds the reciprocal reverse ranks of a row's tied items, where k already includes the row. With
// total = 5, k = 3 and items = 2, two items lie beyond, so the step is 1/4 + 1/3 = 0.583.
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

double paperVariate(ProbabilityScale scale, float f) {
  if (scale == ProbabilityScale::Ranking) return YptSetF(f);
  return reducedVariate(scale, static_cast<double>(f));
}

// Inverse of reducedVariate. The expm1 forms keep small positions accurate where 1 - exp(...)
// would cancel.
double paperPosition(ProbabilityScale scale, double y) {
  switch (scale) {
    case ProbabilityScale::Ranking:
      return std::exp(-std::exp(-y));
    case ProbabilityScale::LifeData:
      return -std::expm1(-std::exp(y));
    case ProbabilityScale::Normal:
      return 0.5 * std::erfc(-y / std::numbers::sqrt2);
    case ProbabilityScale::Logistic:
      return 1 / (1 + std::exp(-y));
    case ProbabilityScale::Exponential:
      break;
  }
  return -std::expm1(-y);
}

// F must lie strictly between 0 and 1, as the ends map to infinities on most scales. log1p(-F)
// keeps precision for small F.
double reducedVariate(ProbabilityScale scale, double F) {
  switch (scale) {
    case ProbabilityScale::Ranking:
      return -std::log(-std::log(F));
    case ProbabilityScale::LifeData:
      return std::log(-std::log1p(-F));
    case ProbabilityScale::Normal:
      return normalQuantile(F);
    case ProbabilityScale::Logistic:
      return std::log(F) - std::log1p(-F);
    case ProbabilityScale::Exponential:
      break;
  }
  return -std::log1p(-F);
}

// The mirrored call has 1 - x below its own threshold (b + 1)/(a + b + 2), so the recursion goes
// one level deep.
double incompleteBeta(double x, double a, double b) {
  if (!(x > 0)) return 0;
  if (!(x < 1)) return 1;
  // The continued fraction converges fast for x < (a + 1)/(a + b + 2);
  // beyond it the symmetry I_x(a, b) = 1 - I_(1-x)(b, a) is used.
  if (x > (a + 1) / (a + b + 2)) return 1 - incompleteBeta(1 - x, b, a);
  // This is x^a (1 - x)^b / (a B(a, b)), built from logarithms because the gamma functions
  // overflow for large a and b.
  const double front =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x)) /
      a;
  // Modified Lentz evaluation of 1/(1 + d1/(1 + d2/(1 + ...))).
  constexpr double kTiny = 1e-300;
  double c = 1;
  // The first coefficient is already folded in here, so each pass below adds an even and then an
  // odd one. A denominator close to zero is replaced by kTiny to keep the divisions finite.
  double d = 1 - (a + b) * x / (a + 1);
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1 / d;
  double f = d;
  for (int m = 1; m <= 1000; ++m) {
    const double md = m;
    const double even = md * (b - md) * x / ((a + 2 * md - 1) * (a + 2 * md));
    d = 1 + even * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + even / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    f *= d * c;
    const double odd = -(a + md) * (a + b + md) * x / ((a + 2 * md) * (a + 2 * md + 1));
    d = 1 + odd * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + odd / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double delta = d * c;
    f *= delta;
    if (std::fabs(delta - 1) < 1e-15) break;
  }
  return front * f;
}

double betaQuantile(double p, double a, double b, double start) {
  if (!(a > 0) || !(b > 0) || !(p > 0) || !(p < 1)) return p >= 1 ? 1.0 : 0.0;
  // I_x(a, b) rises from 0 to 1; Newton steps from the start, kept inside a
  // bracket that every evaluation narrows.
  const double logNorm = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b);
  double lo = 0, hi = 1;
  if (!(start > 0 && start < 1)) {
    // Far in a tail the mean is a poor start: there I_x(a, b) is close to
    // x^a / (a B(a, b)) near 0 and 1 - (1 - x)^b / (b B(a, b)) near 1.
    const double mean = a / (a + b);
    // Each line inverts its tail formula for x; an estimate is taken only if it falls on its own
    // side of the mean.
    const double nearZero = std::exp((std::log(p * a) - logNorm) / a);
    const double nearOne = -std::expm1((std::log((1 - p) * b) - logNorm) / b);
    start = nearZero < mean ? nearZero : nearOne > mean ? nearOne : mean;
  }
  double x = std::clamp(start, 1e-300, 1 - 1e-16);
  for (int it = 0; it < 200; ++it) {
    const double g = incompleteBeta(x, a, b) - p;
    if (g > 0)
      hi = x;
    else
      lo = x;
    if (g == 0) break;
    const double density = std::exp(logNorm + (a - 1) * std::log(x) + (b - 1) * std::log1p(-x));
    // Where the density underflows the Newton step means nothing: bisect.
    double next = density > 0 ? x - g / density : 0.5 * (lo + hi);
    // The negated test also catches NaN, so a bad Newton step becomes a bisection and x stays
    // within the bracket.
    if (!(next > lo && next < hi) || !std::isfinite(next)) next = 0.5 * (lo + hi);
    if (std::fabs(next - x) <= 1e-15 * std::max(x, 1e-300) || hi - lo <= 1e-16 * hi) {
      x = next;
      break;
    }
    x = next;
  }
  return x;
}

// Median of the beta distribution with parameters j and n - j + 1, where j may be fractional. A
// rank at or below 0 gives 0, and one at or beyond n + 1 gives 1.
double medianRank(double j, double n) {
  const double a = j;
  const double b = n - j + 1;
  if (!(a > 0) || !(b > 0)) return a > 0 ? 1.0 : 0.0;
  // Newton steps from Benard's approximation.
  return betaQuantile(0.5, a, b, (j - 0.3) / (n + 0.4));
}

// Each failure closes 1/(atRisk + 1) of the gap between the previous rank and n + 1; for tied
// items the product telescopes into one fraction. With n = 5 the first failure gets 6 - 6 * 5/6 =
// 1. If one item is then censored, 3 remain at risk and the next failure gets 6 - 5 * 3/4 = 2.25.
double johnsonRank(double previous, std::int64_t items, std::int64_t atRisk, std::int64_t n) {
  const double room = static_cast<double>(n) + 1 - previous;
  return static_cast<double>(n) + 1 -
         room * static_cast<double>(atRisk - items + 1) / static_cast<double>(atRisk + 1);
}

// An empty result means median ranks, which differs from the valid offset 0.
std::optional<double> rankOffset(std::int16_t ranks) {
  switch (ranks) {
    case RanksCode::Benard:
      return 0.3;
    case RanksCode::Hazen:
      return 0.5;
    case RanksCode::Weibull:
      return 0.0;
    case RanksCode::Gringorten:
      return 0.44;
    case RanksCode::Cunnane:
      return 0.4;
    case RanksCode::Blom:
      return 0.375;
    default:
      return std::nullopt;
  }
}

std::vector<AdjustedRank> adjustedRanks(const PlotSettings &p, const WorkTable &w, std::int64_t &total) {
  const int last = lastDataRow(p, w);
  total = 0;
  for (int i = 1; i <= last; ++i) total += itemsOf(w.WorkCount[i]);
  std::vector<AdjustedRank> ranks;
  std::int64_t k = 0;
  double rank = 0;
  for (int i = 1; i <= last; ++i) {
    const std::int64_t rowItems = itemsOf(w.WorkCount[i]);
    if (rowItems == 0) continue;
    // Taken before k advances, so the row's own items still count as at risk. Censored rows
    // advance k but get no rank.
    const std::int64_t atRisk = total - k;
    k += rowItems;
    if (isCensoredMark(w.WorkMark[i], p.CensorMark)) continue;
    rank = johnsonRank(rank, rowItems, atRisk, total);
    ranks.push_back({i, rank});
  }
  return ranks;
}

int PLOTTING_POSITIONS(const PlotSettings &p, const WorkTable &w, PlotVars &vars, PositionMethod method) {
  const int last = lastDataRow(p, w);
  std::int64_t total = 0;
  for (int i = 1; i <= last; ++i) total += itemsOf(w.WorkCount[i]);

  int n = 0;
  // A family (i - a)/(n + 1 - 2a) chosen instead of the median ranks.
  const std::optional<double> offset = rankOffset(p.Ranks);
  // The 0 only fills the capture when no offset is set; the lambda is called only when there is
  // one. Offset 0.5 gives (i - 0.5)/n.
  const auto family = [a = offset.value_or(0)](double rank, double items) {
    return (rank - a) / (items + 1 - 2 * a);
  };
  if (method == PositionMethod::Johnson) {
    // Johnson's adjusted ranks in row order, the ranking direction of the
    // level: censored rows only lower the number at risk of later rows.
    const bool approximate = total > p.RankApproxLimit;
    const double items = static_cast<double>(total);
    std::int64_t counted = 0;
    for (const auto &[row, rank] : adjustedRanks(p, w, counted)) {
      ++n;
      vars.PointValue[n] = w.WorkValue[row];
      vars.PointF[n] = strictlyInsideUnit(offset        ? family(rank, items)
                                          : approximate ? (rank - 0.3) / (items + 0.4)
                                                        : medianRank(rank, items));
    }
  } else if (method == PositionMethod::Hazard) {
    std::int64_t k = 0;
    double h = 0;
    for (int i = 1; i <= last; ++i) {
      const std::int64_t items = itemsOf(w.WorkCount[i]);
      k += items;
      if (items == 0 || isCensoredMark(w.WorkMark[i], p.CensorMark)) continue;
      // The hazard sums over failed rows only, yet k has counted the censored ones too, which
      // shrinks the reverse ranks of later rows. A first single failure among 3 items gives h =
      // 1/3 and F = 1 - exp(-1/3) = 0.283.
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
    // The limit is compared here with the number of rows that hold items, whereas the Johnson
    // branch compares the number of items.
    const bool approximate = points > p.RankApproxLimit;
    std::int64_t k = 0;
    for (int i = 1; i <= last; ++i) {
      const std::int64_t items = itemsOf(w.WorkCount[i]);
      if (items == 0) continue;
      k += items;
      ++n;
      double f;
      if (offset) {
        f = family(static_cast<double>(k), static_cast<double>(total));
      } else if (approximate) {
        f = (n - 0.3) / (points + 0.4);
      } else if (total > kExactRankItemLimit) {
        f = (static_cast<double>(k) - 0.3) / (static_cast<double>(total) + 0.4);
      } else {
        // A tied row takes the rank of its last item, k. Doubling makes both degrees of freedom
        // even, as the recurrence needs: for k = 1 of 2 items they are 4 and 2, and F = 1 -
        // sqrt(0.5) = 0.293.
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
