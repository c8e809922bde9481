// Zero-failure test planning: the success-run numbers of reliability
// texts (beta = 1, one lifetime: n = ln(1 - C)/ln R), the closed forms
// with a shape, the rounding, and inputs out of range.

#include "analysis/TestPlanning.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;

TEST(ZeroFailurePlan, UnitsAndLifetimesFollowTheClosedForms) {
  // The success-run table: R 90 % at C 90 % takes 22 units, R 95 % at
  // 90 % 45, R 99 % at 95 % 299.
  EXPECT_EQ(zeroFailureUnits(0.90, 0.90, 1, 1).units, 22);
  EXPECT_EQ(zeroFailureUnits(0.95, 0.90, 1, 1).units, 45);
  EXPECT_EQ(zeroFailureUnits(0.99, 0.95, 1, 1).units, 299);
  // With a shape, L lifetimes each count as L^beta: 2 lifetimes at
  // beta = 2 quarter the units (ln 0.05 / (4 ln 0.999) = 748.6...).
  EXPECT_EQ(zeroFailureUnits(0.999, 0.95, 2, 2).units, 749);
  EXPECT_EQ(zeroFailureUnits(0.999, 0.95, 2, 3).units, 333);
  // The lifetimes for n units, and back: n units at that length are
  // exactly enough.
  for (const double beta : {0.5, 1.0, 1.7, 3.0}) {
    for (const std::int64_t n : {1, 5, 22, 300}) {
      const ZeroFailureLifetimes l = zeroFailureLifetimes(0.95, 0.9, beta, n);
      ASSERT_EQ(l.refusal, PlanRefusal::None);
      EXPECT_NEAR(l.lifetimes, std::pow(std::log(0.1) / (n * std::log(0.95)), 1 / beta), 1e-12 * l.lifetimes);
      EXPECT_EQ(zeroFailureUnits(0.95, 0.9, beta, l.lifetimes).units, n) << beta << " " << n;
    }
  }
  // ln(1 - C)/ln R is 2.000000000000001 in doubles for R = 0.99 and
  // C = 1 - R^2: two units, not three.
  const double c = 1 - 0.99 * 0.99;
  ASSERT_GT(std::log1p(-c) / std::log1p(0.99 - 1), 2.0);
  EXPECT_EQ(zeroFailureUnits(0.99, c, 1, 1).units, 2);
  // A long test needs one unit at least.
  EXPECT_EQ(zeroFailureUnits(0.5, 0.5, 2, 100).units, 1);
}

TEST(ZeroFailurePlan, InputsOutOfRangeAreRefusedWithTheirReason) {
  const struct {
    double r, c, beta, l;
    PlanRefusal why;
  } cases[] = {
      {1.0, 0.9, 1, 1, PlanRefusal::Reliability},  {0.0, 0.9, 1, 1, PlanRefusal::Reliability},
      {NAN, 0.9, 1, 1, PlanRefusal::Reliability},  {0.9, 1.0, 1, 1, PlanRefusal::Confidence},
      {0.9, -0.1, 1, 1, PlanRefusal::Confidence},  {0.9, 0.9, 0, 1, PlanRefusal::Shape},
      {0.9, 0.9, INFINITY, 1, PlanRefusal::Shape}, {0.9, 0.9, 1, 0, PlanRefusal::Lifetimes},
      {0.9, 0.9, 1, -2, PlanRefusal::Lifetimes},   {0.999999999999, 0.99, 1, 1e-6, PlanRefusal::TooManyUnits},
  };
  for (const auto &k : cases) {
    const ZeroFailureUnits u = zeroFailureUnits(k.r, k.c, k.beta, k.l);
    EXPECT_EQ(u.refusal, k.why) << k.r << " " << k.c << " " << k.beta << " " << k.l;
    EXPECT_FALSE(planRefusalText(u.refusal).isEmpty());
  }
  EXPECT_EQ(zeroFailureLifetimes(0.9, 0.9, 1, 0).refusal, PlanRefusal::Units);
  EXPECT_EQ(zeroFailureLifetimes(0.9, 1.5, 1, 3).refusal, PlanRefusal::Confidence);
}
