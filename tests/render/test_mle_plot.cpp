// The maximum-likelihood fit on the paper: its line, its bounds, its legend
// and its reports; and the default least-squares plot left exactly as it
// was.

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::Op;
using velk::test::qs;
using velk::test::R;
using velk::test::RecordingSurface;

namespace {

// The data are one level of eleven values, with rows 7 and 10 (150 and 260) marked "o" and the
// other nine "x". A logarithmic axis starts at 10 instead of 0, because zero has no logarithm.
struct MlePlot : test::PlotFixture<RecordingSurface> {
  explicit MlePlot(int dist = 1, bool logX = false) {
    s->DistKind = static_cast<std::int16_t>(dist);
    s->LevelCount = 1;
    s->XMin = logX ? 10 : 0;
    s->XMax = 400;
    s->XScaleKind = logX ? XScale::Logarithmic : XScale::Normal;
    const float values[] = {16, 34, 53, 75, 93, 120, 150, 180, 210, 260, 300};
    int r = 0;
    for (float v : values) {
      ++r;
      s->LevelValue(r, 1) = v;
      s->LevelCountOf(r, 1) = 1;
      s->LevelMark(r, 1) = r == 7 || r == 10 ? QStringLiteral("o") : QStringLiteral("x");
    }
    // LevelNextRow is one past the last filled row. r ends at 11 here, so it becomes 12.
    s->LevelNextRow[1] = r + 1;
  }
  // Picks the fitted line and its bounds out of the recording: unruled lines in level 1's colour.
  // With the bounds off, the result is the baseline that the bounded plot is counted against.
  std::vector<Op> levelLines() const {
    std::vector<Op> out;
    for (const Op &o : surface.of(Op::Line)) {
      if (!o.ruled && o.colour == s->LevelStyle[1].Color) out.push_back(o);
    }
    return out;
  }
};

// The surface line of a fit drawn as it stands is the same line the points'
// least-squares fit gives in surface units.
TEST(MlePlot, TheLineOfAFitAsItStandsIsTheRefittedLine) {
  for (const bool logX : {false, true}) {
    for (const int dist : {1, 2}) {
      MlePlot p(dist, logX);
      ASSERT_TRUE(Main0809s(p.c));
      const SurfacePlacement &fitted = p.w.Placed;
      // A copy, so that working the line out again leaves the plot's own variables as the drawing
      // left them.
      PlotVars vars = p.w.Level;
      SurfacePlacement asItStands;
      SURFACE_LINE_OF_FIT(*p.s, vars, p.w.Frame, asItStands);
      ASSERT_TRUE(vars.LineFormed);
      // The slope may differ by one part in ten thousand of itself, whereas the intercept below
      // has a fixed tolerance of 0.01 surface units.
      EXPECT_NEAR(asItStands.ScreenFitB, fitted.ScreenFitB, 1e-4 * std::fabs(fitted.ScreenFitB))
          << logX << dist;
      EXPECT_NEAR(asItStands.ScreenFitA, fitted.ScreenFitA, 1e-2) << logX << dist;
    }
  }
}

TEST(MlePlot, DrawsTheMaximumLikelihoodLineWithItsBoundsAndSaysSo) {
  for (const bool logX : {false, true}) {
    for (const int dist : {1, 2}) {
      const std::string what = std::string(logX ? "log " : "linear ") + std::to_string(dist);
      // The least-squares plot comes first because its line count is what the two
      // maximum-likelihood plots are compared with.
      MlePlot lsq(dist, logX);
      ASSERT_TRUE(Main0809s(lsq.c)) << what;
      EXPECT_NE(lsq.surface.text(qs(u"水準 :1")), nullptr) << what;
      EXPECT_FALSE(lsq.w.Reports[0].analysed) << what;
      const size_t lsqLines = lsq.levelLines().size();

      MlePlot mle(dist, logX);
      mle.s->FitMethod = FitMethodCode::MaximumLikelihood;
      ASSERT_TRUE(Main0809s(mle.c)) << what;
      ASSERT_NE(mle.surface.text(qs(u"水準 :1 [最尤法]")), nullptr) << what;
      const LevelReport &report = mle.w.Reports[0];
      ASSERT_TRUE(report.analysed && report.analysis.ml.ok) << what;
      EXPECT_NEAR(report.values.alpha, report.analysis.ml.alpha, 1e-5 * report.analysis.ml.alpha) << what;
      EXPECT_EQ(mle.levelLines().size(), lsqLines) << what;
      // The line drawn is the maximum-likelihood line: its surface points
      // sit where the fit puts the values.
      const Op line = mle.levelLines().front();
      // Both ends of the line are turned back from surface x to a data value, put through the fit,
      // and turned into a height again. On the linear axis an end halfway across the frame stands
      // for 200, the middle of 0 to 400.
      for (const double xs : {line.x1, line.x2}) {
        const double t = std::pow(10.0, mle.w.Frame.LogLow + (xs - mle.w.Frame.left()) /
                                                                 (mle.w.Frame.right() - mle.w.Frame.left()) *
                                                                 (mle.w.Frame.LogHigh - mle.w.Frame.LogLow));
        // The fit on a logarithmic axis works in natural logarithms, although the frame keeps its
        // limits as powers of ten.
        const double x = logX ? std::log(t)
                              : mle.s->XMin + (xs - mle.w.Frame.left()) /
                                                  (mle.w.Frame.right() - mle.w.Frame.left()) *
                                                  (mle.s->XMax - mle.s->XMin);
        const double y = report.analysis.ml.fitA + report.analysis.ml.fitB * x;
        // The extreme-value distribution function of the reduced value y: y = 0 gives F = exp(-1),
        // about 0.368.
        const double F = std::exp(-std::exp(-y));
        EXPECT_NEAR(heightOfF(mle.w.Frame, static_cast<float>(F)), xs == line.x1 ? line.y1 : line.y2, 0.05)
            << what;
      }

      MlePlot bounded(dist, logX);
      bounded.s->FitMethod = FitMethodCode::MaximumLikelihood;
      bounded.s->BoundsShown = true;
      ASSERT_TRUE(Main0809s(bounded.c)) << what;
      const std::vector<Op> lines = bounded.levelLines();
      // The bounds are curves drawn as many short pieces, so they must add more than forty lines
      // to the count without them.
      EXPECT_GT(lines.size(), lsqLines + 40) << what;
      for (const Op &o : lines) {
        EXPECT_GE(std::min(o.x1, o.x2), bounded.w.Frame.left() - 1e-6) << what;
        EXPECT_LE(std::max(o.x1, o.x2), bounded.w.Frame.right() + 1e-6) << what;
        // Heights are checked for being finite and not for lying within the frame, unlike the x
        // ends above.
        EXPECT_TRUE(std::isfinite(o.y1) && std::isfinite(o.y2)) << what;
      }
    }
  }
}

TEST(MlePlot, ARefusedFitDrawsNoLineAndSaysWhy) {
  MlePlot p;
  p.s->FitMethod = FitMethodCode::MaximumLikelihood;
  // Leaves rows 1 and 2 as the two failures.
  for (int r = 1; r <= 11; ++r) p.s->LevelMark(r, 1) = r <= 2 ? QStringLiteral("x") : QStringLiteral("o");
  // Row 2 changes from 34 to 16, so the two failures share one value and the fit has no spread to
  // work with.
  p.s->LevelValue(2, 1) = p.s->LevelValue(1, 1);
  // A refused fit does not fail the plot: the call still returns true, and the refusal shows in
  // the report, the messages and the legend.
  ASSERT_TRUE(Main0809s(p.c));
  EXPECT_FALSE(p.w.Reports[0].lineFormed);
  EXPECT_TRUE(p.levelLines().empty());
  ASSERT_FALSE(p.w.Messages.empty());
  EXPECT_EQ(p.w.Messages.back().text, qs(u"水準 1: 最尤推定には異なる故障値が2つ以上必要です。"));
  EXPECT_NE(p.surface.text(qs(u" 直線なし")), nullptr);
  // Every reason has its text.
  for (MlRefusal why : {MlRefusal::TooFewFailures, MlRefusal::NotPositive, MlRefusal::NoConvergence}) {
    EXPECT_FALSE(mlRefusalText(why).isEmpty()) << static_cast<int>(why);
  }
}

}  // namespace
