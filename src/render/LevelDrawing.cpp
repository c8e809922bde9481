// A level's markers, fitted line and legend.

#include "core/NumberText.h"
#include "render/DrawCommands.h"
#include "render/Plot.h"

#include <QCoreApplication>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::Legend)
};
}  // namespace

void PLOT_SUB(PlotContext &c, int level) {
  const FrameGeometry &g = c.W.Frame;
  DrawingSurface &s = c.Surface;
  const LevelStyleRecord style = c.S.LevelStyle[level];
  const double left = g.left(), right = g.right(), top = g.top(), bottom = g.bottom();
  const int n = std::clamp(c.W.Level.PointCount, 0, kMaxRows);
  for (int i = 1; i <= n; ++i) {
    const double x = c.W.Placed.PointX[i];
    const double y = c.W.Placed.PointY[i];
    if (x < left || x > right || y < top || y > bottom) continue;
    s.FillColor = style.Color;
    s.FillStyle = 0;
    switch (style.Mark) {
      case PointMark::Circle:
        s.Circle(x, y, 2, style.Color);
        break;
      case PointMark::Square:
        s.Box(x - 2, y - 2, x + 2, y + 2, style.Color);
        break;
      default:
        // A triangle pointing up, apex at (x, y - 4), base at y - 0.2 from
        // x - 3.8 to x + 3.8: the area that twenty horizontal lines 0.2
        // apart would cover, drawn as one filled shape, which costs a
        // twentieth of the lines when a level has thousands of points.
        s.Triangle(x, y - 4, x - 3.8, y - 0.2, x + 3.8, y - 0.2, style.Color);
        break;
    }
  }
}

void PLOT_SUB2(PlotContext &c, int level) {
  if (!c.W.Level.LineFormed) return;
  const FrameGeometry &g = c.W.Frame;
  const double a = c.W.Placed.ScreenFitA;
  const double b = c.W.Placed.ScreenFitB;
  const double left = g.left(), right = g.right(), top = g.top(), bottom = g.bottom();
  const double height = g.FrameScale * g.YW;
  // The line's height above the bottom edge is a + b x; keep the part of
  // [left, right] where it lies between 0 and the frame's height. A rising
  // line enters through the bottom and leaves through the top, a falling
  // one (minimum-value data) the other way round.
  double x1 = left;
  double x2 = right;
  if (b > 0) {
    x1 = std::max(left, -a / b);
    x2 = std::min(right, (height - a) / b);
  } else if (b < 0) {
    x1 = std::max(left, (height - a) / b);
    x2 = std::min(right, -a / b);
  } else if (a < 0 || a > height) {
    return;
  }
  if (!(x1 < right) || !(x2 > left) || x1 > x2) return;
  const double y1 = std::clamp(bottom - (a + b * x1), top, bottom);
  const double y2 = std::clamp(bottom - (a + b * x2), top, bottom);
  c.Surface.Line(x1, y1, x2, y2, c.S.LevelStyle[level].Color);
}

namespace {

// The segment from (x1, y1) to (x2, y2), the part of it beyond the frame's
// width left off.
void lineWithinWidth(PlotContext &c, double x1, double y1, double x2, double y2, Colour colour) {
  const double left = c.W.Frame.left(), right = c.W.Frame.right();
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (x2 < left || x1 > right) return;
  auto at = [&](double x) { return x2 == x1 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
  const double cx1 = std::max(x1, left);
  const double cx2 = std::min(x2, right);
  c.Surface.Line(cx1, at(cx1), cx2, at(cx2), colour);
}

// The two bound curves of a level, the bounds at each paper position from
// boundsAt: a side without a bound there (an open likelihood-ratio bound)
// leaves a gap.
template <typename BoundsAt>
void drawBoundCurves(PlotContext &c, int level, BoundsAt &&boundsAt) {
  const FrameGeometry &g = c.W.Frame;
  const Colour colour = c.S.LevelStyle[level].Color;
  // Sampled along the reduced variate from the bottom edge to the top;
  // every other step is drawn, so the curves read as dashed next to the
  // solid line.
  constexpr int kSteps = 160;
  const double yBottom = paperVariate(g.Scale, g.AxisFMin);
  const double yTop = g.YTop;
  struct Point {
    double x = 0, y = 0;
    bool ok = false;
  };
  std::array<Point, 2> previous{};
  for (int k = 0; k <= kSteps; ++k) {
    const double y = yBottom + (yTop - yBottom) * k / kSteps;
    const double F = paperPosition(g.Scale, y);
    const Percentile p = boundsAt(F);
    const double sy = heightOfF(g, static_cast<float>(F));
    for (int side = 0; side < 2; ++side) {
      const double value = side == 0 ? p.lower : p.upper;
      Point now{surfaceX(c.S, g, value), sy, false};
      const bool open = side == 0 ? p.lowerOpen : p.upperOpen;
      now.ok = p.ok && !open && std::isfinite(now.x) && std::isfinite(now.y);
      Point &before = previous[static_cast<size_t>(side)];
      if (k % 2 == 1 && now.ok && before.ok) lineWithinWidth(c, before.x, before.y, now.x, now.y, colour);
      before = now;
    }
  }
}

}  // namespace

void PLOT_BOUNDS(PlotContext &c, int level, const MlFit &fit, double confidence) {
  drawBoundCurves(c, level, [&](double F) { return percentileAt(fit, F, confidence); });
}

void PLOT_LR_BOUNDS(PlotContext &c, int level, const LikelihoodRegion &region) {
  drawBoundCurves(c, level, [&](double F) { return region.percentile(F, false); });
}

void PLOT_RANK_BOUNDS(PlotContext &c, int level, const RankBounds &bounds) {
  drawBoundCurves(c, level, [&](double F) { return bounds.at(F); });
}

void PLOT_PIVOTAL_BOUNDS(PlotContext &c, int level, const PivotalBounds &bounds) {
  drawBoundCurves(c, level, [&](double F) { return bounds.at(F); });
}

void PLOT_WEIBAYES_BOUNDS(PlotContext &c, int level, const WeibayesFit &fit) {
  drawBoundCurves(c, level, [&](double F) { return weibayesPercentile(fit, F); });
}

namespace {

// A curve of the level, its value at each paper position from valueAt,
// sampled along the reduced variate from the bottom edge to the top, the
// part beyond the frame's width left off. pattern gives the samples' steps
// drawn and left out in turn (empty: every step, a solid curve). Returns
// the last point drawn inside the frame, if any.
template <typename ValueAt>
std::optional<QPointF> drawCurve(PlotContext &c, Colour colour, int steps, std::span<const int> pattern,
                                 ValueAt &&valueAt) {
  const FrameGeometry &g = c.W.Frame;
  const double yBottom = paperVariate(g.Scale, g.AxisFMin);
  const double yTop = g.YTop;
  int period = 0;
  for (const int p : pattern) period += p;
  // Whether step k (from sample k - 1 to k) is drawn.
  auto drawn = [&](int k) {
    if (period <= 0) return true;
    int at = k % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
      if (at < pattern[i]) return i % 2 == 0;
      at -= pattern[i];
    }
    return false;
  };
  std::optional<QPointF> last;
  double px = 0, py = 0;
  bool before = false;
  for (int k = 0; k <= steps; ++k) {
    const double y = yBottom + (yTop - yBottom) * k / steps;
    const double F = paperPosition(g.Scale, y);
    const double x = surfaceX(c.S, g, valueAt(F));
    const double sy = heightOfF(g, static_cast<float>(F));
    const bool ok = std::isfinite(x) && std::isfinite(sy);
    if (ok && before && drawn(k)) lineWithinWidth(c, px, py, x, sy, colour);
    if (ok && x >= g.left() && x <= g.right()) last = QPointF(x, sy);
    px = x;
    py = sy;
    before = ok;
  }
  return last;
}

// A curve's name beside its last point inside the frame, kept inside it and
// moved down past the names placed before it (placed, their boxes).
void nameCurve(PlotContext &c, const std::optional<QPointF> &end, const QString &name, Colour colour,
               std::vector<QRectF> &placed) {
  if (!end || name.isEmpty()) return;
  const FrameGeometry &g = c.W.Frame;
  DrawingSurface &s = c.Surface;
  constexpr double h = DrawingSurface::kCellHeight;
  const double width = s.textWidth(name);
  double x = end->x() + 3;
  if (x + width > g.right()) x = end->x() - 3 - width;
  x = std::max(g.left(), x);
  double y = std::clamp(end->y() - h / 2, g.top(), g.bottom() - h);
  for (bool moved = true; moved;) {
    moved = false;
    for (const QRectF &box : placed) {
      if (box.intersects(QRectF(x, y, width, h)) && box.bottom() + h <= g.bottom()) {
        y = box.bottom();
        moved = true;
      }
    }
  }
  placed.emplace_back(x, y, width, h);
  s.CurrentX = x;
  s.CurrentY = y;
  s.ForeColor = colour;
  s.Print(name, false);
}

// The dashes of the failure modes' lines (dash and dot, dash and two dots,
// long dashes, ...), one pattern a mode in turn, and the fine dots of the
// system curve, all at kModeSteps samples: unlike the bounds' even dashes
// and the solid line of the level.
constexpr int kModeSteps = 480;
constexpr std::array<std::array<int, 6>, 5> kModePatterns = {{
    {12, 3, 2, 3, 0, 0},
    {12, 3, 2, 3, 2, 3},
    {20, 4, 0, 0, 0, 0},
    {6, 2, 6, 2, 2, 6},
    {3, 3, 0, 0, 0, 0},
}};
constexpr std::array<int, 2> kSystemPattern = {1, 2};

}  // namespace

void PLOT_GEV(PlotContext &c, int level, const GevFit &fit) {
  if (!fit.ok) return;
  // Finely enough that the bend reads as a curve.
  drawCurve(c, c.S.LevelStyle[level].Color, 240, {}, [&](double F) { return gevValueAtPaper(fit, F); });
}

std::span<const int> modePattern(size_t mode) {
  const std::array<int, 6> &p = kModePatterns[mode % kModePatterns.size()];
  const auto end = std::find(p.begin(), p.end(), 0);
  return {p.data(), static_cast<size_t>(end - p.begin())};
}

void PLOT_MODES(PlotContext &c, int level, const FailureModes &modes) {
  const Colour colour = c.S.LevelStyle[level].Color;
  std::vector<QRectF> names;
  for (size_t m = 0; m < modes.modes.size(); ++m) {
    const MlFit &fit = modes.modes[m].fit;
    if (!fit.ok) continue;
    const auto end = drawCurve(c, colour, kModeSteps, modePattern(m), [&](double F) {
      const Percentile p = percentileAt(fit, F, 0);
      return p.ok ? p.value : std::numeric_limits<double>::quiet_NaN();
    });
    nameCurve(c, end, modes.modes[m].name, colour, names);
  }
  if (!modes.systemFormed) return;
  const auto end = drawCurve(c, colour, kModeSteps, kSystemPattern,
                             [&](double F) { return systemValueAt(modes.modes, F); });
  nameCurve(c, end, Tx::tr("系"), colour, names);
}

std::array<QString, 6> legendLines(const PlotSettings &s, const PlotWindowState &w, int level) {
  std::array<QString, 6> lines;
  lines[0] = Tx::tr("水準 :%1").arg(formatNumber(level, u"#0"));
  // Only a maximum-likelihood fit says which fit it is: the least-squares
  // legend stays as it always was.
  if (s.FitMethod == FitMethodCode::MaximumLikelihood) lines[0] += Tx::tr(" [最尤法]");
  if (!w.Level.LineFormed) {
    // Nothing to print as a parameter; say why instead.
    lines[1] = Tx::tr(" 直線なし");
    const int n = std::clamp(w.Level.PointCount, 0, kMaxRows);
    bool same = n >= 1;
    for (int i = 2; i <= n && same; ++i) same = w.Level.PointValue[i] == w.Level.PointValue[1];
    if (same) lines[2] = Tx::tr(" 全て同値");
    return lines;
  }
  LegendValues v = legendValuesOf(s, w.Level, w.Frame.LogX);
  if (w.LegendThreshold) addThreshold(v, s, *w.LegendThreshold);
  const QString none = Tx::tr("－");
  auto orNone = [&none](bool has, double value) {
    return has && std::isfinite(value) ? formatNumber(value, u"0.0000E+#0") : none;
  };
  if (!v.extremeValue && s.DistKind == DistKindCode::Exponential && !v.logX) {
    // theta, its rate, the mean life gamma + theta and the threshold gamma.
    lines[1] = Tx::tr(" θ  =%1").arg(orNone(true, v.sigma));
    lines[2] = Tx::tr(" λ  =%1").arg(orNone(true, 1 / v.sigma));
    lines[3] = Tx::tr("平均 =%1").arg(orNone(v.hasMean, v.mean));
    lines[4] = Tx::tr(" γ  =%1").arg(orNone(true, v.mu));
  } else if (!v.extremeValue) {
    // mu and sigma (of ln t on a logarithmic axis, with the median of t),
    // then the mean and variance where they exist.
    lines[1] = Tx::tr(" μ  =%1").arg(orNone(true, v.mu));
    lines[2] = Tx::tr(" σ  =%1").arg(orNone(true, v.sigma));
    if (v.logX) {
      lines[3] = Tx::tr("中央値=%1").arg(orNone(true, v.median));
      lines[4] = Tx::tr("平均 =%1").arg(orNone(v.hasMean, v.mean));
    } else {
      lines[3] = Tx::tr("平均 =%1").arg(orNone(v.hasMean, v.mean));
      lines[4] = Tx::tr("分散 =%1").arg(orNone(v.hasVariance, v.variance));
    }
  } else if (v.logX) {
    // A value that does not exist (a Frechet mean for m <= 1, its variance
    // for m <= 2) or that no number can hold is shown as a dash.
    lines[1] = Tx::tr(" ｍ  =%1").arg(formatNumber(v.shape, u"0.000E+#0"));
    lines[2] = Tx::tr(" η  =%1").arg(orNone(true, v.scale));
    lines[3] = Tx::tr("平均 =%1").arg(orNone(v.hasMean, v.mean));
    lines[4] = Tx::tr("分散 =%1").arg(orNone(v.hasVariance, v.variance));
  } else {
    lines[1] = Tx::tr(" α  =%1").arg(formatNumber(v.alpha, u"0.000E+#0"));
    lines[2] = Tx::tr(" ｕ  =%1").arg(formatNumber(v.u, u"0.0000E+#0"));
    lines[3] = Tx::tr("平均 =%1").arg(formatNumber(v.mean, u"0.0000E+#0"));
    lines[4] = Tx::tr("分散 =%1").arg(formatNumber(v.variance, u"0.0000E+#0"));
  }
  // A threshold in force is given in place of the last parameter (the
  // exponential's line already gives it).
  if (w.LegendThreshold && !(s.DistKind == DistKindCode::Exponential && !v.logX))
    lines[4] = Tx::tr(" γ  =%1").arg(orNone(true, *w.LegendThreshold));
  if (s.FitMethod == FitMethodCode::MaximumLikelihood && w.LegendLogLikelihood) {
    lines[5] = Tx::tr(" lnL =%1").arg(formatNumber(*w.LegendLogLikelihood, u"0.0000E+#0"));
  } else {
    lines[5] = Tx::tr(" ｒ   =%1").arg(formatNumber(v.r, u"#0.0000"));
  }
  return lines;
}

void Label(PlotContext &c, int level) {
  const int block = level <= 3 ? level : level - 3;
  const int column = level <= 3 ? kLegendColumn : kSecondLegendColumn;
  const int d = 7 * (block - 1) + 1;
  c.Surface.ForeColor = c.S.LevelStyle[level].Color;
  const std::array<QString, 6> lines = legendLines(c.S, c.W, level);
  for (int n = 1; n <= 6; ++n) {
    if (lines[static_cast<size_t>(n - 1)].isEmpty()) continue;
    LOCATE_RC(c.Surface, d + n, column);
    c.Surface.Print(lines[static_cast<size_t>(n - 1)], true);
  }
}

}  // namespace velk
