#include "render/RegionPicture.h"

#include "analysis/LikelihoodRatio.h"
#include "render/Ticks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::RegionPicture)
};

constexpr Colour kBlack = 0x000000;
constexpr Colour kGrey = 0xC0C0C0;
// The picture's logical space and its frame.
constexpr double kWidth = 639, kHeight = 415;
constexpr double kLeft = 88, kRight = 540, kTop = 40, kBottom = 360;

}  // namespace

std::vector<LevelRegion> levelRegions(const std::vector<LevelReport> &reports, bool logX, double confidence,
                                      int n) {
  std::vector<LevelRegion> regions;
  const double drop = chiSquaredQuantile2(confidence) / 2;
  for (const LevelReport &r : reports) {
    const LevelAnalysis &a = r.analysis;
    if (!r.analysed) continue;
    // The region of both parameters belongs to the free fit, also where a
    // known shape's line is shown.
    const MlFit &fit = a.weibayesShown ? a.freeFit : a.ml;
    // The exponential's one parameter has an interval, not a region.
    if (!fit.ok || fit.paperScale == ProbabilityScale::Exponential) continue;
    const LikelihoodRegion region(levelObservations(a.rows, a.setup), fit, drop);
    if (!region.ok()) continue;
    LevelRegion out;
    out.level = r.level;
    auto place = [logX](double u, double alpha) {
      return logX ? std::pair{std::exp(u), alpha} : std::pair{u, alpha};
    };
    std::tie(out.estimateX, out.estimateY) = place(fit.u, fit.alpha);
    for (const auto &p : region.boundary(n)) {
      if (p && std::isfinite(place(p->u, p->alpha).first)) {
        out.boundary.emplace_back(place(p->u, p->alpha));
      } else {
        out.boundary.emplace_back(std::nullopt);
      }
    }
    regions.push_back(std::move(out));
  }
  return regions;
}

LevelComparison compareReportedLevels(const std::vector<LevelReport> &reports) {
  std::vector<LevelSample> samples;
  const LevelReport *first = nullptr;
  for (const LevelReport &r : reports) {
    if (!r.analysed) continue;
    // Each level's rows are its values less its threshold: levels with
    // thresholds of their own are not on one scale.
    if (first && (r.hasThreshold != first->hasThreshold || r.threshold != first->threshold)) {
      LevelComparison none;
      none.thresholdsDiffer = true;
      return none;
    }
    if (!first) first = &r;
    samples.push_back({r.level, r.analysis.rows, r.analysis.setup});
  }
  return compareLevels(samples);
}

void DRAW_REGIONS(const PlotSettings &s, DrawingSurface &surface, const std::vector<LevelRegion> &regions,
                  bool logX, int percent) {
  surface.Scale(0, 0, kWidth, kHeight);
  surface.ForeColor = kBlack;
  surface.CurrentX = kLeft;
  surface.CurrentY = 8;
  surface.Print(Tx::tr("信頼領域 (%1%、尤度比)").arg(percent), false);

  double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
  for (const LevelRegion &r : regions) {
    for (const auto &p : r.boundary) {
      if (!p) continue;
      xMin = std::min(xMin, p->first);
      xMax = std::max(xMax, p->first);
      yMin = std::min(yMin, p->second);
      yMax = std::max(yMax, p->second);
    }
  }
  surface.RuledLine(kLeft, kTop, kRight, kTop, kBlack);
  surface.RuledLine(kRight, kTop, kRight, kBottom, kBlack);
  surface.RuledLine(kRight, kBottom, kLeft, kBottom, kBlack);
  surface.RuledLine(kLeft, kBottom, kLeft, kTop, kBlack);
  if (!(xMax > xMin) || !(yMax > yMin)) {
    surface.CurrentX = kLeft + 16;
    surface.CurrentY = kTop + 16;
    surface.Print(s.DistKind == DistKindCode::Exponential
                      ? Tx::tr("指数分布の母数は θ だけで、領域はありません。")
                      : Tx::tr("最尤法で当てはめた水準がありません。"),
                  false);
    return;
  }
  // A margin of a twentieth on every side, then whole steps.
  const double xPad = (xMax - xMin) / 20, yPad = (yMax - yMin) / 20;
  xMin -= xPad;
  xMax += xPad;
  yMin -= yPad;
  yMax += yPad;
  const double xStep = niceStep(xMax - xMin), yStep = niceStep(yMax - yMin);
  xMin = std::floor(xMin / xStep) * xStep;
  xMax = std::ceil(xMax / xStep) * xStep;
  yMin = std::floor(yMin / yStep) * yStep;
  yMax = std::ceil(yMax / yStep) * yStep;
  auto sx = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * (kRight - kLeft); };
  auto sy = [&](double y) { return kBottom - (y - yMin) / (yMax - yMin) * (kBottom - kTop); };

  for (double x = xMin; x <= xMax + xStep / 2; x += xStep) {
    const double px = sx(x);
    if (px > kLeft + 0.5 && px < kRight - 0.5) surface.RuledLine(px, kTop, px, kBottom, kGrey);
    const QString t = tickText(x, xStep);
    surface.CurrentX = px - surface.textWidth(t) / 2;
    surface.CurrentY = kBottom + 4;
    surface.Print(t, false);
  }
  for (double y = yMin; y <= yMax + yStep / 2; y += yStep) {
    const double py = sy(y);
    if (py > kTop + 0.5 && py < kBottom - 0.5) surface.RuledLine(kLeft, py, kRight, py, kGrey);
    const QString t = tickText(y, yStep);
    surface.CurrentX = kLeft - 4 - surface.textWidth(t);
    surface.CurrentY = py - 8;
    surface.Print(t, false);
  }
  // The life families' regions are of (u, alpha) = (mu, 1/sigma), mu
  // shown as e^mu, the median, on the logarithmic axis.
  const bool family = lifeFamilyPaper(s);
  const QString xName = family ? (logX ? Tx::tr("中央値 e^μ") : Tx::tr("μ"))
                        : logX ? Tx::tr("η")
                               : Tx::tr("ｕ");
  const QString yName = family ? Tx::tr("1/σ") : logX ? Tx::tr("ｍ") : Tx::tr("α");
  surface.CurrentX = (kLeft + kRight) / 2 - surface.textWidth(xName) / 2;
  surface.CurrentY = kBottom + 22;
  surface.Print(xName, false);
  surface.CurrentX = 8;
  surface.CurrentY = (kTop + kBottom) / 2 - 8;
  surface.Print(yName, false);

  double keyY = kTop;
  for (const LevelRegion &r : regions) {
    const Colour colour = s.LevelStyle[std::clamp(r.level, 1, kMaxLevels)].Color;
    const size_t n = r.boundary.size();
    for (size_t k = 0; k < n; ++k) {
      const auto &p = r.boundary[k];
      const auto &q = r.boundary[(k + 1) % n];
      if (p && q) surface.Line(sx(p->first), sy(p->second), sx(q->first), sy(q->second), colour);
    }
    const double ex = sx(r.estimateX), ey = sy(r.estimateY);
    surface.Line(ex - 3, ey, ex + 3, ey, colour);
    surface.Line(ex, ey - 3, ex, ey + 3, colour);
    // The key: a stroke of the level's colour and its number.
    surface.Line(kRight + 12, keyY + 8, kRight + 32, keyY + 8, colour);
    surface.ForeColor = colour;
    surface.CurrentX = kRight + 38;
    surface.CurrentY = keyY;
    surface.Print(Tx::tr("水準 %1").arg(r.level), false);
    surface.ForeColor = kBlack;
    keyY += 20;
  }
}

}  // namespace velk
