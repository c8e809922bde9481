#pragma once
// Anderson-Darling test of a level's values against the extreme-value
// distribution fitted by maximum likelihood, with the p-value for the case
// in which both parameters were estimated from the same data.

#include "analysis/MaxLikelihood.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace velk {

struct AndersonDarling {
  // False for levels the statistic means nothing for: a refused fit, any
  // censored row, interval data (whose values are interval ends, not
  // observations), or fewer than two items.
  bool applicable = false;
  double a2 = 0;      // A^2
  double a2star = 0;  // A^2 (1 + 0.2/sqrt(n)), the statistic the table is for
  double p = 0;       // see pRelation
  // 0: p is interpolated in the table; +1: p is above the table's largest
  // level (p holds 0.25); -1: p is below its smallest level (p holds 0.01).
  int pRelation = 0;
  // Whether p exists: on the extreme-value papers and the normal one (the
  // logistic and exponential papers give A^2 alone).
  bool hasP = true;
  std::int64_t n = 0;  // items
};

// A^2 of the level's items (counts as multiplicities) against the fit, of
// whichever family the fit's paper is.
AndersonDarling andersonDarling(const std::vector<LevelRow> &rows, const MlSetup &setup, const MlFit &fit);

// A^2 of items grouped by value (value -> count, the values in the order of
// the distribution function) against a distribution given by ln F and
// ln(1 - F) at a value.
double andersonDarlingStatistic(const std::map<double, std::int64_t> &groups,
                                const std::function<double(double)> &logCdf,
                                const std::function<double(double)> &logSurvival);

// The p-value of a modified statistic A^2 (1 + 0.2/sqrt(n)) for the
// extreme-value distribution with both parameters estimated, interpolated
// in the table's upper-tail levels; relation as in AndersonDarling.
// The p-value of A^2 of n items against a normal distribution whose mean
// and standard deviation were estimated from them: D'Agostino and
// Stephens's formula in A^2 (1 + 0.75/n + 2.25/n^2).
double normalAndersonDarlingPValue(double a2, double n);

double andersonDarlingPValue(double a2star, int *relation);

}  // namespace velk
