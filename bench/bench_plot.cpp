// The whole plot of 5 levels x 10,000 rows (counted data) from the level
// store to a finished 1280 x 832 image, on the linear and on the
// logarithmic X axis, next to the analysis of the same levels alone, in the
// same run; prints the ratios, and that of the logarithmic plot to the
// linear one.

#include "BenchSupport.h"
#include "analysis/LevelPipeline.h"
#include "core/SettingsStore.h"
#include "render/ImageSurface.h"
#include "render/Plot.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;

void BM_AnalysisOnly(benchmark::State &state) {
  auto s = bench::fiveCountedLevels(kRows);
  FrameGeometry g;
  setAxisRange(g, 0.999f, 0.001f);
  // The plot's own tables, as the plot window keeps them.
  auto w = std::make_unique<PlotWindowState>();
  for (auto _ : state) {
    for (int level = 1; level <= 5; ++level) {
      LOAD_LEVEL(*s, level, w->Work);
      PREPARE_LEVEL(*s, w->Work, w->Level);
      FIT_DATA(*s, w->Level, g.LogX);
      PLACE_POINTS(*s, w->Level, g, w->Placed);
      FIT_SURFACE(*s, w->Level, g, w->Placed);
      benchmark::DoNotOptimize(w->Placed.ScreenFitB);
    }
  }
}
BENCHMARK(BM_AnalysisOnly)->Unit(benchmark::kMillisecond);

void wholePlot(benchmark::State &state, bool log) {
  auto s = bench::fiveCountedLevels(kRows);
  if (log) {
    s->XScaleKind = XScale::Logarithmic;
    s->XMin = 1;
    s->XMax = 10000;
  }
  ImageSurface surface(QSize(1280, 832));
  surface.BackColor = 0xF0F0F0;
  PlotWindowState w;
  DEF_Init(w);
  PlotContext c{*s, surface, w};
  for (auto _ : state) {
    if (!Main0809s(c) || w.Reports.size() != 5) state.SkipWithError("the plot was refused");
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}

void BM_WholePlot(benchmark::State &state) {
  wholePlot(state, false);
}
BENCHMARK(BM_WholePlot)->Unit(benchmark::kMillisecond);

void BM_WholePlotLogAxis(benchmark::State &state) {
  wholePlot(state, true);
}
BENCHMARK(BM_WholePlotLogAxis)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_AnalysisOnly", {{"BM_WholePlotLogAxis", "BM_WholePlot"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
