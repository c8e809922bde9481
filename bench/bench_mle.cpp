// The maximum-likelihood fit with 90 % bounds on the B10 life and across
// the paper, of a 10,000-row level with 10 % censored rows, next to that
// level's least-squares pipeline (load, count, sort, merge, method, split,
// plotting positions, data fit) as the baseline of the same run. Prints
// each fit's time as a ratio of the baseline.

#include "BenchSupport.h"
#include "analysis/GoodnessOfFit.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "analysis/MaxLikelihood.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;

// Weibull-like lives rounded to whole hours (ties are common), 10 % of the
// rows censored; interval data at 40 inspection times with counts.
std::unique_ptr<SharedState> levelOfFormat(int format, bool minimum) {
  auto s = bench::defaultState(kRows);
  s->LevelCount = 1;
  s->DataFormat = static_cast<std::int16_t>(format);
  s->DistKind = minimum ? DistKindCode::Minimum : DistKindCode::Maximum;
  s->XMin = 0;
  s->XMax = 5000;
  std::mt19937 rng(format * 7919 + (minimum ? 1 : 0));
  std::weibull_distribution<double> life(1.8, 1500.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> inspection(1, 40);
  std::uniform_int_distribution<int> count(1, 4);
  for (int r = 1; r <= kRows; ++r) {
    const bool censored = percent(rng) < 10;
    float value;
    std::int32_t n = 1;
    if (format == 4) {
      value = static_cast<float>(100 * inspection(rng));
      n = count(rng);
    } else {
      value = static_cast<float>(std::round(life(rng)) + 1);
    }
    s->LevelValue(r, 1) = value;
    s->LevelCountOf(r, 1) = n;
    s->LevelMark(r, 1) = censored ? s->CensorMark : s->FailureMark;
  }
  s->LevelNextRow[1] = kRows + 1;
  return s;
}

void BM_LeastSquaresPipeline(benchmark::State &state) {
  auto s = levelOfFormat(2, false);
  auto work = std::make_unique<WorkTable>();
  auto vars = std::make_unique<PlotVars>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    PREPARE_LEVEL(*s, *work, *vars);
    FIT_DATA(*s, *vars, false);
    benchmark::DoNotOptimize(vars->FitB);
  }
}
BENCHMARK(BM_LeastSquaresPipeline)->Unit(benchmark::kMicrosecond);

// Arguments: data format (2 censored, 3 counted, 4 interval), distribution
// (0 maximum, 1 minimum), paper (0 linear, 1 logarithmic). The level is
// read from the level store as the plot does; the fit then adds the B10
// life and the bounds at 50 positions across the paper, as a drawing of
// the bound curves would ask for them, and the goodness of fit.
void BM_MaxLikelihoodWithBounds(benchmark::State &state) {
  const int format = static_cast<int>(state.range(0));
  const bool minimum = state.range(1) == 1;
  const bool logPaper = state.range(2) == 1;
  auto s = levelOfFormat(format, minimum);
  auto work = std::make_unique<WorkTable>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    const MlSetup setup = mlSetupOf(*s, logPaper);
    const std::vector<LevelRow> rows = workTableRows(*s, *work);
    const MlFit fit = fitLevel(rows, setup);
    if (!fit.ok) state.SkipWithError("fit refused");
    Percentile b10 = bLife(fit, 10, 0.9);
    benchmark::DoNotOptimize(b10);
    for (int k = 1; k <= 50; ++k) {
      Percentile p = percentileAt(fit, k / 51.0, 0.9);
      benchmark::DoNotOptimize(p);
    }
    AndersonDarling ad = andersonDarling(rows, setup, fit);
    benchmark::DoNotOptimize(ad);
  }
}
BENCHMARK(BM_MaxLikelihoodWithBounds)
    ->Args({2, 0, 0})
    ->Args({2, 1, 1})
    ->Args({3, 0, 1})
    ->Args({4, 0, 0})
    ->Args({4, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LeastSquaresPipeline");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
