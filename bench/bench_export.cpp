// The plot of 5 levels x 10,000 rows leaving the program: drawn as the
// 1280 x 832 bitmap (the baseline), and exported as SVG and as an A4 PDF,
// each from the level store to the finished bytes, in the same run; prints
// the ratios and the size of each file.

#include "BenchSupport.h"
#include "render/DrawingRecord.h"
#include "render/ImageSurface.h"
#include "render/PictureExport.h"
#include "render/Plot.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;

template <typename Surface>
void plotOn(SharedState &s, Surface &surface, benchmark::State &state) {
  PlotWindowState w;
  DEF_Init(w);
  PlotContext c{s, surface, w};
  if (!Main0809s(c) || w.Reports.size() != 5) state.SkipWithError("the plot was refused");
}

void BM_Bitmap(benchmark::State &state) {
  auto s = bench::fiveCountedLevels(kRows);
  ImageSurface surface(QSize(1280, 832));
  surface.BackColor = 0xF0F0F0;
  for (auto _ : state) {
    plotOn(*s, surface, state);
    benchmark::DoNotOptimize(surface.image().constBits());
  }
}
BENCHMARK(BM_Bitmap)->Unit(benchmark::kMillisecond);

void exportAs(benchmark::State &state, PictureFormat format) {
  auto s = bench::fiveCountedLevels(kRows);
  qint64 bytes = 0;
  for (auto _ : state) {
    DrawingRecord drawing;
    drawing.BackColor = 0xF0F0F0;
    plotOn(*s, drawing, state);
    const QByteArray out = format == PictureFormat::Svg ? svgOf(drawing, QSizeF(1280, 832))
                                                        : pdfOf(drawing, QStringLiteral("bench"));
    bytes = out.size();
    benchmark::DoNotOptimize(out.constData());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Svg(benchmark::State &state) {
  exportAs(state, PictureFormat::Svg);
}
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State &state) {
  exportAs(state, PictureFormat::Pdf);
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_Bitmap");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
