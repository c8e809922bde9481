#include "analysis/GoodnessOfFit.h"
#include "analysis/MaxLikelihood.h"

#include "ReferenceData.h"

#include <gtest/gtest.h>
#include <boost/math/distributions/extreme_value.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace velk;

namespace {

using test::kPortPirie;

std::vector<LevelRow> rowsOf(const std::vector<double> &values) {
  std::vector<LevelRow> rows;
  for (double v : values) rows.push_back({v, 1, false});
  return rows;
}

// A^2 straight from its definition over the expanded, sorted sample, with
// Boost.Math's extreme-value distribution function (location u, scale
// 1/alpha) as an independent oracle; for the minimum-value distribution the
// sample is negated, which leaves A^2 unchanged.
double naiveA2(std::vector<double> xs, const MlFit &f) {
  double mu = f.u;
  if (f.minimum) {
    for (double &x : xs) x = -x;
    mu = -f.u;
  }
  std::sort(xs.begin(), xs.end());
  const boost::math::extreme_value_distribution<double> ev(mu, 1 / f.alpha);
  const double n = static_cast<double>(xs.size());
  double s = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double Fi = boost::math::cdf(ev, xs[i]);
    const double Fr = boost::math::cdf(ev, xs[xs.size() - 1 - i]);
    s += (2.0 * static_cast<double>(i) + 1) * (std::log(Fi) + std::log1p(-Fr));
  }
  return -n - s / n;
}

// The table's p-values at its own critical points, and between them a
// p-value that falls as the statistic rises; beyond its ends only a bound.
TEST(AndersonDarlingTable, PValuesAtTheCriticalPoints) {
  const std::pair<double, double> points[] = {
      {0.474, 0.25}, {0.637, 0.10}, {0.757, 0.05}, {0.877, 0.025}, {1.038, 0.01}};
  for (const auto &[a, p] : points) {
    int rel = 9;
    EXPECT_NEAR(andersonDarlingPValue(a, &rel), p, 1e-12) << a;
    EXPECT_EQ(rel, 0) << a;
  }
  double last = 1;
  for (double a = 0.474; a <= 1.038; a += 0.01) {
    const double p = andersonDarlingPValue(a, nullptr);
    EXPECT_LT(p, last) << a;
    EXPECT_GE(p, 0.01);
    last = p;
  }
  int rel = 0;
  EXPECT_EQ(andersonDarlingPValue(0.2, &rel), 0.25);
  EXPECT_EQ(rel, 1);
  EXPECT_EQ(andersonDarlingPValue(3.0, &rel), 0.01);
  EXPECT_EQ(rel, -1);
}

TEST(AndersonDarlingStatistic, MatchesTheDefinitionOnBothDistributionsAndPapers) {
  for (const bool minimum : {false, true}) {
    for (const bool logPaper : {false, true}) {
      const MlSetup setup{minimum, false, logPaper};
      const std::vector<LevelRow> rows = rowsOf(kPortPirie);
      const MlFit f = fitLevel(rows, setup);
      ASSERT_TRUE(f.ok);
      const AndersonDarling ad = andersonDarling(rows, setup, f);
      ASSERT_TRUE(ad.applicable);
      std::vector<double> xs = kPortPirie;
      if (logPaper) {
        for (double &x : xs) x = std::log(x);
      }
      EXPECT_NEAR(ad.a2, naiveA2(xs, f), 1e-10) << minimum << logPaper;
      EXPECT_NEAR(ad.a2star, ad.a2 * (1 + 0.2 / std::sqrt(65.0)), 1e-12);
      EXPECT_EQ(ad.n, 65);
    }
  }
}

// Tied values and counts: a row of count k is k equal items.
TEST(AndersonDarlingStatistic, CountsAreTiedItems) {
  const std::vector<LevelRow> counted = {
      {3.1, 2, false}, {3.4, 1, false}, {3.9, 3, false}, {4.6, 1, false}, {5.2, 1, false}};
  std::vector<double> expanded = {3.1, 3.1, 3.4, 3.9, 3.9, 3.9, 4.6, 5.2};
  const MlFit f = fitLevel(counted, {});
  ASSERT_TRUE(f.ok);
  EXPECT_NEAR(andersonDarling(counted, {}, f).a2, naiveA2(expanded, f), 1e-10);
}

// Port Pirie is the book's example of a good Gumbel fit; evenly spread
// values (a uniform sample) are not Gumbel at all.
TEST(AndersonDarlingStatistic, TellsAGoodFitFromABadOne) {
  const std::vector<LevelRow> good = rowsOf(kPortPirie);
  const MlFit fg = fitLevel(good, {});
  const AndersonDarling g = andersonDarling(good, {}, fg);
  EXPECT_LT(g.a2star, 0.474);
  EXPECT_EQ(g.pRelation, 1);

  std::vector<double> twoClusters;
  for (int i = 0; i < 40; ++i) twoClusters.push_back(i < 20 ? 1 + 0.01 * i : 10 + 0.01 * i);
  const std::vector<LevelRow> bad = rowsOf(twoClusters);
  const MlFit fb = fitLevel(bad, {});
  ASSERT_TRUE(fb.ok);
  const AndersonDarling b = andersonDarling(bad, {}, fb);
  EXPECT_GT(b.a2star, 1.038);
  EXPECT_EQ(b.pRelation, -1);
}

TEST(AndersonDarlingStatistic, NotApplicableToCensoredOrIntervalLevels) {
  std::vector<LevelRow> censored = rowsOf(kPortPirie);
  censored[5].censored = true;
  const MlFit fc = fitLevel(censored, {});
  ASSERT_TRUE(fc.ok);
  EXPECT_FALSE(andersonDarling(censored, {}, fc).applicable);

  const std::vector<LevelRow> inspections = {
      {100, 4, false}, {200, 7, false}, {300, 5, false}, {400, 2, false}};
  const MlSetup interval{false, true, false};
  const MlFit fi = fitLevel(inspections, interval);
  ASSERT_TRUE(fi.ok);
  EXPECT_FALSE(andersonDarling(inspections, interval, fi).applicable);

  const std::vector<LevelRow> one = {{5, 3, false}};
  EXPECT_FALSE(andersonDarling(one, {}, fitLevel(one, {})).applicable);
}

}  // namespace
