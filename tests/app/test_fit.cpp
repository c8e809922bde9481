// Every window and dialog of the program, in Japanese and in English, as
// the program builds them: each label, button, option, frame caption, list
// entry, tab and heading shows its text whole (the font's measure against
// the room the style gives it), no two controls overlap, and every control
// stays inside its window. In Japanese every control stands where its
// design in twips puts it. ctest runs the test at 96 dpi and again at 144
// dpi (--dpi=144: the logical dpi of a dense screen, without scaling).

#include "RunningProgram.h"
#include "ScriptedPrompts.h"
#include "WindowInspection.h"
#include "app/Screens.h"
#include "core/Defaults.h"
#include "core/Language.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "entry/EditDialogs.h"
#include "entry/FailureModesDialog.h"
#include "entry/FileDialogs.h"
#include "entry/XScaleDialog.h"
#include "plotwindow/FamilyDialog.h"
#include "plotwindow/PlotWindow.h"
#include "plotwindow/ResultsDialog.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"
#include "ui/Scaffold.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace velk;

namespace {

using Program = test::RunningProgram;

QString languageName(Language l) {
  return l == Language::Japanese ? QStringLiteral("Japanese") : QStringLiteral("English");
}

// Shows the window as the user sees it and looks at it.
void expectFits(QWidget *window, const QString &name, Language l) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
  QCoreApplication::processEvents();
  for (const test::FitProblem &p : test::fitProblems(window)) {
    ADD_FAILURE() << languageName(l).toStdString() << ", " << name.toStdString() << ": "
                  << p.where.toStdString() << ": " << p.problem.toStdString();
  }
  if (l != Language::Japanese) return;
  // The Japanese look: every control placed in twips stands exactly where
  // its design puts it, as large as designed (a list that shows all its
  // entries at least as large).
  for (QWidget *w : window->findChildren<QWidget *>()) {
    const QVariant t = w->property("velkTwips");
    if (!t.isValid()) continue;
    const QRect r = t.toRect();
    const QPoint at(twips(r.x(), w), twips(r.y(), w));
    const QString where = test::pathOf(w, window);
    EXPECT_EQ(w->pos(), at) << name.toStdString() << ": " << where.toStdString();
    if (r.width() < 0) continue;
    const QSize designed(twips(r.width(), w), twips(r.height(), w));
    const auto *view = qobject_cast<QAbstractItemView *>(w);
    if (view && view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
      EXPECT_TRUE(w->width() >= designed.width() && w->height() >= designed.height())
          << name.toStdString() << ": " << where.toStdString();
    } else {
      EXPECT_EQ(w->size(), designed) << name.toStdString() << ": " << where.toStdString();
    }
  }
}

void runDialog(QDialog &d, const QString &name, Language l) {
  expectFits(&d, name, l);
  d.close();
}

TEST(WindowsFit, EveryWindowAndDialogInBothLanguages) {
  for (const Language l : {Language::Japanese, Language::English}) {
    SCOPED_TRACE(languageName(l).toStdString());
    Program p(l);
    // All five levels' styles in view.
    p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(4)"))->click();
    expectFits(p.settings(), QStringLiteral("VK080300"), l);
    // The settings form, grown downward for the life families.
    if (l == Language::Japanese) {
      EXPECT_EQ(p.settings()->size(), QSize(twips(9480, p.settings()), twips(6315 + 2160, p.settings())));
    }

    p.enterData();
    DataEntryScreen *entry = p.entry();
    expectFits(entry, QStringLiteral("VK070101"), l);
    SharedState &s = *p.s;
    const LevelGrids &grids = entry->grids();
    {
      SortDialog d(s, p.scripted, grids, entry);
      runDialog(d, QStringLiteral("VK07010A"), l);
    }
    {
      GoToRowDialog d(s, p.scripted, grids, entry);
      runDialog(d, QStringLiteral("VK070102"), l);
    }
    {
      DeleteRowsDialog d(s, p.scripted, grids, entry);
      runDialog(d, QStringLiteral("VK070103"), l);
    }
    {
      TransformDialog d(s, p.scripted, grids, entry);
      d.chooseFormula(3);
      runDialog(d, QStringLiteral("VK070104"), l);
    }
    {
      LoadFileDialog d(s, p.scripted, grids, *p.store, p.dir.path(), entry);
      d.load();
      // The longest texts the two lines show while a file is read.
      d.sizeLine()->setText(
          QCoreApplication::translate("velk::LoadFileDialog", "ファイルデータのサイズは %1です。")
              .arg(QStringLiteral("10000")));
      d.capacityLine()->setText(QCoreApplication::translate("velk::LoadFileDialog", "[データ入力可能数=%1]")
                                    .arg(QStringLiteral("10000")));
      runDialog(d, QStringLiteral("VK070105"), l);
    }
    {
      SaveFileDialog d(s, p.scripted, grids, *p.store, p.dir.path(), entry);
      d.load();
      runDialog(d, QStringLiteral("VK070106"), l);
    }
    {
      FailureModesDialog d(s, grids, entry);
      d.load();
      runDialog(d, QStringLiteral("VK070107"), l);
    }
    {
      XScaleDialog d(s, entry);
      runDialog(d, QStringLiteral("VK07010B"), l);
    }

    entry->runKey(FunctionKey::Plot);
    PlotWindow *plot = p.plot();
    ASSERT_NE(plot, nullptr);
    expectFits(plot, QStringLiteral("Main0809"), l);
    plot->findChild<QAction *>(QStringLiteral("mnuMaximumLikelihood"))->trigger();
    plot->runDialog = [l](QDialog &d) { runDialog(d, QStringLiteral("ResultsDialog"), l); };
    plot->showResults();
    plot->runDialog = [l](QDialog &d) { runDialog(d, QStringLiteral("RegionsDialog"), l); };
    plot->showRegions();
    {
      // A life family on its own paper, its key the longest there is.
      std::vector<LevelRow> rows;
      for (double v : {12.0, 19.5, 23.0, 31.0, 44.0, 58.0}) rows.push_back({v, 1, false});
      const FamilyFit fit = fitFamily(rows, false, {LifeFamily::Exponential, false, ThresholdKind::Given, 2});
      FamilyDialog d(*p.s, p.scripted, 5, lifeDataPoints(rows), fit, plot);
      runDialog(d, QStringLiteral("FamilyDialog"), l);
    }
  }
}

}  // namespace

// --dpi=N: the screens' logical dpi, as a dense screen gives it when Qt
// does not scale (each pixel of the design in twips becomes N / 96 pixels).
int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "ja_JP.UTF-8");
  qputenv("LANG", "ja_JP.UTF-8");
  qputenv("LANGUAGE", "ja");
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--dpi=", 6) == 0) {
      qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
      qputenv("QT_FONT_DPI", argv[i] + 6);
    }
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
