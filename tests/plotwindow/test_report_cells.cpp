#include "plotwindow/ResultsDialog.h"
#include "render/ReportCells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velk {
namespace {

// A maximum-likelihood level on the logarithmic paper whose likelihood-ratio
// lower bound is open: its value is then 0 there, which is no bound.
LevelReport openLowerBound() {
  LevelReport r;
  r.level = 1;
  r.points = 5;
  r.lineFormed = true;
  r.values.alpha = 2;
  r.values.u = 5;
  r.values.mean = 130;
  r.values.variance = 4000;
  r.values.r = 0.99;
  r.values.logX = true;
  r.values.shape = 2;
  r.values.scale = 148;
  r.values.hasMean = true;
  r.values.hasVariance = true;
  r.analysis.mleShown = true;
  r.analysis.hasLogLikelihood = true;
  r.analysis.logLikelihood = -20;
  r.analysis.blife = {true, 50, 0, 90, true, false};
  r.analysis.blifeBounds = true;
  return r;
}

TEST(ReportCells, TheReportAndTheTableAgreeOnEveryValueThatIsMissing) {
  using Kind = ReportCell::Kind;
  const LevelReport open = openLowerBound();
  LevelReportCells c = levelReportCells(open, true);
  EXPECT_EQ(c.blife.kind, Kind::Number);
  EXPECT_EQ(c.blifeLower.kind, Kind::NotApplicable);
  EXPECT_EQ(c.blifeUpper.kind, Kind::Number);
  EXPECT_EQ(c.shape.kind, Kind::Number);
  EXPECT_EQ(c.ad.kind, Kind::NotApplicable);
  // The table shows the open side as missing, not as the 0 it holds.
  const QStringList row = resultRows({open}, true).front();
  EXPECT_EQ(row[13], QStringLiteral("－"));
  EXPECT_NE(row[14], QStringLiteral("－"));

  // On the linear paper m and eta do not exist; without a line nothing of
  // the line does.
  c = levelReportCells(open, false);
  EXPECT_EQ(c.shape.kind, Kind::NotApplicable);
  EXPECT_EQ(c.scale.kind, Kind::NotApplicable);
  LevelReport noLine = open;
  noLine.lineFormed = false;
  c = levelReportCells(noLine, true);
  for (const ReportCell *cell : {&c.alpha, &c.u, &c.mean, &c.variance, &c.r, &c.shape, &c.scale,
                                 &c.logLikelihood, &c.blife, &c.blifeLower, &c.blifeUpper}) {
    EXPECT_EQ(cell->kind, Kind::NoLine);
  }
  const QStringList empty = resultRows({noLine}, true).front();
  for (int column = 6; column <= 16; ++column) EXPECT_EQ(empty[column], QStringLiteral("－")) << column;
}

}  // namespace
}  // namespace velk
