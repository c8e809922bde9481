#include "TestState.h"
#include "analysis/MaxLikelihood.h"
#include "analysis/WorkTable.h"

#include "ReferenceData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace velk;

namespace {

using test::kBallBearings;
using test::kPortPirie;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<LevelRow> failuresAt(const std::vector<double> &values) {
  std::vector<LevelRow> rows;
  for (double v : values) rows.push_back({v, 1, false});
  return rows;
}

double sigmaOf(const MlFit &f) {
  return 1 / f.alpha;
}
double seSigmaOf(const MlFit &f) {
  return f.seAlpha() / (f.alpha * f.alpha);
}

TEST(MaxLikelihoodPublished, PortPirieGumbelOnBothDistributions) {
  // The same data as a maximum-value level, and negated as a minimum-value
  // level: the fit must come out mirrored, the same alpha and u = -3.87.
  for (const bool minimum : {false, true}) {
    std::vector<double> values = kPortPirie;
    if (minimum) {
      for (double &v : values) v = -v;
    }
    const MlFit f = fitLevel(failuresAt(values), MlSetup{minimum, false, false});
    ASSERT_TRUE(f.ok) << minimum;
    EXPECT_NEAR(f.u, minimum ? -3.87 : 3.87, 0.005);
    EXPECT_NEAR(sigmaOf(f), 0.195, 0.0005);
    EXPECT_NEAR(f.logLikelihood, 4.22, 0.005);
    EXPECT_DOUBLE_EQ(f.fitB, minimum ? -f.alpha : f.alpha);
    EXPECT_NEAR(f.fitA, -f.fitB * f.u, 1e-12);
    // Standard errors: in a complete sample the observed information is close
    // to the expected one. Per observation that is
    // [[1, gamma - 1], [gamma - 1, (1 - gamma)^2 + pi^2/6]] / sigma^2 in
    // (mu, sigma), whose inverse gives Var(mu) = 1.1087 sigma^2/n,
    // Var(sigma) = 0.6079 sigma^2/n and Cov(mu, sigma) = 0.2570 sigma^2/n.
    const double n = static_cast<double>(kPortPirie.size());
    EXPECT_NEAR(f.seU(), std::sqrt(1.1087 / n) * sigmaOf(f), 0.02 * f.seU());
    EXPECT_NEAR(seSigmaOf(f), std::sqrt(0.6079 / n) * sigmaOf(f), 0.02 * seSigmaOf(f));
    // With alpha = 1/sigma, Cov(u, alpha) = -0.2570/n; on the mirrored
    // level u = -mu and the sign turns.
    EXPECT_NEAR(f.cov.ua, (minimum ? 0.2570 : -0.2570) / n, 0.05 * 0.2570 / n);
    EXPECT_FALSE(f.logPaper);
    EXPECT_EQ(f.items, 65);
    EXPECT_EQ(f.failures, 65);
  }
}

TEST(MaxLikelihoodPublished, BallBearingsWeibullOnTheLogarithmicPaper) {
  const MlFit f = fitLevel(failuresAt(kBallBearings), MlSetup{true, false, true});
  ASSERT_TRUE(f.ok);
  EXPECT_NEAR(f.shape, 2.102, 0.0005);
  EXPECT_NEAR(f.scale, 81.88, 0.005);
  EXPECT_DOUBLE_EQ(f.shape, f.alpha);
  EXPECT_NEAR(std::log(f.scale), f.u, 1e-12);
}

// NIST/SEMATECH e-Handbook of Statistical Methods, section 8.4.1.3
// (https://www.itl.nist.gov/div898/handbook/apr/section4/apr413.htm):
// failures at 54, 187, 216, 240, 244, 335, 361, 373, 375 and 386 hours, 10
// units removed unfailed at 500 hours; Weibull eta = 606.5280, beta =
// 1.7208, log-likelihood -75.135 (AIC 154.27 with two parameters).
// Right censoring of a Weibull life is censoring below its value in
// -ln t, which a level of this program does not express (its censored rows
// lie beyond their value in ranking order), so the observations are given
// directly.
TEST(MaxLikelihoodPublished, NistRightCensoredWeibull) {
  std::vector<Observation> obs;
  double jacobian = 0;
  for (double t : {54.0, 187.0, 216.0, 240.0, 244.0, 335.0, 361.0, 373.0, 375.0, 386.0}) {
    obs.push_back({std::log(t), std::log(t), 1});
    jacobian -= std::log(t);
  }
  obs.push_back({std::log(500.0), kInf, 10});
  const MlFit f = fitObservations(obs, true, true, jacobian);
  ASSERT_TRUE(f.ok);
  EXPECT_NEAR(f.scale, 606.5280, 0.005);
  EXPECT_NEAR(f.shape, 1.7208, 0.00005);
  EXPECT_NEAR(f.logLikelihood, -75.135, 0.0005);
  EXPECT_EQ(f.failures, 10);
  EXPECT_EQ(f.censoredItems, 10);
}

// W. Q. Meeker and L. A. Escobar, Statistical Methods for Reliability Data,
// Wiley 1998, Example 7.1: 200 units inspected at 100, 300, 500, 700, 1000,
// 2000 and 4000 hours with 41, 44, 24, 32, 29, 21 and 9 failures found;
// exponential fit theta = 572.3 with standard error 41.72. The exponential
// is the Weibull of shape 1, so with alpha held at 1 the interval
// likelihood must peak at u = ln 572.3 with the printed curvature.
TEST(MaxLikelihoodPublished, MeekerEscobarInspectionDataAtShapeOne) {
  const double ends[] = {100, 300, 500, 700, 1000, 2000, 4000};
  const double found[] = {41, 44, 24, 32, 29, 21, 9};
  std::vector<LevelRow> rows;
  for (int i = 0; i < 7; ++i) rows.push_back({ends[i], static_cast<std::int64_t>(found[i]), false});
  // The same events in 1/t, ranked downwards as minimum-value data.
  std::vector<LevelRow> inverted;
  for (const LevelRow &r : rows) inverted.push_back({1 / r.value, r.count, false});
  // Maximum-value interval data on ln t: (previous value, value], the first
  // from 0: exactly the published intervals.
  const std::vector<Observation> obs = levelObservations(rows, MlSetup{false, true, true});
  ASSERT_EQ(obs.size(), 7u);
  EXPECT_EQ(obs[0].low, -kInf);
  EXPECT_NEAR(obs[1].low, std::log(100.0), 1e-12);
  EXPECT_NEAR(obs[6].high, std::log(4000.0), 1e-12);
  // The Weibull of t is a minimum-value distribution of ln t.
  const double u = std::log(572.3);
  const double h = 1e-4;
  auto ll = [&](double uu) { return observationLogLikelihood(obs, true, uu, 1.0); };
  const double d1 = (ll(u + h) - ll(u - h)) / (2 * h);
  const double d2 = (ll(u + h) - 2 * ll(u) + ll(u - h)) / (h * h);
  // theta is printed to 0.1 h: the slope there is that of 0.05 h at most.
  EXPECT_LT(std::fabs(d1), -d2 * 0.05 / 572.3);
  EXPECT_NEAR(572.3 / std::sqrt(-d2), 41.72, 0.05);

  // The minimum-value distribution of ln(1/t) is the maximum-value
  // distribution of ln t, and in descending order the intervals of 1/t are
  // the same events, so the interval fits of the two levels agree.
  const MlFit ofInverse = fitLevel(inverted, MlSetup{true, true, true});
  const MlFit ofTimes = fitLevel(rows, MlSetup{false, true, true});
  ASSERT_TRUE(ofInverse.ok);
  ASSERT_TRUE(ofTimes.ok);
  EXPECT_NEAR(ofInverse.logLikelihood, ofTimes.logLikelihood, 1e-9);
  EXPECT_NEAR(ofInverse.alpha, ofTimes.alpha, 1e-7);
  EXPECT_NEAR(ofInverse.u, -ofTimes.u, 1e-7);
}

// Random levels of every format on both distributions and both papers.
struct Scenario {
  int format;
  bool minimum;
  bool logPaper;
};

std::vector<LevelRow> randomLevel(const Scenario &sc, int n, std::mt19937 &rng) {
  std::weibull_distribution<double> life(1.6, 300.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> inspection(1, 12);
  std::uniform_int_distribution<int> count(1, 5);
  std::vector<LevelRow> rows;
  for (int i = 0; i < n; ++i) {
    LevelRow r;
    r.censored = sc.format >= 2 && percent(rng) < 25;
    r.value = sc.format == 4 ? 50.0 * inspection(rng) : std::round(life(rng) * 10) / 10 + 0.1;
    r.count = sc.format >= 3 ? count(rng) : 1;
    rows.push_back(r);
  }
  return rows;
}

std::vector<Scenario> allScenarios() {
  std::vector<Scenario> all;
  for (int format = 1; format <= 4; ++format) {
    for (bool minimum : {false, true}) {
      for (bool logPaper : {false, true}) all.push_back({format, minimum, logPaper});
    }
  }
  return all;
}

// At the estimate the log-likelihood's slope in u and in alpha is zero, and
// it is a maximum: a step of a tenth of a standard error either way in
// either parameter lowers it. The slope is measured in units of the
// parameter's standard error, so the check does not depend on the data's
// unit. The reported log-likelihood is that of the observations (plus the
// Jacobian of the exact values on the logarithmic paper).
TEST(MaxLikelihoodFit, GradientIsZeroAtTheEstimateForEveryFormat) {
  std::mt19937 rng(20240611);
  for (const Scenario &sc : allScenarios()) {
    for (int n : {8, 40, 300}) {
      const std::vector<LevelRow> rows = randomLevel(sc, n, rng);
      const MlSetup setup{sc.minimum, sc.format == 4, sc.logPaper};
      const MlFit f = fitLevel(rows, setup);
      SCOPED_TRACE(testing::Message() << "format " << sc.format << " min " << sc.minimum << " log "
                                      << sc.logPaper << " n " << n);
      ASSERT_TRUE(f.ok) << static_cast<int>(f.refusal);
      const std::vector<Observation> obs = levelObservations(rows, setup);
      auto ll = [&](double u, double a) { return observationLogLikelihood(obs, sc.minimum, u, a); };
      const double su = f.seU();
      const double sa = f.seAlpha();
      ASSERT_GT(su, 0);
      ASSERT_GT(sa, 0);
      const double hu = 1e-3 * su;
      const double ha = 1e-3 * sa;
      const double du = (ll(f.u + hu, f.alpha) - ll(f.u - hu, f.alpha)) / (2 * hu) * su;
      const double da = (ll(f.u, f.alpha + ha) - ll(f.u, f.alpha - ha)) / (2 * ha) * sa;
      EXPECT_LT(std::fabs(du), 1e-4);
      EXPECT_LT(std::fabs(da), 1e-4);
      const double top = ll(f.u, f.alpha);
      EXPECT_LT(ll(f.u + su / 10, f.alpha), top);
      EXPECT_LT(ll(f.u - su / 10, f.alpha), top);
      EXPECT_LT(ll(f.u, f.alpha + sa / 10), top);
      EXPECT_LT(ll(f.u, f.alpha - sa / 10), top);
      double jacobian = 0;
      if (sc.logPaper && sc.format != 4) {
        for (const LevelRow &r : rows) {
          if (!r.censored) jacobian -= static_cast<double>(r.count) * std::log(r.value);
        }
      }
      EXPECT_NEAR(f.logLikelihood, top + jacobian, 1e-8 * (1 + std::fabs(top)));
    }
  }
}

// Censored rows lie beyond their value in ranking order: above it for the
// maximum-value distribution, below it for the minimum-value distribution.
// Interval rows run from the previous value in ranking order (rows of an
// equal value make no empty interval) to their own.
TEST(MaxLikelihoodFit, ObservationsFollowTheRankingDirection) {
  const std::vector<LevelRow> rows = {
      {10, 2, false}, {20, 1, true}, {20, 3, false}, {30, 1, false}, {40, 0, false}};
  struct Case {
    bool minimum, interval;
    std::vector<Observation> expected;
  };
  const Case cases[] = {
      {false, false, {{10, 10, 2}, {20, kInf, 1}, {20, 20, 3}, {30, 30, 1}}},
      {true, false, {{10, 10, 2}, {-kInf, 20, 1}, {20, 20, 3}, {30, 30, 1}}},
      {false, true, {{-kInf, 10, 2}, {20, kInf, 1}, {10, 20, 3}, {20, 30, 1}}},
      {true, true, {{10, 20, 2}, {-kInf, 20, 1}, {20, 30, 3}, {30, kInf, 1}}},
  };
  for (const Case &c : cases) {
    const std::vector<Observation> obs = levelObservations(rows, MlSetup{c.minimum, c.interval, false});
    ASSERT_EQ(obs.size(), c.expected.size());
    for (size_t i = 0; i < obs.size(); ++i) {
      EXPECT_EQ(obs[i].low, c.expected[i].low) << c.minimum << c.interval << i;
      EXPECT_EQ(obs[i].high, c.expected[i].high) << c.minimum << c.interval << i;
      EXPECT_EQ(obs[i].weight, c.expected[i].weight) << c.minimum << c.interval << i;
    }
  }
}

// Counts are multiplicities: a row of count 3 is three rows of count 1.
TEST(MaxLikelihoodFit, CountsAreMultiplicities) {
  const std::vector<LevelRow> counted = {{12, 3, false}, {15, 1, true}, {19, 2, false}, {25, 1, false}};
  const std::vector<LevelRow> split = {{12, 1, false}, {25, 1, false}, {12, 1, false}, {19, 1, false},
                                       {15, 1, true},  {12, 1, false}, {19, 1, false}};
  for (const bool minimum : {false, true}) {
    const MlFit a = fitLevel(counted, MlSetup{minimum, false, false});
    const MlFit b = fitLevel(split, MlSetup{minimum, false, false});
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_NEAR(a.u, b.u, 1e-9);
    EXPECT_NEAR(a.alpha, b.alpha, 1e-9);
    EXPECT_NEAR(a.cov.uu, b.cov.uu, 1e-9);
    EXPECT_NEAR(a.logLikelihood, b.logLikelihood, 1e-9);
    EXPECT_EQ(a.items, 7);
    EXPECT_EQ(a.censoredItems, 1);
  }
}

// Levels that cannot give a fit get their reason and zeros, never NaN, and no
// percentile.
TEST(MaxLikelihoodFit, RefusalsSayWhyAndCarryNoNumbers) {
  struct Case {
    const char *what;
    std::vector<LevelRow> rows;
    MlSetup setup;
    MlRefusal refusal;
  };
  const Case cases[] = {
      {"empty", {}, {}, MlRefusal::TooFewFailures},
      {"one failure value", {{5, 4, false}, {5, 1, false}, {9, 2, true}}, {}, MlRefusal::TooFewFailures},
      {"all censored",
       {{5, 1, true}, {6, 1, true}, {7, 1, true}},
       {true, false, false},
       MlRefusal::TooFewFailures},
      {"rows without items", {{5, 1, false}, {6, 0, false}, {7, -3, false}}, {}, MlRefusal::TooFewFailures},
      {"one interval value",
       {{100, 7, false}, {200, 3, true}},
       {false, true, false},
       MlRefusal::TooFewFailures},
      {"zero on log paper",
       {{0, 1, false}, {6, 1, false}, {7, 1, false}},
       {false, false, true},
       MlRefusal::NotPositive},
      // Two inspection intervals with no item beyond: the likelihood keeps
      // rising as the scale shrinks towards a step at the first inspection.
      {"two intervals", {{100, 5, false}, {200, 5, false}}, {false, true, false}, MlRefusal::NoConvergence},
  };
  for (const Case &c : cases) {
    const MlFit f = fitLevel(c.rows, c.setup);
    EXPECT_FALSE(f.ok) << c.what;
    EXPECT_EQ(f.refusal, c.refusal) << c.what;
    EXPECT_EQ(f.alpha, 0) << c.what;
    EXPECT_EQ(f.u, 0) << c.what;
    EXPECT_EQ(f.logLikelihood, 0) << c.what;
    EXPECT_EQ(f.cov.uu, 0) << c.what;
    EXPECT_FALSE(percentileAt(f, 0.1, 0.9).ok) << c.what;
  }
}

TEST(MaxLikelihoodFit, WorkTableRowsReadMarksAndCounts) {
  auto s = test::makeDefaultState();
  const QString c = s->CensorMark;
  test::setWork(*s, {{10, 2, QStringLiteral("x")},
                     {20, 1, c},
                     {30, 1, c + QStringLiteral("(A)")},
                     {40, -1, QStringLiteral("x")}});
  const std::vector<LevelRow> rows = workTableRows(*s, *s);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].count, 2);
  EXPECT_FALSE(rows[0].censored);
  EXPECT_TRUE(rows[1].censored);
  EXPECT_TRUE(rows[2].censored);
  EXPECT_EQ(rows[3].count, 0);
  s->DistKind = DistKindCode::Minimum;
  s->DataFormat = DataFormatCode::Interval;
  const MlSetup m = mlSetupOf(*s, true);
  EXPECT_TRUE(m.minimum && m.interval && m.logPaper);
}

TEST(MaxLikelihoodBounds, NormalPointsOfTheOfferedLevels) {
  const std::pair<double, double> cases[] = {{0.80, 1.2815515655446004},
                                             {0.90, 1.6448536269514722},
                                             {0.95, 1.959963984540054},
                                             {0.99, 2.5758293035489004}};
  for (const auto &[level, z] : cases) EXPECT_NEAR(twoSidedNormalPoint(level), z, 1e-12) << level;
  EXPECT_EQ(twoSidedNormalPoint(1.0), 0);
}

// Values at the Gumbel quantiles of n evenly spread probabilities: a
// sample without noise, so a larger n only adds information.
std::vector<LevelRow> gumbelQuantiles(int n, double u, double sigma, int censorEvery) {
  std::vector<LevelRow> rows;
  for (int i = 1; i <= n; ++i) {
    const double p = (i - 0.5) / n;
    rows.push_back({u - sigma * std::log(-std::log(p)), 1, censorEvery > 0 && i % censorEvery == 0});
  }
  return rows;
}

TEST(MaxLikelihoodBounds, WidenWithConfidenceAndShrinkWithSampleSize) {
  for (const bool logPaper : {false, true}) {
    for (const int censorEvery : {0, 4}) {
      const MlSetup setup{false, false, logPaper};
      const MlFit small = fitLevel(gumbelQuantiles(20, 5, 0.5, censorEvery), setup);
      const MlFit large = fitLevel(gumbelQuantiles(2000, 5, 0.5, censorEvery), setup);
      ASSERT_TRUE(small.ok && large.ok);
      for (const double F : {0.01, 0.1, 0.5, 0.9, 0.999}) {
        double lastWidth = 0;
        for (const double level : {0.80, 0.90, 0.95, 0.99}) {
          const Percentile p = percentileAt(small, F, level);
          ASSERT_TRUE(p.ok);
          EXPECT_LT(p.lower, p.value);
          EXPECT_GT(p.upper, p.value);
          const double width = p.upper - p.lower;
          EXPECT_GT(width, lastWidth) << F << " " << level;
          lastWidth = width;
          const Percentile q = percentileAt(large, F, level);
          EXPECT_LT(q.upper - q.lower, width / 5) << F << " " << level;  // about sqrt(100) narrower
        }
      }
    }
  }
}

// The percentile is u + sigma y (maximum) or u - sigma y (minimum) at the
// paper's reduced variate y = -ln(-ln F); its variance by the delta method
// is Var u + 2 (dx/dsigma) Cov(u, sigma) + (dx/dsigma)^2 Var sigma. On the
// logarithmic paper the bounds are those of ln t, taken back.
TEST(MaxLikelihoodBounds, PercentileAndBLifeFromTheCovariance) {
  for (const bool minimum : {false, true}) {
    for (const bool logPaper : {false, true}) {
      std::vector<LevelRow> rows = failuresAt(kBallBearings);
      rows[3].censored = true;
      rows[20].censored = true;
      const MlFit f = fitLevel(rows, MlSetup{minimum, false, logPaper});
      ASSERT_TRUE(f.ok);
      const double sigma = 1 / f.alpha;
      const double y = -std::log(-std::log(0.1));
      const double dx = minimum ? -y : y;
      const double x = f.u + sigma * dx;
      const double covUS = -f.cov.ua * sigma * sigma;
      const double varS = f.cov.aa * std::pow(sigma, 4);
      const double se = std::sqrt(f.cov.uu + 2 * dx * covUS + dx * dx * varS);
      const Percentile b10 = bLife(f, 10, 0.95);
      ASSERT_TRUE(b10.ok);
      auto back = [&](double v) { return logPaper ? std::exp(v) : v; };
      EXPECT_NEAR(b10.value, back(x), 1e-9 * std::fabs(back(x)));
      EXPECT_NEAR(b10.lower, back(x - 1.959963984540054 * se), 1e-9 * std::fabs(back(x)));
      EXPECT_NEAR(b10.upper, back(x + 1.959963984540054 * se), 1e-9 * std::fabs(back(x)));
      if (minimum && logPaper) {
        // On the Weibull paper the position F is exp(-(t/eta)^m): the
        // fraction in descending ranking order.
        EXPECT_NEAR(std::exp(-std::pow(b10.value / f.scale, f.shape)), 0.1, 1e-12);
      }
    }
  }
  EXPECT_FALSE(percentileAt(fitLevel(failuresAt(kBallBearings), {}), 1.0, 0.9).ok);
  EXPECT_FALSE(percentileAt(fitLevel(failuresAt(kBallBearings), {}), 0.0, 0.9).ok);
}

}  // namespace
