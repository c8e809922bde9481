// The picture on a screen of two device pixels per pixel (this test's own
// main sets QT_SCALE_FACTOR to 2): drawn at full resolution, not scaled up.

#include "RecordingFlow.h"
#include "ScriptedPrinter.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "plotwindow/PlotWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;

namespace {

// Columns of the frame's left edge in a row of the grabbed picture: one
// device pixel wide (ruled on whole pixels), not two as a picture drawn at
// half the resolution and scaled up would have.
TEST(HighDensity, ThePictureIsDrawnInDevicePixels) {
  auto s = test::makeDefaultState();
  for (int r = 1; r <= 4; ++r) {
    s->LevelValue(r, 1) = 10.f * r;
    s->LevelCountOf(r, 1) = 1;
    s->LevelMark(r, 1) = QStringLiteral("x");
  }
  s->LevelNextRow[1] = 5;
  s->LevelCount = 1;
  s->BackMode = 1;
  test::ScriptedPrompts prompts;
  test::ScriptedPrinter printer;
  test::RecordingFlow flow;
  PlotWindow w(*s, prompts, printer, flow);
  w.load();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  PictureBox *picture = w.picture();
  ASSERT_EQ(picture->devicePixelRatioF(), 2.0);
  EXPECT_EQ(picture->surface().size(), picture->size() * 2);
  EXPECT_EQ(picture->drawnSize(), QSizeF(picture->size()));

  const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), picture->size() * 2);
  EXPECT_EQ(shown, picture->surface().image().convertToFormat(QImage::Format_RGB32));
  // A row through the middle of the frame: the first dark run from the
  // left is the outer frame line.
  const int y = shown.height() / 2;
  int x = 0;
  while (x < shown.width() && qGray(shown.pixel(x, y)) > 128) ++x;
  int run = 0;
  while (x + run < shown.width() && qGray(shown.pixel(x + run, y)) <= 128) ++run;
  EXPECT_EQ(run, 1) << "at x " << x;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
