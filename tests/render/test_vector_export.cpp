// The plot leaving the program: one drawing played onto the image, SVG and
// PDF back ends, compared with what a recording surface sees.

#include "PlotFixture.h"
#include "VectorProbe.h"
#include "render/DrawingRecord.h"
#include "render/ImageSurface.h"
#include "render/PaintSurface.h"
#include "render/PictureExport.h"
#include "render/PlotFont.h"
#include "render/SvgSurface.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <cmath>
#include <csignal>
#include <random>

namespace velk {
namespace {

using test::Op;
using test::RecordingSurface;

// Three levels, one per marker shape (circle, square, triangle), with a
// censored row, on the default paper.
void threeLevels(SharedState &s) {
  const float values[3][5] = {{10, 20, 30, 45, 70}, {15, 25, 35, 50, 62}, {40, 55, 60, 80, 95}};
  for (int level = 1; level <= 3; ++level) {
    for (int r = 1; r <= 5; ++r) {
      s.LevelValue(r, level) = values[level - 1][r - 1];
      s.LevelCountOf(r, level) = 1;
      s.LevelMark(r, level) = r == 3 && level == 2 ? QStringLiteral("o") : QStringLiteral("x");
    }
    s.LevelNextRow[level] = 6;
  }
  s.LevelCount = 3;
  s.XUnit = QStringLiteral("h<&>");
}

template <typename Surface>
bool drawPlot(SharedState &s, Surface &surface) {
  PlotWindowState w;
  DEF_Init(w);
  PlotContext c{s, surface, w};
  return Main0809s(c);
}

DrawingRecord recordedPlot(SharedState &s) {
  DrawingRecord record;
  record.BackColor = 0xFFFFFF;
  record.Cls();
  EXPECT_TRUE(drawPlot(s, record));
  return record;
}

bool sameOp(const Op &a, const Op &b) {
  return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.x3 == b.x3 &&
         a.y3 == b.y3 && a.colour == b.colour && a.filled == b.filled && (!a.filled || a.fill == b.fill) &&
         a.text == b.text && a.ruled == b.ruled;
}

// Replaying the record gives a surface exactly the calls the plot driver
// made on it: the same kinds, coordinates, colours, fills and texts, in the
// same order, so every back end draws the same paper.
TEST(VectorExport, EveryBackEndReceivesTheCallsThePlotMade) {
  auto s = test::makeDefaultState();
  threeLevels(*s);
  for (const std::int16_t xscale : {2, 1}) {
    s->XScaleKind = static_cast<XScale>(xscale);
    s->XMin = 5;
    RecordingSurface direct;
    ASSERT_TRUE(drawPlot(*s, direct));
    const DrawingRecord record = recordedPlot(*s);
    RecordingSurface replayed;
    record.replay(replayed);
    // The record starts with its own clear; the direct drawing's paper
    // clears too, so both lists begin at their last clear.
    auto fromLastClear = [](const std::vector<Op> &ops) {
      size_t i = ops.size();
      while (i > 0 && ops[i - 1].kind != Op::Clear) --i;
      return std::vector<Op>(ops.begin() + static_cast<std::ptrdiff_t>(i), ops.end());
    };
    const std::vector<Op> a = fromLastClear(direct.ops), b = fromLastClear(replayed.ops);
    ASSERT_EQ(a.size(), b.size()) << xscale;
    ASSERT_GT(a.size(), 100u);
    for (size_t i = 0; i < a.size(); ++i)
      EXPECT_TRUE(sameOp(a[i], b[i])) << "op " << i << " xscale " << xscale;
    EXPECT_EQ(replayed.scaleWidth(), direct.scaleWidth());
    EXPECT_EQ(replayed.scaleTop(), direct.scaleTop());
  }
}

QPointF mapped(const SvgSurface &svg, double x, double y) {
  return svg.toOutput(x, y);
}

bool near(QPointF a, QPointF b, double tol = 0.011) {
  return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol;
}

// The SVG parses, and every line of the paper and of the fits, every marker
// and every text stands where the recording says, mapped onto the
// document as the bitmap maps it: at the plot's usual size and stretched
// unevenly.
TEST(VectorExport, TheSvgHoldsEveryLineMarkerAndTextOfTheDrawing) {
  auto s = test::makeDefaultState();
  threeLevels(*s);
  const DrawingRecord record = recordedPlot(*s);
  RecordingSurface rec;
  record.replay(rec);
  for (const QSizeF size : {QSizeF(1280, 832), QSizeF(617, 337)}) {
    SvgSurface svg(size);
    record.replay(svg);
    const QByteArray doc = svg.document();
    QSvgRenderer renderer(doc);
    EXPECT_TRUE(renderer.isValid());
    const test::SvgPicture pic = test::readSvg(doc);
    ASSERT_TRUE(pic.wellFormed) << pic.error.toStdString();
    const double sy = size.height() / rec.scaleHeight();

    int lines = 0, marks = 0, texts = 0;
    for (const Op &op : rec.ops) {
      if (op.kind == Op::Line) {
        ++lines;
        const QPointF a = mapped(svg, op.x1, op.y1), b = mapped(svg, op.x2, op.y2);
        const bool found = std::any_of(pic.segments.begin(), pic.segments.end(), [&](const auto &g) {
          return near(g.a, a) && near(g.b, b) && g.crisp == op.ruled;
        });
        EXPECT_TRUE(found) << "line " << op.x1 << "," << op.y1 << " " << op.x2 << "," << op.y2;
      } else if (op.kind == Op::Circle || op.kind == Op::Box || op.kind == Op::Triangle) {
        ++marks;
        const QPointF anchor = op.kind == Op::Circle ? mapped(svg, op.x1, op.y1)
                               : op.kind == Op::Box
                                   ? mapped(svg, std::min(op.x1, op.x2), std::min(op.y1, op.y2))
                                   : mapped(svg, op.x1, op.y1);
        const char *shape = op.kind == Op::Circle ? "circle" : op.kind == Op::Box ? "rect" : "polygon";
        const bool found = std::any_of(pic.uses.begin(), pic.uses.end(), [&](const auto &u) {
          const auto d = pic.defs.constFind(u.id);
          return near(u.at, anchor) && d != pic.defs.constEnd() && d->shape == QLatin1String(shape) &&
                 QColor::fromString(d->stroke) ==
                     QColor(op.colour & 0xFF, (op.colour >> 8) & 0xFF, op.colour >> 16);
        });
        EXPECT_TRUE(found) << shape << " at " << op.x1 << "," << op.y1;
      } else if (op.kind == Op::Text) {
        ++texts;
        const QPointF base = mapped(svg, op.x1, op.y1) + QPointF(0, plotFontAscent() * sy);
        const bool found = std::any_of(pic.texts.begin(), pic.texts.end(), [&](const auto &t) {
          return t.text == op.text && near(t.base, base);
        });
        EXPECT_TRUE(found) << "text " << op.text.toStdString();
      }
    }
    EXPECT_EQ(static_cast<int>(pic.uses.size()), marks);
    EXPECT_EQ(static_cast<int>(pic.texts.size()), texts);
    EXPECT_GT(lines, 50);
    EXPECT_EQ(marks, 14);  // 15 rows, the censored one has no point
    // One definition per shape and colour.
    EXPECT_EQ(pic.defs.size(), 3);
    // The legend and the heading are text, whole.
    for (const char16_t *t : {u"水準 :1", u"極値確率プロット", u"t[h<&>]"}) {
      EXPECT_TRUE(std::any_of(pic.texts.begin(), pic.texts.end(), [&](const auto &x) {
        return x.text.contains(QString::fromUtf16(t));
      })) << QString::fromUtf16(t).toStdString();
    }
  }
}

// Drawn by their own renderers at the same size, the bitmap and the SVG put
// ink at the same places: the middle of every ruled line and the centre of
// every marker is drawn on both (within a pixel).
TEST(VectorExport, TheSvgRenderedAndTheBitmapHaveInkAtTheSamePlaces) {
  auto s = test::makeDefaultState();
  threeLevels(*s);
  s->BackMode = 1;
  const DrawingRecord record = recordedPlot(*s);
  RecordingSurface rec;
  record.replay(rec);
  const QSize size(1280, 832);
  const QImage bitmap = imageOf(record, size).convertToFormat(QImage::Format_RGB32);
  QImage rendered(size, QImage::Format_RGB32);
  rendered.fill(Qt::white);
  {
    QSvgRenderer renderer(svgOf(record, QSizeF(size)));
    ASSERT_TRUE(renderer.isValid());
    QPainter p(&rendered);
    renderer.render(&p);
  }
  ImageSurface probe(size);
  probe.Scale(rec.scaleLeft(), rec.scaleTop(), rec.scaleLeft() + rec.scaleWidth(),
              rec.scaleTop() + rec.scaleHeight());
  auto inked = [](const QImage &img, QPointF at) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint p(static_cast<int>(std::floor(at.x())) + dx, static_cast<int>(std::floor(at.y())) + dy);
        if (img.rect().contains(p) && img.pixel(p) != qRgb(255, 255, 255)) return true;
      }
    }
    return false;
  };
  int checked = 0;
  for (const Op &op : rec.ops) {
    QPointF at;
    if (op.kind == Op::Line && op.ruled) {
      at = probe.toPixel((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2);
    } else if (op.kind == Op::Circle) {
      at = probe.toPixel(op.x1, op.y1);
    } else if (op.kind == Op::Box) {
      at = probe.toPixel((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2);
    } else if (op.kind == Op::Triangle) {
      at = probe.toPixel(op.x1, (op.y1 + op.y2) / 2);
    } else {
      continue;
    }
    ++checked;
    EXPECT_TRUE(inked(bitmap, at)) << "bitmap " << at.x() << "," << at.y();
    EXPECT_TRUE(inked(rendered, at)) << "svg " << at.x() << "," << at.y();
  }
  EXPECT_GT(checked, 60);
  // And where the drawing has nothing, neither has ink: the band between
  // the frame and the legend.
  EXPECT_FALSE(inked(bitmap, probe.toPixel(438, 300)));
  EXPECT_FALSE(inked(rendered, probe.toPixel(438, 300)));
}

// Texts from the data (the title) and coordinates no number can write
// never make the document unreadable.
TEST(VectorExport, HostileTextsAndCoordinatesKeepTheSvgReadable) {
  struct Case {
    const char *what;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {"markup", QStringLiteral("<svg>&amp;\"'"), QStringLiteral("<svg>&amp;\"'")},
      {"control characters", QString::fromUtf16(u"a\u0001b\u001Fc\u0000d", 7),
       QString::fromUtf16(u"a\uFFFDb\uFFFDc\uFFFDd")},
      {"lone surrogates", QString::fromUtf16(u"x\xD800y\xDC00z"), QString::fromUtf16(u"x\uFFFDy\uFFFDz")},
      {"pair kept", QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
      {"line end", QStringLiteral("a\nb"), QStringLiteral("a b")},
  };
  for (const Case &c : cases) {
    SvgSurface svg;
    svg.Scale(0, -16, 639, 399);
    svg.Cls();
    svg.CurrentX = 80;
    svg.CurrentY = 0;
    svg.Print(c.text, false);
    svg.Line(std::nan(""), 0, 10, 10, 0);
    svg.Line(0, 0, INFINITY, 10, 0);
    svg.Circle(std::nan(""), 5, 2, 0);
    svg.Line(1e12, 0, -1e12, 10, 0xFF);
    const QByteArray doc = svg.document();
    const test::SvgPicture pic = test::readSvg(doc);
    EXPECT_TRUE(pic.wellFormed) << c.what << ": " << pic.error.toStdString();
    EXPECT_TRUE(QSvgRenderer(doc).isValid()) << c.what;
    ASSERT_EQ(pic.texts.size(), 1u) << c.what;
    EXPECT_EQ(pic.texts[0].text, c.expected) << c.what;
    EXPECT_FALSE(doc.contains("nan")) << c.what;
    EXPECT_FALSE(doc.contains("inf")) << c.what;
    EXPECT_EQ(pic.segments.size(), 1u) << c.what;  // only the finite line
    EXPECT_TRUE(pic.uses.empty()) << c.what;
  }
}

// The PDF: one page of A4 landscape, the texts extractable in the
// embedded plot font, each standing where the page's fitting puts it.
TEST(VectorExport, ThePdfIsOneA4LandscapePageWithItsTextsInPlace) {
  auto s = test::makeDefaultState();
  threeLevels(*s);
  const DrawingRecord record = recordedPlot(*s);
  RecordingSurface rec;
  record.replay(rec);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.pdf"));
  const Status written = writeDrawing(record, QSize(1280, 832), PictureFormat::Pdf, path, s->TitleText);
  ASSERT_TRUE(written) << written.message().toStdString();
  const test::PdfFacts pdf = test::readPdf(path);
  EXPECT_EQ(pdf.pages, 1);
  EXPECT_NEAR(pdf.widthPt, 841.89, 1);
  EXPECT_NEAR(pdf.heightPt, 595.28, 1);
  EXPECT_GE(pdf.fonts, 1);
  EXPECT_TRUE(pdf.fontsEmbedded);
  for (const char16_t *t : {u"極値確率プロット", u"水準 :1", u"水準 :3", u"平均", u"t[h<&>]"}) {
    EXPECT_TRUE(pdf.text.contains(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
  }

  // Fitted into the page within 10 mm margins, keeping the proportions,
  // centred.
  const double mm = 72 / 25.4;
  const double availW = 277, availH = 190;
  const double k = std::min(availW / rec.scaleWidth(), availH / rec.scaleHeight());
  const double ox = 10 + (availW - rec.scaleWidth() * k) / 2, oy = 10 + (availH - rec.scaleHeight() * k) / 2;
  const std::vector<test::PdfWord> words = test::pdfWords(path);
  int placed = 0;
  for (const Op &op : rec.ops) {
    if (op.kind != Op::Text || !op.text.startsWith(QStringLiteral("水準"))) continue;
    const double x = (ox + (op.x1 - rec.scaleLeft()) * k) * mm;
    const double top = (oy + (op.y1 - rec.scaleTop()) * k) * mm;
    const double bottom = top + 16 * k * mm;
    const bool found = std::any_of(words.begin(), words.end(), [&](const test::PdfWord &w) {
      return w.text == QStringLiteral("水準") && std::fabs(w.xMin - x) < 1.5 && w.yMin >= top - 1.5 &&
             w.yMax <= bottom + 1.5;
    });
    EXPECT_TRUE(found) << op.text.toStdString() << " at " << x << "," << top;
    ++placed;
  }
  EXPECT_EQ(placed, 3);
}

// Five levels of 10,000 rows: one definition per marker shape and colour,
// one <use> per point, and the whole document under 5 MB.
TEST(VectorExport, TheSvgOfFiveFullLevelsStaysSmall) {
  auto s = test::makeDefaultState();
  constexpr int kRows = 10000;
  s->DataSize = kRows;
  s->DataFormat = 1;
  s->LevelCount = 5;
  s->XMin = 0;
  s->XMax = 5000;
  std::mt19937 rng(11);
  for (int level = 1; level <= 5; ++level) {
    std::weibull_distribution<double> life(1.5 + 0.2 * level, 800.0 + 200 * level);
    for (int r = 1; r <= kRows; ++r) {
      s->LevelValue(r, level) = static_cast<float>(std::max(1.0, life(rng)));
      s->LevelCountOf(r, level) = 1;
      s->LevelMark(r, level) = s->FailureMark;
    }
    s->LevelNextRow[level] = kRows + 1;
  }
  const DrawingRecord record = recordedPlot(*s);
  int marks = 0;
  for (const auto &op : record.ops()) {
    marks += op.kind == DrawingRecord::Op::Circle || op.kind == DrawingRecord::Op::Box ||
             op.kind == DrawingRecord::Op::Triangle;
  }
  const QByteArray doc = svgOf(record, QSizeF(1280, 832));
  const test::SvgPicture pic = test::readSvg(doc);
  ASSERT_TRUE(pic.wellFormed);
  EXPECT_GT(marks, 40000);
  EXPECT_EQ(static_cast<int>(pic.uses.size()), marks);
  EXPECT_EQ(pic.defs.size(), 5);
  EXPECT_LT(doc.size(), 5 * 1024 * 1024) << doc.size();
}

TEST(VectorExport, TheNameChoosesTheFormat) {
  struct Case {
    const char *name;
    PictureFormat format;
  } cases[] = {
      {"plot.png", PictureFormat::Png},    {"PLOT.PNG", PictureFormat::Png},
      {"a/b.svg", PictureFormat::Svg},     {"x.SvG", PictureFormat::Svg},
      {"report.pdf", PictureFormat::Pdf},  {"plot", PictureFormat::Bitmap},
      {"plot.bmp", PictureFormat::Bitmap}, {"plot.svg.bak", PictureFormat::Bitmap},
      {"plot.jpg", PictureFormat::Bitmap}, {"svg", PictureFormat::Bitmap},
      {".pdf", PictureFormat::Pdf},
  };
  for (const Case &c : cases) EXPECT_EQ(formatOfName(QString::fromLatin1(c.name)), c.format) << c.name;
}

// A vector picture that cannot be written whole (the file size limit
// stands in for a full disk) is reported and the old file stays.
TEST(VectorExport, AShortWriteIsReportedAndKeepsTheOldFile) {
  auto s = test::makeDefaultState();
  threeLevels(*s);
  const DrawingRecord record = recordedPlot(*s);
  QTemporaryDir dir;
  for (const PictureFormat format : {PictureFormat::Svg, PictureFormat::Pdf}) {
    const QString path =
        dir.filePath(format == PictureFormat::Svg ? QStringLiteral("p.svg") : QStringLiteral("p.pdf"));
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    struct rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status written = writeDrawing(record, QSize(1280, 832), format, path, QString());
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message().contains(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_TRUE(writeDrawing(record, QSize(1280, 832), format, path, QString()));
  }
}

}  // namespace
}  // namespace velk
