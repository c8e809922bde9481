/*
 * Draws one fitted life distribution on probability paper, where the fit's own curve comes out
 * straight. The text lines are built first from the fit; the first becomes the title, and the rest
 * go into a box drawn last, over the grid and curves. In between, the fit's quantiles and the
 * points set the axis ranges, and two mappings from those ranges place the grid, the curves and
 * the markers. A refused fit ends the drawing after the frame, title and reason, and an unusable X
 * range ends it after the frame and title.
 */
#include "render/FamilyPicture.h"

#include "analysis/PlotAnalysis.h"
#include "core/NumberText.h"
#include "render/Ticks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

namespace {
// Gives the free functions here a tr() in the context velk::FamilyPicture. Qt looks translations
// up by that context, so changing the string would detach them.
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::FamilyPicture)
};

constexpr Colour kBlack = 0x000000;
constexpr Colour kGrey = 0xC0C0C0;
constexpr Colour kWhite = 0xFFFFFF;
// The picture's logical space and its frame.
constexpr double kWidth = 639, kHeight = 415;
// The frame's edges in logical units, 528 wide and 320 high, with y growing downward. The margins
// outside it hold the title, the tick labels and the axis names.
constexpr double kLeft = 72, kRight = 600, kTop = 40, kBottom = 360;

QString value(double v) {
  return formatNumber(v, u"0.0000E+#0");
}

// The exponential stays on a linear axis even if its model has logScale set.
bool logAxis(const FamilyFit &fit) {
  return fit.model.logScale && fit.model.family != LifeFamily::Exponential;
}

}  // namespace

// The first entry is present even for a refused fit, and DRAW_FAMILY relies on that when it prints
// key[0] as the title.
QStringList familyKey(int level, const FamilyFit &fit, double blifePercent, double confidence) {
  const FamilyModel &m = fit.model;
  QStringList key;
  key << Tx::tr("水準 %1 ― %2 (最尤法)").arg(level).arg(familyName(m));
  if (!fit.ok) return key;
  switch (m.family) {
    case LifeFamily::Exponential:
      key << Tx::tr("θ = %1, λ = 1/θ = %2").arg(value(fit.sigma), value(1 / fit.sigma))
          << Tx::tr("平均寿命 γ + θ = %1").arg(value(fit.gamma + fit.sigma));
      if (fit.gamma != 0) key << Tx::tr("γ = %1").arg(value(fit.gamma));
      break;
    case LifeFamily::SmallestEv:
    case LifeFamily::LargestEv:
      if (m.logScale) {
        key << (m.family == LifeFamily::SmallestEv ? Tx::tr("形状 β = %1, 尺度 η = %2")
                                                   : Tx::tr("形状 = %1, 尺度 = %2"))
                   .arg(value(1 / fit.sigma), value(std::exp(fit.mu)));
        break;
      }
      // Without logScale the extreme value families have no shape and scale to show, so they share
      // the plain μ and σ line below.
      [[fallthrough]];
    case LifeFamily::Normal:
    case LifeFamily::Logistic:
      if (m.logScale) {
        key << (showsThreshold(m) ? Tx::tr("ln(t − γ) の μ = %1, σ = %2") : Tx::tr("ln t の μ = %1, σ = %2"))
                   .arg(value(fit.mu), value(fit.sigma))
            << Tx::tr("中央値 = %1").arg(value(fit.quantile(0.5)));
      } else {
        key << Tx::tr("μ = %1, σ = %2").arg(value(fit.mu), value(fit.sigma));
      }
      break;
  }
  if (showsThreshold(m)) key << Tx::tr("しきい値 γ = %1").arg(value(fit.gamma));
  // The percentage becomes a fraction here: a blifePercent of 10 asks for the percentile at F =
  // 0.1.
  const Percentile b = fit.percentile(blifePercent / 100, confidence);
  const QString bName = QStringLiteral("B%1").arg(QString::number(blifePercent, 'g', 6));
  if (b.ok && fit.hasCovariance && confidence > 0) {
    key << Tx::tr("%1 = %2 (%3%: %4 〜 %5)")
               .arg(bName, value(b.value), QString::number(confidence * 100, 'g', 6), value(b.lower),
                    value(b.upper));
  } else if (b.ok) {
    key << Tx::tr("%1 = %2").arg(bName, value(b.value));
  }
  key << Tx::tr("対数尤度 = %1").arg(formatNumber(fit.logLikelihood, u"#0.0000"));
  return key;
}

void DRAW_FAMILY(DrawingSurface &surface, int level, Colour colour, const std::vector<PaperPoint> &points,
                 const FamilyFit &fit, double blifePercent, double confidence) {
  surface.Scale(0, 0, kWidth, kHeight);
  surface.ForeColor = kBlack;
  surface.RuledLine(kLeft, kTop, kRight, kTop, kBlack);
  surface.RuledLine(kRight, kTop, kRight, kBottom, kBlack);
  surface.RuledLine(kRight, kBottom, kLeft, kBottom, kBlack);
  surface.RuledLine(kLeft, kBottom, kLeft, kTop, kBlack);
  const QStringList key = familyKey(level, fit, blifePercent, confidence);
  surface.CurrentX = kLeft;
  surface.CurrentY = 8;
  surface.Print(key[0], false);
  if (!fit.ok) {
    surface.CurrentX = kLeft + 16;
    surface.CurrentY = kTop + 16;
    surface.Print(familyRefusalText(fit.refusal), false);
    return;
  }
  const LifeFamily family = fit.model.family;
  const bool logX = logAxis(fit);
  // The X axis in its own terms: ln(t - gamma) on the logarithmic axis.
  auto axisX = [&](double x) { return logX ? std::log(x - fit.gamma) : x; };

  // F from 1 % to 99 % at least, and every point.
  double fLow = 0.01, fHigh = 0.99;
  // A point at F = 0.004 lowers fLow from 0.01 to 0.004, while one at 0.3 changes nothing.
  for (const PaperPoint &p : points) {
    fLow = std::min(fLow, p.F);
    fHigh = std::max(fHigh, p.F);
  }
  const double yMin = familyVariate(family, fLow), yMax = familyVariate(family, fHigh);
  double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin;
  // On a logarithmic axis a quantile at or below gamma has no finite logarithm, so it must not
  // enter the range.
  for (const double x : {fit.quantile(fLow), fit.quantile(fHigh)}) {
    if (!logX || x > fit.gamma) {
      xMin = std::min(xMin, axisX(x));
      xMax = std::max(xMax, axisX(x));
    }
  }
  for (const PaperPoint &p : points) {
    if (logX && !(p.value > fit.gamma)) continue;
    xMin = std::min(xMin, axisX(p.value));
    xMax = std::max(xMax, axisX(p.value));
  }
  // Written as a negation so that a NaN also stops here. An empty or zero-width range would make
  // sx divide by zero or yield infinities.
  if (!(xMax > xMin) || !std::isfinite(xMin) || !std::isfinite(xMax)) return;
  // Whole decades on the logarithmic axis, whole steps on the linear one.
  double xStep = 0;
  if (logX) {
    // Values 30 to 700 above gamma have decimal logarithms of about 1.48 and 2.85, which widen to
    // 1 and 3, so the axis runs from 10 to 1000.
    xMin = std::floor(xMin / std::log(10.0)) * std::log(10.0);
    xMax = std::ceil(xMax / std::log(10.0)) * std::log(10.0);
  } else {
    // For data from 0 to 100 the pad is 5. With a step of 20 the ends would become -20 and 120,
    // and an exponential with gamma 0 would then start at 0.
    const double pad = (xMax - xMin) / 20;
    xStep = niceStep(xMax - xMin + 2 * pad);
    xMin = std::floor((xMin - pad) / xStep) * xStep;
    xMax = std::ceil((xMax + pad) / xStep) * xStep;
    // Nothing lies below the exponential's threshold.
    if (family == LifeFamily::Exponential) xMin = std::max(xMin, std::floor(fit.gamma / xStep) * xStep);
  }
  auto sx = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * (kRight - kLeft); };
  auto sy = [&](double y) { return kBottom - (y - yMin) / (yMax - yMin) * (kBottom - kTop); };

  // The X grid: 1, 2 and 5 of every decade (the decades labelled), or the
  // linear steps.
  if (logX) {
    // Dividing by ln 10 again may land just below the whole number, where a plain cast would lose
    // a decade; rounding does not.
    const int first = static_cast<int>(std::lround(xMin / std::log(10.0)));
    const int last = static_cast<int>(std::lround(xMax / std::log(10.0)));
    for (int d = first; d <= last; ++d) {
      for (const double m : {1.0, 2.0, 5.0}) {
        const double x = std::log(m) + d * std::log(10.0);
        // In the last decade only the 1 lies on the axis; 2 and 5 fall beyond the right edge. The
        // tolerance keeps rounding from dropping that 1.
        if (x > xMax + 1e-9) break;
        const double px = sx(x);
        // The half-unit margin keeps grey lines off the black frame; the label is still printed at
        // the edges.
        if (px > kLeft + 0.5 && px < kRight - 0.5) surface.RuledLine(px, kTop, px, kBottom, kGrey);
        if (m != 1.0) continue;
        const QString t = axisNumberText(static_cast<float>(std::pow(10.0, d)));
        surface.CurrentX = px - surface.textWidth(t) / 2;
        surface.CurrentY = kBottom + 4;
        surface.Print(t, false);
      }
    }
  } else {
    // Repeated addition gathers rounding error, so the half step of slack makes sure the last tick
    // is reached.
    for (double x = xMin; x <= xMax + xStep / 2; x += xStep) {
      const double px = sx(x);
      if (px > kLeft + 0.5 && px < kRight - 0.5) surface.RuledLine(px, kTop, px, kBottom, kGrey);
      const QString t = tickText(x, xStep);
      surface.CurrentX = px - surface.textWidth(t) / 2;
      surface.CurrentY = kBottom + 4;
      surface.Print(t, false);
    }
  }
  const QString xName = logX ? (showsThreshold(fit.model) ? Tx::tr("t − γ (対数尺)") : Tx::tr("t (対数尺)"))
                             : QStringLiteral("t");
  surface.CurrentX = (kLeft + kRight) / 2 - surface.textWidth(xName) / 2;
  surface.CurrentY = kBottom + 22;
  surface.Print(xName, false);

  // The Y grid at the F that fall inside, labelled in percent where a
  // label has room (the exponential's paper crowds the low ones).
  double lastLabel = -1e9;
  for (const double F :
       {0.0001, 0.001, 0.01, 0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 0.9, 0.95, 0.99, 0.999, 0.9999}) {
    const double y = familyVariate(family, F);
    if (y < yMin - 1e-9 || y > yMax + 1e-9) continue;
    const double py = sy(y);
    if (py > kTop + 0.5 && py < kBottom - 0.5) surface.RuledLine(kLeft, py, kRight, py, kGrey);
    // The grid line is already drawn, so only the label is dropped. lastLabel moves only when a
    // label is printed, so the distance is measured from the last visible one.
    if (std::fabs(py - lastLabel) < 16) continue;
    lastLabel = py;
    const QString t = QString::number(F * 100, 'g', 6);
    surface.CurrentX = kLeft - 4 - surface.textWidth(t);
    surface.CurrentY = py - 8;
    surface.Print(t, false);
  }
  surface.CurrentX = 8;
  surface.CurrentY = kTop - 20;
  surface.Print(Tx::tr("F (%)"), false);

  // The fit, straight on its own paper, and its bounds (every other step
  // of them drawn, a dashed curve), each across the frame.
  const bool bounds = fit.hasCovariance && confidence > 0;
  // 0 is the fit itself, -1 its lower bound and 1 its upper bound.
  for (const int curve : {0, -1, 1}) {
    if (curve != 0 && !bounds) continue;
    constexpr int steps = 200;
    double px0 = 0, py0 = 0;
    bool inside0 = false;
    for (int k = 0; k <= steps; ++k) {
      // The steps are even in paper height rather than in F, and familyPosition turns each height
      // back into the F that percentile needs.
      const double y = yMin + (yMax - yMin) * k / steps;
      const Percentile p = fit.percentile(familyPosition(family, y), confidence);
      const double x = curve == 0 ? p.value : curve < 0 ? p.lower : p.upper;
      const bool valid = p.ok && std::isfinite(x) && (!logX || x > fit.gamma);
      const double px = valid ? sx(axisX(x)) : 0, py = sy(y);
      const bool inside = valid && px >= kLeft && px <= kRight;
      // A segment needs both ends inside the frame, so one crossing the edge is left out, not
      // clipped. For the bounds, k = 2 joins steps 1 and 2, k = 3 leaves a gap, and k = 4 draws
      // again.
      if (inside && inside0 && (curve == 0 || k % 2 == 0)) surface.Line(px0, py0, px, py, colour);
      px0 = px;
      py0 = py;
      inside0 = inside;
    }
  }
  // The failures.
  for (const PaperPoint &p : points) {
    // The same test as in the range loop, so a point that was kept out of the range never reaches
    // the logarithm in axisX.
    if (logX && !(p.value > fit.gamma)) continue;
    surface.FillStyle = 1;
    surface.Circle(sx(axisX(p.value)), sy(familyVariate(family, p.F)), 3, colour);
  }
  // The key, on the paper's ground in the lower right corner, which a
  // rising line leaves empty.
  double width = 0;
  // Starts at 1 because key[0] already stands above the frame as the title.
  for (int i = 1; i < key.size(); ++i) width = std::max(width, surface.textWidth(key[i]));
  // Each line takes 17 units: four lines need 68, which puts keyTop at 280 and the last line at
  // 334, inside the box's bottom edge at 354.
  const double keyHeight = 17.0 * (key.size() - 1);
  const double keyLeft = kRight - 18 - width, keyTop = kBottom - 12 - keyHeight;
  surface.FillStyle = 0;
  surface.FillColor = kWhite;
  surface.Box(keyLeft, keyTop, kRight - 6, kBottom - 6, kBlack);
  surface.FillStyle = 1;
  for (int i = 1; i < key.size(); ++i) {
    surface.CurrentX = keyLeft + 6;
    surface.CurrentY = keyTop + 3 + 17.0 * (i - 1);
    surface.Print(key[i], false);
  }
}

}  // namespace velk
