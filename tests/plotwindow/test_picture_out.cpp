// The plot leaving the window: saved as bitmap, PNG, SVG or PDF, printed,
// copied to the clipboard.

#include "PlotWindowFixture.h"
#include "RecordingFlow.h"
#include "ScriptedPrinter.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "VectorProbe.h"
#include "plotwindow/PlotWindow.h"

#include <QAction>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::qs;

namespace {

// Exercises the ways a drawn plot leaves the window, checking the resulting bytes, page facts or
// clipboard data against the picture on the screen. The fixture fills the shared state with two
// levels of five points and then loads the window, so a finished drawing exists before a test
// acts. Tests queue file names, dialog types and yes/no answers in the scripted prompts, or
// install a print dialog callback, then trigger the action and inspect both the output and the
// messages recorded. Those scripts must be set before the action that uses them.
struct Window : test::PlotWindowFixture {
  Window() {
    const float values[2][5] = {{10, 20, 30, 45, 60}, {15, 25, 35, 50, 80}};
    for (int level = 1; level <= 2; ++level) {
      for (int r = 1; r <= 5; ++r) {
        s->LevelValue(r, level) = values[level - 1][r - 1];
        s->LevelCountOf(r, level) = 1;
        s->LevelMark(r, level) = QStringLiteral("x");
      }
      // The next row is one past the last filled one: rows 1 to 5 are used, so it is 6.
      s->LevelNextRow[level] = 6;
    }
    s->LevelCount = 2;
    // Loading comes after the state is filled, because the plot is drawn from these levels at
    // load.
    createAndLoad();
  }
  QByteArray read(const QString &path) const {
    QFile f(path);
    // A file that cannot be opened reads as empty, so the callers' startsWith checks fail instead
    // of passing by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST(PictureOut, TheTypeAndTheNameDecideWhereAndHow) {
  const struct {
    const char *typed;
    int type;
    const char *path;
    PictureFormat format;
  } cases[] = {
      // Bitmap (the default) and all files: the name as typed; a picture
      // ending chooses its format.
      {"plot", 1, "plot", PictureFormat::Bitmap},
      {"plot.dat", 1, "plot.dat", PictureFormat::Bitmap},
      {"plot.bmp", 1, "plot.bmp", PictureFormat::Bitmap},
      {"plot.svg", 1, "plot.svg", PictureFormat::Svg},
      {"plot.PDF", 1, "plot.PDF", PictureFormat::Pdf},
      {"plot", 5, "plot", PictureFormat::Bitmap},
      {"plot.png", 5, "plot.png", PictureFormat::Png},
      // PNG, SVG, PDF: their ending when the name has no picture ending.
      {"plot", 2, "plot.png", PictureFormat::Png},
      {"plot", 3, "plot.svg", PictureFormat::Svg},
      {"plot", 4, "plot.pdf", PictureFormat::Pdf},
      {"plot.v2", 3, "plot.v2.svg", PictureFormat::Svg},
      {"plot.svg", 3, "plot.svg", PictureFormat::Svg},
      {"plot.SVG", 3, "plot.SVG", PictureFormat::Svg},
      {"plot.png", 4, "plot.png", PictureFormat::Png},
      {"plot.bmp", 3, "plot.bmp", PictureFormat::Bitmap},
      // A type the dialog does not have is taken as the bitmap's.
      {"plot", 0, "plot", PictureFormat::Bitmap},
      {"plot", 9, "plot", PictureFormat::Bitmap},
  };
  // The path and the format are compared together. For example "plot.v2" with type 3 gains an
  // ending, since ".v2" is no picture ending, while "plot.png" with type 4 keeps its name and is
  // written as PNG.
  for (const auto &c : cases) {
    EXPECT_EQ(saveTarget(QString::fromLatin1(c.typed), c.type),
              (SaveTarget{QString::fromLatin1(c.path), c.format}))
        << c.typed << " type " << c.type;
  }
}

TEST(PictureOut, EveryTypeOfTheSaveDialogWritesItsFormat) {
  QTemporaryDir dir;
  Window win;
  const QSize pixels = win.w->picture()->surface().size();
  const struct {
    const char *typed;
    int type;
    const char *written;
    QByteArray magic;
  } cases[] = {
      {"a", 1, "a", "BM"},        {"b", 2, "b.png", "\x89PNG"},   {"c", 3, "c.svg", "<?xml"},
      {"d", 4, "d.pdf", "%PDF-"}, {"e.svg", 5, "e.svg", "<?xml"},
  };
  for (const auto &c : cases) {
    // Each case writes a different name into the fresh folder, so no question about replacing a
    // file can arise; the check for no messages after the loop relies on that.
    win.prompts.fileNames = {dir.filePath(QString::fromLatin1(c.typed))};
    win.prompts.fileTypes = {c.type};
    EXPECT_TRUE(win.w->savePicture()) << c.typed;
    const QString path = dir.filePath(QString::fromLatin1(c.written));
    const QByteArray bytes = win.read(path);
    EXPECT_TRUE(bytes.startsWith(c.magic)) << c.written;
    if (c.magic == "<?xml") {
      QSvgRenderer svg(bytes);
      EXPECT_TRUE(svg.isValid());
      // The SVG has the picture's size on the screen.
      EXPECT_EQ(svg.defaultSize(), win.w->picture()->size());
      // Two levels of five points give ten marks, each placed by one use element.
      EXPECT_EQ(test::readSvg(bytes).uses.size(), 10u);
    } else if (c.magic == "%PDF-") {
      const test::PdfFacts pdf = test::readPdf(path);
      EXPECT_EQ(pdf.pages, 1);
      // 841.89 points is the long side of A4: 297 mm / 25.4 * 72. As the width, it means the page
      // lies landscape.
      EXPECT_NEAR(pdf.widthPt, 841.89, 1);
      EXPECT_TRUE(pdf.text.contains(qs(u"水準 :2")));
    } else {
      // Both sides are converted to one pixel format because QImage equality also compares the
      // format, which a decoded file need not share with the surface.
      EXPECT_EQ(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32),
                win.w->picture()->surface().image().convertToFormat(QImage::Format_RGB32));
      EXPECT_EQ(QImage::fromData(bytes).size(), pixels);
    }
  }
  EXPECT_TRUE(win.prompts.shown.empty()) << win.prompts.texts().join(u'|').toStdString();
  // The bitmap stays the first type; PNG, SVG and PDF follow.
  ASSERT_FALSE(win.prompts.saveFilters.isEmpty());
  // The filter is a list of label and pattern pairs, and a type is the pair's position counted
  // from 1: PNG is 2, all files is 5.
  EXPECT_EQ(
      win.prompts.saveFilters[0],
      qs(u"ビットマップ(*.bmp)|*.bmp|PNG(*.png)|*.png|SVG(*.svg)|*.svg|PDF(*.pdf)|*.pdf|全て(*.*)|*.*"));
}

// The dialog asked about the name it showed; when an ending makes another
// name that is taken, the window asks before replacing it.
TEST(PictureOut, AnAddedEndingAsksBeforeReplacingAFile) {
  QTemporaryDir dir;
  Window win;
  const QString taken = dir.filePath(QStringLiteral("plot.svg"));
  {
    // The inner scope closes the file, so its contents are on disk before the window tries to
    // replace it.
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // The refusal has to run first: it needs the old contents still in place, and the accepted round
  // then overwrites them.
  for (const bool answer : {false, true}) {
    win.prompts.shown.clear();
    win.prompts.fileNames = {dir.filePath(QStringLiteral("plot"))};
    win.prompts.fileTypes = {3};
    win.prompts.answers = {answer};
    EXPECT_EQ(win.w->savePicture(), answer);
    ASSERT_EQ(win.prompts.shown.size(), 1u);
    EXPECT_TRUE(win.prompts.shown[0].question);
    EXPECT_EQ(win.prompts.shown[0].text, qs(u"plot.svg は既に存在します。\n上書きしますか？"));
    // After a no the file still holds "old"; after a yes it starts as an SVG.
    EXPECT_EQ(win.read(taken).startsWith("<?xml"), answer);
  }
  // The name as shown: the dialog's own question was enough.
  win.prompts.shown.clear();
  win.prompts.fileNames = {taken};
  win.prompts.fileTypes = {3};
  EXPECT_TRUE(win.w->savePicture());
  EXPECT_TRUE(win.prompts.shown.empty());
}

TEST(PictureOut, PrintingPutsThePlotOnOneLandscapePage) {
  QTemporaryDir dir;
  Window win;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  // Stays -1 if the dialog callback never runs, which keeps that case apart from 0, a portrait
  // page.
  int shownLandscape = -1;
  win.printer.printDialog = [&](QPrinter &printer) {
    // Read before the callback changes anything, so it shows the orientation the window had
    // already set when the dialog opened.
    shownLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  win.action("mnuPrn")->trigger();
  EXPECT_EQ(win.printer.printDialogs, 1);
  EXPECT_EQ(shownLandscape, 1);
  EXPECT_TRUE(win.prompts.shown.empty()) << win.prompts.texts().join(u'|').toStdString();
  const test::PdfFacts pdf = test::readPdf(path);
  EXPECT_EQ(pdf.pages, 1);
  EXPECT_GT(pdf.widthPt, pdf.heightPt);
  EXPECT_TRUE(pdf.text.contains(qs(u"極値確率プロット")));
  EXPECT_TRUE(pdf.text.contains(qs(u"水準 :1")));
}

TEST(PictureOut, CancelPrintsNothingAndAFailureIsReported) {
  QTemporaryDir dir;
  Window win;
  const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
  win.printer.printDialog = [&](QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The output file is set up before the refusal, so a print that went ahead regardless would
    // leave a file at this path for the check below to find.
    return false;
  };
  EXPECT_FALSE(win.w->printPicture());
  EXPECT_EQ(win.printer.printDialogs, 1);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(win.prompts.shown.empty());

  // A file printer in a folder that does not exist cannot begin.
  win.printer.printDialog = [&](QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
    return true;
  };
  EXPECT_FALSE(win.w->printPicture());
  ASSERT_EQ(win.prompts.shown.size(), 1u);
  EXPECT_TRUE(win.prompts.shown[0].text.startsWith(qs(u"印刷できませんでした。")));
  EXPECT_EQ(win.prompts.shown[0].title, QStringLiteral("VELK0809"));
}

TEST(PictureOut, CopyPutsThePictureOnTheClipboardAsImageAndSvg) {
  Window win;
  QAction *copy = win.action("mnuCopy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), qs(u"図をコピー(&C)"));
  EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
  win.w->show();
  // A shortcut is delivered only in an active window, so the key press has to wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.w.get()));
  QTest::keyClick(win.w.get(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_NE(win.prompts.clipboardData, nullptr);
  const QMimeData &data = *win.prompts.clipboardData;
  ASSERT_TRUE(data.hasImage());
  const QImage image = qvariant_cast<QImage>(data.imageData());
  EXPECT_EQ(image.size(), win.w->picture()->surface().size());
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
            win.w->picture()->surface().image().convertToFormat(QImage::Format_RGB32));
  ASSERT_TRUE(data.hasFormat(QStringLiteral("image/svg+xml")));
  QSvgRenderer svg(data.data(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(svg.isValid());
  // The SVG is as large as the widget in logical pixels, whereas the image above has the surface's
  // device pixels.
  EXPECT_EQ(svg.defaultSize(), win.w->picture()->size());
}

// Saving, printing and copying take the picture shown: a refused redraw
// leaves them the earlier drawing.
TEST(PictureOut, ARefusedRedrawLeavesThePictureToSave) {
  QTemporaryDir dir;
  Window win;
  // Leaves level 2 with a single row, too few to draw, so the redraw is refused with one message.
  win.s->LevelNextRow[2] = 2;
  win.w->redraw();
  ASSERT_EQ(win.prompts.shown.size(), 1u);
  win.prompts.fileNames = {dir.filePath(QStringLiteral("kept.svg"))};
  EXPECT_TRUE(win.w->savePicture());
  // All ten marks are still there, although the state now counts only one row in level 2: the save
  // used the kept drawing, not the changed levels.
  EXPECT_EQ(test::readSvg(win.read(dir.filePath(QStringLiteral("kept.svg")))).uses.size(), 10u);
}

}  // namespace
