// The extreme-value probability paper.

#include <QCoreApplication>
#include "analysis/LifeDistributions.h"
#include "analysis/PlotAnalysis.h"
#include "core/NumberText.h"
#include "render/DrawCommands.h"
#include "render/Plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::Paper)
};
}  // namespace

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kDarkGrey = 0x808080;
constexpr Colour kBlue = 0xFF0000;

// One row per line of the table, columns 1..5; empty where a column has
// fewer labels.
constexpr const char16_t *kLabels[18][5] = {
    {u"0.5", u"5", u"50", u"99.9", u"99.9"},
    {u"0.2", u"2", u"40", u"99.8", u"99.8"},
    {u"0.1", u"1", u"30", u"99.5", u"99.5"},
    {u"0.05", u"0.5", u"20", u"99", u"99"},
    {u"0.02", u"0.2", u"10", u"98", u"98"},
    {u"0.01", u"0.1", u"5", u"95", u"97"},
    {u"0.005", u"0.05", u"2", u"90", u"95"},
    {u"0.002", u"0.02", u"1", u"80", u"90"},
    {u"0.001", u"0.01", u"0.5", u"70", u"80"},
    {u"0.0005", u"0.005", u"0.2", u"60", u"70"},
    {u"0.0002", u"0.002", u"0.1", u"50", u"50"},
    {u"0.0001", u"0.001", u"0.05", u"40", u"30"},
    {u"", u"", u"0.02", u"30", u"10"},
    {u"", u"", u"0.01", u"20", u"1"},
    {u"", u"", u"", u"10", u"0.1"},
    {u"", u"", u"", u"5", u"0.01"},
    {u"", u"", u"", u"1", u"0.0001"},
    {u"", u"", u"", u"0.1", u""},
};

// A grid position k / 10^e, computed in double and held as a single.
float gridF(int k, double power) {
  return static_cast<float>(k / power);
}

// The shortest decimal that reads back as the single v (0.3 for the single
// 0.300000012), as a double: the number the user typed and sees.
double shortestDecimal(float v) {
  std::array<char, 64> buf{};
  const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  double d = v;
  if (r.ec == std::errc()) std::from_chars(buf.data(), r.ptr, d);
  return d;
}

float labelF(const QString &text) {
  return static_cast<float>(numericValue(text) / 100);
}

constexpr double kCellHeight = 16;
// The least room between two numbers of the X axis.
constexpr double kNumberGap = 2;
// How far a Y label may move off its place to clear another.
constexpr double kMaxLabelNudge = 4;

TextBox boxOf(const DrawingSurface &s, double left, double top, const QString &text) {
  return {left, top, left + s.textWidth(text), top + kCellHeight};
}

bool clearOf(const std::vector<TextBox> &placed, const TextBox &b, double gap = 0) {
  const TextBox wide{b.left - gap, b.top, b.right + gap, b.bottom};
  return std::none_of(placed.begin(), placed.end(), [&](const TextBox &o) { return wide.overlaps(o); });
}

// Finds room for an X number whose text starts at `left`: an end of the
// axis is always shown, moved right past a text placed before it that it
// would run into (the lowest Y label keeps clear of the first number, so
// this is a safeguard); any other number that does not keep kNumberGap to
// the texts placed is left out. Records the box of a number placed and
// returns whether it is shown; `left` becomes where it is printed.
bool placeXNumber(PlotContext &c, double &left, double top, const QString &text, bool end) {
  std::vector<TextBox> &placed = c.W.PaperTexts;
  TextBox b = boxOf(c.Surface, left, top, text);
  if (end) {
    for (const TextBox &o : placed) {
      if (b.overlaps(o) && o.left <= b.left) {
        const double shift = o.right + kNumberGap - b.left;
        b.left += shift;
        b.right += shift;
        left += shift;
      }
    }
  } else if (!clearOf(placed, b, kNumberGap)) {
    return false;
  }
  placed.push_back(b);
  return true;
}

// Whether a label's text leads with the digit 1 or 5 (0.1, 10, 50, 0.05):
// the labels kept before the others when they crowd.
bool roundLabel(const QString &text) {
  for (const QChar ch : text) {
    if (ch == u'0' || ch == u'.') continue;
    return ch == u'1' || ch == u'5';
  }
  return false;
}

}  // namespace

void DEF_Init(PlotWindowState &w) {
  for (int r = 1; r <= 18; ++r) {
    for (int col = 1; col <= 5; ++col) w.YLabels[r][col] = QString::fromUtf16(kLabels[r - 1][col - 1]);
  }
}

namespace {

// The heading starts in column 11 of row 1 (x = 80).
constexpr int kHeadingColumn = 10;

QString distributionWord(const SharedState &s) {
  const bool logX = s.XScaleKind == XScale::Logarithmic;
  if (lifeFamilyPaper(s)) {
    // The life family by the name it has on this axis.
    FamilyModel m;
    m.family = familyOfScale(probabilityScaleOf(s));
    m.logScale = logX && m.family != LifeFamily::Exponential;
    return Tx::tr("（%1）").arg(familyName(m));
  }
  return s.DistKind == DistKindCode::Maximum ? Tx::tr("（最大値）") : Tx::tr("（最小値）");
}

QString headingText(const PlotContext &c) {
  return c.S.ChartHeading + distributionWord(c.S);
}

}  // namespace

void PRINT_HEADING(PlotContext &c) {
  SET_QBCOLOR(c.Surface, 0);
  LOCATE_RC(c.Surface, 1, kHeadingColumn + 1);
  c.Surface.Print(c.S.ChartHeading, false);
  c.Surface.Print(distributionWord(c.S), true);
}

void printSheetNotes(PlotContext &c, const QStringList &lines) {
  // Rows 22 and 23 of the legend column (y = 336 and 352), below the third
  // legend, right of the frame and above the unit's caption; moved right
  // past an X number that reaches that far. In black, as the heading: they
  // belong to the sheet, not to a level.
  // The lines stand as one block, moved as far as the line that must move
  // furthest.
  constexpr double kFirstTop = 336;
  double left = (kLegendColumn - 1) * 8;
  double top = kFirstTop;
  // A cell's width of room to any text already placed (an X number).
  constexpr double kRoom = 8;
  for (const QString &line : lines) {
    for (const TextBox &o : c.W.PaperTexts) {
      const TextBox b = boxOf(c.Surface, left - kRoom, top, line);
      if (b.overlaps(o)) left = std::max(left, o.right + kRoom);
    }
    top += kCellHeight;
  }
  top = kFirstTop;
  for (const QString &line : lines) {
    c.Surface.ForeColor = kBlack;
    c.Surface.CurrentX = left;
    c.Surface.CurrentY = top;
    c.Surface.Print(line, true);
    c.W.PaperTexts.push_back(boxOf(c.Surface, left, top, line));
    top += kCellHeight;
  }
}

void DRAW_FRAME(PlotContext &c) {
  const FrameGeometry &g = c.W.Frame;
  MOVE_TO(c.Surface, g.X0, g.Y0);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), 0);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("D"), g.YW);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("R"), g.XW);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("U"), g.YW);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("L"), g.XW);
  DRAW_STR(c.W.PenDown, c.Surface, QStringLiteral("BF1"));
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("D"), g.YW + 2);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("R"), g.XW + 2);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("U"), g.YW + 2);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("L"), g.XW + 2);
  DRAW_STR(c.W.PenDown, c.Surface, QStringLiteral("BH.5 F.5"));
}

void DRAW_X_AXIS(PlotContext &c) {
  const FrameGeometry &g = c.W.Frame;
  for (int i = 1; i <= 6; ++i) {
    MOVE_TO(c.Surface, g.X0, g.Y0);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BD"), g.YW);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BR"), g.XW * (i - 1) / 5);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), 0);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("U"), g.YW);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BD"), g.YW);
    DRAW_STR(c.W.PenDown, c.Surface, QStringLiteral("U4"));
  }
  struct Number {
    double left;
    QString text;
    bool shown = false;
  };
  std::array<Number, 6> numbers;
  for (int i = 1; i <= 6; ++i) {
    // Worked out in double from the ends as decimals and rounded once: in
    // single precision each step adds its rounding (0.1 + 0.58 came out
    // .6800001), and even in double the single nearest -0.3 puts the
    // second number at -.04000001.
    const double xmin = shortestDecimal(c.S.XMin);
    const double xmax = shortestDecimal(c.S.XMax);
    const float v = static_cast<float>(xmin + (i - 1) * (xmax - xmin) / 5);
    numbers[static_cast<size_t>(i - 1)] = {g.X0 + g.FrameScale * g.XW * (i - 1) / 5 - 12, axisNumberText(v)};
  }
  // The ends first, then the numbers between them.
  const double top = g.Y0 + g.FrameScale * g.YW + 8;
  for (const size_t i : {0, 5, 1, 2, 3, 4}) {
    Number &n = numbers[i];
    n.shown = placeXNumber(c, n.left, top, n.text, i == 0 || i == 5);
  }
  for (const Number &n : numbers) {
    if (n.shown) PRINT_AXIS_LABEL(c, n.left, top, n.text);
  }
}

QString logAxisNumber(LogStep step, int lowestExponent) {
  const QString digit = QString::number(step.digit);
  if (lowestExponent < -3 || lowestExponent > 3) {
    return digit + QStringLiteral("E") + (step.exponent < 0 ? u'-' : u'+') +
           QString::number(std::abs(step.exponent));
  }
  if (step.exponent >= 0) return digit + QString(step.exponent, u'0');
  return QStringLiteral("0.") + QString(-step.exponent - 1, u'0') + digit;
}

void DRAW_LOG_X_AXIS(PlotContext &c, const LogAxisEnds &ends) {
  const FrameGeometry &g = c.W.Frame;
  const double low = ends.low.log10();
  const double high = ends.high.log10();
  const double span = high - low;
  const bool manyDecades = span > 2 + 1e-9;
  struct Number {
    double x;  // the grid line
    QString text;
    int rank;  // 0 the ends, 1 whole decades, else the digit
    bool shown = false;
  };
  std::vector<Number> numbers;
  for (LogStep step = ends.low;; step = step.next()) {
    const bool end = step == ends.low || step == ends.high;
    const double offset = g.FrameScale * g.XW * (step.log10() - low) / span;
    // The ends stand on the frame's edges and keep them black.
    const Colour colour = end || step.digit == 1 ? kBlack : kDarkGrey;
    MOVE_TO(c.Surface, g.X0, g.Y0);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BD"), g.YW);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BR"), offset);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), colour);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("U"), g.YW);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BD"), g.YW);
    DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), kBlack);
    DRAW_STR(c.W.PenDown, c.Surface, QStringLiteral("U4"));
    if (end || step.digit == 1 || (!manyDecades && step.digit <= 5)) {
      numbers.push_back({g.X0 + offset, logAxisNumber(step, ends.low.exponent), end ? 0 : step.digit, false});
    }
    if (step == ends.high) break;
  }

  // Numbers by rank, the ends first; each keeps a gap of at least 2 units
  // to those placed.
  std::vector<size_t> order(numbers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return numbers[a].rank < numbers[b].rank; });
  const double top = g.Y0 + g.FrameScale * g.YW + 8;
  std::vector<double> lefts(numbers.size());
  for (size_t i : order) {
    Number &n = numbers[i];
    lefts[i] = n.x - 12;
    n.shown = placeXNumber(c, lefts[i], top, n.text, n.rank == 0);
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i].shown) PRINT_AXIS_LABEL(c, lefts[i], top, numbers[i].text);
  }
}

void DRAW_Y_GRID_LINE(PlotContext &c, float f) {
  const FrameGeometry &g = c.W.Frame;
  MOVE_TO(c.Surface, g.X0, heightOfF(g, f));
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), kDarkGrey);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("R"), g.XW);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("BL"), g.XW);
  DRAW_CMD(c.W.PenDown, c.Surface, QStringLiteral("C"), kBlack);
  DRAW_STR(c.W.PenDown, c.Surface, QStringLiteral("R4"));
}

std::vector<PlacedLabel> layoutYLabels(const PlotContext &c, int n, int column) {
  const FrameGeometry &g = c.W.Frame;
  struct Candidate {
    PlacedLabel at;
    int rank;
  };
  std::vector<Candidate> candidates;
  for (int i = 1; i <= n; ++i) {
    const QString &t = c.W.YLabels[i][column];
    const float f = labelF(t);
    double y = 26 + g.FrameScale * static_cast<double>(g.YScale) *
                        (static_cast<double>(g.YTop) - paperVariate(g.Scale, f));
    if (y < 0) y = 0;
    double x = 70 - 8.0 * t.size() - 2;
    // A label reaching down into the row of the X numbers (the lowest one)
    // ends left of the first number instead of at the frame.
    const double numbersTop = g.Y0 + g.FrameScale * g.YW + 8;
    if (y + kCellHeight > numbersTop) x = std::min(x, g.X0 - 12 - kNumberGap - 8.0 * t.size());
    const int rank = i == 1 || i == n ? 0 : roundLabel(t) ? 1 : 2;
    candidates.push_back({{i, x, y}, rank});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate &a, const Candidate &b) { return a.rank < b.rank; });
  std::vector<TextBox> placed;
  std::vector<PlacedLabel> shown;
  for (const Candidate &cand : candidates) {
    const QString &t = c.W.YLabels[cand.at.row][column];
    const TextBox b = boxOf(c.Surface, cand.at.x, cand.at.y, t);
    double dy = 0;
    bool fits = cand.rank == 0 || clearOf(placed, b);
    if (!fits) {
      // The smallest move up or down that clears the label it runs into.
      std::vector<double> moves;
      for (const TextBox &o : placed) {
        if (!b.overlaps(o)) continue;
        moves.push_back(o.top - b.bottom);
        moves.push_back(o.bottom - b.top);
      }
      std::sort(moves.begin(), moves.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
      for (const double m : moves) {
        if (std::fabs(m) > kMaxLabelNudge || b.top + m < 0) continue;
        if (clearOf(placed, {b.left, b.top + m, b.right, b.bottom + m})) {
          dy = m;
          fits = true;
          break;
        }
      }
    }
    if (!fits) continue;
    placed.push_back({b.left, b.top + dy, b.right, b.bottom + dy});
    shown.push_back({cand.at.row, cand.at.x, cand.at.y + dy});
  }
  std::sort(shown.begin(), shown.end(),
            [](const PlacedLabel &a, const PlacedLabel &b) { return a.row < b.row; });
  return shown;
}

void DRAW_Y_LABELS(PlotContext &c, int n, int column) {
  for (const PlacedLabel &l : layoutYLabels(c, n, column)) {
    const QString &t = c.W.YLabels[l.row][column];
    PRINT_AXIS_LABEL(c, l.x, l.y, t);
    c.W.PaperTexts.push_back(boxOf(c.Surface, l.x, l.y, t));
  }
}

namespace {

// The ends of the Y axis of a range and the labels it shows.
struct YAxisPlan {
  float fMax, fMin;
  int labels;
  int column;
};

YAxisPlan yAxisPlan(int yRange) {
  switch (yRange) {
    case 1:
      return {0.005f, 0.000001f, 12, 1};
    case 2:
      return {0.05f, 0.00001f, 12, 2};
    case 3:
      return {0.5f, 0.0001f, 14, 3};
    case 5:
      return {0.999f, 0.000001f, 17, 5};
    default:
      return {0.999f, 0.001f, 18, 4};
  }
}

}  // namespace

void SET_Y_AXIS(PlotContext &c, int yRange) {
  FrameGeometry &g = c.W.Frame;
  const YAxisPlan plan = yAxisPlan(yRange);
  setAxisRange(g, plan.fMax, plan.fMin);
  // Ranges 1 to 3: the decades of grid lines, k / 10^e for k = 1..9 and
  // the last decade up to 5. Ranges 4 and 5: the label rows.
  switch (yRange) {
    case 1:
    case 2:
    case 3: {
      double power = yRange == 1 ? 1e6 : yRange == 2 ? 1e5 : 1e4;
      for (int decade = 0; decade < 4; ++decade, power /= 10) {
        const int last = decade == 3 ? 5 : 9;
        for (int k = 1; k <= last; ++k) DRAW_Y_GRID_LINE(c, gridF(k, power));
      }
      break;
    }
    case 5: {
      for (int r = 1; r <= 17; ++r) DRAW_Y_GRID_LINE(c, labelF(c.W.YLabels[r][5]));
      break;
    }
    default: {  // 4
      for (int r = 1; r <= 6; ++r) DRAW_Y_GRID_LINE(c, labelF(c.W.YLabels[r][4]));
      for (int k = 9; k >= 1; --k) DRAW_Y_GRID_LINE(c, gridF(k, 10));
      DRAW_Y_GRID_LINE(c, 0.05f);
      DRAW_Y_GRID_LINE(c, 0.01f);
      DRAW_Y_GRID_LINE(c, 0.001f);
      break;
    }
  }
  DRAW_Y_LABELS(c, plan.labels, plan.column);
}

void PRINT_AXIS_LABEL(PlotContext &c, double x, double y, const QString &text) {
  c.Surface.ForeColor = kBlue;
  c.Surface.CurrentX = x;
  c.Surface.CurrentY = y;
  c.Surface.Print(text, true);
}

std::vector<ReturnMark> returnAxisMarks(const FrameGeometry &g) {
  // T = 1/(1 - F) where F rises with the value (the maximum-value paper,
  // and the minimum-value paper counted from the largest value down, whose
  // F is the share above a value); T = 1/F on the life-data paper, whose F
  // is the share below. 1, 2, 5 in every decade from 2 on.
  std::vector<ReturnMark> marks;
  for (double decade = 1; decade <= 1e9; decade *= 10) {
    for (const double digit : {1.0, 2.0, 5.0}) {
      const double t = digit * decade;
      if (t < 2) continue;
      const double f = isLifeData(g.Scale) ? 1 / t : 1 - 1 / t;
      const auto single = static_cast<float>(f);
      if (single > g.AxisFMax || single < g.AxisFMin) continue;
      marks.push_back({t, single, digit == 1});
    }
  }
  return marks;
}

void DRAW_RETURN_AXIS(PlotContext &c) {
  DrawingSurface &s = c.Surface;
  const FrameGeometry &g = c.W.Frame;
  const std::vector<ReturnMark> marks = returnAxisMarks(g);
  if (marks.empty()) return;
  const double right = g.right();
  constexpr double kTick = 6;
  constexpr double kInset = 3;  // between a label and the frame's edge
  // The caption in the corner the periods grow away from: at the bottom
  // where they rise up the paper, at the top on the life-data paper.
  const QString caption = Tx::tr("T (再現期間)");
  const double captionTop = isLifeData(g.Scale) ? g.top() + 2 : g.bottom() - kCellHeight - 2;
  const TextBox captionBox = boxOf(s, right - kInset - s.textWidth(caption), captionTop, caption);
  // Each label sits just above its mark, inside the frame; the decades
  // first, then 2 and 5, each kept only when it clears every text placed.
  std::vector<const ReturnMark *> order;
  for (const ReturnMark &m : marks) order.push_back(&m);
  std::stable_sort(order.begin(), order.end(),
                   [](const ReturnMark *a, const ReturnMark *b) { return a->decade && !b->decade; });
  std::vector<TextBox> placed{captionBox};
  std::vector<std::pair<TextBox, QString>> shown;
  for (const ReturnMark *m : order) {
    const double y = heightOfF(g, m->f);
    MOVE_TO(s, right, y);
    DRAW_CMD(c.W.PenDown, s, QStringLiteral("C"), kBlack);
    DRAW_CMD(c.W.PenDown, s, QStringLiteral("L"), kTick);
    const QString text = formatNumber(m->period, u"0");
    const double width = s.textWidth(text);
    const double top = std::clamp(y - kCellHeight + 2, g.top() + 1, g.bottom() - kCellHeight - 1);
    const TextBox b = boxOf(s, right - kInset - width, top, text);
    if (!clearOf(placed, b) || !clearOf(c.W.PaperTexts, b)) continue;
    placed.push_back(b);
    shown.emplace_back(b, text);
  }
  if (shown.empty()) return;
  for (const auto &[b, text] : shown) {
    PRINT_AXIS_LABEL(c, b.left, b.top, text);
    c.W.PaperTexts.push_back(b);
  }
  PRINT_AXIS_LABEL(c, captionBox.left, captionBox.top, caption);
  c.W.PaperTexts.push_back(captionBox);
}

void DRAW_PAPER(PlotContext &c) {
  DrawingSurface &s = c.Surface;
  FrameGeometry &g = c.W.Frame;
  s.Scale(0, -16, c.S.LevelCount >= 4 ? kWidePaperRight : kPaperRight, 399);
  s.Cls();
  g.FrameScale = 1;
  g.Scale = probabilityScaleOf(c.S);
  c.W.PaperTexts.clear();
  PRINT_HEADING(c);
  g.XW = 350;
  g.YW = 320;
  g.X0 = 75;
  g.Y0 = 30;
  DRAW_FRAME(c);
  // The Y labels are drawn after the X axis, but its numbers keep clear of
  // them: their places are known from the Y axis's range.
  const YAxisPlan plan = yAxisPlan(c.S.YRange);
  setAxisRange(g, plan.fMax, plan.fMin);
  for (const PlacedLabel &l : layoutYLabels(c, plan.labels, plan.column)) {
    c.W.PaperTexts.push_back(boxOf(s, l.x, l.y, c.W.YLabels[l.row][plan.column]));
  }
  const std::optional<LogAxisEnds> ends =
      c.S.XScaleKind == XScale::Logarithmic ? logAxisEnds(c.S.XMin, c.S.XMax) : std::nullopt;
  g.LogX = ends.has_value();
  if (ends) {
    g.LogLow = ends->low.log10();
    g.LogHigh = ends->high.log10();
    DRAW_LOG_X_AXIS(c, *ends);
  } else {
    DRAW_X_AXIS(c);
  }
  SET_Y_AXIS(c, c.S.YRange);
  if (c.S.ReturnAxisShown) DRAW_RETURN_AXIS(c);

  // The unit's caption stands 12 below the numbers' line, where the last
  // number can reach it: it then moves down to clear the number.
  // With a threshold the values are plotted as t - gamma.
  const QString unit = (thresholdApplies(c.S) ? QStringLiteral("t-γ[") : QStringLiteral("t[")) + c.S.XUnit +
                       QStringLiteral("]");
  const double unitLeft = g.X0 + g.FrameScale * g.XW - 10;
  double unitTop = g.Y0 + g.FrameScale * g.YW + 20;
  for (const TextBox &o : c.W.PaperTexts) {
    if (boxOf(s, unitLeft, unitTop, unit).overlaps(o)) unitTop = o.bottom;
  }
  PRINT_AXIS_LABEL(c, unitLeft, unitTop, unit);
  c.W.PaperTexts.push_back(boxOf(s, unitLeft, unitTop, unit));
  MOVE_TO(s, g.X0 + g.FrameScale * g.XW - 45, g.Y0 + g.FrameScale * g.YW + 25);
  DRAW_CMD(c.W.PenDown, s, QStringLiteral("C"), 0);
  DRAW_STR(c.W.PenDown, s, QStringLiteral("R20 F3 BH3 G3"));
  // On the heading's line, after the heading: the band above it stays
  // empty, a margin between the heading and the picture's top edge.
  const double headingRight = kHeadingColumn * 8 + s.textWidth(headingText(c));
  QString computed =
      c.S.Positions == PositionsCode::Johnson ? Tx::tr("( 修正順位で計算 )") : Tx::tr("( H(t)で計算 )");
  // The curves beside the lines say what they are on the same line.
  if (c.S.GevShown && !g.LogX) computed += Tx::tr("  曲線: GEV");
  if (weibayesApplies(c.S)) computed += Tx::tr("  β=%1固定").arg(generalText(c.S.FixedShape));
  PRINT_AXIS_LABEL(c, headingRight + 16, 0, computed);
  PRINT_AXIS_LABEL(c, 10, 5, QStringLiteral("F(t)[%]"));
  MOVE_TO(s, 24, g.Y0 + 30 * g.FrameScale);
  DRAW_CMD(c.W.PenDown, s, QStringLiteral("C"), 0);
  DRAW_STR(c.W.PenDown, s, QStringLiteral("U20 G3 BE3 H3"));
}

}  // namespace velk
