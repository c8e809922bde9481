#include "analysis/LineFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace velk {

namespace {

bool finiteSingle(double v) {
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

RegressionLine regressLine(const std::vector<WeightedPoint> &pts, bool yOnX) {
  RegressionLine l;
  double sw = 0, sx = 0, sy = 0;
  for (const WeightedPoint &p : pts) {
    sw += p.w;
    sx += p.w * p.x;
    sy += p.w * p.y;
  }
  if (!(sw > 0.0)) return l;
  const double mx = sx / sw;
  const double my = sy / sw;
  double cxx = 0, cyy = 0, cxy = 0;
  for (const WeightedPoint &p : pts) {
    const double dx = p.x - mx;
    const double dy = p.y - my;
    cxx += p.w * dx * dx;
    cyy += p.w * dy * dy;
    cxy += p.w * dx * dy;
  }
  if (!(cxy != 0.0) || !(cxx > 0.0)) return l;
  // x on y: x = c + d y with d = cxy/cyy, so b = 1/d; y on x: b = cxy/cxx.
  const double b = yOnX ? cxy / cxx : cyy / cxy;
  if (!finiteSingle(b) || static_cast<float>(b) == 0.0f) return l;
  l.b = static_cast<float>(b);
  l.a = my - l.b * mx;
  l.r2 = yOnX ? (cyy > 0 ? l.b * cxy / cyy : 0) : (cxy / cxx) / l.b;
  l.ok = finiteSingle(l.a) && std::isfinite(l.r2);
  return l;
}

RegressionLine regressPaperLine(const std::vector<WeightedPoint> &pts, bool yOnX, ProbabilityScale scale,
                                bool logX) {
  RegressionLine line = regressLine(pts, yOnX);
  if (!line.ok || scale != ProbabilityScale::Exponential || logX) return line;
  double xy = 0, xx = 0, yy = 0;
  for (const WeightedPoint &q : pts) {
    xy += q.w * q.x * q.y;
    xx += q.w * q.x * q.x;
    yy += q.w * q.y * q.y;
  }
  const double slope = yOnX ? xy / xx : yy / xy;  // 1/theta
  if (!(std::isfinite(slope) && slope > 0) || static_cast<float>(slope) == 0.0f) {
    line.ok = false;
    return line;
  }
  line.b = static_cast<float>(slope);
  line.a = 0;
  return line;
}

WeightBounds::WeightBounds(const PlotSettings &p)
    : weighted_(p.Weighting == WeightingCode::Weighted), scale_(probabilityScaleOf(p)) {
  for (int k = 1; k <= 9; ++k) y_[static_cast<size_t>(k)] = YptSetF(p.WeightBinF[k]);
  for (int k = 1; k <= 10; ++k) w_[static_cast<size_t>(k)] = p.WeightBinW[k];
}

int WeightBounds::classOf(double y) const {
  // The class's variate on the extreme-value paper counted downward: on the
  // life-data papers that of 1 - F (-y itself on the minimum-value one).
  double v = y;
  if (scale_ == ProbabilityScale::LifeData) {
    v = -y;
  } else if (isLifeData(scale_)) {
    const double F = paperPosition(scale_, y);
    v = -std::log(-std::log1p(-F));
  }
  for (int k = 1; k <= 9; ++k) {
    if (v <= y_[static_cast<size_t>(k)]) return k;
  }
  return 10;
}

double WeightBounds::weightOf(double y) const {
  return weighted_ ? w_[static_cast<size_t>(classOf(y))] : 1.0;
}

int weightClass(const PlotSettings &p, double y) {
  return WeightBounds(p).classOf(y);
}

void FIT_DATA(const PlotSettings &p, PlotVars &vars, bool logX) {
  const int n = std::clamp(vars.PointCount, 0, kMaxRows);
  const WeightBounds bounds(p);
  const ProbabilityScale scale = probabilityScaleOf(p);
  std::vector<WeightedPoint> pts;
  pts.reserve(static_cast<size_t>(n));
  float lowest = std::numeric_limits<float>::infinity();
  float highest = -std::numeric_limits<float>::infinity();
  for (int i = 1; i <= n; ++i) {
    const double x = vars.PointValue[i];
    const double y = paperVariate(scale, vars.PointF[i]);
    // On a logarithmic axis the line is fitted on ln t.
    pts.push_back(WeightedPoint{bounds.weightOf(y), logX ? std::log(x) : x, y});
    lowest = std::min(lowest, vars.PointValue[i]);
    highest = std::max(highest, vars.PointValue[i]);
  }

  vars.LineFormed = false;
  vars.FitA = 0;
  vars.FitB = 0;
  vars.FitR = 0;
  // All values equal: no spread in x, no slope. Tested directly so that
  // rounding in the sums cannot fake a tiny spread.
  if (n < 2 || !(lowest < highest)) return;

  const bool yOnX = p.Regression == RegressionCode::YOnX;
  const RegressionLine line = regressPaperLine(pts, yOnX, scale, logX);
  if (!line.ok) return;
  vars.FitB = static_cast<float>(line.b);
  vars.FitA = static_cast<float>(line.a);
  vars.FitR = static_cast<float>(std::sqrt(std::max(line.r2, 0.0)));
  vars.LineFormed = true;
}

LegendValues legendValues(float fitA, float fitB, float fitR, bool lifeData) {
  const double a = fitA;
  const double b = fitB;
  constexpr double kPi = 3.1415926535898;
  // With the signed slope the mean is u + gamma/alpha on the maximum-value
  // paper and u - gamma/alpha on the falling minimum-value one; the rising
  // life-data line needs the sign turned.
  const double gamma = lifeData ? -0.57721566 : 0.57721566;
  LegendValues v{};
  v.alpha = std::fabs(b);
  v.u = static_cast<float>(-a / b);
  v.mean = -a / b + gamma / b;
  v.variance = kPi * kPi / 6.0 / (b * b);
  v.r = fitR;
  v.mu = v.u;
  v.sigma = 1 / v.alpha;
  return v;
}

LegendValues logLegendValues(float fitA, float fitB, float fitR, bool minimum) {
  LegendValues v = legendValues(fitA, fitB, fitR);
  v.logX = true;
  const double m = v.alpha;
  const double lnEta = -static_cast<double>(fitA) / fitB;
  const double eta = std::exp(lnEta);
  v.shape = m;
  v.scale = static_cast<float>(eta);
  // Weibull: E T = eta G(1 + 1/m), Var T = eta^2 (G(1 + 2/m) - G(1 + 1/m)^2).
  // Frechet: the same with -1/m and -2/m, for m > 1 and m > 2. The
  // variance is written as G(1 + k/m)^2 expm1(lnG(1 + 2k/m) - 2 lnG(1 + k/m))
  // because the plain difference cancels to nothing for a large m.
  const double k = minimum ? 1.0 : -1.0;
  v.hasMean = minimum || m > 1;
  v.hasVariance = minimum || m > 2;
  v.mean = 0;
  v.variance = 0;
  if (v.hasMean) v.mean = eta * std::exp(std::lgamma(1 + k / m));
  if (v.hasVariance) {
    const double g1 = std::lgamma(1 + k / m);
    const double g2 = std::lgamma(1 + 2 * k / m);
    v.variance = eta * eta * std::exp(2 * g1) * std::expm1(g2 - 2 * g1);
  }
  // A number too large for a double has nothing to print either.
  v.hasMean = v.hasMean && std::isfinite(v.mean);
  v.hasVariance = v.hasVariance && std::isfinite(v.variance);
  v.mu = lnEta;
  return v;
}

LegendValues familyLegendValues(ProbabilityScale scale, float fitA, float fitB, float fitR, bool logX) {
  LegendValues v{};
  v.extremeValue = false;
  v.logX = logX;
  v.r = fitR;
  const double mu = 0.0 - static_cast<double>(fitA) / fitB;  // +0, not -0, through the origin
  const double sigma = 1 / static_cast<double>(fitB);
  v.mu = mu;
  v.sigma = sigma;
  v.alpha = std::fabs(static_cast<double>(fitB));
  v.u = mu;
  v.shape = 1 / sigma;
  v.scale = logX ? std::exp(mu) : 0;
  constexpr double kPi = std::numbers::pi;
  switch (scale) {
    case ProbabilityScale::Normal:
      v.median = logX ? std::exp(mu) : mu;
      v.mean = logX ? std::exp(mu + sigma * sigma / 2) : mu;
      v.variance = logX ? std::expm1(sigma * sigma) * std::exp(2 * mu + sigma * sigma) : sigma * sigma;
      break;
    case ProbabilityScale::Logistic: {
      v.median = logX ? std::exp(mu) : mu;
      if (!logX) {
        v.mean = mu;
        v.variance = kPi * kPi * sigma * sigma / 3;
        break;
      }
      // Loglogistic of shape 1/sigma: E T = e^mu b / sin b with b = pi sigma
      // (sigma < 1), Var T = e^(2 mu) (2b / sin 2b - b^2 / sin^2 b) (sigma < 1/2).
      const double b = kPi * sigma;
      v.hasMean = sigma < 1;
      v.hasVariance = sigma < 0.5;
      if (v.hasMean) v.mean = std::exp(mu) * b / std::sin(b);
      if (v.hasVariance)
        v.variance = std::exp(2 * mu) * (2 * b / std::sin(2 * b) - b * b / (std::sin(b) * std::sin(b)));
      break;
    }
    default: {
      // The exponential: F = 1 - exp(-(v - mu)/sigma). On the linear axis
      // mu is the threshold and sigma the mean life above it; on the
      // logarithmic axis t is Pareto, t_min = e^mu, of shape a = 1/sigma.
      if (!logX) {
        v.median = mu + sigma * std::numbers::ln2;
        v.mean = mu + sigma;
        v.variance = sigma * sigma;
        break;
      }
      const double a = 1 / sigma, tMin = std::exp(mu);
      v.median = tMin * std::exp(sigma * std::numbers::ln2);
      v.hasMean = a > 1;
      v.hasVariance = a > 2;
      if (v.hasMean) v.mean = a * tMin / (a - 1);
      if (v.hasVariance) v.variance = tMin * tMin * a / ((a - 1) * (a - 1) * (a - 2));
      break;
    }
  }
  v.hasMean = v.hasMean && std::isfinite(v.mean);
  v.hasVariance = v.hasVariance && std::isfinite(v.variance);
  return v;
}

LegendValues lineValues(ProbabilityScale scale, bool minimum, bool logX, float fitA, float fitB, float fitR) {
  if (isLifeFamily(scale)) return familyLegendValues(scale, fitA, fitB, fitR, logX);
  if (logX) return logLegendValues(fitA, fitB, fitR, minimum);
  return legendValues(fitA, fitB, fitR, isLifeData(scale));
}

}  // namespace velk
