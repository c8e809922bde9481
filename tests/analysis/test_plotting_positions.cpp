#include "TestState.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"

#include <gtest/gtest.h>
#include <boost/math/special_functions/beta.hpp>

#include <cmath>

using namespace velk;
using velk::test::R;
using velk::test::setWork;

namespace {

// Boost's long double path fails to converge for some shapes on x86-64;
// the double-precision policy is reliable.
double inverseBeta(int a, int b) {
  using namespace boost::math::policies;
  return boost::math::ibeta_inv(static_cast<double>(a), static_cast<double>(b), 0.5,
                                policy<promote_double<false>>());
}

std::vector<R> failures(int n) {
  std::vector<R> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({static_cast<float>(10 * i), 1, QStringLiteral("x")});
  return rows;
}

std::vector<float> positionsOf(SharedState &s, PositionMethod method) {
  PlotVars vars;
  PLOTTING_POSITIONS(s, s, vars, method);
  return std::vector<float>(vars.PointF.begin() + 1, vars.PointF.begin() + 1 + vars.PointCount);
}

// Exact median ranks to six decimals, as printed in reliability tables.
TEST(MedianRanks, MatchTheTabulatedValues) {
  const std::vector<std::vector<double>> table = {
      {0.292893, 0.707107},
      {0.206299, 0.5, 0.793701},
      {0.129449, 0.313810, 0.5, 0.686190, 0.870551},
      {0.066967, 0.162263, 0.258575, 0.355100, 0.451694, 0.548306, 0.644900, 0.741425, 0.837737, 0.933033},
  };
  for (const auto &expected : table) {
    auto s = test::makeDefaultState();
    setWork(*s, failures(static_cast<int>(expected.size())));
    const auto f = positionsOf(*s, PositionMethod::MedianRanks);
    ASSERT_EQ(f.size(), expected.size());
    for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], expected[i], 6e-7) << expected.size() << "/" << i;
  }
}

// Against Boost.Math's inverse of the regularised incomplete beta function,
// an independent computation: the median of the K-th of N uniform order
// statistics is ibeta_inv(K, N - K + 1, 0.5).
TEST(MedianRanks, AgreeWithAnIndependentInverseBetaForEveryNUpTo100) {
  double worst = 0;
  for (int n = 1; n <= 100; ++n) {
    for (int k = 1; k <= n; ++k) {
      const double ours = BETA_QUANTILE(0.5, 2 * (n - k + 1), 2 * k);
      const double ref = inverseBeta(k, n - k + 1);
      worst = std::max(worst, std::fabs(ours - ref));
      ASSERT_NEAR(ours, ref, 1e-9) << "N=" << n << " K=" << k;
    }
  }
  RecordProperty("worst_abs_error", std::to_string(worst));
}

TEST(MedianRanks, StayAccurateForManyItems) {
  // Thousands of items, reached when counted rows are too many to split.
  const std::pair<int, int> cases[] = {{2000, 1}, {2000, 1000}, {5000, 4999}, {20000, 7}, {20000, 10000}};
  for (const auto &[n, k] : cases) {
    const double ours = BETA_QUANTILE(0.5, 2 * (n - k + 1), 2 * k);
    const double ref = inverseBeta(k, n - k + 1);
    // The refinement stops once a step is below 1e-5 in absolute terms, so
    // tiny ranks keep a relative error near 1e-7: far below a single's
    // resolution on the paper.
    EXPECT_NEAR(ours / ref, 1.0, 1e-6) << "N=" << n << " K=" << k;
  }
}

TEST(MedianRanks, ApproximationTakesOverAboveTheLimit) {
  auto s = test::makeDefaultState();
  setWork(*s, failures(100));
  auto f = positionsOf(*s, PositionMethod::MedianRanks);
  EXPECT_NEAR(f.front(), 1.0 - std::pow(0.5, 1.0 / 100), 1e-7);  // exact: median of the minimum

  setWork(*s, failures(101));
  f = positionsOf(*s, PositionMethod::MedianRanks);
  EXPECT_NEAR(f.front(), 0.7 / 101.4, 1e-8);
  EXPECT_NEAR(f.back(), 100.7 / 101.4, 1e-7);
  EXPECT_NEAR(f.front(), 0.0069034, 1e-7);
  EXPECT_NEAR(f.back(), 0.9930966, 1e-7);
}

TEST(MedianRanks, MinimaTakeTheSamePositionsInDescendingOrder) {
  auto s = test::makeDefaultState();
  s->DistKind = 2;
  setWork(*s, failures(5));
  SORT_WORK(*s, *s, 5);
  PlotVars vars;
  PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
  const float values[] = {50, 40, 30, 20, 10};
  const double positions[] = {0.129449, 0.313810, 0.5, 0.686190, 0.870551};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(vars.PointValue[i], values[i - 1]);
    EXPECT_NEAR(vars.PointF[i], positions[i - 1], 6e-7);
  }
}

TEST(CumulativeHazard, FollowsTheItemsAtRisk) {
  auto s = test::makeDefaultState();
  setWork(*s, {{10, 1, QStringLiteral("x")},
               {20, 1, QStringLiteral("o")},
               {30, 1, QStringLiteral("x")},
               {40, 1, QStringLiteral("x")}});
  PlotVars vars;
  EXPECT_EQ(PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::Hazard), 3);
  const float values[] = {10, 30, 40};
  const double f[] = {0.2211992, 0.5276334, 0.8262261};  // 1 - exp(-H), H = .25, .75, 1.75
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(vars.PointValue[i], values[i - 1]);
    EXPECT_NEAR(vars.PointF[i], f[i - 1], 1e-7);
  }

  // An interval row of 3 failures with 10 items at risk adds 1/10+1/9+1/8.
  EXPECT_NEAR(HAZARD_STEP(3, 3, 10), 0.3361111, 1e-7);

  // A censored level with one failure leaves one point.
  setWork(*s, {{10, 1, QStringLiteral("x")}, {20, 1, QStringLiteral("o")}, {30, 1, QStringLiteral("o")}});
  EXPECT_EQ(PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::Hazard), 1);
}

TEST(CumulativeHazard, LargeCountsNeitherHangNorLosePrecision) {
  // Just above the direct-sum threshold the series must agree with the sum.
  for (std::int64_t before : {0, 100, 10000, 3000000}) {
    const std::int64_t items = 5000;
    double direct = 0;
    for (std::int64_t j = 1; j <= items; ++j) direct += 1.0 / static_cast<double>(before + j);
    EXPECT_NEAR(HAZARD_STEP(items, items, before + items) / direct, 1.0, 1e-12) << before;
  }
  // The largest count there is: finite and inside (0, 1) as a single.
  auto s = test::makeDefaultState();
  s->DataFormat = 4;
  setWork(*s, {{10, 2147483647, QStringLiteral("x")}, {20, 1, QStringLiteral("x")}});
  PlotVars vars;
  ASSERT_EQ(PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::Hazard), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_GT(vars.PointF[i], 0.f);
    EXPECT_LT(vars.PointF[i], 1.f);
    EXPECT_TRUE(std::isfinite(YptSetF(vars.PointF[i])));
  }
  // Median ranks over that many items fall back to the approximation.
  EXPECT_EQ(PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks), 2);
  EXPECT_NEAR(vars.PointF[1], (2147483647.0 - 0.3) / (2147483648.0 + 0.4), 1e-7);
}

TEST(PlottingPositions, RowsOfNoItemsGiveNoPoint) {
  auto s = test::makeDefaultState();
  setWork(*s, {{10, 0, QStringLiteral("x")},
               {20, 1, QStringLiteral("x")},
               {30, -1, QStringLiteral("x")},
               {40, 1, QStringLiteral("x")}});
  const auto f = positionsOf(*s, PositionMethod::MedianRanks);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_NEAR(f[0], 0.292893, 6e-7);
  PlotVars vars;
  PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
  EXPECT_EQ(vars.PointValue[2], 40.f);
  const auto h = positionsOf(*s, PositionMethod::Hazard);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[0], 1 - std::exp(-0.5), 1e-7);
}

// The family (i - a)/(n + 1 - 2a), written out for n = 10 at i = 1 and
// i = 10; counted rows take the running item count, Johnson's adjusted
// rank turns into its position by the same family.
TEST(RankFamilies, GiveTheirPositionsForCompleteCountedAndAdjustedRanks) {
  const struct {
    std::int16_t code;
    double first, last;
  } cases[] = {
      {RanksCode::Benard, 0.7 / 10.4, 9.7 / 10.4},  {RanksCode::Hazen, 0.05, 0.95},
      {RanksCode::Weibull, 1 / 11.0, 10 / 11.0},    {RanksCode::Gringorten, 0.56 / 10.12, 9.56 / 10.12},
      {RanksCode::Cunnane, 0.6 / 10.2, 9.6 / 10.2}, {RanksCode::Blom, 0.625 / 10.25, 9.625 / 10.25},
  };
  for (const auto &c : cases) {
    auto s = test::makeDefaultState();
    s->Ranks = c.code;
    setWork(*s, failures(10));
    const auto f = positionsOf(*s, PositionMethod::MedianRanks);
    ASSERT_EQ(f.size(), 10u);
    EXPECT_NEAR(f[0], c.first, 1e-7) << c.code;
    EXPECT_NEAR(f[9], c.last, 1e-7) << c.code;
  }
  auto s = test::makeDefaultState();
  s->Ranks = RanksCode::Weibull;
  setWork(*s, {{10, 2, QStringLiteral("x")}, {20, 1, QStringLiteral("x")}});
  EXPECT_EQ(positionsOf(*s, PositionMethod::MedianRanks), (std::vector<float>{0.5f, 0.75f}));
  // Three items, the second censored: the third failure's adjusted rank is
  // 4 - 3 (1/2) = 2.5.
  setWork(*s, {{10, 1, QStringLiteral("x")}, {20, 1, QStringLiteral("o")}, {30, 1, QStringLiteral("x")}});
  EXPECT_EQ(positionsOf(*s, PositionMethod::Johnson), (std::vector<float>{0.25f, 0.625f}));
  // The hazard positions ignore the family.
  const auto hazard = positionsOf(*s, PositionMethod::Hazard);
  s->Ranks = RanksCode::Median;
  EXPECT_EQ(positionsOf(*s, PositionMethod::Hazard), hazard);
}

TEST(RankMethod, ChoosesHazardForCensoringAndCountedIntervals) {
  struct Case {
    int format;
    std::vector<R> rows;
    const char *method;
  };
  const Case cases[] = {
      {4, {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("x")}}, "F"},
      {4, {{1, 1, QStringLiteral("x")}, {2, 2, QStringLiteral("x")}}, "H"},
      {3, {{1, 1, QStringLiteral("x")}, {2, 2, QStringLiteral("x")}}, "F"},
      {2, {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("o")}}, "H"},
      {2, {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("xo")}}, "H"},
      {1, {{1, 1, QStringLiteral("x")}, {2, 1, QStringLiteral("O")}}, "F"},
  };
  for (const Case &c : cases) {
    auto s = test::makeDefaultState();
    s->DataFormat = static_cast<std::int16_t>(c.format);
    setWork(*s, c.rows);
    EXPECT_EQ(methodLetter(RANK_METHOD(*s, *s)), QLatin1String(c.method)) << c.format;
  }
}

TEST(ReducedVariate, IsMinusLogMinusLog) {
  EXPECT_NEAR(YptSetF(0.5f), 0.366513, 1e-6);
  // 0.999 as a single is 0.99900001287..., which puts the top of the
  // 0.1 % to 99.9 % paper at 6.90726.
  EXPECT_NEAR(YptSetF(0.999f), 6.907268, 1e-6);
  EXPECT_NEAR(YptSetF(0.001f), -1.932645, 1e-6);
}

}  // namespace
