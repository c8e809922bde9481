/*
 * Holds the rules shared by all surfaces: each public drawing call passes its shape to a virtual
 * hook and then moves the cursor, so subclasses need only draw. Scale stores the logical rectangle
 * before telling the subclass, and PixelScale later maps that rectangle onto a picture's size.
 */
#include "render/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace velk {

bool isHalfWidth(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F);
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2) {
  left_ = x1;
  top_ = y1;
  // Negative when x2 lies left of x1, which mirrors the axis; the line width below therefore uses
  // absolute scales.
  width_ = x2 - x1;
  height_ = y2 - y1;
  onScale();
}

void DrawingSurface::Cls() {
  clear();
  CurrentX = 0;
  CurrentY = 0;
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, Colour c) {
  drawLine(x1, y1, x2, y2, c);
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::RuledLine(double x1, double y1, double x2, double y2, Colour c) {
  drawRuledLine(x1, y1, x2, y2, c);
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, Colour c) {
  drawBox(x1, y1, x2, y2, c, FillStyle == 0);
  CurrentX = x2;
  CurrentY = y2;
}

void DrawingSurface::Circle(double x, double y, double radius, Colour c) {
  drawCircle(x, y, radius, c, FillStyle == 0);
  CurrentX = x;
  CurrentY = y;
}

void DrawingSurface::Triangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
  drawTriangle(x1, y1, x2, y2, x3, y3, c);
  CurrentX = x3;
  CurrentY = y3;
}

void DrawingSurface::Print(const QString &text, bool lineEnd) {
  drawText(CurrentX, CurrentY, text, ForeColor);
  if (lineEnd) {
    // A new line starts at the left edge of the scale, which need not be 0.
    CurrentX = left_;
    CurrentY += kCellHeight;
  } else {
    CurrentX += textWidth(text);
  }
}

double DrawingSurface::textWidth(const QString &text) const {
  double w = 0;
  for (QChar c : text) {
    // A surrogate pair is two QChars but one character; skipping the low half counts it once, as
    // 16 units.
    if (c.isLowSurrogate()) continue;
    w += isHalfWidth(c) ? kCellWidth : 2 * kCellWidth;
  }
  return w;
}

PixelScale PixelScale::of(const DrawingSurface &s, QSizeF pixels) {
  PixelScale k;
  // An axis of zero extent gets a scale of 1 instead of a division by zero.
  k.sx = s.scaleWidth() != 0 ? pixels.width() / s.scaleWidth() : 1.0;
  k.sy = s.scaleHeight() != 0 ? pixels.height() / s.scaleHeight() : 1.0;
  // The smaller scale decides, and the width is a whole number of at least 1: scales of 2 give
  // floor(1.33) = 1, scales of 3 give 2.
  k.penWidth = std::max(1.0, std::floor(std::min(std::fabs(k.sx), std::fabs(k.sy)) / 1.5));
  return k;
}

}  // namespace velk
