#pragma once
// The drawing surface on a QImage, painted with QPainter: ruled lines of the
// paper on whole pixels without antialiasing, everything else antialiased. The
// logical space set by Scale is stretched over the image's current size, so
// a larger image gives a sharper plot, not a bigger one. Text is IPAGothic
// scaled so that every character fills its 8 x 16 (or 16 x 16) cell.

#include "render/DrawingSurface.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPolygonF>
#include <QSize>

#include <array>
#include <memory>

class QPainter;

namespace velk {

class ImageSurface : public DrawingSurface {
 public:
  explicit ImageSurface(QSize pixels = QSize(640, 400));
  ~ImageSurface() override;
  ImageSurface(const ImageSurface &) = delete;
  ImageSurface &operator=(const ImageSurface &) = delete;

  // A new image size; the drawing stays where it was, new area takes
  // BackColor. The logical space is mapped onto the new size from the next
  // Scale on.
  void resize(QSize pixels);
  QSize size() const { return image_.size(); }

  // The persistent image, with everything drawn so far.
  const QImage &image();
  // Puts back an image taken earlier with image(), size included (a drawing
  // that was refused after a resize leaves the picture it found).
  void restore(const QImage &image);

  // Where a logical point lands on the image, in pixels.
  QPointF toPixel(double x, double y) const;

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
  QPainter &painter();
  void endPainting();
  void setPenColour(Colour c);
  QPen penOf(Colour c) const;
  // The pixel holding logical coordinate v along an axis of `pixels`
  // pixels; the far edge itself belongs to the last pixel.
  static int pixelIndex(double v, int pixels);

  // Small shapes (the markers) are drawn once into a sprite per shape,
  // colour and quarter-pixel phase, then copied: thousands of markers cost
  // thousands of small copies instead of thousands of antialiased outlines
  // and fills. Returns false for shapes too large to be worth it.
  enum class Shape : quint8 { Ellipse, Rect, Polygon };
  struct SpriteKey {
    Shape shape;
    bool filled;
    Colour colour;
    Colour fill;
    std::array<qint32, 6> corners;  // relative to the sprite's origin, 1/64 px
    bool operator==(const SpriteKey &) const = default;
    friend size_t qHash(const SpriteKey &k, size_t seed = 0) {
      return qHashMulti(seed, static_cast<int>(k.shape), k.filled, k.colour, k.fill,
                        qHashRange(k.corners.begin(), k.corners.end()));
    }
  };
  bool drawSprite(Shape shape, const QPolygonF &pixels, Colour c, bool filled);

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double ascent_ = 14;
  PixelScale scale_;
  Colour penColour_ = -1;
  QHash<SpriteKey, QImage> sprites_;
};

}  // namespace velk
