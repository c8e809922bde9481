#include "analysis/AxisRange.h"

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

// The step multiples of a decade, in rising order.
constexpr double kMultiples[] = {1, 2, 2.5, 4, 5};
// A value within this fraction of a step of a grid point counts as on it:
// 0.3 / 0.1 is 2.9999999999999996 in doubles.
constexpr double kSlack = 1e-9;

// x rounded to a whole number of steps (removes the noise of k x step).
double onGrid(double x, double step) {
  return std::round(x / step) * step;
}

// The first step d x 10^k, from the decade below span / 5 up, that covers
// span in 5 steps and for which fits(step) holds.
template <typename Fits>
std::optional<double> firstStep(double span, Fits fits) {
  const int start = static_cast<int>(std::floor(std::log10(span / 5))) - 1;
  for (int k = start; k <= start + 4; ++k) {
    for (const double d : kMultiples) {
      const double step = d * std::pow(10.0, k);
      if (5 * step >= span * (1 - kSlack) && fits(step)) return step;
    }
  }
  return std::nullopt;
}

std::optional<AxisEnds> linearEnds(double lo, double hi, std::optional<double> fixedMin,
                                   std::optional<double> fixedMax) {
  if (fixedMin && fixedMax) return AxisEnds{*fixedMin, *fixedMax};
  if (fixedMin) {
    const double from = *fixedMin;
    const double span = hi > from ? hi - from : std::max(std::fabs(from), 1.0);
    const auto step = firstStep(span, [&](double s) { return from + 5 * s >= hi - kSlack * s; });
    if (!step) return std::nullopt;
    return AxisEnds{from, from + onGrid(5 * *step, *step)};
  }
  if (fixedMax) {
    const double to = *fixedMax;
    const double span = lo < to ? to - lo : std::max(std::fabs(to), 1.0);
    const auto step = firstStep(span, [&](double s) { return to - 5 * s <= lo + kSlack * s; });
    if (!step) return std::nullopt;
    return AxisEnds{to - onGrid(5 * *step, *step), to};
  }
  double span = hi - lo;
  if (span == 0) span = lo != 0 ? std::fabs(lo) : 1.0;
  const auto bottom = [&](double s) { return onGrid(std::floor(lo / s + kSlack) * s, s); };
  const auto step = firstStep(span, [&](double s) { return bottom(s) + 5 * s >= hi - kSlack * s; });
  if (!step) return std::nullopt;
  const double min = bottom(*step);
  AxisEnds ends{min, onGrid(min + 5 * *step, *step)};
  // A single value: centred, not standing on an end.
  if (hi == lo && ends.min == lo) {
    ends.min -= *step * 2;
    ends.max -= *step * 2;
  }
  return ends;
}

std::optional<AxisEnds> logEnds(double lo, double hi, std::optional<double> fixedMin,
                                std::optional<double> fixedMax) {
  if (!(lo > 0)) return std::nullopt;
  // A decade a value stands on (within rounding) is that value's end.
  const double below = std::pow(10.0, std::floor(std::log10(lo) + kSlack));
  const double above = std::pow(10.0, std::ceil(std::log10(hi) - kSlack));
  AxisEnds ends{fixedMin.value_or(below), fixedMax.value_or(above)};
  if (!(ends.max > ends.min)) {
    if (fixedMax) {
      ends.min = ends.max / 10;
    } else {
      ends.max = ends.min * 10;
    }
  }
  return ends;
}

}  // namespace

std::optional<AxisEnds> roundAxisEnds(const std::vector<double> &values, bool logX,
                                      std::optional<double> fixedMin, std::optional<double> fixedMax) {
  if (values.empty()) return std::nullopt;
  if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
    return std::nullopt;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  return logX ? logEnds(*lo, *hi, fixedMin, fixedMax) : linearEnds(*lo, *hi, fixedMin, fixedMax);
}

double LogStep::log10() const {
  return std::log10(static_cast<double>(digit)) + exponent;
}

namespace {

constexpr double kLogTolerance = 0.0002;

// The largest step whose logarithm is at most l, and the smallest whose
// logarithm is at least l.
LogStep stepAtOrBelow(double l) {
  const int e = static_cast<int>(std::floor(l));
  LogStep s{1, e};
  for (int d = 9; d >= 1; --d) {
    if (LogStep{d, e}.log10() <= l) return LogStep{d, e};
  }
  return s;
}

LogStep stepAtOrAbove(double l) {
  const int e = static_cast<int>(std::floor(l));
  for (int d = 1; d <= 9; ++d) {
    if (LogStep{d, e}.log10() >= l) return LogStep{d, e};
  }
  return LogStep{1, e + 1};
}

}  // namespace

std::optional<LogAxisEnds> logAxisEnds(float xmin, float xmax) {
  if (!(xmin > 0) || !(xmax > xmin) || !std::isfinite(xmax)) return std::nullopt;
  LogAxisEnds ends{stepAtOrBelow(std::log10(static_cast<double>(xmin)) + kLogTolerance),
                   stepAtOrAbove(std::log10(static_cast<double>(xmax)) - kLogTolerance)};
  if (!(ends.high.log10() > ends.low.log10())) return std::nullopt;
  return ends;
}

}  // namespace velk
