// A known Weibull shape: the scale and its chi-square bounds against their
// closed forms with Boost's chi-square quantiles, the scale as the
// maximum-likelihood scale for that shape, and no failure.

#include "analysis/Weibayes.h"

#include <gtest/gtest.h>
#include <boost/math/distributions/chi_squared.hpp>

#include <cmath>

using namespace velk;

namespace {

double chi2(double p, double nu) {
  return boost::math::quantile(boost::math::chi_squared_distribution<double>(nu), p);
}

}  // namespace

TEST(Weibayes, ChiSquareQuantilesOfEvenDegreesAgreeWithBoost) {
  for (const std::int64_t k : {1, 2, 3, 10, 51, 1000, 10001}) {
    for (const double p : {0.005, 0.025, 0.05, 0.5, 0.95, 0.975, 0.995}) {
      const double expected = chi2(p, 2.0 * static_cast<double>(k));
      EXPECT_NEAR(chiSquareQuantileEven(p, k), expected, 1e-9 * expected) << k << " " << p;
    }
  }
}

TEST(Weibayes, ScaleAndBoundsFollowTheirClosedForms) {
  // Four units, beta = 2: failures at 100 and 300, suspensions at 200 and
  // 400 (sum t^2 = 300,000, r = 2).
  const std::vector<LevelRow> rows = {{100, 1, false}, {200, 1, true}, {300, 1, false}, {400, 1, true}};
  const WeibayesFit f = weibayes(rows, 2, 0.9);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.failures, 2);
  EXPECT_NEAR(f.scale, std::sqrt(300000.0 / 2), 1e-9);
  EXPECT_NEAR(f.lower, std::sqrt(2 * 300000.0 / chi2(0.95, 6)), 1e-7);
  ASSERT_TRUE(f.upperExists);
  EXPECT_NEAR(f.upper, std::sqrt(2 * 300000.0 / chi2(0.05, 4)), 1e-7);
  // The maximum-likelihood scale for that shape: the log-likelihood falls
  // on either side of ln eta.
  MlSetup setup;
  setup.minimum = setup.logPaper = true;
  setup.paperScale = ProbabilityScale::LifeData;
  const auto obs = levelObservations(rows, setup);
  const double at = observationLogLikelihood(obs, true, std::log(f.scale), 2);
  for (const double step : {-1e-3, 1e-3})
    EXPECT_LT(observationLogLikelihood(obs, true, std::log(f.scale) + step, 2), at);
  EXPECT_NEAR(f.line.alpha, 2, 0);
  EXPECT_NEAR(f.line.fitA + f.line.fitB * std::log(f.scale), 0, 1e-12);
  // A percentile and its bounds are the same multiple of the scale's.
  const Percentile b10 = weibayesPercentile(f, 0.1);
  const double k = std::sqrt(-std::log(0.9));
  EXPECT_NEAR(b10.value, f.scale * k, 1e-9);
  EXPECT_NEAR(b10.lower, f.lower * k, 1e-9);
  EXPECT_NEAR(b10.upper, f.upper * k, 1e-9);
}

TEST(Weibayes, NoFailureGivesTheLineAndItsLowerBoundOnly) {
  const std::vector<LevelRow> rows = {{500, 3, true}, {800, 2, true}};
  const WeibayesFit f = weibayes(rows, 1.5, 0.9);
  ASSERT_TRUE(f.ok);
  const double sum = 3 * std::pow(500, 1.5) + 2 * std::pow(800, 1.5);
  EXPECT_NEAR(f.scale, std::pow(sum, 1 / 1.5), 1e-9);
  EXPECT_NEAR(f.lower, std::pow(2 * sum / chi2(0.95, 2), 1 / 1.5), 1e-7);
  EXPECT_FALSE(f.upperExists);
  EXPECT_TRUE(weibayesPercentile(f, 0.1).upperOpen);
  // Units the paper cannot place, and no unit, give no fit.
  EXPECT_FALSE(weibayes({{0, 1, true}}, 1.5, 0.9).ok);
  EXPECT_FALSE(weibayes({{10, 0, false}}, 1.5, 0.9).ok);
  EXPECT_FALSE(weibayes(rows, 0, 0.9).ok);
}
