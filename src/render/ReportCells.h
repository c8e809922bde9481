#pragma once
// A level's reported values, decided once for the batch command's report
// and the results table: each is a number, or the reason there is none.
// The two only print them differently (the report "none" and "-", the
// table "－", each number in its own form).

#include "render/Plot.h"

namespace velk {

struct ReportCell {
  enum class Kind {
    Number,
    NotApplicable,  // the value does not exist for this level or paper
    NoLine,         // the level's line could not be formed
  };
  Kind kind = Kind::NotApplicable;
  double value = 0;

  bool isNumber() const { return kind == Kind::Number; }
};

struct LevelReportCells {
  // The line's parameters on the paper: alpha and u (of ln t on the
  // logarithmic paper), mean, variance and r; m and eta on the
  // logarithmic paper only.
  ReportCell alpha, u, mean, variance, r, shape, scale;
  // The location and scale of the paper's family in the X axis's variable
  // (alpha and u only exist on the extreme-value papers).
  ReportCell mu, sigma;
  // The threshold in force (none without one).
  ReportCell threshold;
  // The fit shown: its log-likelihood, the B-life and its bounds (an open
  // side has none), Anderson-Darling and its p-value (pRelation above 0:
  // beyond 0.25, below 0: under 0.01).
  ReportCell logLikelihood, blife, blifeLower, blifeUpper, ad, adP;
  int adPRelation = 0;
};

LevelReportCells levelReportCells(const LevelReport &r, bool logX);

// One return level of a level's fit: its period, the level and its bounds
// (an open side, or a fit without bounds, has none).
struct ReturnLevelCells {
  double period = 0;
  bool gev = false;  // of the GEV fit; of the level's line otherwise
  ReportCell level, lower, upper;
};

// The level's return levels at the periods of its analysis, in their
// order: its line's, then, when the GEV fit was asked for, the GEV fit's.
std::vector<ReturnLevelCells> returnLevelCells(const LevelReport &r);

// The level's GEV fit: the shape xi with its bounds, the location (of x:
// on minimum-value data the negated location of -x) and scale, the
// log-likelihood, and the test of xi = 0 (deviance, p-value). Nothing
// where the fit was not asked for or was refused.
struct GevCells {
  bool ok = false;
  ReportCell xi, xiLower, xiUpper, mu, sigma, logLikelihood, deviance, p;
};
GevCells gevCells(const LevelReport &r);

}  // namespace velk
