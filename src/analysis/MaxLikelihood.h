#pragma once
// Maximum-likelihood fit of the extreme-value (Gumbel) distribution to one
// level, with the covariance of the estimates from the observed information,
// Fisher-matrix bounds on a percentile by the delta method, and B-lives.
//
// The fit works on x, the value on the linear paper or the natural
// logarithm of the value on the logarithmic paper, and uses the least-squares
// fit's terms: for the maximum-value distribution the paper's reduced
// variate is y = alpha (x - u), for the minimum-value distribution
// y = -alpha (x - u), and a point's paper position is F = exp(-exp(-y)).
// On the logarithmic paper the value t = exp(x) then follows a Frechet
// distribution (maximum) or a Weibull distribution (minimum) of shape
// m = alpha and scale eta = exp(u).
//
// The paper position F is the fraction of items counted in the level's
// ranking order (ascending for the maximum-value distribution, descending
// for the minimum-value distribution), the same fraction the plotting
// positions estimate. Percentiles and B-lives are read at that fraction.
// On the life-data paper (minimum-value distribution, right censoring) the
// ranking runs upward and F is the unreliability, the fraction failed.

#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velk {

// One row of a level as the plot sees it. A failure row holds `count`
// failures at `value` (or, in interval data, between the previous row's
// value in ranking order and `value`); a censored row holds `count` items
// whose values lie beyond `value` in the ranking direction. A count below 1
// stands for no items.
struct LevelRow {
  double value = 0;
  std::int64_t count = 1;
  bool censored = false;
  // A failure of a competing mode when one mode is fitted alone: its items
  // are suspensions for that mode, beyond its value (or, in interval data,
  // beyond the start of its interval, the last time they were seen
  // working). Only the failure modes' fits set it.
  bool competing = false;
};

struct MlSetup {
  bool minimum = false;   // DistKind 2
  bool interval = false;  // DataFormat 4
  bool logPaper = false;  // fit on ln(value)
  // The life-data paper: a censored minimum-value item lies above its
  // value, an interval runs up from the previous value, and paper
  // positions are unreliabilities.
  ProbabilityScale paperScale = ProbabilityScale::Ranking;
  bool lifeData() const { return isLifeData(paperScale); }
};

// One observation of x in the maximum-likelihood fit: it lies in
// [low, high]. low == high is an exact value; low = -infinity or
// high = +infinity leave that side open. weight is its multiplicity.
struct Observation {
  double low = 0;
  double high = 0;
  double weight = 1;
};

// Covariance of (u, alpha), the inverse of the observed information.
struct Covariance {
  double uu = 0;
  double ua = 0;
  double aa = 0;
};

// Why no fit could be formed.
enum class MlRefusal {
  None,
  TooFewFailures,  // fewer than two distinct failure values
  NotPositive,     // a value of 0 or below on the logarithmic paper
  NoConvergence,   // the likelihood has no maximum inside
  LinearAxisOnly,  // the exponential's fit needs the linear axis
};

struct MlFit {
  // False when no fit could be formed; refusal then says why and every
  // number below is 0.
  bool ok = false;
  MlRefusal refusal = MlRefusal::None;

  bool minimum = false;
  bool logPaper = false;
  // The paper's scale (MlSetup): on the life-data papers positions are
  // unreliabilities.
  ProbabilityScale paperScale = ProbabilityScale::Ranking;
  bool lifeData() const { return isLifeData(paperScale); }

  double alpha = 0;  // > 0
  double u = 0;
  // The fitted line on the paper, y = fitA + fitB x: fitB = alpha and
  // fitA = -alpha u for the maximum, fitB = -alpha and fitA = alpha u for
  // the minimum, as the least-squares fit stores FitA and FitB; on the
  // life-data paper, whose variate rises, fitB = alpha for the minimum too.
  double fitA = 0;
  double fitB = 0;
  // Logarithmic paper only: m = alpha and eta = exp(u).
  double shape = 0;
  double scale = 0;

  Covariance cov;
  double seU() const;
  double seAlpha() const;
  // Standard error of eta = exp(u) by the delta method (logarithmic paper).
  double seScale() const;

  // Log-likelihood of the values in their own units: on the logarithmic
  // paper every exact value t contributes the density of t, not of ln t
  // (the Jacobian -ln t is included), so it matches a Weibull or Frechet
  // fit of t elsewhere.
  double logLikelihood = 0;

  std::int64_t items = 0;
  std::int64_t failures = 0;
  std::int64_t censoredItems = 0;
  int iterations = 0;
};

// The rows 1..NextRow-1 of the work table: value, items (itemsOf(count))
// and whether the mark contains CensorMark.
std::vector<LevelRow> workTableRows(const PlotSettings &p, const WorkTable &w);

// The setup of the current settings: minimum from DistKind 2, interval from
// DataFormat 4, lifeData from lifeDataPaper, and the paper as given.
MlSetup mlSetupOf(const PlotSettings &p, bool logPaper);

// The observations of x the level's rows stand for. Rows whose count is
// below 1 give none. A censored row's items lie beyond its value in the
// ranking direction (above it on the maximum-value and the life-data
// paper, below it on the minimum-value paper). In interval data a failure
// row's interval starts at the nearest value before its own in ranking
// order (rows of equal value do not make an empty interval), and at the
// distribution's end for the first value. Needs positive values on the
// logarithmic paper.
std::vector<Observation> levelObservations(const std::vector<LevelRow> &rows, const MlSetup &setup);

// The maximum-likelihood fit of a level; rows in any order.
MlFit fitLevel(const std::vector<LevelRow> &rows, const MlSetup &setup);

// Marks a fit as one of the life-data paper or not (MlSetup::paperScale) and
// turns its line to that paper: there a minimum-value line rises.
void onPaper(MlFit &f, ProbabilityScale scale);

// The same fit on observations of x directly (any mix of exact, censored
// on either side and interval observations). jacobian is added to the
// log-likelihood (the sum of -weight ln t over exact values on the
// logarithmic paper); fitLevel passes it.
MlFit fitObservations(const std::vector<Observation> &obs, bool minimum, bool logPaper, double jacobian = 0);

// Log-likelihood of observations of x under the extreme-value distribution
// of location u and alpha (in the terms above), without any Jacobian. For
// checks of the fit; -infinity where an observation has probability 0.
double observationLogLikelihood(const std::vector<Observation> &obs, bool minimum, double u, double alpha);

// The same in the values' own units: on the logarithmic paper each exact
// value t adds -ln t, the Jacobian of x = ln t (its observation's low end
// is ln t), so that it matches a Weibull or Frechet density of t.
double valueLogLikelihood(const std::vector<Observation> &obs, const MlSetup &setup, double u, double alpha);

// The p quantile of the standard normal distribution, 0 < p < 1.
double normalQuantile(double p);

// The two-sided standard normal point for a confidence level (0.9 gives
// 1.6448536...). Levels outside (0, 1) give 0.
double twoSidedNormalPoint(double confidence);

struct Percentile {
  bool ok = false;  // false for a refused fit or a position outside (0, 1)
  double value = 0;
  double lower = 0;
  double upper = 0;
  // Likelihood-ratio bounds only: a side whose profile never falls far
  // enough has no bound (lower is then -infinity, or 0 on the logarithmic
  // paper; upper +infinity).
  bool lowerOpen = false;
  bool upperOpen = false;
};

// The standard variate dy of paper position F in x_F = u + dy / alpha.
double percentileVariate(const MlFit &fit, double F);

// The value at paper position F (the fraction of items in ranking order;
// the unreliability on the life-data paper) with two-sided Fisher-matrix bounds at the given confidence (0.8,
// 0.9, 0.95, 0.99, ...): x_F +- z se(x_F) with se by the delta method from the covariance; on the logarithmic
// paper the bounds are formed on ln t and returned as values t.
Percentile percentileAt(const MlFit &fit, double F, double confidence);

// The percentile at paper position F = percent / 100.
Percentile bLife(const MlFit &fit, double percent, double confidence);

}  // namespace velk
