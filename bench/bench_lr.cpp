// Likelihood-ratio bounds against Fisher-matrix bounds of the same fit in
// the same run: a 10,000-row Weibull life-data level with 30 % of its rows
// censored, its maximum-likelihood fit with 90 % bounds on the B10 life and
// at 50 positions along the paper. And the likelihood-ratio comparison of
// five such levels. Prints the ratio of the likelihood-ratio bounds to the
// Fisher bounds.

#include "BenchSupport.h"
#include "analysis/LikelihoodRatio.h"
#include "analysis/MaxLikelihood.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace velk;

namespace {

constexpr int kRows = 10000;
const MlSetup kLife{true, false, true, ProbabilityScale::LifeData};

std::vector<LevelRow> lifeLevel(unsigned seed, double shape, double scale) {
  std::mt19937 rng(seed);
  std::weibull_distribution<double> life(shape, scale);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_real_distribution<double> early(0.2, 1.0);
  std::vector<LevelRow> rows;
  for (int r = 0; r < kRows; ++r) {
    const double t = life(rng);
    // A censored row: a unit removed without failure somewhere before its
    // life.
    const bool censored = percent(rng) < 30;
    rows.push_back({censored ? t * early(rng) : t, 1, censored});
  }
  return rows;
}

double positionAlong(int k) {
  return 0.001 + (0.999 - 0.001) * k / 49.0;
}

void BM_FisherBounds(benchmark::State &state) {
  const std::vector<LevelRow> rows = lifeLevel(1, 1.8, 1500);
  for (auto _ : state) {
    const MlFit fit = fitLevel(rows, kLife);
    benchmark::DoNotOptimize(bLife(fit, 10, 0.9));
    for (int k = 0; k < 50; ++k) benchmark::DoNotOptimize(percentileAt(fit, positionAlong(k), 0.9));
  }
}
BENCHMARK(BM_FisherBounds)->Unit(benchmark::kMillisecond);

void BM_LikelihoodRatioBounds(benchmark::State &state) {
  const std::vector<LevelRow> rows = lifeLevel(1, 1.8, 1500);
  for (auto _ : state) {
    const MlFit fit = fitLevel(rows, kLife);
    const LikelihoodRegion region(levelObservations(rows, kLife), fit, chiSquaredQuantile1(0.9) / 2);
    benchmark::DoNotOptimize(region.percentile(0.1, true));
    for (int k = 0; k < 50; ++k) benchmark::DoNotOptimize(region.percentile(positionAlong(k), false));
  }
}
BENCHMARK(BM_LikelihoodRatioBounds)->Unit(benchmark::kMillisecond);

void BM_CompareFiveLevels(benchmark::State &state) {
  std::vector<LevelSample> samples;
  for (int level = 1; level <= 5; ++level) {
    samples.push_back(
        {level, lifeLevel(static_cast<unsigned>(level) + 10, 1.5 + 0.2 * level, 1000 + 100 * level), kLife});
  }
  for (auto _ : state) benchmark::DoNotOptimize(compareLevels(samples));
}
BENCHMARK(BM_CompareFiveLevels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_FisherBounds");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
