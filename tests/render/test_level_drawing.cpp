#include "PlotFixture.h"
#include "render/ImageSurface.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::Op;
using velk::test::qs;
using velk::test::RecordingSurface;

namespace {

struct Level : test::PlotFixture<> {
  Level() { setAxisRange(w.Frame, 0.999f, 0.001f); }
  void points(std::vector<std::pair<float, float>> xy) {
    int i = 0;
    for (auto [x, y] : xy) {
      ++i;
      w.Placed.PointX[i] = x;
      w.Placed.PointY[i] = y;
    }
    w.Level.PointCount = i;
  }
};

TEST(Markers, ShapesByMarkAndOnlyInsideTheFrame) {
  for (int mark : {0, 1, 2, 3, 4}) {
    Level l;
    l.s->LevelStyle[2].Mark = static_cast<PointMark>(mark);
    l.s->LevelStyle[2].Color = 0x00123456;
    l.points({{100, 200}, {75, 350}, {425, 30}, {425.5f, 200}, {100, 29.9f}, {74.9f, 100}, {200, 350.1f}});
    PLOT_SUB(l.c, 2);
    EXPECT_EQ(l.surface.FillStyle, 0);
    EXPECT_EQ(l.surface.FillColor, 0x00123456);
    if (mark == 1) {
      const auto circles = l.surface.of(Op::Circle);
      ASSERT_EQ(circles.size(), 3u);  // the edges are inside, the rest outside
      EXPECT_EQ(circles[0].x1, 100);
      EXPECT_EQ(circles[0].y1, 200);
      EXPECT_EQ(circles[0].x2, 2);  // radius
      EXPECT_TRUE(circles[0].filled);
      EXPECT_EQ(circles[0].fill, 0x00123456);
    } else if (mark == 2) {
      const auto boxes = l.surface.of(Op::Box);
      ASSERT_EQ(boxes.size(), 3u);
      EXPECT_EQ(boxes[0].x1, 98);
      EXPECT_EQ(boxes[0].y1, 198);
      EXPECT_EQ(boxes[0].x2, 102);
      EXPECT_EQ(boxes[0].y2, 202);
      EXPECT_TRUE(boxes[0].filled);
      EXPECT_EQ(boxes[0].colour, 0x00123456);
    } else {
      // The triangle that twenty lines 0.2 apart would fill: apex at
      // (100, 196), base at y 199.8 from 96.2 to 103.8.
      const auto triangles = l.surface.of(Op::Triangle);
      ASSERT_EQ(triangles.size(), 3u) << mark;
      const Op &t = triangles[0];
      EXPECT_EQ(t.x1, 100);
      EXPECT_EQ(t.y1, 196);
      EXPECT_NEAR(t.x2, 96.2, 1e-9);
      EXPECT_NEAR(t.y2, 199.8, 1e-9);
      EXPECT_NEAR(t.x3, 103.8, 1e-9);
      EXPECT_NEAR(t.y3, 199.8, 1e-9);
      EXPECT_EQ(t.colour, 0x00123456);
      EXPECT_TRUE(l.surface.of(Op::Line).empty());
    }
  }
}

// A line of height a + b x above the bottom edge (y = 350).
struct LineCase {
  float a, b;
  bool drawn;
  double x1, y1, x2, y2;
};

TEST(FittedLine, IsClippedToTheFrameWhateverItsSlope) {
  const LineCase cases[] = {
      // Rising: meets the bottom edge inside the frame, leaves through the top.
      {-100, 1, true, 100, 350, 420, 30},
      // Rising, inside at the left edge, leaves through the top.
      {-70, 1, true, 75, 345, 390, 30},
      // Falling (minimum-value data): enters at the top, leaves at the right.
      {520, -1, true, 200, 30, 425, 255},
      // Falling: enters at the left, leaves through the bottom.
      {370, -1, true, 75, 55, 370, 350},
      // Wholly above, wholly below.
      {400, 0.1f, false, 0, 0, 0, 0},
      {-100, 0.1f, false, 0, 0, 0, 0},
      {-50, -1, false, 0, 0, 0, 0},
      // Level.
      {160, 0, true, 75, 190, 425, 190},
  };
  for (const LineCase &c : cases) {
    Level l;
    l.w.Level.LineFormed = true;
    l.w.Placed.ScreenFitA = c.a;
    l.w.Placed.ScreenFitB = c.b;
    PLOT_SUB2(l.c, 1);
    const auto lines = l.surface.of(Op::Line);
    if (!c.drawn) {
      EXPECT_TRUE(lines.empty()) << c.a << " " << c.b;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << c.a << " " << c.b;
    const Op &o = lines[0];
    EXPECT_EQ(o.colour, l.s->LevelStyle[1].Color);
    for (double y : {o.y1, o.y2}) {
      EXPECT_GE(y, 30 - 1e-9);
      EXPECT_LE(y, 350 + 1e-9);
    }
    for (double x : {o.x1, o.x2}) {
      EXPECT_GE(x, 75 - 1e-9);
      EXPECT_LE(x, 425 + 1e-9);
    }
    EXPECT_NE(l.surface.line(c.x1, c.y1, c.x2, c.y2), nullptr)
        << c.a << " " << c.b << ": " << o.x1 << "," << o.y1 << "-" << o.x2 << "," << o.y2;
  }
}

TEST(FittedLine, RisingLineEndsWhereTheFrameCutsIt) {
  Level l;
  l.w.Level.LineFormed = true;
  l.w.Placed.ScreenFitA = -100;
  l.w.Placed.ScreenFitB = 1;
  PLOT_SUB2(l.c, 1);
  EXPECT_NE(l.surface.line(100, 350, 420, 30), nullptr);

  Level none;
  none.w.Level.LineFormed = false;
  PLOT_SUB2(none.c, 1);
  EXPECT_TRUE(none.surface.ops.empty());
}

TEST(Legend, TextsFormatsAndPlaces) {
  Level l;
  l.w.Level.FitA = -1.476333f;
  l.w.Level.FitB = 0.0967368f;
  l.w.Level.FitR = 0.996587f;
  l.w.Level.LineFormed = true;
  Label(l.c, 1);
  const Colour red = l.s->LevelStyle[1].Color;
  const std::pair<const char16_t *, double> lines[] = {
      {u"水準 :1", 16},         {u" α  =9.674E-2", 32},   {u" ｕ  =1.5261E+1", 48},
      {u"平均 =2.1228E+1", 64}, {u"分散 =1.7578E+2", 80}, {u" ｒ   =0.9966", 96},
  };
  for (const auto &[t, y] : lines) {
    const Op *o = l.surface.text(qs(t));
    ASSERT_NE(o, nullptr) << qs(t).toStdString();
    EXPECT_EQ(o->x1, 448);
    EXPECT_EQ(o->y1, y);
    EXPECT_EQ(o->colour, red);
  }

  struct Case {
    float fitB;
    const char16_t *alphaLine;
  };
  for (const Case &c : {Case{0.0123f, u" α  =1.230E-2"}, Case{-250.f, u" α  =2.500E+2"}}) {
    Level m;
    m.w.Level.FitA = 1;
    m.w.Level.FitB = c.fitB;
    m.w.Level.LineFormed = true;
    EXPECT_EQ(legendLines(*m.s, m.w, 1)[1], qs(c.alphaLine));
  }
}

TEST(Legend, BlocksOfLevelsFourAndFiveStandBesideOneAndTwo) {
  // Levels 4 and 5 in a second column of blocks at column 75, clear of the
  // longest lines of levels 1 and 2.
  const std::tuple<int, double, double> places[] = {
      {1, 448, 16}, {2, 448, 128}, {3, 448, 240}, {4, 592, 16}, {5, 592, 128}};
  for (const auto &[level, x, y] : places) {
    Level l;
    l.w.Level.FitA = -1;
    l.w.Level.FitB = 0.1f;
    l.w.Level.FitR = 0.99f;
    l.w.Level.LineFormed = true;
    Label(l.c, level);
    const auto texts = l.surface.of(Op::Text);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].x1, x) << level;
    EXPECT_EQ(texts[0].y1, y) << level;
    EXPECT_EQ(texts[0].text, qs(u"水準 :") + QString::number(level));
  }
}

TEST(Legend, SaysSoWhenNoLineCanBeFormed) {
  Level l;
  l.s->LevelCount = 4;
  DRAW_PAPER(l.c);
  l.surface.ops.clear();
  l.w.Level.PointValue[1] = 25;
  l.w.Level.PointValue[2] = 25;
  l.w.Level.PointCount = 2;
  l.w.Level.LineFormed = false;
  Label(l.c, 4);
  const auto texts = l.surface.of(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, qs(u"水準 :4"));
  EXPECT_EQ(texts[1].text, qs(u" 直線なし"));
  EXPECT_EQ(texts[2].text, qs(u" 全て同値"));
  // Fits the right-hand column of the picture.
  for (const Op &o : texts) {
    EXPECT_LE(o.x1 + l.surface.textWidth(o.text), l.surface.scaleLeft() + l.surface.scaleWidth())
        << o.text.toStdString();
  }
}

TEST(Legend, OnTheLogarithmicPaperShowsShapeScaleAndTheValuesMoments) {
  struct Case {
    int dist;
    float fitA, fitB;  // line on ln t: m = |fitB|, eta = exp(-fitA / fitB)
    const char16_t *lines[4];
  };
  const double ln100 = std::log(100.0);
  const Case cases[] = {
      // Weibull, m = 1: the exponential distribution, mean eta, variance eta^2.
      {2,
       static_cast<float>(ln100),
       -1,
       {u" ｍ  =1.000E+0", u" η  =1.0000E+2", u"平均 =1.0000E+2", u"分散 =1.0000E+4"}},
      // Weibull, m = 2: mean eta sqrt(pi) / 2, variance eta^2 (1 - pi / 4).
      {2,
       static_cast<float>(2 * ln100),
       -2,
       {u" ｍ  =2.000E+0", u" η  =1.0000E+2", u"平均 =8.8623E+1", u"分散 =2.1460E+3"}},
      // Frechet, m = 2: mean eta sqrt(pi); no variance.
      {1,
       static_cast<float>(-2 * ln100),
       2,
       {u" ｍ  =2.000E+0", u" η  =1.0000E+2", u"平均 =1.7725E+2", u"分散 =－"}},
      // Frechet, m = 1: neither.
      {1, static_cast<float>(-ln100), 1, {u" ｍ  =1.000E+0", u" η  =1.0000E+2", u"平均 =－", u"分散 =－"}},
  };
  for (const Case &c : cases) {
    Level l;
    l.w.Frame.LogX = true;
    l.s->DistKind = static_cast<std::int16_t>(c.dist);
    l.w.Level.FitA = c.fitA;
    l.w.Level.FitB = c.fitB;
    l.w.Level.FitR = 0.98766f;
    l.w.Level.LineFormed = true;
    Label(l.c, 2);
    const auto texts = l.surface.of(Op::Text);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, qs(u"水準 :2"));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(texts[static_cast<size_t>(i + 1)].text, qs(c.lines[i])) << c.dist << " " << c.fitB;
      EXPECT_EQ(texts[static_cast<size_t>(i + 1)].x1, 448);
      EXPECT_EQ(texts[static_cast<size_t>(i + 1)].y1, 128 + 16 * (i + 1));
    }
    EXPECT_EQ(texts[5].text, qs(u" ｒ   =0.9877"));
  }
}

// Five levels whose legend lines are as long as they get: every text
// stays on the surface and clear of every other text, linear or
// logarithmic.
struct FiveLevels {
  template <typename Surface>
  static void draw(test::PlotFixture<Surface> &f, bool log) {
    f.s->LevelCount = 5;
    f.s->XScaleKind = log ? XScale::Logarithmic : XScale::Normal;
    f.s->XMin = log ? 1 : -1e20f;
    f.s->XMax = log ? 1000 : 1e20f;
    DRAW_PAPER(f.c);
    for (int level = 1; level <= 5; ++level) {
      // u = -5e12 - level: "-5.0000E+12"; the mean "-4.4228E+12"; on the
      // logarithmic paper eta = exp(50) and a Weibull mean of 10^21.
      f.w.Level.FitB = log ? -1.5e-1f : 1e-12f;
      f.w.Level.FitA = log ? 7.5f : 5.0f + 0.1f * level;
      f.w.Level.FitR = 0.99f;
      f.w.Level.LineFormed = true;
      f.s->LevelStyle[level].Color = 0x0000FF;
      Label(f.c, level);
    }
  }
};

TEST(Legend, FiveLevelsStayWholeAndApart) {
  for (bool log : {false, true}) {
    test::PlotFixture<> f;
    FiveLevels::draw(f, log);
    const auto texts = f.surface.of(Op::Text);
    const double right = f.surface.scaleLeft() + f.surface.scaleWidth();
    int legend = 0;
    for (const Op &a : texts) {
      if (a.colour != 0x0000FF) continue;  // the legend is red, the paper blue and black
      ++legend;
      const double aRight = a.x1 + f.surface.textWidth(a.text);
      EXPECT_GE(a.x1, 0);
      EXPECT_LE(aRight, right) << a.text.toStdString();
      EXPECT_GE(a.y1, f.surface.scaleTop());
      EXPECT_LE(a.y1 + 16, f.surface.scaleTop() + f.surface.scaleHeight()) << a.text.toStdString();
      for (const Op &b : texts) {
        if (&a == &b) continue;
        const bool apart = aRight <= b.x1 || b.x1 + f.surface.textWidth(b.text) <= a.x1 ||
                           a.y1 + 16 <= b.y1 || b.y1 + 16 <= a.y1;
        EXPECT_TRUE(apart) << a.text.toStdString() << " overlaps " << b.text.toStdString();
      }
    }
    EXPECT_EQ(legend, 30);
    // Every line is printed whole, the longest taking 17 cells.
    double longest = 0;
    for (const QString &line : legendLines(*f.s, f.w, 5)) {
      EXPECT_NE(f.surface.text(line), nullptr) << line.toStdString();
      longest = std::max(longest, f.surface.textWidth(line));
    }
    EXPECT_EQ(longest, log ? 16 * 8 : 17 * 8);
  }
}

// On a picture of any size no legend text reaches the right edge, where
// it would be cut.
TEST(Legend, FiveLevelsLeaveTheRightEdgeClearAtAnySize) {
  for (QSize size : {QSize(640, 416), QSize(1280, 832), QSize(1000, 500)}) {
    test::PlotFixture<ImageSurface> f;
    f.surface.resize(size);
    f.surface.BackColor = 0xFFFFFF;
    FiveLevels::draw(f, false);
    const QImage &img = f.surface.image();
    int ink = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = img.width() - 3; x < img.width(); ++x) ink += img.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_EQ(ink, 0) << size.width() << "x" << size.height();
  }
}

}  // namespace
