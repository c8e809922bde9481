#pragma once
// "信頼領域": the joint confidence region of every fitted level's two
// parameters (alpha and u on the linear paper, m and eta on the
// logarithmic one), each the likelihood-ratio contour with two degrees of
// freedom drawn in the level's colour around its estimate. Regions that do
// not overlap belong to levels that differ.

#include "render/DrawingSurface.h"
#include "render/Plot.h"

#include <optional>
#include <vector>

namespace velk {

struct LevelRegion {
  int level = 0;
  // The estimate and the boundary in the picture's terms: x is u (eta on
  // the logarithmic paper), y is alpha (m). A point the region does not
  // close toward is missing.
  double estimateX = 0;
  double estimateY = 0;
  std::vector<std::optional<std::pair<double, double>>> boundary;
};

// The regions at the given confidence of every level of a drawing whose
// analysis holds a maximum-likelihood fit, with n boundary points each.
std::vector<LevelRegion> levelRegions(const std::vector<LevelReport> &reports, bool logX, double confidence,
                                      int n = 120);

// The likelihood-ratio tests on the analysed levels of a drawing (those
// with a maximum-likelihood fit take part).
LevelComparison compareReportedLevels(const std::vector<LevelReport> &reports);

// Draws them on a frame with scaled axes, a caption naming the level of
// confidence and a key of the levels' colours; with no region, a note
// saying there is none.
void DRAW_REGIONS(const PlotSettings &s, DrawingSurface &surface, const std::vector<LevelRegion> &regions,
                  bool logX, int percent);

}  // namespace velk
