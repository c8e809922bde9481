// The paper's frame: where points and the fitted line land on the surface.

#include "TestState.h"
#include "analysis/LevelPipeline.h"
#include "render/Frame.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::setWork;

namespace {

// Sets only the probability range. The tests below count on the default frame, x from 75 to 425
// and y from 30 down to 350.
FrameGeometry paperForRange4() {
  FrameGeometry g;
  setAxisRange(g, 0.999f, 0.001f);
  return g;
}

// The height scale is y = -ln(-ln F). F = 0.999 gives 6.90726 and F = 0.001 gives -1.93264, so the
// 320 units of height make 320 / 8.8399 = 36.1995 per unit of y. F = 0.5 has y = 0.36651 and lands
// at 30 + 36.1995 * 6.54075 = 266.77.
TEST(Frame, RangeFourGeometry) {
  const FrameGeometry g = paperForRange4();
  EXPECT_NEAR(g.YTop, 6.90726, 1e-5);
  EXPECT_NEAR(g.YScale, 36.1995, 1e-4);
  EXPECT_NEAR(heightOfF(g, 0.5f), 266.77, 0.005);
  EXPECT_NEAR(heightOfF(g, 0.999f), 30, 1e-4);
  EXPECT_NEAR(heightOfF(g, 0.001f), 350, 1e-3);
}

TEST(Frame, PointsArePlacedOnTheFrame) {
  auto s = test::makeDefaultState();
  s->XMin = 100;
  s->XMax = 600;
  PlotVars vars;
  SurfacePlacement at;
  setWork(*s, {{300, 1, QStringLiteral("x")}, {600, 1, QStringLiteral("x")}, {100, 1, QStringLiteral("x")}});
  PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
  const FrameGeometry g = paperForRange4();
  PLACE_POINTS(*s, vars, g, at);
  EXPECT_FLOAT_EQ(at.PointX[1], 215);  // the third grid line
  EXPECT_FLOAT_EQ(at.PointX[2], 425);
  EXPECT_FLOAT_EQ(at.PointX[3], 75);
  EXPECT_NEAR(at.PointY[2], heightOfF(g, 0.5f), 1e-4);
}

// The same line is held twice, in data units and in surface units, and the two must agree for both
// weightings and both distributions. PLACE_POINTS is not called, so the surface line may not
// depend on placed points.
TEST(Frame, SurfaceLineIsTheDataLineOnTheFrame) {
  for (int weighting : {1, 2}) {
    for (int dist : {1, 2}) {
      auto s = test::makeDefaultState();
      s->Weighting = static_cast<std::int16_t>(weighting);
      s->DistKind = static_cast<std::int16_t>(dist);
      s->XMin = 0;
      s->XMax = 200;
      PlotVars vars;
      SurfacePlacement at;
      setWork(*s, {{12, 1, QStringLiteral("x")},
                   {35, 1, QStringLiteral("x")},
                   {47, 1, QStringLiteral("o")},
                   {60, 1, QStringLiteral("x")},
                   {88, 1, QStringLiteral("x")},
                   {140, 1, QStringLiteral("x")}});
      s->DataFormat = 2;
      PREPARE_LEVEL(*s, *s, vars);
      const FrameGeometry g = paperForRange4();
      FIT_DATA(*s, vars, false);
      FIT_SURFACE(*s, vars, g, at);
      ASSERT_TRUE(vars.LineFormed);
      for (double x : {0.0, 50.0, 200.0}) {
        const double y = vars.FitA + vars.FitB * x;
        const double xs = g.X0 + g.XW * x / 200.0;
        // Surface heights of the line count upwards from the bottom edge: y = YTop gives the full
        // 320, the lowest y gives 0.
        const double h = g.YW - g.YScale * (g.YTop - y);
        EXPECT_NEAR(at.ScreenFitA + at.ScreenFitB * xs, h, 1e-3) << weighting << " " << dist << " " << x;
      }
      // The line falls for this kind, yet alpha and r are reported without the sign. The mean lies
      // below u by Euler's constant over alpha: u = 100 and alpha = 0.05 give 88.456.
      if (dist == 2) {
        EXPECT_LT(vars.FitB, 0.f);
        const LegendValues v = legendValues(vars.FitA, vars.FitB, vars.FitR);
        EXPECT_GT(v.alpha, 0.0);
        EXPECT_GE(v.r, 0.0);
        EXPECT_NEAR(v.mean, v.u - 0.57721566 / v.alpha, 1e-3);
      }
    }
  }
}

// Equal values form no line; extreme ones a line or none; in both cases
// nothing placed or fitted is non-finite.
TEST(Frame, DegenerateLevelsStayFinite) {
  // The second level spans 3e38 - (-3e38) = 6e38, more than a single can hold, so a difference
  // taken in single precision would become infinite.
  const std::vector<test::R> levels[] = {
      {{25, 1, QStringLiteral("x")}, {25, 1, QStringLiteral("x")}, {25, 1, QStringLiteral("x")}},
      {{-3e38f, 1, QStringLiteral("x")}, {3e38f, 1, QStringLiteral("x")}, {1, 1, QStringLiteral("x")}},
  };
  for (int weighting : {1, 2}) {
    for (size_t k = 0; k < std::size(levels); ++k) {
      auto s = test::makeDefaultState();
      s->Weighting = static_cast<std::int16_t>(weighting);
      PlotVars vars;
      SurfacePlacement at;
      setWork(*s, levels[k]);
      SORT_WORK(*s, *s, 3);
      PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
      const FrameGeometry g = paperForRange4();
      FIT_DATA(*s, vars, false);
      PLACE_POINTS(*s, vars, g, at);
      FIT_SURFACE(*s, vars, g, at);
      if (k == 0) {
        EXPECT_FALSE(vars.LineFormed);
      }
      // Checked without a line too, so the fit must leave finite numbers behind even when it gives
      // up.
      for (float v : {vars.FitA, vars.FitB, vars.FitR, at.ScreenFitA, at.ScreenFitB})
        EXPECT_TRUE(std::isfinite(v));
      for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(at.PointX[i]));
        EXPECT_TRUE(std::isfinite(at.PointY[i]));
      }
      if (vars.LineFormed) {
        const LegendValues v = legendValues(vars.FitA, vars.FitB, vars.FitR);
        for (double d : {v.alpha, v.u, v.mean, v.variance, v.r}) EXPECT_TRUE(std::isfinite(d));
      }
    }
  }
}

// On a logarithmic axis each point stands at the decimal logarithm of its
// value, and the surface line is the line fitted on ln t.
TEST(Frame, LogarithmicAxis) {
  // The 350 units of width cover ten decades, 35 each, so e^10 = 10^4.3429 stands at 75 + 35 *
  // 0.3429 = 87.
  for (int weighting : {1, 2}) {
    auto s = test::makeDefaultState();
    s->Weighting = static_cast<std::int16_t>(weighting);
    PlotVars vars;
    SurfacePlacement at;
    setWork(*s, {{std::exp(10.0f), 1, QStringLiteral("x")},
                 {std::exp(20.0f), 1, QStringLiteral("x")},
                 {std::exp(30.0f), 1, QStringLiteral("x")}});
    PLOTTING_POSITIONS(*s, *s, vars, PositionMethod::MedianRanks);
    FrameGeometry g = paperForRange4();
    g.LogX = true;
    g.LogLow = 4;  // 10^4 to 10^14: e^10 to e^30 lie inside
    g.LogHigh = 14;
    FIT_DATA(*s, vars, true);
    PLACE_POINTS(*s, vars, g, at);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(at.PointX[i], 75 + 35 * (std::log10(static_cast<double>(vars.PointValue[i])) - 4), 1e-3);
    }
    FIT_SURFACE(*s, vars, g, at);
    ASSERT_TRUE(vars.LineFormed);
    // The point t = e^20 seen from both sides: on the paper it is at log10 t = 20 / ln 10 = 8.686,
    // so x is about 239, while the fitted line takes ln t = 20 itself.
    const double x = 75 + 35 * (20 / std::log(10.0) - 4);
    const double h = at.ScreenFitA + at.ScreenFitB * x;
    const double y = vars.FitA + vars.FitB * 20.0;
    EXPECT_NEAR(h, 320 - g.YScale * (g.YTop - y), 1e-3);
  }
}

}  // namespace
