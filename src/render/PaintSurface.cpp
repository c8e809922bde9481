/*
 * Maps logical coordinates onto a rectangle of the painter's device and draws there, holding runs
 * of like-coloured filled markers back in one path. Each marker goes through batch(), which starts
 * a new path when shape or colour changes and tells the caller whether to append. Anything drawn
 * directly calls flush() first, so paint order matches call order. The scale, origin and clip come
 * from onScale(), and the held path is already in device units.
 */
#include "render/PaintSurface.h"

#include "core/Colours.h"
#include "render/PlotFont.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace velk {

PaintSurface::PaintSurface(QPainter &painter, const QRectF &target, double lineWidth)
    : p_(painter), target_(target), lineWidth_(lineWidth), font_(plotFont()), ascent_(plotFontAscent()) {
  p_.setRenderHint(QPainter::Antialiasing);
  p_.setRenderHint(QPainter::TextAntialiasing);
  onScale();
}

QPointF PaintSurface::toDevice(double x, double y) const {
  return origin_ + QPointF((x - scaleLeft()) * k_, (y - scaleTop()) * k_);
}

QRectF PaintSurface::placed() const {
  return QRectF(origin_, QSizeF(std::fabs(scaleWidth()) * k_, std::fabs(scaleHeight()) * k_));
}

void PaintSurface::finish() {
  flush();
}

// On true the caller must append its shape to batch_. Anchors are compared by 0.1-unit cell: x =
// 12.34 and 12.39 both give 123, while 12.41 gives 124.
bool PaintSurface::batch(Batch kind, Colour c, double x, double y) {
  if (kind != batchKind_ || c != batchColour_) {
    flush();
    batchKind_ = kind;
    batchColour_ = c;
    batch_ = QPainterPath();
    batch_.setFillRule(Qt::WindingFill);
  }
  constexpr double kQuantum = 0.1;  // logical units
  const double qx = std::floor(x / kQuantum), qy = std::floor(y / kQuantum);
  if (std::fabs(qx) > 1e9 || std::fabs(qy) > 1e9) return true;  // far off the page: not worth a key
  // The column fills the upper 32 bits, the row the lower. Going through quint32 stops a negative
  // row's sign bits from spilling into the column.
  const quint64 key = (static_cast<quint64>(static_cast<qint64>(qx)) << 32) ^
                      static_cast<quint64>(static_cast<quint32>(static_cast<qint64>(qy)));
  if (batchAnchors_.contains(key)) return false;
  batchAnchors_.insert(key);
  return true;
}

void PaintSurface::flush() {
  if (batchKind_ == Batch::None) return;
  if (batchKind_ == Batch::Circle) {
    // Each disc is a stroke of almost no length with round caps as wide as
    // the disc and its outline: four numbers in the PDF instead of the
    // twenty-six of four Bezier curves.
    QPen pen(toQColor(batchColour_));
    // For r = 6 and an outline of 0.5 the pen is 12.5 wide: the diameter plus half an outline on
    // either side.
    pen.setWidthF(2 * batchRadius_ + lineWidth_);
    pen.setCapStyle(Qt::RoundCap);
    p_.strokePath(batch_, pen);
    pen_ = -1;
  } else {
    setPen(batchColour_);
    p_.setBrush(toQColor(batchColour_));
    p_.drawPath(batch_);
    p_.setBrush(Qt::NoBrush);
  }
  batchKind_ = Batch::None;
  batch_ = QPainterPath();
  batchAnchors_.clear();
}

void PaintSurface::onScale() {
  flush();
  const double w = std::fabs(scaleWidth());
  const double h = std::fabs(scaleHeight());
  // The smaller ratio makes both directions fit: 640 x 415 units in a 1280 x 1000 target give k_ =
  // 2, leaving 85 above and below. A zero extent falls back to 1 instead of dividing by zero.
  k_ = w > 0 && h > 0 ? std::min(target_.width() / w, target_.height() / h) : 1.0;
  // Centred in the target; a Scale with a reversed axis is not used by the
  // plot and maps as if it were not reversed.
  origin_ = target_.center() - QPointF(w * k_ / 2, h * k_ / 2);
  p_.setClipRect(placed());
}

void PaintSurface::setPen(Colour c) {
  if (c == pen_) return;
  QPen pen(toQColor(c));
  pen.setWidthF(lineWidth_);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p_.setPen(pen);
  pen_ = c;
}

void PaintSurface::clear() {
  flush();
  p_.fillRect(placed(), toQColor(BackColor));
}

void PaintSurface::drawLine(double x1, double y1, double x2, double y2, Colour c) {
  const QPointF a = toDevice(x1, y1), b = toDevice(x2, y2);
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
    return;
  flush();
  setPen(c);
  p_.drawLine(a, b);
}

void PaintSurface::drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  const QRectF r = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
  // A batch has one colour for outline and fill, so a box with two colours is drawn directly
  // below.
  if (filled && FillColor == c && std::isfinite(x1) && std::isfinite(y1)) {
    if (batch(Batch::Box, c, x1, y1)) batch_.addRect(r);
    return;
  }
  flush();
  setPen(c);
  p_.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p_.drawRect(r);
  p_.setBrush(Qt::NoBrush);
}

void PaintSurface::drawCircle(double x, double y, double radius, Colour c, bool filled) {
  const double r = std::fabs(radius * k_);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
  if (filled && FillColor == c) {
    // The whole path is stroked with one pen width, and batch() doesn't compare radii, so a new
    // radius must end the batch here.
    if (batchKind_ == Batch::Circle && r != batchRadius_) flush();
    if (batch(Batch::Circle, c, x, y)) {
      batchRadius_ = r;
      const QPointF centre = toDevice(x, y);
      batch_.moveTo(centre);
      batch_.lineTo(centre + QPointF(r * 1e-3, 0));
    }
    return;
  }
  flush();
  setPen(c);
  p_.setBrush(filled ? QBrush(toQColor(FillColor)) : QBrush(Qt::NoBrush));
  p_.drawEllipse(toDevice(x, y), r, r);
  p_.setBrush(Qt::NoBrush);
}

void PaintSurface::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
  for (double v : {x1, y1, x2, y2, x3, y3}) {
    if (!std::isfinite(v)) return;
  }
  if (!batch(Batch::Triangle, c, x1, y1)) return;
  batch_.addPolygon(QPolygonF({toDevice(x1, y1), toDevice(x2, y2), toDevice(x3, y3)}));
  batch_.closeSubpath();
}

void PaintSurface::drawText(double x, double y, const QString &text, Colour c) {
  // The painter is scaled so that the font is laid out in logical units; y is the text's top,
  // hence the baseline at ascent_.
  const QPointF at = toDevice(x, y);
  if (!std::isfinite(at.x()) || !std::isfinite(at.y())) return;
  flush();
  p_.save();
  p_.translate(at);
  p_.scale(k_, k_);
  p_.setFont(font_);
  p_.setPen(toQColor(c));
  p_.drawText(QPointF(0, ascent_), text);
  p_.restore();
  pen_ = -1;
}

}  // namespace velk
