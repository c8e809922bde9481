#pragma once
// One drawing of the plot (a DrawingRecord) leaving the program: as a
// bitmap or PNG image, an SVG document, a PDF page or a printed page.

#include "core/Outcome.h"
#include "render/DrawingRecord.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

namespace velk {

enum class PictureFormat { Bitmap, Png, Svg, Pdf };

// The format a file name asks for by its ending (.png, .svg, .pdf in any
// case); any other name is a Windows bitmap.
PictureFormat formatOfName(const QString &name);
// The ending of a format, with its period: ".bmp", ".png", ".svg", ".pdf".
QString endingOf(PictureFormat format);

// The drawing on an image of the given size in pixels.
QImage imageOf(const DrawingRecord &drawing, QSize pixels);
// The drawing as an SVG document of the given size in CSS pixels.
QByteArray svgOf(const DrawingRecord &drawing, QSizeF size);
// The page layout of a PDF of the plot: A4 landscape with a margin.
QPageLayout pdfPageLayout();
// The drawing as a one-page PDF (A4 landscape, the plot fitted within the
// margins and centred, texts as text in the embedded plot font); title
// goes into the document's information.
QByteArray pdfOf(const DrawingRecord &drawing, const QString &title);
// The drawing on the current page of device, fitted to its paintable area
// and centred; lines as on a PDF page. Fails when painting could not begin
// or the device reported an error.
Status paintOnPage(const DrawingRecord &drawing, QPagedPaintDevice &device);

// Writes the drawing in the given format under exactly the given name. An
// image is pixels in size; an SVG takes the same size in CSS pixels; a PDF
// is an A4 page whatever the size. Saved as writePicture saves, with its
// messages.
Status writeDrawing(const DrawingRecord &drawing, QSize pixels, PictureFormat format, const QString &path,
                    const QString &title);

}  // namespace velk
