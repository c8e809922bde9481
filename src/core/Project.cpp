/*
 * Turns a whole plot project (settings, heading, current level and the rows of the levels) into
 * JSON text and back, and copies the rows read into the shared data arrays. One list of settings,
 * forEachSetting, drives both directions: a SettingWriter visits it to append text, a
 * SettingReader to fill fields from the document. Reading goes from loadProjectBytes to
 * readProject, which checks format, version, settings and levels in that order, because each step
 * relies on the limits set by the one before. A DocumentReader carries the first refusal through
 * these steps, and a refused document yields a message instead of a project. storeProjectLevels
 * then works on a project that has been read in full.
 */
#include "core/Project.h"

#include "core/ColumnLayout.h"
#include "core/Defaults.h"
#include "core/NumberText.h"
#include "core/SettingTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace velk {

namespace {

// Gives the free functions here a tr() whose texts are looked up under the context velk::Project;
// another name there would detach them from their translations.
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::Project)
};

// writeProject puts this text under "format" and readProject compares it exactly, so changing it
// makes files already saved unreadable.
const char *const kFormatName = "VELK project";

// ---------------------------------------------------------------------------
// The settings table: every field of PlotSettings, by the name the document
// gives it, with the range a number must lie in. A new setting is one line
// here; the field count below makes a forgotten one a build error.

struct Range {
  // The default limits are infinite and the comparisons inclusive, so a setting listed without a
  // Range accepts even an infinity. The integer readers narrow these limits to their own type.
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
};

// A coded setting of the settings table (SettingTable.h): its key and the
// codes it may take come from there.
template <typename S, typename V>
void coded(S &s, V &v, SettingId id) {
  // The entry holds a pointer to member, so the same line yields a const field when S is const
  // (writing) and a changeable one when reading.
  const SettingEntry &entry = setting(id);
  v(entry, s.*(entry.field));
}

// S is deduced, const for the writer and plain for the reader, so one list serves both. Its order
// is the order of the keys in a written document, and also decides which of several bad settings
// is named in the refusal. Reading looks keys up by name, so their order in a document does not
// matter. The visitor is passed on by reference because SettingWriter keeps state between calls.
template <typename S, typename V>
void forEachSetting(S &s, V &&v) {
  v("TitleText", s.TitleText);
  v("XMin", s.XMin);
  v("XMax", s.XMax);
  v("XUnit", s.XUnit);
  coded(s, v, SettingId::DataFormat);
  coded(s, v, SettingId::TieMethod);
  coded(s, v, SettingId::Weighting);
  v("RankApproxLimit", s.RankApproxLimit);
  coded(s, v, SettingId::YRange);
  coded(s, v, SettingId::DistKind);
  coded(s, v, SettingId::Censoring);
  v("CensorMark", s.CensorMark);
  v("FailureMark", s.FailureMark);
  coded(s, v, SettingId::LevelCount);
  v("LevelStyle", s.LevelStyle);
  coded(s, v, SettingId::BackMode);
  coded(s, v, SettingId::DataSize);
  v("WeightBinF", s.WeightBinF);
  v("WeightBinW", s.WeightBinW);
  v("XScaleKind", s.XScaleKind);
  coded(s, v, SettingId::FitMethod);
  v(boundsShownKey(), s.BoundsShown, Range{-1, 0});
  coded(s, v, SettingId::BoundsPercent);
  coded(s, v, SettingId::BLifePercent);
  coded(s, v, SettingId::Positions);
  coded(s, v, SettingId::BoundsMethod);
  v("ReturnPeriods", s.ReturnPeriods);
  coded(s, v, SettingId::Ranks);
  coded(s, v, SettingId::Regression);
  // The switches come from flagTable, so one added there is written and read without a line of its
  // own here, but its field still counts in the assertion below.
  for (const FlagEntry &flag : flagTable()) v(flag.key, s.*(flag.field), Range{-1, 0});
  v("FixedShape", s.FixedShape, Range{0, kMaxFixedShape});
  v("Simulations", s.Simulations, Range{kMinSimulations, kMaxSimulations});
  v("Seed", s.Seed, Range{0, kMaxSeed});
  coded(s, v, SettingId::Threshold);
  v("ThresholdValue", s.ThresholdValue, Range{-kMaxThreshold, kMaxThreshold});
}

// How many fields an aggregate has: the most initialisers it takes.
struct AnyField {
  // Converts to whatever type a field has, an array or a class included, so each field takes
  // exactly one AnyField.
  template <typename T>
  operator T() const;  // never defined: only asked about
};
template <typename T, typename... A>
constexpr int fieldCount() {
  // Tries one initialiser more than the pack holds and recurses while the braces still compile.
  // For a struct of two fields, one and two initialisers compile and three do not, so the
  // recursion ends with a pack of two and returns 2. This works for aggregates only: a constructor
  // in T would be counted by its parameters.
  if constexpr (requires { T{A{}..., AnyField{}}; }) {
    return fieldCount<T, A..., AnyField>();
  } else {
    return static_cast<int>(sizeof...(A));
  }
}
// Only the number is compared. Raising it without adding the line to forEachSetting compiles, and
// the setting would then be neither saved nor restored.
static_assert(fieldCount<PlotSettings>() == 37,
              "PlotSettings changed: give the new setting its line in forEachSetting, then count it here");

// ---------------------------------------------------------------------------
// Writing.

void appendString(std::string &out, const QString &text) {
  out.push_back('"');
  const QByteArray utf8 = text.toUtf8();
  // Works on UTF-8 bytes, not characters. Bytes of 0x80 and above belong to multi-byte characters
  // and are copied unchanged, which JSON allows.
  for (const char ch : utf8) {
    // Where char is signed, those bytes would be negative and pass the test for c < 0x20 below, so
    // the comparison needs the unsigned value.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

// A row's value beyond the single range becomes the largest single of its
// sign; a setting's (a range typed as "1E+99") is written as a number no
// single holds, which reads back as the same infinity.
void appendSingle(std::string &out, float value, bool keepInfinity = false) {
  // JSON has no form for NaN or infinity, and shortestSingleText gives an empty text for them,
  // which would leave a hole in the document. Both cases must be settled before the last line.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) {
    if (keepInfinity) {
      // 1e39 lies above the largest single, about 3.4e38, so toSingle refuses it and singleOf,
      // reading a setting, turns it back into an infinity.
      out += value < 0 ? "-1e39" : "1e39";
      return;
    }
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  out += shortestSingleText(value);
}

void appendInteger(std::string &out, long long value) {
  out += std::to_string(value);
}

// One overload for each type a setting can have; the overload chosen fixes the JSON form. The
// ranges are accepted so that the calls in forEachSetting fit both visitors, but writing does not
// check them.
struct SettingWriter {
  // A reference to the caller's text, which must outlive the writer.
  std::string &out;
  bool first = true;

  void key(const char *name) {
    // The comma goes before each key except the first, so nothing needs removing after the last
    // one. The name is written without escaping and must therefore hold no quote, backslash or
    // control character.
    out += first ? "\n    \"" : ",\n    \"";
    first = false;
    out += name;
    out += "\": ";
  }
  void operator()(const char *name, const QString &v, Range = {}) {
    key(name);
    appendString(out, v);
  }
  void operator()(const char *name, float v, Range = {}) {
    key(name);
    appendSingle(out, v, true);
  }
  void operator()(const char *name, std::int16_t v, Range = {}) {
    key(name);
    appendInteger(out, v);
  }
  void operator()(const char *name, std::int32_t v, Range = {}) {
    key(name);
    appendInteger(out, v);
  }
  // The name cast to the plain 16-bit overload keeps the code as a bare number; whether it is an
  // allowed code is checked on reading.
  void operator()(const SettingEntry &entry, std::int16_t v) { (*this)(entry.key, v); }
  // A switch as the files have always held it: -1 on, 0 off.
  void operator()(const char *name, bool v, Range = {}) {
    key(name);
    appendInteger(out, v ? -1 : 0);
  }
  // A choice as its code.
  template <typename E>
  requires std::is_enum_v<E>
  void operator()(const char *name, E v, Range r = {}) { (*this)(name, static_cast<std::int16_t>(v), r); }
  template <size_t N>
  void operator()(const char *name, const std::array<float, N> &v, Range = {}) {
    key(name);
    out.push_back('[');
    for (size_t i = 0; i < N; ++i) {
      if (i) out.push_back(',');
      // Infinities are not kept here, since the matching reader takes array elements without its
      // settings option and would refuse 1e39. An infinite element is stored as the largest single
      // of its sign.
      appendSingle(out, v[i]);
    }
    out.push_back(']');
  }
  // Return periods: each as its shortest decimal, as the preferences hold
  // them.
  void operator()(const char *name, const std::vector<double> &v, Range = {}) {
    key(name);
    // The text goes between the brackets as it is, so returnPeriodsText has to give numbers
    // separated by commas for the document to stay valid JSON.
    out += '[' + returnPeriodsText(v).toStdString() + ']';
  }
  void operator()(const char *name, const LevelArray<LevelStyleRecord> &v, Range = {}) {
    key(name);
    out.push_back('[');
    // Levels count from 1 in memory and list elements from 0 in the document, so level 1 is
    // written first and read back from element 0.
    for (int level = 1; level <= kMaxLevels; ++level) {
      if (level > 1) out.push_back(',');
      out += "{\"Mark\": ";
      appendInteger(out, static_cast<std::int16_t>(v[level].Mark));
      out += ", \"Color\": ";
      appendInteger(out, v[level].Color);
      out.push_back('}');
    }
    out.push_back(']');
  }
};

// ---------------------------------------------------------------------------
// Reading.

// Reads a document, keeping the first item it refuses. Once one is refused
// every later read gives a neutral value (the low end of the range, 0, an
// empty text), which the refused document never passes on; reads that
// would size something from the document stop at once.
class DocumentReader {
 public:
  // An empty refusal means that nothing was refused, so a refusal text must never be empty;
  // refuse() builds one around a fixed sentence.
  bool refused() const { return !refusal_.isEmpty(); }
  const QString &refusal() const { return refusal_; }

  void refuse(const QString &what) {
    // Later refusals are dropped because they may only follow from the neutral values returned
    // after the first.
    if (!refused()) refusal_ = Tx::tr("プロジェクトファイルの「%1」が正しくありません。").arg(what);
  }

  // A whole number in lo..hi.
  long long integerOf(const QJsonValue &v, const QString &what, double lo, double hi) {
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) {
      refuse(what);
      return std::isfinite(lo) ? static_cast<long long>(lo) : 0;
    }
    return static_cast<long long>(d);
  }

  // A number a single holds; with `settings` a number beyond the single
  // range is taken as the screens take one (an infinity), as a typed range
  // may be.
  float singleOf(const QJsonValue &v, const QString &what, bool settings = false) {
    // For 1e39, a row's value is refused, while a setting takes the infinity that the conversion
    // to float gives.
    const double d = v.toDouble();
    if (!v.isDouble() || !std::isfinite(d)) {
      refuse(what);
      return 0;
    }
    const std::optional<float> f = toSingle(d);
    if (f) return *f;
    if (!settings) refuse(what);
    return static_cast<float>(d);
  }

  QString stringOf(const QJsonValue &v, const QString &what) {
    if (!v.isString()) refuse(what);
    return v.toString();
  }

 private:
  QString refusal_;
};

// The reading side of forEachSetting. A key the document lacks leaves its field untouched, so the
// value already in the settings stays; a key that is present must have the right type and range.
// Both members are references, so the JSON object and the DocumentReader must outlive it.
struct SettingReader {
  const QJsonObject &object;
  DocumentReader &doc;

  QString what(const char *name) const { return QStringLiteral("settings.%1").arg(QLatin1String(name)); }
  // The setting's value, or undefined when the document does not name it
  // or has already been refused.
  QJsonValue named(const char *name) const {
    return doc.refused() ? QJsonValue(QJsonValue::Undefined) : object.value(QLatin1String(name));
  }

  void operator()(const char *name, QString &v, Range = {}) {
    const QJsonValue j = named(name);
    if (!j.isUndefined()) v = doc.stringOf(j, what(name));
  }
  void operator()(const char *name, float &v, Range r = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    v = doc.singleOf(j, what(name), true);
    // Written as a negation so that a value failing either comparison, NaN included, is refused.
    // An infinity passes only where the limit on its side is infinite too.
    if (!doc.refused() && !(v >= r.lo && v <= r.hi)) doc.refuse(what(name));
  }
  void operator()(const char *name, std::int16_t &v, Range r = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    // The limits are narrowed to 16 bits first, so the cast cannot wrap: without a Range, 40000 is
    // refused instead of becoming -25536.
    v = static_cast<std::int16_t>(
        doc.integerOf(j, what(name), std::max(r.lo, -32768.0), std::min(r.hi, 32767.0)));
  }
  void operator()(const char *name, std::int32_t &v, Range r = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    v = static_cast<std::int32_t>(
        doc.integerOf(j, what(name), std::max(r.lo, -2147483648.0), std::min(r.hi, 2147483647.0)));
  }
  // A coded setting: a whole number among the codes its table allows (a
  // confidence of 85 % is refused, naming the setting).
  void operator()(const SettingEntry &entry, std::int16_t &v) {
    const QJsonValue j = named(entry.key);
    if (j.isUndefined()) return;
    // Reads over the full 16-bit range, then lets the table judge, because the allowed codes need
    // not be consecutive.
    const auto code = static_cast<std::int16_t>(doc.integerOf(j, what(entry.key), -32768.0, 32767.0));
    if (!doc.refused() && !entry.valid(code)) doc.refuse(what(entry.key));
    // After a refusal the field still gets a code from the table instead of the low limit -32768.
    v = doc.refused() ? entry.defaultCode : code;
  }
  void operator()(const char *name, bool &v, Range r = {}) {
    // Starts from the present state as a code, so a missing key gives the same state back. With
    // the Range of -1 to 0 used for the switches, a 1 in the document is refused, not taken as on.
    std::int16_t code = v ? -1 : 0;
    (*this)(name, code, r);
    v = code != 0;
  }
  template <typename E>
  requires std::is_enum_v<E>
  void operator()(const char *name, E &v, Range r = {}) {
    // Goes through the 16-bit reader in the same way, so a missing key keeps the present choice.
    auto code = static_cast<std::int16_t>(v);
    (*this)(name, code, r);
    v = static_cast<E>(code);
  }
  template <size_t N>
  void operator()(const char *name, std::array<float, N> &v, Range = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    const QJsonArray a = j.toArray();
    // The length must match exactly; a shorter list would otherwise leave some elements from the
    // base settings beside new ones.
    if (!j.isArray() || a.size() != static_cast<qsizetype>(N)) return doc.refuse(what(name));
    for (size_t i = 0; i < N; ++i) v[i] = doc.singleOf(a[static_cast<qsizetype>(i)], what(name));
  }
  // Return periods: a list of numbers that validReturnPeriods accepts.
  void operator()(const char *name, std::vector<double> &v, Range = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    if (!j.isArray()) return doc.refuse(what(name));
    // Collected apart and moved over at the end, so a bad element or a list that fails validation
    // leaves the field as it was.
    std::vector<double> periods;
    for (const QJsonValue &e : j.toArray()) {
      if (!e.isDouble()) return doc.refuse(what(name));
      periods.push_back(e.toDouble());
    }
    if (!validReturnPeriods(periods)) return doc.refuse(what(name));
    v = std::move(periods);
  }
  void operator()(const char *name, LevelArray<LevelStyleRecord> &v, Range = {}) {
    const QJsonValue j = named(name);
    if (j.isUndefined()) return;
    const QJsonArray a = j.toArray();
    if (!j.isArray() || a.size() != kMaxLevels) return doc.refuse(what(name));
    for (int level = 1; level <= kMaxLevels; ++level) {
      const QJsonValue e = a[level - 1];
      if (!e.isObject()) return doc.refuse(what(name));
      // Unlike a setting's own key, Mark and Color must both be present: a missing one reads as
      // undefined, which integerOf refuses. The refusal names the whole setting, not the level.
      const QJsonObject o = e.toObject();
      v[level].Mark =
          static_cast<PointMark>(doc.integerOf(o.value(QLatin1String("Mark")), what(name), -32768, 32767));
      // The upper limit 0xFFFFFF keeps a colour within 24 bits.
      v[level].Color =
          static_cast<Colour>(doc.integerOf(o.value(QLatin1String("Color")), what(name), 0, 0xFFFFFF));
    }
  }
};

QString levelWhat(int level, const char *item) {
  return Tx::tr("水準%1の%2").arg(level).arg(QLatin1String(item));
}

// Needs settings that are already read and accepted, since LevelCount, DataFormat and DataSize
// decide what a level may hold. On a refusal it returns what it has so far, and the caller must
// test the reader before using it.
ProjectLevel readLevel(DocumentReader &doc, const QJsonValue &v, int level, const PlotSettings &s) {
  ProjectLevel out;
  if (!v.isObject()) {
    doc.refuse(Tx::tr("水準%1").arg(level));
    return out;
  }
  const QJsonObject o = v.toObject();
  // Any format from 0 to 4 is accepted for a level above LevelCount; up to LevelCount it must also
  // equal DataFormat.
  out.format = static_cast<std::int16_t>(
      doc.integerOf(o.value(QLatin1String("format")), levelWhat(level, "format"), 0, 4));
  // The levels the settings lay out have the settings' format.
  if (level <= s.LevelCount && out.format != s.DataFormat) doc.refuse(levelWhat(level, "format"));
  // The only optional item of a level: without it the default of ProjectLevel stays, but a value
  // that is not true or false is refused.
  const QJsonValue unsaved = o.value(QLatin1String("unsaved"));
  if (!unsaved.isUndefined()) {
    if (!unsaved.isBool()) doc.refuse(levelWhat(level, "unsaved"));
    out.unsaved = unsaved.toBool();
  }
  const QJsonValue rowsValue = o.value(QLatin1String("rows"));
  const QJsonArray rows = rowsValue.toArray();
  // A level holds DataSize rows at most; one never laid out holds none.
  if (!rowsValue.isArray() || rows.size() > (out.format == 0 ? 0 : s.DataSize)) {
    doc.refuse(levelWhat(level, "rows"));
  }
  // Leaves before the reserve, so the memory set aside is for a row count already checked against
  // DataSize.
  if (doc.refused()) return out;
  out.rows.reserve(static_cast<size_t>(rows.size()));
  for (qsizetype i = 0; i < rows.size() && !doc.refused(); ++i) {
    const QString what = Tx::tr("水準%1の%2行目").arg(level).arg(i + 1);
    const QJsonValue r = rows[i];
    const QJsonArray cells = r.toArray();
    // A row is exactly three cells in the order writeProject gives them: value, count, mark.
    if (!r.isArray() || cells.size() != 3) {
      doc.refuse(what);
      break;
    }
    DataFileRow row;
    row.value = doc.singleOf(cells[0], what);
    row.count = static_cast<std::int32_t>(doc.integerOf(
        cells[1], what, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    row.mark = doc.stringOf(cells[2], what);
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace

// The base supplies the values of settings the document does not name. The returned project is
// either complete or absent, because each stage ends with a test for a refusal.
Result<Project> readProject(const QByteArray &bytes, const PlotSettings &base) {
  if (bytes.size() > kMaxProjectBytes)
    return Result<Project>::failed(Tx::tr("プロジェクトファイルが大きすぎます。"));
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // A syntax error is reported at its position counted from 1, so offset 41 shows as 42.
  // Well-formed JSON that is not an object has no error position and is reported at byte 1.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    return Result<Project>::failed(Tx::tr("プロジェクトファイルではないか、壊れています。\n(%1 バイト目)")
                                       .arg(error.error != QJsonParseError::NoError ? error.offset + 1 : 1));
  }
  const QJsonObject root = doc.object();
  if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName)) {
    return Result<Project>::failed(Tx::tr("プロジェクトファイルではありません。"));
  }
  DocumentReader reader;
  const QJsonValue version = root.value(QLatin1String("version"));
  const long long v =
      reader.integerOf(version, QStringLiteral("version"), 1, std::numeric_limits<std::int32_t>::max());
  // The version is settled before the settings are looked at, so a document of a later version
  // gets the message about its version and not a complaint about some setting. Versions below the
  // present one go through the same reading.
  if (reader.refused()) return Result<Project>::failed(reader.refusal());
  if (v > kProjectVersion) {
    return Result<Project>::failed(
        Tx::tr("このプロジェクトファイルは新しい版 (%1) のため開けません。この版で開けるのは版 %2 までです。")
            .arg(v)
            .arg(kProjectVersion));
  }

  Project p;
  // Copied before the settings are visited, since the reader only overwrites what the document
  // names.
  p.settings = base;
  const QJsonValue settings = root.value(QLatin1String("settings"));
  const QJsonObject settingsObject = settings.toObject();
  if (!settings.isObject()) reader.refuse(QStringLiteral("settings"));
  forEachSetting(p.settings, SettingReader{settingsObject, reader});
  // Every mark contains the empty text: with an empty symbol every row
  // would count as censored.
  if (p.settings.CensorMark.isEmpty()) reader.refuse(QStringLiteral("settings.CensorMark"));
  // The steps below use LevelCount, DataFormat and DataSize as limits, so they must not run on
  // refused settings. The test for an empty symbol above also covers one that came from the base.
  if (reader.refused()) return Result<Project>::failed(reader.refusal());

  p.heading = reader.stringOf(root.value(QLatin1String("heading")), QStringLiteral("heading"));
  p.currentLevel = static_cast<std::int16_t>(reader.integerOf(
      root.value(QLatin1String("currentLevel")), QStringLiteral("currentLevel"), 1, p.settings.LevelCount));

  const QJsonValue levels = root.value(QLatin1String("levels"));
  const QJsonArray levelArray = levels.toArray();
  // The list has kMaxLevels elements whatever LevelCount is, which is how writeProject lays it
  // out.
  if (!levels.isArray() || levelArray.size() != kMaxLevels) reader.refuse(QStringLiteral("levels"));
  for (int level = 1; level <= kMaxLevels && !reader.refused(); ++level)
    p.levels[level] = readLevel(reader, levelArray[level - 1], level, p.settings);
  if (reader.refused()) return Result<Project>::failed(reader.refusal());
  return p;
}

// Builds the text by hand, which fixes the order of the keys and puts each row on its own line.
// What it writes has to stay within what readProject accepts, so a change to one usually needs the
// other.
QByteArray writeProject(const Project &p) {
  std::string out;
  size_t rows = 0;
  for (const ProjectLevel &l : p.levels) rows += l.rows.size();
  // An estimate only, to save reallocations on large data; the text grows past it if the rows are
  // longer.
  out.reserve(4096 + rows * 24);
  out += "{\n  \"format\": \"";
  out += kFormatName;
  out += "\",\n  \"version\": ";
  appendInteger(out, kProjectVersion);
  out += ",\n  \"settings\": {";
  forEachSetting(p.settings, SettingWriter{out});
  out += "\n  },\n  \"heading\": ";
  appendString(out, p.heading);
  out += ",\n  \"currentLevel\": ";
  appendInteger(out, p.currentLevel);
  out += ",\n  \"levels\": [";
  for (int level = 1; level <= kMaxLevels; ++level) {
    const ProjectLevel &l = p.levels[level];
    out += level > 1 ? ",\n    {" : "\n    {";
    out += "\"format\": ";
    appendInteger(out, l.format);
    out += ", \"unsaved\": ";
    out += l.unsaved ? "true" : "false";
    out += ", \"rows\": [";
    bool first = true;
    for (const DataFileRow &r : l.rows) {
      out += first ? "\n      [" : ",\n      [";
      first = false;
      // Infinities are not kept for rows, because readLevel refuses a value beyond the single
      // range.
      appendSingle(out, r.value);
      out.push_back(',');
      appendInteger(out, r.count);
      out.push_back(',');
      appendString(out, r.mark);
      out.push_back(']');
    }
    // A level without rows closes on the same line as "rows": []; otherwise the bracket goes on a
    // line of its own.
    out += first ? "]}" : "\n    ]}";
  }
  out += "\n  ]\n}\n";
  // The constructor copies the bytes, so the result does not depend on the local text.
  return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

Result<QByteArray> loadProjectBytes(const QString &path) {
  const QFileInfo info(path);
  // False for a directory as well as for a missing path, so both give the same message.
  if (!info.isFile())
    return Result<QByteArray>::failed(Tx::tr("プロジェクトファイルがありません。\n%1").arg(path));
  if (info.size() > kMaxProjectBytes)
    return Result<QByteArray>::failed(Tx::tr("プロジェクトファイルが大きすぎます。"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Result<QByteArray>::failed(
        Tx::tr("プロジェクトファイルを読めません。\n%1\n(%2)").arg(path, file.errorString()));
  }
  // Asks for one byte more than the limit, so a file that grew after the size test, or whose size
  // was reported too small, is noticed without reading all of it.
  QByteArray bytes = file.read(kMaxProjectBytes + 1);
  if (bytes.size() > kMaxProjectBytes)
    return Result<QByteArray>::failed(Tx::tr("プロジェクトファイルが大きすぎます。"));
  return bytes;
}

Result<Project> readProjectFile(const QString &path, const PlotSettings &base) {
  const Result<QByteArray> bytes = loadProjectBytes(path);
  if (!bytes) return Result<Project>::failed(bytes.status());
  return readProject(*bytes, base);
}

// Goes by the LevelCount, DataSize, DataFormat and FailureMark in s, not by p.settings, so s must
// already hold the values meant for these rows. Returns an empty text when nothing was cut.
QString storeProjectLevels(SharedState &s, const Project &p) {
  QString notice;
  const int levels = std::clamp<int>(s.LevelCount, 1, kMaxLevels);
  for (int level = 1; level <= levels; ++level) {
    const std::vector<DataFileRow> &rows = p.levels[level].rows;
    std::int32_t n = static_cast<std::int32_t>(rows.size());
    // With DataSize 100 and 120 rows, the first 100 are stored and the next free row becomes 101.
    if (n > s.DataSize) {
      notice =
          Tx::tr("水準%1のデータ数は %2です。[データ入力可能数=%3] 余分なデータを削除して処理を続けます。")
              .arg(level)
              .arg(formatNumber(n, u"###0"), formatNumber(s.DataSize, u"###0"));
      n = s.DataSize;
    }
    for (std::int32_t r = 1; r <= n; ++r) {
      // Rows count from 1 in the shared arrays and from 0 in the vector.
      const DataFileRow &row = rows[static_cast<size_t>(r - 1)];
      s.LevelValue(r, level) = row.value;
      const ColumnLayout columns = ColumnLayout::ofFormat(s.DataFormat);
      // A format without a count column counts each row once, and one without a mark column gives
      // each row the failure mark, whatever the document holds in those cells.
      s.LevelCountOf(r, level) = columns.hasCount() ? row.count : 1;
      s.LevelMark(r, level) = columns.hasMark() ? row.mark : s.FailureMark;
    }
    // One past the last stored row; an empty level gets 1.
    s.LevelNextRow[level] = n + 1;
  }
  return notice;
}

// The extension alone is enough, whether or not the file exists. For another name the start of the
// content decides, and a file that cannot be opened is simply not a project.
bool isProjectFile(const QString &path) {
  if (path.endsWith(QStringLiteral(".velkproj"), Qt::CaseInsensitive)) return true;
  QFile file(path);
  return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && looksLikeProject(file.peek(4096));
}

// A quick guess from the first character that is not blank, after an optional UTF-8 byte order
// mark; it does not parse, so other JSON objects pass too and readProject has the final word.
// Empty or wholly blank input gives false.
bool looksLikeProject(const QByteArray &bytes) {
  QByteArrayView rest(bytes);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  for (const char c : rest) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

}  // namespace velk
