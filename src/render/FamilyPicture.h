#pragma once
// One level on the probability paper of a life family fitted to it by
// maximum likelihood (a row of 分布の比較): the X axis is the value (its
// distance above the threshold, on a logarithmic axis, for the families of
// ln t), the Y axis the family's own probability scale labelled in F, the
// level's failures at their life-data positions and the fitted
// distribution, a straight line on its own paper, with the family's
// parameters in the terms an engineer reads them.

#include "analysis/LifeDistributions.h"
#include "render/DrawingSurface.h"

#include <QStringList>

#include <vector>

namespace velk {

// The parameters of a fit as the paper's key lists them: mu and sigma of
// the normal and logistic, of ln(t - gamma) with the median for their
// logarithmic forms, shape and scale for the Weibull and the Frechet,
// theta, lambda = 1/theta and the mean life for the exponential, gamma
// where there is a threshold, and the log-likelihood.
// The first line names the level and the family; the B-life at
// blifePercent follows, with Fisher-matrix bounds at the confidence where
// the fit has them.
QStringList familyKey(int level, const FamilyFit &fit, double blifePercent = 10, double confidence = 0.9);

// Draws the level's points and the fit, with dashed curves of the bounds of
// its percentiles at the confidence (none at 0); the level's colour draws
// them.
void DRAW_FAMILY(DrawingSurface &surface, int level, Colour colour, const std::vector<PaperPoint> &points,
                 const FamilyFit &fit, double blifePercent = 10, double confidence = 0.9);

}  // namespace velk
