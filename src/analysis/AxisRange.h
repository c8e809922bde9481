#pragma once
// The ends of an X axis chosen from the data: round numbers that hold
// every value, so a user need not guess a range and no point falls off the
// paper.

#include <optional>
#include <vector>

namespace velk {

struct AxisEnds {
  double min = 0;
  double max = 0;
};

// Round ends for the values (at least one, all finite).
// On a linear axis the paper divides the range into 5 equal parts, so the
// range is 5 steps of d x 10^k (d one of 1, 2, 2.5, 4, 5) from a multiple
// of the step: the smallest such step for which the range reaches every
// value (a value may stand on an end). 120..1650 gives 0..2000 (steps of
// 400), 0.31..0.97 gives 0.2..1.2. A single value v gets a range at least
// |v| wide with v inside (1 wide around 0).
// On a logarithmic axis the ends are whole decades: 10^floor(log10 min)
// and 10^ceil(log10 max), a decade apart at least; nullopt when a value is
// 0 or below.
// A side given in fixedMin or fixedMax stays as given and only the other
// side is chosen: on a linear axis 5 steps from the given side, as above;
// on a logarithmic one the decade.
// nullopt when no values are given or one is not finite.
std::optional<AxisEnds> roundAxisEnds(const std::vector<double> &values, bool logX,
                                      std::optional<double> fixedMin = std::nullopt,
                                      std::optional<double> fixedMax = std::nullopt);

// A step d x 10^e of a logarithmic axis (d a digit 1 to 9).
struct LogStep {
  int digit = 1;
  int exponent = 0;
  double log10() const;
  LogStep next() const { return digit == 9 ? LogStep{1, exponent + 1} : LogStep{digit + 1, exponent}; }
  bool operator==(const LogStep &) const = default;
};

// The ends of a logarithmic X axis: the largest d x 10^e not above XMin and
// the smallest not below XMax, each with a tolerance of 0.0002 in decimal
// logarithm (0.7 held as a single, 0.69999999, still ends at 7 x 10^-1).
// nullopt when XMin is not above 0, XMax not above XMin, or both ends fall
// on the same step: no axis can be drawn.
struct LogAxisEnds {
  LogStep low, high;
};
std::optional<LogAxisEnds> logAxisEnds(float xmin, float xmax);

}  // namespace velk
