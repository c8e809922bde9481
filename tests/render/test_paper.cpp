#include "PlotFixture.h"
#include "render/ImageSurface.h"

#include <gtest/gtest.h>

#include <set>

using namespace velk;
using velk::test::Op;
using velk::test::qs;
using velk::test::RecordingSurface;

namespace {

struct Paper : test::PlotFixture<> {
  void draw() {
    surface.ops.clear();
    DRAW_PAPER(c);
  }
};

void expectText(const RecordingSurface &s, const QString &t, double x, double y, Colour colour) {
  const Op *o = s.text(t);
  ASSERT_NE(o, nullptr) << t.toStdString() << " not among " << [&s] {
    QStringList all;
    for (const Op &k : s.of(Op::Text)) all << k.text;
    return all.join(u'|').toStdString();
  }();
  EXPECT_NEAR(o->x1, x, 0.005) << t.toStdString();
  EXPECT_NEAR(o->y1, y, 0.005) << t.toStdString();
  EXPECT_EQ(o->colour, colour) << t.toStdString();
}

TEST(Paper, HeadingFrameAndCaptions) {
  Paper p;
  p.draw();
  EXPECT_EQ(p.surface.scaleLeft(), 0);
  EXPECT_EQ(p.surface.scaleTop(), -16);
  EXPECT_EQ(p.surface.scaleWidth(), 639);
  EXPECT_EQ(p.surface.scaleHeight(), 415);
  ASSERT_EQ(p.surface.ops.front().kind, Op::Clear);

  expectText(p.surface, qs(u"[  極値確率プロット  ]"), 80, 0, 0);
  expectText(p.surface, qs(u"（最大値）"), 80 + 176, 0, 0);
  // t[hr] moves below the last X number (100 at y 358 to 374), and
  // "( H(t)で計算 )" stands on the heading's line, 16 after the heading.
  expectText(p.surface, qs(u"t[hr]"), 415, 374, 0xFF0000);
  expectText(p.surface, qs(u"( H(t)で計算 )"), 80 + 176 + 80 + 16, 0, 0xFF0000);
  expectText(p.surface, qs(u"F(t)[%]"), 10, 5, 0xFF0000);
  // The band above the heading's line stays empty: a margin between every
  // text and the picture's top edge, at any picture size.
  for (const Op &t : p.surface.of(Op::Text)) EXPECT_GE(t.y1, 0) << t.text.toStdString();

  // The frame, a second rectangle one unit outside it, and the half-unit
  // stroke at its top-left corner, all black.
  for (const auto &l : {std::array<double, 4>{75, 30, 75, 350},
                        {75, 350, 425, 350},
                        {425, 350, 425, 30},
                        {425, 30, 75, 30},
                        {74, 29, 74, 351},
                        {74, 351, 426, 351},
                        {426, 351, 426, 29},
                        {426, 29, 74, 29},
                        {74.5, 29.5, 74, 29}}) {
    const Op *o = p.surface.line(l[0], l[1], l[2], l[3]);
    ASSERT_NE(o, nullptr) << l[0] << "," << l[1] << "-" << l[2] << "," << l[3];
    EXPECT_EQ(o->colour, 0);
  }
  // The arrows: right along the X caption, up beside the Y caption.
  EXPECT_NE(p.surface.line(380, 375, 400, 375), nullptr);
  EXPECT_NE(p.surface.line(400, 375, 397, 372), nullptr);
  EXPECT_NE(p.surface.line(400, 375, 397, 378), nullptr);
  EXPECT_NE(p.surface.line(24, 60, 24, 40), nullptr);
  EXPECT_NE(p.surface.line(24, 40, 21, 43), nullptr);
  EXPECT_NE(p.surface.line(24, 40, 27, 43), nullptr);

  p.s->DistKind = 2;
  p.draw();
  expectText(p.surface, qs(u"（最小値）"), 256, 0, 0);
}

TEST(Paper, XAxisGridAndNumbers) {
  struct Case {
    float xmin, xmax;
    std::vector<const char *> numbers;
  };
  const Case cases[] = {
      {0, 100, {"0", "20", "40", "60", "80", "100"}},
      {0, 1, {"0", ".2", ".4", ".6", ".8", "1"}},
      {100, 600, {"100", "200", "300", "400", "500", "600"}},
      {-1, 0, {"-1", "-.8", "-.6", "-.4", "-.2", "0"}},
      // Each number worked out once and rounded once: no rounding noise
      // (.6800001, .9999999, .00009999999).
      {0.1f, 3, {".1", ".68", "1.26", "1.84", "2.42", "3"}},
      {-0.3f, 1, {"-.3", "-.04", ".22", ".48", ".74", "1"}},
      {0, 0.0001f, {"0", ".00002", ".00004", ".00006", ".00008", ".0001"}},
      {0.7f, 1.2f, {".7", ".8", ".9", "1", "1.1", "1.2"}},
  };
  for (const Case &c : cases) {
    Paper p;
    p.s->XMin = c.xmin;
    p.s->XMax = c.xmax;
    p.draw();
    for (int i = 0; i < 6; ++i) {
      const double x = 75 + 70 * i;
      expectText(p.surface, QString::fromLatin1(c.numbers[static_cast<size_t>(i)]), x - 12, 358, 0xFF0000);
      const Op *grid = p.surface.line(x, 350, x, 30);
      ASSERT_NE(grid, nullptr) << x;
      EXPECT_EQ(grid->colour, 0);
      EXPECT_NE(p.surface.line(x, 350, x, 346), nullptr) << "tick at " << x;
    }
  }
}

// Across each edge of the frame, away from the grid lines, the paper's
// lines are whole pixels of their own colours: black where the frame is,
// with no grey smear of antialiasing around it.
TEST(Paper, FrameEdgesAreCrispBlackAtAnySize) {
  for (QSize size : {QSize(640, 416), QSize(1280, 832), QSize(1111, 723)}) {
    test::PlotFixture<ImageSurface> p;
    p.surface.resize(size);
    p.surface.BackColor = 0xFFFFFF;
    DRAW_PAPER(p.c);
    const QImage &img = p.surface.image();
    const std::set<QRgb> paperColours = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(255, 255, 255)};
    // A logical point on each edge, and whether the cut across it runs
    // along x (left and right edges) or along y.
    const struct {
      double x, y;
      bool acrossX;
    } cuts[] = {{75, 185, true}, {425, 185, true}, {110, 30, false}, {110, 350, false}};
    for (const auto &cut : cuts) {
      const QPoint centre = p.surface.toPixel(cut.x, cut.y).toPoint();
      int darkest = 255;
      for (int d = -4; d <= 4; ++d) {
        const QPoint at =
            cut.acrossX ? QPoint(centre.x() + d, centre.y()) : QPoint(centre.x(), centre.y() + d);
        const QRgb c = img.pixel(at);
        darkest = std::min(darkest, qGray(c));
        EXPECT_TRUE(paperColours.count((c & 0xFFFFFF) | 0xFF000000))
            << size.width() << "x" << size.height() << " at " << at.x() << "," << at.y() << ": " << std::hex
            << c;
      }
      EXPECT_EQ(darkest, 0) << size.width() << "x" << size.height() << " edge at " << cut.x << "," << cut.y;
    }
  }
}

TEST(Paper, YAxisOfRangeFour) {
  Paper p;
  p.draw();
  EXPECT_NEAR(p.w.Frame.YTop, 6.90726, 1e-5);
  EXPECT_NEAR(p.w.Frame.YScale, 36.1995, 1e-4);
  const Op *grid50 = p.surface.line(75, 266.77, 425, 266.77, 0.005);
  ASSERT_NE(grid50, nullptr);
  EXPECT_EQ(grid50->colour, 0x808080);
  EXPECT_NE(p.surface.line(75, 266.77, 79, 266.77, 0.005), nullptr);  // black tick
  expectText(p.surface, qs(u"50"), 52, 262.77, 0xFF0000);
  expectText(p.surface, qs(u"99.9"), 36, 26, 0xFF0000);
  // The lowest label ends left of the first X number (at 63), not at 68.
  expectText(p.surface, qs(u"0.1"), 37, 346, 0xFF0000);
  // 6 + 9 + 3 grid lines, each with its tick.
  int grey = 0;
  for (const Op &o : p.surface.of(Op::Line)) grey += o.colour == 0x808080;
  EXPECT_EQ(grey, 18);
}

TEST(Paper, EveryYRangeHasItsLabelsFromTopToBottom) {
  struct Case {
    int range;
    const char16_t *top, *bottom;
    int labels, grid;
  };
  // Labels that would overlap a neighbour even when moved by 4 units are
  // left out: at range 3 "0.05" and "0.02" (crowding "0.01" at the bottom),
  // at range 4 "60", "40", "20" and "5", at range 5 "0.01" (between "0.1"
  // and "0.0001").
  const Case cases[] = {
      {1, u"0.5", u"0.0001", 12, 32}, {2, u"5", u"0.001", 12, 32},     {3, u"50", u"0.01", 12, 32},
      {4, u"99.9", u"0.1", 14, 18},   {5, u"99.9", u"0.0001", 16, 17},
  };
  for (const Case &c : cases) {
    Paper p;
    p.s->YRange = static_cast<std::int16_t>(c.range);
    p.draw();
    expectText(p.surface, qs(c.top), 70 - 8 * qs(c.top).size() - 2, 26, 0xFF0000);
    // The lowest label ends left of the first X number (at 63), not at 68.
    expectText(p.surface, qs(c.bottom), 61 - 8 * qs(c.bottom).size(), 346, 0xFF0000);
    int labels = 0;
    for (const Op &o : p.surface.of(Op::Text)) {
      const double right = o.x1 + p.surface.textWidth(o.text);
      labels += (right == 68 || right == 61) && o.x1 < 61;
    }
    EXPECT_EQ(labels, c.labels) << c.range;
    int grey = 0;
    for (const Op &o : p.surface.of(Op::Line)) grey += o.colour == 0x808080;
    EXPECT_EQ(grey, c.grid) << c.range;
  }
}

TEST(Paper, LabelsAboveThePaperAreRaisedToTheTop) {
  Paper p;
  p.draw();
  p.w.YLabels[1][4] = QStringLiteral("99.99");
  p.surface.ops.clear();
  DRAW_Y_LABELS(p.c, 1, 4);
  expectText(p.surface, QStringLiteral("99.99"), 70 - 40 - 2, 0, 0xFF0000);
}

}  // namespace
