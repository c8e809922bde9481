#pragma once
// The analysis of a whole plot, apart from any drawing: every level taken
// from the level store through sorting, plotting positions and the fit,
// into a plain result the paper is drawn from and every table reads (the
// results window, velk-plot's report, points and comparison).

#include "analysis/LevelAnalysis.h"
#include "analysis/LifeDistributions.h"
#include "analysis/LineFit.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"
#include "core/SharedState.h"

#include <QString>

#include <vector>

namespace velk {

// What the analysis made of a level: its method, points and parameters,
// and, when it was asked for (or the fit is maximum likelihood), the
// level's whole analysis.
struct LevelReport {
  int level = 0;
  PositionMethod method = PositionMethod::MedianRanks;
  int points = 0;
  // The plotted points as the paper shows them: value and position F (the
  // unreliability on the life-data paper).
  struct Point {
    float value = 0;
    float F = 0;
  };
  std::vector<Point> plotted;
  bool lineFormed = false;
  LegendValues values{};
  bool analysed = false;
  LevelAnalysis analysis;
  // Plotted points left off the paper because their value lies beyond the
  // X axis (known once the paper is drawn).
  int outsideX = 0;
  // A threshold in force (thresholdApplies): the level's points, lines,
  // fits and rows (analysis.rows) are of t - threshold; the B-life, the
  // return levels, the mean and the median are reported in t.
  bool hasThreshold = false;
  double threshold = 0;
  // The level's rows in the values' own units (t).
  std::vector<LevelRow> valueRows() const;
};

// A message of a plot, shown once the plot is: a refusal before anything
// could be drawn, or a note about a level.
struct PlotMessage {
  QString text;
  QString title;  // empty: the message has no title of its own
  // A note about what the paper shows (points beyond the X axis, a hint on
  // the censoring direction), not a refusal: velk-plot prints it without
  // changing its exit status.
  bool note = false;
};

struct PlotAnalysis {
  // Nothing can be drawn (too few rows, an X range of zero width, values a
  // single cannot hold, 0 or below on a logarithmic axis): the messages say
  // why.
  bool refused = false;
  bool logX = false;  // the paper's X axis is logarithmic
  // A level analysed has censored rows.
  bool censored = false;
  // The levels in order, each report with the points and line the paper
  // draws (the maximum-likelihood line in place of the least-squares one
  // when that is the fit). A level with fewer than two points ends the
  // list: it and the levels after it are not analysed.
  std::vector<LevelReport> reports;
  std::vector<PlotVars> lines;
  // The messages in the order they arose.
  std::vector<PlotMessage> messages;

  // The simulations of pivotal bounds were stopped through their control:
  // the result is incomplete and is not to be drawn.
  bool cancelled = false;

  // Every report carries the level's whole analysis.
  bool everyLevelAnalysed() const;
};

// Analyses levels 1..LevelCount of the level store, each loaded into work
// (the caller's, which holds the last level afterwards). analyseLevels:
// every level's whole analysis goes into its report; a maximum-likelihood
// fit is analysed whatever it says, since its line comes from the analysis.
// control, when given, counts the simulations of pivotal bounds as they
// finish and can stop them (the result is then `cancelled`).
PlotAnalysis analysePlot(const SharedState &s, WorkTable &work, bool analyseLevels,
                         SimulationControl *control = nullptr);

// Whether the settings ask for simulations (pivotal bounds), which a
// window runs beside the screens.
bool plotSimulates(const PlotSettings &p);

// The parameters of a level's line: those of the value on a linear X axis,
// of the Weibull or Frechet distribution on a logarithmic one.
LegendValues legendValuesOf(const PlotSettings &p, const PlotVars &v, bool logX);

// What a refused maximum-likelihood fit says to the user.
QString mlRefusalText(MlRefusal why);
// A life family's name ("対数正規", "3 母数ワイブル", ...) and why it could
// not be fitted.
QString familyName(const FamilyModel &m);
QString familyRefusalText(FamilyRefusal why);
// A line's values of t - gamma moved to t: the mean, the median, and the
// exponential's location (which is its threshold).
void addThreshold(LegendValues &v, const PlotSettings &p, double gamma);
// Why the failure modes are not fitted on these settings (modesApply).
QString modesRefusalText();
// Why a level has no pivotal bounds.
QString pivotalRefusalText(PivotalRefusal why);
// What a refused GEV fit says.
QString gevRefusalText(GevRefusal why);

}  // namespace velk
