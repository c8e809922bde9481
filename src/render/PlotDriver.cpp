// The plot driver: checks the level store, draws the paper, and takes every
// level through the analysis onto it.

#include "analysis/LevelPipeline.h"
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

void ER_MES(PlotContext &c, int ner, int level) {
  // The refusal names its level, as the check of the rows does.
  if (ner == 2)
    c.W.Messages.push_back({Tx::tr("データが不足です。水準%1").arg(formatNumber(level, u"0")), QString()});
}

QString mlRefusalText(MlRefusal why) {
  switch (why) {
    case MlRefusal::TooFewFailures:
      return Tx::tr("最尤推定には異なる故障値が2つ以上必要です。");
    case MlRefusal::NotPositive:
      return Tx::tr("対数目盛りの最尤推定には正の値が必要です。");
    case MlRefusal::NoConvergence:
      return Tx::tr("最尤推定が収束しませんでした。");
    case MlRefusal::None:
      break;
  }
  return {};
}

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

// Refusals before anything is drawn; the previous picture stays.
bool checkBeforeDrawing(PlotContext &c) {
  const SharedState &s = c.S;
  auto refuse = [&c](QString text, QString title) {
    c.W.Messages.push_back({std::move(text), std::move(title)});
    return false;
  };
  const int levels = std::clamp<int>(s.LevelCount, 0, kMaxLevels);
  for (int level = 1; level <= levels; ++level) {
    if (s.LevelNextRow[level] < 3) {
      return refuse(Tx::tr("データの数が不足しています。水準%1").arg(formatNumber(level, u"0")), QString());
    }
  }
  // Points are placed by (value - XMin) / (XMax - XMin): a range of zero
  // width (or one a single cannot hold) would put every point at infinity.
  const double span = static_cast<double>(s.XMax) - s.XMin;
  if (!std::isfinite(s.XMin) || !std::isfinite(s.XMax) || span == 0 || !toSingle(span)) {
    return refuse(Tx::tr("X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"), s.AppTitle);
  }
  // A logarithmic axis has no place for 0 or below, neither at its left
  // end nor for a value; and its ends must be two different steps.
  const bool logX = s.XScaleKind == XScale::Logarithmic;
  if (logX && !(s.XMin > 0)) {
    return refuse(Tx::tr("対数尺ではX軸の最小値を0より大きくしてください。"), s.AppTitle);
  }
  if (logX && !logAxisEnds(s.XMin, s.XMax)) {
    return refuse(Tx::tr("X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"), s.AppTitle);
  }
  const int capacity = std::clamp<int>(s.DataSize, 0, kMaxRows);
  for (int level = 1; level <= levels; ++level) {
    const int last = std::min<int>(s.LevelNextRow[level] - 1, capacity);
    for (int r = 1; r <= last; ++r) {
      const float v = s.LevelValue(r, level);
      if (!std::isfinite(v)) {
        return refuse(Tx::tr("扱えない数値があります。水準%1 の %2 行目")
                          .arg(formatNumber(level, u"0"), formatNumber(r, u"0")),
                      s.AppTitle);
      }
      if (logX && !(v > 0)) {
        return refuse(Tx::tr("対数尺では0以下の値を描けません。水準%1 の %2 行目")
                          .arg(formatNumber(level, u"0"), formatNumber(r, u"0")),
                      s.AppTitle);
      }
    }
  }
  return true;
}

}  // namespace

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
    const QString method =
        s.BoundsMethod == BoundsMethodCode::LikelihoodRatio ? Tx::tr("尤度比") : Tx::tr("Fisher");
    lines << Tx::tr("信頼限界: %1 % %2").arg(formatNumber(s.BoundsPercent, u"0"), method);
  }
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

bool Main0809s(PlotContext &c) {
  c.W.Reports.clear();
  c.W.Messages.clear();
  c.W.PaperDrawn = false;
  if (!checkBeforeDrawing(c)) return false;

  DRAW_PAPER(c);
  c.W.PaperDrawn = true;

  const SharedState &s = c.S;
  WorkTable &work = c.W.Work;
  PlotVars &vars = c.W.Level;
  SheetFacts facts;
  const int levels = std::clamp<int>(s.LevelCount, 0, kMaxLevels);
  for (int level = 1; level <= levels; ++level) {
    LOAD_LEVEL(s, level, work);
    const WorkCounts counts = COUNT_WORK(s, work);
    if (counts.TotalCount > counts.FailCount) facts.censored = true;
    const LevelPreparation prepared = PREPARE_LEVEL(s, work, vars);
    if (prepared.split == SplitResult::BeyondDataSize) {
      c.W.Messages.push_back(
          {Tx::tr("データサイズが範囲を越えました。水準%1").arg(formatNumber(level, u"0")), s.AppTitle});
    }
    if (prepared.points < 2) {
      ER_MES(c, 2, level);
      finishSheet(c, facts);
      return true;
    }
    const bool logX = c.W.Frame.LogX;
    FIT_DATA(s, vars, logX);
    PLACE_POINTS(s, vars, c.W.Frame, c.W.Placed);
    const int outside = pointsOutsideX(c.W);
    if (outside > 0) facts.outside.emplace_back(level, outside);
    LevelReport report;
    const bool mle = s.FitMethod == FitMethodCode::MaximumLikelihood;
    if (mle || c.W.AnalyseLevels) {
      report.analysed = true;
      report.analysis = analyseLevel(s, work, vars, logX);
    }
    if (mle) {
      // The maximum-likelihood line replaces the least-squares one; r stays
      // that of the points.
      const MlFit &fit = report.analysis.ml;
      vars.LineFormed = fit.ok;
      vars.FitA = vars.LineFormed ? static_cast<float>(fit.fitA) : 0.f;
      vars.FitB = vars.LineFormed ? static_cast<float>(fit.fitB) : 0.f;
      if (!fit.ok)
        c.W.Messages.push_back(
            {Tx::tr("水準 %1: %2").arg(level).arg(mlRefusalText(fit.refusal)), s.AppTitle});
    }
    PLOT_SUB(c, level);
    if (mle) {
      SURFACE_LINE_OF_FIT(s, vars, c.W.Frame, c.W.Placed);
    } else {
      FIT_SURFACE(s, vars, c.W.Frame, c.W.Placed);
    }
    PLOT_SUB2(c, level);
    if (mle && vars.LineFormed && s.BoundsShown) {
      // Likelihood-ratio bounds whose region could not be traced are not
      // replaced by other ones.
      if (s.BoundsMethod == BoundsMethodCode::LikelihoodRatio) {
        if (report.analysis.lrRegion) {
          PLOT_LR_BOUNDS(c, level, *report.analysis.lrRegion);
          facts.boundsDrawn = true;
        }
      } else {
        PLOT_BOUNDS(c, level, report.analysis.ml, s.BoundsPercent / 100.0);
        facts.boundsDrawn = true;
      }
    }
    // A maximum-likelihood legend gives the fit's log-likelihood, not the
    // least-squares r of the points.
    if (mle && report.analysis.ml.ok) c.W.LegendLogLikelihood = report.analysis.ml.logLikelihood;
    Label(c, level);
    c.W.LegendLogLikelihood.reset();

    report.level = level;
    report.method = vars.PlotMethod;
    report.points = vars.PointCount;
    report.plotted.reserve(static_cast<size_t>(std::max(0, vars.PointCount)));
    for (int i = 1; i <= std::min(vars.PointCount, kMaxRows); ++i) {
      report.plotted.push_back({vars.PointValue[i], vars.PointF[i]});
    }
    report.lineFormed = vars.LineFormed;
    if (vars.LineFormed) report.values = levelLegendValues(s, c.W);
    report.outsideX = outside;
    c.W.Reports.push_back(std::move(report));
  }
  finishSheet(c, facts);
  return true;
}

}  // namespace velk
