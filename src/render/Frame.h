#pragma once
// The paper's frame on the drawing surface: where it lies, how the reduced
// variate and the values map onto it, and where a level's points and line
// stand on it.

#include "analysis/LineFit.h"
#include "analysis/PlottingPositions.h"
#include "core/SharedState.h"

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
  // A logarithmic X axis places a value by its decimal logarithm between
  // those of the axis ends, LogLow at the left edge and LogHigh at the
  // right; the fit is then made on the natural logarithm of the values.
  // Otherwise a value is placed linearly between XMin and XMax.
  bool LogX = false;
  double LogLow = 0;
  double LogHigh = 1;
  // The life-data paper: positions are unreliabilities and the reduced
  // variate is ln(-ln(1 - F)) (paperVariate), F rising upward.
  ProbabilityScale Scale = ProbabilityScale::Ranking;

  double left() const { return X0; }
  double right() const { return X0 + FrameScale * XW; }
  double top() const { return Y0; }
  double bottom() const { return Y0 + FrameScale * YW; }
};

// Sets AxisFMax/AxisFMin and derives YTop = paperVariate(AxisFMax) and
// YScale = YW / (YTop - paperVariate(AxisFMin)), both rounded to singles
// (paperVariate is YptSetF except on the life-data paper).
void setAxisRange(FrameGeometry &g, float fMax, float fMin);

// Surface height of a plotting position.
double heightOfF(const FrameGeometry &g, float f);
// Surface height of a reduced variate of the paper.
double heightOfVariate(const FrameGeometry &g, double y);

// Surface x of a value: linear between XMin and XMax, or by its decimal
// logarithm on a logarithmic axis. Not finite for a value of 0 or below on
// a logarithmic axis, which the plot refuses before it gets here.
double surfaceX(const PlotSettings &p, const FrameGeometry &g, double value);

// A level's points and line in surface units: PointX, PointY for points
// 1..PointCount, and the line as a height above the frame's bottom edge
// against surface x, ScreenFitA + ScreenFitB x.
struct SurfacePlacement {
  RowArray<float> PointX{};
  RowArray<float> PointY{};
  float ScreenFitA = 0;
  float ScreenFitB = 0;
};

// Places points 1..PointCount on the surface. Points far off the frame are
// held to a finite range (they are never drawn); with an X axis of no
// width every point stands at the left edge.
void PLACE_POINTS(const PlotSettings &p, const PlotVars &vars, const FrameGeometry &g, SurfacePlacement &at);

// Fits the same line as the data fit in surface units (height above the
// frame's bottom edge against surface x): ScreenFitA, ScreenFitB. Only when
// vars.LineFormed; clears LineFormed if the surface line is not finite as
// singles.
void FIT_SURFACE(const PlotSettings &p, PlotVars &vars, const FrameGeometry &g, SurfacePlacement &at);

// The line y = FitA + FitB x as it stands, not fitted to the points (a
// maximum-likelihood line), in surface units: ScreenFitA, ScreenFitB.
void SURFACE_LINE_OF_FIT(const PlotSettings &p, PlotVars &vars, const FrameGeometry &g, SurfacePlacement &at);

}  // namespace velk
