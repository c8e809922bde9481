#pragma once
// The maximum-likelihood fit's working terms, shared by the fit and by the
// likelihood-ratio work on the same observations (profiles, regions, the
// comparison of levels). Not for the other layers.
//
// The fit works on z, in which the distribution is always the maximum-value
// one: z = x for the maximum-value distribution and z = -x for the
// minimum-value distribution (the minimum of x is the maximum of -x). Its
// parameters are the location mu and the scale sigma = 1/alpha; a point's
// standard variate is w = (z - mu)/sigma and F(z) = exp(-exp(-w)).

#include "analysis/MaxLikelihood.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace velk::mldetail {

struct ZObs {
  double a, b;  // z in [a, b]; a == b exact
  double weight;
  bool exact() const { return a == b; }
};

// Log-likelihood with its gradient and Hessian in (mu, sigma).
struct Eval {
  double l = 0;
  double gm = 0, gs = 0;
  double hmm = 0, hms = 0, hss = 0;
  bool finite = true;
};

// The log-likelihood of the observations at (mu, sigma), with its
// derivatives when asked; finite is false where it is not a finite number.
Eval evaluate(const std::vector<ZObs> &obs, double mu, double sigma, bool derivatives);

// The same on the paper of the given scale: the maximum-value distribution
// of z above for the extreme-value papers, the family's own distribution of
// z = x for the normal and logistic papers, and for the exponential the
// smallest extreme value with sigma = 1, of observations already taken to
// ln(x - gamma) (mu = ln theta).
Eval evaluateOn(ProbabilityScale scale, const std::vector<ZObs> &obs, double mu, double sigma,
                bool derivatives);

// The observations of x as a life family's variable v for a threshold
// gamma: x - gamma, or ln(x - gamma) on the log axis, with the Jacobian
// (-sum of weight ln(x - gamma) over exact values on the log axis). An end
// at or below the threshold is -infinity on the log axis, and an
// observation left open at both ends says nothing; false when an exact
// value or an interval's upper end lies there.
bool toVariable(const std::vector<ZObs> &x, bool logScale, double gamma, std::vector<ZObs> &v,
                double &jacobian);

// The exponential's log-likelihood (as evaluateOn gives it) at its
// maximum over mu = ln theta, which it is concave in: Newton steps halved
// until it rises, from mu, which is left at the maximum. finite is false
// where the start is not finite; iterations counts the steps.
Eval maximizeExponential(const std::vector<ZObs> &obs, double &mu, int &iterations);

// The log-likelihood of some model at (mu, sigma), with its derivatives in
// (mu, sigma) when asked.
using Evaluator = std::function<Eval(double mu, double sigma, bool derivatives)>;

struct NewtonResult {
  bool ok = false;
  double mu = 0, sigma = 0;
  Eval at;
  int iterations = 0;
};

// The maximum of a log-likelihood over a location mu and a scale sigma > 0
// by guarded Newton steps in (mu, ln sigma), from the point given. Works
// best on standardized data (steps are capped at 10 units of mu and a
// factor e^2 of sigma). ok is false when no maximum inside was reached.
NewtonResult maximise(const Evaluator &evaluate, double mu, double sigma);

// A start from moments: one point per observation (its value, its finite
// end, or its middle), whose mean and standard deviation are matched to a
// standard variate's meanStd and sdStd (sigma 0.5 on standardized data
// when they do not spread).
void momentStart(const std::vector<ZObs> &obs, double meanStd, double sdStd, double &mu, double &sigma);

// The observations in z (ranking direction turned so that the fit always
// works on the maximum-value distribution), sorted, equal ones merged into
// one of their summed weight. Observations of no weight, or open at both
// ends, say nothing and are left out. False for an observation that no
// distribution could give (not a number, low above high, an infinite exact
// value).
struct ZLevel {
  std::vector<ZObs> obs;
  std::int64_t items = 0;
  std::int64_t failures = 0;
};
bool toMergedZ(const std::vector<Observation> &in, bool minimum, ZLevel &z);

// Standardizes on the finite ends, so that the iteration works on numbers
// near 1 whatever the unit: z = centre + spread zs. False when fewer than
// two distinct finite ends give no spread.
struct Standardized {
  double centre = 0;
  double spread = 1;
  double exactWeight = 0;  // weight of the exact values (each adds -ln spread)
};
bool standardize(std::vector<ZObs> &obs, Standardized &st);

// The same, on a centre and spread given (several levels on one scale).
void standardizeWith(std::vector<ZObs> &obs, const Standardized &given);

}  // namespace velk::mldetail
