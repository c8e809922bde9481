// The plot window's "解析(&A)" menu and its results table.

#include "PlotWindowFixture.h"
#include "RecordingFlow.h"
#include "ScriptedPrinter.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "analysis/TestPlanning.h"
#include "cli/PlotCommand.h"
#include "core/Defaults.h"
#include "core/LevelFiles.h"
#include "core/SettingsStore.h"
#include "plotwindow/PlotWindow.h"
#include "plotwindow/RegionsDialog.h"
#include "plotwindow/ResultsDialog.h"
#include "plotwindow/TestPlanDialog.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>

#include <QTemporaryDir>
#include <cmath>

#include <gtest/gtest.h>

using namespace velk;

namespace {

struct Window : test::PlotWindowFixture {
  QTemporaryDir dir;
  SettingsStore store{dir.filePath(QStringLiteral("s.ini"))};
  std::vector<QString> dialogs;
  // The window keeps its place in the store: it goes first.
  ~Window() { w.reset(); }
  Window() {
    const float values[2][8] = {{12, 23, 31, 38, 47, 55, 68, 80}, {20, 26, 33, 41, 45, 58, 63, 77}};
    for (int level = 1; level <= 2; ++level) {
      for (int r = 1; r <= 8; ++r) {
        s->LevelValue(r, level) = values[level - 1][r - 1];
        s->LevelCountOf(r, level) = 1;
        s->LevelMark(r, level) = level == 2 && r == 5 ? QStringLiteral("o") : QStringLiteral("x");
      }
      s->LevelNextRow[level] = 9;
    }
    s->LevelCount = 2;
    create();
    w->setStore(&store);
    w->runDialog = [this](QDialog &d) {
      dialogs.push_back(d.objectName());
      if (auto *r = qobject_cast<ResultsDialog *>(&d))
        r->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    };
    w->load();
  }
};

TEST(AnalysisMenu, ChoicesAreKeptRedrawnAndReadBack) {
  Window win;
  ASSERT_NE(win.w->findChild<QMenu *>(QStringLiteral("mnuAnalysis")), nullptr);
  EXPECT_TRUE(win.action("mnuLeastSquares")->isChecked());
  EXPECT_FALSE(win.action("mnuBounds")->isChecked());
  const QImage lsq = win.image();

  win.action("mnuMaximumLikelihood")->trigger();
  EXPECT_EQ(win.s->FitMethod, FitMethodCode::MaximumLikelihood);
  EXPECT_TRUE(win.action("mnuMaximumLikelihood")->isChecked());
  const QImage mle = win.image();
  EXPECT_NE(mle, lsq);
  win.action("mnuBounds")->trigger();
  EXPECT_TRUE(win.s->BoundsShown);
  EXPECT_NE(win.image(), mle);
  win.w->chooseConfidence(99);
  win.w->chooseBLife(20);
  EXPECT_TRUE(win.prompts.shown.empty());

  // A new window (the next plot) starts from what was stored.
  auto s2 = test::makeDefaultState();
  readAnalysisChoices(*s2, win.store);
  EXPECT_EQ(s2->FitMethod, FitMethodCode::MaximumLikelihood);
  EXPECT_TRUE(s2->BoundsShown);
  EXPECT_EQ(s2->BoundsPercent, 99);
  EXPECT_EQ(s2->BLifePercent, 20);

  // Back to least squares: the picture of the default plot again.
  win.action("mnuLeastSquares")->trigger();
  win.action("mnuBounds")->trigger();
  EXPECT_EQ(win.image(), lsq);
}

// The results table reads the analysis, not a drawing: the picture, its
// record and what the drawing reported stay as they were.
TEST(AnalysisMenu, TheResultsTableDrawsNothing) {
  Window win;
  win.s->XMax = 50;  // points beyond the axis: the drawing's own note
  win.w->redraw();
  // A new drawing would bring a record of its own.
  const void *record = win.w->picture()->drawing().ops().data();
  const size_t ops = win.w->picture()->drawing().ops().size();
  const QImage before = win.image();
  const std::vector<PlotMessage> said = win.w->plotState().Messages;
  ASSERT_EQ(said.size(), 1u);
  ASSERT_EQ(win.w->plotState().Reports.size(), 2u);
  EXPECT_FALSE(win.w->plotState().Reports[0].analysed);
  EXPECT_GT(win.w->plotState().Reports[0].outsideX, 0);
  win.action("mnuResults")->trigger();
  ASSERT_EQ(win.dialogs, std::vector<QString>{QStringLiteral("ResultsDialog")});
  EXPECT_EQ(win.w->picture()->drawing().ops().data(), record);
  EXPECT_EQ(win.w->picture()->drawing().ops().size(), ops);
  EXPECT_EQ(win.image(), before);
  ASSERT_EQ(win.w->plotState().Messages.size(), 1u);
  EXPECT_EQ(win.w->plotState().Messages[0].text, said[0].text);
  EXPECT_FALSE(win.w->plotState().Reports[0].analysed);
  EXPECT_GT(win.w->plotState().Reports[0].outsideX, 0);
  // The table had every level's whole analysis.
  const QStringList lines = win.prompts.clipboard.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_NE(lines[1].split(u'\t').at(15), QStringLiteral("－"));
}

TEST(AnalysisMenu, TheResultsTableCopiesAsTabSeparatedLines) {
  Window win;
  // The least-squares drawing is analysed for the table when it is asked
  // for, without a message.
  win.action("mnuResults")->trigger();
  const QStringList lsq = win.prompts.clipboard.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lsq.size(), 4) << win.prompts.clipboard.toStdString();
  EXPECT_EQ(lsq[1].split(u'\t').at(2), QStringLiteral("最小二乗法"));
  EXPECT_EQ(lsq[1].split(u'\t').at(3), QStringLiteral("8"));
  EXPECT_NE(lsq[1].split(u'\t').at(15), QStringLiteral("－"));
  EXPECT_TRUE(win.prompts.shown.empty());
  win.dialogs.clear();
  win.w->chooseFit(FitMethodCode::MaximumLikelihood);
  win.w->showBounds(true);
  win.action("mnuResults")->trigger();
  ASSERT_EQ(win.dialogs, std::vector<QString>{QStringLiteral("ResultsDialog")});
  const QStringList lines = win.prompts.clipboard.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4)
      << win.prompts.clipboard.toStdString();  // headings, 2 levels, empty after the last CR LF
  EXPECT_TRUE(lines[3].isEmpty());
  const QStringList head = lines[0].split(u'\t');
  EXPECT_EQ(head.first(), QStringLiteral("水準"));
  EXPECT_TRUE(head.contains(QStringLiteral("B10 下限(90%)")));
  for (int level = 1; level <= 2; ++level) {
    const QStringList row = lines[level].split(u'\t');
    ASSERT_EQ(row.size(), head.size()) << level;
    EXPECT_EQ(row[0], QString::number(level));
    EXPECT_EQ(row[2], QStringLiteral("最尤法"));
    EXPECT_EQ(row[3], QStringLiteral("8"));
    for (const QString &cell : row) {
      EXPECT_FALSE(cell.isEmpty()) << level;
      EXPECT_FALSE(cell.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << level;
    }
  }
  // Level 1 is complete: Anderson-Darling has a number; level 2 has a
  // censored row: a dash.
  EXPECT_NE(lines[1].split(u'\t').at(15), QStringLiteral("－"));
  EXPECT_EQ(lines[2].split(u'\t').at(15), QStringLiteral("－"));
  EXPECT_NE(lines[1].split(u'\t').at(13), QStringLiteral("－"));
}

// The return levels' tab: a row a level and period, in the periods'
// order; bounds only for a maximum-likelihood fit with bounds, at the
// confidence its headings name; the copy of that tab is its table.
TEST(AnalysisMenu, ReturnLevelsHaveATabOfTheirOwn) {
  Window win;
  win.s->ReturnPeriods = {10, 100};
  for (const bool mle : {false, true}) {
    if (mle) {
      win.w->chooseFit(FitMethodCode::MaximumLikelihood);
      win.w->showBounds(true);
    }
    win.w->runDialog = [&win](QDialog &d) {
      auto *r = qobject_cast<ResultsDialog *>(&d);
      ASSERT_NE(r, nullptr);
      // Results, points, return levels and the life families compared.
      ASSERT_EQ(r->tabs()->count(), 4);
      EXPECT_EQ(r->tabs()->tabText(2), QStringLiteral("再現レベル"));
      EXPECT_EQ(r->tabs()->tabText(3), QStringLiteral("分布の比較"));
      EXPECT_EQ(r->returnLevelTable()->rowCount(), 4);
      r->tabs()->setCurrentIndex(2);
      r->copyToClipboard();
    };
    win.action("mnuResults")->trigger();
    const QStringList lines = win.prompts.clipboard.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << win.prompts.clipboard.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("水準\tモデル\tT\t再現レベル\t下限(90%)\t上限(90%)"));
    for (int i = 0; i < 4; ++i) {
      const QStringList row = lines[1 + i].split(u'\t');
      ASSERT_EQ(row.size(), 6);
      EXPECT_EQ(row[0], QString::number(1 + i / 2));
      EXPECT_EQ(row[2], i % 2 ? QStringLiteral("100") : QStringLiteral("10"));
      const double level = row[3].toDouble();
      EXPECT_GT(level, 50) << mle << ' ' << i;
      if (mle) {
        EXPECT_LT(row[4].toDouble(), level);
        EXPECT_GT(row[5].toDouble(), level);
      } else {
        EXPECT_EQ(row.mid(4), (QStringList{QStringLiteral("－"), QStringLiteral("－")}));
      }
    }
  }
}

// The extreme-value items of the menu: the positions' family, the GEV fit
// and the return-period scale are kept and stored, and redraw the paper;
// with the GEV fit the results gain its tab (its rows copied as the table
// shows them) and its return levels follow the line's.
TEST(AnalysisMenu, RankFamiliesAndTheGevFitAreChosenAndShown) {
  Window win;
  const QImage median = win.image();
  win.action("mnuRanksGringorten")->trigger();
  EXPECT_EQ(win.s->Ranks, RanksCode::Gringorten);
  EXPECT_TRUE(win.action("mnuRanksGringorten")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("Ranks"), QString()),
            QStringLiteral("gringorten"));
  const QImage gringorten = win.image();
  EXPECT_NE(gringorten, median);

  EXPECT_FALSE(win.action("mnuGev")->isChecked());
  win.action("mnuGev")->trigger();
  EXPECT_TRUE(win.s->GevShown);
  EXPECT_TRUE(win.action("mnuGev")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("Gev"), QString()), QStringLiteral("on"));
  EXPECT_NE(win.image(), gringorten);

  win.w->runDialog = [&win](QDialog &d) {
    auto *r = qobject_cast<ResultsDialog *>(&d);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->tabs()->count(), 5);
    EXPECT_EQ(r->tabs()->tabText(3), QStringLiteral("GEV"));
    ASSERT_NE(r->gevTable(), nullptr);
    EXPECT_EQ(r->gevTable()->rowCount(), 2);
    // Two levels at three periods, the line's and the GEV fit's.
    EXPECT_EQ(r->returnLevelTable()->rowCount(), 12);
    EXPECT_EQ(r->returnLevelTable()->item(3, 1)->text(), QStringLiteral("GEV"));
    r->tabs()->setCurrentIndex(3);
    r->copyToClipboard();
  };
  win.action("mnuResults")->trigger();
  const QStringList lines = win.prompts.clipboard.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << win.prompts.clipboard.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("水準\tξ\t")));
  for (int level = 1; level <= 2; ++level) {
    const QStringList row = lines[level].split(u'\t');
    ASSERT_EQ(row.size(), 10);
    EXPECT_EQ(row[0], QString::number(level));
    // Each level's fit, or the reason it has none: never a bare number
    // that is not one.
    for (const QString &cell : row) EXPECT_FALSE(cell.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
  }
  win.action("mnuGev")->trigger();
  EXPECT_FALSE(win.s->GevShown);
  EXPECT_EQ(win.image(), gringorten);
  // The return-period scale: a switch of its own, kept as the others.
  win.action("mnuReturnAxis")->trigger();
  EXPECT_TRUE(win.s->ReturnAxisShown);
  EXPECT_TRUE(win.action("mnuReturnAxis")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("ReturnAxis"), QString()), QStringLiteral("on"));
  EXPECT_NE(win.image(), gringorten);
}

// "試験計画...": the dialog answers as the inputs change, in units or in
// lifetimes, and says what is wrong with an input out of range.
TEST(AnalysisMenu, ZeroFailureTestIsPlannedInADialog) {
  Window win;
  QStringList answers;
  win.w->runDialog = [&answers](QDialog &d) {
    auto *plan = qobject_cast<TestPlanDialog *>(&d);
    ASSERT_NE(plan, nullptr);
    const auto type = [&d](const char *name, const char *text) {
      d.findChild<QLineEdit *>(QLatin1String(name))->setText(QString::fromLatin1(text));
    };
    type("TextReliability", "99.9");
    type("TextConfidence", "95");
    type("TextShape", "2");
    type("TextGiven", "3");
    answers << plan->resultText();
    d.findChild<QRadioButton *>(QStringLiteral("OptionUnits"))->click();
    type("TextGiven", "333");
    answers << plan->resultText();
    type("TextReliability", "100");
    answers << plan->resultText();
  };
  win.action("mnuTestPlan")->trigger();
  ASSERT_EQ(answers.size(), 3);
  EXPECT_TRUE(answers[0].contains(QStringLiteral("333 台"))) << answers[0].toStdString();
  EXPECT_TRUE(answers[1].contains(QStringLiteral("各 2.9986 寿命"))) << answers[1].toStdString();
  EXPECT_EQ(answers[2], planRefusalText(PlanRefusal::Reliability));
}

// "形状パラメータを固定...": only on Weibull paper; a typed shape is kept and
// stored and chooses the maximum-likelihood fit, whose line it replaces;
// an empty text removes it, a shape out of range is refused.
TEST(AnalysisMenu, AKnownShapeIsTypedOnWeibullPaper) {
  Window win;
  EXPECT_FALSE(win.action("mnuFixedShape")->isEnabled());
  win.s->DistKind = DistKindCode::Minimum;
  win.s->Censoring = CensoringCode::Right;
  win.s->XScaleKind = XScale::Logarithmic;
  win.s->XMin = 1;
  win.s->XMax = 1000;
  win.w->load();  // as the window is shown again after the settings
  ASSERT_TRUE(win.action("mnuFixedShape")->isEnabled());
  const QImage fitted = win.image();
  win.prompts.typed = {QStringLiteral("2.5"), QStringLiteral("250"), QString(), QStringLiteral("")};
  win.action("mnuFixedShape")->trigger();
  EXPECT_EQ(win.s->FixedShape, 2.5f);
  EXPECT_EQ(win.s->FitMethod, FitMethodCode::MaximumLikelihood);
  EXPECT_TRUE(win.action("mnuFixedShape")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("FixedShape"), QString()),
            QStringLiteral("2.5"));
  EXPECT_NE(win.image(), fitted);
  win.action("mnuFixedShape")->trigger();  // 250: refused
  EXPECT_EQ(win.s->FixedShape, 2.5f);
  EXPECT_TRUE(win.prompts.shown.back().text.contains(QStringLiteral("100")));
  win.action("mnuFixedShape")->trigger();  // cancelled
  EXPECT_EQ(win.s->FixedShape, 2.5f);
  EXPECT_TRUE(win.action("mnuFixedShape")->isChecked());
  win.action("mnuFixedShape")->trigger();  // empty: none
  EXPECT_EQ(win.s->FixedShape, 0.f);
  EXPECT_FALSE(win.action("mnuFixedShape")->isChecked());
}

// "ピボタル限界の標本数と種...": "N, S" is kept in the preferences and moves
// the pivotal curves; text out of range is refused and changes nothing.
TEST(AnalysisMenu, PivotalSimulationsAndSeedAreTyped) {
  Window win;
  win.w->showBounds(true);
  win.action("mnuPivotal")->trigger();
  ASSERT_EQ(win.s->BoundsMethod, BoundsMethodCode::Pivotal);
  const QImage first = win.image();
  win.prompts.typed = {QStringLiteral(" 500 , 9 "), QStringLiteral("99, 1"), QStringLiteral("500"),
                       QString()};
  win.action("mnuSimulations")->trigger();
  EXPECT_EQ(win.s->Simulations, 500);
  EXPECT_EQ(win.s->Seed, 9);
  EXPECT_NE(win.image(), first);
  auto s2 = test::makeDefaultState();
  readAnalysisChoices(*s2, win.store);
  EXPECT_EQ(s2->Simulations, 500);
  EXPECT_EQ(s2->Seed, 9);
  for (int refused = 0; refused < 2; ++refused) {
    win.action("mnuSimulations")->trigger();
    EXPECT_EQ(win.s->Simulations, 500);
    EXPECT_TRUE(win.prompts.shown.back().text.contains(QStringLiteral("100000")));
  }
  const size_t messages = win.prompts.shown.size();
  win.action("mnuSimulations")->trigger();  // cancelled: the question alone
  EXPECT_EQ(win.prompts.shown.size(), messages + 1);
  EXPECT_EQ(win.s->Seed, 9);
}

// "回帰の向き": the line regressed the other way moves, the choice is kept
// and the sheet says so.
TEST(AnalysisMenu, TheRegressionDirectionMovesTheLine) {
  Window win;
  const QImage xOnY = win.image();
  EXPECT_TRUE(win.action("mnuXOnY")->isChecked());
  win.action("mnuYOnX")->trigger();
  EXPECT_EQ(win.s->Regression, RegressionCode::YOnX);
  EXPECT_TRUE(win.action("mnuYOnX")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("Regression"), QString()),
            QStringLiteral("y-on-x"));
  EXPECT_NE(win.image(), xOnY);
  win.action("mnuXOnY")->trigger();
  EXPECT_EQ(win.image(), xOnY);
}

// "故障モード別の解析": only where suspensions lie beyond their values and
// rows have marks; on, the modes' lines and the system curve join the
// paper, the choice is kept, and 結果の表示 lists every mode and each
// level's system.
TEST(AnalysisMenu, FailureModesAreDrawnAndListed) {
  Window win;
  for (int r = 1; r <= 8; ++r)
    win.s->LevelMark(r, 1) = r % 3 == 0 ? QStringLiteral("B") : QStringLiteral("A");
  win.s->DataFormat = DataFormatCode::Complete;
  win.w->load();
  EXPECT_FALSE(win.action("mnuModes")->isEnabled());
  win.s->DataFormat = DataFormatCode::Censored;
  win.w->load();
  ASSERT_TRUE(win.action("mnuModes")->isEnabled());
  const QImage plain = win.image();
  win.action("mnuModes")->trigger();
  EXPECT_TRUE(win.s->ModesShown);
  EXPECT_TRUE(win.action("mnuModes")->isChecked());
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("Modes"), QString()), QStringLiteral("on"));
  EXPECT_NE(win.image(), plain);

  QStringList rows;
  win.w->runDialog = [&rows](QDialog &d) {
    auto *r = qobject_cast<ResultsDialog *>(&d);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->modeTable(), nullptr);
    EXPECT_EQ(r->tabs()->tabText(r->tabs()->indexOf(r->modeTable())), QStringLiteral("故障モード"));
    for (int i = 0; i < r->modeTable()->rowCount(); ++i)
      rows << r->modeTable()->item(i, 0)->text() + u':' + r->modeTable()->item(i, 1)->text() + u':' +
                  r->modeTable()->item(i, 2)->text();
    // Each fitted mode's B-life, and the system's below them.
    for (int i = 0; i < r->modeTable()->rowCount(); ++i)
      EXPECT_NE(r->modeTable()->item(i, 6)->text(), QStringLiteral("－")) << i;
  };
  win.action("mnuResults")->trigger();
  EXPECT_EQ(rows, (QStringList{QStringLiteral("1:A:6"), QStringLiteral("1:B:2"), QStringLiteral("1:系:－"),
                               QStringLiteral("2:x:7"), QStringLiteral("2:系:－")}));

  // The minimum-value distribution ranked downward: not here, and nothing
  // drawn of it though the choice stays.
  win.s->DistKind = DistKindCode::Minimum;
  win.w->load();
  EXPECT_FALSE(win.action("mnuModes")->isEnabled());
  EXPECT_TRUE(win.s->ModesShown);
}

// "CSV で保存...": the table on the tab shown, every digit, for a
// spreadsheet: UTF-8 after a byte-order mark, commas, CR LF, quoted fields
// where they hold a comma, a quote or a line break; a name typed without
// an ending gets ".csv".
TEST(AnalysisMenu, EveryResultsTableIsSavedAsCsv) {
  EXPECT_EQ(
      csvBytes({QStringLiteral("a,b"), QStringLiteral("水準")},
               {{QStringLiteral("say \"x\""), QStringLiteral("1\n2")}, {QStringLiteral("3"), QString()}}),
      QByteArray("\xEF\xBB\xBF\"a,b\",") + QStringLiteral("水準").toUtf8() +
          QByteArray("\r\n\"say \"\"x\"\"\",\"1\n2\"\r\n3,\r\n"));
  Window win;
  win.s->ReturnPeriods = {10, 100};
  win.w->redraw();
  const QString base = win.dir.filePath(QStringLiteral("levels"));
  win.prompts.fileNames = {base, win.dir.filePath(QStringLiteral("points.csv"))};
  QString tableText;
  win.w->runDialog = [&](QDialog &d) {
    auto *r = qobject_cast<ResultsDialog *>(&d);
    ASSERT_NE(r, nullptr);
    r->tabs()->setCurrentIndex(2);
    r->copyToClipboard();
    tableText = win.prompts.clipboard;
    r->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    r->tabs()->setCurrentIndex(1);
    EXPECT_TRUE(r->saveCsv());
  };
  win.action("mnuResults")->trigger();
  QFile f(base + QStringLiteral(".csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  // The same cells as the copy, with commas for tabs (no cell holds one).
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), QString(tableText).replace(u'\t', u','));
  QFile points(win.dir.filePath(QStringLiteral("points.csv")));
  ASSERT_TRUE(points.open(QIODevice::ReadOnly));
  EXPECT_EQ(points.readAll().count("\r\n"), 1 + 8 + 7);  // level 2 has a censored row
}

// "再現期間...": the periods typed as a list are kept and stored; a list
// that does not read is refused with a message, and a cancel changes
// nothing.
TEST(AnalysisMenu, ReturnPeriodsAreTypedAsAList) {
  Window win;
  win.prompts.typed = {QStringLiteral(" 5, 20.5 "), QStringLiteral("10;50"), QString()};
  win.action("mnuReturnPeriods")->trigger();
  EXPECT_EQ(win.s->ReturnPeriods, (std::vector<double>{5, 20.5}));
  EXPECT_EQ(win.store.read(analysisSection(), QStringLiteral("ReturnPeriods"), QString()),
            QStringLiteral("5,20.5"));
  ASSERT_EQ(win.prompts.shown.size(), 1u);
  EXPECT_TRUE(win.prompts.shown[0].question);
  win.action("mnuReturnPeriods")->trigger();
  EXPECT_EQ(win.s->ReturnPeriods, (std::vector<double>{5, 20.5}));
  ASSERT_EQ(win.prompts.shown.size(), 3u);
  EXPECT_FALSE(win.prompts.shown[2].question);
  EXPECT_TRUE(win.prompts.shown[2].text.contains(QStringLiteral("20 個まで")));
  win.action("mnuReturnPeriods")->trigger();
  EXPECT_EQ(win.s->ReturnPeriods, (std::vector<double>{5, 20.5}));
  EXPECT_EQ(win.prompts.shown.size(), 4u);
}

// A life test with suspensions on Weibull paper, as a reliability engineer
// reads it: the analysis menu chooses Johnson's positions and the
// maximum-likelihood fit with bounds; the results table's B10 with its
// bounds and its points are the numbers velk-plot gives for the same file.
TEST(AnalysisMenu, LifeDataResultsAreThoseOfTheBatchCommand) {
  const QString file = QStringLiteral(VELK_EXAMPLES_DIR "/weibull/life-test.DAT");
  Window win;
  win.s->DistKind = DistKindCode::Minimum;
  win.s->Censoring = CensoringCode::Right;
  win.s->XScaleKind = XScale::Logarithmic;
  win.s->XMin = 100;
  win.s->XMax = 2000;
  win.s->LevelCount = 1;
  ASSERT_TRUE(loadLevelFile(*win.s, 1, file, true));
  QStringList copied;
  win.w->runDialog = [&](QDialog &d) {
    auto *r = qobject_cast<ResultsDialog *>(&d);
    ASSERT_NE(r, nullptr);
    auto *tabs = r->findChild<QTabWidget *>(QStringLiteral("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    auto *points = r->findChild<QTableView *>(QStringLiteral("Table2"));
    ASSERT_NE(points, nullptr);
    for (int tab = 0; tab < 2; ++tab) {
      tabs->setCurrentIndex(tab);
      r->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
      copied << win.prompts.clipboard;
    }
    EXPECT_EQ(points->model()->rowCount(), 11);
  };
  win.action("mnuJohnson")->trigger();
  EXPECT_TRUE(win.action("mnuJohnson")->isChecked());
  EXPECT_FALSE(win.action("mnuHazard")->isChecked());
  EXPECT_EQ(win.s->Positions, PositionsCode::Johnson);
  win.action("mnuMaximumLikelihood")->trigger();
  win.action("mnuBounds")->trigger();
  win.action("mnuResults")->trigger();
  ASSERT_EQ(copied.size(), 2);
  EXPECT_TRUE(win.prompts.shown.empty());

  // The choice is kept with the analysis choices.
  auto stored = test::makeDefaultState();
  readAnalysisChoices(*stored, win.store);
  EXPECT_EQ(stored->Positions, PositionsCode::Johnson);

  QString out, err;
  QTextStream o(&out), e(&err);
  QTemporaryDir tmp;
  const QString pointsFile = tmp.filePath(QStringLiteral("p.tsv"));
  const SettingsStore none(test::missingStorePath());
  ASSERT_EQ(runPlotCommand({QStringLiteral("--dist"),
                            QStringLiteral("min"),
                            QStringLiteral("--xscale"),
                            QStringLiteral("log"),
                            QStringLiteral("--xmin"),
                            QStringLiteral("100"),
                            QStringLiteral("--xmax"),
                            QStringLiteral("2000"),
                            QStringLiteral("--censoring"),
                            QStringLiteral("right"),
                            QStringLiteral("--positions"),
                            QStringLiteral("johnson"),
                            QStringLiteral("--fit"),
                            QStringLiteral("mle"),
                            QStringLiteral("--bounds"),
                            QStringLiteral("90"),
                            QStringLiteral("--report"),
                            QStringLiteral("--points"),
                            pointsFile,
                            file},
                           o, e, none),
            0)
      << err.toStdString();
  o.flush();
  const QStringList report = out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(report.size(), 2);
  const QStringList reportHead = report[0].split(u'\t');
  const QStringList reportRow = report[1].split(u'\t');
  const QStringList table = copied[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(table.size(), 2);
  const QStringList tableHead = table[0].split(u'\t');
  const QStringList tableRow = table[1].split(u'\t');
  EXPECT_EQ(tableRow[1], QStringLiteral("J"));
  EXPECT_EQ(reportRow[reportHead.indexOf(QStringLiteral("method"))], QStringLiteral("J"));
  const std::pair<const char *, QString> same[] = {
      {"blife", QStringLiteral("B10")},
      {"blife_lower", QStringLiteral("B10 下限(90%)")},
      {"blife_upper", QStringLiteral("B10 上限(90%)")},
      {"shape", QStringLiteral("ｍ")},
      {"scale", QStringLiteral("η")},
  };
  for (const auto &[column, heading] : same) {
    const int rc = static_cast<int>(reportHead.indexOf(QString::fromLatin1(column)));
    const int tc = static_cast<int>(tableHead.indexOf(heading));
    ASSERT_GE(rc, 0) << column;
    ASSERT_GE(tc, 0) << heading.toStdString();
    const double batch = reportRow[rc].toDouble();
    const double shown = tableRow[tc].toDouble();
    // The table prints five significant digits, four for m.
    const double digits = heading == QStringLiteral("ｍ") ? 5e-4 : 5e-5;
    EXPECT_NEAR(shown, batch, digits * std::fabs(batch)) << column;
    EXPECT_GT(batch, 0) << column;
  }
  // B10 lies between its bounds, and the points are those of --points.
  EXPECT_LT(reportRow[reportHead.indexOf(QStringLiteral("blife_lower"))].toDouble(),
            reportRow[reportHead.indexOf(QStringLiteral("blife"))].toDouble());
  QFile written(pointsFile);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  QStringList batchPoints = QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
  QStringList shownPoints = copied[1].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(batchPoints.size(), 12);
  EXPECT_EQ(batchPoints.takeFirst(), QStringLiteral("level\tvalue\tF\tlower\tupper"));
  EXPECT_EQ(shownPoints.takeFirst(), QStringLiteral("水準\t値\tF\tF 下限\tF 上限"));
  EXPECT_EQ(shownPoints, batchPoints);
  // Rising points: the values and their unreliabilities both go up.
  double lastValue = 0, lastF = 0;
  for (const QString &line : batchPoints) {
    const QStringList cells = line.split(u'\t');
    EXPECT_GT(cells[1].toDouble(), lastValue);
    EXPECT_GT(cells[2].toDouble(), lastF);
    lastValue = cells[1].toDouble();
    lastF = cells[2].toDouble();
  }
}

}  // namespace

namespace {

TEST(AnalysisMenuLikelihoodRatio, BoundsMethodComparisonAndRegionsThroughTheMenu) {
  Window win;
  win.w->chooseFit(FitMethodCode::MaximumLikelihood);
  win.w->showBounds(true);
  EXPECT_TRUE(win.action("mnuFisher")->isChecked());
  const QImage fisher = win.image();
  win.action("mnuLikelihoodRatio")->trigger();
  EXPECT_EQ(win.s->BoundsMethod, BoundsMethodCode::LikelihoodRatio);
  EXPECT_TRUE(win.action("mnuLikelihoodRatio")->isChecked());
  EXPECT_NE(win.image(), fisher);  // the curves moved
  EXPECT_TRUE(win.prompts.shown.empty());
  auto s2 = test::makeDefaultState();
  readAnalysisChoices(*s2, win.store);
  EXPECT_EQ(s2->BoundsMethod, BoundsMethodCode::LikelihoodRatio);

  // 結果の表示: the comparison under the level table, copied by its own
  // button.
  QStringList comparison;
  QString note;
  win.w->runDialog = [&](QDialog &d) {
    auto *r = qobject_cast<ResultsDialog *>(&d);
    ASSERT_NE(r, nullptr);
    auto *table = r->findChild<QTableWidget *>(QStringLiteral("Table3"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    note = r->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    QTest::mouseClick(r->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    comparison = win.prompts.clipboard.split(QStringLiteral("\r\n"));
  };
  win.action("mnuResults")->trigger();
  ASSERT_EQ(comparison.size(), 4) << win.prompts.clipboard.toStdString();
  EXPECT_EQ(comparison[0].split(u'\t').first(), QStringLiteral("検定"));
  const QStringList same = comparison[1].split(u'\t');
  EXPECT_EQ(same[0], QStringLiteral("同じ分布"));
  EXPECT_EQ(same[1], QStringLiteral("1,2"));
  EXPECT_EQ(same[3], QStringLiteral("2"));
  const double p = same[4].toDouble();
  EXPECT_GT(p, 0);
  EXPECT_LE(p, 1);
  EXPECT_FALSE(note.isEmpty());

  // 信頼領域: every level's region in its colour, saved like the plot.
  QImage regions;
  win.prompts.fileNames.push_back(win.dir.filePath(QStringLiteral("regions.png")));
  win.prompts.fileTypes.push_back(2);
  win.w->runDialog = [&](QDialog &d) {
    ASSERT_EQ(d.objectName(), QStringLiteral("RegionsDialog"));
    auto *picture = d.findChild<PictureBox *>(QStringLiteral("PictureR"));
    ASSERT_NE(picture, nullptr);
    regions = picture->surface().image().copy();
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
  };
  win.action("mnuRegions")->trigger();
  ASSERT_FALSE(regions.isNull());
  for (int level = 1; level <= 2; ++level) {
    const Colour c = win.s->LevelStyle[level].Color;
    const QColor want(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int found = 0;
    for (int y = 0; y < regions.height(); ++y) {
      for (int x = 0; x < regions.width(); ++x) {
        // Antialiased strokes: near the level's colour.
        const QColor got = regions.pixelColor(x, y);
        found += std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                     std::abs(got.blue() - want.blue()) <
                 90;
      }
    }
    EXPECT_GT(found, 50) << level;
  }
  EXPECT_TRUE(QImage(win.dir.filePath(QStringLiteral("regions.png"))).size() == regions.size());
  EXPECT_TRUE(win.prompts.shown.empty());
}

}  // namespace
