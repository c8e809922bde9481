// Beta-binomial and pivotal bounds of a level's line, against Boost's
// inverse incomplete beta and against simulations written out here.

#include "TestState.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/PlotAnalysis.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <random>

using namespace velk;
using velk::test::R;
using velk::test::setWork;

namespace {

double boostBetaQuantile(double a, double b, double p) {
  using namespace boost::math::policies;
  return boost::math::ibeta_inv(a, b, p, policy<promote_double<false>>());
}

// A level on Weibull paper (minimum-value distribution, right censoring,
// logarithmic axis) prepared and fitted by least squares as the plot does.
struct Level {
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  PlotVars vars;
  explicit Level(const std::vector<R> &rows, std::int16_t method, int format = 2) {
    s->DistKind = DistKindCode::Minimum;
    s->Censoring = CensoringCode::Right;
    s->XScaleKind = XScale::Logarithmic;
    s->DataFormat = static_cast<std::int16_t>(format);
    s->XMin = 1;
    s->XMax = 1000;
    s->BoundsShown = true;
    s->BoundsPercent = 90;
    s->BoundsMethod = method;
    setWork(*s, rows);
    PREPARE_LEVEL(*s, *s, vars);
    FIT_DATA(*s, vars, true);
  }
  LevelAnalysis analyse() const { return analyseLevel(*s, *s, vars, true); }
};

// Twenty failure times of a Weibull life (shape 2, scale 100), drawn once
// with a generator of our own and rounded.
std::vector<R> twentyFailures() {
  std::vector<R> rows;
  for (const float t : {12.3f, 25.1f, 31.7f, 40.2f, 44.8f,  52.6f,  57.0f,  63.9f,  68.4f,  74.1f,
                        80.5f, 85.2f, 91.7f, 99.0f, 104.6f, 113.2f, 121.9f, 133.5f, 148.0f, 171.4f})
    rows.push_back({t, 1, QStringLiteral("x")});
  return rows;
}

// Failures with three suspensions among them.
std::vector<R> withSuspensions() {
  return {{16, 1, QStringLiteral("x")},  {34, 1, QStringLiteral("x")},  {40, 1, QStringLiteral("o")},
          {53, 1, QStringLiteral("x")},  {75, 2, QStringLiteral("x")},  {93, 1, QStringLiteral("x")},
          {120, 1, QStringLiteral("o")}, {150, 1, QStringLiteral("x")}, {180, 1, QStringLiteral("x")},
          {260, 1, QStringLiteral("o")}, {300, 1, QStringLiteral("x")}};
}

}  // namespace

TEST(LineBounds, BetaQuantilesMatchBoost) {
  struct Case {
    double p, a, b;
  };
  for (const Case c : {Case{0.05, 1, 10}, Case{0.95, 1, 10}, Case{0.05, 5, 6}, Case{0.95, 5, 6},
                       Case{0.005, 2.37, 14.63}, Case{0.995, 0.3, 20.7}, Case{0.5, 250.5, 250.5},
                       Case{0.1, 499, 2}, Case{0.9, 1.8, 1e-3 + 1}, Case{1e-6, 3, 3}}) {
    const double expected = boostBetaQuantile(c.a, c.b, c.p);
    EXPECT_NEAR(betaQuantile(c.p, c.a, c.b), expected, 1e-11 * std::max(expected, 1e-300) + 1e-300)
        << c.p << " " << c.a << " " << c.b;
  }
  // Five and ninety-five per cent ranks of the first of ten, written out:
  // 1 - 0.95^(1/10) and 1 - 0.05^(1/10).
  EXPECT_NEAR(betaQuantile(0.05, 1, 10), 1 - std::pow(0.95, 0.1), 1e-14);
  EXPECT_NEAR(betaQuantile(0.95, 1, 10), 1 - std::pow(0.05, 0.1), 1e-14);
}

// Each point's bounds are the beta quantiles of its rank: the running count
// without censoring, Johnson's adjusted rank (worked out here) with it,
// whichever positions the plot uses; the curves pass through the points'
// bounds, so a percentile at a point's bound position has that point's
// line value as its bound.
TEST(LineBounds, BetaBinomialBoundsAreThoseOfEachPointsRank) {
  for (const bool censored : {false, true}) {
    for (const std::int16_t positions : {PositionsCode::Hazard, PositionsCode::Johnson}) {
      Level l(censored ? withSuspensions() : twentyFailures(), BoundsMethodCode::BetaBinomial);
      l.s->Positions = positions;
      PREPARE_LEVEL(*l.s, *l.s, l.vars);
      FIT_DATA(*l.s, l.vars, true);
      const LevelAnalysis a = l.analyse();
      ASSERT_TRUE(a.rankBounds.ok);
      // The ranks, by Johnson's rule: each failure moves the rank by
      // (n + 1 - previous) / (1 + units at and beyond it).
      std::vector<double> ranks;
      const std::vector<R> rows = censored ? withSuspensions() : twentyFailures();
      double n = 0;
      for (const R &r : rows) n += r.count;
      double rank = 0, beyond = n;
      for (const R &r : rows) {
        for (int k = 0; k < r.count; ++k, --beyond) {
          if (r.mark == QStringLiteral("x")) rank += (n + 1 - rank) / (1 + beyond);
        }
        if (r.mark == QStringLiteral("x")) ranks.push_back(rank);
      }
      ASSERT_EQ(a.rankBounds.points.size(), ranks.size());
      for (size_t i = 0; i < ranks.size(); ++i) {
        const RankBand &b = a.rankBounds.points[i];
        EXPECT_NEAR(b.lowerF, boostBetaQuantile(ranks[i], n - ranks[i] + 1, 0.05), 1e-9) << i;
        EXPECT_NEAR(b.upperF, boostBetaQuantile(ranks[i], n - ranks[i] + 1, 0.95), 1e-9) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(b.F), l.vars.PointF[static_cast<int>(i) + 1]);
      }
      // Through the points' bounds (the line rises on Weibull paper: the
      // upper positions give the lower values).
      const RankBand &mid = a.rankBounds.points[ranks.size() / 2];
      EXPECT_NEAR(a.rankBounds.at(mid.upperF).lower, std::exp(mid.x), 1e-6 * std::exp(mid.x));
      EXPECT_NEAR(a.rankBounds.at(mid.lowerF).upper, std::exp(mid.x), 1e-6 * std::exp(mid.x));
    }
  }
}

// Along the whole paper, beyond the points too, the curves enclose the
// line and rise with F without a step back where they leave the points
// (they end only far beyond the first or the last point); the B-life's bounds
// are the curves' at 10 %.
TEST(LineBounds, BetaBinomialCurvesRunAcrossThePaper) {
  for (const bool censored : {false, true}) {
    for (const std::int16_t fit : {FitMethodCode::LeastSquares, FitMethodCode::MaximumLikelihood}) {
      Level l(censored ? withSuspensions() : twentyFailures(), BoundsMethodCode::BetaBinomial);
      l.s->FitMethod = fit;
      const LevelAnalysis a = l.analyse();
      ASSERT_TRUE(a.rankBounds.ok);
      ASSERT_TRUE(a.blifeBounds);
      const Percentile b10 = a.rankBounds.at(0.1);
      EXPECT_DOUBLE_EQ(a.blife.lower, b10.lower);
      EXPECT_DOUBLE_EQ(a.blife.upper, b10.upper);
      double lastLower = 0, lastUpper = 0;
      for (double y = -9; y <= 1.9; y += 0.01) {
        const double F = -std::expm1(-std::exp(y));
        const Percentile p = a.rankBounds.at(F);
        ASSERT_TRUE(p.ok) << F;
        // Far below the points the lower bound runs off to nothing and far
        // above them the upper one to no end: the ranks say nothing of
        // values so far out.
        if (p.upperOpen) {
          EXPECT_GT(F, a.rankBounds.points.back().F);
          break;
        }
        if (p.lowerOpen) {
          EXPECT_LT(F, a.rankBounds.points.front().F);
          EXPECT_EQ(lastLower, 0);
          continue;
        }
        EXPECT_LT(p.lower, p.value) << F;
        EXPECT_GT(p.upper, p.value) << F;
        EXPECT_GE(p.lower, lastLower) << F;
        EXPECT_GE(p.upper, lastUpper) << F;
        lastLower = p.lower;
        lastUpper = p.upper;
      }
    }
  }
}

namespace {

// The pivotal bounds of the B10 life written out independently: standard
// samples (location 0, scale 1 in ln t) drawn with another generator,
// refitted by `refit` (which returns the estimated ln B10 and scale), the
// 5 % and 95 % points of Z = (estimate - true) / scale, and the bounds
// ln B10 - Z s of the level's own estimate and scale.
template <typename Refit>
std::pair<double, double> ownPivotalB10(double lnB10, double scale, int items, int failures, int runs,
                                        Refit refit) {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> uniform(1e-12, 1 - 1e-12);
  const double trueX = std::log(-std::log(0.9));
  std::vector<double> z;
  std::vector<double> w(static_cast<size_t>(items));
  for (int s = 0; s < runs; ++s) {
    for (double &v : w) v = std::log(-std::log1p(-uniform(rng)));
    std::sort(w.begin(), w.end());
    const auto [x, sc] = refit(w, failures);
    z.push_back((x - trueX) / sc);
  }
  std::sort(z.begin(), z.end());
  const auto q = [&](double p) { return z[static_cast<size_t>(std::lround(p * (runs - 1)))]; };
  return {std::exp(lnB10 - q(0.95) * scale), std::exp(lnB10 - q(0.05) * scale)};
}

// Least squares of ln t on the variate of the median ranks, unweighted.
std::pair<double, double> lsqRefit(const std::vector<double> &w, int failures) {
  const auto n = static_cast<double>(w.size());
  double sy = 0, sx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < failures; ++i) {
    const double y = std::log(-std::log1p(-boostBetaQuantile(i + 1, n - i, 0.5)));
    sy += y;
    sx += w[static_cast<size_t>(i)];
    syy += y * y;
    sxy += y * w[static_cast<size_t>(i)];
  }
  const double d = (sxy - sx * sy / failures) / (syy - sy * sy / failures);
  const double c = (sx - d * sy) / failures;
  return {c + d * std::log(-std::log(0.9)), d};
}

// The Weibull maximum-likelihood fit with the units beyond the r-th failure
// suspended there: the profile equation in the shape solved by bisection.
std::pair<double, double> mleRefit(const std::vector<double> &w, int failures) {
  std::vector<double> t;
  for (size_t i = 0; i < w.size(); ++i)
    t.push_back(w[std::min<size_t>(i, static_cast<size_t>(failures) - 1)]);
  double meanLog = 0;
  for (int i = 0; i < failures; ++i) meanLog += t[static_cast<size_t>(i)] / failures;
  const auto g = [&](double beta) {
    double s0 = 0, s1 = 0;
    for (const double lt : t) {
      const double e = std::exp(beta * (lt - t.back()));
      s0 += e;
      s1 += e * lt;
    }
    return s1 / s0 - 1 / beta - meanLog;
  };
  double lo = 0.01, hi = 100;
  for (int it = 0; it < 200; ++it) {
    const double mid = std::sqrt(lo * hi);
    (g(mid) < 0 ? lo : hi) = mid;
  }
  const double beta = std::sqrt(lo * hi);
  double s0 = 0;
  for (const double lt : t) s0 += std::exp(beta * (lt - t.back()));
  const double lnEta = t.back() + std::log(s0 / failures) / beta;
  return {lnEta + std::log(-std::log(0.9)) / beta, 1 / beta};
}

}  // namespace

// On the minimum-value paper that ranks downward the line falls: the
// curves fall with it, on either side, all the way down the paper (a rank
// far below the first has a median rank like 2^(-1/j), which must still be
// found).
TEST(LineBounds, BetaBinomialCurvesFallWithAFallingLine) {
  auto s = test::makeDefaultState();
  s->DistKind = DistKindCode::Minimum;
  s->DataFormat = 2;
  s->XMin = 0;
  s->XMax = 2000;
  s->BoundsShown = true;
  s->BoundsMethod = BoundsMethodCode::BetaBinomial;
  setWork(*s, {{215, 1, QStringLiteral("x")},
               {380.5f, 1, QStringLiteral("x")},
               {402, 1, QStringLiteral("o")},
               {560, 1, QStringLiteral("x")},
               {688.2f, 1, QStringLiteral("x")},
               {750, 1, QStringLiteral("o")},
               {842, 1, QStringLiteral("x")},
               {1010.6f, 1, QStringLiteral("x")},
               {1200, 1, QStringLiteral("o")},
               {1376, 1, QStringLiteral("x")},
               {1500, 2, QStringLiteral("o")}});
  PlotVars vars;
  PREPARE_LEVEL(*s, *s, vars);
  FIT_DATA(*s, vars, false);
  const LevelAnalysis a = analyseLevel(*s, *s, vars, false);
  ASSERT_TRUE(a.rankBounds.ok);
  ASSERT_LT(a.rankBounds.fitB, 0);
  double lastLower = INFINITY, lastUpper = INFINITY;
  for (double y = -1.9; y <= 3.9; y += 0.01) {
    const double F = std::exp(-std::exp(-y));
    const Percentile p = a.rankBounds.at(F);
    ASSERT_TRUE(p.ok) << F;
    ASSERT_FALSE(p.lowerOpen || p.upperOpen) << F;
    EXPECT_LT(p.lower, p.value) << F;
    EXPECT_GT(p.upper, p.value) << F;
    EXPECT_LE(p.lower, lastLower) << F;
    EXPECT_LE(p.upper, lastUpper) << F;
    lastLower = p.lower;
    lastUpper = p.upper;
  }
}

// Least squares on complete data and maximum likelihood on data whose last
// units are suspended at the last failure: the B10 bounds agree with the
// simulation written out above to within the simulations' own scatter.
TEST(LineBounds, PivotalBoundsAgreeWithAnIndependentSimulation) {
  {
    Level l(twentyFailures(), BoundsMethodCode::Pivotal);
    l.s->Weighting = 1;
    l.s->Simulations = 20000;
    PREPARE_LEVEL(*l.s, *l.s, l.vars);
    FIT_DATA(*l.s, l.vars, true);
    const LevelAnalysis a = l.analyse();
    ASSERT_TRUE(a.pivotal.ok);
    ASSERT_TRUE(a.blifeBounds);
    const double scale = 1 / l.vars.FitB;
    const auto [lower, upper] = ownPivotalB10(std::log(a.blife.value), scale, 20, 20, 20000, lsqRefit);
    const double width = std::log(upper / lower);
    EXPECT_NEAR(std::log(a.blife.lower), std::log(lower), 0.03 * width);
    EXPECT_NEAR(std::log(a.blife.upper), std::log(upper), 0.03 * width);
  }
  {
    std::vector<R> rows = twentyFailures();
    rows.resize(12);
    rows.push_back({rows.back().value, 8, QStringLiteral("o")});
    Level l(rows, BoundsMethodCode::Pivotal, 3);
    l.s->FitMethod = FitMethodCode::MaximumLikelihood;
    l.s->Simulations = 20000;
    const LevelAnalysis a = l.analyse();
    ASSERT_TRUE(a.ml.ok);
    ASSERT_TRUE(a.pivotal.ok);
    const auto [lower, upper] =
        ownPivotalB10(std::log(a.blife.value), 1 / a.ml.alpha, 20, 12, 20000, mleRefit);
    const double width = std::log(upper / lower);
    EXPECT_NEAR(std::log(a.blife.lower), std::log(lower), 0.03 * width);
    EXPECT_NEAR(std::log(a.blife.upper), std::log(upper), 0.03 * width);
  }
}

// The same seed gives the same bounds; the scatter between seeds shrinks
// as the simulations grow; the bounds contain the line everywhere.
TEST(LineBounds, PivotalBoundsRepeatAndConverge) {
  const auto b10 = [](std::int32_t runs, std::int32_t seed, std::int16_t fit) {
    Level l(withSuspensions(), BoundsMethodCode::Pivotal);
    l.s->FitMethod = fit;
    l.s->Simulations = runs;
    l.s->Seed = seed;
    return l.analyse();
  };
  for (const std::int16_t fit : {FitMethodCode::LeastSquares, FitMethodCode::MaximumLikelihood}) {
    const LevelAnalysis once = b10(500, 7, fit), again = b10(500, 7, fit);
    ASSERT_TRUE(once.blifeBounds);
    EXPECT_EQ(once.blife.lower, again.blife.lower);
    EXPECT_EQ(once.blife.upper, again.blife.upper);
    for (const double F : {0.001, 0.1, 0.5, 0.9, 0.999}) {
      const Percentile p = once.pivotal.at(F);
      ASSERT_TRUE(p.ok);
      EXPECT_LT(p.lower, p.value) << F;
      EXPECT_GT(p.upper, p.value) << F;
    }
    const auto spread = [&](std::int32_t runs) {
      double lo = INFINITY, hi = -INFINITY;
      for (std::int32_t seed = 1; seed <= 6; ++seed) {
        const double v = std::log(b10(runs, seed, fit).blife.lower);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      return hi - lo;
    };
    EXPECT_LT(spread(8000), 0.6 * spread(200)) << fit;
  }
}

// Interval data, a level beyond the limit and a stopped run give no bounds
// and say why; a stopped run stops the whole analysis.
TEST(LineBounds, PivotalBoundsRefuseWhatTheyCannotDo) {
  {
    Level l({{10, 2, QString()}, {20, 3, QString()}, {30, 4, QString()}, {40, 1, QString()}},
            BoundsMethodCode::Pivotal, 4);
    const LevelAnalysis a = l.analyse();
    EXPECT_FALSE(a.pivotal.ok);
    EXPECT_EQ(a.pivotal.refusal, PivotalRefusal::Interval);
    EXPECT_FALSE(a.blifeBounds);
    EXPECT_TRUE(std::isfinite(a.blife.value));
  }
  {
    Level l({{10, 3000, QStringLiteral("x")}, {20, 2001, QStringLiteral("x")}, {30, 1, QStringLiteral("x")}},
            BoundsMethodCode::Pivotal, 3);
    l.s->DataSize = 10000;
    PREPARE_LEVEL(*l.s, *l.s, l.vars);
    FIT_DATA(*l.s, l.vars, true);
    EXPECT_EQ(l.analyse().pivotal.refusal, PivotalRefusal::TooManyItems);
  }
  {
    auto s = test::makeDefaultState();
    s->XMin = 1;
    s->XMax = 1000;
    s->BoundsShown = true;
    s->BoundsMethod = BoundsMethodCode::Pivotal;
    s->LevelCount = 2;
    test::setLevel(*s, 1, twentyFailures());
    test::setLevel(*s, 2, twentyFailures());
    SimulationControl control;
    control.cancelled = true;
    auto work = std::make_unique<WorkTable>();
    const PlotAnalysis a = analysePlot(*s, *work, false, &control);
    EXPECT_TRUE(a.cancelled);
    control.cancelled = false;
    const PlotAnalysis b = analysePlot(*s, *work, false, &control);
    EXPECT_FALSE(b.cancelled);
    ASSERT_EQ(b.reports.size(), 2U);
    EXPECT_TRUE(b.reports[1].analysis.blifeBounds);
    EXPECT_EQ(control.done, 2 * s->Simulations);
  }
}
