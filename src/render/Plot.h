#pragma once
// The plot: the probability paper, each level's markers, fitted line and
// legend, and the driver that takes every level from the level store
// through the analysis onto the paper. Runs on any DrawingSurface, with or
// without a window.

#include "DrawingSurface.h"
#include "LineFit.h"
#include "PlottingPositions.h"
#include "Prompts.h"
#include "SharedState.h"

#include <QString>

#include <array>
#include <vector>

namespace velk {

// Y-axis label texts, rows 1..18 by columns 1..5 (one column per Y range);
// each is a percentage.
using YLabelTable = std::array<std::array<QString, 6>, 19>;

// What one drawing made of a level: its method, points and parameters.
struct LevelReport {
  int level = 0;
  QString method;
  int points = 0;
  bool lineFormed = false;
  LegendValues values{};
};

// The plot window's own variables.
struct PlotWindowState {
  FrameGeometry Frame;
  PlotVars Level;
  YLabelTable YLabels;
  // Filled by each drawing: true once the paper was drawn, and one report
  // per level that got its line and legend.
  bool PaperDrawn = false;
  std::vector<LevelReport> Reports;
};

struct PlotContext {
  SharedState &S;
  DrawingSurface &Surface;
  PlotWindowState &W;
  Prompts &P;
};

// Fills the Y-axis label table.
void DEF_Init(PlotWindowState &w);

// The empty paper: heading, double frame, X axis, the Y axis of YRange,
// captions and arrows; sets the frame geometry.
void DRAW_PAPER(PlotContext &c);
void PRINT_HEADING(PlotContext &c);
void DRAW_FRAME(PlotContext &c);
void DRAW_X_AXIS(PlotContext &c);
void SET_Y_AXIS(PlotContext &c, int yRange);
void DRAW_Y_GRID_LINE(PlotContext &c, float f);
void DRAW_Y_LABELS(PlotContext &c, int n, int column);
void PRINT_AXIS_LABEL(PlotContext &c, double x, double y, const QString &text);

// Level L's markers: points inside the frame (edges included).
void PLOT_SUB(PlotContext &c, int level);
// Level I's fitted line, clipped to the frame whatever its slope.
void PLOT_SUB2(PlotContext &c, int level);
// Level K's legend block: level number, alpha, u, mean, variance, r; or,
// when its line cannot be formed, a note saying so.
void Label(PlotContext &c, int level);

// The legend's lines for a level, as printed (exposed for the report and
// for tests).
std::array<QString, 6> legendLines(const SharedState &s, const PlotWindowState &w, int level);

// Error message number ner (2: too few data).
void ER_MES(PlotContext &c, int ner);

// Draws the whole plot from the level store. Returns false when it was
// refused before drawing anything (too few rows, an X range of zero width,
// values a single cannot hold), leaving the previous picture in place.
bool Main0809s(PlotContext &c);

}  // namespace velk
