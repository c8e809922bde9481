// The analysis of a plot: the checks of the level store, then every level
// through its positions and fit, into the result the paper is drawn from.

#include "analysis/PlotAnalysis.h"

#include "analysis/AxisRange.h"
#include "analysis/LevelPipeline.h"
#include "core/NumberText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velk {

namespace {
// The plot's own messages, under the name users' catalogues know them by.
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PlotDriver)
};
}  // namespace

QString gevRefusalText(GevRefusal why) {
  switch (why) {
    case GevRefusal::LogPaper:
      return Tx::tr("一般化極値分布 (GEV) は線形の X 軸でだけ当てはめます。");
    case GevRefusal::TooFewFailures:
      return Tx::tr("一般化極値分布 (GEV) の当てはめには異なる故障値が3つ以上必要です。");
    case GevRefusal::NoMaximum:
      return Tx::tr("一般化極値分布 (GEV) の尤度に最大がありません (形状 ξ が -1 以下か、収束しません)。");
    case GevRefusal::None:
      break;
  }
  return {};
}

QString modesRefusalText() {
  return Tx::tr(
      "故障モード別の解析は、故障モードの記号を入力するデータ形式で、打ち切った個体がその値より後に"
      "壊れるとき (最大値分布、または右側打ち切りの最小値分布) に使えます。");
}

QString pivotalRefusalText(PivotalRefusal why) {
  switch (why) {
    case PivotalRefusal::Interval:
      return Tx::tr("ピボタル限界は区間データには求めません。");
    case PivotalRefusal::TooManyItems:
      return Tx::tr("ピボタル限界は個体が %1 以下の水準で求めます。")
          .arg(formatNumber(kPivotalItemLimit, u"0"));
    case PivotalRefusal::TooFewFits:
      return Tx::tr("ピボタル限界: 発生させた標本の半数以上で直線が求まりませんでした。");
    case PivotalRefusal::Cancelled:
    case PivotalRefusal::None:
      break;
  }
  return {};
}

bool plotSimulates(const PlotSettings &p) {
  return p.BoundsShown && p.BoundsMethod == BoundsMethodCode::Pivotal && !weibayesApplies(p);
}

QString familyName(const FamilyModel &m) {
  // The threshold versions engineers name as such.
  if (showsThreshold(m) && m.family == LifeFamily::SmallestEv) return Tx::tr("3 母数ワイブル");
  if (showsThreshold(m) && m.family == LifeFamily::Normal) return Tx::tr("3 母数対数正規");
  QString name;
  switch (m.family) {
    case LifeFamily::LargestEv:
      name = m.logScale ? Tx::tr("フレシェ") : Tx::tr("最大値 (ガンベル)");
      break;
    case LifeFamily::SmallestEv:
      name = m.logScale ? Tx::tr("ワイブル") : Tx::tr("最小値 (ガンベル)");
      break;
    case LifeFamily::Normal:
      name = m.logScale ? Tx::tr("対数正規") : Tx::tr("正規");
      break;
    case LifeFamily::Logistic:
      name = m.logScale ? Tx::tr("対数ロジスティック") : Tx::tr("ロジスティック");
      break;
    case LifeFamily::Exponential:
      return Tx::tr("指数");
  }
  return showsThreshold(m) ? Tx::tr("3 母数%1").arg(name) : name;
}

QString familyRefusalText(FamilyRefusal why) {
  switch (why) {
    case FamilyRefusal::TooFewFailures:
      return Tx::tr("異なる故障値が足りません (2 母数の分布で 2 つ、3 母数で 3 つ、指数分布で 1 つ)。");
    case FamilyRefusal::NotPositive:
      return Tx::tr("対数尺と指数分布には、しきい値 (なければ 0) より大きい値が必要です。");
    case FamilyRefusal::NoConvergence:
      return Tx::tr("最尤推定が収束しませんでした。");
    case FamilyRefusal::NoThresholdMaximum:
      return Tx::tr("しきい値の尤度に、最初の故障より下で極大がありません。");
    case FamilyRefusal::None:
      break;
  }
  return {};
}

QString mlRefusalText(MlRefusal why) {
  switch (why) {
    case MlRefusal::TooFewFailures:
      return Tx::tr("最尤推定には異なる故障値が2つ以上必要です。");
    case MlRefusal::NotPositive:
      return Tx::tr("対数目盛りの最尤推定には正の値が必要です。");
    case MlRefusal::NoConvergence:
      return Tx::tr("最尤推定が収束しませんでした。");
    case MlRefusal::LinearAxisOnly:
      return Tx::tr("指数分布の最尤推定は線形軸だけで行えます。");
    case MlRefusal::None:
      break;
  }
  return {};
}

LegendValues legendValuesOf(const PlotSettings &p, const PlotVars &v, bool logX) {
  return lineValues(probabilityScaleOf(p), p.DistKind == DistKindCode::Minimum, logX, v.FitA, v.FitB, v.FitR);
}

void addThreshold(LegendValues &v, const PlotSettings &p, double gamma) {
  v.mean += gamma;
  v.median += gamma;
  if (p.DistKind == DistKindCode::Exponential) v.mu += gamma;
}

std::vector<LevelRow> LevelReport::valueRows() const {
  std::vector<LevelRow> rows = analysis.rows;
  if (hasThreshold) {
    for (LevelRow &r : rows) r.value += threshold;
  }
  return rows;
}

namespace {

// The threshold of a level in the work table: the value given, or the
// maximum-likelihood one of its family (Weibull or lognormal). None, with a
// note, where it cannot be fitted or does not lie below every value; the
// level is then drawn without it.
std::optional<double> levelThreshold(const SharedState &s, const WorkTable &w, int level,
                                     std::vector<PlotMessage> &messages) {
  std::optional<double> gamma;
  if (s.Threshold == ThresholdCode::Given) {
    gamma = s.ThresholdValue;
  } else {
    FamilyModel m;
    m.family = familyOfScale(probabilityScaleOf(s));
    m.logScale = true;
    m.threshold = ThresholdKind::Fitted;
    const FamilyFit f = fitFamily(workTableRows(s, w), s.DataFormat == DataFormatCode::Interval, m);
    if (!f.ok) {
      messages.push_back(
          {Tx::tr("水準 %1: %2").arg(level).arg(familyRefusalText(f.refusal)), s.AppTitle, true});
      return std::nullopt;
    }
    gamma = f.gamma;
  }
  // Every value must lie above it (the exponential's may meet it).
  const bool log = s.XScaleKind == XScale::Logarithmic;
  for (int i = 1; i <= lastDataRow(s, w); ++i) {
    const double t = static_cast<double>(w.WorkValue[i]) - *gamma;
    if (t < 0 || (log && !(t > 0))) {
      messages.push_back({Tx::tr("水準 %1: しきい値 %2 が最小の値以上のため、しきい値なしで描きました。")
                              .arg(level)
                              .arg(generalText(*gamma)),
                          s.AppTitle, true});
      return std::nullopt;
    }
  }
  return gamma;
}

// Moves a reported value from t - gamma back to t.
void shiftPercentile(Percentile &p, double gamma) {
  p.value += gamma;
  p.lower += gamma;
  p.upper += gamma;
}

}  // namespace

bool PlotAnalysis::everyLevelAnalysed() const {
  return std::all_of(reports.begin(), reports.end(), [](const LevelReport &r) { return r.analysed; });
}

namespace {

// Why nothing can be drawn from the level store, if anything stops it.
std::optional<PlotMessage> refusalOf(const SharedState &s) {
  const auto number = [](int n) { return formatNumber(n, u"0"); };
  const int levels = std::clamp<int>(s.LevelCount, 0, kMaxLevels);
  for (int level = 1; level <= levels; ++level) {
    if (s.LevelNextRow[level] < 3)
      return PlotMessage{Tx::tr("データの数が不足しています。水準%1").arg(number(level)), {}};
  }
  // Points are placed by (value - XMin) / (XMax - XMin): a range of zero
  // width (or one a single cannot hold) would put every point at infinity.
  const auto noRange = [&s] {
    return PlotMessage{Tx::tr("X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"),
                       s.AppTitle};
  };
  const double span = static_cast<double>(s.XMax) - s.XMin;
  if (!std::isfinite(s.XMin) || !std::isfinite(s.XMax) || span == 0 || !toSingle(span)) return noRange();
  // A logarithmic axis has no place for 0 or below, neither at its left
  // end nor for a value; and its ends must be two different steps.
  const bool logX = s.XScaleKind == XScale::Logarithmic;
  if (logX && !(s.XMin > 0))
    return PlotMessage{Tx::tr("対数尺ではX軸の最小値を0より大きくしてください。"), s.AppTitle};
  if (logX && !logAxisEnds(s.XMin, s.XMax)) return noRange();
  const int capacity = std::clamp<int>(s.DataSize, 0, kMaxRows);
  for (int level = 1; level <= levels; ++level) {
    const int last = std::min<int>(s.LevelNextRow[level] - 1, capacity);
    for (int r = 1; r <= last; ++r) {
      const float v = s.LevelValue(r, level);
      if (!std::isfinite(v))
        return PlotMessage{Tx::tr("扱えない数値があります。水準%1 の %2 行目").arg(number(level), number(r)),
                           s.AppTitle};
      if (logX && !(v > 0))
        return PlotMessage{
            Tx::tr("対数尺では0以下の値を描けません。水準%1 の %2 行目").arg(number(level), number(r)),
            s.AppTitle};
    }
  }
  return std::nullopt;
}

}  // namespace

PlotAnalysis analysePlot(const SharedState &s, WorkTable &work, bool analyseLevels,
                         SimulationControl *control) {
  PlotAnalysis a;
  if (std::optional<PlotMessage> refusal = refusalOf(s)) {
    a.refused = true;
    a.messages.push_back(std::move(*refusal));
    return a;
  }
  a.logX = s.XScaleKind == XScale::Logarithmic;
  const bool mle = s.FitMethod == FitMethodCode::MaximumLikelihood;
  const bool modes = s.ModesShown && modesApply(s);
  // Bounds that hang on the least-squares line come from the analysis too.
  const bool eitherFitBounds = s.BoundsShown && boundsOfEitherFit(s.BoundsMethod);
  const int levels = std::clamp<int>(s.LevelCount, 0, kMaxLevels);
  a.reports.reserve(static_cast<size_t>(levels));
  a.lines.reserve(static_cast<size_t>(levels));
  for (int level = 1; level <= levels; ++level) {
    LOAD_LEVEL(s, level, work);
    // A threshold in force: the level is plotted and fitted as t - gamma.
    double gamma = 0;
    bool shifted = false;
    if (thresholdApplies(s)) {
      if (const std::optional<double> g = levelThreshold(s, work, level, a.messages)) {
        shifted = true;
        gamma = *g;
      }
    }
    if (shifted) {
      for (int i = 1; i <= lastDataRow(s, work); ++i)
        work.WorkValue[i] = static_cast<float>(static_cast<double>(work.WorkValue[i]) - gamma);
    }
    const WorkCounts counts = COUNT_WORK(s, work);
    if (counts.TotalCount > counts.FailCount) a.censored = true;
    PlotVars &vars = a.lines.emplace_back();
    const LevelPreparation prepared = PREPARE_LEVEL(s, work, vars);
    if (prepared.split == SplitResult::BeyondDataSize) {
      a.messages.push_back(
          {Tx::tr("データサイズが範囲を越えました。水準%1").arg(formatNumber(level, u"0")), s.AppTitle});
    }
    // A known shape draws its line from the units alone, failed or not.
    if (prepared.points < 2 && !(weibayesApplies(s) && a.logX && counts.TotalCount > 0)) {
      // The refusal names its level; the levels after it are not plotted.
      a.lines.pop_back();
      a.messages.push_back({Tx::tr("データが不足です。水準%1").arg(formatNumber(level, u"0")), QString()});
      break;
    }
    FIT_DATA(s, vars, a.logX);
    LevelReport &report = a.reports.emplace_back();
    if (mle || analyseLevels || s.GevShown || modes || eitherFitBounds) {
      report.analysed = true;
      report.analysis = analyseLevel(s, work, vars, a.logX, {level, control});
      if (report.analysis.pivotal.refusal == PivotalRefusal::Cancelled) {
        a.cancelled = true;
        return a;
      }
    }
    if (mle) {
      // The maximum-likelihood line replaces the least-squares one; r stays
      // that of the points.
      const MlFit &fit = report.analysis.ml;
      vars.LineFormed = fit.ok;
      vars.FitA = vars.LineFormed ? static_cast<float>(fit.fitA) : 0.f;
      vars.FitB = vars.LineFormed ? static_cast<float>(fit.fitB) : 0.f;
      if (!fit.ok)
        a.messages.push_back({Tx::tr("水準 %1: %2").arg(level).arg(mlRefusalText(fit.refusal)), s.AppTitle});
    }
    // A GEV fit refused says why, once for the logarithmic axis.
    if (s.GevShown && !a.logX && !report.analysis.gev.ok) {
      a.messages.push_back({Tx::tr("水準 %1: %2").arg(level).arg(gevRefusalText(report.analysis.gev.refusal)),
                            s.AppTitle, true});
    }
    // So does a failure mode that could not be fitted (the system curve
    // needs every mode).
    for (const ModeFit &m : report.analysis.modes.modes) {
      if (m.fit.ok) continue;
      a.messages.push_back(
          {Tx::tr("水準 %1, 故障モード %2: %3").arg(level).arg(m.name, mlRefusalText(m.fit.refusal)),
           s.AppTitle, true});
    }
    if (const PivotalRefusal why = report.analysis.pivotal.refusal;
        report.analysis.pivotalAsked && why != PivotalRefusal::None) {
      a.messages.push_back({Tx::tr("水準 %1: %2").arg(level).arg(pivotalRefusalText(why)), s.AppTitle, true});
    }
    report.level = level;
    report.method = vars.PlotMethod;
    report.points = vars.PointCount;
    report.plotted.reserve(static_cast<size_t>(std::max(0, vars.PointCount)));
    for (int i = 1; i <= std::min(vars.PointCount, kMaxRows); ++i)
      report.plotted.push_back({vars.PointValue[i], vars.PointF[i]});
    report.lineFormed = vars.LineFormed;
    if (vars.LineFormed) report.values = legendValuesOf(s, vars, a.logX);
    if (shifted) {
      report.hasThreshold = true;
      report.threshold = gamma;
      addThreshold(report.values, s, gamma);
      LevelAnalysis &an = report.analysis;
      shiftPercentile(an.blife, gamma);
      for (ReturnLevel &r : an.returnLevels) shiftPercentile(r.level, gamma);
      // A fitted threshold's uncertainty is not in the line's covariance:
      // its bounds would be too narrow, so there are none.
      if (s.Threshold == ThresholdCode::Fitted) {
        // Nor does the Anderson-Darling table hold with a third parameter
        // estimated: A^2 alone.
        an.ad.hasP = false;
        an.blifeBounds = false;
        for (ReturnLevel &r : an.returnLevels) r.bounds = false;
      }
    }
  }
  if (s.GevShown && a.logX && !a.reports.empty())
    a.messages.push_back({gevRefusalText(GevRefusal::LogPaper), s.AppTitle, true});
  if (s.ModesShown && !modes && !a.reports.empty())
    a.messages.push_back({modesRefusalText(), s.AppTitle, true});
  return a;
}

}  // namespace velk
