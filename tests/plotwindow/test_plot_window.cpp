#include "PlotWindowFixture.h"
#include "RecordingFlow.h"
#include "ScriptedPrinter.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "plotwindow/PlotWindow.h"
#include "ui/QtPrompts.h"
#include "ui/Scaffold.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::qs;

namespace {

void fillLevels(SharedState &s) {
  const float values[3][4] = {{10, 20, 30, 45}, {15, 25, 35, 50}, {40, 55, 60, 80}};
  for (int level = 1; level <= 3; ++level) {
    for (int r = 1; r <= 4; ++r) {
      s.LevelValue(r, level) = values[level - 1][r - 1];
      s.LevelCountOf(r, level) = 1;
      s.LevelMark(r, level) = r == 3 && level == 2 ? QStringLiteral("o") : QStringLiteral("x");
    }
    s.LevelNextRow[level] = 5;
  }
}

struct Window : test::PlotWindowFixture {
  explicit Window(int backMode = 0) {
    fillLevels(*s);
    s->BackMode = static_cast<std::int16_t>(backMode);
    createAndLoad();
  }
};

TEST(PlotWindow, LoadsWithItsControlsAndDrawsThePlot) {
  Window win;
  EXPECT_EQ(win.w->objectName(), QStringLiteral("Main0809"));
  EXPECT_EQ(win.w->windowTitle(), QStringLiteral("VELK0809"));
  ASSERT_NE(win.w->findChild<PictureBox *>(QStringLiteral("PictureG")), nullptr);
  const std::pair<int, const char16_t *> captions[] = {
      {1, u"再描画実行"}, {2, u"画面の保存"}, {0, u"データ入力へ"}};
  for (const auto &[i, caption] : captions) {
    ASSERT_NE(win.button(i), nullptr) << i;
    EXPECT_EQ(win.button(i)->text(), qs(caption));
  }
  auto *menu = win.w->findChild<QMenu *>(QStringLiteral("mnuFile"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), qs(u"ファイル(&F)"));
  EXPECT_EQ(win.w->findChild<QAction *>(QStringLiteral("mnuPrn"))->text(), qs(u"印刷(&P)"));
  EXPECT_EQ(win.w->findChild<QAction *>(QStringLiteral("mnuEnd"))->text(), qs(u"終了(&E)"));

  EXPECT_EQ(win.w->plotState().PenDown, true);
  EXPECT_TRUE(win.w->plotState().PaperDrawn);
  EXPECT_EQ(win.w->plotState().Reports.size(), 3u);
  EXPECT_TRUE(win.prompts.shown.empty());
  // The picture is sized in device pixels.
  const QSize device = win.w->picture()->size() * win.w->picture()->devicePixelRatioF();
  EXPECT_EQ(win.w->picture()->surface().size(), device);
}

TEST(PlotWindow, RedrawGivesTheSamePicture) {
  Window win;
  const QImage first = win.image();
  QTest::mouseClick(win.button(1), Qt::LeftButton);
  EXPECT_EQ(win.image(), first);
  win.w->findChild<QAction *>(QStringLiteral("mnuPrn"))->trigger();  // does nothing
  EXPECT_EQ(win.image(), first);
  EXPECT_TRUE(win.prompts.shown.empty());
}

TEST(PlotWindow, BackgroundFollowsBackModeAtLoad) {
  Window white(1);
  EXPECT_EQ(white.image().pixelColor(2, 2), QColor(255, 255, 255));
  Window face(0);
  EXPECT_EQ(face.image().pixelColor(2, 2), face.w->palette().color(QPalette::Button).toRgb());
  // Changing BackMode takes effect only when the window is next loaded.
  face.s->BackMode = 1;
  face.w->redraw();
  EXPECT_EQ(face.image().pixelColor(2, 2), face.w->palette().color(QPalette::Button).toRgb());
}

// A resized window shows the plot fitted to its new size at once, as
// "再描画実行" would draw it, without saying the plot's messages again.
TEST(PlotWindow, ResizingMovesTheButtonsAndRedrawsThePicture) {
  Window win;
  win.w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.w.get()));
  const QPoint c0 = win.button(0)->pos();
  const QPoint c1 = win.button(1)->pos();
  const QPoint c2 = win.button(2)->pos();
  const QSize picture = win.w->picture()->size();
  const QImage before = win.image();

  win.w->resize(win.w->width() + 100, win.w->height() + 60);
  QTest::qWait(50);
  EXPECT_EQ(win.button(0)->pos(), c0 + QPoint(100, 60));
  EXPECT_EQ(win.button(2)->pos(), c2 + QPoint(100, 60));
  EXPECT_EQ(win.button(1)->pos(), c1 + QPoint(0, 60));
  EXPECT_EQ(win.w->picture()->size(), picture + QSize(100, 60));
  const QImage grown = win.image();
  EXPECT_EQ(grown.size(), win.w->picture()->pixelSize());
  EXPECT_NE(grown.copy(0, 0, before.width(), before.height()), before);
  // What a redraw draws at that size.
  QTest::mouseClick(win.button(1), Qt::LeftButton);
  EXPECT_EQ(win.image(), grown);
  EXPECT_TRUE(win.prompts.shown.empty());

  // However small the window gets, nothing goes negative.
  win.w->resize(10, 10);
  QTest::qWait(50);
  EXPECT_GE(win.button(2)->x(), 0);
  EXPECT_GE(win.w->picture()->width(), 1);
}

TEST(PlotWindow, AShrunkWindowShowsTheWholePlotAndSavesWhatItShows) {
  Window win;
  win.w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.w.get()));
  const QImage full = win.image();
  const QSize window = win.w->size();

  win.w->resize(window - QSize(200, 120));
  QTest::qWait(50);
  const QImage small = win.image();
  EXPECT_EQ(small.size(), win.w->picture()->pixelSize());
  EXPECT_LT(small.width(), full.width());
  const QImage shown = win.w->picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, small.convertToFormat(QImage::Format_RGB32));

  // Back at its size: the same picture as before.
  win.w->resize(window);
  QTest::qWait(50);
  EXPECT_EQ(win.image(), full);

  // Saved while small: the picture shown is written.
  QTemporaryDir dir;
  win.w->resize(window - QSize(200, 120));
  QTest::qWait(50);
  const QString name = dir.filePath(QStringLiteral("small.bmp"));
  win.prompts.fileNames = {name};
  ASSERT_TRUE(win.w->savePicture());
  EXPECT_EQ(QImage(name, "BMP").convertToFormat(QImage::Format_RGB32),
            small.convertToFormat(QImage::Format_RGB32));

  // A refused redraw keeps the drawing, which still follows the window.
  win.s->LevelNextRow[1] = 1;
  win.w->redraw();
  EXPECT_EQ(win.image(), small);
  win.w->resize(window);
  QTest::qWait(50);
  EXPECT_EQ(win.image(), full);
}

// The X-scale choice decides the axis of the plot when the window loads and
// of every redraw; a choice the logarithmic axis cannot draw keeps the
// picture.
TEST(PlotWindow, TheXScaleChoiceDecidesTheAxisOfEveryDrawing) {
  auto s = test::makeDefaultState();
  fillLevels(*s);
  s->XScaleKind = XScale::Logarithmic;
  s->XMin = 5;
  s->XMax = 200;
  test::ScriptedPrompts prompts;
  test::ScriptedPrinter printer;
  test::RecordingFlow flow;
  PlotWindow w(*s, prompts, printer, flow);
  w.load();
  EXPECT_TRUE(prompts.shown.empty()) << prompts.texts().join(u'|').toStdString();
  EXPECT_TRUE(w.plotState().Frame.LogX);
  ASSERT_EQ(w.plotState().Reports.size(), 3u);
  EXPECT_TRUE(w.plotState().Reports[0].values.logX);
  const QImage log = w.picture()->surface().image().copy();

  s->XScaleKind = XScale::Normal;
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command(1)")), Qt::LeftButton);
  EXPECT_FALSE(w.plotState().Frame.LogX);
  EXPECT_FALSE(w.plotState().Reports[0].values.logX);
  const QImage linear = w.picture()->surface().image().copy();
  EXPECT_NE(linear, log);

  // A value of 0 in level 3: refused with its level and row, old picture kept.
  s->XScaleKind = XScale::Logarithmic;
  s->LevelValue(2, 3) = 0;
  w.redraw();
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, qs(u"対数尺では0以下の値を描けません。水準3 の 2 行目"));
  EXPECT_EQ(w.picture()->surface().image(), linear);
}

TEST(PlotWindow, TheAllFilesTypeListsNamesWithoutAPeriod) {
  const QStringList filters = qtNameFilters(qs(u"ビットマップ(*.bmp)|*.bmp|全て(*.*)|*.*"));
  EXPECT_EQ(filters, (QStringList{qs(u"ビットマップ(*.bmp) (*.bmp)"), qs(u"全て(*.*) (*)")}));
}

TEST(PlotWindow, SavesABitmapUnderTheNameAsTyped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Window win;
  const QString name = dir.filePath(QStringLiteral("plot-without-extension"));
  win.prompts.fileNames = {name};
  QTest::mouseClick(win.button(2), Qt::LeftButton);
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  QImage back(name, "BMP");
  EXPECT_EQ(back.size(), win.w->picture()->surface().size());
  EXPECT_FALSE(QFile::exists(name + QStringLiteral(".bmp")));

  // Cancelled: nothing is written.
  win.prompts.fileNames = {QString()};
  EXPECT_FALSE(win.w->savePicture());

  // A folder that does not exist: the failure is reported.
  win.prompts.fileNames = {dir.filePath(QStringLiteral("missing/plot.bmp"))};
  EXPECT_FALSE(win.w->savePicture());
  ASSERT_EQ(win.prompts.shown.size(), 1u);
  EXPECT_TRUE(win.prompts.shown[0].text.startsWith(qs(u"画面を保存できませんでした。")));
  EXPECT_EQ(win.prompts.shown[0].title, QStringLiteral("VELK0809"));
}

TEST(PlotWindow, AShortLevelKeepsThePictureAndSaysWhich) {
  Window win;
  const QImage first = win.image();
  win.s->LevelNextRow[2] = 2;
  QTest::mouseClick(win.button(1), Qt::LeftButton);
  EXPECT_EQ(win.image(), first);
  ASSERT_EQ(win.prompts.shown.size(), 1u);
  EXPECT_EQ(win.prompts.shown[0].text, qs(u"データの数が不足しています。水準2"));
}

// At its smallest the window keeps its buttons apart, whole and inside
// it, and the paper drawn there readable: every text cell of the 80 x 25
// grid at least 5 x 10 pixels.
TEST(PlotWindow, AtItsSmallestTheButtonsStayApartAndThePaperReadable) {
  // The buttons' captions measured in the program's own font.
  const QFont before = QApplication::font();
  QApplication::setFont(uiFont());
  Window win;
  win.w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.w.get()));
  for (const QSize asked : {QSize(10, 10), QSize(300, 200), QSize(420, 500)}) {
    SCOPED_TRACE(testing::Message() << asked.width() << " x " << asked.height());
    win.w->resize(asked);
    QTest::qWait(20);
    const QRect inner = win.w->centralWidget()->rect();
    // Left to right: 再描画実行, 画面の保存, データ入力へ, with room between.
    const QPushButton *order[] = {win.button(1), win.button(2), win.button(0)};
    for (int i = 0; i < 3; ++i) {
      const QPushButton *b = order[i];
      EXPECT_TRUE(inner.contains(b->geometry())) << b->text().toStdString();
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
      EXPECT_FALSE(b->geometry().intersects(win.w->picture()->geometry())) << b->text().toStdString();
      if (i > 0) {
        EXPECT_GT(b->x(), order[i - 1]->geometry().right() + 1) << b->text().toStdString();
      }
    }
    QTest::mouseClick(win.button(1), Qt::LeftButton);
    const ImageSurface &paper = win.w->picture()->surface();
    const QPointF cell = paper.toPixel(8, 16) - paper.toPixel(0, 0);
    EXPECT_GE(cell.x(), 5.0);
    EXPECT_GE(cell.y(), 10.0);
  }
  QApplication::setFont(before);
}

// Esc leaves for data entry as "データ入力へ" does, wherever the focus is.
TEST(PlotWindow, EscGoesBackToDataEntry) {
  Window win;
  win.w->show();
  QApplication::setActiveWindow(win.w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.w.get()));
  QWidget *const places[] = {win.button(1), win.button(2), win.button(0), win.w->picture()};
  for (QWidget *place : places) {
    place->setFocus(Qt::TabFocusReason);
    QTest::keyClick(place, Qt::Key_Escape);
  }
  EXPECT_EQ(win.flow.requests, QStringList(std::size(places), QStringLiteral("dataEntryRequested")));
}

TEST(PlotWindow, LeavingAndQuittingGoThroughTheFlow) {
  Window win;
  win.w->show();
  QTest::mouseClick(win.button(0), Qt::LeftButton);
  EXPECT_EQ(win.flow.requests, QStringList{QStringLiteral("dataEntryRequested")});
  EXPECT_FALSE(win.s->QuitRequested);

  // The close box asks the flow, which may refuse.
  win.flow.allowClose = false;
  win.w->close();
  EXPECT_TRUE(win.w->isVisible());
  win.flow.allowClose = true;
  win.w->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
  EXPECT_EQ(win.s->QuitRequested, true);
  EXPECT_FALSE(win.w->isVisible());
  EXPECT_EQ(win.flow.requests, (QStringList{QStringLiteral("dataEntryRequested"),
                                            QStringLiteral("close:Plot"), QStringLiteral("close:Plot")}));
}

}  // namespace
