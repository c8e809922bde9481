#pragma once
// The generalized extreme-value (GEV) distribution fitted to one level by
// maximum likelihood, the test of its shape against the straight line of
// the extreme-value paper, and its return levels with bounds.
//
// The fit works on z, in which every level is a level of maxima: z = x on
// the maximum-value paper and z = -x on the minimum-value paper (the
// minimum of x is the maximum of -x). With t(z) = (1 + xi (z - mu)/sigma)^
// (-1/xi) the distribution function is G(z) = exp(-t(z)) where
// 1 + xi (z - mu)/sigma > 0; xi > 0 is the heavy-tailed type (a lower end
// at mu - sigma/xi), xi < 0 the type with an upper end at mu - sigma/xi,
// and xi = 0 the extreme-value distribution of the paper, t = exp(-w).
//
// The likelihood is not regular: its support moves with the parameters and
// it has no maximum once xi falls below -1 (it grows without bound as the
// upper end nears the largest value). The fit starts from several shapes,
// keeps every point it tries inside the support, and refuses rather than
// return a point on the boundary.
//
// On the linear paper only: x is the value itself.

#include "analysis/MaxLikelihood.h"

#include <memory>
#include <vector>

namespace velk {

// Why no GEV fit could be formed.
enum class GevRefusal {
  None,
  LogPaper,        // the paper's X axis is logarithmic
  TooFewFailures,  // fewer than three distinct failure values
  NoMaximum,       // the likelihood has no maximum inside (xi <= -1, or no convergence)
};

// A value with its two-sided bounds; an open side (a profile that never
// falls far enough) has none.
struct BoundedValue {
  double value = 0;
  double lower = 0;
  double upper = 0;
  bool bounds = false;  // lower and upper were asked for and formed
  bool lowerOpen = false;
  bool upperOpen = false;
};

struct GevData;  // the observations the fit and its profiles work on

struct GevFit {
  bool ok = false;
  GevRefusal refusal = GevRefusal::None;
  bool minimum = false;                                     // fitted to z = -x
  ProbabilityScale paperScale = ProbabilityScale::Ranking;  // of the paper (MlSetup)

  // Of z, in the value's unit.
  double mu = 0;
  double sigma = 0;
  double xi = 0;
  // The log-likelihood of the values in their own unit, and that of the
  // best fit with xi = 0 (the extreme-value distribution of the paper).
  double logLikelihood = 0;
  double gumbelLogLikelihood = 0;
  // The likelihood-ratio test of xi = 0: 2 (l - l0) and its chi-square
  // (1 degree of freedom) p-value.
  double deviance = 0;
  double pValue = 1;
  // xi with its bounds at the confidence of the fit (when bounds were
  // asked for): the Fisher matrix's, or the profile likelihood's.
  BoundedValue shape;

  double confidence = 0.9;
  bool profileBounds = false;
  bool boundsAsked = false;
  int iterations = 0;
  std::shared_ptr<const GevData> data;
};

// How the bounds of a GEV fit are formed.
struct GevBounds {
  bool asked = false;
  bool profile = false;  // the profile likelihood; the Fisher matrix otherwise
  double confidence = 0.9;
};

// Fits a level's rows (any mix of exact, censored and interval rows, as
// levelObservations reads them).
GevFit fitGev(const std::vector<LevelRow> &rows, const MlSetup &setup, const GevBounds &bounds);

// The same on observations of x.
GevFit fitGevObservations(const std::vector<Observation> &obs, bool minimum, const GevBounds &bounds);

// The value of x at paper position F (the fraction counted in the level's
// ranking order; the unreliability on the life-data paper), or NaN where
// the fit has no such value.
double gevValueAtPaper(const GevFit &fit, double F);

// The return level of period T: the value of x exceeded with probability
// 1/T in one block on maximum-value data, fallen below with probability
// 1/T on minimum-value data; with bounds by the fit's method when they
// were asked for.
BoundedValue gevReturnLevel(const GevFit &fit, double period);

// The log-likelihood of the observations at (mu, sigma, xi) of z, for the
// checks of the fit; -infinity outside the support.
double gevLogLikelihood(const std::vector<Observation> &obs, bool minimum, double mu, double sigma,
                        double xi);

// The best log-likelihood with xi held at the given value (mu and sigma
// free), the profile of the shape; -infinity where none is found.
double gevProfileOfShape(const GevFit &fit, double xi);

}  // namespace velk
