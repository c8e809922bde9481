#include "ScriptedPrompts.h"
#include "TestState.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "analysis/WorkTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::R;
using velk::test::setWork;

namespace {

// Three points at 10, 20, 30 with the exact median ranks of N = 3.
void threePoints(SharedState &s, PlotVars &vars) {
  setWork(s, {{10, 1, QStringLiteral("x")}, {20, 1, QStringLiteral("x")}, {30, 1, QStringLiteral("x")}});
  PLOTTING_POSITIONS(s, s, vars, PositionMethod::MedianRanks);
}

TEST(LineFit, ThreePointsUnweightedAndWeighted) {
  struct Case {
    int weighting;
    double fitB, fitA, r;
  };
  const Case cases[] = {{1, 0.0967368, -1.476333, 0.996587}, {2, 0.1007494, -1.581906, 0.996045}};
  for (const Case &c : cases) {
    auto s = test::makeDefaultState();
    s->Weighting = static_cast<std::int16_t>(c.weighting);
    PlotVars vars;
    threePoints(*s, vars);
    FIT_DATA(*s, vars, false);
    ASSERT_TRUE(vars.LineFormed);
    EXPECT_NEAR(vars.FitB, c.fitB, 5e-7);
    EXPECT_NEAR(vars.FitA, c.fitA, 5e-6);
    EXPECT_NEAR(vars.FitR, c.r, 5e-7);
  }
}

// Y on X: the slope and intercept of the variate regressed on the value,
// written out here from the sums; r is the same both ways, and the paper's
// line (X on Y) is the steeper, by 1/r^2.
TEST(LineFit, YOnXIsTheVariateRegressedOnTheValue) {
  for (const int weighting : {1, 2}) {
    auto s = test::makeDefaultState();
    s->Weighting = static_cast<std::int16_t>(weighting);
    PlotVars xOnY, yOnX;
    setWork(*s, {{12, 1, QStringLiteral("x")},
                 {19, 1, QStringLiteral("x")},
                 {33, 1, QStringLiteral("x")},
                 {35, 1, QStringLiteral("x")},
                 {61, 1, QStringLiteral("x")}});
    PLOTTING_POSITIONS(*s, *s, xOnY, PositionMethod::MedianRanks);
    yOnX = xOnY;
    FIT_DATA(*s, xOnY, false);
    s->Regression = RegressionCode::YOnX;
    FIT_DATA(*s, yOnX, false);
    ASSERT_TRUE(xOnY.LineFormed && yOnX.LineFormed);
    const WeightBounds bounds(*s);
    double sw = 0, sx = 0, sy = 0;
    for (int i = 1; i <= 5; ++i) {
      const double y = -std::log(-std::log(static_cast<double>(yOnX.PointF[i])));
      const double w = bounds.weightOf(y);
      sw += w;
      sx += w * yOnX.PointValue[i];
      sy += w * y;
    }
    double cxx = 0, cxy = 0, cyy = 0;
    for (int i = 1; i <= 5; ++i) {
      const double y = -std::log(-std::log(static_cast<double>(yOnX.PointF[i])));
      const double w = bounds.weightOf(y), dx = yOnX.PointValue[i] - sx / sw, dy = y - sy / sw;
      cxx += w * dx * dx;
      cxy += w * dx * dy;
      cyy += w * dy * dy;
    }
    const double b = cxy / cxx;
    EXPECT_NEAR(yOnX.FitB, b, 1e-6 * b) << weighting;
    EXPECT_NEAR(yOnX.FitA, sy / sw - b * sx / sw, 1e-5) << weighting;
    EXPECT_NEAR(yOnX.FitR, cxy / std::sqrt(cxx * cyy), 1e-6) << weighting;
    EXPECT_NEAR(yOnX.FitR, xOnY.FitR, 1e-6);
    EXPECT_NEAR(yOnX.FitB / xOnY.FitB, yOnX.FitR * yOnX.FitR, 1e-6);
  }
}

TEST(LineFit, LegendParametersOfTheThreePoints) {
  auto s = test::makeDefaultState();
  s->Weighting = 1;
  PlotVars vars;
  threePoints(*s, vars);
  FIT_DATA(*s, vars, false);
  const LegendValues v = legendValues(vars.FitA, vars.FitB, vars.FitR);
  EXPECT_NEAR(v.alpha, 0.0967368, 5e-7);
  EXPECT_NEAR(v.u, 15.26134, 5e-5);
  EXPECT_NEAR(v.mean, 21.22820, 5e-5);
  EXPECT_NEAR(v.variance, 175.7781, 5e-4);
  EXPECT_NEAR(v.r, 0.996587, 5e-7);
}

TEST(LineFit, WeightClassesIncludeTheirUpperBound) {
  auto s = test::makeDefaultState();
  const std::pair<float, int> cases[] = {{0.005f, 1}, {0.01f, 1},     {0.1f, 2},  {0.206299f, 3},
                                         {0.5f, 5},   {0.793701f, 8}, {0.99f, 9}, {0.995f, 10}};
  for (const auto &[f, k] : cases) EXPECT_EQ(weightClass(*s, YptSetF(f)), k) << f;
  EXPECT_EQ(s->WeightBinW[weightClass(*s, YptSetF(0.1f))], 0.1f);
  EXPECT_EQ(s->WeightBinW[weightClass(*s, YptSetF(0.995f))], 0.38f);
}

TEST(LineFit, ValuesFarFromZeroKeepTheirDigits) {
  // The same spread shifted by a million must give the same slope.
  auto fitB = [](float offset) {
    auto s = test::makeDefaultState();
    s->Weighting = 1;
    s->XMin = offset;
    s->XMax = offset + 100;
    PlotVars vars;
    setWork(*s, {{offset + 1, 1, QStringLiteral("x")},
                 {offset + 3, 1, QStringLiteral("x")},
                 {offset + 4, 1, QStringLiteral("x")},
                 {offset + 8, 1, QStringLiteral("x")}});
    PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
    FIT_DATA(*s, vars, false);
    return std::pair(vars.FitB, vars.FitR);
  };
  const auto [b0, r0] = fitB(0);
  const auto [b1, r1] = fitB(1000000);
  EXPECT_NEAR(b1 / b0, 1.0, 1e-6);
  EXPECT_NEAR(r1, r0, 1e-6);
}

}  // namespace

namespace {

// On a logarithmic axis the line is fitted on ln t: values e^10, e^20 and
// e^30 give the line of 10, 20 and 30 on the linear axis.
TEST(LogLineFit, FitsTheNaturalLogarithmOfTheValues) {
  for (int weighting : {1, 2}) {
    auto lin = test::makeDefaultState();
    auto log = test::makeDefaultState();
    lin->Weighting = log->Weighting = static_cast<std::int16_t>(weighting);
    PlotVars linVars, logVars;
    threePoints(*lin, linVars);
    FIT_DATA(*lin, linVars, false);
    setWork(*log, {{std::exp(10.0f), 1, QStringLiteral("x")},
                   {std::exp(20.0f), 1, QStringLiteral("x")},
                   {std::exp(30.0f), 1, QStringLiteral("x")}});
    PLOTTING_POSITIONS(*log, *log, logVars, PositionMethod::MedianRanks);
    FIT_DATA(*log, logVars, true);
    ASSERT_TRUE(logVars.LineFormed);
    EXPECT_NEAR(logVars.FitB, linVars.FitB, 2e-6) << weighting;
    EXPECT_NEAR(logVars.FitA, linVars.FitA, 2e-5) << weighting;
    EXPECT_NEAR(logVars.FitR, linVars.FitR, 1e-6) << weighting;
  }
}

// Weibull and Frechet moments against values of the gamma function known
// in closed form or to many places: G(1/2) = sqrt(pi),
// G(1/3) = 2.678938534707747, G(2/3) = 1.354117939426400.
TEST(LogLineFit, MomentsOfTheValue) {
  const double pi = 3.14159265358979;
  const double g13 = 2.678938534707747, g23 = 1.354117939426400;
  struct Case {
    bool minimum;
    double m, eta;
    bool hasMean, hasVariance;
    double mean, variance;
  };
  const Case cases[] = {
      {true, 1, 50, true, true, 50, 2500},                                    // exponential
      {true, 2, 10, true, true, 10 * std::sqrt(pi) / 2, 100 * (1 - pi / 4)},  // Rayleigh
      {true, 0.5, 3, true, true, 3 * 2, 9 * (24 - 4)},                        // G(3), G(5)
      {false, 3, 1, true, true, g23, g13 - g23 * g23},
      {false, 2, 4, true, false, 4 * std::sqrt(pi), 0},
      {false, 1, 4, false, false, 0, 0},
      {false, 0.5, 4, false, false, 0, 0},
  };
  for (const Case &c : cases) {
    // The line on ln t: b = -m for the minimum (descending ranks), +m for
    // the maximum; a = -b ln eta.
    const float b = static_cast<float>(c.minimum ? -c.m : c.m);
    const float a = static_cast<float>(-b * std::log(c.eta));
    const LegendValues v = logLegendValues(a, b, 0.99f, c.minimum);
    EXPECT_TRUE(v.logX);
    EXPECT_NEAR(v.shape, c.m, 1e-7);
    EXPECT_NEAR(v.scale / c.eta, 1, 1e-6);
    EXPECT_NEAR(v.u, std::log(c.eta), 1e-6);
    EXPECT_EQ(v.hasMean, c.hasMean) << c.minimum << " " << c.m;
    EXPECT_EQ(v.hasVariance, c.hasVariance) << c.minimum << " " << c.m;
    if (c.hasMean) {
      EXPECT_NEAR(v.mean / c.mean, 1, 1e-6) << c.m;
    }
    if (c.hasVariance) {
      EXPECT_NEAR(v.variance / c.variance, 1, 1e-6) << c.m;
    }
  }
  // A very steep Weibull: the variance tends to (pi^2 / 6) (eta / m)^2,
  // which the plain difference of gamma values would lose to cancellation.
  const LegendValues steep = logLegendValues(0, -1e5f, 1, true);
  EXPECT_NEAR(steep.variance / (pi * pi / 6 / 1e10), 1, 1e-4);
}

}  // namespace
