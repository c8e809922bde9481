#include "analysis/LevelAnalysis.h"

#include "analysis/LifeDistributions.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk {

double paperPositionOfFailed(const MlSetup &setup, double fractionFailed) {
  return setup.minimum && !setup.lifeData() ? 1.0 - fractionFailed : fractionFailed;
}

double returnPosition(const MlSetup &setup, double period) {
  return paperPositionOfFailed(setup, setup.minimum ? 1.0 / period : 1.0 - 1.0 / period);
}

namespace {

// u and alpha of a line y = a + b x in the fit's terms.
struct Line {
  double u = 0;
  double alpha = 0;
};

Line lineOf(double fitA, double fitB) {
  return {-fitA / fitB, std::fabs(fitB)};
}

// The region likelihood-ratio bounds are read from; none when it cannot be
// traced.
std::shared_ptr<const LikelihoodRegion> likelihoodRegionOf(const LevelAnalysis &a) {
  auto region = std::make_shared<LikelihoodRegion>(levelObservations(a.rows, a.setup), a.ml,
                                                   chiSquaredQuantile1(a.confidence) / 2);
  if (!region->ok()) return nullptr;
  return region;
}

// The value at paper position F of the fit shown, with bounds for a
// maximum-likelihood fit when they are asked for (from the region for
// likelihood-ratio bounds). bounds: whether the result has them.
Percentile valueAt(const LevelAnalysis &a, const PlotSettings &p, double fitA, double fitB, double F,
                   bool &bounds) {
  bounds = false;
  if (a.weibayesShown) {
    Percentile at = weibayesPercentile(a.weibayes, F);
    bounds = at.ok && p.BoundsShown;
    return at;
  }
  if (p.BoundsShown && boundsOfEitherFit(p.BoundsMethod)) {
    // Bounds hung on the line shown, whichever fit drew it.
    const Percentile at =
        p.BoundsMethod == BoundsMethodCode::BetaBinomial ? a.rankBounds.at(F) : a.pivotal.at(F);
    if (at.ok) {
      bounds = true;
      return at;
    }
  }
  if (a.mleShown) {
    Percentile at = percentileAt(a.ml, F, a.confidence);
    if (!at.ok || !p.BoundsShown || boundsOfEitherFit(p.BoundsMethod)) return at;
    if (p.BoundsMethod == BoundsMethodCode::LikelihoodRatio) {
      if (!a.lrRegion) return at;
      at = a.lrRegion->percentile(F, true);
    }
    bounds = at.ok;
    return at;
  }
  // Straight off the least-squares line: y = a + b x at the position.
  const double y = reducedVariate(a.setup.paperScale, F);
  const double x = (y - fitA) / fitB;
  const double value = a.setup.logPaper ? std::exp(x) : x;
  Percentile at;
  at.ok = std::isfinite(value);
  at.value = value;
  return at;
}

}  // namespace

LevelAnalysis analyseLevel(const PlotSettings &p, const WorkTable &w, const PlotVars &lsq, bool logPaper,
                           const LevelAnalysisContext &context) {
  LevelAnalysis a;
  a.rows = workTableRows(p, w);
  a.setup = mlSetupOf(p, logPaper);
  const std::vector<LevelRow> &rows = a.rows;
  const MlSetup &setup = a.setup;
  for (const LevelRow &r : rows) {
    const std::int64_t n = r.count >= 1 ? r.count : 0;
    a.items += n;
    (r.censored ? a.censored : a.failures) += n;
  }
  // The life families' papers have fits of their own; the GEV beside the
  // line is of the extreme-value distribution alone.
  const bool family = isLifeFamily(setup.paperScale);
  a.ml = family ? fitPaperFamily(rows, setup) : fitLevel(rows, setup);
  a.mleShown = p.FitMethod == FitMethodCode::MaximumLikelihood;
  a.confidence = p.BoundsPercent / 100.0;
  if (weibayesApplies(p) && logPaper) {
    // The known shape's line replaces the fitted one.
    a.weibayesShown = true;
    a.weibayes = weibayes(rows, p.FixedShape, a.confidence);
    a.freeFit = a.ml;
    a.ml = a.weibayes.line;
    if (!a.ml.ok) a.ml.refusal = MlRefusal::TooFewFailures;
  }
  a.blifePercent = p.BLifePercent;

  double fitA = lsq.FitA;
  double fitB = lsq.FitB;
  if (a.mleShown) {
    a.lineFormed = a.ml.ok;
    fitA = a.ml.fitA;
    fitB = a.ml.fitB;
  } else {
    a.lineFormed = lsq.LineFormed;
  }
  if (p.GevShown && !family) {
    // Beside the line, whatever became of it.
    a.gevAsked = true;
    a.gev = fitGev(rows, setup,
                   {p.BoundsShown, p.BoundsMethod == BoundsMethodCode::LikelihoodRatio, a.confidence});
    for (const double period : p.ReturnPeriods) {
      const BoundedValue b = gevReturnLevel(a.gev, period);
      Percentile level;
      level.ok = std::isfinite(b.value);
      level.value = b.value;
      level.lower = b.lower;
      level.upper = b.upper;
      level.lowerOpen = b.lowerOpen;
      level.upperOpen = b.upperOpen;
      a.gevReturnLevels.push_back({period, level, level.ok && b.bounds});
    }
  }
  if (p.ModesShown && modesApply(p)) {
    a.modesAsked = true;
    const ModeBounds bounds = !p.BoundsShown ? ModeBounds::None
                              : p.BoundsMethod == BoundsMethodCode::LikelihoodRatio
                                  ? ModeBounds::LikelihoodRatio
                                  : ModeBounds::Fisher;
    a.modes = fitFailureModes(modeRowsOf(p, w), setup, a.blifePercent, a.confidence, bounds);
  }
  // Every period has its entry; a level without a line has no level at any.
  for (const double period : p.ReturnPeriods) a.returnLevels.push_back({period, {}, false});
  if (!a.lineFormed || fitB == 0 || !std::isfinite(fitA) || !std::isfinite(fitB)) {
    a.lineFormed = false;
    return a;
  }
  const auto fa = static_cast<float>(fitA);
  const auto fb = static_cast<float>(fitB);
  a.values = lineValues(setup.paperScale, setup.minimum, logPaper, fa, fb, lsq.FitR);

  // The maximum-likelihood fit brings its own; the least-squares line's is
  // that of the same observations under the line.
  const bool positive =
      !logPaper || std::all_of(rows.begin(), rows.end(), [](const LevelRow &r) { return r.value > 0; });
  const Line line = lineOf(fitA, fitB);
  double ll = std::numeric_limits<double>::quiet_NaN();
  if (a.mleShown) {
    ll = a.ml.logLikelihood;
  } else if (family) {
    FamilyModel model;
    model.family = familyOfScale(setup.paperScale);
    model.logScale = logPaper;
    if (!(model.family == LifeFamily::Exponential && logPaper))
      ll = familyLogLikelihood(rows, setup.interval, model, a.values.mu, a.values.sigma);
  } else if (positive) {
    ll = valueLogLikelihood(levelObservations(rows, setup), setup, line.u, line.alpha);
  }
  a.hasLogLikelihood = std::isfinite(ll);
  if (a.hasLogLikelihood) a.logLikelihood = ll;

  if (a.mleShown && !a.weibayesShown && a.ml.ok && p.BoundsShown &&
      p.BoundsMethod == BoundsMethodCode::LikelihoodRatio)
    a.lrRegion = likelihoodRegionOf(a);
  if (!a.weibayesShown && p.BoundsShown && p.BoundsMethod == BoundsMethodCode::BetaBinomial) {
    std::int64_t total = 0;
    std::vector<double> ranks;
    for (const AdjustedRank &r : adjustedRanks(p, w, total)) ranks.push_back(r.rank);
    std::vector<double> positions;
    for (int i = 1; i <= std::min(lsq.PointCount, kMaxRows); ++i) positions.push_back(lsq.PointF[i]);
    a.rankBounds = rankBounds(positions, ranks, static_cast<double>(total), fitA, fitB, logPaper,
                              setup.paperScale, a.confidence);
  }
  if (!a.weibayesShown && p.BoundsShown && p.BoundsMethod == BoundsMethodCode::Pivotal) {
    a.pivotalAsked = true;
    PivotalRequest r;
    r.mle = a.mleShown;
    r.setup = setup;
    r.items = a.items;
    r.failures = a.failures;
    r.simulations = std::clamp(p.Simulations, kMinSimulations, kMaxSimulations);
    // Each level draws from a stream of its own.
    r.seed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.Seed)) << 8) |
             static_cast<std::uint64_t>(context.level & 0xff);
    r.confidence = a.confidence;
    r.yOnX = p.Regression == RegressionCode::YOnX;
    r.control = context.control;
    if (!r.mle) pivotalPositions(p, a.items, a.failures, r.variates, r.weights);
    a.pivotal = pivotalBounds(r, fitA, fitB);
  }
  a.blife = valueAt(a, p, fitA, fitB, paperPositionOfFailed(setup, a.blifePercent / 100.0), a.blifeBounds);
  for (ReturnLevel &r : a.returnLevels) {
    if (validReturnPeriod(r.period))
      r.level = valueAt(a, p, fitA, fitB, returnPosition(setup, r.period), r.bounds);
  }
  if (a.ml.ok) a.ad = andersonDarling(rows, setup, a.ml);
  return a;
}

}  // namespace velk
