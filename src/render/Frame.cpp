#include "render/Frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velk {

namespace {

// Surface coordinates far outside the frame only need to stay finite as
// singles: such points are never drawn.
float surfaceSingle(double v) {
  constexpr double kFar = 1e30;
  return static_cast<float>(std::clamp(v, -kFar, kFar));
}

constexpr double kLn10 = 2.302585092994045684;

// Surface x on a logarithmic axis from the natural logarithm of the value:
// one logarithm per point, not two.
double logSurfaceX(const FrameGeometry &g, double lnValue) {
  return g.X0 + g.FrameScale * g.XW * (lnValue / kLn10 - g.LogLow) / (g.LogHigh - g.LogLow);
}

bool axisHasWidth(const PlotSettings &p, const FrameGeometry &g) {
  if (g.LogX) return g.LogHigh > g.LogLow;
  return static_cast<double>(p.XMax) - static_cast<double>(p.XMin) != 0.0;
}

// Height above the frame's bottom edge of a reduced variate y.
double heightAboveBottom(const FrameGeometry &g, double y) {
  return g.FrameScale * g.YW -
         g.FrameScale * static_cast<double>(g.YScale) * (static_cast<double>(g.YTop) - y);
}

}  // namespace

void setAxisRange(FrameGeometry &g, float fMax, float fMin) {
  g.AxisFMax = fMax;
  g.AxisFMin = fMin;
  g.YTop = static_cast<float>(paperVariate(g.Scale, fMax));
  g.YScale = static_cast<float>(g.YW / (static_cast<double>(g.YTop) - paperVariate(g.Scale, fMin)));
}

double heightOfF(const FrameGeometry &g, float f) {
  return heightOfVariate(g, paperVariate(g.Scale, f));
}

double heightOfVariate(const FrameGeometry &g, double y) {
  return g.Y0 + g.FrameScale * static_cast<double>(g.YScale) * (static_cast<double>(g.YTop) - y);
}

double surfaceX(const PlotSettings &p, const FrameGeometry &g, double value) {
  if (g.LogX) return logSurfaceX(g, std::log(value));
  const double xmin = p.XMin;
  const double span = static_cast<double>(p.XMax) - xmin;
  return g.X0 + g.FrameScale * g.XW * (value - xmin) / span;
}

void PLACE_POINTS(const PlotSettings &p, const PlotVars &vars, const FrameGeometry &g, SurfacePlacement &at) {
  const int n = std::clamp(vars.PointCount, 0, kMaxRows);
  const bool placeable = axisHasWidth(p, g);
  for (int i = 1; i <= n; ++i) {
    const double x = vars.PointValue[i];
    const double y = paperVariate(g.Scale, vars.PointF[i]);
    const double px = !placeable ? g.X0 : g.LogX ? logSurfaceX(g, std::log(x)) : surfaceX(p, g, x);
    at.PointX[i] = surfaceSingle(px);
    at.PointY[i] = surfaceSingle(g.Y0 + g.FrameScale * static_cast<double>(g.YScale) *
                                            (static_cast<double>(g.YTop) - y));
  }
}

void FIT_SURFACE(const PlotSettings &p, PlotVars &vars, const FrameGeometry &g, SurfacePlacement &at) {
  at.ScreenFitA = 0;
  at.ScreenFitB = 0;
  if (!vars.LineFormed) return;
  const int n = std::clamp(vars.PointCount, 0, kMaxRows);
  if (!axisHasWidth(p, g)) {
    vars.LineFormed = false;
    return;
  }
  const WeightBounds bounds(p);
  std::vector<WeightedPoint> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const double y = paperVariate(g.Scale, vars.PointF[i]);
    // Recomputed in double rather than read back from PointX/PointY, which
    // are held to a finite range for points far off the frame.
    pts.push_back(
        WeightedPoint{bounds.weightOf(y), surfaceX(p, g, vars.PointValue[i]), heightAboveBottom(g, y)});
  }
  const RegressionLine line = regressLine(pts);
  if (!line.ok) {
    vars.LineFormed = false;
    return;
  }
  at.ScreenFitB = static_cast<float>(line.b);
  at.ScreenFitA = static_cast<float>(line.a);
}

void SURFACE_LINE_OF_FIT(const PlotSettings &p, PlotVars &vars, const FrameGeometry &g,
                         SurfacePlacement &at) {
  at.ScreenFitA = 0;
  at.ScreenFitB = 0;
  if (!vars.LineFormed) return;
  if (!axisHasWidth(p, g)) {
    vars.LineFormed = false;
    return;
  }
  // Two points of the line, at the values of the axis ends (x is the value,
  // or its natural logarithm on a logarithmic axis), taken to the surface.
  const double x1 = g.LogX ? g.LogLow * std::log(10.0) : static_cast<double>(p.XMin);
  const double x2 = g.LogX ? g.LogHigh * std::log(10.0) : static_cast<double>(p.XMax);
  auto height = [&](double x) {
    return heightAboveBottom(g, static_cast<double>(vars.FitA) + static_cast<double>(vars.FitB) * x);
  };
  const double xs1 = g.LogX ? logSurfaceX(g, x1) : surfaceX(p, g, x1);
  const double xs2 = g.LogX ? logSurfaceX(g, x2) : surfaceX(p, g, x2);
  const double b = (height(x2) - height(x1)) / (xs2 - xs1);
  const double a = height(x1) - b * xs1;
  const auto fa = static_cast<float>(a);
  const auto fb = static_cast<float>(b);
  if (!std::isfinite(fa) || !std::isfinite(fb)) {
    vars.LineFormed = false;
    return;
  }
  at.ScreenFitA = fa;
  at.ScreenFitB = fb;
}

}  // namespace velk
