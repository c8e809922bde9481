/*
 * Sets the program's starting state and carries the analysis choices to and from a SettingsStore
 * as text. INIT_SETTINGS fills a SharedState with defaults and takes the row capacity alone from
 * the store; the stored analysis choices arrive through readAnalysisChoices. The parsing functions
 * return nullopt for text they refuse, and readAnalysisChoices turns that into a default, so a
 * damaged entry never stops the reading. writeAnalysisChoices stores the same keys in forms those
 * parsers accept, so a parser and its text function must change together.
 */
#include "core/Defaults.h"

#include "core/NumberText.h"
#include "core/SettingTable.h"
#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace velk {

namespace {
// Gives the free functions below a tr() whose translation context is velk::Defaults; translations
// are looked up under that name.
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::Defaults)
};
}  // namespace

// Text that is no number or lies outside the range gives kMinDataSize. A size that is too large is
// not cut to kMaxRows but falls to the minimum as well.
std::int16_t dataSizeFromText(const QString &text) {
  const std::optional<double> v = parseDecimal(text);
  if (!v) return kMinDataSize;
  const double r = roundHalfEven(*v);
  // Checked before the cast, since converting a double that std::int16_t cannot hold is undefined.
  // The rounded value is what must lie in the range.
  if (!std::isfinite(r) || r < kMinDataSize || r > kMaxRows) return kMinDataSize;
  return static_cast<std::int16_t>(r);
}

void INIT_SETTINGS(SharedState &s, const SettingsStore &store) {
  // Every coded setting (data format, ties, weighting, Y range, the
  // distribution and its censoring, levels, background, the analysis
  // choices) at the default its table gives; the row capacity as stored.
  setDefaultCodes(s);
  s.DataSize = dataSizeFromText(store.read(settingsSection(), dataSizeKey(), QStringLiteral("999")));

  setFixedTexts(s);
  s.TitleText = QString::fromUtf8("ＶＥＬＫ．０８０９");  // data: written into files

  s.XMin = 0;
  s.XMax = 100;
  s.XUnit = QStringLiteral("hr");
  s.RankApproxLimit = 100;
  s.CensorMark = QStringLiteral("o");
  s.FailureMark = QStringLiteral("x");

  const Colour colours[] = {0x000000FF, 0x00FF0000, 0x00008000, 0x00800080, 0x00004080};
  const PointMark marks[] = {PointMark::Circle, PointMark::Square, PointMark::Triangle, PointMark::Circle,
                             PointMark::Circle};
  // Levels count from 1 and the two arrays from 0. Each array has five entries, so a kMaxLevels
  // above 5 would need more of them.
  for (int level = 1; level <= kMaxLevels; ++level) {
    s.LevelStyle[level].Color = colours[level - 1];
    s.LevelStyle[level].Mark = marks[level - 1];
  }

  s.CurLevel = 1;
  s.ConvertCheck = 1;

  // Data: the first field of a data file's header, replaced by a file read.
  s.ColHeadValue = QStringLiteral("t(i) ");

  s.NextRow = 1;
  for (int level = 1; level <= kMaxLevels; ++level) s.LevelNextRow[level] = 1;

  s.AppTitle = QStringLiteral("VELK0809");
  s.TempSaved = false;

  WEIGHT_TABLE_INIT(s);
}

// tr() uses the translation installed at the time of the call, so these texts change language only
// when this runs again. It leaves TitleText and ColHeadValue alone, which hold file data.
void setFixedTexts(SharedState &s) {
  s.ProgramBanner = Tx::tr("◇◇◇ 極値確率プロット ◇◇◇");
  //: The paper's heading, printed in 22 cells of 8 units like the Japanese: a
  //: longer one runs into the distribution's caption printed after it.
  s.ChartHeading = Tx::tr("[  極値確率プロット  ]");
  s.ColHeadCount = Tx::tr("件数");
  s.ColHeadMode = Tx::tr("故障モード");
}

void readAnalysisChoices(PlotSettings &s, const SettingsStore &store) {
  const QString section = analysisSection();
  // A missing or unreadable value keeps the setting's default.
  for (const SettingEntry &entry : settingTable()) {
    // An entry without a preference name is not stored, and its field keeps the value it has.
    if (!entry.preference) continue;
    const QString word = store.read(section, QLatin1String(entry.preference), QString());
    s.*(entry.field) = entry.codeOfWord(word).value_or(entry.defaultCode);
  }
  // Only the exact word "on", blanks around it aside, switches this on; a missing entry or "On"
  // gives false. The flags below follow the same rule.
  s.BoundsShown =
      store.read(section, QLatin1String(boundsShownPreference()), QString()).trimmed() == QLatin1String("on");
  s.ReturnPeriods = parseReturnPeriods(store.read(section, QStringLiteral("ReturnPeriods"), QString()))
                        .value_or(PlotSettings().ReturnPeriods);
  for (const FlagEntry &flag : flagTable())
    s.*(flag.field) =
        store.read(section, QLatin1String(flag.preference), QString()).trimmed() == QLatin1String("on");
  s.FixedShape = fixedShapeOf(store.read(section, QStringLiteral("FixedShape"), QString())).value_or(0);
  // The two entries are joined so that simulationsOf judges them as a pair: if the seed reads
  // "abc", a good simulation count is dropped too and both take their defaults.
  const std::optional<std::pair<std::int32_t, std::int32_t>> simulations =
      simulationsOf(store.read(section, QStringLiteral("Simulations"), QString()) + u',' +
                    store.read(section, QStringLiteral("Seed"), QString()));
  s.Simulations = simulations ? simulations->first : kDefaultSimulations;
  s.Seed = simulations ? simulations->second : kDefaultSeed;
  s.ThresholdValue =
      thresholdValueOf(store.read(section, QStringLiteral("ThresholdValue"), QString())).value_or(0);
}

std::optional<std::int32_t> wholeNumberIn(QStringView text, std::int32_t lo, std::int32_t hi) {
  bool ok = false;
  // Read as 64 bits, so 3000000000 is parsed and then refused by the range check instead of
  // wrapping in the cast.
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok || n < lo || n > hi) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

// Exactly two parts are accepted. Each is trimmed in wholeNumberIn, so the blank that
// simulationsText puts after the comma does no harm.
std::optional<std::pair<std::int32_t, std::int32_t>> simulationsOf(QStringView text) {
  const QList<QStringView> parts = text.split(u',');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<std::int32_t> n = wholeNumberIn(parts[0], kMinSimulations, kMaxSimulations);
  const std::optional<std::int32_t> seed = wholeNumberIn(parts[1], 0, kMaxSeed);
  if (!n || !seed) return std::nullopt;
  return std::pair{*n, *seed};
}

QString simulationsText(std::int32_t simulations, std::int32_t seed) {
  return QString::number(simulations) + QStringLiteral(", ") + QString::number(seed);
}

std::optional<float> thresholdValueOf(QStringView text) {
  const std::optional<double> v = parseDecimal(text);
  const std::optional<float> f = v ? toSingle(*v) : std::nullopt;
  // Written as a negated comparison so that a NaN, which compares false with everything, is
  // refused. The limit holds for both signs.
  if (!f || !(std::fabs(*f) <= kMaxThreshold)) return std::nullopt;
  return *f;
}

std::optional<float> fixedShapeOf(QStringView text) {
  // Empty text is valid and means 0, the counterpart of fixedShapeText, which writes 0 as empty
  // text.
  if (text.trimmed().isEmpty()) return 0.0f;
  const std::optional<double> v = parseDecimal(text);
  const std::optional<float> f = v ? toSingle(*v) : std::nullopt;
  if (!f || !(*f == 0 || validFixedShape(*f))) return std::nullopt;
  return *f;
}

bool writeAnalysisChoices(const PlotSettings &s, SettingsStore &store) {
  const QString section = analysisSection();
  bool ok = store.write(section, QLatin1String(boundsShownPreference()),
                        s.BoundsShown ? QStringLiteral("on") : QStringLiteral("off"));
  // Each write stands before "&& ok", so one failure does not keep the later settings from being
  // written; the result is true only if all succeeded.
  for (const SettingEntry &entry : settingTable()) {
    if (entry.preference)
      ok = store.write(section, QLatin1String(entry.preference), entry.wordOf(s.*(entry.field))) && ok;
  }
  ok = store.write(section, QStringLiteral("ReturnPeriods"), returnPeriodsText(s.ReturnPeriods)) && ok;
  for (const FlagEntry &flag : flagTable()) {
    ok = store.write(section, QLatin1String(flag.preference),
                     s.*(flag.field) ? QStringLiteral("on") : QStringLiteral("off")) &&
         ok;
  }
  ok = store.write(section, QStringLiteral("FixedShape"), fixedShapeText(s.FixedShape)) && ok;
  ok = store.write(section, QStringLiteral("Simulations"), QString::number(s.Simulations)) && ok;
  ok = store.write(section, QStringLiteral("Seed"), QString::number(s.Seed)) && ok;
  ok = store.write(section, QStringLiteral("ThresholdValue"), generalText(s.ThresholdValue)) && ok;
  return ok;
}

QString fixedShapeText(float shape) {
  return shape > 0 ? generalText(shape) : QString();
}

std::optional<std::vector<double>> parseReturnPeriods(QStringView text) {
  std::vector<double> periods;
  // One unreadable item refuses the whole list: "10,abc,100" gives nullopt, not 10 and 100.
  for (const QStringView item : text.split(u',')) {
    const std::optional<double> t = parseDecimal(item.trimmed());
    if (!t) return std::nullopt;
    periods.push_back(*t);
  }
  if (!validReturnPeriods(periods)) return std::nullopt;
  return periods;
}

QString returnPeriodsText(const std::vector<double> &periods) {
  QStringList items;
  for (const double t : periods) {
    char buf[32];
    // Gives the shortest text that reads back to the same double, with a point whatever the
    // locale; a decimal comma would split the item. No terminating null is written, so the length
    // comes from r.ptr.
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, t);
    items << QString::fromLatin1(buf, r.ec == std::errc() ? r.ptr - buf : 0);
  }
  return items.join(u',');
}

// Nine bounds separate ten weights, hence the different loop ends. Both tables are filled from
// index 1, and element 0 is left as it was.
void WEIGHT_TABLE_INIT(PlotSettings &s) {
  const float bounds[] = {0.01f, 0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f, 0.99f};
  const float weights[] = {0.01f, 0.1f, 1.0f, 2.6f, 3.1f, 3.6f, 3.7f, 3.6f, 2.2f, 0.38f};
  for (int k = 1; k <= 9; ++k) s.WeightBinF[k] = bounds[k - 1];
  for (int k = 1; k <= 10; ++k) s.WeightBinW[k] = weights[k - 1];
}

}  // namespace velk
