#pragma once
// Everything the results table and the batch report give for one level
// beyond its points: the maximum-likelihood fit, the parameters of the fit
// shown (least squares or maximum likelihood), the log-likelihood of the
// values under that fit, the B-life (with bounds when they are on: Fisher
// and likelihood-ratio bounds of a maximum-likelihood fit, beta-binomial and
// pivotal bounds of either fit) and the Anderson-Darling test against the
// maximum-likelihood fit.

#include "analysis/FailureModes.h"
#include "analysis/Gev.h"
#include "analysis/GoodnessOfFit.h"
#include "analysis/LikelihoodRatio.h"
#include "analysis/LineFit.h"
#include "analysis/MaxLikelihood.h"
#include "analysis/PivotalBounds.h"
#include "analysis/RankBounds.h"
#include "analysis/Weibayes.h"
#include "core/SharedState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velk {

// The value reached once in `period` blocks: for maximum-value data the
// value exceeded with probability 1/T in one block, for minimum-value data
// the value fallen below with probability 1/T. Bounds as the B-life's.
struct ReturnLevel {
  double period = 0;
  Percentile level;
  bool bounds = false;
};

struct LevelAnalysis {
  std::int64_t items = 0;  // failures and censored items
  std::int64_t failures = 0;
  std::int64_t censored = 0;
  bool mleShown = false;    // FitMethod is maximum likelihood
  MlFit ml;                 // always attempted; ml.refusal says why not
  bool lineFormed = false;  // the fit shown has a line
  LegendValues values{};    // of the fit shown; r is that of the points
  bool hasLogLikelihood = false;
  double logLikelihood = 0;  // of the values in their own units
  double blifePercent = 10;
  Percentile blife;  // bounds as the comment at the top says
  bool blifeBounds = false;
  double confidence = 0.9;
  AndersonDarling ad;
  // The level's rows as the plot prepared them and the setup of its fit,
  // for the comparison of levels and the confidence regions.
  std::vector<LevelRow> rows;
  MlSetup setup;
  // At each of the settings' return periods, in their order (without a
  // line, the periods alone).
  std::vector<ReturnLevel> returnLevels;
  // A known shape in force (weibayesApplies): its fit, whose line is ml,
  // and whose scale bounds give the B-life's and the return levels'.
  bool weibayesShown = false;
  WeibayesFit weibayes;
  MlFit freeFit;  // with a known shape: the two-parameter fit its line replaced
  // The GEV fit, when it is asked for (GevShown), with its return level at
  // each return period (bounds by the bounds in force).
  bool gevAsked = false;
  GevFit gev;
  std::vector<ReturnLevel> gevReturnLevels;
  // The failure modes, when they are asked for and apply (ModesShown,
  // modesApply): each mode's fit and the system's B-life.
  bool modesAsked = false;
  FailureModes modes;
  // Likelihood-ratio bounds (BoundsMethod 2 with bounds on): the region
  // their curves are read from.
  std::shared_ptr<const LikelihoodRegion> lrRegion;
  // Beta-binomial bounds (BoundsMethod 3 with bounds on): each point's,
  // around the line shown, and the curves joining them.
  RankBounds rankBounds;
  // Pivotal bounds (BoundsMethod 4 with bounds on) around the line shown;
  // pivotal.refusal says why there are none.
  bool pivotalAsked = false;
  PivotalBounds pivotal;
};

// Where a level sits among the plot's levels and who may stop its
// simulations.
struct LevelAnalysisContext {
  int level = 1;
  SimulationControl *control = nullptr;
};

// The paper position at which a fraction failed is read: the fraction
// itself on the maximum-value and the life-data paper, its complement on
// the minimum-value paper, whose positions count from the largest value
// down.
double paperPositionOfFailed(const MlSetup &setup, double fractionFailed);

// The paper position of the return level of period T (above 1): the
// fraction 1 - 1/T not exceeded on maximum-value data, the fraction 1/T
// fallen below on minimum-value data.
double returnPosition(const MlSetup &setup, double period);

// The analysis of the level in the work table w (rows 1..NextRow-1, as the
// plot prepared them), with the least-squares line of its points in lsq.
LevelAnalysis analyseLevel(const PlotSettings &p, const WorkTable &w, const PlotVars &lsq, bool logPaper,
                           const LevelAnalysisContext &context = {});

}  // namespace velk
