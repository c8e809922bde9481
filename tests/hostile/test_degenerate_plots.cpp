// Degenerate levels on both papers with every fit and bound choice. "Nothing
// lost" here means: the plot is drawn or refused with a message before
// anything is drawn, every coordinate that reaches the surface is finite,
// no line leaves the surface, and every reported number is finite or
// marked as missing.

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace velk;
using velk::test::Op;
using velk::test::R;
using velk::test::RecordingSurface;
using velk::test::setLevel;

namespace {

// Turns a list of values into rows of count 1, with marks read in step with the values: 'o' makes
// a censored row and other characters a failure "x". Without marks every row is a failure. {20,
// 30, 40, 50} with "oxoo" leaves 30 as the single failure. The marks string must be at least as
// long as the list, since its length is not checked.
std::vector<R> rowsOf(std::initializer_list<float> values, const char *marks = nullptr) {
  std::vector<R> rows;
  int i = 0;
  for (float v : values) {
    const bool censored = marks && marks[i] == 'o';
    rows.push_back({v, 1, censored ? QStringLiteral("o") : QStringLiteral("x")});
    ++i;
  }
  return rows;
}

// One bad input and what to expect of it. A false refused does not promise a drawing: the test
// still accepts a refusal that gives its reason, apart from the cases it picks out by their text
// in what.
struct Degenerate {
  const char *what;
  std::function<void(SharedState &)> set;
  bool refused;  // refused before drawing on this paper
};

// Checks one finished drawing and its reports. The ASSERT leaves only this function, so after a
// coordinate that is not finite the caller goes on with its next combination; what names the
// combination in the failure text.
void expectSane(const test::PlotFixture<RecordingSurface> &p, const std::string &what) {
  // The limits already hold one unit of slack, matching the -1 on the other side.
  const double w = p.surface.scaleWidth() + 1, h = p.surface.scaleHeight() + 1;
  for (const Op &o : p.surface.ops) {
    // All six coordinates are tested whatever the kind of operation, so those a kind does not use
    // must be finite too.
    for (const double v : {o.x1, o.y1, o.x2, o.y2, o.x3, o.y3}) ASSERT_TRUE(std::isfinite(v)) << what;
    // Only lines are held to the surface; other kinds of operation may reach past it.
    if (o.kind == Op::Line) {
      for (const double x : {o.x1, o.x2}) EXPECT_TRUE(x >= -1 && x <= w) << what << " x " << x;
      for (const double y : {o.y1, o.y2}) EXPECT_TRUE(y >= -1 && y <= h) << what << " y " << y;
    }
  }
  for (const LevelReport &r : p.w.Reports) {
    // Without a line there are no fitted numbers to judge, so the report is skipped.
    if (!r.lineFormed) continue;
    for (const double v : {r.values.alpha, r.values.u, r.values.r}) EXPECT_TRUE(std::isfinite(v)) << what;
    const LevelAnalysis &a = r.analysis;
    if (a.hasLogLikelihood) {
      EXPECT_TRUE(std::isfinite(a.logLikelihood)) << what;
    }
    // The B-life and its bounds may be infinite, but not NaN; the numbers above must be finite.
    if (a.blife.ok) {
      EXPECT_FALSE(std::isnan(a.blife.value)) << what;
    }
    if (a.blifeBounds) {
      EXPECT_FALSE(std::isnan(a.blife.lower) || std::isnan(a.blife.upper)) << what;
    }
    if (a.ad.applicable) {
      EXPECT_TRUE(std::isfinite(a.ad.a2)) << what;
    }
  }
}

// Each case runs 40 times: two scales by two distributions, each with six fit and bound pairs at Y
// range 4 and one plain run at each of the other four ranges.
TEST(DegeneratePlots, EveryPaperFitAndBoundChoice) {
  const Degenerate cases[] = {
      {"all values equal",
       [](SharedState &s) {
         setLevel(s, 1, rowsOf({50, 50, 50, 50}));
       },
       false},
      {"one failure among censored rows",
       [](SharedState &s) {
         setLevel(s, 1, rowsOf({20, 30, 40, 50}, "oxoo"));
       },
       false},
      {"values far outside the axis",
       [](SharedState &s) {
         // All of these fit in a float, but the square of 2e37 does not, so sums of squares kept
         // in float would overflow.
         setLevel(s, 1, rowsOf({1e-6f, 3e5f, 7e30f, 2e37f, 9}));
       },
       false},
      {"X minimum equals maximum",
       [](SharedState &s) {
         // Replaces the axis the loop has just set, which works only because set runs after those
         // assignments.
         s.XMin = 100;
         s.XMax = 100;
         setLevel(s, 1, rowsOf({10, 20, 30}));
       },
       true},
      {"a value of 0",
       [](SharedState &s) {
         setLevel(s, 1, rowsOf({0, 20, 30}));
       },
       false},
      {"two failures far apart",
       [](SharedState &s) {
         setLevel(s, 1, rowsOf({1e-3f, 1e30f}));
       },
       false},
      {"huge counts",
       [](SharedState &s) {
         // The counts add up to 2147483653, past the largest 32-bit signed integer.
         s.DataFormat = 3;
         setLevel(s, 1,
                  {{10, 2147483647, QStringLiteral("x")},
                   {20, 1, QStringLiteral("x")},
                   {30, 5, QStringLiteral("o")}});
       },
       false},
  };
  for (const Degenerate &d : cases) {
    for (const bool logX : {false, true}) {
      for (const int dist : {1, 2}) {
        for (const int fit : {1, 2}) {
          for (const int bounds : {0, 80, 99}) {
            for (int yrange = 1; yrange <= 5; ++yrange) {
              if (yrange != 4 && (fit != 1 || bounds != 0)) continue;  // every Y range once per paper
              test::PlotFixture<RecordingSurface> p;
              p.s->LevelCount = 1;
              // A logarithmic axis cannot start at 0.
              p.s->XMin = logX ? 1 : 0;
              p.s->XMax = 100;
              p.s->XScaleKind = logX ? XScale::Logarithmic : XScale::Normal;
              p.s->DistKind = static_cast<std::int16_t>(dist);
              p.s->YRange = static_cast<std::int16_t>(yrange);
              p.s->FitMethod = static_cast<std::int16_t>(fit);
              p.s->BoundsShown = bounds;
              if (bounds) p.s->BoundsPercent = static_cast<std::int16_t>(bounds);
              p.w.AnalyseLevels = true;
              // Must stay after the common settings and before the drawing, so that a case can
              // override the axis or the data format.
              d.set(*p.s);
              const std::string what = std::string(d.what) + (logX ? " log" : " linear") + " dist " +
                                       std::to_string(dist) + " fit " + std::to_string(fit) + " bounds " +
                                       std::to_string(bounds) + " yrange " + std::to_string(yrange);
              const bool drawn = Main0809s(p.c);
              // 0 has no logarithm, so this case is refused on the logarithmic scale though its
              // refused flag is false. The comparison uses the case's text: rewording it there
              // without changing it here drops the expectation.
              const bool zeroOnLog = logX && std::string(d.what) == "a value of 0";
              const bool farOnLog = logX && std::string(d.what) == "values far outside the axis";
              if (d.refused || zeroOnLog) {
                EXPECT_FALSE(drawn) << what;
                EXPECT_FALSE(p.w.Messages.empty()) << what;
                EXPECT_TRUE(p.surface.ops.empty()) << what;
                continue;
              }
              if (!drawn) {
                // Refused with its reason, before anything was drawn.
                EXPECT_FALSE(p.w.Messages.empty()) << what;
                EXPECT_TRUE(p.surface.ops.empty()) << what;
                // Values far off a logarithmic axis are no reason to refuse: that combination has
                // to be drawn.
                EXPECT_FALSE(farOnLog) << what;
                continue;
              }
              expectSane(p, what);
            }
          }
        }
      }
    }
  }
}

// The same levels on the life families' papers with every bounds method:
// the likelihood-ratio interval and region and the pivotal refits of the
// family's own likelihood meet them too.
TEST(DegeneratePlots, LifeFamiliesWithEveryBoundsMethod) {
  // "oxox" leaves failures at 30 and 50, one more than the single failure of "oxoo".
  const std::pair<const char *, std::vector<R>> levels[] = {
      {"all values equal", rowsOf({50, 50, 50, 50})},
      {"one failure among censored rows", rowsOf({20, 30, 40, 50}, "oxoo")},
      {"two failures and censored rows", rowsOf({20, 30, 40, 50}, "oxox")},
      {"values far outside the axis", rowsOf({1e-6f, 3e5f, 7e30f, 2e37f, 9})},
      {"a value of 0", rowsOf({0, 20, 30})},
      {"two failures far apart", rowsOf({1e-3f, 1e30f})},
  };
  // Count what was really checked, since a refusal with a message also passes and the test could
  // otherwise succeed without drawing anything.
  int drawn = 0, bounded = 0;
  for (const auto &[name, rows] : levels) {
    for (const bool logX : {false, true}) {
      for (const std::int16_t dist :
           {DistKindCode::Normal, DistKindCode::Logistic, DistKindCode::Exponential}) {
        for (const std::int16_t fit : {FitMethodCode::LeastSquares, FitMethodCode::MaximumLikelihood}) {
          // Steps through the codes by number, so a method is covered only if its code lies
          // between Fisher and Pivotal. Each method adds 72 combinations: six levels, two scales,
          // three distributions and two fits.
          for (std::int16_t method = BoundsMethodCode::Fisher; method <= BoundsMethodCode::Pivotal;
               ++method) {
            test::PlotFixture<RecordingSurface> p;
            p.s->LevelCount = 1;
            p.s->DataFormat = DataFormatCode::Censored;
            p.s->XMin = logX ? 1 : 0;
            p.s->XMax = 100;
            p.s->XScaleKind = logX ? XScale::Logarithmic : XScale::Normal;
            p.s->DistKind = dist;
            p.s->FitMethod = fit;
            p.s->BoundsShown = true;
            p.s->BoundsPercent = 90;
            p.s->BoundsMethod = method;
            // The smallest permitted number keeps the simulations affordable over so many
            // combinations.
            p.s->Simulations = kMinSimulations;
            p.w.AnalyseLevels = true;
            setLevel(*p.s, 1, rows);
            const std::string what = std::string(name) + (logX ? " log" : " linear") + " dist " +
                                     std::to_string(dist) + " fit " + std::to_string(fit) + " method " +
                                     std::to_string(method);
            // No level is required to be drawn or refused here; a refusal needs only a message and
            // an untouched surface.
            if (!Main0809s(p.c)) {
              EXPECT_FALSE(p.w.Messages.empty()) << what;
              EXPECT_TRUE(p.surface.ops.empty()) << what;
              continue;
            }
            expectSane(p, what);
            ++drawn;
            // Bounds asked for may still be missing from a report, so this counts the reports that
            // have them, not the plots that requested them.
            for (const LevelReport &r : p.w.Reports) bounded += r.analysis.blifeBounds ? 1 : 0;
          }
        }
      }
    }
  }
  // Most of them are drawn, and many with bounds: the checks above ran.
  EXPECT_GT(drawn, 200);
  // If a change makes more levels go without bounds, this fails even though each single drawing
  // still passes.
  EXPECT_GT(bounded, 60);
}

}  // namespace
