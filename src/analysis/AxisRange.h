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

}  // namespace velk
