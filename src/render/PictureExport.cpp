/*
 * Replays a recorded drawing onto a surface chosen by output kind and returns or saves the result.
 * Images and SVG each get a surface of their own, while PDF and print share paintFitted, so both
 * follow the same fitting and line width rule. writeDrawing picks the path by format: SVG and PDF
 * bytes go straight to saveDataFile, images through writePicture, which encodes them first.
 */
#include "render/PictureExport.h"

#include "core/DataFileWriter.h"
#include "render/ImageSurface.h"
#include "render/PaintSurface.h"
#include "render/PictureFile.h"
#include "render/SvgSurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace velk {

namespace {
// Texts are looked up under the context velk::PictureFile, the one PictureFile.cpp also uses;
// another name here would miss translations filed under it.
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::PictureFile)
};

// Device units of a PDF page: 1200 per inch keeps every coordinate of the
// plot exact to a hundredth of a millimetre.
constexpr int kPdfResolution = 1200;
}  // namespace

// Only the end of the name counts: "a.PNG" gives Png, "a.png.bak" gives Bitmap.
PictureFormat formatOfName(const QString &name) {
  if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureFormat::Png;
  if (name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureFormat::Svg;
  if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return PictureFormat::Pdf;
  return PictureFormat::Bitmap;
}

QString endingOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return QStringLiteral(".png");
    case PictureFormat::Svg:
      return QStringLiteral(".svg");
    case PictureFormat::Pdf:
      return QStringLiteral(".pdf");
    case PictureFormat::Bitmap:
      break;
  }
  return QStringLiteral(".bmp");
}

QImage imageOf(const DrawingRecord &drawing, QSize pixels) {
  ImageSurface surface(pixels);
  drawing.replay(surface);
  return surface.image();
}

QByteArray svgOf(const DrawingRecord &drawing, QSizeF size) {
  SvgSurface surface(size);
  drawing.replay(surface);
  return surface.document();
}

QPageLayout pdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                     QPageLayout::Millimeter);
}

namespace {

// Paints onto an active painter whose device's paintable area is the
// target.
void paintFitted(const DrawingRecord &drawing, QPainter &painter, QPaintDevice &device) {
  // Millimetres to device units through inches: at 1200 per inch, a 0.254 mm line would be 12
  // units wide.
  const double lineWidth = kPaperLineMm / 25.4 * device.logicalDpiX();
  PaintSurface surface(painter, QRectF(0, 0, device.width(), device.height()), lineWidth);
  drawing.replay(surface);
  surface.finish();
}

}  // namespace

QByteArray pdfOf(const DrawingRecord &drawing, const QString &title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block ends the painter, then the writer, before bytes is returned; the PDF is
    // completed only when painting ends.
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(pdfPageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("VELK0809"));
    QPainter painter(&writer);
    paintFitted(drawing, painter, writer);
  }
  return bytes;
}

Status paintOnPage(const DrawingRecord &drawing, QPagedPaintDevice &device) {
  // begin and end are called explicitly because the painter's constructor and destructor would not
  // return their failures.
  QPainter painter;
  if (!painter.begin(&device)) return Status::failed(Tx::tr("印刷を始められません。"));
  paintFitted(drawing, painter, device);
  if (!painter.end()) return Status::failed(Tx::tr("印刷を終えられません。"));
  return Status::done();
}

Status writeDrawing(const DrawingRecord &drawing, QSize pixels, PictureFormat format, const QString &path,
                    const QString &title) {
  switch (format) {
    case PictureFormat::Svg:
      return saveDataFile(path, svgOf(drawing, QSizeF(pixels)));
    case PictureFormat::Pdf:
      return saveDataFile(path, pdfOf(drawing, title));
    case PictureFormat::Png:
      return writePicture(imageOf(drawing, pixels), path, "PNG");
    case PictureFormat::Bitmap:
      break;
  }
  // Bitmap leaves the switch and is written here, as would a value outside the enum.
  return writePicture(imageOf(drawing, pixels), path, "BMP");
}

}  // namespace velk
