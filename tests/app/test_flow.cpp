#include "../analysis/ReferenceData.h"
#include "DialogPlayer.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "app/ApplicationFlow.h"
#include "app/Screens.h"
#include "core/Defaults.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>

using namespace velk;
using velk::test::qs;

namespace {

// Windows that only remember what the flow did to them.
struct Log {
  std::map<Screen, bool> visible;
  std::map<Screen, bool> loaded;
  std::map<Screen, int> loads;
  bool ended = false;
};

class FakeScreen : public FlowScreen {
 public:
  FakeScreen(Log &log, FlowRequests &flow, Screen id) : log_(log), flow_(flow), id_(id) {
    log_.loaded[id_] = true;
  }
  ~FakeScreen() override {
    log_.loaded[id_] = false;
    log_.visible[id_] = false;
  }
  void showScreen() override { log_.visible[id_] = true; }
  void hideScreen() override { log_.visible[id_] = false; }
  bool screenVisible() const override { return log_.visible[id_]; }
  // As a window's close: the flow decides, and drops this object when it
  // accepts, so nothing of it may be touched afterwards.
  void closeScreen() override {
    if (closing_) return;  // a window being closed is not closed again
    closing_ = true;
    bool *closing = &closing_;
    // Accepted, the flow has dropped this object: only a refusal may touch
    // it again.
    if (!flow_.closeRequested(id_)) *closing = false;
  }
  void loadScreen() override { ++log_.loads[id_]; }
  QList<int> unsavedLevels() const override { return {}; }

 private:
  Log &log_;
  FlowRequests &flow_;
  Screen id_;
  bool closing_ = false;
};

class FakeScreens : public ScreenFactory {
 public:
  explicit FakeScreens(Log &log) : log_(log) {}
  std::unique_ptr<FlowScreen> createSettings(ApplicationFlow &f) override {
    return std::make_unique<FakeScreen>(log_, f, Screen::Settings);
  }
  std::unique_ptr<FlowScreen> createDataEntry(ApplicationFlow &f) override {
    return std::make_unique<FakeScreen>(log_, f, Screen::DataEntry);
  }
  std::unique_ptr<FlowScreen> createPlot(ApplicationFlow &f) override {
    return std::make_unique<FakeScreen>(log_, f, Screen::Plot);
  }
  void programEnded() override { log_.ended = true; }

 private:
  Log &log_;
};

struct Flow {
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  test::ScriptedPrompts prompts;
  Log log;
  FakeScreens screens{log};
  ApplicationFlow flow{*s, prompts, screens};
  Flow() {
    s->QuitRequested = true;  // as the settings screen's load leaves it
    flow.start();
  }
  // What the settings screen's commit does before it asks the flow.
  void commit() {
    flow.dataEntry();
    s->QuitRequested = false;
    flow.settingsCommitted();
  }
  void close(Screen screen) {
    FlowScreen *w = screen == Screen::Settings    ? flow.settingsScreen()
                    : screen == Screen::DataEntry ? flow.dataEntryScreen()
                                                  : flow.plotScreen();
    ASSERT_NE(w, nullptr);
    w->closeScreen();
  }
  int questions() const {
    int n = 0;
    for (const auto &shown : prompts.shown) {
      if (shown.question) {
        EXPECT_EQ(shown.text, qs(u"終了しますか？"));
        EXPECT_EQ(shown.title, QStringLiteral("VELK0809"));
        EXPECT_EQ(shown.icon, Prompts::Icon::Question);
        ++n;
      }
    }
    return n;
  }
  bool anyVisible() {
    return log.visible[Screen::Settings] || log.visible[Screen::DataEntry] || log.visible[Screen::Plot];
  }
};

TEST(ApplicationFlow, StartsAtTheSettingsScreenAndMovesBetweenWindows) {
  Flow f;
  EXPECT_TRUE(f.log.visible[Screen::Settings]);
  EXPECT_EQ(f.log.loads[Screen::Settings], 1);
  EXPECT_FALSE(f.log.loaded[Screen::DataEntry]);

  f.commit();
  EXPECT_FALSE(f.log.visible[Screen::Settings]);
  EXPECT_TRUE(f.log.visible[Screen::DataEntry]);
  f.flow.backToSettings();
  EXPECT_TRUE(f.log.visible[Screen::Settings]);
  EXPECT_FALSE(f.log.visible[Screen::DataEntry]);
  f.commit();
  EXPECT_EQ(f.log.loads[Screen::DataEntry], 1);  // loaded once, then shown

  f.flow.plotRequested();
  EXPECT_TRUE(f.log.visible[Screen::Plot]);
  EXPECT_FALSE(f.log.visible[Screen::DataEntry]);
  f.flow.dataEntryRequested();  // "データ入力へ"
  EXPECT_FALSE(f.log.loaded[Screen::Plot]);
  EXPECT_TRUE(f.log.visible[Screen::DataEntry]);
  f.flow.plotRequested();  // loaded anew
  EXPECT_EQ(f.log.loads[Screen::Plot], 2);
  f.close(Screen::Plot);  // its close box
  EXPECT_FALSE(f.log.loaded[Screen::Plot]);
  EXPECT_TRUE(f.log.visible[Screen::DataEntry]);
  EXPECT_EQ(f.questions(), 0);
  EXPECT_FALSE(f.log.ended);
}

TEST(ApplicationFlow, QuitSequences) {
  enum Start { SettingsAtStart, DataEntry, SettingsAfterCommit, PlotMenu };
  struct Case {
    const char *name;
    Start start;
    std::deque<bool> answers;
    int questions;
    bool ended;
  };
  const Case cases[] = {
      {"settings before the first commit", SettingsAtStart, {}, 0, true},
      {"data entry, OK", DataEntry, {true}, 1, true},
      {"data entry, Cancel", DataEntry, {false}, 1, false},
      {"settings after a commit, OK OK", SettingsAfterCommit, {true, true}, 2, true},
      {"settings after a commit, Cancel", SettingsAfterCommit, {false}, 1, false},
      {"settings after a commit, OK Cancel", SettingsAfterCommit, {true, false}, 2, false},
      {"plot menu, OK", PlotMenu, {true}, 1, true},
      {"plot menu, Cancel", PlotMenu, {false}, 1, false},
  };
  for (const Case &c : cases) {
    Flow f;
    f.prompts.answers = c.answers;
    switch (c.start) {
      case SettingsAtStart:
        f.close(Screen::Settings);
        break;
      case DataEntry:
        f.commit();
        f.close(Screen::DataEntry);
        break;
      case SettingsAfterCommit:
        f.commit();
        f.flow.backToSettings();
        f.close(Screen::Settings);
        break;
      case PlotMenu:
        f.commit();
        f.flow.plotRequested();
        f.s->QuitRequested = true;  // "終了(&E)"
        f.close(Screen::Plot);
        break;
    }
    EXPECT_EQ(f.questions(), c.questions) << c.name;
    EXPECT_EQ(f.log.ended, c.ended) << c.name;
    if (c.ended) {
      EXPECT_FALSE(f.log.loaded[Screen::Settings]) << c.name;
      EXPECT_FALSE(f.log.loaded[Screen::DataEntry]) << c.name;
      EXPECT_EQ(f.s->QuitRequested, true) << c.name;
    } else {
      // A cancelled quit leaves every screen it found and one to work in.
      EXPECT_TRUE(f.log.loaded[Screen::Settings]) << c.name;
      EXPECT_TRUE(f.log.loaded[Screen::DataEntry]) << c.name;
      EXPECT_TRUE(f.anyVisible()) << c.name;
      EXPECT_EQ(f.s->QuitRequested, false) << c.name;
    }
  }
}

TEST(ApplicationFlow, AfterACancelledPlotQuitThePlotCloseBoxReturnsToDataEntry) {
  Flow f;
  f.commit();
  f.flow.plotRequested();
  f.s->QuitRequested = true;
  f.prompts.answers = {false};
  f.close(Screen::Plot);
  EXPECT_TRUE(f.log.visible[Screen::DataEntry]);
  f.flow.plotRequested();
  f.close(Screen::Plot);
  EXPECT_EQ(f.questions(), 1);
  EXPECT_TRUE(f.log.visible[Screen::DataEntry]);
}

// The program as main builds it (see RunningProgram) on a Japanese system,
// with the steps the flow tests take through it.
struct Program : test::RunningProgram {
  explicit Program(int dataSize = 999) : RunningProgram(Language::Japanese, dataSize) {}

  void backToDataEntry() { plot()->findChild<QPushButton *>(QStringLiteral("Command(0)"))->click(); }
  QAction *plotAction(const char *name) const {
    return plot()->findChild<QAction *>(QString::fromLatin1(name));
  }
};

// Everything the user owns, to compare before and after.
struct Owned {
  std::unique_ptr<SharedState> s;
  std::vector<std::vector<QString>> grids;
  std::vector<int> gridRows;
};

Owned ownedBy(const Program &p) {
  Owned o{std::make_unique<SharedState>(*p.s), {}, {}};
  for (int level = 1; level <= kMaxLevels; ++level) {
    const GridModel &m = p.entry()->grid(level)->model();
    std::vector<QString> cells;
    for (int r = 0; r < m.Rows(); ++r) {
      for (int c = 0; c < m.Cols(); ++c) cells.push_back(m.cell(r, c));
    }
    o.grids.push_back(std::move(cells));
    o.gridRows.push_back(m.Rows());
  }
  return o;
}

template <typename T>
bool sameBytes(const T &a, const T &b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The level store, LevelNextRow, the work table with NextRow and CurLevel,
// and every grid cell, byte for byte.
void expectUnchanged(const Owned &before, const Owned &after, const std::string &what) {
  const SharedState &a = *before.s;
  const SharedState &b = *after.s;
  EXPECT_EQ(a.CurLevel, b.CurLevel) << what;
  EXPECT_EQ(a.NextRow, b.NextRow) << what;
  EXPECT_TRUE(sameBytes(a.LevelNextRow, b.LevelNextRow)) << what;
  EXPECT_TRUE(sameBytes(a.LevelValue, b.LevelValue)) << what;
  EXPECT_TRUE(sameBytes(a.LevelCountOf, b.LevelCountOf)) << what;
  EXPECT_TRUE(sameBytes(a.WorkValue, b.WorkValue)) << what;
  EXPECT_TRUE(sameBytes(a.WorkCount, b.WorkCount)) << what;
  int marks = 0;
  for (int level = 0; level <= kMaxLevels; ++level) {
    for (int r = 0; r <= kMaxRows; ++r) marks += a.LevelMark(r, level) != b.LevelMark(r, level);
  }
  for (int r = 0; r <= kMaxRows; ++r) marks += a.WorkMark[r] != b.WorkMark[r];
  EXPECT_EQ(marks, 0) << what;
  EXPECT_EQ(before.gridRows, after.gridRows) << what;
  EXPECT_TRUE(before.grids == after.grids) << what;
}

// A drawing as a comparable text: every operation with its coordinates,
// colours and text.
QString signature(const DrawingRecord &d) {
  QString out;
  for (const DrawingRecord::Op &o : d.ops()) {
    out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11|")
               .arg(o.kind)
               .arg(o.filled)
               .arg(o.colour)
               .arg(o.fill)
               .arg(o.x1, 0, 'g', 17)
               .arg(o.y1, 0, 'g', 17)
               .arg(o.x2, 0, 'g', 17)
               .arg(o.y2, 0, 'g', 17)
               .arg(o.x3, 0, 'g', 17)
               .arg(o.y3, 0, 'g', 17)
               .arg(o.text >= 0 ? d.texts()[static_cast<size_t>(o.text)] : QString());
  }
  return out;
}

TEST(ApplicationFlow, BackFromThePlotOnTheTabThatWasSelected) {
  Program p;
  ASSERT_NE(p.settings(), nullptr);
  EXPECT_TRUE(p.settings()->isVisible());
  EXPECT_EQ(p.s->QuitRequested, true);
  p.settings()->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
  ASSERT_NE(p.entry(), nullptr);
  EXPECT_TRUE(p.entry()->isVisible());
  EXPECT_FALSE(p.settings()->isVisible());

  p.typeRows(1, {"10", "20", "30"});
  p.typeRows(2, {"15", "25"});
  p.typeRows(3, {"40", "50", "60", "70"});
  p.entry()->tabStrip()->setCurrentIndex(0);
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  EXPECT_TRUE(p.plot()->isVisible());
  EXPECT_FALSE(p.entry()->isVisible());
  EXPECT_TRUE(p.plot()->plotState().PaperDrawn);
  EXPECT_EQ(p.plot()->plotState().Reports.size(), 3u);
  // The plot went through every level on its own work table.
  EXPECT_EQ(p.s->CurLevel, 1);
  EXPECT_EQ(p.s->NextRow, 4);

  p.backToDataEntry();
  EXPECT_EQ(p.plot(), nullptr);
  ASSERT_TRUE(p.entry()->isVisible());
  EXPECT_EQ(p.s->CurLevel, 1);
  EXPECT_EQ(p.s->NextRow, 4);
  // Typing goes into level 1's grid.
  QTest::keyClicks(p.entry()->entryBox(), QStringLiteral("99"));
  p.key(Qt::Key_Return);
  EXPECT_EQ(p.entry()->grid(1)->model().cell(1, 1), QStringLiteral("99"));
  EXPECT_EQ(p.entry()->grid(3)->model().cell(1, 1), QStringLiteral("40"));

  // Back to the settings, commit again, plot again, quit.
  p.key(Qt::Key_Escape);
  EXPECT_TRUE(p.settings()->isVisible());
  p.settings()->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  p.plot()->close();
  EXPECT_TRUE(p.entry()->isVisible());
  EXPECT_TRUE(p.user.seen.empty()) << p.user.texts().join(u'|').toStdString();
  p.user.answers = {test::DialogPlayer::ok()};
  p.key(Qt::Key_F10);
  ASSERT_EQ(p.user.seen.size(), 1u);
  // The typed levels were never saved: the question names them.
  EXPECT_EQ(p.user.seen[0].text,
            qs(u"保存されていない水準があります：水準1、水準2、水準3\n保存せずに終了しますか？"));
  EXPECT_TRUE(p.ended);
  EXPECT_EQ(p.entry(), nullptr);
  EXPECT_EQ(p.settings(), nullptr);
}

// Interval data in two levels, plotted from tab 水準1, back, plotted again:
// the same picture and legend both times, and the level the user typed
// keeps its rows and its cursor. Counted data the same. (F9 itself copies
// the grids into the level store: what it holds afterwards is compared.)
TEST(PlotIntegrity, PlottingTwiceGivesThePictureOfTheDataTyped) {
  for (int format : {4, 3}) {
    Program p;
    p.commit(format, 2);
    p.typeRows(1, {"10", "20", "25"});
    p.typeRows(2, {"30", "30", "40", "50"});
    p.entry()->tabStrip()->setCurrentIndex(0);
    p.key(Qt::Key_F9);
    ASSERT_NE(p.plot(), nullptr);
    const QString first = signature(p.plot()->picture()->drawing());
    const std::vector<LevelReport> reports = p.plot()->plotState().Reports;
    ASSERT_EQ(reports.size(), 2u) << format;
    // 30 twice merged into one interval row of two; counted rows are split
    // again into single items.
    EXPECT_EQ(reports[1].points, format == 4 ? 3 : 4) << format;
    const Owned before = ownedBy(p);
    p.backToDataEntry();
    expectUnchanged(before, ownedBy(p), "format " + std::to_string(format));
    p.key(Qt::Key_F9);
    ASSERT_NE(p.plot(), nullptr);
    EXPECT_EQ(signature(p.plot()->picture()->drawing()), first) << format;
    ASSERT_EQ(p.plot()->plotState().Reports.size(), 2u);
    const LevelReport &again = p.plot()->plotState().Reports[1];
    EXPECT_EQ(again.points, reports[1].points) << format;
    EXPECT_EQ(again.values.alpha, reports[1].values.alpha) << format;
    EXPECT_EQ(again.values.u, reports[1].values.u) << format;
    p.backToDataEntry();
    // On tab 水準2 the cursor goes down to the row after the last typed.
    p.entry()->tabStrip()->setCurrentIndex(1);
    EXPECT_EQ(p.s->NextRow, 5) << format;
    EXPECT_TRUE(p.user.seen.empty()) << p.user.texts().join(u'|').toStdString();
  }
}

// Random levels in every data format, at the smallest and the largest row
// capacity, with every tab selected in turn: plotting and coming back, and
// plotting, redrawing, the results table and saving the picture, leave
// everything the user owns exactly as it was, and every drawing of the same
// data is the same drawing.
TEST(PlotIntegrity, NoPlotCommandChangesTheData) {
  std::mt19937 rng(20261213);
  struct Case {
    int format;
    int dataSize;
    int levels;
  };
  const Case cases[] = {{1, 999, 3}, {2, 999, 5}, {3, 999, 4}, {4, 999, 5}, {3, 10000, 2}, {4, 10000, 1}};
  for (const Case &c : cases) {
    Program p(c.dataSize);
    p.commit(c.format, c.levels);
    ASSERT_EQ(p.s->DataSize, c.dataSize);
    const int cols = p.entry()->grid(1)->Cols();
    for (int level = 1; level <= c.levels; ++level) {
      p.entry()->tabStrip()->setCurrentIndex(level - 1);
      // The first level is full; the others hold a few to a few hundred rows.
      const int rows = level == 1 ? c.dataSize : std::uniform_int_distribution<int>(2, 300)(rng);
      GridModel &m = p.entry()->grid(level)->model();
      for (int r = 1; r <= rows; ++r) {
        const int v = std::uniform_int_distribution<int>(1, 60)(rng);  // ties on purpose
        m.setCell(r, 1, QString::number(v * 2.5));
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        const QString mark = kind < 6   ? QStringLiteral("x")
                             : kind < 8 ? QStringLiteral("o")
                                        : QStringLiteral("o(A)");
        if (cols == 3) m.setCell(r, 2, mark);
        if (cols == 4) {
          m.setCell(r, 2, QString::number(std::uniform_int_distribution<int>(0, 4)(rng)));
          m.setCell(r, 3, mark);
        }
      }
      p.s->NextRow = rows + 1;
    }
    for (int tab = 0; tab < c.levels; ++tab) {
      const std::string what = "format " + std::to_string(c.format) + " size " + std::to_string(c.dataSize) +
                               " tab " + std::to_string(tab + 1);
      p.entry()->tabStrip()->setCurrentIndex(tab);
      p.key(Qt::Key_F9);
      ASSERT_NE(p.plot(), nullptr) << what;
      const QString first = signature(p.plot()->picture()->drawing());
      // F9 copied the grids into the level store; from here on nothing
      // changes what the user owns.
      const Owned before = ownedBy(p);
      p.backToDataEntry();
      expectUnchanged(before, ownedBy(p), what + ": plot and back");

      p.key(Qt::Key_F9);
      ASSERT_NE(p.plot(), nullptr) << what;
      EXPECT_EQ(signature(p.plot()->picture()->drawing()), first) << what;
      p.plot()->redraw();
      EXPECT_EQ(signature(p.plot()->picture()->drawing()), first) << what;
      p.plotAction("mnuResults")->trigger();
      const QString png = p.dir.filePath(QStringLiteral("picture"));
      p.user.answers = {test::DialogPlayer::file(png, QStringLiteral("PNG"))};
      p.plot()->findChild<QPushButton *>(QStringLiteral("Command(2)"))->click();
      EXPECT_EQ(signature(p.plot()->picture()->drawing()), first) << what;
      p.backToDataEntry();
      expectUnchanged(before, ownedBy(p), what + ": redraw, results, save");
      p.user.seen.clear();
    }
  }
}

// Every seam of the shipped program is wired: the typed save writes the
// type the user chose, 印刷(&P) opens the print dialog and prints, 図をコピー(&C)
// puts the picture on the clipboard, and a message of the plot is modal to
// the plot window and comes once its paper is drawn.
TEST(RealWiring, PlotWindowReachesEveryDialog) {
  Program p;
  p.commit(2, 2);
  p.typeRows(1, {"10", "20", "30"});
  // Level 2: one failure and two censored rows, too few points for a line.
  p.entry()->tabStrip()->setCurrentIndex(1);
  for (const char *row : {"15|x", "25|o", "35|o"}) {
    const QStringList cells = QString::fromLatin1(row).split(u'|');
    QTest::keyClicks(p.entry()->entryBox(), cells[0]);
    p.key(Qt::Key_Return);
    p.entry()->entryBox()->setText(cells[1]);
    p.key(Qt::Key_Return);
  }
  bool paperShownFirst = false;
  p.user.answers = {[&p, &paperShownFirst](QDialog &d) {
    paperShownFirst = p.plot() && !p.plot()->picture()->drawing().isEmpty();
    test::DialogPlayer::ok()(d);
  }};
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"データが不足です。水準2"));
  EXPECT_EQ(p.user.seen[0].parent.data(), p.plot());
  EXPECT_TRUE(paperShownFirst);
  const QRect box = p.user.seen[0].geometry;
  const QRect window = p.user.seen[0].parentGeometry;
  EXPECT_LE((box.center() - window.center()).manhattanLength(), 40)
      << box.center().x() << "," << box.center().y() << " vs " << window.center().x() << ","
      << window.center().y();

  // The save dialog's type decides the format, whatever the name says.
  struct Save {
    const char *type;
    const char *name;
    QByteArray magic;
  };
  const Save saves[] = {{"PNG", "shot", "\x89PNG"},
                        {"SVG", "shot", "<?xml"},
                        {"PDF", "shot", "%PDF"},
                        {"ビットマップ", "shot", "BM"}};
  for (const Save &s : saves) {
    const QString path = p.dir.filePath(QString::fromLatin1(s.name));
    p.user.answers = {test::DialogPlayer::file(path, QString::fromUtf8(s.type))};
    p.plot()->findChild<QPushButton *>(QStringLiteral("Command(2)"))->click();
    ASSERT_EQ(p.user.seen.back().kind, QStringLiteral("QFileDialog"));
    const QString written = QString::fromUtf8(s.type) == qs(u"ビットマップ")
                                ? path
                                : path + QStringLiteral(".") + QString::fromLatin1(s.type).toLower();
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    EXPECT_TRUE(f.read(8).startsWith(s.magic)) << s.type;
    f.close();
    f.remove();
  }

  // 印刷(&P): the print dialog, printing into a file.
  const QString pdf = p.dir.filePath(QStringLiteral("printed.pdf"));
  p.user.answers = {test::DialogPlayer::printToFile(pdf)};
  p.plotAction("mnuPrn")->trigger();
  ASSERT_FALSE(p.user.seen.empty());
  EXPECT_EQ(p.user.seen.back().kind, QStringLiteral("QPrintDialog"))
      << p.user.texts().join(u'|').toStdString();
  QFile printed(pdf);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(4) == "%PDF");

  // 図をコピー(&C): an image and SVG on the clipboard.
  QApplication::clipboard()->clear();
  QApplication::setActiveWindow(p.plot());
  QTest::keyClick(p.plot(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData *data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasImage());
  EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).startsWith("<?xml"));
}

}  // namespace

namespace {

// The B10 bounds of level 1 as 結果の表示 shows them.
std::pair<QString, QString> shownB10Bounds(Program &p) {
  std::pair<QString, QString> bounds;
  p.user.answers = {[&bounds](QDialog &d) {
    auto *table = d.findChild<QTableWidget *>(QStringLiteral("Table1"));
    for (int c = 0; table && c < table->columnCount(); ++c) {
      const QString heading = table->horizontalHeaderItem(c)->text();
      if (heading == QStringLiteral("B10 下限(90%)")) bounds.first = table->item(0, c)->text();
      if (heading == QStringLiteral("B10 上限(90%)")) bounds.second = table->item(0, c)->text();
    }
    d.reject();
  }};
  p.plotAction("mnuResults")->trigger();
  return bounds;
}

}  // namespace

// Bounds around the least-squares line through the menu: beta-binomial
// bounds are drawn and read in 結果の表示; pivotal bounds simulate behind a
// progress dialog, whose 中止 leaves the picture and the choice as they
// were, and otherwise draw their own curves.
TEST(RealWiring, BoundsAroundTheLeastSquaresLineAndStoppingTheSimulations) {
  Program p;
  p.commit(1, 1);
  // Sixty values: enough that a hundred thousand maximum-likelihood refits
  // take seconds.
  for (int i = 1; i <= 60; ++i) {
    const QByteArray value = QByteArray::number(1.6 * i + (i % 7));
    p.typeRows(1, {value.constData()});
  }
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  const QString bare = signature(p.plot()->picture()->drawing());
  p.plotAction("mnuBounds")->trigger();
  p.plotAction("mnuBetaBinomial")->trigger();
  ASSERT_EQ(p.s->FitMethod, FitMethodCode::LeastSquares);
  const QString betaBinomial = signature(p.plot()->picture()->drawing());
  EXPECT_NE(betaBinomial, bare);
  const auto [lower, upper] = shownB10Bounds(p);
  EXPECT_GT(lower.toDouble(), 0) << lower.toStdString();
  EXPECT_GT(upper.toDouble(), lower.toDouble()) << upper.toStdString();

  // Enough maximum-likelihood refits that the progress dialog shows; the
  // user stops them.
  p.plotAction("mnuMaximumLikelihood")->trigger();
  const QString mleBetaBinomial = signature(p.plot()->picture()->drawing());
  p.s->Simulations = kMaxSimulations;
  bool stopped = false;
  p.user.seen.clear();
  p.user.answers = {[&stopped](QDialog &d) {
    ASSERT_EQ(d.objectName(), QStringLiteral("dlgSimulation"));
    stopped = true;
    QTest::mouseClick(d.findChild<QPushButton *>(), Qt::LeftButton);
  }};
  p.plotAction("mnuPivotal")->trigger();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(signature(p.plot()->picture()->drawing()), mleBetaBinomial);
  EXPECT_EQ(p.s->BoundsMethod, BoundsMethodCode::BetaBinomial);
  EXPECT_TRUE(p.plotAction("mnuBetaBinomial")->isChecked());
  EXPECT_FALSE(p.plotAction("mnuPivotal")->isChecked());

  // Fewer of them finish; the curves are their own.
  p.s->Simulations = 500;
  p.user.answers.clear();
  p.plotAction("mnuPivotal")->trigger();
  EXPECT_EQ(p.s->BoundsMethod, BoundsMethodCode::Pivotal);
  const QString pivotal = signature(p.plot()->picture()->drawing());
  EXPECT_NE(pivotal, mleBetaBinomial);
  const auto [pivotalLower, pivotalUpper] = shownB10Bounds(p);
  EXPECT_GT(pivotalLower.toDouble(), 0);
  EXPECT_GT(pivotalUpper.toDouble(), pivotalLower.toDouble());
}

// 分布の比較 in the program main builds: the ball bearings typed into a
// level, 結果の表示 opened from the menu, the tab chosen on its tab bar (the
// families are fitted then), every family's row ranked by AICc, and the
// table copied as the copy button copies it, and the three-parameter
// Weibull drawn on its own paper. The lognormal's numbers are
// the closed form of complete data; the Weibull's shape is the one Lawless
// gives, 2.102.
TEST(RealWiring, LifeFamiliesAreComparedInTheResults) {
  Program p;
  p.commit(1, 1);
  const std::vector<const char *> bearings = {"17.88",  "28.92",  "33.00",  "41.52",  "42.12", "45.60",
                                              "48.48",  "51.84",  "51.96",  "54.12",  "55.56", "67.80",
                                              "68.64",  "68.64",  "68.88",  "84.12",  "93.12", "98.64",
                                              "105.12", "105.84", "127.92", "128.04", "173.40"};
  for (const char *v : bearings) p.typeRows(1, {v});
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  double m = 0, q = 0;
  for (const char *v : bearings) m += std::log(std::atof(v)) / 23;
  for (const char *v : bearings) q += (std::log(std::atof(v)) - m) * (std::log(std::atof(v)) - m) / 23;

  QString copied;
  bool seen = false, drawn = false;
  p.user.answers = {[&](QDialog &d) {
    auto *tabs = d.findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    const int last = tabs->count() - 1;
    ASSERT_EQ(tabs->tabText(last), QStringLiteral("分布の比較"));
    auto *table = d.findChild<QTableWidget *>(QStringLiteral("Table7"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 0);  // not fitted before it is shown
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(last).center());
    ASSERT_EQ(tabs->currentWidget(), table);
    ASSERT_EQ(table->rowCount(), 11);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("分布"));
    for (int r = 0; r < 11; ++r) EXPECT_EQ(table->item(r, 1)->text(), QString::number(r + 1));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("対数正規"));
    for (QPushButton *b : d.findChildren<QPushButton *>()) {
      if (b->objectName() == QStringLiteral("Command1")) b->click();
    }
    copied = QGuiApplication::clipboard()->text();
    // The three-parameter Weibull's row drawn on its own paper.
    auto *draw = d.findChild<QPushButton *>(QStringLiteral("Command5"));
    ASSERT_NE(draw, nullptr);
    for (int r = 0; r < table->rowCount(); ++r) {
      if (table->item(r, 2)->text() == QStringLiteral("3 母数ワイブル")) table->setCurrentCell(r, 2);
    }
    ASSERT_TRUE(draw->isEnabled());
    seen = true;
    // Clicked from the dialog's own loop once this answer has returned, as
    // a user's click comes.
    QTimer::singleShot(0, &d, [draw, &d] {
      draw->click();
      d.reject();
    });
  }};
  p.user.answers.push_back([&](QDialog &d) {
    EXPECT_EQ(d.objectName(), QStringLiteral("FamilyDialog"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("分布の比較 ― 3 母数ワイブル"));
    const auto *picture = d.findChild<PictureBox *>(QStringLiteral("PictureF"));
    ASSERT_NE(picture, nullptr);
    int circles = 0;
    for (const DrawingRecord::Op &op : picture->drawing().ops())
      circles += op.kind == DrawingRecord::Op::Circle;
    EXPECT_EQ(circles, 23);  // a point a failure row, as typed
    drawn = true;
    // 画面の保存 as an SVG, from the dialog's own loop.
    auto *save = d.findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_NE(save, nullptr);
    QTimer::singleShot(0, &d, [save, &d] {
      save->click();
      d.accept();
    });
  });
  const QString svg = p.dir.filePath(QStringLiteral("weibull3.svg"));
  p.user.answers.push_back(test::DialogPlayer::file(svg, QStringLiteral("SVG")));
  p.plotAction("mnuResults")->trigger();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(drawn);
  QFile saved(svg);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("3 母数ワイブル")));
  const QStringList lines = copied.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 12) << copied.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("水準\t順位\t分布\tγ\tμ\tσ\t対数尤度\tAICc\tBIC\tAD\t注記"));
  std::map<QString, QStringList> byName;
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList row = lines[i].split(u'\t');
    ASSERT_GE(row.size(), 10);
    byName[row[2]] = row;
  }
  ASSERT_EQ(byName.size(), 11u);
  EXPECT_NEAR(byName[QStringLiteral("対数正規")][4].toDouble(), m, 1e-8);
  EXPECT_NEAR(byName[QStringLiteral("対数正規")][5].toDouble(), std::sqrt(q), 1e-8);
  EXPECT_NEAR(1 / byName[QStringLiteral("ワイブル")][5].toDouble(), 2.102, 0.0005);
  const QStringList threeParameter = byName[QStringLiteral("3 母数ワイブル")];
  ASSERT_FALSE(threeParameter.isEmpty());
  EXPECT_GT(threeParameter[3].toDouble(), 0);
  EXPECT_LT(threeParameter[3].toDouble(), 17.88);
}

// 用紙に描く: the three-parameter Weibull's row of 分布の比較 drawn on the
// plot's own paper, in the program main builds. The plot turns to Weibull
// paper (the minimum-value distribution, right censoring, the logarithmic
// axis with a range around the data) with the fitted threshold and maximum
// likelihood, and shows the row's gamma; back on the settings screen the
// distribution shown is the one in force.
TEST(RealWiring, AComparedFitIsDrawnOnThePlotsOwnPaper) {
  Program p;
  p.commit(1, 1);
  for (const double v : test::kBallBearings) p.typeRows(1, {QByteArray::number(v).constData()});
  p.key(Qt::Key_F9);
  ASSERT_NE(p.plot(), nullptr);
  ASSERT_EQ(p.s->DistKind, DistKindCode::Maximum);
  QString gamma;
  p.user.answers = {[&](QDialog &d) {
    auto *tabs = d.findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    auto *table = d.findChild<QTableWidget *>(QStringLiteral("Table7"));
    auto *use = d.findChild<QPushButton *>(QStringLiteral("Command6"));
    ASSERT_TRUE(tabs && table && use);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                      tabs->tabBar()->tabRect(tabs->count() - 1).center());
    for (int r = 0; r < table->rowCount(); ++r) {
      if (table->item(r, 2)->text() == QStringLiteral("3 母数ワイブル")) {
        table->setCurrentCell(r, 2);
        gamma = table->item(r, 3)->text();
      }
    }
    ASSERT_TRUE(use->isEnabled());
    QTimer::singleShot(0, &d, [use] { use->click(); });
  }};
  p.plotAction("mnuResults")->trigger();
  ASSERT_FALSE(gamma.isEmpty());
  EXPECT_EQ(p.s->DistKind, DistKindCode::Minimum);
  EXPECT_EQ(p.s->Censoring, CensoringCode::Right);
  EXPECT_EQ(p.s->XScaleKind, XScale::Logarithmic);
  EXPECT_EQ(p.s->Threshold, ThresholdCode::Fitted);
  EXPECT_EQ(p.s->FitMethod, FitMethodCode::MaximumLikelihood);
  EXPECT_GT(p.s->XMin, 0);
  EXPECT_GE(p.s->XMax, 173.4f);
  const std::vector<QString> &t = p.plot()->picture()->drawing().texts();
  const QStringList texts(t.begin(), t.end());
  EXPECT_FALSE(texts.filter(QStringLiteral("t-γ[")).isEmpty()) << texts.join(u'|').toStdString();
  const QStringList legend = texts.filter(QStringLiteral(" γ  ="));
  ASSERT_EQ(legend.size(), 1) << texts.join(u'|').toStdString();
  EXPECT_NEAR(legend[0].section(u'=', 1).toDouble(), gamma.toDouble(), 1e-3 * gamma.toDouble());

  p.backToDataEntry();
  p.key(Qt::Key_Escape);
  ASSERT_TRUE(p.settings()->isVisible());
  EXPECT_TRUE(p.settings()->findChild<QRadioButton *>(QStringLiteral("Option3(1)"))->isChecked());
  EXPECT_EQ(p.settings()->findChild<QComboBox *>(QStringLiteral("ComboThreshold"))->currentIndex(), 1);
}
