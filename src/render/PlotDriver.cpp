// The plot driver: draws the paper from an analysis of the level store
// and puts every level of it onto the paper.

#include "core/NumberText.h"
#include "render/Plot.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PlotDriver)
};
}  // namespace

void showPlotMessages(const PlotWindowState &w, Prompts &prompts, QStringList *notesShown) {
  for (const PlotMessage &m : w.Messages) {
    if (m.note && notesShown) {
      if (notesShown->contains(m.text)) continue;
      *notesShown << m.text;
    }
    prompts.message(m.text, m.title, m.note ? Prompts::Icon::Information : Prompts::Icon::None);
  }
}

int pointsOutsideX(const PlotWindowState &w) {
  const FrameGeometry &g = w.Frame;
  const int n = std::clamp(w.Level.PointCount, 0, kMaxRows);
  int outside = 0;
  for (int i = 1; i <= n; ++i) {
    const double x = w.Placed.PointX[i];
    // The test PLOT_SUB leaves a point out by, so the count is what is
    // missing from the paper (a value no number can place counts too).
    if (!(x >= g.left() && x <= g.right())) ++outside;
  }
  return outside;
}

namespace {

// What the sheet says about how it was drawn, and the notes of the drawing,
// once its levels are: the bounds drawn (their level and method) and the
// censoring direction in force when a level has censored rows, in the
// legend column below the legends; how many points of each level lie
// beyond the X axis; on Weibull paper, that right censoring is the reading
// of life data when censored levels are ranked the other way.
struct SheetFacts {
  bool boundsDrawn = false;
  bool censored = false;
  std::vector<std::pair<int, int>> outside;  // level, points beyond the X axis
};

void finishSheet(PlotContext &c, const SheetFacts &facts) {
  const SharedState &s = c.S;
  QStringList lines;
  if (facts.boundsDrawn) {
    // A known shape's bounds are those of its scale, from chi-square.
    const QString percent = formatNumber(s.BoundsPercent, u"0");
    if (weibayesApplies(s) || !boundsOfEitherFit(s.BoundsMethod)) {
      const QString method = weibayesApplies(s)                                    ? Tx::tr("χ²")
                             : s.BoundsMethod == BoundsMethodCode::LikelihoodRatio ? Tx::tr("尤度比")
                                                                                   : Tx::tr("Fisher");
      lines << Tx::tr("信頼限界: %1 % %2").arg(percent, method);
    } else {
      // The longer names go on a line of their own.
      lines << Tx::tr("信頼限界: %1 %").arg(percent)
            << (s.BoundsMethod == BoundsMethodCode::BetaBinomial
                    ? Tx::tr("(ベータ二項)")
                    : Tx::tr("(ピボタル, %1 回)").arg(formatNumber(s.Simulations, u"0")));
    }
  }
  // The least-squares line regressed the other way says so.
  if (s.Regression == RegressionCode::YOnX && s.FitMethod != FitMethodCode::MaximumLikelihood)
    lines << Tx::tr("回帰: Y を X に");
  if (facts.censored) {
    lines << (s.Censoring == CensoringCode::Right ? Tx::tr("打ち切り: 右側打ち切り")
                                                  : Tx::tr("打ち切り: 順位の向き"));
  }
  printSheetNotes(c, lines);

  if (!facts.outside.empty()) {
    QStringList text{Tx::tr("X軸の範囲の外にあるため描かれていない点があります。")};
    for (const auto &[level, points] : facts.outside)
      text << Tx::tr("水準%1: %2 点").arg(formatNumber(level, u"0"), formatNumber(points, u"0"));
    c.W.Messages.push_back({text.join(u'\n'), s.AppTitle, true});
  }
  if (facts.censored && c.W.Frame.LogX && s.DistKind == DistKindCode::Minimum &&
      s.Censoring == CensoringCode::Ranking) {
    c.W.Messages.push_back(
        {Tx::tr("打ち切りのある水準を順位の向きで計算しました。寿命データ（打ち切った個体は"
                "その値より後に壊れる）のワイブル解析では、打ち切りの向きを「右側打ち切り"
                "（寿命データ）」にしてください（velk-plot では --censoring right）。"),
         s.AppTitle, true});
  }
}

}  // namespace

namespace {

// One level of the result onto the paper: its markers, its line (with the
// bounds of a maximum-likelihood fit when they are asked for) and its
// legend; its report, with the points the paper could not show, joins the
// drawing's.
void drawLevel(PlotContext &c, const LevelReport &result, const PlotVars &line, SheetFacts &facts) {
  const SharedState &s = c.S;
  const int level = result.level;
  PlotVars &vars = c.W.Level;
  vars = line;
  PLACE_POINTS(s, vars, c.W.Frame, c.W.Placed);
  const int outside = pointsOutsideX(c.W);
  if (outside > 0) facts.outside.emplace_back(level, outside);
  const bool mle = s.FitMethod == FitMethodCode::MaximumLikelihood;
  PLOT_SUB(c, level);
  if (mle) {
    SURFACE_LINE_OF_FIT(s, vars, c.W.Frame, c.W.Placed);
  } else {
    FIT_SURFACE(s, vars, c.W.Frame, c.W.Placed);
  }
  PLOT_SUB2(c, level);
  const LevelAnalysis &analysis = result.analysis;
  // A fitted threshold's line has no bounds (its covariance leaves the
  // threshold out).
  const bool fittedThreshold = result.hasThreshold && s.Threshold == ThresholdCode::Fitted;
  if (vars.LineFormed && s.BoundsShown && !fittedThreshold && (mle || boundsOfEitherFit(s.BoundsMethod))) {
    // Bounds that could not be formed (a likelihood region not traced, a
    // level without pivotal bounds) are not replaced by other ones.
    if (analysis.weibayesShown) {
      PLOT_WEIBAYES_BOUNDS(c, level, analysis.weibayes);
      facts.boundsDrawn = true;
    } else if (s.BoundsMethod == BoundsMethodCode::BetaBinomial) {
      if (analysis.rankBounds.ok) {
        PLOT_RANK_BOUNDS(c, level, analysis.rankBounds);
        facts.boundsDrawn = true;
      }
    } else if (s.BoundsMethod == BoundsMethodCode::Pivotal) {
      if (analysis.pivotal.ok) {
        PLOT_PIVOTAL_BOUNDS(c, level, analysis.pivotal);
        facts.boundsDrawn = true;
      }
    } else if (s.BoundsMethod == BoundsMethodCode::LikelihoodRatio) {
      if (analysis.lrRegion) {
        PLOT_LR_BOUNDS(c, level, *analysis.lrRegion);
        facts.boundsDrawn = true;
      }
    } else {
      PLOT_BOUNDS(c, level, analysis.ml, s.BoundsPercent / 100.0);
      facts.boundsDrawn = true;
    }
  }
  if (analysis.gevAsked && analysis.gev.ok) PLOT_GEV(c, level, analysis.gev);
  if (analysis.modesAsked) PLOT_MODES(c, level, analysis.modes);
  // A maximum-likelihood legend gives the fit's log-likelihood, not the
  // least-squares r of the points.
  if (mle && analysis.ml.ok) c.W.LegendLogLikelihood = analysis.ml.logLikelihood;
  if (result.hasThreshold) c.W.LegendThreshold = result.threshold;
  Label(c, level);
  c.W.LegendLogLikelihood.reset();
  c.W.LegendThreshold.reset();
  LevelReport &report = c.W.Reports.emplace_back(result);
  report.outsideX = outside;
}

}  // namespace

bool drawPlot(PlotContext &c, const PlotAnalysis &a) {
  c.W.Reports.clear();
  c.W.PaperDrawn = false;
  c.W.Messages = a.messages;
  if (a.refused) return false;

  DRAW_PAPER(c);
  c.W.PaperDrawn = true;
  SheetFacts facts;
  facts.censored = a.censored;
  c.W.Reports.reserve(a.reports.size());
  for (size_t i = 0; i < a.reports.size(); ++i) drawLevel(c, a.reports[i], a.lines[i], facts);
  finishSheet(c, facts);
  return true;
}

bool Main0809s(PlotContext &c) {
  return drawPlot(c, analysePlot(c.S, c.W.Work, c.W.AnalyseLevels));
}

}  // namespace velk
