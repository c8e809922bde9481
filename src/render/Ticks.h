#pragma once
// Ticks of a plain numeric axis, shared by the pictures beside the paper.

#include <QString>

namespace velk {

// A step of 1, 2 or 5 times a power of ten giving about five intervals.
double niceStep(double span);

// A tick's label: fixed decimals enough for the step, or an exponent for
// very large and very small values.
QString tickText(double v, double step);

}  // namespace velk
