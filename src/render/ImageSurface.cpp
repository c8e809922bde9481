#include "render/ImageSurface.h"

#include "core/Colours.h"
#include "core/LargeBlock.h"
#include "render/PlotFont.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

// A picture whose pixels live in a large block (see LargeBlock.h), left as
// they come: the caller fills it.
QImage pictureImage(QSize size) {
  constexpr QImage::Format kFormat = QImage::Format_RGB32;
  const qsizetype bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
  void *block =
      allocateLarge(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height()));
  return QImage(static_cast<uchar *>(block), size.width(), size.height(), bytesPerLine, kFormat, freeLarge,
                block);
}

}  // namespace

ImageSurface::ImageSurface(QSize pixels)
    : image_(pictureImage(pixels.expandedTo(QSize(1, 1)))), font_(plotFont()) {
  // The painter's scale fits the font's 8 x 16 advances to the cells.
  ascent_ = plotFontAscent();
  image_.fill(toQColor(BackColor));
  onScale();
}

ImageSurface::~ImageSurface() {
  endPainting();
}

void ImageSurface::resize(QSize pixels) {
  pixels = pixels.expandedTo(QSize(1, 1));
  if (pixels == image_.size()) return;
  endPainting();
  QImage next = pictureImage(pixels);
  next.fill(toQColor(BackColor));
  {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
}

const QImage &ImageSurface::image() {
  endPainting();
  return image_;
}

void ImageSurface::restore(const QImage &image) {
  endPainting();
  image_ = image.convertToFormat(QImage::Format_RGB32);
  onScale();
}

QPointF ImageSurface::toPixel(double x, double y) const {
  return scale_.at(*this, x, y);
}

void ImageSurface::onScale() {
  scale_ = PixelScale::of(*this, QSizeF(image_.size()));
  penColour_ = -1;
}

QPainter &ImageSurface::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    penColour_ = -1;
  }
  return *painter_;
}

void ImageSurface::endPainting() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPen ImageSurface::penOf(Colour c) const {
  QPen pen(toQColor(c));
  pen.setWidthF(scale_.penWidth);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  // Widths are already in pixels; a cosmetic pen also takes the raster
  // engine's fast path for thin lines.
  pen.setCosmetic(true);
  return pen;
}

void ImageSurface::setPenColour(Colour c) {
  if (c == penColour_) return;
  painter().setPen(penOf(c));
  penColour_ = c;
}

bool ImageSurface::drawSprite(Shape shape, const Corners &pixels, Colour c, bool filled) {
  constexpr double kMaxSprite = 48;  // pixels; anything larger is drawn directly
  const QRectF bounds = pixels.bounds();
  if (bounds.width() > kMaxSprite || bounds.height() > kMaxSprite) return false;
  // The shape's top-left corner goes to the nearest quarter pixel below it
  // (a shift of less than a quarter pixel), split into a whole pixel and a
  // phase; the corners keep their places relative to that corner.
  const double ox = std::floor(bounds.x() * 4) / 4;
  const double oy = std::floor(bounds.y() * 4) / 4;
  const int ix = static_cast<int>(std::floor(ox));
  const int iy = static_cast<int>(std::floor(oy));
  const int margin = static_cast<int>(std::ceil(scale_.penWidth)) + 1;

  SpriteKey key{shape, filled, c, filled ? FillColor : 0, {}};
  Corners local;
  for (int i = 0; i < pixels.count; ++i) {
    const QPointF q(std::round((pixels.at[i].x() - bounds.x()) * 64) / 64 + (ox - ix) + margin,
                    std::round((pixels.at[i].y() - bounds.y()) * 64) / 64 + (oy - iy) + margin);
    key.corners[static_cast<size_t>(2 * i)] = static_cast<qint32>(std::lround(q.x() * 64));
    key.corners[static_cast<size_t>(2 * i + 1)] = static_cast<qint32>(std::lround(q.y() * 64));
    local.at[local.count++] = q;
  }
  auto it = sprites_.constFind(key);
  if (it == sprites_.constEnd()) {
    const QRectF lb = local.bounds();
    const QSize size(static_cast<int>(std::ceil(lb.right())) + margin + 1,
                     static_cast<int>(std::ceil(lb.bottom())) + margin + 1);
    QImage sprite(size, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(penOf(c));
    const QColor inside = shape == Shape::Polygon ? toQColor(c) : toQColor(FillColor);
    p.setBrush(filled ? QBrush(inside) : QBrush(Qt::NoBrush));
    switch (shape) {
      case Shape::Ellipse:
        p.drawEllipse(QRectF(local.at[0], local.at[1]));
        break;
      case Shape::Rect:
        p.drawRect(QRectF(local.at[0], local.at[1]));
        break;
      case Shape::Polygon:
        p.drawPolygon(local.at.data(), local.count);
        break;
    }
    p.end();
    it = sprites_.insert(key, sprite);
  }
  painter().drawImage(QPoint(ix - margin, iy - margin), *it);
  return true;
}

void ImageSurface::clear() {
  endPainting();
  image_.fill(toQColor(BackColor));
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Colour c) {
  QPainter &p = painter();
  setPenColour(c);
  p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
}

int ImageSurface::pixelIndex(double v, int pixels) {
  if (!std::isfinite(v)) return -1;  // off the image: nothing is drawn there
  const double f = std::floor(v);
  if (f == pixels && v == f) return pixels - 1;
  return static_cast<int>(std::clamp(f, -1e6, 1e6));
}

void ImageSurface::drawRuledLine(double x1, double y1, double x2, double y2, Colour c) {
  // An antialiased one-pixel line between pixel centres smears into two or
  // three grey pixels. A ruled line instead takes whole pixels: the pixel
  // holding each end, and a straight run of them in between, as wide as
  // the pen.
  const QPointF a = toPixel(x1, y1);
  const QPointF b = toPixel(x2, y2);
  const int ax = pixelIndex(a.x(), image_.width());
  const int ay = pixelIndex(a.y(), image_.height());
  const int bx = pixelIndex(b.x(), image_.width());
  const int by = pixelIndex(b.y(), image_.height());
  QPainter &p = painter();
  const int w = static_cast<int>(scale_.penWidth);
  const int before = (w - 1) / 2;  // a wider pen grows about the line
  if (ax == bx || ay == by) {
    const QRect run(std::min(ax, bx) - before, std::min(ay, by) - before, std::abs(bx - ax) + w,
                    std::abs(by - ay) + w);
    p.fillRect(run, toQColor(c));
    return;
  }
  setPenColour(c);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawLine(QPoint(ax, ay), QPoint(bx, by));
  p.setRenderHint(QPainter::Antialiasing, true);
}

void ImageSurface::drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  const QRectF box = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
  if (drawSprite(Shape::Rect, {{box.topLeft(), box.bottomRight()}, 2}, c, filled)) return;
  QPainter &p = painter();
  setPenColour(c);
  const QRectF r = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
  p.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::drawCircle(double x, double y, double radius, Colour c, bool filled) {
  // The radius is in x units on both axes, so a circle stays round when
  // the picture is stretched.
  const double r = std::fabs(radius * scale_.sx);
  const double rx = scale_.sx != 0 ? r / std::fabs(scale_.sx) : 0;
  const double ry = scale_.sy != 0 ? r / std::fabs(scale_.sy) : rx;
  if (drawSprite(Shape::Ellipse, {{toPixel(x - rx, y - ry), toPixel(x + rx, y + ry)}, 2}, c, filled)) return;
  QPainter &p = painter();
  setPenColour(c);
  p.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p.drawEllipse(toPixel(x, y), r, r);
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
  const Corners corners{{toPixel(x1, y1), toPixel(x2, y2), toPixel(x3, y3)}, 3};
  if (drawSprite(Shape::Polygon, corners, c, true)) return;
  QPainter &p = painter();
  setPenColour(c);
  p.setBrush(toQColor(c));
  p.drawPolygon(corners.at.data(), corners.count);
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::drawText(double x, double y, const QString &text, Colour c) {
  QPainter &p = painter();
  p.save();
  p.translate(toPixel(x, y));
  p.scale(scale_.sx, scale_.sy);
  p.setFont(font_);
  p.setPen(toQColor(c));
  p.drawText(QPointF(0, ascent_), text);
  p.restore();
  penColour_ = -1;
}

}  // namespace velk
