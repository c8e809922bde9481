// What keeping the levels safe costs, next to copying the levels in the
// same run: the undo of 全削除 on a level of 10,000 rows (against copying
// that level's cells), the recovery write of five such levels (the copy
// taken on the screens' thread, and the whole write with the document made
// and saved, against copying the five levels), and typing one cell with
// the recovery file on, over five full levels and over empty ones.

#include "BenchSupport.h"
#include "core/DataFileWriter.h"
#include "core/NumberText.h"
#include "core/RecoveryFile.h"
#include "document/EntryHistory.h"
#include "entry/DataEntryScreen.h"
#include "entry/EditDialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>
#include <memory>

using namespace velk;

namespace {

constexpr int kRows = 10000;

// The screen asks nothing of the flow here.
class NoFlow : public FlowRequests {
 public:
  void settingsCommitted() override {}
  void backToSettings() override {}
  void plotRequested() override {}
  void dataEntryRequested() override {}
  bool closeRequested(Screen) override { return true; }
};

// The data-entry screen with five levels of counted rows.
struct EntryScreen {
  std::unique_ptr<SharedState> s = bench::fiveCountedLevels(kRows);
  bench::SilentPrompts prompts;
  NoFlow flow;
  QTemporaryDir dir;
  SettingsStore store{dir.filePath(QStringLiteral("store.ini"))};
  LevelDocument doc{*s};
  std::unique_ptr<DataEntryScreen> w;

  explicit EntryScreen(int rows) {
    s->LevelCount = 5;
    s->DataFormat = DataFormatCode::CensoredCounts;
    s->DataSize = kRows;
    w = std::make_unique<DataEntryScreen>(*s, prompts, flow, store, doc, dir.path());
    w->runDialog = [](QDialog &) {};
    doc.commitLayout({});
    for (int level = 1; level <= kMaxLevels; ++level) {
      GridModel &m = doc.level(level);
      const GridModel::Bulk bulk(m);
      for (int r = 1; r <= rows; ++r) {
        m.setCell(r, 1, generalText(s->LevelValue(r, level)));
        m.setCell(r, 2, QString::number(s->LevelCountOf(r, level)));
        m.setCell(r, 3, s->LevelMark(r, level));
      }
      s->LevelNextRow[level] = rows + 1;
    }
    s->CurLevel = 1;
    s->NextRow = rows + 1;
    w->load();
  }
};

EntryScreen &full() {
  static EntryScreen screen(kRows);
  return screen;
}

void BM_CopyLevel(benchmark::State &state) {
  const GridModel &m = full().w->grid(1)->model();
  for (auto _ : state) {
    GridModel::Cells copy = m.content();
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyLevel)->Unit(benchmark::kMicrosecond);

// The five copies are kept together, as a copy of the session keeps them.
void BM_CopyFiveLevels(benchmark::State &state) {
  EntryScreen &sc = full();
  for (auto _ : state) {
    std::array<GridModel::Cells, kMaxLevels + 1> copies;
    for (int level = 1; level <= kMaxLevels; ++level) copies[level] = sc.w->grid(level)->model().content();
    benchmark::DoNotOptimize(copies.data());
  }
}
BENCHMARK(BM_CopyFiveLevels)->Unit(benchmark::kMicrosecond);

// 全削除 through the dialog with its step, then timed: the undo that brings
// the 10,000 rows back.
void BM_UndoDeleteAll(benchmark::State &state) {
  EntryScreen &sc = full();
  QUndoStack &stack = sc.w->history().stack();
  sc.w->runDialog = [](QDialog &d) { static_cast<DeleteRowsDialog &>(d).deleteAll(); };
  sc.w->runKey(FunctionKey::DeleteRows);
  sc.w->runDialog = [](QDialog &) {};
  for (auto _ : state) {
    stack.undo();
    state.PauseTiming();
    if (sc.s->NextRow != kRows + 1) state.SkipWithError("the undo did not bring the rows back");
    stack.redo();
    state.ResumeTiming();
  }
  stack.undo();
}
BENCHMARK(BM_UndoDeleteAll)->Unit(benchmark::kMicrosecond);

// 全削除 run by its dialog on the level, without a step; the rows are put
// back untimed.
void BM_DeleteAllAlone(benchmark::State &state) {
  EntryScreen &sc = full();
  GridModel::Cells rows = sc.w->grid(1)->model().content();
  for (auto _ : state) {
    DeleteRowsDialog dialog(*sc.s, sc.prompts, sc.w->grids());
    dialog.deleteAll();
    state.PauseTiming();
    GridModel::Cells again = rows;
    int cols = 4;
    sc.w->grid(1)->model().swapContent(again, cols);
    sc.s->NextRow = kRows + 1;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAllAlone)->Unit(benchmark::kMicrosecond);

// The same through the F3 key, with the step it makes (the level copied
// before, compared after); the step is undone untimed.
void BM_DeleteAllWithItsStep(benchmark::State &state) {
  EntryScreen &sc = full();
  QUndoStack &stack = sc.w->history().stack();
  sc.w->runDialog = [](QDialog &d) { static_cast<DeleteRowsDialog &>(d).deleteAll(); };
  for (auto _ : state) {
    sc.w->runKey(FunctionKey::DeleteRows);
    state.PauseTiming();
    stack.undo();
    state.ResumeTiming();
  }
  sc.w->runDialog = [](QDialog &) {};
}
BENCHMARK(BM_DeleteAllWithItsStep)->Unit(benchmark::kMicrosecond);

// What a recovery write costs the screens' thread: the copy of the session.
void BM_RecoveryCopy(benchmark::State &state) {
  EntryScreen &sc = full();
  for (auto _ : state) {
    SessionCopy copy = sc.w->copySession();
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMicrosecond);

// The whole recovery write on one thread: copy, numbers, document, atomic
// save (with its flush to the disk).
void BM_RecoveryWholeWrite(benchmark::State &state) {
  EntryScreen &sc = full();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("recovery.velkproj"));
  for (auto _ : state) {
    const QByteArray bytes = writeProject(toProject(sc.w->copySession()));
    if (!saveDataFile(path, bytes, false)) state.SkipWithError("the recovery file was not written");
  }
}
BENCHMARK(BM_RecoveryWholeWrite)->Unit(benchmark::kMillisecond);

// The document alone, from a copy already taken (what the writer's thread
// does before saving).
void BM_RecoveryDocument(benchmark::State &state) {
  const SessionCopy copy = full().w->copySession();
  for (auto _ : state) {
    const QByteArray bytes = writeProject(toProject(copy));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_RecoveryDocument)->Unit(benchmark::kMillisecond);

// One typed cell (a value replaced, Enter) with the recovery file on: the
// change only starts the delay, so five full levels cost what empty ones
// do.
template <int Rows>
void typeCell(benchmark::State &state) {
  static EntryScreen sc(Rows);
  QTemporaryDir dir;
  RecoveryFile recovery(dir.path());
  recovery.claim();
  recovery.delayMs = 60 * 60 * 1000;
  recovery.snapshot = [] { return [copy = sc.w->copySession()] { return writeProject(toProject(copy)); }; };
  const QMetaObject::Connection c =
      QObject::connect(&sc.doc, &LevelDocument::changed, [&recovery] { recovery.changed(); });
  QLineEdit *box = sc.w->entryBox();
  int i = 0;
  for (auto _ : state) {
    DataGrid *g = sc.w->grid(1);
    g->setRow(1);
    g->setCol(1);
    box->setText(QString::number(++i % 1000));
    sc.w->enterPressed();
  }
  QObject::disconnect(c);
  recovery.finish();
}
void BM_TypeCellFullLevels(benchmark::State &state) {
  typeCell<kRows>(state);
}
BENCHMARK(BM_TypeCellFullLevels)->Unit(benchmark::kMicrosecond);
void BM_TypeCellEmptyLevels(benchmark::State &state) {
  typeCell<1>(state);
}
BENCHMARK(BM_TypeCellEmptyLevels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_CopyFiveLevels", {{"BM_UndoDeleteAll", "BM_CopyLevel"},
                                                      {"BM_DeleteAllWithItsStep", "BM_DeleteAllAlone"},
                                                      {"BM_RecoveryCopy", "BM_CopyFiveLevels"},
                                                      {"BM_RecoveryWholeWrite", "BM_CopyFiveLevels"},
                                                      {"BM_RecoveryDocument", "BM_CopyFiveLevels"},
                                                      {"BM_TypeCellFullLevels", "BM_TypeCellEmptyLevels"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
