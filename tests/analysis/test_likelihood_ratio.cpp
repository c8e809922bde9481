// Likelihood-ratio bounds, confidence regions and the comparison of levels,
// each against a computation written here independently of the program's
// solvers: the log-likelihood coded afresh from the distribution functions,
// profiles maximized by a grid and golden sections, bounds by bisection,
// the common-shape fit by the closed-form location of the Weibull profile.

#include "analysis/LikelihoodRatio.h"
#include "analysis/MaxLikelihood.h"

#include "ReferenceData.h"

#include <gtest/gtest.h>
#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace velk;

namespace {

using test::kBallBearings;
using test::kPortPirie;

constexpr double kInf = std::numeric_limits<double>::infinity();

// ln P(observation) under the extreme-value distribution of x with
// location u and alpha: for the maximum F(x) = exp(-exp(-alpha (x - u))),
// for the minimum F(x) = 1 - exp(-exp(alpha (x - u))); an exact value
// contributes the log density.
double logProbability(const Observation &o, bool minimum, double u, double alpha) {
  auto cdf = [&](double x) {
    if (x == -kInf) return 0.0;
    if (x == kInf) return 1.0;
    const double y = alpha * (x - u);
    return minimum ? -std::expm1(-std::exp(y)) : std::exp(-std::exp(-y));
  };
  auto survival = [&](double x) {
    if (x == -kInf) return 1.0;
    if (x == kInf) return 0.0;
    const double y = alpha * (x - u);
    return minimum ? std::exp(-std::exp(y)) : -std::expm1(-std::exp(-y));
  };
  if (o.low == o.high) {
    const double y = alpha * (o.low - u);
    return minimum ? std::log(alpha) + y - std::exp(y) : std::log(alpha) - y - std::exp(-y);
  }
  if (o.high == kInf) return std::log(survival(o.low));
  return std::log(cdf(o.high) - cdf(o.low));
}

double logLik(const std::vector<Observation> &obs, bool minimum, double u, double alpha) {
  double l = 0;
  for (const Observation &o : obs) l += o.weight * logProbability(o, minimum, u, alpha);
  return std::isnan(l) ? -kInf : l;
}

// The largest value of a unimodal f on [lo, hi]: a grid, then golden
// sections around its best point.
double maximize1(const std::function<double(double)> &f, double lo, double hi, double *arg = nullptr) {
  constexpr int kGrid = 200;
  int best = 0;
  double bestValue = -kInf;
  for (int i = 0; i <= kGrid; ++i) {
    const double v = f(lo + (hi - lo) * i / kGrid);
    if (v > bestValue) {
      bestValue = v;
      best = i;
    }
  }
  double a = lo + (hi - lo) * std::max(0, best - 1) / kGrid;
  double b = lo + (hi - lo) * std::min(kGrid, best + 1) / kGrid;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int it = 0; it < 100; ++it) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (f(c) > f(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  if (arg) *arg = 0.5 * (a + b);
  return std::max(bestValue, f(0.5 * (a + b)));
}

// The profile log-likelihood of the percentile x_p = u + dy sigma: the
// largest log-likelihood over sigma with x_p held.
double profileOf(const std::vector<Observation> &obs, const MlFit &fit, double dy, double xp) {
  const double lnSigma = std::log(1 / fit.alpha);
  return maximize1(
      [&](double s) {
        const double sigma = std::exp(s);
        return logLik(obs, fit.minimum, xp - dy * sigma, 1 / sigma);
      },
      lnSigma - 3, lnSigma + 3);
}

struct Bounds {
  double lower, upper;  // in x (ln t on the logarithmic paper)
};

// Bisection on x_p for the two points where the profile is down by half the
// chi-square quantile with one degree of freedom.
Bounds bruteForceBounds(const std::vector<Observation> &obs, const MlFit &fit, double F, double confidence) {
  const boost::math::chi_squared chi1(1);
  const double drop = boost::math::quantile(chi1, confidence) / 2;
  const double dy = percentileVariate(fit, F);
  const double xHat = fit.u + dy / fit.alpha;
  const double lmax = std::max(logLik(obs, fit.minimum, fit.u, fit.alpha), profileOf(obs, fit, dy, xHat));
  const double target = lmax - drop;
  const double scale = 1 / fit.alpha;
  Bounds b{};
  for (int side = -1; side <= 1; side += 2) {
    double inside = xHat, outside = xHat + side * scale;
    while (profileOf(obs, fit, dy, outside) > target) outside = xHat + 2 * (outside - xHat);
    for (int it = 0; it < 60; ++it) {
      const double mid = 0.5 * (inside + outside);
      (profileOf(obs, fit, dy, mid) > target ? inside : outside) = mid;
    }
    (side < 0 ? b.lower : b.upper) = 0.5 * (inside + outside);
  }
  return b;
}

std::vector<LevelRow> rowsOf(const std::vector<double> &values, const std::vector<bool> &censored = {}) {
  std::vector<LevelRow> rows;
  for (size_t i = 0; i < values.size(); ++i) rows.push_back({values[i], 1, !censored.empty() && censored[i]});
  return rows;
}

struct Case {
  const char *name;
  std::vector<LevelRow> rows;
  MlSetup setup;
};

std::vector<Case> cases() {
  std::vector<Case> c;
  c.push_back({"Port Pirie, maximum, linear", rowsOf(kPortPirie),
               MlSetup{false, false, false, ProbabilityScale::Ranking}});
  // Ball bearings as life data with the five longest lives censored at
  // 100 (a test stopped there), on the Weibull paper.
  {
    std::vector<double> v;
    std::vector<bool> cens;
    for (double x : kBallBearings) {
      v.push_back(std::min(x, 100.0));
      cens.push_back(x > 100);
    }
    c.push_back({"ball bearings, Weibull, right-censored", rowsOf(v, cens),
                 MlSetup{true, false, true, ProbabilityScale::LifeData}});
  }
  // The same lives as minimum-value data on the linear paper, censored in
  // the ranking direction (the two shortest known only to lie below 30).
  {
    std::vector<double> v;
    std::vector<bool> cens;
    for (double x : kBallBearings) {
      v.push_back(std::max(x, 30.0));
      cens.push_back(x < 30);
    }
    c.push_back({"ball bearings, minimum, ranking censoring", rowsOf(v, cens),
                 MlSetup{true, false, false, ProbabilityScale::Ranking}});
  }
  // Interval data: Port Pirie rounded to classes of 0.1 m, counted.
  {
    std::vector<LevelRow> rows;
    for (double x = 3.6; x < 4.8; x += 0.1) {
      const auto n = std::count_if(kPortPirie.begin(), kPortPirie.end(),
                                   [&](double v) { return v <= x + 1e-9 && v > x - 0.1 + 1e-9; });
      if (n > 0) rows.push_back({x, static_cast<std::int64_t>(n), false});
    }
    c.push_back(
        {"Port Pirie in classes, interval", rows, MlSetup{false, true, false, ProbabilityScale::Ranking}});
  }
  return c;
}

TEST(LikelihoodRatioBounds, MatchABruteForceProfileOnEveryKindOfLevel) {
  for (const Case &c : cases()) {
    const MlFit fit = fitLevel(c.rows, c.setup);
    ASSERT_TRUE(fit.ok) << c.name;
    const std::vector<Observation> obs = levelObservations(c.rows, c.setup);
    const LikelihoodRegion region(obs, fit, chiSquaredQuantile1(0.9) / 2);
    ASSERT_TRUE(region.ok()) << c.name;
    for (const double F : {0.01, 0.1, 0.5, 0.9}) {
      const Bounds ref = bruteForceBounds(obs, fit, F, 0.9);
      const Percentile p = lrPercentileAt(obs, fit, F, 0.9);
      ASSERT_TRUE(p.ok) << c.name << " F=" << F;
      EXPECT_FALSE(p.lowerOpen || p.upperOpen);
      const double lo = c.setup.logPaper ? std::log(p.lower) : p.lower;
      const double hi = c.setup.logPaper ? std::log(p.upper) : p.upper;
      const double width = ref.upper - ref.lower;
      EXPECT_NEAR(lo, ref.lower, 1e-6 * width) << c.name << " F=" << F;
      EXPECT_NEAR(hi, ref.upper, 1e-6 * width) << c.name << " F=" << F;
      // The traced boundary that the curves are drawn from is within a
      // thousandth of the width.
      const Percentile q = region.percentile(F, false);
      EXPECT_NEAR(c.setup.logPaper ? std::log(q.lower) : q.lower, ref.lower, 1e-3 * width) << c.name;
      EXPECT_NEAR(c.setup.logPaper ? std::log(q.upper) : q.upper, ref.upper, 1e-3 * width) << c.name;
      EXPECT_DOUBLE_EQ(p.value, percentileAt(fit, F, 0.9).value);
    }
  }
}

TEST(LikelihoodRatioBounds, ContainTheEstimateWidenWithTheLevelAndLeanWhereTheProfileDoes) {
  for (const Case &c : cases()) {
    const MlFit fit = fitLevel(c.rows, c.setup);
    const std::vector<Observation> obs = levelObservations(c.rows, c.setup);
    for (const double F : {0.01, 0.1, 0.63}) {
      double lastLow = kInf, lastHigh = -kInf;
      for (const double conf : {0.8, 0.9, 0.95, 0.99}) {
        const Percentile p = lrPercentileAt(obs, fit, F, conf);
        ASSERT_TRUE(p.ok);
        EXPECT_LT(p.lower, p.value) << c.name;
        EXPECT_GT(p.upper, p.value) << c.name;
        EXPECT_LT(p.lower, lastLow) << c.name << " " << conf;
        EXPECT_GT(p.upper, lastHigh) << c.name << " " << conf;
        lastLow = p.lower;
        lastHigh = p.upper;
      }
      // The side on which the profile falls more slowly at the Fisher
      // half-width gets the longer reach.
      const Percentile fisher = percentileAt(fit, F, 0.9);
      const Percentile lr = lrPercentileAt(obs, fit, F, 0.9);
      auto x = [&](double v) { return c.setup.logPaper ? std::log(v) : v; };
      const double half = x(fisher.upper) - x(fisher.value);
      const double dy = percentileVariate(fit, F);
      const double below = profileOf(obs, fit, dy, x(fisher.value) - half);
      const double above = profileOf(obs, fit, dy, x(fisher.value) + half);
      const double reachBelow = x(lr.value) - x(lr.lower);
      const double reachAbove = x(lr.upper) - x(lr.value);
      if (std::fabs(below - above) > 1e-3) {
        EXPECT_EQ(below > above, reachBelow > reachAbove) << c.name << " F=" << F;
      }
    }
  }
}

TEST(LikelihoodRatioBounds, ApproachTheFisherBoundsAsTheSampleGrows) {
  // Weibull life data with a third censored at a fixed time, n rising: the
  // difference between the bounds, relative to the Fisher width, shrinks
  // (about as 1/sqrt(n)).
  std::mt19937_64 rng(2024);
  const struct {
    int n;
    double most;  // largest relative difference allowed
  } table[] = {{20, 0.5}, {200, 0.15}, {2000, 0.05}, {20000, 0.015}};
  double previous = kInf;
  for (const auto &row : table) {
    std::weibull_distribution<double> life(1.8, 1000);
    std::vector<LevelRow> rows;
    for (int i = 0; i < row.n; ++i) {
      const double t = life(rng);
      rows.push_back({std::min(t, 1200.0), 1, t > 1200});
    }
    const MlSetup setup{true, false, true, ProbabilityScale::LifeData};
    const MlFit fit = fitLevel(rows, setup);
    ASSERT_TRUE(fit.ok);
    const std::vector<Observation> obs = levelObservations(rows, setup);
    const Percentile f = percentileAt(fit, 0.1, 0.9);
    const Percentile lr = lrPercentileAt(obs, fit, 0.1, 0.9);
    const double width = std::log(f.upper) - std::log(f.lower);
    const double diff = std::max(std::fabs(std::log(lr.lower) - std::log(f.lower)),
                                 std::fabs(std::log(lr.upper) - std::log(f.upper))) /
                        width;
    EXPECT_LT(diff, row.most) << row.n;
    EXPECT_LT(diff, previous) << row.n;
    previous = diff;
  }
}

TEST(LikelihoodRatioBounds, ARegionThatDoesNotCloseGivesAnOpenSideNotANumber) {
  // Two failures far apart among many items censored in between on the
  // maximum-value paper: the profile of a high percentile flattens out.
  std::vector<LevelRow> rows = {{1, 1, false}, {1.2, 1, false}, {1.1, 40, true}};
  const MlSetup setup{false, false, false, ProbabilityScale::Ranking};
  const MlFit fit = fitLevel(rows, setup);
  ASSERT_TRUE(fit.ok);
  const Percentile p = lrPercentileAt(levelObservations(rows, setup), fit, 0.999, 0.99);
  ASSERT_TRUE(p.ok);
  if (p.upperOpen) {
    EXPECT_EQ(p.upper, kInf);
  } else {
    EXPECT_TRUE(std::isfinite(p.upper));
  }
  EXPECT_FALSE(std::isnan(p.lower));
}

TEST(ConfidenceRegion, BoundaryPointsLieWhereTheLogLikelihoodIsDownByTheQuantile) {
  for (const Case &c : cases()) {
    const MlFit fit = fitLevel(c.rows, c.setup);
    const std::vector<Observation> obs = levelObservations(c.rows, c.setup);
    const double drop = boost::math::quantile(boost::math::chi_squared(2), 0.9) / 2;
    const LikelihoodRegion region(obs, fit, drop);
    const double lmax = logLik(obs, c.setup.minimum, fit.u, fit.alpha);
    const auto points = region.boundary(72);
    ASSERT_EQ(points.size(), 72u);
    double uMin = kInf, uMax = -kInf;
    for (const auto &p : points) {
      ASSERT_TRUE(p.has_value()) << c.name;
      EXPECT_NEAR(logLik(obs, c.setup.minimum, p->u, p->alpha), lmax - drop, 1e-7) << c.name;
      uMin = std::min(uMin, p->u);
      uMax = std::max(uMax, p->u);
    }
    // Around the estimate.
    EXPECT_LT(uMin, fit.u);
    EXPECT_GT(uMax, fit.u);
  }
}

TEST(ChiSquared, SurvivalAndQuantilesAgreeWithBoost) {
  for (const double df : {1.0, 2.0, 3.0, 4.0, 7.0, 8.0, 20.0}) {
    const boost::math::chi_squared chi(df);
    for (const double x : {0.001, 0.1, 0.5, 1.0, 2.7, 5.0, 10.0, 30.0, 80.0}) {
      const double ref = boost::math::cdf(boost::math::complement(chi, x));
      EXPECT_NEAR(chiSquaredSurvival(x, df), ref, 1e-12 + 1e-10 * ref) << df << " " << x;
    }
  }
  EXPECT_EQ(chiSquaredSurvival(0, 3), 1);
  for (const double c : {0.8, 0.9, 0.95, 0.99}) {
    EXPECT_NEAR(chiSquaredQuantile1(c), boost::math::quantile(boost::math::chi_squared(1), c), 1e-9);
    EXPECT_NEAR(chiSquaredQuantile2(c), boost::math::quantile(boost::math::chi_squared(2), c), 1e-9);
  }
  // Half the 90 % quantile with one degree of freedom.
  EXPECT_NEAR(chiSquaredQuantile1(0.9) / 2, 1.353, 0.0005);
}

// The common-shape fit done here: for Weibull life data (and complete
// data) the location of each level has a closed form at a given sigma,
//   mu_i = sigma ln(r_i / sum_j exp(z_j / sigma)) in z = -x terms turned
// back, so the profile is a function of sigma alone.
double commonShapeByProfile(const std::vector<std::vector<LevelRow>> &levels, const MlSetup &setup,
                            double sigma0) {
  std::vector<std::vector<Observation>> obs;
  for (const auto &rows : levels) obs.push_back(levelObservations(rows, setup));
  auto profile = [&](double lnSigma) {
    const double sigma = std::exp(lnSigma);
    double total = 0;
    for (const auto &o : obs) {
      // Best u for this sigma: a one-dimensional search of its own.
      double r = 0, sum = 0;
      for (const Observation &x : o) {
        if (x.low == x.high) r += x.weight;
        sum += x.weight * std::exp(x.low / sigma);
      }
      const double u = sigma * std::log(sum / r);
      total += logLik(o, setup.minimum, u, 1 / sigma);
    }
    return total;
  };
  return maximize1(profile, std::log(sigma0) - 2, std::log(sigma0) + 2);
}

std::vector<LevelRow> weibullLevel(std::mt19937_64 &rng, int n, double shape, double scale, double stop) {
  std::weibull_distribution<double> life(shape, scale);
  std::vector<LevelRow> rows;
  for (int i = 0; i < n; ++i) {
    const double t = life(rng);
    rows.push_back({std::min(t, stop), 1, t > stop});
  }
  return rows;
}

double jacobianOf(const std::vector<Observation> &obs) {
  double j = 0;
  for (const Observation &o : obs) {
    if (o.low == o.high) j -= o.weight * o.low;
  }
  return j;
}

TEST(CompareLevels, StatisticsAgreeWithSeparatePooledAndCommonShapeFitsDoneHere) {
  std::mt19937_64 rng(77);
  const MlSetup setup{true, false, true, ProbabilityScale::LifeData};
  const std::vector<std::vector<LevelRow>> levels = {weibullLevel(rng, 25, 1.5, 900, 1500),
                                                     weibullLevel(rng, 30, 2.5, 1100, 1500),
                                                     weibullLevel(rng, 20, 2.0, 1000, 1500)};
  std::vector<LevelSample> samples;
  double separate = 0;
  std::vector<Observation> all;
  double jacobian = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    samples.push_back({static_cast<int>(i + 1), levels[i], setup});
    const MlFit f = fitLevel(levels[i], setup);
    ASSERT_TRUE(f.ok);
    separate += f.logLikelihood;
    const auto obs = levelObservations(levels[i], setup);
    all.insert(all.end(), obs.begin(), obs.end());
    jacobian += jacobianOf(obs);
  }
  const MlFit pooledFit = fitObservations(all, setup.minimum, true, jacobian);
  ASSERT_TRUE(pooledFit.ok);
  const double common = commonShapeByProfile(levels, setup, 1 / pooledFit.alpha) + jacobian;

  const LevelComparison cmp = compareLevels(samples);
  EXPECT_EQ(cmp.levels, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(cmp.sameDistribution.ok);
  ASSERT_TRUE(cmp.sameShape.ok);
  EXPECT_NEAR(cmp.separateLogLikelihood, separate, 1e-7);
  EXPECT_NEAR(cmp.pooledLogLikelihood, pooledFit.logLikelihood, 1e-7);
  EXPECT_NEAR(cmp.commonShapeLogLikelihood, common, 1e-7);
  EXPECT_NEAR(cmp.sameDistribution.statistic, 2 * (separate - pooledFit.logLikelihood), 1e-6);
  EXPECT_NEAR(cmp.sameShape.statistic, 2 * (separate - common), 1e-6);
  EXPECT_EQ(cmp.sameDistribution.df, 4);
  EXPECT_EQ(cmp.sameShape.df, 2);
  const boost::math::chi_squared chi4(4), chi2(2);
  EXPECT_NEAR(cmp.sameDistribution.p,
              boost::math::cdf(boost::math::complement(chi4, cmp.sameDistribution.statistic)), 1e-12);
  EXPECT_NEAR(cmp.sameShape.p, boost::math::cdf(boost::math::complement(chi2, cmp.sameShape.statistic)),
              1e-12);
}

TEST(CompareLevels, OneDistributionPassesAndClearlyDifferentLevelsFail) {
  std::mt19937_64 rng(1234);
  const MlSetup setup{true, false, true, ProbabilityScale::LifeData};
  int sameKept = 0, shapeKept = 0, differentFound = 0, shapeFound = 0;
  constexpr int kTrials = 200;
  for (int trial = 0; trial < kTrials; ++trial) {
    const LevelComparison same = compareLevels(
        {{1, weibullLevel(rng, 30, 2, 1000, 1400), setup}, {2, weibullLevel(rng, 30, 2, 1000, 1400), setup}});
    ASSERT_TRUE(same.sameDistribution.ok && same.sameShape.ok);
    sameKept += same.sameDistribution.p > 0.05;
    shapeKept += same.sameShape.p > 0.05;
    // Design B lives three times as long, with a steeper wear-out.
    const LevelComparison different = compareLevels({{1, weibullLevel(rng, 30, 1.2, 1000, 4000), setup},
                                                     {2, weibullLevel(rng, 30, 4, 3000, 4000), setup}});
    differentFound += different.sameDistribution.p < 0.01;
    shapeFound += different.sameShape.p < 0.01;
  }
  // At the 5 % level about 190 of 200 are kept; far fewer means the
  // statistic or its degrees of freedom are wrong.
  EXPECT_GE(sameKept, 175);
  EXPECT_GE(shapeKept, 175);
  EXPECT_GE(differentFound, 195);
  EXPECT_GE(shapeFound, 190);
}

TEST(CompareLevels, FewerThanTwoFittedLevelsGiveNoTest) {
  const MlSetup setup{false, false, false, ProbabilityScale::Ranking};
  const std::vector<LevelRow> good = rowsOf(kPortPirie);
  const std::vector<LevelRow> refused = {{4, 1, false}, {4, 1, false}};  // one distinct value
  for (const auto &samples :
       {std::vector<LevelSample>{{1, good, setup}},
        std::vector<LevelSample>{{1, good, setup}, {2, refused, setup}}, std::vector<LevelSample>{}}) {
    const LevelComparison cmp = compareLevels(samples);
    EXPECT_FALSE(cmp.sameDistribution.ok);
    EXPECT_FALSE(cmp.sameShape.ok);
    EXPECT_FALSE(std::isnan(cmp.sameDistribution.p));
  }
  // The refused level takes no part; two good ones make a test.
  const LevelComparison two = compareLevels({{1, good, setup}, {2, refused, setup}, {3, good, setup}});
  EXPECT_EQ(two.levels, (std::vector<int>{1, 3}));
  ASSERT_TRUE(two.sameDistribution.ok);
  EXPECT_NEAR(two.sameDistribution.statistic, 0, 1e-7);
  EXPECT_NEAR(two.sameDistribution.p, 1, 1e-6);
}

}  // namespace
