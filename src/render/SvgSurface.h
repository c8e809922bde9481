#pragma once
// The drawing surface as an SVG document. The logical space is stretched
// over the document's size exactly as ImageSurface stretches it over an
// image, and coordinates are written in the document's units (CSS pixels),
// so the SVG at its own size is the bitmap's drawing, sharp at any other.
//
// Written by hand rather than through a painter: markers of the same
// shape, size and colours are one definition in <defs> placed by <use>
// (a plot of 50,000 points stays a few megabytes), runs of lines of one
// colour are one <path>, and every text is a <text> element, selectable
// and searchable. The font is IPAGothic alone (Qt's renderer takes a list
// of families as one name), with the cells' width as textLength so that a
// viewer without that font still keeps the layout.

#include "render/DrawingSurface.h"

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace velk {

class SvgSurface : public DrawingSurface {
 public:
  explicit SvgSurface(QSizeF size = QSizeF(1280, 832));

  // The whole document, UTF-8.
  QByteArray document() const;
  QSizeF size() const { return size_; }

  // Where a logical point lands in the document's units.
  QPointF toOutput(double x, double y) const;

 protected:
  void onScale() override;
  void clear() override;
  void drawLine(double x1, double y1, double x2, double y2, Colour c) override;
  void drawRuledLine(double x1, double y1, double x2, double y2, Colour c) override;
  void drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) override;
  void drawCircle(double x, double y, double radius, Colour c, bool filled) override;
  void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) override;
  void drawText(double x, double y, const QString &text, Colour c) override;

 private:
  enum class Shape : quint8 { Circle, Rect, Polygon };
  struct MarkKey {
    Shape shape;
    bool filled;
    Colour colour;
    Colour fill;
    std::array<qint32, 6> corners;  // relative to the anchor, 1/100 unit
    bool operator==(const MarkKey &) const = default;
    friend size_t qHash(const MarkKey &k, size_t seed = 0) {
      return qHashMulti(seed, static_cast<int>(k.shape), k.filled, k.colour, k.fill,
                        qHashRange(k.corners.begin(), k.corners.end()));
    }
  };
  void segment(bool ruled, QPointF a, QPointF b, Colour c);
  void endPath();
  void useMark(const MarkKey &key, QPointF anchor);
  void number(QByteArray &out, double v) const;
  static QByteArray colourText(Colour c);

  QSizeF size_;
  PixelScale scale_;
  double ascent_ = 14;
  QByteArray defs_;
  QByteArray body_;
  QHash<MarkKey, int> marks_;
  // The open <path>: its kind and colour, where its last segment ended and
  // how many segments it holds.
  bool pathOpen_ = false;
  bool pathRuled_ = false;
  Colour pathColour_ = 0;
  QPointF pathEnd_;
  int pathSegments_ = 0;
};

// A text made safe for XML: the five special characters as entities, and
// characters XML 1.0 cannot carry (control characters, lone surrogates) as
// U+FFFD, so that no data text can make the document unreadable.
QByteArray xmlText(const QString &text);

}  // namespace velk
