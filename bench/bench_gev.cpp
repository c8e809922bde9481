// The GEV fit of a 10,000-value level of annual maxima with profile
// likelihood bounds on its shape and on the return levels of three periods,
// against the two-parameter (extreme-value) maximum-likelihood fit of the
// same level as the baseline of the same run; also the GEV fit alone and
// with Fisher-matrix bounds.

#include "BenchSupport.h"
#include "analysis/Gev.h"
#include "analysis/MaxLikelihood.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace velk;

namespace {

// GEV maxima (mu 100, sigma 15, xi 0.1) written to seven digits, as a
// data file holds them: nearly every value distinct.
std::vector<LevelRow> annualMaxima() {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<LevelRow> rows;
  for (int i = 0; i < 10000; ++i) {
    const double x = 100 + 15 * (std::pow(-std::log(u(rng)), -0.1) - 1) / 0.1;
    const double digits = std::pow(10.0, 6 - std::floor(std::log10(std::fabs(x))));
    rows.push_back({std::round(x * digits) / digits, 1, false});
  }
  return rows;
}

const MlSetup kSetup{false, false, false, ProbabilityScale::Ranking};

void BM_GumbelMaxLikelihood(benchmark::State &state) {
  const auto rows = annualMaxima();
  for (auto _ : state) {
    MlFit fit = fitLevel(rows, kSetup);
    if (!fit.ok) state.SkipWithError("fit refused");
    benchmark::DoNotOptimize(fit);
  }
}
BENCHMARK(BM_GumbelMaxLikelihood)->Unit(benchmark::kMillisecond);

// Argument: 0 no bounds, 1 Fisher bounds, 2 profile bounds; with bounds,
// the return levels of 10, 50 and 100 blocks too.
void BM_GevFit(benchmark::State &state) {
  const auto rows = annualMaxima();
  const int bounds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const GevFit fit = fitGev(rows, kSetup, {bounds > 0, bounds == 2, 0.95});
    if (!fit.ok) state.SkipWithError("GEV fit refused");
    if (bounds > 0) {
      for (const double t : {10.0, 50.0, 100.0}) {
        BoundedValue r = gevReturnLevel(fit, t);
        benchmark::DoNotOptimize(r);
      }
    }
    benchmark::DoNotOptimize(fit.xi);
  }
}
BENCHMARK(BM_GevFit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_GumbelMaxLikelihood");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
