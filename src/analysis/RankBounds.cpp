#include "analysis/RankBounds.h"

#include "analysis/PlottingPositions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace velk {

namespace {

// The real rank j in (0, n + 1) whose median rank among n is F, by
// bisection inside a bracket about Benard's approximation (the median rank
// rises through it; far below the first rank it falls like 2^(-1/j), too
// steeply for interpolating steps).
double rankOfPosition(double F, double n) {
  const double guess = F * (n + 0.4) + 0.3;
  double lo = std::max(0.0, guess - 1), hi = std::min(n + 1, guess + 1);
  if (lo > 0 && medianRank(lo, n) > F) lo = 0;
  if (hi < n + 1 && medianRank(hi, n) < F) hi = n + 1;
  for (int it = 0; it < 56 && hi - lo > 1e-12 * (n + 1); ++it) {
    const double mid = 0.5 * (lo + hi);
    (medianRank(mid, n) < F ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The x at which a polyline of bounds reaches the variate y (the bounds'
// variates rise along it); none beyond its ends.
std::optional<double> reachAt(const std::vector<RankBand> &curve, bool upperSide, ProbabilityScale scale,
                              double y) {
  const auto variate = [&](const RankBand &b) {
    return reducedVariate(scale, upperSide ? b.upperF : b.lowerF);
  };
  size_t hi = 0;
  while (hi < curve.size() && variate(curve[hi]) < y) ++hi;
  if (hi == curve.size()) return std::nullopt;
  const double yHi = variate(curve[hi]);
  if (yHi == y) return curve[hi].x;
  if (hi == 0) return std::nullopt;
  const double yLo = variate(curve[hi - 1]);
  // A bound at 0 or 1 has no place to interpolate from.
  if (!std::isfinite(yLo)) return curve[hi].x;
  if (!std::isfinite(yHi)) return curve[hi - 1].x;
  const double t = (y - yLo) / (yHi - yLo);
  return curve[hi - 1].x + t * (curve[hi].x - curve[hi - 1].x);
}

}  // namespace

Percentile RankBounds::at(double F) const {
  Percentile p;
  if (!ok || !(F > 0 && F < 1)) return p;
  const double y = reducedVariate(paperScale, F);
  const double x = (y - fitA) / fitB;
  const auto value = [this](double v) { return logPaper ? std::exp(v) : v; };
  p.value = value(x);
  p.ok = std::isfinite(p.value);
  // Where the line rises (fitB > 0) the curve of the upper positions lies
  // to the left of it: it gives the lower value.
  const std::optional<double> fromUpper = reachAt(curve, true, paperScale, y);
  const std::optional<double> fromLower = reachAt(curve, false, paperScale, y);
  const std::optional<double> low = fitB > 0 ? fromUpper : fromLower;
  const std::optional<double> high = fitB > 0 ? fromLower : fromUpper;
  p.lowerOpen = !low;
  p.upperOpen = !high;
  p.lower = low ? value(*low) : logPaper ? 0.0 : -std::numeric_limits<double>::infinity();
  p.upper = high ? value(*high) : std::numeric_limits<double>::infinity();
  return p;
}

RankBounds rankBounds(const std::vector<double> &F, const std::vector<double> &rank, double items,
                      double fitA, double fitB, bool logPaper, ProbabilityScale scale, double confidence) {
  RankBounds b;
  b.fitA = fitA;
  b.fitB = fitB;
  b.logPaper = logPaper;
  b.paperScale = scale;
  const size_t n = std::min(F.size(), rank.size());
  if (n < 2 || fitB == 0 || !std::isfinite(fitA) || !std::isfinite(fitB)) return b;
  const double tail = (1 - confidence) / 2;
  b.points.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const double i = rank[k];
    const double a = i, c = items - i + 1;
    RankBand band;
    band.F = F[k];
    band.lowerF = betaQuantile(tail, a, c);
    band.upperF = betaQuantile(1 - tail, a, c);
    band.x = (reducedVariate(scale, F[k]) - fitA) / fitB;
    b.points.push_back(band);
  }
  // The curves go on beyond the points with the continuous rank of each
  // position on the line, in steps of the variate: far enough below the
  // first point for the lowest paper, a little above the last. The rank is
  // scaled to meet the end point's own (whose position may be a hazard
  // plotting position, not its median rank): below the first in proportion
  // to it, above the last in proportion to the distance from n + 1.
  const double firstRank = rank.front(), lastRank = rank[n - 1];
  const double firstScale = firstRank / rankOfPosition(F.front(), items);
  const double lastScale = (items + 1 - lastRank) / (items + 1 - rankOfPosition(F[n - 1], items));
  const auto beyond = [&](double y, bool below) {
    RankBand band;
    band.F = paperPosition(scale, y);
    if (!(band.F > 0 && band.F < 1)) return std::optional<RankBand>();
    const double continuous = rankOfPosition(band.F, items);
    const double j = below ? continuous * firstScale : items + 1 - (items + 1 - continuous) * lastScale;
    if (!(j > 0 && j < items + 1)) return std::optional<RankBand>();
    band.lowerF = betaQuantile(tail, j, items - j + 1);
    band.upperF = betaQuantile(1 - tail, j, items - j + 1);
    band.x = (y - fitA) / fitB;
    // Far out one bound reaches 0 or 1 (its variate is infinite) while the
    // other still has a place on the paper: the band stays for that one.
    if (!(band.lowerF < 1 && band.upperF > 0)) return std::optional<RankBand>();
    return std::optional<RankBand>(band);
  };
  const double firstY = reducedVariate(scale, b.points.front().F);
  const double lastY = reducedVariate(scale, b.points.back().F);
  // Steps that grow as the curves leave the points: fine near them, and far
  // enough out (80 units of the variate below, 40 above) that a bound
  // beyond them lies off any paper.
  std::vector<double> below, above;
  for (double d = 0.1, y = 0; y < 80; d *= 1.1) below.push_back(y += d);
  for (double d = 0.05, y = 0; y < 40; d *= 1.1) above.push_back(y += d);
  for (auto k = below.rbegin(); k != below.rend(); ++k) {
    if (const std::optional<RankBand> band = beyond(firstY - *k, true)) b.curve.push_back(*band);
  }
  b.curve.insert(b.curve.end(), b.points.begin(), b.points.end());
  for (const double k : above) {
    if (const std::optional<RankBand> band = beyond(lastY + k, false)) b.curve.push_back(*band);
  }
  b.ok = true;
  return b;
}

}  // namespace velk
