// The logarithmic X axis: its ends, grid lines and numbers; points, line
// and parameters on it; and the values it cannot place.

#include "PlotFixture.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace velk;
using velk::test::Op;
using velk::test::qs;
using velk::test::R;
using velk::test::RecordingSurface;

namespace {

struct LogPaper : test::PlotFixture<> {
  LogPaper(float xmin, float xmax) {
    s->XScaleKind = XScale::Logarithmic;
    s->XMin = xmin;
    s->XMax = xmax;
  }
  void draw() {
    surface.ops.clear();
    DRAW_PAPER(c);
  }
  // The X axis numbers: blue texts on the line 8 below the frame.
  std::vector<const Op *> numbers() const {
    std::vector<const Op *> out;
    for (const Op &o : surface.ops) {
      if (o.kind == Op::Text && o.y1 == 358 && o.colour == 0xFF0000) out.push_back(&o);
    }
    return out;
  }
  // Full-height vertical lines drawn after the frame (the X grid); the
  // frame ends with its half-unit stroke back to (74, 29).
  std::vector<const Op *> gridLines() const {
    std::vector<const Op *> out;
    const Op *frameEnd = surface.line(74.5, 29.5, 74, 29);
    EXPECT_NE(frameEnd, nullptr);
    for (const Op &o : surface.ops) {
      if (&o <= frameEnd) continue;
      if (o.kind == Op::Line && o.x1 == o.x2 && std::fabs(o.y1 - 350) < 1e-9 && std::fabs(o.y2 - 30) < 1e-9) {
        out.push_back(&o);
      }
    }
    return out;
  }
};

TEST(LogAxis, EndsAreTheStepsAroundTheRangeWithinTheTolerance) {
  struct Case {
    float xmin, xmax;
    LogStep low, high;
  };
  const Case cases[] = {
      {0.5f, 2000, {5, -1}, {2, 3}},
      {1, 10, {1, 0}, {1, 1}},
      {3, 7, {3, 0}, {7, 0}},
      {0.0001f, 0.01f, {1, -4}, {1, -2}},
      {1e-5f, 1e5f, {1, -5}, {1, 5}},
      // Exactly on a step, just inside the tolerance, just outside it.
      {200, 2000, {2, 2}, {2, 3}},
      {199.99f, 2000.5f, {2, 2}, {2, 3}},
      {199.9f, 2001, {1, 2}, {3, 3}},
      {250, 450, {2, 2}, {5, 2}},
      // 0.7 and 0.3 held as singles lie a hair below and above the steps.
      {0.7f, 0.3e1f, {7, -1}, {3, 0}},
      {0.3f, 0.7f, {3, -1}, {7, -1}},
      {95, 105, {9, 1}, {2, 2}},
  };
  for (const Case &c : cases) {
    const std::optional<LogAxisEnds> ends = logAxisEnds(c.xmin, c.xmax);
    ASSERT_TRUE(ends.has_value()) << c.xmin << " " << c.xmax;
    EXPECT_EQ(ends->low, c.low) << c.xmin << ": " << ends->low.digit << "E" << ends->low.exponent;
    EXPECT_EQ(ends->high, c.high) << c.xmax << ": " << ends->high.digit << "E" << ends->high.exponent;
  }
  // No axis: nothing above 0 at the left, a reversed or empty range, or
  // both ends on one step.
  for (auto [lo, hi] : {std::pair<float, float>{0, 10}, {-1, 10}, {10, 10}, {10, 1}, {1, 1.0004f}}) {
    EXPECT_FALSE(logAxisEnds(lo, hi).has_value()) << lo << " " << hi;
  }
}

TEST(LogAxis, GridLinesColoursAndNumbers) {
  struct Case {
    float xmin, xmax;
    int lines;                          // grid lines, ends included
    std::vector<double> black;          // values of the black lines
    std::vector<const char *> numbers;  // left to right
  };
  const Case cases[] = {
      // Beyond two decades only whole decades are numbered; 1000 would run
      // into the end's 2000 and is left out.
      {0.5f, 2000, 5 + 9 + 9 + 9 + 2, {0.5, 1, 10, 100, 1000, 2000}, {"0.5", "1", "10", "100", "2000"}},
      {1, 10, 10, {1, 10}, {"1", "2", "3", "4", "5", "10"}},
      {3, 7, 5, {3, 7}, {"3", "4", "5", "7"}},
      // E form below 10^-3; where 3 and 5 would touch their neighbours they
      // give way.
      {0.0001f, 0.01f, 19, {1e-4, 1e-3, 1e-2}, {"1E-4", "2E-4", "4E-4", "1E-3", "2E-3", "4E-3", "1E-2"}},
      {1e-5f,
       1e5f,
       91,
       {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1, 10, 100, 1e3, 1e4, 1e5},
       {"1E-5", "1E-4", "1E-3", "1E-2", "1E-1", "1E+0", "1E+1", "1E+2", "1E+3", "1E+4", "1E+5"}},
      {0.02f, 0.5f, 8 + 5, {0.02, 0.1, 0.5}, {"0.02", "0.03", "0.05", "0.1", "0.2", "0.3", "0.5"}},
      {2000, 50000, 13, {2000, 10000, 50000}, {"2000", "3000", "5000", "10000", "20000", "30000", "50000"}},
      {20000, 50000, 4, {20000, 50000}, {"2E+4", "3E+4", "4E+4", "5E+4"}},
  };
  for (const Case &k : cases) {
    LogPaper p(k.xmin, k.xmax);
    p.draw();
    ASSERT_TRUE(p.w.Frame.LogX);
    const double low = std::log10(static_cast<double>(k.black.front()));
    const double high = std::log10(static_cast<double>(k.black.back()));
    EXPECT_NEAR(p.w.Frame.LogLow, low, 1e-12);
    EXPECT_NEAR(p.w.Frame.LogHigh, high, 1e-12);
    auto xOf = [&](double v) { return 75 + 350 * (std::log10(v) - low) / (high - low); };

    const auto lines = p.gridLines();
    ASSERT_EQ(static_cast<int>(lines.size()), k.lines) << k.xmin << " " << k.xmax;
    EXPECT_NEAR(lines.front()->x1, 75, 1e-4);
    EXPECT_NEAR(lines.back()->x1, 425, 1e-4);
    int black = 0;
    for (const Op *l : lines) {
      // Every line with its black 4-unit tick up from the bottom edge.
      EXPECT_NE(p.surface.line(l->x1, 350, l->x1, 346, 1e-4), nullptr) << l->x1;
      if (l->colour == 0) {
        ++black;
      } else {
        EXPECT_EQ(l->colour, 0x808080);
      }
    }
    EXPECT_EQ(black, static_cast<int>(k.black.size())) << k.xmin << " " << k.xmax;
    for (double v : k.black) {
      const auto it = std::find_if(lines.begin(), lines.end(),
                                   [&](const Op *l) { return std::fabs(l->x1 - xOf(v)) < 1e-3; });
      ASSERT_NE(it, lines.end()) << v;
      EXPECT_EQ((*it)->colour, 0) << v;
    }

    const auto numbers = p.numbers();
    ASSERT_EQ(numbers.size(), k.numbers.size()) << k.xmin << " " << k.xmax;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const QString text = QString::fromLatin1(k.numbers[i]);
      EXPECT_EQ(numbers[i]->text, text) << i;
      // 12 left of its own grid line.
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const Op *l) {
        return std::fabs(l->x1 - 12 - numbers[i]->x1) < 1e-3;
      });
      EXPECT_NE(line, lines.end()) << text.toStdString();
      if (i > 0) {
        EXPECT_GE(numbers[i]->x1, numbers[i - 1]->x1 + p.surface.textWidth(numbers[i - 1]->text) + 2);
      }
    }
  }
}

TEST(LogAxis, NumberForms) {
  struct Case {
    LogStep step;
    int lowest;
    const char *text;
  };
  const Case cases[] = {
      {{2, 3}, 0, "2000"},   {{1, 0}, -1, "1"},        {{5, -1}, -1, "0.5"}, {{3, -3}, -3, "0.003"},
      {{7, 3}, 3, "7000"},   {{5, -4}, -4, "5E-4"},    {{1, 2}, -4, "1E+2"}, {{1, 0}, 4, "1E+0"},
      {{2, 12}, 4, "2E+12"}, {{9, -12}, -12, "9E-12"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(logAxisNumber(c.step, c.lowest), QString::fromLatin1(c.text)) << c.text;
}

void setLevel(SharedState &s, int level, const std::vector<float> &values) {
  int r = 0;
  for (float v : values) {
    ++r;
    s.LevelValue(r, level) = v;
    s.LevelCountOf(r, level) = 1;
    s.LevelMark(r, level) = QStringLiteral("x");
  }
  s.LevelNextRow[level] = r + 1;
}

// Failure times of ten units of our own making, roughly Weibull with shape
// 2 and scale 1000.
const std::vector<float> kTimes = {215, 390, 540, 685, 820, 960, 1130, 1320, 1580, 2050};

// The median rank of the i-th of n: the p at which at least i of n
// Bernoulli(p) trials succeed with probability 1/2, by bisection on the
// binomial sum.
double medianRank(int i, int n) {
  auto atLeast = [&](double p) {
    double sum = 0;
    for (int k = i; k <= n; ++k) {
      sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                      k * std::log(p) + (n - k) * std::log1p(-p));
    }
    return sum;
  };
  double lo = 0, hi = 1;
  for (int it = 0; it < 200; ++it) {
    const double mid = (lo + hi) / 2;
    (atLeast(mid) < 0.5 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Rank regression of ln t on the reduced variate, written out plainly:
// Weibull (y = ln(-ln(1 - F))) or Frechet (y = -ln(-ln F)) with median
// ranks of the ascending times; m = 1 / slope, eta = exp(intercept).
struct Reference {
  double m, eta, r;
};
Reference referenceFit(std::vector<float> times, bool weibull) {
  std::sort(times.begin(), times.end());
  const int n = static_cast<int>(times.size());
  double sx = 0, sy = 0;
  std::vector<double> xs, ys;
  for (int i = 1; i <= n; ++i) {
    const double f = medianRank(i, n);
    const double y = weibull ? std::log(-std::log(1 - f)) : -std::log(-std::log(f));
    xs.push_back(std::log(static_cast<double>(times[static_cast<size_t>(i - 1)])));
    ys.push_back(y);
    sx += xs.back();
    sy += y;
  }
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = xs[static_cast<size_t>(i)] - sx / n;
    const double dy = ys[static_cast<size_t>(i)] - sy / n;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const double slope = sxy / syy;  // ln t on y
  return {1 / slope, std::exp(sx / n - slope * sy / n), std::fabs(sxy) / std::sqrt(sxx * syy)};
}

// E T and Var T of a Weibull variable from its survival function
// exp(-(t/eta)^m), by Simpson's rule: E T = int S, E T^2 = int 2 t S.
std::pair<double, double> weibullMoments(double m, double eta) {
  const int steps = 200000;
  const double end = eta * 12;
  const double h = end / steps;
  double m1 = 0, m2 = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = i * h;
    const double s = std::exp(-std::pow(t / eta, m));
    const double w = i == 0 || i == steps ? 1 : (i % 2 ? 4 : 2);
    m1 += w * s;
    m2 += w * 2 * t * s;
  }
  m1 *= h / 3;
  m2 *= h / 3;
  return {m1, m2 - m1 * m1};
}

struct LogDriver : test::PlotFixture<> {
  LogDriver(int dist, float xmin = 100, float xmax = 5000) {
    s->XScaleKind = XScale::Logarithmic;
    s->XMin = xmin;
    s->XMax = xmax;
    s->DistKind = static_cast<std::int16_t>(dist);
    s->Weighting = 1;
    s->DataFormat = 1;
    s->LevelCount = 1;
    setLevel(*s, 1, kTimes);
  }
};

TEST(LogPaperPlot, ShapeAndScaleMatchAPlainRankRegressionOfLnT) {
  for (int dist : {2, 1}) {
    LogDriver d(dist);
    ASSERT_TRUE(Main0809s(d.c));
    ASSERT_EQ(d.w.Reports.size(), 1u);
    const LevelReport &r = d.w.Reports[0];
    ASSERT_TRUE(r.lineFormed);
    ASSERT_TRUE(r.values.logX);
    const Reference ref = referenceFit(kTimes, dist == 2);
    EXPECT_NEAR(r.values.shape / ref.m, 1, 1e-5) << dist;
    EXPECT_NEAR(r.values.scale / ref.eta, 1, 1e-5) << dist;
    EXPECT_NEAR(r.values.alpha, r.values.shape, 0);
    EXPECT_NEAR(r.values.u, std::log(ref.eta), 1e-5);
    EXPECT_NEAR(r.values.r, ref.r, 1e-6);
    if (dist == 2) {
      // Weibull: mean and variance of the value from its survival function.
      const auto [mean, variance] = weibullMoments(ref.m, ref.eta);
      ASSERT_TRUE(r.values.hasMean && r.values.hasVariance);
      EXPECT_NEAR(r.values.mean / mean, 1, 2e-5);
      EXPECT_NEAR(r.values.variance / variance, 1, 5e-5);
    }
    // The legend prints what the reference says, in the legend's formats.
    const auto lines = legendLines(*d.s, d.w, 1);
    EXPECT_EQ(lines[1], qs(u" ｍ  =") + formatNumber(ref.m, u"0.000E+#0"));
    EXPECT_EQ(lines[2], qs(u" η  =") + formatNumber(ref.eta, u"0.0000E+#0"));
    EXPECT_NE(d.surface.text(lines[1]), nullptr);
    EXPECT_EQ(d.surface.text(qs(u" α  =") + formatNumber(ref.m, u"0.000E+#0")), nullptr);
  }
}

TEST(LogPaperPlot, PointsAndLineLieAtTheLogarithmsOfTheirValues) {
  LogDriver d(2, 100, 10000);  // two decades of 175 units
  d.s->LevelStyle[1].Mark = PointMark::Circle;
  ASSERT_TRUE(Main0809s(d.c));
  const auto circles = d.surface.of(Op::Circle);
  ASSERT_EQ(circles.size(), kTimes.size());
  std::vector<double> xs;
  for (const Op &o : circles) xs.push_back(o.x1);
  std::sort(xs.begin(), xs.end());
  std::vector<float> sorted = kTimes;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(xs[i], 75 + 175 * std::log10(sorted[i] / 100.0), 1e-3) << i;
  // A value on a grid line lies on it: 1000 at the whole decade.
  EXPECT_NEAR(surfaceX(*d.s, d.w.Frame, 1000), 250, 1e-9);

  // The fitted line: inside the frame, and where the fit puts it at the
  // geometric middle of the data.
  const Colour colour = d.s->LevelStyle[1].Color;
  std::vector<Op> fitted;
  for (const Op &o : d.surface.of(Op::Line)) {
    if (o.colour == colour && !o.ruled) fitted.push_back(o);
  }
  ASSERT_EQ(fitted.size(), 1u);
  const Op &l = fitted[0];
  for (double x : {l.x1, l.x2}) {
    EXPECT_GE(x, 75 - 1e-9);
    EXPECT_LE(x, 425 + 1e-9);
  }
  for (double y : {l.y1, l.y2}) {
    EXPECT_GE(y, 30 - 1e-9);
    EXPECT_LE(y, 350 + 1e-9);
  }
  const double t = 700;
  const double x = 75 + 175 * std::log10(t / 100);
  const double yLine = l.y1 + (l.y2 - l.y1) * (x - l.x1) / (l.x2 - l.x1);
  const double reduced = d.w.Level.FitA + d.w.Level.FitB * std::log(t);
  const double yFit = 30 + d.w.Frame.YScale * (d.w.Frame.YTop - reduced);
  EXPECT_NEAR(yLine, yFit, 0.02);
}

TEST(LogPaperPlot, ValuesTheAxisCannotPlaceRefuseThePlot) {
  struct Case {
    float xmin, xmax;
    int level, row;
    float value;
    const char16_t *message;
  };
  const Case cases[] = {
      {0, 5000, 0, 0, 0, u"対数尺ではX軸の最小値を0より大きくしてください。"},
      {-10, 5000, 0, 0, 0, u"対数尺ではX軸の最小値を0より大きくしてください。"},
      {5000, 100, 0, 0, 0, u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"},
      {100, 100.01f, 0, 0, 0, u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"},
      {100, 5000, 2, 3, 0, u"対数尺では0以下の値を描けません。水準2 の 3 行目"},
      {100, 5000, 1, 10, -5, u"対数尺では0以下の値を描けません。水準1 の 10 行目"},
  };
  for (const Case &k : cases) {
    LogDriver d(2, k.xmin, k.xmax);
    d.s->LevelCount = 2;
    setLevel(*d.s, 2, kTimes);
    if (k.level) d.s->LevelValue(k.row, k.level) = k.value;
    EXPECT_FALSE(Main0809s(d.c));
    EXPECT_TRUE(d.surface.ops.empty()) << "drew before refusing";
    EXPECT_FALSE(d.w.PaperDrawn);
    ASSERT_EQ(d.w.Messages.size(), 1u);
    EXPECT_EQ(d.w.Messages[0].text, qs(k.message));
    EXPECT_EQ(d.w.Messages[0].title, qs(u"VELK0809"));

    // The normal scale plots the same data, whatever its signs.
    if (k.xmax > k.xmin) {
      d.s->XScaleKind = XScale::Normal;
      d.w.Messages.clear();
      EXPECT_TRUE(Main0809s(d.c)) << d.messageTexts().join(u'|').toStdString();
    }
  }
}

TEST(LogPaperPlot, OnlyXScaleKindOneDrawsTheLogarithmicAxis) {
  for (int kind : {0, 1, 2}) {
    LogDriver d(1);
    d.s->XScaleKind = static_cast<XScale>(kind);
    ASSERT_TRUE(Main0809s(d.c));
    EXPECT_EQ(d.w.Frame.LogX, kind == 1) << kind;
    EXPECT_EQ(d.w.Reports[0].values.logX, kind == 1) << kind;
    // The linear paper's numbers, or the logarithmic paper's.
    EXPECT_EQ(d.surface.text(QStringLiteral("1080")) != nullptr, kind != 1) << kind;
    EXPECT_EQ(d.surface.text(QStringLiteral("1000")) != nullptr, kind == 1) << kind;
  }
}

}  // namespace
