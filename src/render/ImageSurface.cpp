#include "ImageSurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velk {

QColor toQColor(Colour c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

ImageSurface::ImageSurface(QSize pixels)
    : image_(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32),
      font_(QStringLiteral("IPAGothic")) {
  // At pixel size 16 IPAGothic advances exactly 8 for ASCII and 16 for
  // full-width characters; the painter's scale then fits it to the cells.
  font_.setPixelSize(16);
  font_.setStyleHint(QFont::Monospace);
  font_.setHintingPreference(QFont::PreferNoHinting);
  ascent_ = QFontMetricsF(font_).ascent();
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
  QImage next(pixels, QImage::Format_RGB32);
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

QPointF ImageSurface::toPixel(double x, double y) const {
  return QPointF((x - scaleLeft()) * sx_, (y - scaleTop()) * sy_);
}

void ImageSurface::onScale() {
  sx_ = scaleWidth() != 0 ? image_.width() / scaleWidth() : 1.0;
  sy_ = scaleHeight() != 0 ? image_.height() / scaleHeight() : 1.0;
  // One logical unit is about two pixels on a 1280-wide image; lines stay
  // one pixel there and thicken on larger (high-density) images.
  penWidth_ = std::max(1.0, std::floor(std::min(std::fabs(sx_), std::fabs(sy_)) / 1.5));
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

void ImageSurface::setPenColour(Colour c) {
  if (c == penColour_) return;
  QPen pen(toQColor(c));
  pen.setWidthF(penWidth_);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter().setPen(pen);
  penColour_ = c;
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

void ImageSurface::drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  QPainter &p = painter();
  setPenColour(c);
  const QRectF r = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
  p.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::drawCircle(double x, double y, double radius, Colour c, bool filled) {
  QPainter &p = painter();
  setPenColour(c);
  const double r = std::fabs(radius * sx_);
  p.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p.drawEllipse(toPixel(x, y), r, r);
  p.setBrush(Qt::NoBrush);
}

void ImageSurface::drawText(double x, double y, const QString &text, Colour c) {
  QPainter &p = painter();
  p.save();
  p.translate(toPixel(x, y));
  p.scale(sx_, sy_);
  p.setFont(font_);
  p.setPen(toQColor(c));
  p.drawText(QPointF(0, ascent_), text);
  p.restore();
  penColour_ = -1;
}

}  // namespace velk
