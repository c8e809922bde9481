#pragma once
// Pivotal (Monte-Carlo) bounds of a level's line. The extreme-value
// distributions are a location-scale family in the paper's variable x (the
// value, or its natural logarithm on the logarithmic paper), and both fits,
// least squares on the plotting positions and maximum likelihood, move with
// the data: so Z_F = (x*_F - x_F) / s*, the error of a refitted percentile
// in units of the refitted scale, has one distribution whatever the true
// line. Samples of the level's size are drawn from the level's own line,
// censored as the level is (the same number of failures: the items beyond
// the r-th failure in the ranking direction are suspended there), and
// refitted by the same method; the quantiles of Z_F turn the level's line
// into bounds at every position.

#include "analysis/MaxLikelihood.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace velk {

struct WorkTable;

// Shared with a window that runs the simulations beside the screens:
// `done` counts finished simulations of every level; setting `cancelled`
// stops them at the next one.
struct SimulationControl {
  std::atomic<bool> cancelled{false};
  std::atomic<std::int64_t> done{0};
};

enum class PivotalRefusal {
  None,
  Interval,      // interval data: the same number of failures means nothing there
  TooManyItems,  // more than kPivotalItemLimit items
  TooFewFits,    // fewer than half the refits formed a line
  Cancelled,
};

// Above this many items a level has no pivotal bounds: the simulations
// would take minutes, and Fisher bounds serve such a level well.
inline constexpr std::int64_t kPivotalItemLimit = 5000;

struct PivotalBounds {
  bool ok = false;
  PivotalRefusal refusal = PivotalRefusal::None;
  // The level's line y = fitA + fitB x the samples were drawn from.
  double fitA = 0;
  double fitB = 0;
  bool logPaper = false;
  ProbabilityScale paperScale = ProbabilityScale::Ranking;
  double confidence = 0.9;
  // Each refitted line (a, b), in the order drawn.
  std::vector<std::array<double, 2>> refits;
  int simulations = 0;  // asked for
  int failedFits = 0;   // samples whose refit formed no line

  // The line's value at paper position F with its bounds.
  Percentile at(double F) const;
};

// What the simulations need to know of the level and its fit.
struct PivotalRequest {
  bool mle = false;           // refit by maximum likelihood; otherwise least squares
  MlSetup setup;              // the paper, the distribution and the censoring direction
  std::int64_t items = 0;     // every unit of the level
  std::int64_t failures = 0;  // its failures
  int simulations = kDefaultSimulations;
  std::uint64_t seed = kDefaultSeed;
  double confidence = 0.9;
  // Least squares only: the reduced variates of the r failures' paper
  // positions in a sample and their weights, the same in every sample
  // (they depend on ranks only), and the regression's direction.
  std::vector<double> variates;
  std::vector<double> weights;
  bool yOnX = false;
  SimulationControl *control = nullptr;
};

// The variates and weights a least-squares refit of `failures` failures
// among `items` items works with under the settings (the ranks, the
// positions of censored data, the weighting): those of a level whose first
// r items in ranking order failed and whose others are suspended beyond
// the last.
void pivotalPositions(const PlotSettings &p, std::int64_t items, std::int64_t failures,
                      std::vector<double> &variates, std::vector<double> &weights);

PivotalBounds pivotalBounds(const PivotalRequest &r, double fitA, double fitB);

}  // namespace velk
