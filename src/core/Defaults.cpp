#include "core/Defaults.h"

#include "core/NumberText.h"
#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <cmath>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::Defaults)
};
}  // namespace

std::int16_t dataSizeFromText(const QString &text) {
  const std::optional<double> v = parseDecimal(text);
  if (!v) return kMinDataSize;
  const double r = roundHalfEven(*v);
  if (!std::isfinite(r) || r < kMinDataSize || r > kMaxRows) return kMinDataSize;
  return static_cast<std::int16_t>(r);
}

void INIT_SETTINGS(SharedState &s, const SettingsStore &store) {
  s.DataSize = dataSizeFromText(store.read(settingsSection(), dataSizeKey(), QStringLiteral("999")));

  setFixedTexts(s);
  s.TitleText = QString::fromUtf8("ＶＥＬＫ．０８０９");  // data: written into files

  s.XMin = 0;
  s.XMax = 100;
  s.XUnit = QStringLiteral("hr");
  s.YRange = 4;
  s.DistKind = DistKindCode::Maximum;
  s.Censoring = CensoringCode::Ranking;
  s.TieMethod = TieMethodCode::Pessimistic;
  s.Weighting = WeightingCode::Weighted;
  s.RankApproxLimit = 100;
  s.CensorMark = QStringLiteral("o");
  s.FailureMark = QStringLiteral("x");
  s.BackMode = BackModeCode::ButtonFace;

  const Colour colours[] = {0x000000FF, 0x00FF0000, 0x00008000, 0x00800080, 0x00004080};
  const PointMark marks[] = {PointMark::Circle, PointMark::Square, PointMark::Triangle, PointMark::Circle,
                             PointMark::Circle};
  for (int level = 1; level <= kMaxLevels; ++level) {
    s.LevelStyle[level].Color = colours[level - 1];
    s.LevelStyle[level].Mark = marks[level - 1];
  }

  s.CurLevel = 1;
  s.LevelCount = 3;
  s.DataFormat = DataFormatCode::Censored;
  s.ConvertCheck = 1;

  // Data: the first field of a data file's header, replaced by a file read.
  s.ColHeadValue = QStringLiteral("t(i) ");

  s.NextRow = 1;
  for (int level = 1; level <= kMaxLevels; ++level) s.LevelNextRow[level] = 1;

  s.AppTitle = QStringLiteral("VELK0809");
  s.TempSaved = false;

  WEIGHT_TABLE_INIT(s);
}

void setFixedTexts(SharedState &s) {
  s.ProgramBanner = Tx::tr("◇◇◇ 極値確率プロット ◇◇◇");
  //: The paper's heading, printed in 22 cells of 8 units like the Japanese: a
  //: longer one runs into the distribution's caption printed after it.
  s.ChartHeading = Tx::tr("[  極値確率プロット  ]");
  s.ColHeadCount = Tx::tr("件数");
  s.ColHeadMode = Tx::tr("故障モード");
}

void readAnalysisChoices(SharedState &s, const SettingsStore &store) {
  const QString section = analysisSection();
  const QString fit = store.read(section, QStringLiteral("Fit"), QString()).trimmed();
  s.FitMethod = fit == QLatin1String("mle") ? FitMethodCode::MaximumLikelihood : FitMethodCode::LeastSquares;
  s.BoundsShown = store.read(section, QStringLiteral("Bounds"), QString()).trimmed() == QLatin1String("on");
  const std::optional<double> confidence =
      parseDecimal(store.read(section, QStringLiteral("Confidence"), QString()));
  s.BoundsPercent = 90;
  for (const std::int16_t allowed : {80, 90, 95, 99}) {
    if (confidence && *confidence == allowed) s.BoundsPercent = allowed;
  }
  const std::optional<double> blife = parseDecimal(store.read(section, QStringLiteral("BLife"), QString()));
  s.BLifePercent = blife && *blife >= 1 && *blife <= 50 && std::floor(*blife) == *blife
                       ? static_cast<std::int16_t>(*blife)
                       : 10;
  const QString positions = store.read(section, QStringLiteral("Positions"), QString()).trimmed();
  s.Positions = positions == QLatin1String("johnson") ? PositionsCode::Johnson : PositionsCode::Hazard;
  const QString method = store.read(section, QStringLiteral("BoundsMethod"), QString()).trimmed();
  s.BoundsMethod =
      method == QLatin1String("lr") ? BoundsMethodCode::LikelihoodRatio : BoundsMethodCode::Fisher;
}

bool writeAnalysisChoices(const SharedState &s, SettingsStore &store) {
  const QString section = analysisSection();
  bool ok = store.write(
      section, QStringLiteral("Fit"),
      s.FitMethod == FitMethodCode::MaximumLikelihood ? QStringLiteral("mle") : QStringLiteral("lsq"));
  ok = store.write(section, QStringLiteral("Bounds"),
                   s.BoundsShown ? QStringLiteral("on") : QStringLiteral("off")) &&
       ok;
  ok = store.write(section, QStringLiteral("Confidence"), QString::number(s.BoundsPercent)) && ok;
  ok = store.write(section, QStringLiteral("BLife"), QString::number(s.BLifePercent)) && ok;
  ok = store.write(
           section, QStringLiteral("Positions"),
           s.Positions == PositionsCode::Johnson ? QStringLiteral("johnson") : QStringLiteral("hazard")) &&
       ok;
  ok = store.write(section, QStringLiteral("BoundsMethod"),
                   s.BoundsMethod == BoundsMethodCode::LikelihoodRatio ? QStringLiteral("lr")
                                                                       : QStringLiteral("fisher")) &&
       ok;
  return ok;
}

void WEIGHT_TABLE_INIT(SharedState &s) {
  const float bounds[] = {0.01f, 0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f, 0.99f};
  const float weights[] = {0.01f, 0.1f, 1.0f, 2.6f, 3.1f, 3.6f, 3.7f, 3.6f, 2.2f, 0.38f};
  for (int k = 1; k <= 9; ++k) s.WeightBinF[k] = bounds[k - 1];
  for (int k = 1; k <= 10; ++k) s.WeightBinW[k] = weights[k - 1];
}

}  // namespace velk
