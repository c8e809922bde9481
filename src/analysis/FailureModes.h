#pragma once
// Competing failure modes of one level. Every failure row's mark names the
// mode that ended the item (the plain failure mark, or an empty one, is a
// mode of its own); censored rows are suspensions for every mode. Each mode
// is fitted alone by maximum likelihood in the level's family, the other
// modes' failures counting as suspensions, and the item as a whole (the
// system) survives only while it survives every mode:
//
//   R_system(t) = R_1(t) R_2(t) ... R_k(t).
//
// This needs suspensions that lie beyond their values (modesApply): the
// maximum-value distribution, or the minimum-value one with right
// censoring.

#include "analysis/LineFit.h"
#include "analysis/MaxLikelihood.h"
#include "analysis/WorkTable.h"
#include "core/SharedState.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velk {

// A level's rows with the mode of each: mode[i] indexes names for a failure
// row, -1 for a censored one. names are in code-unit order.
struct ModeRows {
  std::vector<LevelRow> rows;
  std::vector<int> mode;
  std::vector<QString> names;
};

// The rows 1..NextRow-1 of the work table with their modes. A failure
// row's mode is its mark without surrounding blanks; an empty mark is the
// plain failure mark.
ModeRows modeRowsOf(const PlotSettings &p, const WorkTable &w);

struct ModeFit {
  QString name;
  std::int64_t failures = 0;
  MlFit fit;  // fit.refusal says why there is none
  LegendValues values{};
  Percentile blife;  // bounds when blifeBounds
  bool blifeBounds = false;
};

struct FailureModes {
  std::vector<ModeFit> modes;  // in the order of ModeRows::names
  // The system curve exists when every mode has a fit.
  bool systemFormed = false;
  Percentile systemBLife;  // the value alone, no bounds
};

// How the modes' B-life bounds are formed: none, from the Fisher matrix,
// or from each mode's likelihood region.
enum class ModeBounds { None, Fisher, LikelihoodRatio };

// Fits every mode of the rows: each with the others' failures as
// suspensions (LevelRow::competing), the B-life at blifePercent, bounds at
// confidence as asked.
FailureModes fitFailureModes(const ModeRows &rows, const MlSetup &setup, double blifePercent,
                             double confidence, ModeBounds bounds);

// The fraction of items a mode's fit has failed by a value (in the values'
// own units): 0 below the support.
double failedFraction(const MlFit &fit, double value);

// The value by which the fraction F (0 < F < 1) of the system has failed,
// for fits on a paper whose suspensions lie beyond their values; NaN when
// a fit is missing or F is outside (0, 1).
double systemValueAt(const std::vector<ModeFit> &modes, double F);

}  // namespace velk
