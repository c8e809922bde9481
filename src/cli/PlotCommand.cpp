#include "PlotCommand.h"

#include "LevelFiles.h"
#include "Defaults.h"
#include "Language.h"
#include "Colours.h"
#include "DataFileWriter.h"
#include "DrawingRecord.h"
#include "ImageSurface.h"
#include "LikelihoodRatio.h"
#include "NumberText.h"
#include "PictureExport.h"
#include "PictureFile.h"
#include "RegionPicture.h"
#include "Plot.h"
#include "Project.h"
#include "Prompts.h"
#include "SettingsStore.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <QCoreApplication>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PlotCommand)
};
}  // namespace

namespace {

// Every message goes to standard error as its own text; questions cannot be
// asked, so they are shown and answered Cancel.
class StreamPrompts : public Prompts {
 public:
  explicit StreamPrompts(QTextStream &err) : err_(err) {}
  void message(const QString &text, const QString &, Icon) override { show(text); }
  bool confirm(const QString &text, const QString &, Icon) override {
    show(text);
    return false;
  }
  std::optional<std::int32_t> chooseColor(std::int32_t) override { return std::nullopt; }
  QString saveFileName(const QString &) override { return {}; }
  QString openFileName(const QString &, const QString &) override { return {}; }
  QString clipboardText() override { return {}; }
  void setClipboardText(const QString &) override {}
  SaveChoice saveFileAs(const QString &) override { return {}; }
  void setClipboardData(QMimeData *data) override { delete data; }

  void show(const QString &text) {
    err_ << text << Qt::endl;
    ++shown_;
  }
  int shown() const { return shown_; }

 private:
  QTextStream &err_;
  int shown_ = 0;
};

struct UsageError {
  QString text;
};

QString helpText() {
  return Tx::tr(
      "使い方: velk-plot [オプション] FILE.DAT...\n"
      "\n"
      "データファイル (.DAT) を水準 1 から順に 1 つずつ (1〜5 個) 読み込み、\n"
      "極値確率プロットを描いて画像に保存し、各水準のパラメータを出力します。\n"
      "\n"
      "オプション:\n"
      "  -o PATH               プロット画像をこの名前で保存 (.png で終われば PNG、\n"
      "                        .svg で SVG、.pdf で PDF (A4 横)、それ以外は\n"
      "                        名前のまま Windows ビットマップ)\n"
      "  --report              標準出力に水準ごとの結果を表示 (タブ区切り:\n"
      "                        level method points alpha u mean variance r\n"
      "                        shape scale fit loglik blife blife_lower blife_upper\n"
      "                        ad ad_p; shape と scale は対数尺の m と η、普通尺\n"
      "                        では -。当てはまらない値は -)\n"
      "  --format N            入力形式 1〜4 (1 完全, 2 打切り, 3 打切り件数付き,\n"
      "                        4 区間)。既定: 最初のファイルの入力形式\n"
      "  --dist max|min        最大値分布 (既定) または最小値分布\n"
      "  --tie pessimistic|optimistic   同順位の扱い: 悲観法 (既定) / 楽観法\n"
      "  --weighting on|off    重み付き最小二乗法 (既定 on)\n"
      "  --yrange N            Y 軸の範囲 1〜5 (1 0.0001〜0.5%, 2 0.001〜5%,\n"
      "                        3 0.01〜50%, 4 0.1〜99.9% (既定), 5 0.0001〜99.9%)\n"
      "  --xmin V, --xmax V    X 軸の最小値と最大値 (既定 0 と 100)\n"
      "  --xscale linear|log   X 軸の尺: 普通尺 (既定) / 対数尺 (最小値分布で\n"
      "                        ワイブル確率紙、最大値分布でフレシェ確率紙)\n"
      "  --unit TEXT           X 軸の単位 (既定 hr)\n"
      "  --censor-mark TEXT    打切り記号 (既定 o)\n"
      "  --background general|white   背景色: ボタン面の色 (既定) / 白\n"
      "  --data-size N         1 水準のデータ数の上限 999〜10000\n"
      "                        (既定: 設定 \"Dsize\" の値)\n"
      "  --size WxH            画像の大きさ (ピクセル、既定 1280x832。SVG では\n"
      "                        同じ数の CSS ピクセル、PDF には効きません)\n"
      "  --fit lsq|mle         直線の当てはめ: 最小二乗法 (既定) / 最尤法\n"
      "  --bounds none|80|90|95|99   最尤法の信頼限界 (両側、%%) を描いて報告\n"
      "                        (既定 none)\n"
      "  --blife P             報告する B ライフ (1〜50、既定 10)\n"
      "  --censoring ranking|right   打ち切りの向き: 順位の向き (既定) / 右側打ち切り\n"
      "                        (寿命データ。最小値分布で、打ち切りは値より後に\n"
      "                        壊れる個体。小さい値から順位付けし、F は不信頼度)\n"
      "  --positions hazard|johnson  打ち切りデータの打点位置: 累積ハザード法 (既定)\n"
      "                        / ジョンソンの修正順位\n"
      "  --points FILE         打点をタブ区切りで書き出し (level value F)\n"
      "  --lang ja|en          メッセージと説明の言語 (既定: ロケールの言語)\n"
      "  --help                この説明を表示\n"
      "\n"
      "終了コード: 0 メッセージなし, 1 メッセージあり (用紙が描かれていれば\n"
      "画像は保存されます), 2 使い方の誤り。\n"
      "\n"
      "Usage: velk-plot [options] FILE.DAT... (one file per level, 1 to 5).\n"
      "Messages go to standard error; exit 0 (none), 1 (messages), 2 (usage).\n");
}

// The language the command speaks: --lang ja|en, else the locale's. The
// option is looked for before anything else is read, so that every text,
// usage errors and the help too, is in it.
std::optional<Language> requestedLanguage(const QStringList &args, QString *bad) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    QString value;
    if (a == QStringLiteral("--lang") || a == QStringLiteral("-lang")) {
      if (i + 1 >= args.size()) return std::nullopt;
      value = args[i + 1];
    } else if (a.startsWith(QStringLiteral("--lang=")) || a.startsWith(QStringLiteral("-lang="))) {
      value = a.mid(a.indexOf(u'=') + 1);
    } else if (a == QStringLiteral("--")) {
      break;
    } else {
      continue;
    }
    Language language = Language::Japanese;
    if (!languageFromCode(value, &language)) {
      *bad = value;
      return std::nullopt;
    }
    return language;
  }
  return std::nullopt;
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
    throw UsageError{Tx::tr("--%1 には %2〜%3 の整数を指定してください: %4").arg(option).arg(lo).arg(hi).arg(value)};
  }
  return v;
}

float singleOf(const QString &value, const QString &option) {
  const std::optional<double> d = parseDecimal(value);
  const std::optional<float> f = d ? toSingle(*d) : std::nullopt;
  if (!f) throw UsageError{Tx::tr("--%1 には数値を指定してください: %2").arg(option, value)};
  return *f;
}

}  // namespace

bool loadLevels(SharedState &s, const QStringList &files, bool formatFromFirstFile, Prompts &prompts) {
  s.LevelCount = static_cast<std::int16_t>(std::min<qsizetype>(files.size(), kMaxLevels));
  for (int level = 1; level <= s.LevelCount; ++level) {
    const QString &path = files[level - 1];
    const LevelLoad load = loadLevelFile(s, level, path, level == 1 && formatFromFirstFile);
    if (!load.message.isEmpty()) {
      prompts.message(Tx::tr("%1: %2").arg(path, load.message), s.AppTitle);
    }
    if (!load.ok) return false;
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
// command's before the options apply. Nullopt for a data file; *failed and
// the message shown when the project cannot be read.
std::optional<Project> projectArgument(const QStringList &files, const SharedState &s, QTextStream &err,
                                       bool *failed) {
  if (files.size() != 1) return std::nullopt;
  QFile file(files[0]);
  if (!QFileInfo(files[0]).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (!looksLikeProject(file.peek(4096))) return std::nullopt;
  file.close();
  QString problem;
  const std::optional<QByteArray> bytes = loadProjectBytes(files[0], &problem);
  std::optional<Project> p = bytes ? readProject(*bytes, s, &problem) : std::nullopt;
  if (!p) {
    err << Tx::tr("%1: %2").arg(files[0], problem) << Qt::endl;
    *failed = true;
  }
  return p;
}

QString projectHelpText() {
  return Tx::tr(
      "\n"
      "velk-plot [オプション] PROJECT.velkproj\n"
      "  プロジェクトファイル 1 つを指定すると、その設定と水準でプロットします。\n"
      "  コマンドラインのオプションはプロジェクトの設定より優先します。\n");
}

QString likelihoodHelpText() {
  return Tx::tr(
      "\n"
      "  --bounds-method fisher|lr   最尤法の信頼限界の求め方: フィッシャー行列 (既定)\n"
      "                        / 尤度比 (プロファイル尤度。限界がなければ -)\n"
      "  --compare             最尤法で当てはめた水準の比較 (尤度比検定) を報告の後に\n"
      "                        タブ区切りで表示: test levels statistic df p\n"
      "                        (same_distribution: 全水準が同じ分布、\n"
      "                        same_shape: 全水準が同じ形状)\n");
}

// The settings of the likelihood-ratio options; false for a value that is
// not one of the choices (text says which).
bool applyLikelihoodOptions(const QCommandLineParser &parser, const QCommandLineOption &method, SharedState &s,
                            QString *text) {
  if (!parser.isSet(method)) return true;
  const QString value = parser.value(method);
  if (value == QLatin1String("fisher") || value == QLatin1String("lr")) {
    s.BoundsMethod = value == QLatin1String("lr") ? BoundsMethodCode::LikelihoodRatio : BoundsMethodCode::Fisher;
    return true;
  }
  *text = Tx::tr("--%1 の値が正しくありません: %2").arg(QStringLiteral("bounds-method"), value);
  return false;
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
      text += u'\t' + testNumber(t->statistic) + u'\t' + QString::number(t->df) + u'\t' + testNumber(t->p) + u'\n';
    } else {
      text += QStringLiteral("\t-\t-\t-\n");
    }
  }
  return text;
}

QString pointsTable(const std::vector<LevelReport> &reports) {
  QString text = QStringLiteral("level\tvalue\tF\n");
  for (const LevelReport &r : reports) {
    for (const LevelReport::Point &p : r.plotted) {
      text += QString::number(r.level) + u'\t' + shortestText(p.value) + u'\t' + shortestText(p.F) + u'\n';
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
  if (cmp.levels.size() < 2) prompts.show(Tx::tr("水準の比較には最尤法で当てはめた水準が 2 つ以上必要です。"));
}

}  // namespace

int runPlotCommand(const QStringList &args, QTextStream &out, QTextStream &err, const SettingsStore &store) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption output(QStringLiteral("o"), QString(), QStringLiteral("PATH"));
  const QCommandLineOption report(QStringLiteral("report"));
  const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("N"));
  const QCommandLineOption dist(QStringLiteral("dist"), QString(), QStringLiteral("KIND"));
  const QCommandLineOption tie(QStringLiteral("tie"), QString(), QStringLiteral("METHOD"));
  const QCommandLineOption weighting(QStringLiteral("weighting"), QString(), QStringLiteral("ON"));
  const QCommandLineOption yrange(QStringLiteral("yrange"), QString(), QStringLiteral("N"));
  const QCommandLineOption xmin(QStringLiteral("xmin"), QString(), QStringLiteral("V"));
  const QCommandLineOption xmax(QStringLiteral("xmax"), QString(), QStringLiteral("V"));
  const QCommandLineOption xscale(QStringLiteral("xscale"), QString(), QStringLiteral("SCALE"));
  const QCommandLineOption unit(QStringLiteral("unit"), QString(), QStringLiteral("TEXT"));
  const QCommandLineOption censorMark(QStringLiteral("censor-mark"), QString(), QStringLiteral("TEXT"));
  const QCommandLineOption background(QStringLiteral("background"), QString(), QStringLiteral("KIND"));
  const QCommandLineOption dataSize(QStringLiteral("data-size"), QString(), QStringLiteral("N"));
  const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
  const QCommandLineOption fit(QStringLiteral("fit"), QString(), QStringLiteral("METHOD"));
  const QCommandLineOption bounds(QStringLiteral("bounds"), QString(), QStringLiteral("LEVEL"));
  const QCommandLineOption blife(QStringLiteral("blife"), QString(), QStringLiteral("P"));
  const QCommandLineOption censoring(QStringLiteral("censoring"), QString(), QStringLiteral("KIND"));
  const QCommandLineOption positions(QStringLiteral("positions"), QString(), QStringLiteral("METHOD"));
  const QCommandLineOption points(QStringLiteral("points"), QString(), QStringLiteral("FILE"));
  const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("LANG"));
  const QCommandLineOption help(QStringLiteral("help"));
  const QCommandLineOption boundsMethod(QStringLiteral("bounds-method"), QString(), QStringLiteral("METHOD"));
  const QCommandLineOption compare(QStringLiteral("compare"));
  parser.addOptions({boundsMethod, compare});
  parser.addOptions({output, report, format,    dist,      tie,    weighting, yrange, xmin,
                     xmax,   xscale, unit,      censorMark, background, dataSize, size, fit,
                     bounds, blife,  censoring, positions, points, lang,       help});

  QString badLanguage;
  const std::optional<Language> requested = requestedLanguage(args, &badLanguage);
  // The command's own texts only: Qt's (the option parser's messages) stay
  // as they always were.
  const LanguageScope language(requested ? *requested : systemLanguage(), QtTexts::Leave);
  auto s = makeSharedState();
  INIT_SETTINGS(*s, store);
  QSize pixels(1280, 832);
  QStringList files;
  std::optional<Project> project;
  try {
    if (!parser.parse(QStringList{QStringLiteral("velk-plot")} + args)) throw UsageError{parser.errorText()};
    if (!badLanguage.isEmpty()) throw UsageError{Tx::tr("--%1 の値が正しくありません: %2").arg(QStringLiteral("lang"), badLanguage)};
    if (parser.isSet(help)) {
      out << helpText() << likelihoodHelpText() << projectHelpText();
      return 0;
    }
    files = parser.positionalArguments();
    if (files.isEmpty() || files.size() > kMaxLevels) {
      throw UsageError{Tx::tr("データファイルを 1〜5 個指定してください。")};
    }
    bool projectFailed = false;
    project = projectArgument(files, *s, err, &projectFailed);
    if (projectFailed) return 1;
    if (project) {
      static_cast<PlotSettings &>(*s) = project->settings;
      s->ColHeadValue = project->heading;
    }
    if (parser.isSet(dist)) s->DistKind = static_cast<std::int16_t>(choice(parser.value(dist), QStringLiteral("dist"), {u"max", u"min"}));
    if (parser.isSet(tie)) {
      s->TieMethod = static_cast<std::int16_t>(choice(parser.value(tie), QStringLiteral("tie"), {u"pessimistic", u"optimistic"}));
    }
    if (parser.isSet(weighting)) {
      s->Weighting = static_cast<std::int16_t>(3 - choice(parser.value(weighting), QStringLiteral("weighting"), {u"on", u"off"}));
    }
    if (parser.isSet(yrange)) s->YRange = static_cast<std::int16_t>(integerIn(parser.value(yrange), QStringLiteral("yrange"), 1, 5));
    if (parser.isSet(xmin)) s->XMin = singleOf(parser.value(xmin), QStringLiteral("xmin"));
    if (parser.isSet(xmax)) s->XMax = singleOf(parser.value(xmax), QStringLiteral("xmax"));
    if (parser.isSet(xscale)) {
      s->XScaleKind = choice(parser.value(xscale), QStringLiteral("xscale"), {u"linear", u"log"}) == 2
                          ? XScale::Logarithmic
                          : XScale::Normal;
    }
    if (parser.isSet(unit)) s->XUnit = parser.value(unit);
    if (parser.isSet(censorMark)) {
      s->CensorMark = parser.value(censorMark);
      if (s->CensorMark.isEmpty()) throw UsageError{Tx::tr("--censor-mark に空の記号は指定できません。")};
    }
    if (parser.isSet(background)) {
      s->BackMode = static_cast<std::int16_t>(choice(parser.value(background), QStringLiteral("background"), {u"general", u"white"}) - 1);
    }
    if (parser.isSet(dataSize)) {
      s->DataSize = static_cast<std::int16_t>(integerIn(parser.value(dataSize), QStringLiteral("data-size"), kMinDataSize, kMaxRows));
    }
    if (parser.isSet(size)) {
      static const QRegularExpression wxh(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
      const QRegularExpressionMatch m = wxh.match(parser.value(size));
      const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
      const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
      if (w < 64 || h < 64 || w > 8192 || h > 8192) {
        throw UsageError{Tx::tr("--size には 64〜8192 の幅と高さを WxH の形で指定してください: %1").arg(parser.value(size))};
      }
      pixels = QSize(w, h);
    }
    if (parser.isSet(fit)) {
      s->FitMethod = choice(parser.value(fit), QStringLiteral("fit"), {u"lsq", u"mle"}) == 2
                         ? FitMethodCode::MaximumLikelihood
                         : FitMethodCode::LeastSquares;
    }
    if (parser.isSet(bounds)) {
      const int k = choice(parser.value(bounds), QStringLiteral("bounds"), {u"none", u"80", u"90", u"95", u"99"});
      const std::int16_t levels[] = {0, 80, 90, 95, 99};
      s->BoundsShown = k != 1;
      if (k > 1) s->BoundsPercent = levels[k - 1];
    }
    if (parser.isSet(blife)) s->BLifePercent = static_cast<std::int16_t>(integerIn(parser.value(blife), QStringLiteral("blife"), 1, 50));
    if (parser.isSet(censoring)) {
      s->Censoring = choice(parser.value(censoring), QStringLiteral("censoring"), {u"ranking", u"right"}) == 2
                         ? CensoringCode::Right
                         : CensoringCode::Ranking;
    }
    if (parser.isSet(positions)) {
      s->Positions =
          choice(parser.value(positions), QStringLiteral("positions"), {u"hazard", u"johnson"}) == 2
              ? PositionsCode::Johnson
              : PositionsCode::Hazard;
    }
    if (parser.isSet(points) && parser.value(points).isEmpty()) {
      throw UsageError{Tx::tr("--points にはファイル名を指定してください。")};
    }
    QString methodText;
    if (!applyLikelihoodOptions(parser, boundsMethod, *s, &methodText)) throw UsageError{methodText};
    if (parser.isSet(format)) s->DataFormat = static_cast<std::int16_t>(integerIn(parser.value(format), QStringLiteral("format"), 1, 4));
  } catch (const UsageError &e) {
    err << QStringLiteral("velk-plot: ") << e.text << Qt::endl
        << Tx::tr("velk-plot --help で使い方を表示します。") << Qt::endl;
    return 2;
  }

  StreamPrompts prompts(err);
  if (project) {
    const QString notice = storeProjectLevels(*s, *project);
    if (!notice.isEmpty()) prompts.show(notice);
  } else if (!loadLevels(*s, files, !parser.isSet(format), prompts)) {
    return 1;
  }

  // A bitmap or a PNG is drawn straight onto its image. SVG and PDF (and a
  // plot for the report alone) are drawn once as a record, which their back
  // ends play.
  const QString path = parser.value(output);
  const PictureFormat pictureFormat = formatOfName(path);
  const bool raster =
      parser.isSet(output) && (pictureFormat == PictureFormat::Bitmap || pictureFormat == PictureFormat::Png);
  std::unique_ptr<ImageSurface> image = raster ? std::make_unique<ImageSurface>(pixels) : nullptr;
  DrawingRecord record;
  DrawingSurface &surface = image ? static_cast<DrawingSurface &>(*image) : record;
  surface.BackColor = plotBackground(s->BackMode);
  surface.Cls();
  PlotWindowState w;
  DEF_Init(w);
  w.AnalyseLevels = parser.isSet(report) || parser.isSet(compare);
  PlotContext c{*s, surface, w};
  Main0809s(c);
  showPlotMessages(w, prompts);

  if (parser.isSet(output) && w.PaperDrawn) {
    QString error;
    const bool written =
        image ? writePicture(image->image(), path, pictureFormat == PictureFormat::Png ? "PNG" : "BMP", &error)
              : writeDrawing(record, pixels, pictureFormat, path, s->TitleText, &error);
    if (!written) prompts.show(Tx::tr("画面を保存できませんでした。\n%1").arg(error));
  }

  if (parser.isSet(points) && w.PaperDrawn) {
    QString error;
    if (!saveDataFile(parser.value(points), pointsTable(w.Reports).toUtf8(), &error)) {
      prompts.show(Tx::tr("打点を書き出せませんでした。\n%1").arg(error));
    }
  }

  if (parser.isSet(report)) {
    // On the logarithmic paper alpha and u belong to the natural logarithm
    // of the value, mean and variance to the value itself ("-" where they
    // do not exist), and shape and scale are m and eta; on the linear
    // paper shape and scale are "-".
    // Then the fit shown, the log-likelihood of the values in their own
    // units, the B-life (bounds only for a maximum-likelihood fit with
    // bounds chosen) and Anderson-Darling against the maximum-likelihood
    // fit ("-" for levels with censored rows or interval data).
    out << QStringLiteral(
        "level\tmethod\tpoints\talpha\tu\tmean\tvariance\tr\tshape\tscale\tfit\tloglik\tblife\tblife_lower\t"
        "blife_upper\tad\tad_p\n");
    const QString dash = QStringLiteral("-");
    for (const LevelReport &r : w.Reports) {
      out << r.level << u'\t' << methodLetter(r.method) << u'\t' << r.points;
      const LegendValues &v = r.values;
      const std::pair<bool, double> values[] = {{true, v.alpha}, {true, v.u}, {v.hasMean, v.mean},
                                                {v.hasVariance, v.variance}, {true, v.r}};
      for (const auto &[has, value] : values) {
        out << u'\t' << (!r.lineFormed ? QStringLiteral("none") : has ? reportValue(value) : dash);
      }
      for (double value : {v.shape, v.scale}) {
        out << u'\t' << (!w.Frame.LogX ? dash : !r.lineFormed ? QStringLiteral("none") : reportValue(value));
      }
      const LevelAnalysis &a = r.analysis;
      const QString none = QStringLiteral("none");
      out << u'\t' << (a.mleShown ? QStringLiteral("mle") : QStringLiteral("lsq"));
      out << u'\t' << (!r.lineFormed ? none : a.hasLogLikelihood ? reportValue(a.logLikelihood) : dash);
      out << u'\t' << (!r.lineFormed ? none : a.blife.ok ? reportValue(a.blife.value) : dash);
      for (const auto &[value, open] : {std::pair{a.blife.lower, a.blife.lowerOpen}, std::pair{a.blife.upper, a.blife.upperOpen}}) {
        out << u'\t' << (!r.lineFormed ? none : a.blifeBounds && !open ? reportValue(value) : dash);
      }
      out << u'\t' << (a.ad.applicable ? reportValue(a.ad.a2) : dash);
      out << u'\t'
          << (!a.ad.applicable      ? dash
              : a.ad.pRelation > 0 ? QStringLiteral(">0.25")
              : a.ad.pRelation < 0 ? QStringLiteral("<0.01")
                                   : reportValue(a.ad.p));
      out << u'\n';
    }
    out.flush();
  }
  if (parser.isSet(compare) && w.PaperDrawn) printComparison(w.Reports, out, prompts);
  return prompts.shown() > 0 ? 1 : 0;
}

}  // namespace velk
