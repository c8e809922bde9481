/*
 * Runs the plot from the level store through to the drawing and checks what comes out. A fixture
 * fills three levels, a test changes the shared state before it calls Main0809s, and the outcome
 * is then read from the messages, the reports and the surface. Input that is refused up front must
 * leave the surface untouched, while trouble found later leaves the paper drawn. The same work can
 * be done in two steps, analysePlot and then drawPlot, and both ways are covered. The last tests
 * check the image surface by its pixels, without any plot.
 */
#include "PlotFixture.h"
#include "render/ImageSurface.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::Op;
using velk::test::qs;
using velk::test::R;
using velk::test::RecordingSurface;
using velk::test::setLevel;

namespace {

// Rows for setLevel in which each value occurs once and is marked "x".
std::vector<R> failures(std::initializer_list<float> values) {
  std::vector<R> rows;
  for (float v : values) rows.push_back({v, 1, QStringLiteral("x")});
  return rows;
}

// The surface is a parameter so that the same data can be recorded as operations or painted as
// pixels. The base class depends on it too, so s has to be brought in by name before it can be
// used unqualified. Level 2 has one "o" row, which makes it plot by hazard where level 1 goes by
// median ranks.
template <typename Surface>
struct Driver : test::PlotFixture<Surface> {
  using test::PlotFixture<Surface>::s;
  Driver() {
    setLevel(*s, 1, failures({10, 20, 30}));
    setLevel(*s, 2,
             {{15, 1, QStringLiteral("x")},
              {25, 1, QStringLiteral("o")},
              {35, 1, QStringLiteral("x")},
              {45, 1, QStringLiteral("x")}});
    setLevel(*s, 3, failures({40, 55, 60, 80}));
  }
};

TEST(PlotDriver, RefusesShortLevelsBeforeDrawingAnything) {
  struct Case {
    int shortLevel, emptyLevel, levelCount;
    const char16_t *message;  // nullptr: plotted
  };
  // The lowest bad level is the one named: with level 2 short and level 3 empty, the message is
  // about level 2.
  const Case cases[] = {
      {2, 0, 3, u"データの数が不足しています。水準2"},
      {2, 3, 3, u"データの数が不足しています。水準2"},
      {0, 3, 3, u"データの数が不足しています。水準3"},
      {0, 3, 2, nullptr},  // levels above LevelCount are not checked
      {0, 4, 3, nullptr},
  };
  for (const Case &k : cases) {
    Driver<RecordingSurface> d;
    d.s->LevelCount = static_cast<std::int16_t>(k.levelCount);
    // A single row is too short to plot.
    if (k.shortLevel) setLevel(*d.s, k.shortLevel, failures({12}));
    // A next row of 1 means that the level holds no rows.
    if (k.emptyLevel) d.s->LevelNextRow[k.emptyLevel] = 1;
    const bool drawn = Main0809s(d.c);
    if (k.message) {
      EXPECT_FALSE(drawn);
      // Not even the clearing of the surface may be recorded, so an earlier picture would survive
      // the refusal.
      EXPECT_TRUE(d.surface.ops.empty());
      ASSERT_EQ(d.w.Messages.size(), 1u);
      EXPECT_EQ(d.w.Messages[0].text, qs(k.message));
      EXPECT_EQ(d.w.Messages[0].title, QString());
    } else {
      EXPECT_TRUE(drawn);
      EXPECT_TRUE(d.w.Messages.empty()) << d.messageTexts().join(u'|').toStdString();
      EXPECT_EQ(static_cast<int>(d.w.Reports.size()), k.levelCount);
    }
  }
}

TEST(PlotDriver, RefusesAnXRangeOfNoWidthAndValuesNoSingleHolds) {
  {
    Driver<RecordingSurface> d;
    d.s->XMin = 50;
    d.s->XMax = 50;
    EXPECT_FALSE(Main0809s(d.c));
    EXPECT_TRUE(d.surface.ops.empty());
    ASSERT_EQ(d.w.Messages.size(), 1u);
    EXPECT_EQ(d.w.Messages[0].text, qs(u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"));
  }
  {
    Driver<RecordingSurface> d;
    // The row comes first and the level second, as the message confirms: level 3, row 2.
    d.s->LevelValue(2, 3) = INFINITY;
    EXPECT_FALSE(Main0809s(d.c));
    EXPECT_TRUE(d.surface.ops.empty());
    ASSERT_EQ(d.w.Messages.size(), 1u);
    EXPECT_EQ(d.w.Messages[0].text, qs(u"扱えない数値があります。水準3 の 2 行目"));
  }
}

TEST(PlotDriver, TooFewHazardPointsStopAfterThePaper) {
  Driver<RecordingSurface> d;
  d.s->LevelCount = 2;
  // Three rows pass the check on the amount of data, but the two "o" rows give no hazard point, so
  // one point is left. That shows only once the level is analysed.
  setLevel(*d.s, 1,
           {{10, 1, QStringLiteral("x")}, {20, 1, QStringLiteral("o")}, {30, 1, QStringLiteral("o")}});
  // The call returns true although no level is plotted, so callers have to look at the messages
  // and reports as well.
  EXPECT_TRUE(Main0809s(d.c));
  EXPECT_TRUE(d.w.PaperDrawn);
  // Level 2 has enough points but gets no report either: the plot stops at the first level that
  // fails.
  EXPECT_TRUE(d.w.Reports.empty());
  ASSERT_EQ(d.w.Messages.size(), 1u);
  // The refusal names the level.
  EXPECT_EQ(d.w.Messages[0].text, qs(u"データが不足です。水準1"));
  EXPECT_EQ(d.w.Messages[0].title, QString());
  EXPECT_TRUE(d.surface.of(Op::Circle).empty());
  EXPECT_EQ(d.surface.text(qs(u"水準 :1")), nullptr);
}

TEST(PlotDriver, PlotsEveryLevelAndReportsItsParameters) {
  Driver<RecordingSurface> d;
  d.s->Weighting = 1;
  ASSERT_TRUE(Main0809s(d.c));
  ASSERT_EQ(d.w.Reports.size(), 3u);
  const LevelReport &one = d.w.Reports[0];
  EXPECT_EQ(one.method, PositionMethod::MedianRanks);
  EXPECT_EQ(one.points, 3);
  EXPECT_TRUE(one.lineFormed);
  EXPECT_NEAR(one.values.alpha, 0.0967368, 5e-7);
  EXPECT_NEAR(one.values.u, 15.26134, 5e-5);
  EXPECT_NEAR(one.values.r, 0.996587, 5e-7);
  EXPECT_EQ(d.w.Reports[1].method, PositionMethod::Hazard);
  // Four rows give three points, because the "o" row at 25 is not plotted itself.
  EXPECT_EQ(d.w.Reports[1].points, 3);
  // Markers by level: circles (1, 3 of them), boxes (2), triangles (3).
  EXPECT_EQ(d.surface.of(Op::Circle).size(), 3u);
  EXPECT_EQ(d.surface.of(Op::Box).size(), 3u);
  ASSERT_NE(d.surface.text(qs(u"水準 :3")), nullptr);
  // The plot's own work table holds the last level; the shared one and
  // the data-entry screen's cursor are as they were.
  EXPECT_EQ(d.w.Work.NextRow, 5);
  EXPECT_EQ(d.s->CurLevel, 1);
  EXPECT_EQ(d.s->NextRow, 1);
}

// The analysis alone, with no surface at all, is what the paper is drawn
// from: the drawing's reports are its reports (plus the points the paper
// could not show), and the drawing says its messages after the analysis's.
TEST(PlotDriver, TheAnalysisAloneGivesTheReportsTheDrawingShows) {
  for (const std::int16_t fit : {FitMethodCode::LeastSquares, FitMethodCode::MaximumLikelihood}) {
    Driver<RecordingSurface> d;
    d.s->FitMethod = fit;
    d.s->XMax = 50;  // level 3 reaches beyond the axis
    WorkTable work;
    // The table is the caller's, apart from the fixture's own, so the analysis needs neither the
    // drawing context nor a surface.
    const PlotAnalysis a = analysePlot(*d.s, work, true);
    ASSERT_FALSE(a.refused);
    ASSERT_TRUE(a.everyLevelAnalysed());
    ASSERT_EQ(a.reports.size(), 3u);
    ASSERT_EQ(a.lines.size(), 3u);
    EXPECT_TRUE(a.censored);
    EXPECT_EQ(work.NextRow, 5);  // the caller's table holds the last level
    ASSERT_TRUE(drawPlot(d.c, a));
    ASSERT_EQ(d.w.Reports.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const LevelReport &drawn = d.w.Reports[i];
      EXPECT_EQ(drawn.level, a.reports[i].level);
      EXPECT_EQ(drawn.points, a.reports[i].points);
      // Compared exactly, without a tolerance: the drawing must take over the analysis's numbers
      // and not work them out anew.
      EXPECT_EQ(drawn.values.alpha, a.reports[i].values.alpha) << fit;
      EXPECT_EQ(drawn.values.u, a.reports[i].values.u) << fit;
      EXPECT_EQ(drawn.analysis.ml.fitA, a.reports[i].analysis.ml.fitA);
    }
    EXPECT_EQ(a.reports[2].outsideX, 0);
    // Of level 3's values 40, 55, 60 and 80, the last three lie beyond the axis end of 50. The
    // analysis above counts none, as this count belongs to the drawing.
    EXPECT_EQ(d.w.Reports[2].outsideX, 3);
    ASSERT_EQ(d.w.Messages.size(), a.messages.size() + 1) << fit;
    EXPECT_TRUE(d.w.Messages.back().note);
    EXPECT_EQ(d.w.Messages.back().text,
              qs(u"X軸の範囲の外にあるため描かれていない点があります。\n水準3: 3 点"));
  }
  // A refused analysis draws nothing and says why.
  Driver<RecordingSurface> d;
  // An axis of no width is enough to have the analysis refused.
  d.s->XMax = d.s->XMin;
  WorkTable work;
  const PlotAnalysis refused = analysePlot(*d.s, work, false);
  EXPECT_TRUE(refused.refused);
  EXPECT_TRUE(refused.reports.empty());
  ASSERT_EQ(refused.messages.size(), 1u);
  // Handing a refused analysis to drawPlot is allowed: it returns false and passes the message on.
  EXPECT_FALSE(drawPlot(d.c, refused));
  EXPECT_TRUE(d.surface.ops.empty());
  ASSERT_EQ(d.w.Messages.size(), 1u);
  EXPECT_EQ(d.w.Messages[0].text, refused.messages[0].text);
}

TEST(PlotDriver, AllEqualValuesDrawMarkersButNoLine) {
  Driver<RecordingSurface> d;
  d.s->LevelCount = 1;
  // With no spread in x the points stand on one vertical, which has no finite slope.
  setLevel(*d.s, 1, failures({30, 30, 30}));
  ASSERT_TRUE(Main0809s(d.c));
  ASSERT_EQ(d.w.Reports.size(), 1u);
  EXPECT_FALSE(d.w.Reports[0].lineFormed);
  EXPECT_EQ(d.surface.of(Op::Circle).size(), 3u);
  // No line at all may have the level's colour, whereas the circles must still be there.
  for (const Op &o : d.surface.of(Op::Line)) EXPECT_NE(o.colour, d.s->LevelStyle[1].Color);
  EXPECT_NE(d.surface.text(qs(u" 直線なし")), nullptr);
  for (const Op &o : d.surface.ops) {
    // A division by the zero spread would show up here as an infinite or undefined coordinate.
    for (double v : {o.x1, o.y1, o.x2, o.y2}) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(PlotDriver, CountedRowsTooManyToSplitArePlottedUnsplit) {
  Driver<RecordingSurface> d;
  d.s->LevelCount = 1;
  d.s->DataFormat = 3;
  // Splitting these counts would take 600 + 600 = 1200 rows. The plot keeps the two rows as they
  // are, hence two points below, and tells the user so.
  setLevel(*d.s, 1, {{10, 600, QStringLiteral("x")}, {20, 600, QStringLiteral("x")}});
  ASSERT_TRUE(Main0809s(d.c));
  ASSERT_EQ(d.w.Messages.size(), 1u);
  EXPECT_EQ(d.w.Messages[0].text, qs(u"データサイズが範囲を越えました。水準1"));
  ASSERT_EQ(d.w.Reports.size(), 1u);
  EXPECT_EQ(d.w.Reports[0].points, 2);
}

TEST(PlotDriver, EveryFormatAndBothDistributionsGiveFiniteResults) {
  for (int format = 1; format <= 4; ++format) {
    for (int dist : {1, 2}) {
      for (int range = 1; range <= 5; ++range) {
        Driver<RecordingSurface> d;
        d.s->DataFormat = static_cast<std::int16_t>(format);
        d.s->DistKind = static_cast<std::int16_t>(dist);
        d.s->YRange = static_cast<std::int16_t>(range);
        // Level 3 mixes counts above one, a tie at 55 and the marks "A" and "o(A)", so that each
        // of the 40 combinations meets them.
        setLevel(*d.s, 3,
                 {{40, 2, QStringLiteral("x")},
                  {55, 1, QStringLiteral("A")},
                  {55, 3, QStringLiteral("o")},
                  {60, 1, QStringLiteral("x")},
                  {80, 2, QStringLiteral("o(A)")}});
        ASSERT_TRUE(Main0809s(d.c));
        EXPECT_EQ(d.w.Reports.size(), 3u) << format << dist << range;
        for (const LevelReport &r : d.w.Reports) {
          // Stops at a level without a line, since its parameters would mean nothing in the checks
          // that follow.
          ASSERT_TRUE(r.lineFormed) << format << dist << range;
          for (double v : {r.values.alpha, r.values.u, r.values.mean, r.values.variance, r.values.r}) {
            EXPECT_TRUE(std::isfinite(v));
          }
          EXPECT_GT(r.values.alpha, 0);
          EXPECT_GE(r.values.r, 0);
        }
      }
    }
  }
}

TEST(PlotDriver, RedrawingGivesTheSamePictureAndLeavesTheLevelStoreAlone) {
  Driver<ImageSurface> d;
  d.surface.resize(QSize(800, 520));
  d.s->DataFormat = 3;
  // Counts above one and a tie at 15 give the plot rows to split and order, which must happen in
  // its work table and not in the store.
  setLevel(*d.s, 2,
           {{15, 3, QStringLiteral("x")},
            {15, 1, QStringLiteral("o")},
            {25, 2, QStringLiteral("x")},
            {35, 1, QStringLiteral("x")}});
  // Holds the state as it was before the first drawing, for comparison after two of them.
  auto before = makeSharedState();
  *before = *d.s;
  ASSERT_TRUE(Main0809s(d.c));
  // An image of its own, so that the second drawing cannot alter what it is compared with.
  const QImage first = d.surface.image().copy();
  ASSERT_TRUE(Main0809s(d.c));
  EXPECT_EQ(d.surface.image(), first);
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(d.s->LevelNextRow[level], before->LevelNextRow[level]);
    for (int r = 1; r < d.s->LevelNextRow[level]; ++r) {
      EXPECT_EQ(d.s->LevelValue(r, level), before->LevelValue(r, level));
      EXPECT_EQ(d.s->LevelCountOf(r, level), before->LevelCountOf(r, level));
      EXPECT_EQ(d.s->LevelMark(r, level), before->LevelMark(r, level));
    }
  }

  // A refused redraw keeps the picture as it was.
  setLevel(*d.s, 1, failures({1}));
  // Level 1 now has one row, so the plot is refused before the surface is cleared.
  EXPECT_FALSE(Main0809s(d.c));
  EXPECT_EQ(d.surface.image(), first);
}

TEST(ImageSurfaceTest, DrawsWhereTheLogicalSpaceSays) {
  ImageSurface surface(QSize(1280, 830));
  surface.BackColor = 0xFFFFFF;
  // The arguments are left, top, right and bottom. The space is 639 by 415 units on 1280 by 830
  // pixels, so logical (100, 200) falls near pixel (200, 432).
  surface.Scale(0, -16, 639, 399);
  surface.Cls();
  surface.FillStyle = 0;
  surface.FillColor = 0x0000FF;
  // Four units are about eight pixels, so rounding the centre to a whole pixel still lands inside
  // the box.
  surface.Box(98, 198, 102, 202, 0x0000FF);
  surface.Line(75, 30, 75, 350, 0);
  const QImage &img = surface.image();
  const QPointF centre = surface.toPixel(100, 200);
  EXPECT_EQ(img.pixelColor(centre.toPoint()), QColor(255, 0, 0));  // 0x0000FF is red
  const QPointF onLine = surface.toPixel(75, 200);
  // Dark is enough here, since the line need not fall on whole pixels.
  EXPECT_LT(img.pixelColor(onLine.toPoint()).lightness(), 128);
  EXPECT_EQ(img.pixelColor(surface.toPixel(300, 100).toPoint()), QColor(255, 255, 255));
  EXPECT_NEAR(surface.toPixel(639, 399).x(), 1280, 1e-9);
  EXPECT_NEAR(surface.toPixel(0, -16).y(), 0, 1e-9);

  // Growing the picture keeps the drawing where it was.
  surface.resize(QSize(1600, 1000));
  // centre is the pixel found before the resize: the picture is extended and not stretched to the
  // new size.
  EXPECT_EQ(surface.image().pixelColor(centre.toPoint()), QColor(255, 0, 0));
  EXPECT_EQ(surface.image().size(), QSize(1600, 1000));
}

TEST(ImageSurfaceTest, TextFillsItsCells) {
  // Exactly two pixels to the unit, so that the cells' edges fall on whole pixels.
  ImageSurface surface(QSize(639 * 2, 415 * 2));
  surface.BackColor = 0xFFFFFF;
  surface.Scale(0, -16, 639, 399);
  surface.Cls();
  surface.ForeColor = 0;
  surface.CurrentX = 80;
  surface.CurrentY = 0;
  surface.Print(QStringLiteral("極値"), true);
  const QImage &img = surface.image();
  // Ink inside the two cells (80..112, 0..16), none right of them.
  int inside = 0, outside = 0;
  // Logical y 0 to 16 is pixel rows 32 to 64, as the space begins at -16. The two cells, x 80 to
  // 112, are pixel columns 160 to 224.
  for (int y = 32; y < 64; ++y) {
    for (int x = 150; x < 240; ++x) {
      const bool ink = img.pixelColor(x, y).lightness() < 200;
      if (x >= 160 && x < 224) inside += ink;
      // The four columns from 224 to 227 count neither way, which leaves room for a soft edge on
      // the last character.
      if (x >= 228) outside += ink;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

}  // namespace
