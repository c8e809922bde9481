#pragma once
// The picture the plot is drawn on: a logical coordinate space set by Scale
// and stretched over the surface's current size, a graphics and text cursor
// (CurrentX, CurrentY), colours as 0x00BBGGRR, lines, boxes, circles and
// text. Subclasses rasterise (ImageSurface) or record (tests); the cursor
// rules live here so that every surface moves it the same way.

#include "core/SharedState.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <array>

namespace velk {

// The 16-colour palette, 0x00BBGGRR.
inline constexpr std::array<Colour, 16> kPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

class DrawingSurface {
 public:
  // Every text cell is 8 units wide and 16 high; half-width characters take
  // one cell, full-width characters two.
  static constexpr double kCellWidth = 8;
  static constexpr double kCellHeight = 16;

  virtual ~DrawingSurface() = default;

  // (x1, y1) becomes the top-left corner and (x2, y2) the bottom-right.
  void Scale(double x1, double y1, double x2, double y2);
  // Clears to BackColor; the cursor goes to (0, 0).
  void Cls();
  // A segment in colour c; the cursor ends at (x2, y2).
  void Line(double x1, double y1, double x2, double y2, Colour c);
  // A ruled line of the paper (frame, grid line, tick, axis arrow): the
  // same segment, but a raster surface puts it on whole device pixels
  // without antialiasing, so that it stays crisp at any size. The cursor
  // ends at (x2, y2).
  void RuledLine(double x1, double y1, double x2, double y2, Colour c);
  // A rectangle's outline in colour c, filled with FillColor when
  // FillStyle is 0; the cursor ends at (x2, y2).
  void Box(double x1, double y1, double x2, double y2, Colour c);
  // A circle of the given radius (in x units) in colour c, filled with
  // FillColor when FillStyle is 0; the cursor ends at the centre.
  void Circle(double x, double y, double radius, Colour c);
  // A triangle filled in colour c, outline included; the cursor ends at
  // the third corner.
  void Triangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c);
  // Text in ForeColor with its top-left corner at the cursor. Without a
  // line end the cursor moves to the end of the text; with one, to the
  // left edge of the next text line.
  void Print(const QString &text, bool lineEnd);

  double scaleLeft() const { return left_; }
  double scaleTop() const { return top_; }
  double scaleWidth() const { return width_; }
  double scaleHeight() const { return height_; }

  // Width of a text in logical units.
  virtual double textWidth(const QString &text) const;

  double CurrentX = 0;
  double CurrentY = 0;
  Colour ForeColor = 0;
  Colour FillColor = 0;
  int FillStyle = 1;  // 0 solid, 1 transparent
  Colour BackColor = 0xFFFFFF;

 protected:
  virtual void onScale() {}
  virtual void clear() = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2, Colour c) = 0;
  virtual void drawRuledLine(double x1, double y1, double x2, double y2, Colour c) {
    drawLine(x1, y1, x2, y2, c);
  }
  virtual void drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) = 0;
  virtual void drawCircle(double x, double y, double radius, Colour c, bool filled) = 0;
  virtual void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) = 0;
  virtual void drawText(double x, double y, const QString &text, Colour c) = 0;

 private:
  double left_ = 0;
  double top_ = 0;
  double width_ = 640;
  double height_ = 400;
};

// How a picture of a size in pixels (or output units) shows a surface's
// logical scale: pixels per unit on each axis, where a logical point
// lands, and the width of a line (one pixel where a unit is about two
// pixels, as on a 1280-wide picture; thicker on larger ones). The bitmap
// and the SVG picture of one size share it.
struct PixelScale {
  double sx = 1;
  double sy = 1;
  double penWidth = 1;
  static PixelScale of(const DrawingSurface &s, QSizeF pixels);
  QPointF at(const DrawingSurface &s, double x, double y) const {
    return QPointF((x - s.scaleLeft()) * sx, (y - s.scaleTop()) * sy);
  }
};

// Whether a character takes one text cell (ASCII and half-width katakana)
// or two.
bool isHalfWidth(QChar c);

}  // namespace velk
