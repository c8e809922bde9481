// The table edit dialogs' commands on a level of 10,000 rows, next to
// filling a plain vector with the texts of the same cells (value, count and
// mark of every row) in the same run.

#include "BenchSupport.h"
#include "core/NumberText.h"
#include "document/Transfers.h"
#include "entry/DataGrid.h"
#include "entry/EditDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <random>
#include <vector>

using namespace velk;

namespace {

constexpr int kRows = 10000;

struct Row {
  float value;
  int count;
  QString mark;
};

// Unsorted rows with ties, mostly failures; counts of 1 (or 2, so that a
// split of half the rows fills the level exactly).
std::vector<Row> sourceRows(int rows, int count) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> value(1, 4000);
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<Row> out;
  for (int i = 0; i < rows; ++i) {
    out.push_back({static_cast<float>(value(rng)) / 4, count,
                   percent(rng) < 10 ? QStringLiteral("o") : QStringLiteral("A")});
  }
  return out;
}

struct Level {
  std::unique_ptr<SharedState> s = bench::defaultState(kRows);
  bench::SilentPrompts prompts;
  GridModel model;
  DataGrid grid{model};
  LevelGrids grids{};
  std::vector<QString> texts;  // value, count, mark of every row

  explicit Level(const std::vector<Row> &rows) {
    s->DataFormat = 3;
    s->CurLevel = 1;
    grid.setRows(kRows + 1);
    grid.setCols(4);
    grids[1] = &grid;
    for (const Row &r : rows) {
      texts.push_back(generalText(r.value));
      texts.push_back(QString::number(r.count));
      texts.push_back(r.mark);
    }
    refill();
  }
  // The rows as typed, before any command.
  void refill() {
    GridModel &m = grid.model();
    const GridModel::Bulk bulk(m);
    const int n = static_cast<int>(texts.size() / 3);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < 3; ++c) m.setCell(i + 1, c + 1, texts[static_cast<size_t>(i * 3 + c)]);
    }
    for (int i = n + 1; i <= kRows; ++i) {
      for (int c = 1; c <= 3; ++c) m.setCell(i, c, QString());
    }
    s->NextRow = n + 1;
  }
};

void BM_FillVector(benchmark::State &state) {
  const std::vector<Row> rows = sourceRows(kRows, 1);
  for (auto _ : state) {
    std::vector<QString> cells;
    cells.reserve(rows.size() * 3);
    for (const Row &r : rows) {
      cells.push_back(generalText(r.value));
      cells.push_back(QString::number(r.count));
      cells.push_back(r.mark);
    }
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_FillVector)->Unit(benchmark::kMillisecond);

// "[1]X=A*X+B " with A = 1, B = 0: every value checked, converted and
// written back.
void BM_Convert(benchmark::State &state) {
  Level l(sourceRows(kRows, 1));
  TransformDialog d(*l.s, l.prompts, l.grids);
  d.chooseFormula(1);
  d.aBox()->setText(QStringLiteral("1"));
  d.bBox()->setText(QStringLiteral("0"));
  for (auto _ : state) {
    if (!d.convert()) state.SkipWithError("not converted");
  }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

template <void (SortDialog::*command)()>
void sortDialog(benchmark::State &state, int rows, int count) {
  Level l(sourceRows(rows, count));
  for (auto _ : state) {
    state.PauseTiming();
    l.refill();
    state.ResumeTiming();
    SortDialog d(*l.s, l.prompts, l.grids);
    (d.*command)();
    benchmark::DoNotOptimize(l.s->NextRow);
  }
}

void BM_Sort(benchmark::State &state) {
  sortDialog<&SortDialog::sortRows>(state, kRows, 1);
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State &state) {
  sortDialog<&SortDialog::mergeRows>(state, kRows, 1);
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

// 5,000 rows of count 2 split into 10,000.
void BM_Split(benchmark::State &state) {
  sortDialog<&SortDialog::splitRows>(state, kRows / 2, 2);
}
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_FillVector");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
