#pragma once
// The straight line of the extreme-value distribution through a level's
// points, y = FitA + FitB x with y the reduced variate, by (optionally
// weighted) least squares that regresses the value on the reduced variate;
// the same line in surface units for drawing; and the parameters the
// legend prints.

#include "PlottingPositions.h"
#include "SharedState.h"

namespace velk {

// Where the frame lies on the 640 x 400 surface and how the reduced
// variate maps onto its height. Set by the probability paper.
struct FrameGeometry {
  double X0 = 75;   // left edge
  double Y0 = 30;   // top edge
  double XW = 350;  // width
  double YW = 320;  // height
  double FrameScale = 1;
  float AxisFMax = 0;  // plotting position at the top edge
  float AxisFMin = 0;  // plotting position at the bottom edge
  float YTop = 0;      // reduced variate at the top edge
  float YScale = 0;    // surface units per unit of reduced variate

  double left() const { return X0; }
  double right() const { return X0 + FrameScale * XW; }
  double top() const { return Y0; }
  double bottom() const { return Y0 + FrameScale * YW; }
};

// Sets AxisFMax/AxisFMin and derives YTop = YptSetF(AxisFMax) and
// YScale = YW / (YTop - YptSetF(AxisFMin)), both rounded to singles.
void setAxisRange(FrameGeometry &g, float fMax, float fMin);

// Surface height of a plotting position.
double heightOfF(const FrameGeometry &g, float f);

// Weight class of a point of reduced variate y: the first k in 1..9 with
// y <= YptSetF(WeightBinF(k)), else 10. A point on a bound belongs to the
// lower class.
int weightClass(const SharedState &s, double y);

// Places points 1..PointCount on the surface (PointX, PointY) and fits the
// data line: FitA, FitB, FitR, weighted when Weighting is 2. Sums are
// carried in double precision. Sets vars.LineFormed; when the line cannot
// be formed (fewer than two points, all values equal, or a slope that is
// zero or not finite as a single) FitA, FitB and FitR are left at 0.
// Needs XMax != XMin.
void FIT_DATA(SharedState &s, PlotVars &vars, const FrameGeometry &g);

// Fits the same line in surface units (height above the frame's bottom edge
// against surface x): ScreenFitA, ScreenFitB. Only when vars.LineFormed;
// clears LineFormed if the surface line is not finite as singles.
void FIT_SURFACE(const SharedState &s, PlotVars &vars, const FrameGeometry &g);

// The legend's parameters, computed as the legend prints them.
struct LegendValues {
  double alpha;     // |FitB|
  double u;         // -FitA/FitB rounded to a single
  double mean;      // -FitA/FitB + 0.57721566/FitB in double precision
  double variance;  // 3.1415926535898^2 / 6 / FitB^2 in double precision
  double r;         // FitR
};

// Only meaningful for a formed line (FitB != 0).
LegendValues legendValues(float fitA, float fitB, float fitR);

}  // namespace velk
