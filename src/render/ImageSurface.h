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
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <array>
#include <cstdint>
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
  // A shape's corners in pixels: two for a box or an ellipse's bounds,
  // three for a triangle.
  struct Corners {
    std::array<QPointF, 3> at;
    int count = 0;
    QRectF bounds() const {
      double left = at[0].x(), right = left, top = at[0].y(), bottom = top;
      for (int i = 1; i < count; ++i) {
        left = std::min(left, at[i].x());
        right = std::max(right, at[i].x());
        top = std::min(top, at[i].y());
        bottom = std::max(bottom, at[i].y());
      }
      return QRectF(left, top, right - left, bottom - top);
    }
  };
  struct SpriteKey {
    Shape shape;
    bool filled;
    Colour colour;
    Colour fill;
    std::array<qint32, 6> corners;  // relative to the sprite's origin, 1/64 px
    bool operator==(const SpriteKey &) const = default;
    // Looked up once per marker drawn: a plain multiplicative mix of the
    // fields, not the general hash of each.
    friend size_t qHash(const SpriteKey &k, size_t seed = 0) {
      std::uint64_t h =
          seed ^ (static_cast<std::uint64_t>(k.shape) << 8 | static_cast<std::uint64_t>(k.filled));
      const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15u; };
      mix(static_cast<std::uint32_t>(k.colour));
      mix(static_cast<std::uint32_t>(k.fill));
      for (const qint32 v : k.corners) mix(static_cast<std::uint32_t>(v));
      return static_cast<size_t>(h ^ (h >> 32));
    }
  };
  bool drawSprite(Shape shape, const Corners &pixels, Colour c, bool filled);

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
  double ascent_ = 14;
  PixelScale scale_;
  Colour penColour_ = -1;
  QHash<SpriteKey, QImage> sprites_;
};

}  // namespace velk
