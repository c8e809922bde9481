// Bounds of a 20-unit level on Weibull paper (16 failures, 4 suspended
// among them): the level's whole analysis with pivotal bounds from 10,000
// simulated samples, refitted by least squares and by maximum likelihood,
// and with beta-binomial bounds; against the same analysis with Fisher
// bounds as the baseline of the same run; and the same level on lognormal
// paper, whose refits are the normal family's own fits. Target: pivotal
// bounds from 10,000 samples under a second.

#include "BenchSupport.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace velk;

namespace {

std::unique_ptr<SharedState> twentyUnits(std::int16_t method, std::int16_t fit,
                                         std::int16_t dist = DistKindCode::Minimum) {
  auto s = bench::defaultState(999);
  s->LevelCount = 1;
  s->DataFormat = DataFormatCode::Censored;
  s->DistKind = dist;
  s->Censoring = CensoringCode::Right;
  s->XScaleKind = XScale::Logarithmic;
  s->XMin = 1;
  s->XMax = 10000;
  s->FitMethod = fit;
  s->BoundsShown = true;
  s->BoundsMethod = method;
  s->Simulations = 10000;
  std::mt19937 rng(5);
  std::weibull_distribution<double> life(1.8, 1500.0);
  for (int r = 1; r <= 20; ++r) {
    s->LevelValue(r, 1) = static_cast<float>(std::round(life(rng)) + 1);
    s->LevelCountOf(r, 1) = 1;
    s->LevelMark(r, 1) = r % 5 == 0 ? s->CensorMark : s->FailureMark;
  }
  s->LevelNextRow[1] = 21;
  return s;
}

void analyse(benchmark::State &state, std::int16_t method, std::int16_t fit,
             std::int16_t dist = DistKindCode::Minimum) {
  auto s = twentyUnits(method, fit, dist);
  auto work = std::make_unique<WorkTable>();
  auto vars = std::make_unique<PlotVars>();
  for (auto _ : state) {
    LOAD_LEVEL(*s, 1, *work);
    PREPARE_LEVEL(*s, *work, *vars);
    FIT_DATA(*s, *vars, true);
    const LevelAnalysis a = analyseLevel(*s, *work, *vars, true);
    if (!a.blifeBounds) state.SkipWithError("no bounds");
    benchmark::DoNotOptimize(a.blife.lower);
  }
}

void BM_FisherBounds(benchmark::State &state) {
  analyse(state, BoundsMethodCode::Fisher, FitMethodCode::MaximumLikelihood);
}
BENCHMARK(BM_FisherBounds)->Unit(benchmark::kMicrosecond);

void BM_BetaBinomialBounds(benchmark::State &state) {
  analyse(state, BoundsMethodCode::BetaBinomial, FitMethodCode::LeastSquares);
}
BENCHMARK(BM_BetaBinomialBounds)->Unit(benchmark::kMicrosecond);

void BM_PivotalLeastSquares10k(benchmark::State &state) {
  analyse(state, BoundsMethodCode::Pivotal, FitMethodCode::LeastSquares);
}
BENCHMARK(BM_PivotalLeastSquares10k)->Unit(benchmark::kMillisecond);

void BM_PivotalMaxLikelihood10k(benchmark::State &state) {
  analyse(state, BoundsMethodCode::Pivotal, FitMethodCode::MaximumLikelihood);
}
BENCHMARK(BM_PivotalMaxLikelihood10k)->Unit(benchmark::kMillisecond);

void BM_PivotalLognormal10k(benchmark::State &state) {
  analyse(state, BoundsMethodCode::Pivotal, FitMethodCode::MaximumLikelihood, DistKindCode::Normal);
}
BENCHMARK(BM_PivotalLognormal10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_FisherBounds");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
