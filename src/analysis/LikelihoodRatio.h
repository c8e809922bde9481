#pragma once
// Likelihood-ratio inference on the maximum-likelihood fit: bounds on a
// percentile from the profile log-likelihood, the joint confidence region
// of a level's two parameters, and tests of whether several levels share
// one distribution or one shape, with the chi-square distribution they are
// read against.
//
// All of it rests on one property of the log-likelihood of the papers'
// location-scale families (extreme value, normal, logistic): in the terms
// a = mu/sigma, b = 1/sigma (w = b z - a) it is concave for exact, censored
// and interval observations alike (each density is log-concave, and so is
// the probability of an interval, jointly in its ends). A region {l >= lmax - drop} is then convex in (a, b),
// every ray from the maximum leaves it exactly once, and a percentile z_p = (a + e)/b is constant along
// straight lines through (-e, 0): its extremes over the region are the two tangents from that point.

#include "analysis/MaxLikelihood.h"

#include <memory>
#include <optional>
#include <vector>

namespace velk {

// P(X > x) for X chi-square with df degrees of freedom (df > 0): the
// regularized upper incomplete gamma function Q(df/2, x/2). 1 for x <= 0.
double chiSquaredSurvival(double x, double df);
// The quantiles at a confidence level of the chi-square distribution with
// one degree of freedom (the square of the two-sided normal point) and two
// (-2 ln(1 - confidence)); 0 outside (0, 1).
double chiSquaredQuantile1(double confidence);
double chiSquaredQuantile2(double confidence);

// The region {(u, alpha) : l(u, alpha) >= lmax - drop} of one level's fit,
// where l is the log-likelihood of the level's observations and lmax that
// of the fit. drop = chiSquaredQuantile1(c)/2 makes the extremes of a
// percentile over it the likelihood-ratio bounds at confidence c;
// drop = chiSquaredQuantile2(c)/2 makes it the joint confidence region.
// The exponential paper's fit (its threshold u given) has one parameter,
// theta: its region is the interval of ln theta, and it has no boundary of
// two parameters to draw.
class LikelihoodRegion {
 public:
  // obs as levelObservations gives them for the fit's level; rays is the
  // number of directions traced to describe the boundary.
  LikelihoodRegion(const std::vector<Observation> &obs, const MlFit &fit, double drop, int rays = 64);
  ~LikelihoodRegion();
  LikelihoodRegion(const LikelihoodRegion &) = delete;
  LikelihoodRegion &operator=(const LikelihoodRegion &) = delete;

  // False for a refused fit or observations that do not give it back.
  bool ok() const;

  // The value at paper position F (as percentileAt) with its extremes over
  // the region as bounds. exact: each finite bound is solved on the profile
  // log-likelihood itself (a few evaluations of the likelihood); otherwise
  // it is read off the traced boundary, interpolated between the rays (for
  // drawing). A side that the region does not close is open.
  Percentile percentile(double F, bool exact) const;

  // n points of the boundary, each solved on its own ray from the maximum
  // (evenly spread in the directions of the Fisher-matrix ellipse);
  // nullopt where the ray never leaves the region. None for the
  // exponential.
  struct Point {
    double u = 0;
    double alpha = 0;
  };
  std::vector<std::optional<Point>> boundary(int n) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// Likelihood-ratio bounds at paper position F and the given two-sided
// confidence, solved exactly on the profile.
Percentile lrPercentileAt(const std::vector<Observation> &obs, const MlFit &fit, double F, double confidence);

// One level as the comparison takes it: its rows as the plot prepared them
// and the setup of its fit.
struct LevelSample {
  int level = 0;
  std::vector<LevelRow> rows;
  MlSetup setup;
};

// A likelihood-ratio test: the statistic 2 (l of the larger model - l of
// the smaller), its degrees of freedom and the chi-square p-value. ok is
// false when it could not be formed (fewer than two fitted levels).
struct LevelTest {
  bool ok = false;
  double statistic = 0;
  int df = 0;
  double p = 0;
};

struct LevelComparison {
  // The levels that have a maximum-likelihood fit, in order.
  std::vector<int> levels;
  // Every level from one distribution: one fit of all levels' observations
  // together against a fit of each, 2 (k - 1) degrees of freedom.
  LevelTest sameDistribution;
  // Every level with one shape: a common scale sigma (shape m on the
  // logarithmic paper) with a location of each level's own, against a fit
  // of each, k - 1 degrees of freedom.
  LevelTest sameShape;
  // Left uncompared: the levels were plotted on thresholds of their own
  // (fitted level by level, or one left without the given one), so their
  // values are not on one scale.
  bool thresholdsDiffer = false;
  // The maximized log-likelihoods in the values' own units.
  double separateLogLikelihood = 0;
  double pooledLogLikelihood = 0;
  double commonShapeLogLikelihood = 0;
};

// The tests on the levels given; levels whose fit is refused take no part.
LevelComparison compareLevels(const std::vector<LevelSample> &samples);

}  // namespace velk
