/*
 * Chooses the step of an axis and writes its labels, whose decimals follow from that step; span
 * and step must be above 0 for the logarithms.
 */
#include "render/Ticks.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace velk {

double niceStep(double span) {
  const double raw = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

QString tickText(double v, double step) {
  if (std::fabs(v) < step * 1e-9) v = 0;
  const double magnitude = std::max(std::fabs(v), step);
  if (magnitude >= 1e5 || magnitude < 1e-3) return formatNumber(v, u"0.00E+#0");
  // For a step of 0.05 the logarithm is about -1.3, its floor -2, giving two decimals.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return QString::number(v, 'f', decimals);
}

}  // namespace velk
