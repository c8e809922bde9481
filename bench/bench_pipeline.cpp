// One level's whole analysis (load, count, sort, merge, method, split,
// plotting positions, data and surface fit) on 10,000 rows for each data
// format, next to std::sort of the same 10,000 values as the baseline of
// the same run. Prints each pipeline's time as a ratio of the baseline.

#include "BenchSupport.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "core/Prompts.h"
#include "core/SettingsStore.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace velk;

namespace {

constexpr int kRows = 10000;

std::unique_ptr<SharedState> defaultState() {
  auto s = bench::defaultState(kRows);
  s->LevelCount = 1;
  return s;
}

// Life data as a test lab records it: Weibull-like times rounded to whole
// hours (so ties are common), 10 % of the rows censored where the format
// has marks, counts where it has counts.
std::unique_ptr<SharedState> levelOfFormat(int format) {
  auto s = defaultState();
  s->DataFormat = static_cast<std::int16_t>(format);
  s->XMin = 0;
  s->XMax = 5000;
  std::mt19937 rng(format * 7919);
  std::weibull_distribution<double> life(1.8, 1500.0);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> inspection(1, 40);
  std::uniform_int_distribution<int> count(1, 4);
  for (int r = 1; r <= kRows; ++r) {
    const bool censored = format >= 2 && percent(rng) < 10;
    float value;
    std::int32_t n = 1;
    if (format == 4) {
      value = static_cast<float>(100 * inspection(rng));  // 40 inspection times
      n = count(rng);
    } else {
      value = static_cast<float>(std::round(life(rng)));
    }
    s->LevelValue(r, 1) = value;
    s->LevelCountOf(r, 1) = n;
    s->LevelMark(r, 1) = censored ? s->CensorMark : s->FailureMark;
  }
  s->LevelNextRow[1] = kRows + 1;
  return s;
}

// The plot's own tables for one level, as the plot window keeps them.
struct LevelTables {
  WorkTable work;
  PlotVars vars;
};

void runLevel(const SharedState &s, LevelTables &t) {
  LOAD_LEVEL(s, 1, t.work);
  PREPARE_LEVEL(s, t.work, t.vars);
  FIT_DATA(s, t.vars, false);
  benchmark::DoNotOptimize(t.vars.FitB);
}

void BM_StdSortBaseline(benchmark::State &state) {
  auto s = levelOfFormat(2);
  std::vector<float> values(kRows);
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) values[static_cast<size_t>(r)] = s->LevelValue(r + 1, 1);
    std::sort(values.begin(), values.end());
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_StdSortBaseline)->Unit(benchmark::kMicrosecond);

void BM_LevelPipeline(benchmark::State &state) {
  auto s = levelOfFormat(static_cast<int>(state.range(0)));
  auto tables = std::make_unique<LevelTables>();
  for (auto _ : state) runLevel(*s, *tables);
}
BENCHMARK(BM_LevelPipeline)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The worst ties: 10,000 rows of one value. With one mark they merge into
// a single row of count 10,000 that is split again; with a distinct failure
// mode per row nothing merges and every row of the group is ordered.
void BM_AllOneValue(benchmark::State &state) {
  const bool distinctMarks = state.range(0) == 1;
  auto s = defaultState();
  s->DataFormat = distinctMarks ? 4 : 3;
  for (int r = 1; r <= kRows; ++r) {
    s->LevelValue(r, 1) = 250;
    s->LevelCountOf(r, 1) = 1;
    if (distinctMarks) {
      s->LevelMark(r, 1) = r % 10 == 0 ? QStringLiteral("o(%1)").arg(r) : QStringLiteral("M%1").arg(r);
    } else {
      s->LevelMark(r, 1) = s->FailureMark;
    }
  }
  s->LevelNextRow[1] = kRows + 1;
  auto tables = std::make_unique<LevelTables>();
  for (auto _ : state) runLevel(*s, *tables);
}
BENCHMARK(BM_AllOneValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_StdSortBaseline");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
