#include "cli/PlotCommand.h"

#include "analysis/AxisRange.h"
#include "analysis/LifeDistributions.h"
#include "analysis/LikelihoodRatio.h"
#include "analysis/TestPlanning.h"
#include "core/Colours.h"
#include "core/CsvImport.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "core/Language.h"
#include "core/LevelFiles.h"
#include "core/NumberText.h"
#include "core/Project.h"
#include "core/Prompts.h"
#include "core/SettingTable.h"
#include "core/SettingsStore.h"
#include "render/DrawingRecord.h"
#include "render/ImageSurface.h"
#include "render/PictureExport.h"
#include "render/PictureFile.h"
#include "render/Plot.h"
#include "render/PlotFont.h"
#include "render/RegionPicture.h"
#include "render/ReportCells.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PlotCommand)
};
}  // namespace

namespace {

// Every message goes to standard error as its own text; questions cannot be
// asked, so they are shown and answered Cancel.
class StreamPrompts : public UnattendedPrompts {
 public:
  explicit StreamPrompts(QTextStream &err) : err_(err) {}
  void message(const QString &text, const QString &, Icon) override { show(text); }
  bool confirm(const QString &text, const QString &, Icon) override {
    show(text);
    return false;
  }

  void show(const QString &text) {
    err_ << text << Qt::endl;
    ++shown_;
  }
  // A note about what the paper shows: printed, not counted.
  void note(const QString &text) { err_ << text << Qt::endl; }
  int shown() const { return shown_; }

 private:
  QTextStream &err_;
  int shown_ = 0;
};

// A usage error met while the options are parsed. It stops the parse at
// the first bad value from inside an option's effect and never leaves
// parseRequest, which reports it as a failed Result.
struct UsageError {
  QString text;
};

// What --lang asked for: a language, or the value it could not take (kept
// as text, since its message can only be made once the language is set).
struct LanguageOption {
  std::optional<Language> chosen;
  QString refused;
};

// The language the command speaks: --lang ja|en, else the locale's. The
// option is looked for before anything else is read, so that every text,
// usage errors and the help too, is in it.
LanguageOption requestedLanguage(const QStringList &args) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    QString value;
    if (a == QStringLiteral("--lang") || a == QStringLiteral("-lang")) {
      if (i + 1 >= args.size()) return {};
      value = args[i + 1];
    } else if (a.startsWith(QStringLiteral("--lang=")) || a.startsWith(QStringLiteral("-lang="))) {
      value = a.mid(a.indexOf(u'=') + 1);
    } else if (a == QStringLiteral("--")) {
      break;
    } else {
      continue;
    }
    Language language = Language::Japanese;
    if (!languageFromCode(value, &language)) return {std::nullopt, value};
    return {language, {}};
  }
  return {};
}

int choice(const QString &value, const QString &option, std::initializer_list<const char16_t *> names) {
  int i = 1;
  for (const char16_t *n : names) {
    if (value == QString::fromUtf16(n)) return i;
    ++i;
  }
  throw UsageError{Tx::tr("--%1 の値が正しくありません: %2").arg(option, value)};
}

int integerIn(const QString &value, const QString &option, int lo, int hi) {
  bool ok = false;
  const int v = value.toInt(&ok);
  if (!ok || v < lo || v > hi) {
    throw UsageError{
        Tx::tr("--%1 には %2〜%3 の整数を指定してください: %4").arg(option).arg(lo).arg(hi).arg(value)};
  }
  return v;
}

double numberOf(const QString &value, const QString &option) {
  const std::optional<double> d = parseDecimal(value);
  if (!d) throw UsageError{Tx::tr("--%1 には数値を指定してください: %2").arg(option, value)};
  return *d;
}

float singleOf(const QString &value, const QString &option) {
  const std::optional<float> f = toSingle(numberOf(value, option));
  if (!f) throw UsageError{Tx::tr("--%1 には数値を指定してください: %2").arg(option, value)};
  return *f;
}

}  // namespace

bool loadLevels(SharedState &s, const QStringList &files, bool formatFromFirstFile, Prompts &prompts) {
  s.LevelCount = static_cast<std::int16_t>(std::min<qsizetype>(files.size(), kMaxLevels));
  for (int level = 1; level <= s.LevelCount; ++level) {
    const QString &path = files[level - 1];
    const Status load = loadLevelFile(s, level, path, level == 1 && formatFromFirstFile);
    if (!load.message().isEmpty()) {
      prompts.message(Tx::tr("%1: %2").arg(path, load.message()), s.AppTitle);
    }
    if (!load) return false;
  }
  return true;
}

namespace {

// The shortest decimal that reads back as the single v ("0.1", "1e-06").
QString shortestText(float v) {
  std::array<char, 64> buf{};
  const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return r.ec == std::errc() ? QString::fromLatin1(buf.data(), r.ptr - buf.data()) : QString::number(v);
}

QString reportValue(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return QString::fromLatin1(buf);
}

}  // namespace

namespace {

// A single argument that is a project file: its settings become the
// command's before the options apply. Done without a project for a data
// file; refused when the project cannot be read.
Result<std::optional<Project>> projectArgument(const QStringList &files, const SharedState &s) {
  const std::optional<Project> none;
  if (files.size() != 1) return none;
  QFile file(files[0]);
  if (!QFileInfo(files[0]).isFile() || !file.open(QIODevice::ReadOnly)) return none;
  if (!looksLikeProject(file.peek(4096))) return none;
  file.close();
  Result<Project> p = readProjectFile(files[0], s);
  if (!p) return Result<std::optional<Project>>::failed(p.status());
  return std::optional<Project>(std::move(*p));
}

QString projectHelpText() {
  return Tx::tr(
      "\n"
      "velk-plot [オプション] PROJECT.velkproj\n"
      "  プロジェクトファイル 1 つを指定すると、その設定と水準でプロットします。\n"
      "  コマンドラインのオプションはプロジェクトの設定より優先します。\n");
}

QString testNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return QString::fromLatin1(buf);
}

}  // namespace

QString comparisonTable(const LevelComparison &cmp) {
  QString text = QStringLiteral("test\tlevels\tstatistic\tdf\tp\n");
  QStringList levels;
  for (const int level : cmp.levels) levels << QString::number(level);
  const QString levelText = levels.isEmpty() ? QStringLiteral("-") : levels.join(u',');
  const std::pair<const char *, const LevelTest *> tests[] = {{"same_distribution", &cmp.sameDistribution},
                                                              {"same_shape", &cmp.sameShape}};
  for (const auto &[name, t] : tests) {
    text += QString::fromLatin1(name) + u'\t' + levelText;
    if (t->ok) {
      text += u'\t' + testNumber(t->statistic) + u'\t' + QString::number(t->df) + u'\t' + testNumber(t->p) +
              u'\n';
    } else {
      text += QStringLiteral("\t-\t-\t-\n");
    }
  }
  return text;
}

QString pointsTable(const std::vector<LevelReport> &reports) {
  QString text = QStringLiteral("level\tvalue\tF\tlower\tupper\n");
  for (const LevelReport &r : reports) {
    // Beta-binomial bounds give each point the bounds of its F.
    const RankBounds &bounds = r.analysis.rankBounds;
    for (size_t i = 0; i < r.plotted.size(); ++i) {
      const LevelReport::Point &p = r.plotted[i];
      text += QString::number(r.level) + u'\t' + shortestText(p.value) + u'\t' + shortestText(p.F);
      if (bounds.ok && i < bounds.points.size()) {
        text += u'\t' + shortestText(static_cast<float>(bounds.points[i].lowerF)) + u'\t' +
                shortestText(static_cast<float>(bounds.points[i].upperF));
      } else {
        text += QStringLiteral("\t-\t-");
      }
      text += u'\n';
    }
  }
  return text;
}

namespace {

// "--compare": the tests after the report; a note when fewer than two
// levels have a maximum-likelihood fit.
void printComparison(const std::vector<LevelReport> &reports, QTextStream &out, StreamPrompts &prompts) {
  const LevelComparison cmp = compareReportedLevels(reports);
  out << comparisonTable(cmp);
  out.flush();
  if (cmp.thresholdsDiffer)
    prompts.show(Tx::tr("水準ごとにしきい値が違うため、水準を比較できません。"));
  else if (cmp.levels.size() < 2)
    prompts.show(Tx::tr("水準の比較には最尤法で当てはめた水準が 2 つ以上必要です。"));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The request: what one run asks for, read from the arguments before any
// file is touched.

struct PlotRequest {
  QStringList files;
  QString output;      // -o: the picture's name; empty for none
  QString pointsFile;  // --points; empty for none
  bool report = false;
  bool compare = false;
  bool returnLevels = false;  // --return-periods
  bool rankFits = false;      // --rank-fits
  bool help = false;
  bool formatGiven = false;  // --format; otherwise the first file's format
  // --xmin auto, --xmax auto: the side is chosen from the data once the
  // levels are loaded.
  bool autoXMin = false;
  bool autoXMax = false;
  QSize pixels{1280, 832};
  // --plan-zero-failure: the plan's inputs (reliability and confidence as
  // fractions), and the line it prints in place of a plot.
  struct ZeroFailure {
    bool asked = false;
    std::optional<double> reliability, confidence, shape, lifetimes;
    std::optional<std::int64_t> units;
  } plan;
  QString planLine;
  // CSV files: the columns named by --columns (role to name), and the
  // block maxima of --block-maxima with --date-column.
  std::vector<std::pair<QString, QString>> columns;
  BlockKind blockKind = BlockKind::None;
  int blockDays = 0;
  QString dateColumn;
  bool dropShortBlocks = false;
  bool fixedShapeGiven = false;  // --fixed-shape: refused where it cannot apply
  bool thresholdGiven = false;   // --threshold other than none: the same
  // So are these.
  std::vector<const FlagEntry *> flagsGiven;
  // What the options choose, applied in order over the preferences or a
  // project's settings.
  std::vector<std::function<void(PlotSettings &)>> settings;

  void set(std::function<void(PlotSettings &)> change) { settings.push_back(std::move(change)); }
};

// One option: its name, the name of its value (empty for a switch), its
// description in the help (lines after the first are continued below it)
// and what its value does to the request. The help is made from this list,
// so an option and its description cannot part; the options of coded
// settings are made from the settings table (SettingTable.h).
struct OptionSpec {
  QString name;
  QString valueName;  // empty: a switch
  const char *description;
  std::function<void(const QString &value, PlotRequest &r)> apply;
};

// The code a value of a coded setting's option stands for: a whole number
// within the setting's range where its words are numbers, else one of its
// words exactly; a usage error otherwise.
std::int16_t codeOfOption(const SettingEntry &entry, const QString &value) {
  const QString option = QLatin1String(entry.option);
  if (entry.readsAsRange()) {
    const auto code = static_cast<std::int16_t>(integerIn(value, option, entry.min, entry.max));
    if (!entry.valid(code)) throw UsageError{Tx::tr("--%1 の値が正しくありません: %2").arg(option, value)};
    return code;
  }
  for (const SettingChoice &c : entry.choices) {
    if (value == QLatin1String(c.word)) return c.code;
  }
  throw UsageError{Tx::tr("--%1 の値が正しくありません: %2").arg(option, value)};
}

// The option of a coded setting of the table.
OptionSpec codedOption(SettingId id) {
  const SettingEntry &entry = setting(id);
  return {QLatin1String(entry.option), entry.wordList(), entry.help,
          [&entry](const QString &v, PlotRequest &r) {
            const std::int16_t code = codeOfOption(entry, v);
            r.set([&entry, code](PlotSettings &p) { p.*(entry.field) = code; });
          }};
}

const std::vector<OptionSpec> &options() {
  static const std::vector<OptionSpec> list = [] {
    std::vector<OptionSpec> o;
    o.push_back({QStringLiteral("o"), QStringLiteral("PATH"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "プロット画像をこの名前で保存 (.png で終われば PNG、\n"
                                   ".svg で SVG、.pdf で PDF (A4 横)、それ以外は\n"
                                   "名前のまま Windows ビットマップ)"),
                 [](const QString &v, PlotRequest &r) { r.output = v; }});
    o.push_back({QStringLiteral("report"), QString(),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "標準出力に水準ごとの結果を表示 (タブ区切り:\n"
                                   "level method points alpha u mean variance r\n"
                                   "shape scale fit loglik blife blife_lower blife_upper\n"
                                   "ad ad_p ... dist mu sigma threshold; shape と scale は\n"
                                   "対数尺の m と η、普通尺では -。mu と sigma は分布の\n"
                                   "位置と尺度 (対数尺では ln x の)。当てはまらない値は -)"),
                 [](const QString &, PlotRequest &r) { r.report = true; }});
    // The data format: without the option, the first file's.
    OptionSpec format = codedOption(SettingId::DataFormat);
    format.apply = [apply = format.apply](const QString &v, PlotRequest &r) {
      apply(v, r);
      r.formatGiven = true;
    };
    o.push_back(format);
    for (const SettingId id :
         {SettingId::DistKind, SettingId::TieMethod, SettingId::Weighting, SettingId::YRange})
      o.push_back(codedOption(id));
    o.push_back({QStringLiteral("xmin"), QStringLiteral("V|auto"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "X 軸の最小値 (既定 0)。auto: 全水準のデータから\n"
                                   "きりのよい値 (対数尺では 10 のべき乗)"),
                 [](const QString &v, PlotRequest &r) {
                   r.autoXMin = v == QStringLiteral("auto");
                   if (r.autoXMin) return;
                   const float x = singleOf(v, QStringLiteral("xmin"));
                   r.set([x](PlotSettings &p) { p.XMin = x; });
                 }});
    o.push_back({QStringLiteral("xmax"), QStringLiteral("V|auto"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "X 軸の最大値 (既定 100)。auto: 全水準のデータから\n"
                                   "きりのよい値 (対数尺では 10 のべき乗)"),
                 [](const QString &v, PlotRequest &r) {
                   r.autoXMax = v == QStringLiteral("auto");
                   if (r.autoXMax) return;
                   const float x = singleOf(v, QStringLiteral("xmax"));
                   r.set([x](PlotSettings &p) { p.XMax = x; });
                 }});
    o.push_back(
        {QStringLiteral("xscale"), QStringLiteral("linear|log"),
         QT_TRANSLATE_NOOP("velk::PlotCommand",
                           "X 軸の尺: 普通尺 (既定) / 対数尺 (最小値分布で\n"
                           "ワイブル確率紙、最大値分布でフレシェ確率紙)"),
         [](const QString &v, PlotRequest &r) {
           const int k = choice(v, QStringLiteral("xscale"), {u"linear", u"log"});
           r.set([k](PlotSettings &p) { p.XScaleKind = k == 2 ? XScale::Logarithmic : XScale::Normal; });
         }});
    o.push_back({QStringLiteral("unit"), QStringLiteral("TEXT"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand", "X 軸の単位 (既定 hr)"),
                 [](const QString &v, PlotRequest &r) { r.set([v](PlotSettings &p) { p.XUnit = v; }); }});
    o.push_back({QStringLiteral("censor-mark"), QStringLiteral("TEXT"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand", "打切り記号 (既定 o)"),
                 [](const QString &v, PlotRequest &r) {
                   if (v.isEmpty()) throw UsageError{Tx::tr("--censor-mark に空の記号は指定できません。")};
                   r.set([v](PlotSettings &p) { p.CensorMark = v; });
                 }});
    o.push_back(codedOption(SettingId::BackMode));
    o.push_back(codedOption(SettingId::DataSize));
    o.push_back({QStringLiteral("size"), QStringLiteral("WxH"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "画像の大きさ (ピクセル、既定 1280x832。SVG では\n"
                                   "同じ数の CSS ピクセル、PDF には効きません)"),
                 [](const QString &v, PlotRequest &r) {
                   static const QRegularExpression wxh(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
                   const QRegularExpressionMatch m = wxh.match(v);
                   const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
                   const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
                   if (w < 64 || h < 64 || w > 8192 || h > 8192) {
                     throw UsageError{
                         Tx::tr("--size には 64〜8192 の幅と高さを WxH の形で指定してください: %1").arg(v)};
                   }
                   r.pixels = QSize(w, h);
                 }});
    o.push_back(codedOption(SettingId::FitMethod));
    // One option for two settings: whether bounds are drawn, and their
    // level.
    const SettingEntry &confidence = setting(SettingId::BoundsPercent);
    o.push_back({QLatin1String(confidence.option), QStringLiteral("none|") + confidence.wordList(),
                 confidence.help, [&confidence](const QString &v, PlotRequest &r) {
                   if (v == QStringLiteral("none")) {
                     r.set([](PlotSettings &p) { p.BoundsShown = false; });
                     return;
                   }
                   const std::int16_t percent = codeOfOption(confidence, v);
                   r.set([percent](PlotSettings &p) {
                     p.BoundsShown = true;
                     p.BoundsPercent = percent;
                   });
                 }});
    for (const SettingId id : {SettingId::BoundsMethod, SettingId::BLifePercent, SettingId::Censoring,
                               SettingId::Positions, SettingId::Ranks, SettingId::Regression})
      o.push_back(codedOption(id));
    for (const FlagEntry &flag : flagTable()) {
      o.push_back(
          {QLatin1String(flag.option), QString(), flag.help, [&flag](const QString &, PlotRequest &r) {
             r.set([field = flag.field](PlotSettings &p) { p.*field = true; });
             r.flagsGiven.push_back(&flag);
           }});
    }
    o.push_back({QStringLiteral("columns"), QStringLiteral("ROLE=NAME,..."),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "CSV ファイル (.csv、1 行目が列名) の列: value=列名 に\n"
                                   "count=, mark=, level= を続ける (値だけなら形式 1、記号つきで 2、\n"
                                   "個数と記号で 3、--format 4 で区間データ)。level の列が\n"
                                   "あれば、その値ごとに水準になる (現れた順、5 つまで)"),
                 [](const QString &v, PlotRequest &r) {
                   for (const QString &part : v.split(u',', Qt::SkipEmptyParts)) {
                     const qsizetype eq = part.indexOf(u'=');
                     const QString role = part.left(eq).trimmed();
                     if (eq < 1 || part.mid(eq + 1).trimmed().isEmpty() ||
                         !QStringList{QStringLiteral("value"), QStringLiteral("count"),
                                      QStringLiteral("mark"), QStringLiteral("level")}
                              .contains(role))
                       throw UsageError{Tx::tr("--columns の指定が正しくありません: %1").arg(part)};
                     r.columns.emplace_back(role, part.mid(eq + 1).trimmed());
                   }
                   if (std::none_of(r.columns.begin(), r.columns.end(),
                                    [](const auto &c) { return c.first == QLatin1String("value"); }))
                     throw UsageError{Tx::tr("--columns には value=列名 を含めてください。")};
                 }});
    o.push_back(
        {QStringLiteral("block-maxima"), QStringLiteral("year|month|DAYS"),
         QT_TRANSLATE_NOOP("velk::PlotCommand",
                           "CSV の日付つきの系列を暦年、暦月、または最初の日付から\n"
                           "DAYS 日ごとのブロックに分け、その最大値 (最小値分布では\n"
                           "最小値) を水準にする (--date-column が必要)"),
         [](const QString &v, PlotRequest &r) {
           if (v == QLatin1String("year")) {
             r.blockKind = BlockKind::Year;
           } else if (v == QLatin1String("month")) {
             r.blockKind = BlockKind::Month;
           } else {
             bool ok = false;
             r.blockDays = v.toInt(&ok);
             if (!ok || r.blockDays < 1)
               throw UsageError{
                   Tx::tr("--block-maxima には year, month か 1 以上の日数を指定してください: %1").arg(v)};
             r.blockKind = BlockKind::Days;
           }
         }});
    o.push_back(
        {QStringLiteral("date-column"), QStringLiteral("NAME"),
         QT_TRANSLATE_NOOP("velk::PlotCommand", "--block-maxima の日付の列 (2024-03-01 か 2024/03/01)"),
         [](const QString &v, PlotRequest &r) { r.dateColumn = v; }});
    o.push_back({QStringLiteral("short-blocks"), QStringLiteral("keep|drop"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "観測が中央のブロックの半分に満たないブロック (端の年や月) を\n"
                                   "残す (既定) か除く。どちらでも標準エラーに一覧を出す"),
                 [](const QString &v, PlotRequest &r) {
                   if (v != QLatin1String("keep") && v != QLatin1String("drop"))
                     throw UsageError{
                         Tx::tr("--short-blocks には keep か drop を指定してください: %1").arg(v)};
                   r.dropShortBlocks = v == QLatin1String("drop");
                 }});
    o.push_back({QStringLiteral("points"), QStringLiteral("FILE"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand", "打点をタブ区切りで書き出し (level value F)"),
                 [](const QString &v, PlotRequest &r) {
                   if (v.isEmpty()) throw UsageError{Tx::tr("--points にはファイル名を指定してください。")};
                   r.pointsFile = v;
                 }});
    o.push_back({QStringLiteral("compare"), QString(),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "最尤法で当てはめた水準の比較 (尤度比検定) を報告の後に\n"
                                   "タブ区切りで表示: test levels statistic df p\n"
                                   "(same_distribution: 全水準が同じ分布、\n"
                                   "same_shape: 全水準が同じ形状)"),
                 [](const QString &, PlotRequest &r) { r.compare = true; }});
    o.push_back({QStringLiteral("rank-fits"), QString(),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "水準ごとに寿命分布を最尤法で当てはめ、AICc の小さい順に\n"
                                   "報告の後にタブ区切りで表示: level dist xscale threshold\n"
                                   "mu sigma loglik aicc bic ad rank (dist は max, min, normal,\n"
                                   "logistic, exponential。mu と sigma は x − γ か ln(x − γ) の\n"
                                   "位置と尺度、exponential では γ と θ。打切りは寿命データと\n"
                                   "して読む。当てはまらない値は -)"),
                 [](const QString &, PlotRequest &r) { r.rankFits = true; }});
    o.push_back(
        {QStringLiteral("return-periods"), QStringLiteral("T,T,..."),
         QT_TRANSLATE_NOOP("velk::PlotCommand",
                           "再現期間 T (1 より大きい数、カンマ区切り) ごとの再現レベル\n"
                           "(最大値分布では 1 ブロックで超える確率が 1/T の値、\n"
                           "最小値分布では下回る確率が 1/T の値) を報告の後に\n"
                           "タブ区切りで表示: level model T return_level lower upper\n"
                           "(信頼限界は最尤法で限界を求めるときだけ)"),
         [](const QString &v, PlotRequest &r) {
           const std::optional<std::vector<double>> periods = parseReturnPeriods(v);
           if (!periods) {
             throw UsageError{
                 Tx::tr(
                     "--return-periods には 1 より大きい数を 20 個までカンマで区切って指定してください: %1")
                     .arg(v)};
           }
           r.returnLevels = true;
           r.set([periods = *periods](PlotSettings &p) { p.ReturnPeriods = periods; });
         }});
    o.push_back({QStringLiteral("fixed-shape"), QStringLiteral("B"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "形状パラメータ β を固定 (Weibayes): ワイブル用紙\n"
                                   "(--dist min --censoring right --xscale log) で --fit mle\n"
                                   "のとき。η は全個体から、限界は χ²。報告に\n"
                                   "scale_lower scale_upper を加える"),
                 [](const QString &v, PlotRequest &r) {
                   const std::optional<float> shape = fixedShapeOf(v);
                   if (!shape || *shape == 0) {
                     throw UsageError{
                         Tx::tr("--fixed-shape には 0 より大きく 100 以下の数を指定してください: %1").arg(v)};
                   }
                   r.fixedShapeGiven = true;
                   r.set([shape = *shape](PlotSettings &p) { p.FixedShape = shape; });
                 }});
    o.push_back({QStringLiteral("threshold"), QStringLiteral("none|fit|VALUE"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "しきい値 γ: なし (既定)、最尤推定 (fit)、または値。\n"
                                   "ワイブル用紙と対数正規用紙 (--xscale log) では t - γ\n"
                                   "を描いて当てはめる。指数用紙 (線形軸) では値だけ。\n"
                                   "報告の列 threshold に γ"),
                 [](const QString &v, PlotRequest &r) {
                   const QString word = v.trimmed();
                   if (word == QStringLiteral("none")) {
                     r.thresholdGiven = false;
                     r.set([](PlotSettings &p) { p.Threshold = ThresholdCode::None; });
                     return;
                   }
                   r.thresholdGiven = true;
                   if (word == QStringLiteral("fit")) {
                     r.set([](PlotSettings &p) { p.Threshold = ThresholdCode::Fitted; });
                     return;
                   }
                   const std::optional<float> gamma = thresholdValueOf(word);
                   if (!gamma)
                     throw UsageError{
                         Tx::tr("--threshold には none、fit または数を指定してください: %1").arg(v)};
                   r.set([gamma = *gamma](PlotSettings &p) {
                     p.Threshold = ThresholdCode::Given;
                     p.ThresholdValue = gamma;
                   });
                 }});
    // Pivotal bounds: how many samples, and the generator's seed.
    const auto wholeOption = [](const char *name, const char *valueName, const char *help, std::int32_t lo,
                                std::int32_t hi, std::int32_t PlotSettings::*field) {
      return OptionSpec{
          QLatin1String(name), QLatin1String(valueName), help,
          [name, lo, hi, field](const QString &v, PlotRequest &r) {
            const std::optional<std::int32_t> n = wholeNumberIn(v, lo, hi);
            if (!n) {
              throw UsageError{Tx::tr("--%1 には %2 から %3 までの整数を指定してください: %4")
                                   .arg(QLatin1String(name), QString::number(lo), QString::number(hi), v)};
            }
            r.set([n = *n, field](PlotSettings &p) { p.*field = n; });
          }};
    };
    o.push_back(wholeOption("simulations", "N",
                            QT_TRANSLATE_NOOP("velk::PlotCommand",
                                              "ピボタル限界で水準ごとに発生させる標本の数\n"
                                              "(100〜100000、既定 2000)"),
                            kMinSimulations, kMaxSimulations, &PlotSettings::Simulations));
    o.push_back(wholeOption("seed", "S",
                            QT_TRANSLATE_NOOP("velk::PlotCommand",
                                              "ピボタル限界の乱数の種 (0〜2147483647、既定 1)。\n"
                                              "同じ種なら同じ限界"),
                            0, kMaxSeed, &PlotSettings::Seed));
    // Planning a zero-failure test: no data files, one line out.
    o.push_back({QStringLiteral("plan-zero-failure"), QString(),
                 QT_TRANSLATE_NOOP("velk::PlotCommand",
                                   "無故障試験の計画 (データファイルなし): --reliability,\n"
                                   "--confidence, --shape と --lifetimes から台数を\n"
                                   "(units N)、--test-units から寿命倍数を (lifetimes L) 表示。\n"
                                   "片側の信頼水準での実証"),
                 [](const QString &, PlotRequest &r) { r.plan.asked = true; }});
    const auto planValue = [](const char *name, const char *valueName, const char *help,
                              std::optional<double> PlotRequest::ZeroFailure::*field, double scale) {
      return OptionSpec{QLatin1String(name), QLatin1String(valueName), help,
                        [name, field, scale](const QString &v, PlotRequest &r) {
                          r.plan.*field = numberOf(v, QLatin1String(name)) * scale;
                        }};
    };
    o.push_back(planValue("reliability", "R", QT_TRANSLATE_NOOP("velk::PlotCommand", "実証する信頼度 (%)"),
                          &PlotRequest::ZeroFailure::reliability, 0.01));
    o.push_back(planValue("confidence", "C",
                          QT_TRANSLATE_NOOP("velk::PlotCommand", "実証の信頼水準 (片側、%)"),
                          &PlotRequest::ZeroFailure::confidence, 0.01));
    o.push_back(planValue("shape", "B", QT_TRANSLATE_NOOP("velk::PlotCommand", "ワイブルの形状パラメータ β"),
                          &PlotRequest::ZeroFailure::shape, 1));
    o.push_back(planValue("lifetimes", "L",
                          QT_TRANSLATE_NOOP("velk::PlotCommand", "1 台の試験時間 (信頼度を示す寿命の倍数)"),
                          &PlotRequest::ZeroFailure::lifetimes, 1));
    o.push_back({QStringLiteral("test-units"), QStringLiteral("N"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand", "試験する台数"),
                 [](const QString &v, PlotRequest &r) {
                   r.plan.units = integerIn(v, QStringLiteral("test-units"), 1, 1000000000);
                 }});
    // Read before everything else (requestedLanguage), so that the help and
    // the usage errors are in it too.
    o.push_back({QStringLiteral("lang"), QStringLiteral("ja|en"),
                 QT_TRANSLATE_NOOP("velk::PlotCommand", "メッセージと説明の言語 (既定: ロケールの言語)"),
                 [](const QString &, PlotRequest &) {}});
    o.push_back({QStringLiteral("help"), QString(), QT_TRANSLATE_NOOP("velk::PlotCommand", "この説明を表示"),
                 [](const QString &, PlotRequest &r) { r.help = true; }});
    return o;
  }();
  return list;
}

// The help: the usage line, every option of the table with its
// description in a column of its own, the exit codes and the project form.
QString helpText() {
  constexpr int kColumn = 24;  // where the descriptions begin
  QString text = Tx::tr(
      "使い方: velk-plot [オプション] FILE.DAT...\n"
      "\n"
      "データファイル (.DAT) を水準 1 から順に 1 つずつ (1〜5 個) 読み込み、\n"
      "極値確率プロットを描いて画像に保存し、各水準のパラメータを出力します。\n"
      "CSV ファイル (.csv) は --columns で列を指定して読みます。\n"
      "\n"
      "オプション:\n");
  for (const OptionSpec &o : options()) {
    QString label =
        QStringLiteral("  ") + (o.name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + o.name;
    if (!o.valueName.isEmpty()) label += u' ' + o.valueName;
    // A label too long for its column keeps three blanks before the text.
    label = label.size() < kColumn - 1 ? label.leftJustified(kColumn, u' ') : label + QStringLiteral("   ");
    const QStringList lines = Tx::tr(o.description).split(u'\n');
    text += label + lines.front() + u'\n';
    for (qsizetype i = 1; i < lines.size(); ++i) text += QString(kColumn, u' ') + lines[i] + u'\n';
  }
  text += Tx::tr(
      "\n"
      "終了コード: 0 メッセージなし, 1 メッセージあり (用紙が描かれていれば\n"
      "画像は保存されます), 2 使い方の誤り。\n"
      "\n"
      "Usage: velk-plot [options] FILE.DAT... (one file per level, 1 to 5).\n"
      "Messages go to standard error; exit 0 (none), 1 (messages), 2 (usage).\n");
  return text + projectHelpText();
}

// --plan-zero-failure: the line the plan prints, "units\tN" from the
// lifetimes or "lifetimes\tL" from the units; a usage error for missing
// or out-of-range inputs.
QString planLine(const PlotRequest &r) {
  const PlotRequest::ZeroFailure &p = r.plan;
  if (!r.files.isEmpty()) throw UsageError{Tx::tr("--plan-zero-failure にはデータファイルを指定しません。")};
  if (!p.reliability || !p.confidence || !p.shape || p.lifetimes.has_value() == p.units.has_value()) {
    throw UsageError{
        Tx::tr("--plan-zero-failure には --reliability, --confidence, --shape と、\n"
               "--lifetimes か --test-units のどちらか一方を指定してください。")};
  }
  if (p.lifetimes) {
    const ZeroFailureUnits plan = zeroFailureUnits(*p.reliability, *p.confidence, *p.shape, *p.lifetimes);
    if (plan.refusal != PlanRefusal::None) throw UsageError{planRefusalText(plan.refusal)};
    return QStringLiteral("units\t%1\n").arg(plan.units);
  }
  const ZeroFailureLifetimes plan = zeroFailureLifetimes(*p.reliability, *p.confidence, *p.shape, *p.units);
  if (plan.refusal != PlanRefusal::None) throw UsageError{planRefusalText(plan.refusal)};
  return QStringLiteral("lifetimes\t%1\n").arg(reportValue(plan.lifetimes));
}

// The request the arguments make; throws UsageError for an unknown option,
// a value that is not one of the choices, or no data file.
PlotRequest readRequest(const QStringList &args) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  std::vector<QCommandLineOption> parsed;
  for (const OptionSpec &o : options()) {
    parsed.emplace_back(o.name, QString(), o.valueName);
    parser.addOption(parsed.back());
  }
  if (!parser.parse(QStringList{QStringLiteral("velk-plot")} + args)) throw UsageError{parser.errorText()};

  PlotRequest r;
  // --help answers whatever else the arguments hold.
  if (parser.isSet(QStringLiteral("help"))) {
    r.help = true;
    return r;
  }
  for (size_t i = 0; i < parsed.size(); ++i) {
    const OptionSpec &o = options()[i];
    if (parser.isSet(parsed[i])) o.apply(o.valueName.isEmpty() ? QString() : parser.value(parsed[i]), r);
  }
  r.files = parser.positionalArguments();
  if (r.plan.asked) {
    r.planLine = planLine(r);
    return r;
  }
  if (r.files.isEmpty() || r.files.size() > kMaxLevels) {
    throw UsageError{Tx::tr("データファイルを 1〜5 個指定してください。")};
  }
  const bool csv = std::any_of(r.files.begin(), r.files.end(), isCsvPath);
  if (csv && r.columns.empty())
    throw UsageError{Tx::tr("CSV ファイルには --columns で列を指定してください。")};
  if (!csv && (!r.columns.empty() || r.blockKind != BlockKind::None))
    throw UsageError{Tx::tr("--columns と --block-maxima は CSV ファイル (.csv) に使います。")};
  if ((r.blockKind != BlockKind::None) != !r.dateColumn.isEmpty())
    throw UsageError{Tx::tr("--block-maxima と --date-column は一緒に指定してください。")};
  return r;
}

// The request, or the usage error that refuses it.
Result<PlotRequest> parseRequest(const QStringList &args) {
  try {
    return readRequest(args);
  } catch (const UsageError &e) {
    return Result<PlotRequest>::failed(e.text);
  }
}

// ---------------------------------------------------------------------------
// Running it.

// A number to nine significant digits; "none" where the line could not be
// formed, "-" where the value does not exist.
QString cellText(const ReportCell &c) {
  switch (c.kind) {
    case ReportCell::Kind::Number:
      return reportValue(c.value);
    case ReportCell::Kind::NoLine:
      return QStringLiteral("none");
    case ReportCell::Kind::NotApplicable:
      break;
  }
  return QStringLiteral("-");
}

// "--return-periods": each level's return levels, a row a period (its
// line's, then the GEV fit's with --gev), after the report and the
// comparison.
void printReturnLevels(const std::vector<LevelReport> &reports, QTextStream &out) {
  out << QStringLiteral("level\tmodel\tT\treturn_level\tlower\tupper\n");
  for (const LevelReport &r : reports) {
    for (const ReturnLevelCells &c : returnLevelCells(r)) {
      out << r.level << (c.gev ? QStringLiteral("\tgev\t") : QStringLiteral("\tfit\t"))
          << reportValue(c.period) << u'\t' << cellText(c.level) << u'\t' << cellText(c.lower) << u'\t'
          << cellText(c.upper) << u'\n';
    }
  }
  out.flush();
}

// The word of a life family in "--rank-fits".
QString familyWord(LifeFamily f) {
  switch (f) {
    case LifeFamily::LargestEv:
      return QStringLiteral("max");
    case LifeFamily::SmallestEv:
      return QStringLiteral("min");
    case LifeFamily::Normal:
      return QStringLiteral("normal");
    case LifeFamily::Logistic:
      return QStringLiteral("logistic");
    case LifeFamily::Exponential:
      break;
  }
  return QStringLiteral("exponential");
}

// "--rank-fits": each level's life families fitted by maximum likelihood,
// a row a family in the order of their AICc, after the report and the
// other blocks; a family that could not be fitted has "none" in its
// numbers, and a note says why.
void printRankedFits(const std::vector<LevelReport> &reports, bool interval, QTextStream &out,
                     StreamPrompts &prompts) {
  out << QStringLiteral("level\tdist\txscale\tthreshold\tmu\tsigma\tloglik\taicc\tbic\tad\trank\n");
  const QString dash = QStringLiteral("-");
  for (const LevelReport &r : reports) {
    if (!r.analysed) continue;
    for (const RankedFit &f : rankFits(r.valueRows(), interval)) {
      const FamilyModel &m = f.fit.model;
      const bool ok = f.fit.ok;
      if (!ok)
        prompts.note(
            Tx::tr("水準%1, %2: %3").arg(r.level).arg(familyName(m), familyRefusalText(f.fit.refusal)));
      auto value = [&](bool exists, double x) {
        return !ok ? QStringLiteral("none") : exists ? reportValue(x) : dash;
      };
      out << r.level << u'\t' << familyWord(m.family) << u'\t'
          << (m.logScale ? QStringLiteral("log") : QStringLiteral("linear")) << u'\t'
          << (showsThreshold(m) ? value(true, f.fit.gamma) : dash);
      for (const QString &cell :
           {value(true, f.fit.mu), value(true, f.fit.sigma), value(true, f.fit.logLikelihood),
            value(f.hasAicc, f.aicc), value(true, f.bic), value(f.hasAd, f.ad)})
        out << u'\t' << cell;
      out << u'\t' << (f.rank > 0 ? QString::number(f.rank) : dash) << u'\n';
    }
  }
  out.flush();
}

// "--modes": after a level's row, a row per failure mode ("L:MODE", its
// maximum-likelihood fit with the others' failures as suspensions; points
// is the mode's failures) and the row "L:system", whose B-life is the
// system's; a value that does not belong to the row is "-", a mode that
// could not be fitted has "none".
void printModeRows(const LevelReport &r, bool logX, int extraColumns, const QString &dist, QTextStream &out) {
  const QString none = QStringLiteral("none");
  const QString dash = QStringLiteral("-");
  const QString extra = QStringLiteral("\t-").repeated(extraColumns);
  const FailureModes &modes = r.analysis.modes;
  for (const ModeFit &m : modes.modes) {
    const LegendValues &v = m.values;
    const bool ok = m.fit.ok;
    auto value = [&](bool exists, double x) {
      return !ok ? none : exists && std::isfinite(x) ? reportValue(x) : dash;
    };
    out << r.level << u':' << m.name << u'\t' << dash << u'\t' << m.failures;
    for (const QString &cell :
         {value(true, v.alpha), value(true, v.u), value(v.hasMean, v.mean), value(v.hasVariance, v.variance),
          dash, logX ? value(true, v.shape) : dash, logX ? value(true, v.scale) : dash})
      out << u'\t' << cell;
    out << QStringLiteral("\tmle");
    const Percentile &b = m.blife;
    for (const QString &cell : {value(true, m.fit.logLikelihood), value(b.ok, b.value),
                                value(m.blifeBounds && !b.lowerOpen, b.lower),
                                value(m.blifeBounds && !b.upperOpen, b.upper), dash, dash})
      out << u'\t' << cell;
    out << extra << u'\t' << dist << u'\t' << value(true, v.mu) << u'\t' << value(true, v.sigma) << u'\t'
        << dash << u'\n';
  }
  out << r.level << QStringLiteral(":system");
  for (int i = 0; i < 11; ++i) out << u'\t' << dash;
  out << u'\t' << (modes.systemFormed ? reportValue(modes.systemBLife.value) : none);
  for (int i = 0; i < 4; ++i) out << u'\t' << dash;
  out << extra << u'\t' << dist;
  for (int i = 0; i < 3; ++i) out << u'\t' << dash;
  out << u'\n';
}

// "--report": one line per level under the column names.
void printReport(const std::vector<LevelReport> &reports, bool logX, const PlotSettings &s,
                 QTextStream &out) {
  // On the logarithmic paper alpha and u belong to the natural logarithm
  // of the value, mean and variance to the value itself ("-" where they
  // do not exist), and shape and scale are m and eta; on the linear
  // paper shape and scale are "-".
  // Then the fit shown, the log-likelihood of the values in their own
  // units, the B-life (with bounds when they are chosen and can be formed
  // for the fit shown) and Anderson-Darling against the maximum-likelihood
  // fit ("-" for levels with censored rows or interval data).
  out << QStringLiteral(
      "level\tmethod\tpoints\talpha\tu\tmean\tvariance\tr\tshape\tscale\tfit\tloglik\tblife\tblife_lower\t"
      "blife_upper\tad\tad_p");
  // The plotting positions' family, named only when it is not the median
  // ranks.
  const SettingEntry &ranks = setting(SettingId::Ranks);
  const bool ranksNamed = s.Ranks != ranks.defaultCode;
  if (ranksNamed) out << QStringLiteral("\tranks");
  // The regression's direction, named only when it is not the paper's own.
  const SettingEntry &regression = setting(SettingId::Regression);
  const bool regressionNamed = s.Regression != regression.defaultCode;
  if (regressionNamed) out << QStringLiteral("\tregression");
  // The GEV fit's shape and its test of the straight line.
  if (s.GevShown) out << QStringLiteral("\txi\txi_lower\txi_upper\tgumbel_dev\tgumbel_p");
  // The known shape's scale bounds.
  const bool weibayes = weibayesApplies(s) && logX;
  if (weibayes) out << QStringLiteral("\tscale_lower\tscale_upper");
  // Last, the paper's family and its location and scale in the X axis's
  // variable, and its threshold ("-" without one).
  out << QStringLiteral("\tdist\tmu\tsigma\tthreshold");
  out << u'\n';
  const QString dist = setting(SettingId::DistKind).wordOf(s.DistKind);
  const int extraColumns =
      (ranksNamed ? 1 : 0) + (regressionNamed ? 1 : 0) + (s.GevShown ? 5 : 0) + (weibayes ? 2 : 0);
  for (const LevelReport &r : reports) {
    const LevelReportCells c = levelReportCells(r, logX);
    out << r.level << u'\t' << methodLetter(r.method) << u'\t' << r.points;
    for (const ReportCell *cell : {&c.alpha, &c.u, &c.mean, &c.variance, &c.r, &c.shape, &c.scale}) {
      out << u'\t' << cellText(*cell);
    }
    out << u'\t' << (r.analysis.mleShown ? QStringLiteral("mle") : QStringLiteral("lsq"));
    for (const ReportCell *cell : {&c.logLikelihood, &c.blife, &c.blifeLower, &c.blifeUpper, &c.ad}) {
      out << u'\t' << cellText(*cell);
    }
    out << u'\t'
        << (!c.adP.isNumber()   ? cellText(c.adP)
            : c.adPRelation > 0 ? QStringLiteral(">0.25")
            : c.adPRelation < 0 ? QStringLiteral("<0.01")
                                : cellText(c.adP));
    if (ranksNamed) out << u'\t' << ranks.wordOf(s.Ranks);
    if (regressionNamed) out << u'\t' << regression.wordOf(s.Regression);
    if (s.GevShown) {
      const GevCells g = gevCells(r);
      for (const ReportCell *cell : {&g.xi, &g.xiLower, &g.xiUpper, &g.deviance, &g.p})
        out << u'\t' << cellText(*cell);
    }
    if (weibayes) {
      const WeibayesFit &w = r.analysis.weibayes;
      const bool shown = r.analysis.weibayesShown && w.ok && s.BoundsShown;
      out << u'\t' << (shown ? reportValue(w.lower) : QStringLiteral("-")) << u'\t'
          << (shown && w.upperExists ? reportValue(w.upper) : QStringLiteral("-"));
    }
    out << u'\t' << dist << u'\t' << cellText(c.mu) << u'\t' << cellText(c.sigma) << u'\t'
        << cellText(c.threshold);
    out << u'\n';
    if (r.analysis.modesAsked) printModeRows(r, logX, extraColumns, dist, out);
  }
  out.flush();
}

// --xmin auto / --xmax auto: round ends from the values of every level
// (decades on a logarithmic axis); a side given as a number stays. False,
// with a message, when no ends can be chosen.
bool autoXRange(const PlotRequest &r, SharedState &s, StreamPrompts &prompts) {
  std::vector<double> values;
  const int capacity = std::clamp<int>(s.DataSize, 0, kMaxRows);
  for (int level = 1; level <= std::clamp<int>(s.LevelCount, 0, kMaxLevels); ++level) {
    const int last = std::min<int>(s.LevelNextRow[level] - 1, capacity);
    for (int row = 1; row <= last; ++row) values.push_back(s.LevelValue(row, level));
  }
  const bool logX = s.XScaleKind == XScale::Logarithmic;
  const std::optional<AxisEnds> ends =
      roundAxisEnds(values, logX, r.autoXMin ? std::nullopt : std::optional<double>(s.XMin),
                    r.autoXMax ? std::nullopt : std::optional<double>(s.XMax));
  if (!ends) {
    prompts.show(values.empty() ? Tx::tr("X軸の範囲を決めるデータがありません。")
                                : Tx::tr("対数尺では0以下の値を描けません。"));
    return false;
  }
  s.XMin = static_cast<float>(ends->min);
  s.XMax = static_cast<float>(ends->max);
  return true;
}

// The levels of the request's files when one of them is a CSV file: each
// CSV file's levels (one, or one per value of its level column) and each
// data file as a level, in order. The data format is the mapped columns'
// unless --format gives it. False, with a message naming the file and the
// line, when a file or a row does not read; nothing is then plotted.
bool loadCsvLevels(const PlotRequest &r, SharedState &s, StreamPrompts &prompts) {
  CsvImportOptions o;
  o.censorMark = s.CensorMark;
  o.failureMark = s.FailureMark;
  o.blocks = {r.blockKind, r.blockDays, s.DistKind == DistKindCode::Minimum, r.dropShortBlocks};
  bool hasCount = false, hasMark = false;
  for (const auto &[role, name] : r.columns) {
    hasCount = hasCount || role == QLatin1String("count");
    hasMark = hasMark || role == QLatin1String("mark");
  }
  // The format the columns make, unless --format gives it.
  if (!r.formatGiven) s.DataFormat = csvFormatOf(hasCount, hasMark, false, r.blockKind != BlockKind::None);
  o.interval = s.DataFormat == DataFormatCode::Interval;

  int level = 0;
  for (const QString &path : r.files) {
    auto refuse = [&](const QString &why) {
      prompts.show(Tx::tr("%1: %2").arg(path, why));
      return false;
    };
    if (!isCsvPath(path)) {
      if (level >= kMaxLevels) return refuse(Tx::tr("水準は 5 つまでです。"));
      const Status load = loadLevelFile(s, ++level, path, false);
      if (!load.message().isEmpty()) prompts.show(Tx::tr("%1: %2").arg(path, load.message()));
      if (!load) return false;
      continue;
    }
    Result<QByteArray> bytes = loadFileBytes(path, kMaxCsvBytes);
    if (!bytes) return refuse(bytes.message());
    const Result<CsvText> text = decodeCsv(*bytes);
    bytes->clear();
    if (!text) return refuse(text.message());
    const CsvDialect dialect = detectCsvDialect(text->utf8);
    const CsvTable table = CsvTable::split(text->utf8, dialect.separator);
    o.header = true;
    o.decimalComma = dialect.decimalComma;
    o.columns = {};
    for (const auto &[role, name] : r.columns) {
      int &index = role == QLatin1String("value")   ? o.columns.value
                   : role == QLatin1String("count") ? o.columns.count
                   : role == QLatin1String("mark")  ? o.columns.mark
                                                    : o.columns.level;
      index = csvColumnNamed(table, name);
      if (index < 0) return refuse(Tx::tr("列 \"%1\" がありません。").arg(name));
    }
    if (!r.dateColumn.isEmpty()) {
      o.columns.date = csvColumnNamed(table, r.dateColumn);
      if (o.columns.date < 0) return refuse(Tx::tr("列 \"%1\" がありません。").arg(r.dateColumn));
    }
    const CsvImport imported = importCsv(table, o);
    if (!imported.bad.empty()) {
      const BadRow &first = imported.bad.front();
      const QString more =
          imported.bad.size() > 1 ? Tx::tr(" (ほかに %1 行)").arg(imported.bad.size() - 1) : QString();
      return refuse(Tx::tr("%1 行目: %2%3").arg(first.line).arg(first.reason, more));
    }
    if (!imported.refusal.isEmpty()) return refuse(imported.refusal);
    // Which value of the level column became which level.
    if (o.columns.level >= 0) {
      QStringList names;
      for (size_t k = 0; k < imported.levels.size(); ++k)
        names << Tx::tr("水準%1 = %2").arg(level + static_cast<int>(k) + 1).arg(imported.levels[k].name);
      prompts.note(Tx::tr("%1: %2").arg(path, names.join(QStringLiteral(", "))));
    }
    for (const ImportedLevel &from : imported.levels) {
      if (level >= kMaxLevels) return refuse(Tx::tr("水準は 5 つまでです。"));
      ++level;
      const int total = static_cast<int>(from.rows.size());
      const int n = std::min(total, std::clamp<int>(s.DataSize, 0, kMaxRows));
      if (n < total) {
        prompts.note(Tx::tr("%1: 水準%2 の %3 行のうち、データ入力可能数の %4 行だけを読みました。")
                         .arg(path)
                         .arg(level)
                         .arg(total)
                         .arg(n));
      }
      for (int row = 1; row <= n; ++row)
        storeLevelRow(s, level, row, from.rows[static_cast<size_t>(row - 1)]);
      s.LevelNextRow[level] = n + 1;
      const QStringList shortBlocks = shortBlockLabels(from);
      if (!shortBlocks.isEmpty()) {
        prompts.note((r.dropShortBlocks ? Tx::tr("%1: 水準%2 の観測の少ないブロックを除きました: %3")
                                        : Tx::tr("%1: 水準%2 に観測の少ないブロックがあります: %3"))
                         .arg(path)
                         .arg(level)
                         .arg(shortBlocks.join(QStringLiteral(", "))));
      }
    }
  }
  s.LevelCount = static_cast<std::int16_t>(level);
  return true;
}

// The settings and the levels of the request: the preferences, or the
// project's settings, with the options over them; then the data files or
// the project's levels. False when nothing can be plotted (the message has
// been shown).
bool loadRequest(const PlotRequest &r, SharedState &s, QTextStream &err, StreamPrompts &prompts) {
  const Result<std::optional<Project>> read = projectArgument(r.files, s);
  if (!read) {
    err << Tx::tr("%1: %2").arg(r.files[0], read.message()) << Qt::endl;
    return false;
  }
  const std::optional<Project> &project = *read;
  if (project) {
    static_cast<PlotSettings &>(s) = project->settings;
    s.ColHeadValue = project->heading;
  }
  for (const auto &change : r.settings) change(s);
  if (project) {
    const QString notice = storeProjectLevels(s, *project);
    if (!notice.isEmpty()) prompts.show(notice);
  } else if (std::any_of(r.files.begin(), r.files.end(), isCsvPath)) {
    if (!loadCsvLevels(r, s, prompts)) return false;
  } else if (!loadLevels(s, r.files, !r.formatGiven, prompts)) {
    return false;
  }
  if (r.autoXMin || r.autoXMax) return autoXRange(r, s, prompts);
  return true;
}

// The plot: its analysis, which the report, the points and the comparison
// read, and the paper drawn from it on the surface the picture needs: a
// bitmap or a PNG straight onto its image, SVG and PDF (and a plot for the
// report alone, whose drawing has the notes to say) once as a record,
// which their back ends play.
struct DrawnPlot {
  PlotAnalysis analysis;
  std::unique_ptr<ImageSurface> image;
  DrawingRecord record;
  PlotWindowState w;
};

void drawRequest(const PlotRequest &r, const SharedState &s, PictureFormat pictureFormat, DrawnPlot &plot,
                 StreamPrompts &prompts) {
  const bool raster =
      !r.output.isEmpty() && (pictureFormat == PictureFormat::Bitmap || pictureFormat == PictureFormat::Png);
  if (raster) plot.image = std::make_unique<ImageSurface>(r.pixels);
  DrawingSurface &surface = plot.image ? static_cast<DrawingSurface &>(*plot.image) : plot.record;
  surface.BackColor = plotBackground(s.BackMode);
  surface.Cls();
  DEF_Init(plot.w);
  plot.analysis = analysePlot(s, plot.w.Work, r.report || r.compare || r.returnLevels || r.rankFits);
  PlotContext c{s, surface, plot.w};
  drawPlot(c, plot.analysis);
  for (const PlotMessage &m : plot.w.Messages) {
    if (m.note) {
      prompts.note(m.text);
    } else {
      prompts.show(m.text);
    }
  }
}

// The picture, the points, the report and the comparison the request asks
// for, once the paper is drawn.
void writeRequest(const PlotRequest &r, const SharedState &s, PictureFormat pictureFormat,
                  const DrawnPlot &plot, QTextStream &out, StreamPrompts &prompts) {
  const PlotAnalysis &a = plot.analysis;
  if (!r.output.isEmpty() && !a.refused) {
    const Status written =
        plot.image
            ? writePicture(plot.image->image(), r.output, pictureFormat == PictureFormat::Png ? "PNG" : "BMP")
            : writeDrawing(plot.record, r.pixels, pictureFormat, r.output, s.TitleText);
    if (!written) prompts.show(Tx::tr("画面を保存できませんでした。\n%1").arg(written.message()));
  }
  if (!r.pointsFile.isEmpty() && !a.refused) {
    if (const Status saved = saveDataFile(r.pointsFile, pointsTable(a.reports).toUtf8()); !saved) {
      prompts.show(Tx::tr("打点を書き出せませんでした。\n%1").arg(saved.message()));
    }
  }
  if (r.report) printReport(a.reports, a.logX, s, out);
  if (r.compare && !a.refused) printComparison(a.reports, out, prompts);
  if (r.returnLevels && !a.refused) printReturnLevels(a.reports, out);
  if (r.rankFits && !a.refused)
    printRankedFits(a.reports, s.DataFormat == DataFormatCode::Interval, out, prompts);
}

}  // namespace

int runPlotCommand(const QStringList &args, QTextStream &out, QTextStream &err, const SettingsStore &store) {
  const LanguageOption requested = requestedLanguage(args);
  // The command's own texts only: Qt's (the option parser's messages) stay
  // as they always were.
  const LanguageScope language(requested.chosen.value_or(systemLanguage()), QtTexts::Leave);
  const Result<PlotRequest> parsed =
      requested.refused.isEmpty()
          ? parseRequest(args)
          : Result<PlotRequest>::failed(
                Tx::tr("--%1 の値が正しくありません: %2").arg(QStringLiteral("lang"), requested.refused));
  if (!parsed) {
    err << QStringLiteral("velk-plot: ") << parsed.message() << Qt::endl
        << Tx::tr("velk-plot --help で使い方を表示します。") << Qt::endl;
    return 2;
  }
  const PlotRequest &request = *parsed;
  if (request.help) {
    out << helpText();
    return 0;
  }
  if (request.plan.asked) {
    out << request.planLine;
    return 0;
  }

  // The plot's font takes a while to find the first time (the font
  // configuration is read then): when a picture is written, it is found on
  // a thread of its own while the data are read, and the drawing waits for
  // it. A report alone draws no text.
  std::jthread findFont;
  if (!request.output.isEmpty()) {
    try {
      findFont = std::jthread([] { (void)plotFontAscent(); });
    } catch (const std::system_error &) {
      // No thread: the drawing finds the font itself.
    }
  }
  auto s = makeSharedState();
  INIT_SETTINGS(*s, store);
  StreamPrompts prompts(err);
  if (!loadRequest(request, *s, err, prompts)) return 1;
  if (request.fixedShapeGiven && !weibayesApplies(*s)) {
    err << QStringLiteral("velk-plot: ")
        << Tx::tr(
               "--fixed-shape はワイブル用紙 (--dist min --censoring right --xscale log) で --fit mle の\n"
               "ときだけ使えます (区間データを除く)。")
        << Qt::endl;
    return 2;
  }
  if (request.thresholdGiven && !thresholdApplies(*s)) {
    err << QStringLiteral("velk-plot: ")
        << Tx::tr(
               "--threshold はワイブル用紙 (--dist min --censoring right) と対数正規用紙\n"
               "(--dist normal) の対数軸、または指数用紙 (--dist exponential、線形軸、\n"
               "値だけ) で使えます。")
        << Qt::endl;
    return 2;
  }
  for (const FlagEntry *flag : request.flagsGiven) {
    if (!flag->applies || flag->applies(*s)) continue;
    err << QStringLiteral("velk-plot: ") << QCoreApplication::translate("velk::PlotCommand", flag->refusal)
        << Qt::endl;
    return 2;
  }
  if (findFont.joinable()) findFont.join();

  const PictureFormat pictureFormat = formatOfName(request.output);
  DrawnPlot plot;
  drawRequest(request, *s, pictureFormat, plot, prompts);
  writeRequest(request, *s, pictureFormat, plot, out, prompts);
  return prompts.shown() > 0 ? 1 : 0;
}

}  // namespace velk
