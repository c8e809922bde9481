// Life data on the minimum-value paper: a 10,000-row level with 30 %
// suspensions, through Johnson's adjusted ranks and through the
// right-censored maximum-likelihood fit, each next to the same level's
// hazard pipeline in the paper's own ranking direction (load, sort, method,
// cumulative hazard, data fit) as the baseline of the same run; and the
// level's failures as five competing modes, against the one fit.

#include "BenchSupport.h"
#include "analysis/FailureModes.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "analysis/MaxLikelihood.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;

// Weibull lives rounded to whole hours (ties are common), 30 % of the units
// suspended at times of their own.
std::unique_ptr<SharedState> lifeTest(std::int16_t censoring, std::int16_t positions) {
  auto s = bench::defaultState(kRows);
  s->LevelCount = 1;
  s->DataFormat = DataFormatCode::Censored;
  s->DistKind = DistKindCode::Minimum;
  s->Censoring = censoring;
  s->Positions = positions;
  s->XMin = 1;
  s->XMax = 10000;
  std::mt19937 rng(17);
  std::weibull_distribution<double> life(1.8, 1500.0);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int r = 1; r <= kRows; ++r) {
    s->LevelValue(r, 1) = static_cast<float>(std::round(life(rng)) + 1);
    s->LevelCountOf(r, 1) = 1;
    s->LevelMark(r, 1) = percent(rng) < 30 ? s->CensorMark : s->FailureMark;
  }
  s->LevelNextRow[1] = kRows + 1;
  return s;
}

void pipeline(benchmark::State &state, std::int16_t censoring, std::int16_t positions) {
  auto s = lifeTest(censoring, positions);
  auto work = std::make_unique<WorkTable>();
  auto vars = std::make_unique<PlotVars>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    PREPARE_LEVEL(*s, *work, *vars);
    FIT_DATA(*s, *vars, true);
    benchmark::DoNotOptimize(vars->FitB);
  }
}

void BM_HazardPipeline(benchmark::State &state) {
  pipeline(state, CensoringCode::Ranking, PositionsCode::Hazard);
}
BENCHMARK(BM_HazardPipeline)->Unit(benchmark::kMicrosecond);

void BM_JohnsonPipeline(benchmark::State &state) {
  pipeline(state, CensoringCode::Right, PositionsCode::Johnson);
}
BENCHMARK(BM_JohnsonPipeline)->Unit(benchmark::kMicrosecond);

// The right-censored fit on Weibull paper with the B10 life and its 90 %
// bounds, the level read from the level store as the plot does.
void BM_RightCensoredMaxLikelihood(benchmark::State &state) {
  auto s = lifeTest(CensoringCode::Right, PositionsCode::Hazard);
  auto work = std::make_unique<WorkTable>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    const MlFit fit = fitLevel(workTableRows(*s, *work), mlSetupOf(*s, true));
    if (!fit.ok) state.SkipWithError("fit refused");
    Percentile b10 = bLife(fit, 10, 0.9);
    benchmark::DoNotOptimize(b10);
  }
}
BENCHMARK(BM_RightCensoredMaxLikelihood)->Unit(benchmark::kMicrosecond);

// The same level with its failures spread over five failure modes: every
// mode fitted with the others suspended, each mode's B10 with its 90 %
// bounds, and the system's B10; against one fit above (target: within 6x).
void BM_FiveFailureModes(benchmark::State &state) {
  auto s = lifeTest(CensoringCode::Right, PositionsCode::Hazard);
  const std::array<QString, 5> modes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E")};
  for (int r = 1; r <= kRows; ++r) {
    if (s->LevelMark(r, 1) != s->CensorMark) s->LevelMark(r, 1) = modes[static_cast<size_t>(r % 5)];
  }
  auto work = std::make_unique<WorkTable>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    const FailureModes fm =
        fitFailureModes(modeRowsOf(*s, *work), mlSetupOf(*s, true), 10, 0.9, ModeBounds::Fisher);
    if (!fm.systemFormed) state.SkipWithError("a mode refused");
    benchmark::DoNotOptimize(fm.systemBLife);
  }
}
BENCHMARK(BM_FiveFailureModes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_HazardPipeline");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
