/*
 * Turns the flags of one LevelReport into cell kinds; apart from a change of sign nothing is
 * computed. The three public functions keep no state and do not call each other, so their order is
 * free. Values of the line pass a test of lineFormed first, while the threshold, Anderson-Darling
 * and GEV values depend on flags of their own.
 */
#include "render/ReportCells.h"

namespace velk {

namespace {

ReportCell number(double v) {
  return {ReportCell::Kind::Number, v};
}

}  // namespace

LevelReportCells levelReportCells(const LevelReport &r, bool logX) {
  const ReportCell notApplicable{ReportCell::Kind::NotApplicable, 0};
  const ReportCell noLine{ReportCell::Kind::NoLine, 0};
  // A value of the line: none without one, otherwise when it exists.
  const auto ofLine = [&](bool exists, double v) {
    // A missing line outranks a missing value: with lineFormed false the cell is NoLine even where
    // exists is true, so NotApplicable from here implies a formed line.
    return !r.lineFormed ? noLine : exists ? number(v) : notApplicable;
  };
  const LegendValues &v = r.values;
  const LevelAnalysis &a = r.analysis;
  LevelReportCells c;
  c.alpha = ofLine(v.extremeValue, v.alpha);
  c.u = ofLine(v.extremeValue, v.u);
  c.mu = ofLine(true, v.mu);
  c.sigma = ofLine(true, v.sigma);
  c.threshold = r.hasThreshold ? number(r.threshold) : notApplicable;
  c.mean = ofLine(v.hasMean, v.mean);
  c.variance = ofLine(v.hasVariance, v.variance);
  c.r = ofLine(true, v.r);
  c.shape = logX ? ofLine(true, v.shape) : notApplicable;
  c.scale = logX ? ofLine(true, v.scale) : notApplicable;
  c.logLikelihood = ofLine(a.hasLogLikelihood, a.logLikelihood);
  c.blife = ofLine(a.blife.ok, a.blife.value);
  c.blifeLower = ofLine(a.blifeBounds && !a.blife.lowerOpen, a.blife.lower);
  c.blifeUpper = ofLine(a.blifeBounds && !a.blife.upperOpen, a.blife.upper);
  c.ad = a.ad.applicable ? number(a.ad.a2) : notApplicable;
  c.adP = a.ad.applicable && a.ad.hasP ? number(a.ad.p) : notApplicable;
  c.adPRelation = a.ad.pRelation;
  return c;
}

std::vector<ReturnLevelCells> returnLevelCells(const LevelReport &r) {
  const ReportCell notApplicable{ReportCell::Kind::NotApplicable, 0};
  const ReportCell noLine{ReportCell::Kind::NoLine, 0};
  std::vector<ReturnLevelCells> cells;
  // The line's, then the GEV fit's (a refused fit has no numbers).
  const auto add = [&](const std::vector<ReturnLevel> &levels, bool gev, bool formed) {
    for (const ReturnLevel &at : levels) {
      ReturnLevelCells c;
      c.period = at.period;
      c.gev = gev;
      // A fit that was not formed still gives one row per period, with NoLine for the line and
      // NotApplicable for the GEV fit. With a formed fit, whatever is not filled in below stays
      // NotApplicable.
      c.level = c.lower = c.upper = formed || gev ? notApplicable : noLine;
      if (formed) {
        if (at.level.ok) c.level = number(at.level.value);
        if (at.bounds && !at.level.lowerOpen) c.lower = number(at.level.lower);
        if (at.bounds && !at.level.upperOpen) c.upper = number(at.level.upper);
      }
      cells.push_back(c);
    }
  };
  add(r.analysis.returnLevels, false, r.lineFormed);
  if (r.analysis.gevAsked) add(r.analysis.gevReturnLevels, true, r.analysis.gev.ok);
  return cells;
}

GevCells gevCells(const LevelReport &r) {
  const LevelAnalysis &a = r.analysis;
  GevCells c;
  // Default cells are NotApplicable and ok is false, so c is already the complete answer here.
  if (!a.gevAsked || !a.gev.ok) return c;
  const GevFit &g = a.gev;
  c.ok = true;
  c.xi = number(g.xi);
  if (g.shape.bounds && !g.shape.lowerOpen) c.xiLower = number(g.shape.lower);
  if (g.shape.bounds && !g.shape.upperOpen) c.xiUpper = number(g.shape.upper);
  // With minimum set, the fit's location belongs to -x: a g.mu of -12 is reported as 12. The scale
  // is the same for x and -x.
  c.mu = number(g.minimum ? -g.mu : g.mu);
  c.sigma = number(g.sigma);
  c.logLikelihood = number(g.logLikelihood);
  c.deviance = number(g.deviance);
  c.p = number(g.pValue);
  return c;
}

}  // namespace velk
