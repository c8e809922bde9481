#pragma once
// The plot: the probability paper, each level's markers, fitted line and
// legend, and the driver that takes every level from the level store
// through the analysis onto the paper. Runs on any DrawingSurface, with or
// without a window.

#include "analysis/AxisRange.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LineFit.h"
#include "analysis/PlotAnalysis.h"
#include "analysis/PlottingPositions.h"
#include "core/Prompts.h"
#include "core/SharedState.h"
#include "render/DrawingSurface.h"
#include "render/Frame.h"

#include <QString>

#include <QStringList>
#include <span>

#include <array>
#include <optional>
#include <vector>

namespace velk {

// Y-axis label texts, rows 1..18 by columns 1..5 (one column per Y range);
// each is a percentage.
using YLabelTable = std::array<std::array<QString, 6>, 19>;

// The plot's own variables: everything a drawing works on and produces
// besides the picture. The plot reads the shared state and writes only
// here, so plotting, redrawing or exporting never changes the data the
// screens hold.
// A text's box on the surface: left, top, right, bottom (a text cell is 16
// units high and as wide as its glyphs' advances).
struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool overlaps(const TextBox &o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

struct PlotWindowState {
  FrameGeometry Frame;
  YLabelTable YLabels;
  // The boxes of the paper's axis texts placed so far in this drawing (Y
  // labels, X numbers), so that later ones keep clear of them.
  std::vector<TextBox> PaperTexts;
  // The level being drawn: its rows as sorted, merged and split for the
  // plot, its points and fitted line, and where they stand on the surface.
  WorkTable Work;
  PlotVars Level;
  SurfacePlacement Placed;
  // The DRAW interpreter's pen.
  bool PenDown = true;
  // Filled by each drawing: true once the paper was drawn, one report per
  // level that got its line and legend, and the messages to show once the
  // drawing is (in the order they arose).
  bool PaperDrawn = false;
  std::vector<LevelReport> Reports;
  std::vector<PlotMessage> Messages;
  // Set by the caller: every level's analysis goes into its report (the
  // results table, the batch report). A maximum-likelihood fit is analysed
  // whatever this says, since it is drawn from the analysis.
  bool AnalyseLevels = false;
  // The log-likelihood the legend of the level being drawn prints in place
  // of r (a maximum-likelihood fit); none otherwise.
  std::optional<double> LegendLogLikelihood;
  // The threshold of the level being labelled, when one is in force: its
  // legend gives gamma, and a mean and median in t.
  std::optional<double> LegendThreshold;
};

struct PlotContext {
  const SharedState &S;
  DrawingSurface &Surface;
  PlotWindowState &W;
};

// Where the legend blocks stand: levels 1 to 3 at rows 2, 9 and 16 of
// column 57, levels 4 and 5 at rows 2 and 9 of column 75. The longest
// legend line takes 17 cells ("平均 =" and "-1.2345E-12"), so the first
// column of blocks ends by column 73 and the second by column 91; with four
// or five levels the paper's logical width grows from 639 to 735 to hold
// it, and every text stays whole at any picture size.
inline constexpr int kLegendColumn = 57;
inline constexpr int kSecondLegendColumn = 75;
inline constexpr double kPaperRight = 639;
inline constexpr double kWidePaperRight = 735;

// The number of a logarithmic axis step: "2000", "0.05", or, when the
// axis's lowest exponent is below -3 or above 3, "5E-4" and "1E+5".
QString logAxisNumber(LogStep step, int lowestExponent);

// Fills the Y-axis label table.
void DEF_Init(PlotWindowState &w);

// The empty paper: heading, double frame, X axis, the Y axis of YRange,
// captions and arrows; sets the frame geometry. No two of its texts
// overlap: the lowest Y label ends left of the first X number, X numbers
// that would run into each other are left out (the ends last), the caption
// t[unit] moves below an X number it would touch, and "( H(t)で計算 )"
// stands above the heading's line.
void DRAW_PAPER(PlotContext &c);
void PRINT_HEADING(PlotContext &c);
void DRAW_FRAME(PlotContext &c);
void DRAW_X_AXIS(PlotContext &c);
// The logarithmic X axis between the given ends: a grid line with a tick
// at every d x 10^e (black at whole decades and at the ends, dark grey
// elsewhere) and the numbers of the ends and of the digits 1 to 5 (only 1
// beyond two decades). A number that would run into one already placed is
// left out: the ends first, then whole decades, then the other digits.
void DRAW_LOG_X_AXIS(PlotContext &c, const LogAxisEnds &ends);
void SET_Y_AXIS(PlotContext &c, int yRange);
void DRAW_Y_GRID_LINE(PlotContext &c, float f);
// The first n labels of a column at the heights of their positions, ending
// at x = 68 (the lowest one, which reaches into the row of the X numbers,
// ends 2 units left of the first number instead). A label that would
// overlap one already placed is moved by up to 4 units if that clears it,
// otherwise left out; the two ends of the axis are
// placed first, then the labels of the leading digits 1 and 5, then the
// rest, each group in table order. The labels are printed in table order.
void DRAW_Y_LABELS(PlotContext &c, int n, int column);
// Where DRAW_Y_LABELS puts the first n labels of a column: for each label
// shown, its row and the top-left corner of its text.
struct PlacedLabel {
  int row = 0;
  double x = 0, y = 0;
};
std::vector<PlacedLabel> layoutYLabels(const PlotContext &c, int n, int column);
void PRINT_AXIS_LABEL(PlotContext &c, double x, double y, const QString &text);
// The return periods marked along the frame's right edge: T at 2, 5, 10,
// 20, 50, ... whose paper position lies within the Y range (decade: a
// power of ten).
struct ReturnMark {
  double period = 0;
  float f = 0;
  bool decade = false;
};
std::vector<ReturnMark> returnAxisMarks(const FrameGeometry &g);
// The scale of T: a tick inward from the right edge at each mark, its
// number just above it inside the frame (dropped where it would touch
// another text) and the caption in a corner of the edge.
void DRAW_RETURN_AXIS(PlotContext &c);

// The markers of the level being drawn (c.W.Level, placed in c.W.Placed):
// points inside the frame (edges included), in the style of `level`.
void PLOT_SUB(PlotContext &c, int level);
// Its fitted line, clipped to the frame whatever its slope.
void PLOT_SUB2(PlotContext &c, int level);
// The two-sided confidence bounds of its maximum-likelihood fit, as two
// dashed curves in the level's colour, clipped to the frame.
void PLOT_BOUNDS(PlotContext &c, int level, const MlFit &fit, double confidence);
// The same from the likelihood-ratio region of the fit: each curve point
// is the extreme of the percentile over the region, and a side the region
// does not close is not drawn.
void PLOT_LR_BOUNDS(PlotContext &c, int level, const LikelihoodRegion &region);
// The bounds of a known shape's line: parallel to it, at the scale's
// chi-square bounds (the upper one only with a failure).
void PLOT_WEIBAYES_BOUNDS(PlotContext &c, int level, const WeibayesFit &fit);
// The curves of beta-binomial bounds, joining each point's bounds at the
// line's value; they run from the first point's bound to the last's.
void PLOT_RANK_BOUNDS(PlotContext &c, int level, const RankBounds &bounds);
// The curves of pivotal bounds.
void PLOT_PIVOTAL_BOUNDS(PlotContext &c, int level, const PivotalBounds &bounds);
// The level's GEV curve in its colour, across the paper's height.
void PLOT_GEV(PlotContext &c, int level, const GevFit &fit);
// The level's failure modes: each mode's line in the level's colour with a
// dash pattern of its own (modePattern) and its name at its end, and the
// system curve, dotted, named "系".
void PLOT_MODES(PlotContext &c, int level, const FailureModes &modes);
// The dashes of mode m's line: steps drawn and left out in turn.
std::span<const int> modePattern(size_t mode);
// Its legend block: level number, alpha, u, mean, variance, r (on a
// logarithmic X axis m, eta, and the mean and variance of the value, "－"
// where there is none); or, when its line cannot be formed, a note saying
// so.
void Label(PlotContext &c, int level);

// The legend's lines for a level, as printed (exposed for the report and
// for tests).
std::array<QString, 6> legendLines(const PlotSettings &p, const PlotWindowState &w, int level);

// The plotted points of the level just placed (c.W.Level in c.W.Placed)
// that lie left or right of the frame and are not drawn.
int pointsOutsideX(const PlotWindowState &w);

// What the sheet says about how it was drawn (the bounds, the censoring
// direction), one line after another in the legend column below the
// legends (rows 22 and 23), clear of the X numbers.
void printSheetNotes(PlotContext &c, const QStringList &lines);

// Draws the plot an analysis made (analysePlot), writing only the plot's
// own variables: the paper, then each level's markers, line and legend,
// its report into c.W.Reports. Returns false when the analysis refused the
// plot, leaving the previous picture in place. The messages of the
// analysis, then the notes of the drawing (points beyond the X axis, the
// censoring direction), are in c.W.Messages, for the caller to show once
// the picture is.
bool drawPlot(PlotContext &c, const PlotAnalysis &a);

// The whole plot from the level store: analysePlot into c.W.Work (every
// level's analysis when c.W.AnalyseLevels), then drawPlot.
bool Main0809s(PlotContext &c);

// Shows the messages of the last drawing, in order (notes with the
// information icon). With notesShown, a note already in it is not shown
// again, and every note shown goes into it.
void showPlotMessages(const PlotWindowState &w, Prompts &prompts, QStringList *notesShown = nullptr);

}  // namespace velk
