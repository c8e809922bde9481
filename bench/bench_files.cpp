// Data files and the clipboard at their largest (10,000 rows), each next to
// decoding the same CP932 bytes and splitting them into items alone; and
// the batch command on five 10,000-row files, process start to picture
// written, next to drawing the same plot in-process and next to the same
// command on a two-row file. Same run, ratios printed at the end.

#include "BenchSupport.h"
#include "core/Colours.h"
#include "core/DataFileWriter.h"
#include "core/LevelFiles.h"
#include "core/SettingsStore.h"
#include "entry/ClipboardTransfer.h"
#include "entry/FileDialogs.h"
#include "render/ImageSurface.h"
#include "render/Plot.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <iostream>
#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;

// Accepts every question, says nothing.
using bench::SilentPrompts;

QTemporaryDir &workDir() {
  static QTemporaryDir dir;
  return dir;
}

// A 10,000-row counted-data file of realistic values and marks; one item
// per row, so the split stays within the data size.
QString levelFile(int level) {
  const QString path = workDir().filePath(QStringLiteral("level%1.DAT").arg(level));
  if (QFile::exists(path)) return path;
  std::mt19937 rng(level);
  std::weibull_distribution<double> life(1.5 + 0.2 * level, 800.0 + 200 * level);
  std::uniform_int_distribution<int> percent(0, 99);
  DataFileContent c{QStringLiteral("t(i) "), QStringLiteral("試験"), 3, {}};
  for (int i = 0; i < kRows; ++i) {
    c.rows.push_back({static_cast<float>(life(rng)), 1,
                      percent(rng) < 10 ? QStringLiteral("o") : QStringLiteral("故障A")});
  }
  (void)saveDataFile(path, *encodeDataFile(c));
  return path;
}

QByteArray fileBytes(const QString &path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void BM_DecodeAndSplit(benchmark::State &state) {
  const QByteArray bytes = fileBytes(levelFile(1));
  for (auto _ : state) {
    QStringDecoder decoder("windows-31j");
    const QString text = decoder.decode(bytes);
    qsizetype items = 0;
    for (const QStringView line : QStringView(text).split(u"\r\n")) items += line.split(u',').size();
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_DecodeAndSplit)->Unit(benchmark::kMillisecond);

struct Level {
  std::unique_ptr<SharedState> s = bench::defaultState(kRows);
  SilentPrompts prompts;
  SettingsStore store{workDir().filePath(QStringLiteral("store.ini"))};
  GridModel model;
  DataGrid grid{model};
  LevelGrids grids{};
  Level() {
    s->DataFormat = 3;
    grid.setRows(kRows + 1);
    grid.setCols(4);
    grids[1] = &grid;
  }
};

void BM_ReadIntoGrid(benchmark::State &state) {
  Level l;
  LoadFileDialog d(*l.s, l.prompts, l.grids, l.store, workDir().path());
  d.setFolder(workDir().path());
  d.fileName()->setText(QFileInfo(levelFile(1)).fileName());
  for (auto _ : state) {
    d.read();
    benchmark::DoNotOptimize(l.s->NextRow);
  }
  if (l.s->NextRow != kRows + 1) state.SkipWithError("the file was not read");
}
BENCHMARK(BM_ReadIntoGrid)->Unit(benchmark::kMillisecond);

void BM_SaveFromGrid(benchmark::State &state) {
  Level l;
  LoadFileDialog r(*l.s, l.prompts, l.grids, l.store, workDir().path());
  r.setFolder(workDir().path());
  r.fileName()->setText(QFileInfo(levelFile(1)).fileName());
  r.read();
  SaveFileDialog d(*l.s, l.prompts, l.grids, l.store, workDir().path());
  d.setFolder(workDir().path());
  d.fileName()->setText(QStringLiteral("saved.DAT"));
  for (auto _ : state) {
    if (!d.save()) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveFromGrid)->Unit(benchmark::kMillisecond);

void BM_ClipboardImport(benchmark::State &state) {
  Level l;
  QString text;
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> v(1, 5000);
  for (int i = 0; i < kRows; ++i) text += QStringLiteral("%1\t%2\t故障A\r\n").arg(v(rng)).arg(i % 3 + 1);
  SilentPrompts prompts;
  for (auto _ : state) {
    l.s->NextRow = 1;
    importClipboard(*l.s, l.grid, prompts, text, false);
    benchmark::DoNotOptimize(l.s->NextRow);
  }
}
BENCHMARK(BM_ClipboardImport)->Unit(benchmark::kMillisecond);

QStringList fiveFiles() {
  QStringList files;
  for (int level = 1; level <= 5; ++level) files << levelFile(level);
  return files;
}

// The same five levels loaded once, drawn in-process at the command's size.
void BM_PlotInProcess(benchmark::State &state) {
  auto s = bench::defaultState(kRows);
  SilentPrompts prompts;
  const QStringList files = fiveFiles();
  for (int level = 1; level <= 5; ++level) (void)loadLevelFile(*s, level, files[level - 1], level == 1);
  s->LevelCount = 5;
  s->XMax = 5000;
  ImageSurface surface(QSize(1280, 832));
  surface.BackColor = plotBackground(s->BackMode);
  PlotWindowState w;
  DEF_Init(w);
  PlotContext c{*s, surface, w};
  for (auto _ : state) {
    surface.Cls();
    Main0809s(c);
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(BM_PlotInProcess)->Unit(benchmark::kMillisecond);

// A two-row file of the same kind: the command's start, the paper and the
// PNG, with next to no data.
QString twoRowFile() {
  const QString path = workDir().filePath(QStringLiteral("two.DAT"));
  if (QFile::exists(path)) return path;
  DataFileContent c{QStringLiteral("t(i) "), QStringLiteral("試験"), 3, {}};
  c.rows.push_back({850.0f, 1, QStringLiteral("故障A")});
  c.rows.push_back({1240.0f, 1, QStringLiteral("故障A")});
  (void)saveDataFile(path, *encodeDataFile(c));
  return path;
}

// The whole batch job, process start to PNG written (or to the report
// printed, with the options given instead of the picture).
void plotCommand(benchmark::State &state, const QStringList &files, const QStringList &instead = {}) {
  QStringList args{QStringLiteral("--xmax"), QStringLiteral("5000"), QStringLiteral("--data-size"),
                   QStringLiteral("10000")};
  args += instead.isEmpty()
              ? QStringList{QStringLiteral("-o"), workDir().filePath(QStringLiteral("plot.png"))}
              : instead;
  args += files;
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral(VELK_PLOT_BIN), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
      std::cerr << p.readAllStandardError().toStdString() << p.readAllStandardOutput().toStdString();
      state.SkipWithError("velk-plot failed");
    }
  }
}

void BM_PlotCommand(benchmark::State &state) {
  plotCommand(state, fiveFiles());
}
BENCHMARK(BM_PlotCommand)->Unit(benchmark::kMillisecond);

void BM_PlotCommandTwoRows(benchmark::State &state) {
  plotCommand(state, {twoRowFile()});
}
BENCHMARK(BM_PlotCommandTwoRows)->Unit(benchmark::kMillisecond);

// The extreme-value report of the five files: maximum likelihood, the GEV
// fit of every level, likelihood-ratio bounds at 95 % and the return
// levels of three periods by both models (its time is meant to stay
// under a second).
void BM_PlotCommandGevReport(benchmark::State &state) {
  plotCommand(state, fiveFiles(),
              {QStringLiteral("--fit"), QStringLiteral("mle"), QStringLiteral("--gev"),
               QStringLiteral("--return-periods"), QStringLiteral("10,50,100"), QStringLiteral("--bounds"),
               QStringLiteral("95"), QStringLiteral("--bounds-method"), QStringLiteral("lr"),
               QStringLiteral("--report")});
}
BENCHMARK(BM_PlotCommandGevReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The file work against decoding and splitting the same bytes; the batch
  // command against the same plot drawn in-process, and against the same
  // command on a two-row file (the whole job on 50,000 rows aims to stay
  // within twice the command's cost on next to none).
  bench::RatioReporter reporter("BM_DecodeAndSplit", {{"BM_PlotCommand", "BM_PlotInProcess"},
                                                      {"BM_PlotCommand", "BM_PlotCommandTwoRows"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
