// The life-data paper (minimum-value distribution with right censoring) and
// the paper's texts, which never overlap and never leave the picture.

#include "PlotFixture.h"
#include "VectorProbe.h"
#include "core/JapaneseText.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "render/DrawingRecord.h"
#include "render/PictureExport.h"
#include "render/PlotFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace velk;
using velk::test::Op;
using velk::test::R;

namespace {

// Eight to twelve rows of a life test per level, some suspended.
std::vector<R> levelRows(int level) {
  std::vector<R> rows;
  for (int i = 0; i < 8 + level; ++i) {
    const float t = 120.0f + static_cast<float>((i * 97 + level * 41) % 780);
    rows.push_back({t, 1, i % 4 == 3 ? QStringLiteral("o") : QStringLiteral("x")});
  }
  return rows;
}

struct Paper {
  const char *name;
  std::int16_t dist, censoring;
};
const Paper kPapers[] = {{"maximum", DistKindCode::Maximum, CensoringCode::Ranking},
                         {"minimum", DistKindCode::Minimum, CensoringCode::Ranking},
                         {"life data", DistKindCode::Minimum, CensoringCode::Right}};

struct Box {
  QString text;
  double left, top, right, bottom;
};

// The texts of the SVG of a drawing, as boxes in the SVG's pixels: from the
// baseline up by the font's ascent, down to the cell's height (the font
// size), across the text's length.
std::vector<Box> textBoxes(const QByteArray &svg) {
  const test::SvgPicture pic = test::readSvg(svg);
  EXPECT_TRUE(pic.wellFormed) << pic.error.toStdString();
  std::vector<Box> boxes;
  for (const auto &t : pic.texts) {
    const double scale = t.fontSize / 16;
    const double top = t.base.y() - plotFontAscent() * scale;
    boxes.push_back({t.text, t.base.x(), top, t.base.x() + t.length * t.xScale, top + t.fontSize});
  }
  return boxes;
}

TEST(PaperTexts, NeverOverlapNorLeaveThePicture) {
  const QSizeF size(1280, 832);
  // The SVG's numbers carry two decimals, and a text is sized by the
  // picture's vertical scale when the two scales differ by less than half a
  // percent (640 x 416 units on 1280 x 832 pixels): texts printed side by
  // side on one line (the heading and its caption) may touch by a third of
  // a pixel.
  constexpr double kSlack = 0.5;
  int drawings = 0;
  // In both languages; in English no text holds Japanese except the
  // user's own (the unit, given here in Japanese).
  const QString unit = QString::fromUtf8("時間");
  for (const Language language : {Language::Japanese, Language::English}) {
    const LanguageScope scope(language);
    for (const Paper &paper : kPapers) {
      for (const std::int16_t xscale : {std::int16_t{2}, std::int16_t{1}}) {
        for (std::int16_t yrange = 1; yrange <= 5; ++yrange) {
          for (std::int16_t levels = 1; levels <= 5; ++levels) {
            for (const bool mle : {false, true}) {
              test::PlotFixture<DrawingRecord> p;
              p.s->DistKind = paper.dist;
              p.s->Censoring = paper.censoring;
              p.s->XScaleKind = static_cast<XScale>(xscale);
              p.s->YRange = yrange;
              p.s->XMin = 100;
              p.s->XMax = 1000;
              p.s->LevelCount = levels;
              p.s->FitMethod = mle ? FitMethodCode::MaximumLikelihood : FitMethodCode::LeastSquares;
              p.s->BoundsShown = mle;
              // The return-period scale and the GEV fit's caption with it,
              // after the longer caption of Johnson's positions.
              p.s->ReturnAxisShown = mle;
              p.s->GevShown = mle;
              if (mle) p.s->Positions = PositionsCode::Johnson;
              // A known shape where it applies (the life-data paper, log axis).
              if (mle) p.s->FixedShape = 2.5f;
              p.s->XUnit = unit;
              for (int level = 1; level <= levels; ++level) test::setLevel(*p.s, level, levelRows(level));
              ASSERT_TRUE(Main0809s(p.c));
              ++drawings;
              const std::vector<Box> boxes = textBoxes(svgOf(p.surface, size));
              const std::string where =
                  std::string(language == Language::English ? "English " : "Japanese ") +
                  std::string(paper.name) + (xscale == 1 ? " log" : " linear") + " Y" +
                  std::to_string(yrange) + " levels " + std::to_string(levels) + (mle ? " mle" : " lsq");
              ASSERT_GT(boxes.size(), 20u) << where;
              if (language == Language::English) {
                for (const Box &b : boxes) {
                  EXPECT_TRUE(!hasJapanese(b.text) || b.text.contains(unit))
                      << where << ": " << b.text.toStdString();
                }
                for (const auto &m : p.w.Messages) {
                  EXPECT_FALSE(hasJapanese(m.text)) << where << ": " << m.text.toStdString();
                }
              }
              for (size_t i = 0; i < boxes.size(); ++i) {
                const Box &a = boxes[i];
                EXPECT_TRUE(a.left >= -kSlack && a.top >= -kSlack && a.right <= size.width() + kSlack &&
                            a.bottom <= size.height() + kSlack)
                    << where << ": \"" << a.text.toStdString() << "\" leaves the picture";
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                  const Box &b = boxes[j];
                  const bool overlap = a.left < b.right - kSlack && b.left < a.right - kSlack &&
                                       a.top < b.bottom - kSlack && b.top < a.bottom - kSlack;
                  EXPECT_FALSE(overlap) << where << ": \"" << a.text.toStdString() << "\" overlaps \""
                                        << b.text.toStdString() << "\"";
                }
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(drawings, 600);
}

// Only what overlapped moves: on the default paper the Y labels that stay
// keep their places, and those left out were the ones crowding a neighbour.
TEST(PaperTexts, OnlyCrowdedLabelsAreMovedOrLeftOut) {
  test::PlotFixture<> p;
  DRAW_PAPER(p.c);
  std::vector<QString> shown;
  for (const Op &o : p.surface.of(Op::Text)) {
    const double right = o.x1 + p.surface.textWidth(o.text);
    if (right != 68 && right != 61) continue;
    shown.push_back(o.text);
    const double f = numericValue(o.text) / 100;
    const double place = 26 + p.w.Frame.YScale * (p.w.Frame.YTop - YptSetF(static_cast<float>(f)));
    EXPECT_NEAR(o.y1, place, 4.0 + 1e-9) << o.text.toStdString();
    if (o.text != QStringLiteral("1")) {
      EXPECT_NEAR(o.y1, place, 1e-9) << o.text.toStdString();
    }
  }
  std::vector<QString> want;
  for (const char16_t *t : {u"99.9", u"99.8", u"99.5", u"99", u"98", u"95", u"90", u"80", u"70", u"50", u"30",
                            u"10", u"1", u"0.1"}) {
    want.push_back(test::qs(t));
  }
  EXPECT_EQ(shown, want);
  // The lowest label ends left of the first X number, and the X numbers
  // stand where they always did; t[hr] moves below the last one.
  const Op *lowest = p.surface.text(QStringLiteral("0.1"));
  ASSERT_NE(lowest, nullptr);
  EXPECT_DOUBLE_EQ(lowest->x1 + p.surface.textWidth(lowest->text), 61);
  for (int i = 0; i < 6; ++i) {
    const Op *number = p.surface.text(QString::number(20 * i));
    ASSERT_NE(number, nullptr) << i;
    EXPECT_DOUBLE_EQ(number->x1, 63 + 70 * i);
    EXPECT_DOUBLE_EQ(number->y1, 358);
  }
  const Op *unit = p.surface.text(QStringLiteral("t[hr]"));
  ASSERT_NE(unit, nullptr);
  EXPECT_DOUBLE_EQ(unit->x1, 415);
  EXPECT_DOUBLE_EQ(unit->y1, 374);
}

TEST(LifePaper, UnreliabilityRisesWithLabelsCrowdingTowardsTheTop) {
  test::PlotFixture<> p;
  p.s->DistKind = DistKindCode::Minimum;
  p.s->Censoring = CensoringCode::Right;
  DRAW_PAPER(p.c);
  const FrameGeometry &g = p.w.Frame;
  // Weibull paper: y = ln(-ln(1 - F)) from 0.1 % at the bottom edge to
  // 99.9 % at the top edge.
  auto weibullY = [](double F) { return std::log(-std::log(1 - F)); };
  const double top = weibullY(0.999), bottom = weibullY(0.001);
  auto height = [&](double F) { return 30 + 320 * (top - weibullY(F)) / (top - bottom); };
  EXPECT_NEAR(heightOfF(g, 0.999f), 30, 1e-3);
  EXPECT_NEAR(heightOfF(g, 0.001f), 350, 1e-3);
  for (const float F : {0.002f, 0.01f, 0.1f, 0.5f, 0.632f, 0.9f, 0.99f}) {
    EXPECT_NEAR(heightOfF(g, F), height(F), 2e-3) << F;
    // The grid line of every Y-range-4 position stands there.
    if (F == 0.01f || F == 0.1f || F == 0.5f || F == 0.9f || F == 0.99f) {
      EXPECT_NE(p.surface.line(75, height(F), 425, height(F), 0.01), nullptr) << F;
    }
  }

  // The labels read downward from 99.9 at the top to 0.1 at the bottom, each
  // beside its grid line (or within 4 units of it), none overlapping.
  std::vector<Op> labels;
  for (const Op &o : p.surface.of(Op::Text)) {
    const double right = o.x1 + p.surface.textWidth(o.text);
    if (right == 68 || right == 61) labels.push_back(o);
  }
  ASSERT_GE(labels.size(), 8u);
  std::sort(labels.begin(), labels.end(), [](const Op &a, const Op &b) { return a.y1 < b.y1; });
  EXPECT_EQ(labels.front().text, QStringLiteral("99.9"));
  EXPECT_EQ(labels.back().text, QStringLiteral("0.1"));
  for (size_t i = 0; i < labels.size(); ++i) {
    const double F = numericValue(labels[i].text) / 100;
    EXPECT_NEAR(labels[i].y1, std::max(0.0, height(F) - 4), 4 + 1e-9) << labels[i].text.toStdString();
    if (i > 0) {
      EXPECT_GT(numericValue(labels[i - 1].text), numericValue(labels[i].text));
      EXPECT_GE(labels[i].y1 - labels[i - 1].y1, 16 - 1e-9);
    }
  }
  // Crowding towards the top: 99.9, 99.8, 99.5 and 99 lie within 15 units,
  // where 1 and 0.1 are 83 apart; on the maximum-value paper it is the
  // other way round.
  EXPECT_LT(height(0.99) - height(0.999), 15);
  EXPECT_GT(height(0.001) - height(0.01), 80);
  test::PlotFixture<> max;
  DRAW_PAPER(max.c);
  EXPECT_GT(heightOfF(max.w.Frame, 0.99f) - heightOfF(max.w.Frame, 0.999f), 80);
}

TEST(LifePaper, PointsAndLineRise) {
  for (const bool mle : {false, true}) {
    test::PlotFixture<> p;
    p.s->DistKind = DistKindCode::Minimum;
    p.s->Censoring = CensoringCode::Right;
    p.s->XScaleKind = XScale::Logarithmic;
    p.s->XMin = 100;
    p.s->XMax = 1000;
    p.s->LevelCount = 1;
    p.s->FitMethod = mle ? FitMethodCode::MaximumLikelihood : FitMethodCode::LeastSquares;
    test::setLevel(*p.s, 1, levelRows(3));
    ASSERT_TRUE(Main0809s(p.c));
    ASSERT_TRUE(p.w.Level.LineFormed);
    EXPECT_GT(p.w.Level.FitB, 0) << mle;
    EXPECT_GT(p.w.Placed.ScreenFitB, 0) << mle;
    for (int i = 2; i <= p.w.Level.PointCount; ++i) {
      EXPECT_GT(p.w.Level.PointValue[i], p.w.Level.PointValue[i - 1]);
      EXPECT_LT(p.w.Placed.PointY[i], p.w.Placed.PointY[i - 1]) << "point " << i << " is no higher";
    }
  }
}

TEST(LifePaper, TheLegendOfCompleteDataIsThatOfTheDownwardPaper) {
  const std::vector<R> rows = {{267, 1, QStringLiteral("x")}, {338, 1, QStringLiteral("x")},
                               {412, 1, QStringLiteral("x")}, {503, 1, QStringLiteral("x")},
                               {590, 1, QStringLiteral("x")}, {655, 1, QStringLiteral("x")},
                               {741, 1, QStringLiteral("x")}, {880, 1, QStringLiteral("x")}};
  for (const std::int16_t xscale : {std::int16_t{2}, std::int16_t{1}}) {
    std::array<QString, 6> lines[2];
    for (const std::int16_t censoring : {CensoringCode::Ranking, CensoringCode::Right}) {
      test::PlotFixture<> p;
      p.s->DistKind = DistKindCode::Minimum;
      p.s->Censoring = censoring;
      p.s->DataFormat = DataFormatCode::Complete;
      p.s->XScaleKind = static_cast<XScale>(xscale);
      p.s->XMin = 100;
      p.s->XMax = 1000;
      p.s->LevelCount = 1;
      test::setLevel(*p.s, 1, rows);
      ASSERT_TRUE(Main0809s(p.c));
      lines[censoring - 1] = legendLines(*p.s, p.w, 1);
    }
    EXPECT_EQ(lines[0], lines[1]) << xscale;
    EXPECT_FALSE(lines[1][1].isEmpty());
  }
}

}  // namespace

// The return-period scale marks T = 1/(1 - F) (1/F on the life-data
// paper) at 2, 5, 10, ... inside the Y range, and draws nothing where no
// period above 1 lies in it.
TEST(ReturnAxis, MarksThePeriodsInsideTheYRange) {
  const struct {
    Paper paper;
    std::int16_t yrange;
    std::vector<double> periods;
  } cases[] = {
      {kPapers[0], 4, {2, 5, 10, 20, 50, 100, 200, 500, 1000}},
      {kPapers[1], 5, {2, 5, 10, 20, 50, 100, 200, 500, 1000}},
      {kPapers[0], 3, {2}},
      {kPapers[0], 1, {}},
      {kPapers[2], 4, {2, 5, 10, 20, 50, 100, 200, 500, 1000}},
      {kPapers[2], 1, {200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000}},
  };
  for (const auto &c : cases) {
    test::PlotFixture<> p;
    p.s->DistKind = c.paper.dist;
    p.s->Censoring = c.paper.censoring;
    p.s->YRange = c.yrange;
    p.s->ReturnAxisShown = true;
    DRAW_PAPER(p.c);
    std::vector<double> periods;
    for (const ReturnMark &m : returnAxisMarks(p.w.Frame)) {
      periods.push_back(m.period);
      EXPECT_EQ(m.decade, std::fabs(std::log10(m.period) - std::round(std::log10(m.period))) < 1e-12);
    }
    EXPECT_EQ(periods, c.periods) << c.paper.name << " Y" << c.yrange;
    // Its caption is on the paper exactly when a period is.
    const bool caption = std::any_of(p.surface.ops.begin(), p.surface.ops.end(), [](const test::Op &op) {
      return op.kind == test::Op::Text && op.text.startsWith(QStringLiteral("T ("));
    });
    EXPECT_EQ(caption, !c.periods.empty()) << c.paper.name << " Y" << c.yrange;
  }
}
