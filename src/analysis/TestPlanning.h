#pragma once
// Planning a zero-failure (success-run) demonstration test on Weibull
// life with a known shape beta: n units, each run for L lifetimes (L = the
// test length over the life at which the reliability is to be shown),
// without a failure demonstrate the reliability R at the one-sided
// confidence C when R^(n L^beta) <= 1 - C, that is
//   n = ln(1 - C) / (L^beta ln R)   or   L = (ln(1 - C) / (n ln R))^(1/beta).

#include <QString>

#include <cstdint>
#include <optional>

namespace velk {

// Why a plan cannot be made from its inputs.
enum class PlanRefusal {
  None,
  Reliability,   // R outside (0, 1)
  Confidence,    // C outside (0, 1)
  Shape,         // beta not a positive finite number
  Lifetimes,     // L not a positive finite number
  Units,         // n below 1
  TooManyUnits,  // more units than can be counted
};

// What a refusal says to the user (R and C named as percentages).
QString planRefusalText(PlanRefusal why);

struct ZeroFailureUnits {
  PlanRefusal refusal = PlanRefusal::None;
  std::int64_t units = 0;
};
struct ZeroFailureLifetimes {
  PlanRefusal refusal = PlanRefusal::None;
  double lifetimes = 0;
};

// The units needed for L lifetimes each: the formula's n rounded up, after
// allowing it a relative error of 1e-9 (2.0000000000000004 is 2).
// Reliability and confidence as fractions.
ZeroFailureUnits zeroFailureUnits(double reliability, double confidence, double shape, double lifetimes);

// The lifetimes each of n units must run.
ZeroFailureLifetimes zeroFailureLifetimes(double reliability, double confidence, double shape,
                                          std::int64_t units);

}  // namespace velk
