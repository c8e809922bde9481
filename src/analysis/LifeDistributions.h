#pragma once
// Maximum-likelihood fits of the common life distributions to one level,
// and the table that ranks them.
//
// Each family is a location-scale family of a variable v: v = x - gamma on
// the linear axis and v = ln(x - gamma) on the logarithmic one (gamma is 0
// without a threshold). With w = (v - mu)/sigma:
//   largest extreme value   F = exp(-e^-w)      (Frechet on the log axis)
//   smallest extreme value  F = 1 - exp(-e^w)   (Weibull on the log axis)
//   normal                  F = Phi(w)          (lognormal)
//   logistic                F = 1/(1 + e^-w)    (loglogistic)
// and the exponential F = 1 - exp(-(x - gamma)/theta), the Weibull of
// shape 1, whose threshold gamma is always given.
//
// Every family reads the level's rows the same way, as life data: a
// censored unit fails after its value, and in interval data a failure lies
// between the nearest smaller value and its own. So their log-likelihoods,
// taken in the values' own units (a density of x, the Jacobian of the log
// axis included), can be compared.

#include "analysis/MaxLikelihood.h"

#include <cstdint>
#include <vector>

namespace velk {

enum class LifeFamily { LargestEv, SmallestEv, Normal, Logistic, Exponential };

enum class ThresholdKind {
  None,
  Given,   // gamma as given
  Fitted,  // gamma by maximum likelihood (logarithmic axis only)
};

struct FamilyModel {
  LifeFamily family = LifeFamily::SmallestEv;
  bool logScale = false;
  ThresholdKind threshold = ThresholdKind::None;
  double gamma = 0;  // the given threshold; the exponential's always (0 by default)
};

enum class FamilyRefusal {
  None,
  TooFewFailures,      // fewer distinct failure values than the family needs
  NotPositive,         // a value at or below 0 (or the threshold) on the log axis, or below the exponential's
  NoConvergence,       // the likelihood has no maximum inside
  NoThresholdMaximum,  // the threshold's profile likelihood has no local maximum below the first failure
};

struct FamilyFit {
  bool ok = false;
  FamilyRefusal refusal = FamilyRefusal::None;
  FamilyModel model;
  // The threshold in force: fitted or given (0 without one).
  double gamma = 0;
  // Location and scale of v; for the exponential mu = gamma and sigma = theta.
  double mu = 0;
  double sigma = 0;
  int parameters = 2;        // k: 1 for the exponential, 3 with a fitted threshold
  double logLikelihood = 0;  // of the values in their own units
  std::int64_t items = 0;
  std::int64_t failures = 0;
  int iterations = 0;

  // ln F and ln(1 - F) of the fitted distribution at value x, accurate in
  // both tails; ln F is -infinity at or below the threshold.
  double logCdf(double x) const;
  double logSurvival(double x) const;
  // The value reached by the fraction F, 0 < F < 1.
  double quantile(double F) const;

  // The inverse of the observed information: of (mu, sigma) in uu, ua, aa
  // (the members' names are the paper fit's); for the exponential uu alone,
  // of ln theta. None with a fitted threshold.
  bool hasCovariance = false;
  Covariance cov;
  // The value at F with two-sided Fisher-matrix bounds at the confidence
  // (delta method on mu + sigma y(F), on ln theta for the exponential,
  // mapped to the value); bounds equal to the value without a covariance.
  Percentile percentile(double F, double confidence) const;
};

// ln F (ln(1 - F) with survival) of a family's standard variate w,
// accurate far into both tails; the exponential's is the smallest extreme
// value's, of ln(x - gamma) - ln theta.
double familyLogCdf(LifeFamily f, double w, bool survival);

// The family's probability scale: the standard variate y at which its
// distribution function reaches F (-ln(-ln F), ln(-ln(1 - F)), the normal
// quantile, ln(F/(1 - F)), and -ln(1 - F) for the exponential, whose value
// is then gamma + theta y), and back.
double familyVariate(LifeFamily f, double F);
double familyPosition(LifeFamily f, double y);
// The family of a life family's paper scale (Normal, Logistic or
// Exponential).
LifeFamily familyOfScale(ProbabilityScale scale);

// The maximum-likelihood fit of a life family's paper (setup.paperScale
// Normal, Logistic or Exponential) in the paper fit's terms: u = mu,
// alpha = 1/sigma, the rising line y = alpha (v - u), with the covariance of
// (u, alpha); for the exponential (linear axis only) u = gamma, which is
// given (and has no variance), and alpha = 1/theta.
MlFit fitPaperFamily(const std::vector<LevelRow> &rows, const MlSetup &setup, double gamma = 0);

// The log-likelihood of a level's rows, read as life data, in the values'
// own units under the model's family with location mu and scale sigma of
// its variable (for the exponential: gamma and theta); NaN where it is not
// defined (a value at or below the threshold on the log axis).
double familyLogLikelihood(const std::vector<LevelRow> &rows, bool interval, const FamilyModel &model,
                           double mu, double sigma);

// The paper scale the family's positions are read on (its F the
// unreliability; the largest extreme value's scale is the ranking one,
// which counts upward on that distribution).
ProbabilityScale familyScale(LifeFamily f);

// A failure's point on a family's paper: the value and the fraction
// failed by then.
struct PaperPoint {
  double value = 0;
  double F = 0;
};

// The level's failures as life data on any family's paper: ascending,
// each failure row at the median rank of Johnson's adjusted rank reached
// after its failures (censored units lower the number at risk of later
// rows); the running item count without censoring. In interval data a
// row's point is at the end of its interval.
std::vector<PaperPoint> lifeDataPoints(const std::vector<LevelRow> &rows);

// Whether the model has a threshold the table shows (fitted or given, the
// exponential's aside, which is its mu).
bool showsThreshold(const FamilyModel &m);

// Sets the plot's own paper to draw the fit's model: its distribution (the
// smallest extreme value as life data, with right censoring), X axis and
// threshold (fitted, or the exponential's gamma given), and maximum
// likelihood, the fit the table ranks. Other settings stay.
void useModelOnPaper(PlotSettings &s, const FamilyFit &fit);

// The maximum-likelihood fit of the family to the level's rows (any order);
// interval is DataFormat 4.
FamilyFit fitFamily(const std::vector<LevelRow> &rows, bool interval, const FamilyModel &model);

struct RankedFit {
  FamilyFit fit;
  // AICc = -2 l + 2k + 2k(k + 1)/(n - k - 1) and BIC = -2 l + k ln n over
  // the n units of the level; AICc exists where n > k + 1.
  bool hasAicc = false;
  double aicc = 0;
  double bic = 0;
  // Anderson-Darling A^2 against the fit, for complete data only.
  bool hasAd = false;
  double ad = 0;
  int rank = 0;  // 1 for the lowest AICc; 0 where there is none
};

// The families the table compares: the two extreme-value families, the
// normal and the logistic on both axes, the exponential (threshold
// exponentialGamma) and the Weibull and lognormal with a fitted threshold.
std::vector<FamilyModel> rankedModels(double exponentialGamma);

// Every model of rankedModels fitted to the level, ranked by AICc: ranked
// fits first, from rank 1, then the others in the models' order.
std::vector<RankedFit> rankFits(const std::vector<LevelRow> &rows, bool interval,
                                double exponentialGamma = 0);

}  // namespace velk
