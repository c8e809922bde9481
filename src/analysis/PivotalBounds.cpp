#include "analysis/PivotalBounds.h"

#include "analysis/LifeDistributions.h"
#include "analysis/LineFit.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace velk {

namespace {

// A uniform number strictly inside (0, 1) from 53 bits of the generator,
// the same on every platform (the standard library's distributions are not).
double uniformOpen(std::mt19937_64 &rng) {
  return (static_cast<double>(rng() >> 11) + 0.5) * 0x1.0p-53;
}

// The q quantile of the values, interpolated between the order statistics
// around it. The two are found by selection, not by sorting: the curves ask
// for two quantiles at every step up the paper, of every simulation.
double quantileOf(std::vector<double> &v, double q) {
  const double h = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<size_t>(std::floor(h));
  const auto at = v.begin() + static_cast<std::ptrdiff_t>(lo);
  std::nth_element(v.begin(), at, v.end());
  const double below = *at;
  const double above = lo + 1 < v.size() ? *std::min_element(at + 1, v.end()) : below;
  return below + (h - static_cast<double>(lo)) * (above - below);
}

}  // namespace

Percentile PivotalBounds::at(double F) const {
  Percentile p;
  if (!ok || !(F > 0 && F < 1)) return p;
  const double y = reducedVariate(paperScale, F);
  const double x = (y - fitA) / fitB;
  std::vector<double> z;
  z.reserve(refits.size());
  for (const auto &[a, b] : refits) z.push_back(((y - a) / b - x) * std::fabs(b));
  const double tail = (1 - confidence) / 2;
  const double spread = 1 / std::fabs(fitB);
  const double lower = x - quantileOf(z, 1 - tail) * spread;
  const double upper = x - quantileOf(z, tail) * spread;
  const auto value = [this](double v) { return logPaper ? std::exp(v) : v; };
  p.value = value(x);
  p.lower = value(lower);
  p.upper = value(upper);
  p.ok = std::isfinite(p.value) && std::isfinite(p.lower) && std::isfinite(p.upper);
  return p;
}

void pivotalPositions(const PlotSettings &p, std::int64_t items, std::int64_t failures,
                      std::vector<double> &variates, std::vector<double> &weights) {
  variates.clear();
  weights.clear();
  if (failures < 1 || items < failures || items > kMaxRows) return;
  // The level of the scheme: r failures in ranking order, one row each,
  // then the suspended items in one row beyond the last.
  PlotSettings q = p;
  q.DataSize = kMaxRows;
  auto w = std::make_unique<WorkTable>();
  const int r = static_cast<int>(failures);
  for (int i = 1; i <= r; ++i) {
    w->WorkValue[i] = static_cast<float>(i);
    w->WorkCount[i] = 1;
  }
  int next = r + 1;
  if (items > failures) {
    w->WorkValue[next] = static_cast<float>(next);
    w->WorkCount[next] = static_cast<std::int32_t>(items - failures);
    w->WorkMark[next] = p.CensorMark;
    ++next;
  }
  w->NextRow = next;
  auto vars = std::make_unique<PlotVars>();
  const int points = PLOTTING_POSITIONS(q, *w, *vars, RANK_METHOD(q, *w));
  const WeightBounds bounds(p);
  const ProbabilityScale scale = probabilityScaleOf(p);
  for (int i = 1; i <= points; ++i) {
    const double y = paperVariate(scale, vars->PointF[i]);
    variates.push_back(y);
    weights.push_back(bounds.weightOf(y));
  }
}

PivotalBounds pivotalBounds(const PivotalRequest &r, double fitA, double fitB) {
  PivotalBounds b;
  b.fitA = fitA;
  b.fitB = fitB;
  b.logPaper = r.setup.logPaper;
  b.paperScale = r.setup.paperScale;
  b.confidence = r.confidence;
  b.simulations = r.simulations;
  if (r.setup.interval) {
    b.refusal = PivotalRefusal::Interval;
    return b;
  }
  if (r.items > kPivotalItemLimit) {
    b.refusal = PivotalRefusal::TooManyItems;
    return b;
  }
  const auto n = static_cast<size_t>(r.items);
  const auto failures = static_cast<size_t>(r.failures);
  if (failures < 2 || n < failures || fitB == 0 || !std::isfinite(fitA) || !std::isfinite(fitB) ||
      r.simulations < 1 || (!r.mle && r.variates.size() != failures)) {
    b.refusal = PivotalRefusal::TooFewFits;
    return b;
  }
  // The suspended items lie beyond the last failure in the ranking
  // direction: above it, except on the minimum-value paper that ranks
  // downward.
  const bool beyondAbove = !r.setup.minimum || r.setup.lifeData();
  std::mt19937_64 rng(r.seed);
  std::vector<double> u(n);
  std::vector<double> x(failures);
  std::vector<Observation> obs;
  std::vector<WeightedPoint> pts(failures);
  // The life families refit by their own likelihood, on the paper's
  // variable as drawn (the logarithm already taken); the exponential keeps
  // the line's threshold, which is given.
  const bool family = isLifeFamily(r.setup.paperScale);
  MlSetup familySetup = r.setup;
  familySetup.logPaper = false;
  const double gamma = -fitA / fitB;
  std::vector<LevelRow> rows;
  b.refits.reserve(static_cast<size_t>(r.simulations));
  for (int s = 0; s < r.simulations; ++s) {
    if (r.control && r.control->cancelled.load(std::memory_order_relaxed)) {
      b.refits.clear();
      b.refusal = PivotalRefusal::Cancelled;
      return b;
    }
    // The sample's paper positions in ranking order, the first r failed.
    for (double &v : u) v = uniformOpen(rng);
    std::partial_sort(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(failures), u.end());
    for (size_t i = 0; i < failures; ++i) x[i] = (reducedVariate(r.setup.paperScale, u[i]) - fitA) / fitB;
    double a = 0, slope = 0;
    bool formed = false;
    if (r.mle) {
      MlFit f;
      if (family) {
        // The family's own fit of the sample's values on the paper's axis.
        rows.clear();
        for (size_t i = 0; i < failures; ++i) rows.push_back({x[i], 1, false, false});
        if (n > failures)
          rows.push_back({x[failures - 1], static_cast<std::int64_t>(n - failures), true, false});
        f = fitPaperFamily(rows, familySetup, gamma);
      } else {
        obs.clear();
        for (size_t i = 0; i < failures; ++i) obs.push_back({x[i], x[i], 1});
        if (n > failures) {
          const double inf = std::numeric_limits<double>::infinity();
          const double last = x[failures - 1];
          obs.push_back(beyondAbove ? Observation{last, inf, static_cast<double>(n - failures)}
                                    : Observation{-inf, last, static_cast<double>(n - failures)});
        }
        f = fitObservations(obs, r.setup.minimum, false);
        onPaper(f, r.setup.paperScale);
      }
      formed = f.ok;
      a = f.fitA;
      slope = f.fitB;
    } else {
      for (size_t i = 0; i < failures; ++i) pts[i] = {r.weights[i], x[i], r.variates[i]};
      const RegressionLine line = regressPaperLine(pts, r.yOnX, r.setup.paperScale, r.setup.logPaper);
      formed = line.ok;
      a = line.a;
      slope = line.b;
    }
    if (formed && slope != 0 && std::isfinite(a) && std::isfinite(slope)) {
      b.refits.push_back({a, slope});
    } else {
      ++b.failedFits;
    }
    if (r.control) r.control->done.fetch_add(1, std::memory_order_relaxed);
  }
  if (b.refits.size() * 2 < static_cast<size_t>(r.simulations)) {
    b.refits.clear();
    b.refusal = PivotalRefusal::TooFewFits;
    return b;
  }
  b.ok = true;
  return b;
}

}  // namespace velk
