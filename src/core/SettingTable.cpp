/*
 * Keeps the plot settings in constant tables, so that validating a code, reading it from a word,
 * writing it back, listing the words and resetting to defaults share one description of each
 * setting. A kTable row ties a PlotSettings field, through a member pointer, to its default,
 * limits and a list of choices; kFlags describes the on/off settings in a like way. Callers take a
 * row from setting or settingTable and use its methods, which only read the constant data. Choice
 * labels stay as source text until settingText translates them.
 */
#include "core/SettingTable.h"

#include "core/NumberText.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace velk {

namespace {

// A choice gives the code a setting stores, the word that stands for it in text, a label to
// translate, then a menu caption and the menu item's name, both null where the list has none. The
// words here are the codes' own digits, which lets readsAsRange treat the list as 1..4.
// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it as written.
constexpr SettingChoice kDataFormats[] = {
    {DataFormatCode::Complete, "1", QT_TRANSLATE_NOOP("velk::Settings", "完全データ形式"), nullptr, nullptr},
    {DataFormatCode::Censored, "2", QT_TRANSLATE_NOOP("velk::Settings", "打切りデータ形式"), nullptr,
     nullptr},
    {DataFormatCode::CensoredCounts, "3", QT_TRANSLATE_NOOP("velk::Settings", "打切り（件数付き）データ形式"),
     nullptr, nullptr},
    {DataFormatCode::Interval, "4", QT_TRANSLATE_NOOP("velk::Settings", "区間データ形式"), nullptr, nullptr},
};
// These words are not numbers, so codeOfWord takes them only as spelled here and refuses a bare
// code such as "1".
constexpr SettingChoice kTieMethods[] = {
    {TieMethodCode::Pessimistic, "pessimistic", QT_TRANSLATE_NOOP("velk::Settings", "悲観法"), nullptr,
     nullptr},
    {TieMethodCode::Optimistic, "optimistic", QT_TRANSLATE_NOOP("velk::Settings", "楽観法"), nullptr,
     nullptr},
};
// Ordinary is "off" and Weighted is "on", but the codes run from 1 to 2 rather than 0 to 1, so the
// field can't be tested as a boolean.
constexpr SettingChoice kWeightings[] = {
    {WeightingCode::Ordinary, "off", QT_TRANSLATE_NOOP("velk::Settings", "行わない"), nullptr, nullptr},
    {WeightingCode::Weighted, "on", QT_TRANSLATE_NOOP("velk::Settings", "行う"), nullptr, nullptr},
};
// Word and code agree and the codes follow on from 1, so wordList shows this list as "1..5". A row
// that broke the run would turn it into "1|2|3" and so on.
constexpr SettingChoice kYRanges[] = {
    {1, "1", QT_TRANSLATE_NOOP("velk::Settings", "0.0001% --  0.5%"), nullptr, nullptr},
    {2, "2", QT_TRANSLATE_NOOP("velk::Settings", "0.001%  --  5.0%"), nullptr, nullptr},
    {3, "3", QT_TRANSLATE_NOOP("velk::Settings", "0.01%  -- 50.0%"), nullptr, nullptr},
    {4, "4", QT_TRANSLATE_NOOP("velk::Settings", "0.1%  -- 99.9%"), nullptr, nullptr},
    {5, "5", QT_TRANSLATE_NOOP("velk::Settings", "0.0001% -- 99.9%"), nullptr, nullptr},
};
// The word "min" is also quoted in the message of the modes row in kFlags; renaming it here means
// changing that text too.
constexpr SettingChoice kDistKinds[] = {
    {DistKindCode::Maximum, "max", QT_TRANSLATE_NOOP("velk::Settings", "最大値分布"), nullptr, nullptr},
    {DistKindCode::Minimum, "min", QT_TRANSLATE_NOOP("velk::Settings", "最小値分布"), nullptr, nullptr},
    {DistKindCode::Normal, "normal", QT_TRANSLATE_NOOP("velk::Settings", "正規分布"), nullptr, nullptr},
    {DistKindCode::Logistic, "logistic", QT_TRANSLATE_NOOP("velk::Settings", "ロジスティック"), nullptr,
     nullptr},
    {DistKindCode::Exponential, "exponential", QT_TRANSLATE_NOOP("velk::Settings", "指数分布"), nullptr,
     nullptr},
};
// As with "min" above, "right" is quoted in the message of the modes row and has to stay the same
// in both places.
constexpr SettingChoice kCensorings[] = {
    {CensoringCode::Ranking, "ranking", QT_TRANSLATE_NOOP("velk::Settings", "順位の向き"), nullptr, nullptr},
    {CensoringCode::Right, "right", QT_TRANSLATE_NOOP("velk::Settings", "右側打ち切り（寿命データ）"),
     nullptr, nullptr},
};
// The word for Fitted is "fit"; "fitted" matches no row and reads as no code.
constexpr SettingChoice kThresholds[] = {
    {ThresholdCode::None, "none", QT_TRANSLATE_NOOP("velk::Settings", "なし"), nullptr, nullptr},
    {ThresholdCode::Fitted, "fit", QT_TRANSLATE_NOOP("velk::Settings", "推定"), nullptr, nullptr},
    {ThresholdCode::Given, "given", QT_TRANSLATE_NOOP("velk::Settings", "指定"), nullptr, nullptr},
};
// Codes start at 0 here, as the limits 0 and 1 in the table row show, so a zero in this field is a
// real choice and not an unset value.
constexpr SettingChoice kBackModes[] = {
    {BackModeCode::ButtonFace, "general", QT_TRANSLATE_NOOP("velk::Settings", "一般"), nullptr, nullptr},
    {BackModeCode::White, "white", QT_TRANSLATE_NOOP("velk::Settings", "白"), nullptr, nullptr},
};
// This list also fills the menu caption and item name. The letter after & is the caption's access
// key, so it should differ between the choices of one menu: L and M here.
constexpr SettingChoice kFitMethods[] = {
    {FitMethodCode::LeastSquares, "lsq", QT_TRANSLATE_NOOP("velk::Settings", "最小二乗法"),
     QT_TRANSLATE_NOOP("velk::Settings", "最小二乗法(&L)"), "mnuLeastSquares"},
    {FitMethodCode::MaximumLikelihood, "mle", QT_TRANSLATE_NOOP("velk::Settings", "最尤法"),
     QT_TRANSLATE_NOOP("velk::Settings", "最尤法(&M)"), "mnuMaximumLikelihood"},
};
// The confidence levels of two-sided bounds, in percent.
constexpr SettingChoice kConfidences[] = {
    {80, "80", nullptr, nullptr, nullptr},
    {90, "90", nullptr, nullptr, nullptr},
    {95, "95", nullptr, nullptr, nullptr},
    {99, "99", nullptr, nullptr, nullptr},
};
// The B-lives the menu offers; any whole percent from 1 to 50 is valid.
constexpr SettingChoice kBLives[] = {
    {1, "1", nullptr, nullptr, nullptr},   {5, "5", nullptr, nullptr, nullptr},
    {10, "10", nullptr, nullptr, nullptr}, {20, "20", nullptr, nullptr, nullptr},
    {30, "30", nullptr, nullptr, nullptr}, {50, "50", nullptr, nullptr, nullptr},
};
// Only data with censored items uses this choice; how complete data is placed comes from kRanks,
// which also serves the Johnson positions.
constexpr SettingChoice kPositions[] = {
    {PositionsCode::Hazard, "hazard", QT_TRANSLATE_NOOP("velk::Settings", "累積ハザード法"),
     QT_TRANSLATE_NOOP("velk::Settings", "累積ハザード法(&H)"), "mnuHazard"},
    {PositionsCode::Johnson, "johnson", QT_TRANSLATE_NOOP("velk::Settings", "ジョンソンの修正順位"),
     QT_TRANSLATE_NOOP("velk::Settings", "ジョンソンの修正順位(&J)"), "mnuJohnson"},
};
// Fisher and LikelihoodRatio belong to maximum likelihood lines, while BetaBinomial and Pivotal
// also serve least squares lines, as their captions tell the user.
constexpr SettingChoice kBoundsMethods[] = {
    {BoundsMethodCode::Fisher, "fisher", QT_TRANSLATE_NOOP("velk::Settings", "フィッシャー行列"),
     QT_TRANSLATE_NOOP("velk::Settings", "フィッシャー行列(&F)"), "mnuFisher"},
    {BoundsMethodCode::LikelihoodRatio, "lr", QT_TRANSLATE_NOOP("velk::Settings", "尤度比"),
     QT_TRANSLATE_NOOP("velk::Settings", "尤度比(&L)"), "mnuLikelihoodRatio"},
    {BoundsMethodCode::BetaBinomial, "beta-binomial", QT_TRANSLATE_NOOP("velk::Settings", "ベータ二項"),
     QT_TRANSLATE_NOOP("velk::Settings", "ベータ二項 (最小二乗法にも)(&B)"), "mnuBetaBinomial"},
    {BoundsMethodCode::Pivotal, "pivotal", QT_TRANSLATE_NOOP("velk::Settings", "ピボタル (モンテカルロ)"),
     QT_TRANSLATE_NOOP("velk::Settings", "ピボタル (モンテカルロ、最小二乗法にも)(&P)"), "mnuPivotal"},
};

// Menu captions name the family and its a where it has one.
constexpr SettingChoice kRanks[] = {
    {RanksCode::Median, "median", QT_TRANSLATE_NOOP("velk::Settings", "メジアンランク"),
     QT_TRANSLATE_NOOP("velk::Settings", "メジアンランク(&M)"), "mnuRanksMedian"},
    {RanksCode::Benard, "benard", QT_TRANSLATE_NOOP("velk::Settings", "ベナードの近似 (a = 0.3)"),
     QT_TRANSLATE_NOOP("velk::Settings", "ベナードの近似 (a = 0.3)(&B)"), "mnuRanksBenard"},
    {RanksCode::Hazen, "hazen", QT_TRANSLATE_NOOP("velk::Settings", "ヘイズン (a = 0.5)"),
     QT_TRANSLATE_NOOP("velk::Settings", "ヘイズン (a = 0.5)(&H)"), "mnuRanksHazen"},
    {RanksCode::Weibull, "weibull", QT_TRANSLATE_NOOP("velk::Settings", "ワイブル (a = 0)"),
     QT_TRANSLATE_NOOP("velk::Settings", "ワイブル (a = 0)(&W)"), "mnuRanksWeibull"},
    {RanksCode::Gringorten, "gringorten", QT_TRANSLATE_NOOP("velk::Settings", "グリンゴルテン (a = 0.44)"),
     QT_TRANSLATE_NOOP("velk::Settings", "グリンゴルテン (a = 0.44)(&G)"), "mnuRanksGringorten"},
    {RanksCode::Cunnane, "cunnane", QT_TRANSLATE_NOOP("velk::Settings", "カナン (a = 0.4)"),
     QT_TRANSLATE_NOOP("velk::Settings", "カナン (a = 0.4)(&C)"), "mnuRanksCunnane"},
    {RanksCode::Blom, "blom", QT_TRANSLATE_NOOP("velk::Settings", "ブロム (a = 0.375)"),
     QT_TRANSLATE_NOOP("velk::Settings", "ブロム (a = 0.375)(&L)"), "mnuRanksBlom"},
};

// The direction concerns least squares lines only. XOnY treats the value as the dependent variable
// and is the default; YOnX swaps the two.
constexpr SettingChoice kRegressions[] = {
    {RegressionCode::XOnY, "x-on-y", QT_TRANSLATE_NOOP("velk::Settings", "X を Y に回帰"),
     QT_TRANSLATE_NOOP("velk::Settings", "X を Y に回帰 (用紙の直線)(&X)"), "mnuXOnY"},
    {RegressionCode::YOnX, "y-on-x", QT_TRANSLATE_NOOP("velk::Settings", "Y を X に回帰"),
     QT_TRANSLATE_NOOP("velk::Settings", "Y を X に回帰(&Y)"), "mnuYOnX"},
};

// Rows must stand in the order of the SettingId values, because setting uses the id as an index.
// The numbers after the openRange flag are the lowest and highest code: an open row accepts
// everything between them, a closed one only its listed choices. The array size is fixed, so a new
// setting needs a new count as well as a row in the right place; too small a count does not
// compile, and too large a one leaves blank rows at the end.
const std::array<SettingEntry, 17> kTable = {{
    {SettingId::DataFormat, "DataFormat", &PlotSettings::DataFormat, DataFormatCode::Censored, kDataFormats,
     false, 1, 4, nullptr, "format",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "入力形式 1〜4 (1 完全, 2 打切り, 3 打切り件数付き,\n"
                       "4 区間)。既定: 最初のファイルの入力形式")},
    {SettingId::TieMethod, "TieMethod", &PlotSettings::TieMethod, TieMethodCode::Pessimistic, kTieMethods,
     false, 1, 2, nullptr, "tie",
     QT_TRANSLATE_NOOP("velk::PlotCommand", "同順位の扱い: 悲観法 (既定) / 楽観法")},
    {SettingId::Weighting, "Weighting", &PlotSettings::Weighting, WeightingCode::Weighted, kWeightings, false,
     1, 2, nullptr, "weighting", QT_TRANSLATE_NOOP("velk::PlotCommand", "重み付き最小二乗法 (既定 on)")},
    {SettingId::YRange, "YRange", &PlotSettings::YRange, 4, kYRanges, false, 1, 5, nullptr, "yrange",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "Y 軸の範囲 1〜5 (1 0.0001〜0.5%, 2 0.001〜5%,\n"
                       "3 0.01〜50%, 4 0.1〜99.9% (既定), 5 0.0001〜99.9%)")},
    {SettingId::DistKind, "DistKind", &PlotSettings::DistKind, DistKindCode::Maximum, kDistKinds, false, 1, 5,
     nullptr, "dist",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "分布: 最大値分布 (既定)、最小値分布、正規 (対数軸で\n"
                       "対数正規)、ロジスティック (対数ロジスティック)、指数")},
    {SettingId::Censoring, "Censoring", &PlotSettings::Censoring, CensoringCode::Ranking, kCensorings, false,
     1, 2, nullptr, "censoring",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "打ち切りの向き: 順位の向き (既定) / 右側打ち切り\n"
                       "(寿命データ。最小値分布で、打ち切りは値より後に\n"
                       "壊れる個体。小さい値から順位付けし、F は不信頼度)")},
    {SettingId::LevelCount,
     "LevelCount",
     &PlotSettings::LevelCount,
     3,
     {},
     true,
     1,
     kMaxLevels,
     nullptr,
     nullptr,
     nullptr},
    {SettingId::BackMode, "BackMode", &PlotSettings::BackMode, BackModeCode::ButtonFace, kBackModes, false, 0,
     1, nullptr, "background", QT_TRANSLATE_NOOP("velk::PlotCommand", "背景色: ボタン面の色 (既定) / 白")},
    {SettingId::DataSize,
     "DataSize",
     &PlotSettings::DataSize,
     kMinDataSize,
     {},
     true,
     kMinDataSize,
     kMaxRows,
     nullptr,
     "data-size",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "1 水準のデータ数の上限 999〜10000\n"
                       "(既定: 設定 \"Dsize\" の値)")},
    {SettingId::FitMethod, "FitMethod", &PlotSettings::FitMethod, FitMethodCode::LeastSquares, kFitMethods,
     false, 1, 2, "Fit", "fit",
     QT_TRANSLATE_NOOP("velk::PlotCommand", "直線の当てはめ: 最小二乗法 (既定) / 最尤法")},
    {SettingId::BoundsPercent, "BoundsPercent", &PlotSettings::BoundsPercent, 90, kConfidences, false, 80, 99,
     "Confidence", "bounds",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "信頼限界 (両側、%) を描いて報告\n"
                       "(既定 none)")},
    {SettingId::BLifePercent, "BLifePercent", &PlotSettings::BLifePercent, 10, kBLives, true, 1, 50, "BLife",
     "blife", QT_TRANSLATE_NOOP("velk::PlotCommand", "報告する B ライフ (1〜50、既定 10)")},
    {SettingId::Positions, "Positions", &PlotSettings::Positions, PositionsCode::Hazard, kPositions, false, 1,
     2, "Positions", "positions",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "打ち切りデータの打点位置: 累積ハザード法 (既定)\n"
                       "/ ジョンソンの修正順位")},
    {SettingId::BoundsMethod, "BoundsMethod", &PlotSettings::BoundsMethod, BoundsMethodCode::Fisher,
     kBoundsMethods, false, 1, 4, "BoundsMethod", "bounds-method",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "信頼限界の求め方: 最尤法のフィッシャー行列 (既定)\n"
                       "/ 尤度比 (プロファイル尤度。限界がなければ -)\n"
                       "/ 点の順位のベータ分布 / ピボタル (シミュレーション)。\n"
                       "後の 2 つは最小二乗法の直線にも")},
    {SettingId::Ranks, "Ranks", &PlotSettings::Ranks, RanksCode::Median, kRanks, false, 1, 7, "Ranks",
     "ranks",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "完全データの打点位置 (ジョンソンの修正順位にも):\n"
                       "メジアンランク (既定) / F = (i - a)/(n + 1 - 2a) の\n"
                       "ベナード 0.3, ヘイズン 0.5, ワイブル 0, グリンゴルテン 0.44,\n"
                       "カナン 0.4, ブロム 0.375。メジアンランク以外では報告に列 ranks")},
    {SettingId::Regression, "Regression", &PlotSettings::Regression, RegressionCode::XOnY, kRegressions,
     false, 1, 2, "Regression", "regression",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "最小二乗の直線の向き: X (値) を Y (用紙の変数) に回帰 (既定)\n"
                       "/ Y を X に回帰。y-on-x では報告に列 regression")},
    {SettingId::Threshold, "Threshold", &PlotSettings::Threshold, ThresholdCode::None, kThresholds, false, 1,
     3, "Threshold", nullptr, nullptr},
}};

// Flags have no codes or choices, so they stand apart from kTable and the SettingEntry methods
// don't cover them. The last two items are a condition and the message for when it does not hold.
// Only the modes row has them, as it needs a data format with marks and either the maximum
// distribution or the right-censored minimum one.
const std::array<FlagEntry, 3> kFlags = {{
    {&PlotSettings::ReturnAxisShown, "ReturnAxisShown", "ReturnAxis", "return-axis",
     QT_TRANSLATE_NOOP("velk::PlotCommand", "枠の右端に再現期間 T の目盛を描く"),
     QT_TRANSLATE_NOOP("velk::PlotWindow", "再現期間の目盛(&X)"), "mnuReturnAxis", nullptr, nullptr},
    {&PlotSettings::GevShown, "GevShown", "Gev", "gev",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "一般化極値分布 (GEV) を最尤法で当てはめて曲線を描き、報告に\n"
                       "xi xi_lower xi_upper gumbel_dev gumbel_p を加える\n"
                       "(線形の X 軸のみ)"),
     QT_TRANSLATE_NOOP("velk::PlotWindow", "一般化極値分布 (GEV)(&V)"), "mnuGev", nullptr, nullptr},
    {&PlotSettings::ModesShown, "ModesShown", "Modes", "modes",
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "故障モード (記号) ごとに他のモードの故障を打ち切りとして最尤法で当てはめ、\n"
                       "モード別の直線と系の曲線を描き、報告に水準 L:MODE と L:system の行を加える\n"
                       "(右側打ち切りの最小値分布か最大値分布で、記号のあるデータ形式)"),
     QT_TRANSLATE_NOOP("velk::PlotWindow", "故障モード別の解析(&O)"), "mnuModes", modesApply,
     QT_TRANSLATE_NOOP("velk::PlotCommand",
                       "--modes は記号のあるデータ形式 (--format 2〜4) で、最大値分布か、右側打ち切りの\n"
                       "最小値分布 (--dist min --censoring right) のときだけ使えます。")},
}};

}  // namespace

// The limits count only for an open row. BLifePercent accepts 7 though no choice lists it, while
// BoundsPercent refuses 85 although it lies between 80 and 99.
bool SettingEntry::valid(std::int16_t code) const {
  if (openRange) return code >= min && code <= max;
  return choice(code) != nullptr;
}

// Null means that no choice has the code, which is not the same as invalid: LevelCount and
// DataSize have no choices at all, and an open row may hold a code its menu does not offer.
const SettingChoice *SettingEntry::choice(std::int16_t code) const {
  const auto it =
      std::find_if(choices.begin(), choices.end(), [code](const SettingChoice &c) { return c.code == code; });
  // The pointer leads into one of the constant arrays above, so it stays good for the whole run.
  return it == choices.end() ? nullptr : &*it;
}

// Turns typed or stored text into a code, or nullopt when the text names nothing the setting may
// hold. Blanks around the word are ignored.
std::optional<std::int16_t> SettingEntry::codeOfWord(QStringView word) const {
  const QStringView w = word.trimmed();
  for (const SettingChoice &c : choices) {
    // The comparison is exact, case included: "Max" does not match "max".
    if (w == QLatin1String(c.word)) return c.code;
  }
  // Numbers: the code itself, written as any whole number.
  const bool numeric = openRange || std::all_of(choices.begin(), choices.end(), [](const SettingChoice &c) {
                         // A closed list takes numbers only when each of its words is the code in
                         // digits. Otherwise "2" for Censoring would be accepted as right
                         // censoring without the word ever being used.
                         return QString::number(c.code) == QLatin1String(c.word);
                       });
  if (!numeric) return std::nullopt;
  const std::optional<double> v = parseDecimal(w);
  // The range is checked before the cast because converting a double that does not fit an int16 is
  // undefined. A NaN fails the floor comparison, since it equals nothing, and an infinity fails
  // the range.
  if (!v || std::floor(*v) != *v || *v < -32768 || *v > 32767) return std::nullopt;
  const auto code = static_cast<std::int16_t>(*v);
  // Being a whole number is not enough: "85" for BoundsPercent gets this far and is refused here,
  // while "7" for BLifePercent passes.
  if (!valid(code)) return std::nullopt;
  return code;
}

// The reverse of codeOfWord for valid codes: DistKind's Normal gives "normal", and BLifePercent 7,
// which has no choice, gives "7".
QString SettingEntry::wordOf(std::int16_t code) const {
  if (const SettingChoice *c = choice(code)) return QString::fromLatin1(c->word);
  // An invalid code also ends up here as a plain number. In a setting with real words codeOfWord
  // will not read that number back, so check with valid first where the text must be readable
  // again.
  return QString::number(code);
}

// Tells whether "min..max" describes the accepted values completely, which decides the form
// wordList uses.
bool SettingEntry::readsAsRange() const {
  if (openRange) return true;
  // A closed row without choices is no range. The loop stops at the first choice that breaks the
  // run.
  bool run = !choices.empty();
  for (size_t i = 0; i < choices.size() && run; ++i) {
    // Each word must be its code in digits and each code one more than the last. The confidence
    // levels pass the first test but fail the second at 90, where 81 would be needed.
    run = QString::number(choices[i].code) == QLatin1String(choices[i].word) &&
          choices[i].code == choices.front().code + static_cast<int>(i);
  }
  return run;
}

// The accepted values in short form, for instance "1..50" for BLifePercent, "80|90|95|99" for
// BoundsPercent and "pessimistic|optimistic" for TieMethod.
QString SettingEntry::wordList() const {
  // The ends come from the row's limits and not from its choices, so for a closed run such as
  // YRange the limits must equal the first and last code.
  if (readsAsRange()) return QStringLiteral("%1..%2").arg(min).arg(max);
  QStringList words;
  for (const SettingChoice &c : choices) words << QString::fromLatin1(c.word);
  return words.join(u'|');
}

// The id is not checked against the table size; a SettingId value without a row would read past
// the end.
const SettingEntry &setting(SettingId id) {
  return kTable[static_cast<size_t>(id)];
}

// A view of the table itself, not a copy; it stays valid while the program runs.
std::span<const SettingEntry> settingTable() {
  return kTable;
}

std::span<const FlagEntry> flagTable() {
  return kFlags;
}

// The context must be the one the choice labels are marked with. Help texts and flag captions are
// marked under velk::PlotCommand and velk::PlotWindow, so they would not be found through this
// function. Without a translation Qt returns the source text.
QString settingText(const char *source) {
  return QCoreApplication::translate("velk::Settings", source);
}

// Resets only the fields that have a row in kTable. The flags of kFlags and any other member of p
// keep their values, so a caller wanting a full reset has to start from a fresh PlotSettings.
void setDefaultCodes(PlotSettings &p) {
  for (const SettingEntry &s : kTable) p.*(s.field) = s.defaultCode;
}

}  // namespace velk
