// The grid work of the screens at their largest (DataSize 10000, five
// levels): the settings commit that lays out and converts the grids, the
// level-store fill before a plot, and the work table written back into a
// grid. Each is printed as a multiple of filling a plain
// std::vector<QString> with as many cells, measured in the same run.

#include "BenchSupport.h"
#include "document/PrepareGrids.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <memory>

using namespace velk;

namespace {

constexpr int kRows = 10000;
constexpr int kLevels = 5;
// Data cells of five full levels of counted data (value, count, mark), and
// those plus the row-number column a first layout writes.
constexpr int kDataCells = kLevels * kRows * 3;
constexpr int kLayoutCells = kLevels * (kRows + 1) * 4;

// Five levels' models, each shown by a grid as the data-entry screen
// shows them.
struct Grids {
  std::array<std::unique_ptr<GridModel>, kMaxLevels + 1> ownedModels;
  std::array<std::unique_ptr<DataGrid>, kMaxLevels + 1> owned;
  LevelModels models{};
  LevelGrids grids{};
  Grids() {
    for (int level = 1; level <= kMaxLevels; ++level) {
      ownedModels[level] = std::make_unique<GridModel>();
      models[level] = ownedModels[level].get();
      owned[level] = std::make_unique<DataGrid>(*models[level]);
      grids[level] = owned[level].get();
    }
  }
};

std::unique_ptr<SharedState> fullState() {
  auto s = bench::defaultState(kRows);
  s->LevelCount = kLevels;
  for (int level = 1; level <= kLevels; ++level) s->LevelNextRow[level] = kRows + 1;
  return s;
}

// Five grids laid out for censored data and filled.
void fillCensored(SharedState &s, GridLayoutState &layout, const Grids &g) {
  s.DataFormat = DataFormatCode::Censored;
  PREPARE_GRIDS(s, layout, g.models);
  for (int level = 1; level <= kLevels; ++level) {
    GridModel &m = *g.models[level];
    const GridModel::Bulk bulk(m);
    for (int r = 1; r <= kRows; ++r) {
      m.setCell(r, 1, QString::number(r * 0.5));
      m.setCell(r, 2, r % 10 == 0 ? QStringLiteral("o") : QStringLiteral("x"));
    }
  }
}

void BM_FillVector(benchmark::State &state) {
  const auto cells = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    std::vector<QString> v(cells);
    for (size_t i = 0; i < cells; ++i) v[i] = QString::number(static_cast<int>(i % 20000));
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_FillVector)->Arg(kDataCells)->Arg(kLayoutCells)->Unit(benchmark::kMillisecond);

// The first commit: five new grids get 10,001 rows, row numbers, headings.
void BM_FirstCommit(benchmark::State &state) {
  auto s = fullState();
  s->DataFormat = DataFormatCode::CensoredCounts;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Grids>();
    GridLayoutState layout;
    state.ResumeTiming();
    PREPARE_GRIDS(*s, layout, g->models);
    benchmark::DoNotOptimize(g->grids[5]->Rows());
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstCommit)->Unit(benchmark::kMillisecond);

// A commit that changes the format of five full levels: censored to
// counted and back, each a conversion of every row.
void BM_CommitWithConversion(benchmark::State &state) {
  auto s = fullState();
  Grids g;
  GridLayoutState layout;
  fillCensored(*s, layout, g);
  for (auto _ : state) {
    s->DataFormat =
        s->DataFormat == DataFormatCode::Censored ? DataFormatCode::CensoredCounts : DataFormatCode::Censored;
    PREPARE_GRIDS(*s, layout, g.models);
    benchmark::DoNotOptimize(g.grids[5]->Cols());
  }
}
BENCHMARK(BM_CommitWithConversion)->Unit(benchmark::kMillisecond);

void BM_GridToLevels(benchmark::State &state) {
  auto s = fullState();
  Grids g;
  GridLayoutState layout;
  fillCensored(*s, layout, g);
  s->DataFormat = DataFormatCode::CensoredCounts;
  PREPARE_GRIDS(*s, layout, g.models);
  for (auto _ : state) {
    GRID_TO_LEVELS(*s, g.models);
    benchmark::DoNotOptimize(s->LevelValue(kRows, kLevels));
  }
}
BENCHMARK(BM_GridToLevels)->Unit(benchmark::kMillisecond);

void BM_WorkToGrid(benchmark::State &state) {
  auto s = fullState();
  Grids g;
  GridLayoutState layout;
  s->DataFormat = DataFormatCode::CensoredCounts;
  PREPARE_GRIDS(*s, layout, g.models);
  for (int r = 1; r <= kRows; ++r) {
    s->WorkValue[r] = static_cast<float>(r) * 0.5f;
    s->WorkCount[r] = r % 7 + 1;
    s->WorkMark[r] = r % 10 == 0 ? s->CensorMark : s->FailureMark;
  }
  s->NextRow = kRows + 1;
  for (auto _ : state) {
    for (int level = 1; level <= kLevels; ++level) {
      s->CurLevel = static_cast<std::int16_t>(level);
      WORK_TO_GRID(*s, g.models);
    }
    benchmark::DoNotOptimize(g.grids[kLevels]->model().cell(kRows, 1));
  }
}
BENCHMARK(BM_WorkToGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Each benchmark against the vector fill of its own cell count, so no
  // common baseline (an empty name has none).
  const std::string data = "BM_FillVector/" + std::to_string(kDataCells);
  const std::string layout = "BM_FillVector/" + std::to_string(kLayoutCells);
  bench::RatioReporter reporter("", {{"BM_FirstCommit", layout},
                                     {"BM_CommitWithConversion", data},
                                     {"BM_GridToLevels", data},
                                     {"BM_WorkToGrid", data}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
