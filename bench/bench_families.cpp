// Maximum-likelihood fits of the life families to one 10,000-unit level
// (a Weibull sample of shape 1.5 with a fifth of the units censored), each
// against the paper's own Weibull fit of the same level as the baseline of
// the same run, and the whole ranking table. Targets: one family within 3x
// the Weibull fit; the table of five such levels under 2 s.

#include "analysis/LifeDistributions.h"
#include "analysis/MaxLikelihood.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace velk;

namespace {

std::vector<LevelRow> level() {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<LevelRow> rows;
  for (int i = 0; i < 10000; ++i) {
    const double t = std::round(100 * std::pow(-std::log(1 - u(gen)), 1 / 1.5) * 1e4) / 1e4 + 1e-4;
    rows.push_back({t, 1, u(gen) < 0.2});
  }
  return rows;
}

void weibullBaseline(benchmark::State &state) {
  const std::vector<LevelRow> rows = level();
  for (auto _ : state) {
    const MlFit f = fitLevel(rows, MlSetup{true, false, true, ProbabilityScale::LifeData});
    if (!f.ok) state.SkipWithError("no fit");
    benchmark::DoNotOptimize(f.alpha);
  }
}
BENCHMARK(weibullBaseline)->Unit(benchmark::kMillisecond);

void family(benchmark::State &state) {
  const std::vector<LevelRow> rows = level();
  const FamilyModel m = rankedModels(0)[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    const FamilyFit f = fitFamily(rows, false, m);
    if (!f.ok) state.SkipWithError("no fit");
    benchmark::DoNotOptimize(f.mu);
  }
}
// 0..7: max, min, normal, logistic on each axis; 8: exponential; 9, 10:
// the Weibull and the lognormal with a fitted threshold.
BENCHMARK(family)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

void rankingTable(benchmark::State &state) {
  const std::vector<LevelRow> rows = level();
  for (auto _ : state) benchmark::DoNotOptimize(rankFits(rows, false).front().aicc);
}
BENCHMARK(rankingTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
