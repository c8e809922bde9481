#pragma once
// Published data sets the analysis tests fit, with the numbers their
// sources give.

#include <vector>

namespace velk::test {

// Annual maximum sea levels (m) at Port Pirie, South Australia, 1923-1987:
// S. Coles, An Introduction to Statistical Modeling of Extreme Values,
// Springer 2001, section 3.4.1 (data as distributed with the book, here
// from the data file of the Julia package Extremes.jl, data/portpirie.csv).
// Coles fits the Gumbel distribution by maximum likelihood: mu = 3.87,
// sigma = 0.195, maximised log-likelihood 4.22.
inline const std::vector<double> kPortPirie = {
    4.03, 3.83, 3.65, 3.88, 4.01, 4.08, 4.18, 3.80, 4.36, 3.96, 3.98, 4.69, 3.85, 3.96, 3.85, 3.93, 3.75,
    3.63, 3.57, 4.25, 3.97, 4.05, 4.24, 4.22, 3.73, 4.37, 4.06, 3.71, 3.96, 4.06, 4.55, 3.79, 3.89, 4.11,
    3.85, 3.86, 3.86, 4.21, 4.01, 4.11, 4.24, 3.96, 4.21, 3.74, 3.85, 3.88, 3.66, 4.11, 3.71, 4.18, 3.90,
    3.78, 3.91, 3.72, 4.00, 3.66, 3.62, 4.33, 4.55, 3.75, 4.08, 3.90, 3.88, 3.94, 4.33};

// Millions of revolutions to failure of 23 ball bearings, Lieblein and
// Zelen (1956), as analysed in J. F. Lawless, Statistical Models and
// Methods for Lifetime Data (Wiley), the Weibull maximum-likelihood fit
// beta = 2.102, eta = 81.88.
inline const std::vector<double> kBallBearings = {17.88, 28.92, 33.00,  41.52,  42.12,  45.60,  48.48, 51.84,
                                                  51.96, 54.12, 55.56,  67.80,  68.64,  68.64,  68.88, 84.12,
                                                  93.12, 98.64, 105.12, 105.84, 127.92, 128.04, 173.40};

// Thousands of cycles to failure or to the end of the field tracking of 30
// units of Device G, with the failure mode of each failure (S a surge, W
// wear-out; C a unit still working at 300): W. Q. Meeker and L. A.
// Escobar, Statistical Methods for Reliability Data (Wiley 1998), the
// chapter on failure-time data with competing failure modes. They fit each
// mode by Weibull maximum likelihood with the other mode's failures as
// suspensions and give, for ln t, mu = 5.83, sigma = 0.23 for W and
// mu = 6.11 for S.
struct ModeRow {
  double value;
  char mode;  // 'S', 'W', or 'C' for a suspension
};
inline const std::vector<ModeRow> kDeviceG = {
    {275, 'W'}, {13, 'S'},  {147, 'W'}, {23, 'S'},  {181, 'W'}, {30, 'S'},  {65, 'S'},  {10, 'S'},
    {300, 'C'}, {173, 'S'}, {106, 'S'}, {300, 'C'}, {300, 'C'}, {212, 'W'}, {300, 'C'}, {300, 'C'},
    {300, 'C'}, {2, 'S'},   {261, 'S'}, {293, 'W'}, {88, 'S'},  {247, 'S'}, {28, 'S'},  {143, 'S'},
    {300, 'C'}, {23, 'S'},  {300, 'C'}, {80, 'S'},  {245, 'W'}, {266, 'W'}};

}  // namespace velk::test
