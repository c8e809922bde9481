#pragma once
// The drawing surface on a painter that is already active on a page: a PDF
// writer or a printer. The logical space is fitted into the target
// rectangle keeping its proportions (text cells stay their shape, circles
// round) and centred in it; everything outside the logical space is cut
// off, as the image's edge cuts it off. Lines are drawn at a fixed width on
// paper, text as text in the plot font (the PDF engine embeds it).

#include "render/DrawingSurface.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSet>

class QPainter;

namespace velk {

class PaintSurface : public DrawingSurface {
 public:
  // target in the painter's device coordinates; lineWidth in the same
  // units.
  PaintSurface(QPainter &painter, const QRectF &target, double lineWidth);

  // Draws what is still held back (see batching below); call it after
  // the last operation, while the painter is active.
  void finish();

  QPointF toDevice(double x, double y) const;
  // Device units per logical unit.
  double unit() const { return k_; }
  // Where the logical space lies on the device.
  QRectF placed() const;

 protected:
  void onScale() override;
  void clear() override;
  void drawLine(double x1, double y1, double x2, double y2, Colour c) override;
  void drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) override;
  void drawCircle(double x, double y, double radius, Colour c, bool filled) override;
  void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) override;
  void drawText(double x, double y, const QString &text, Colour c) override;

 private:
  void setPen(Colour c);
  // Markers come in thousands, filled in their outline's colour. Drawn one
  // by one, each costs the PDF engine a change of state and a path of its
  // own; consecutive ones of the same shape and colour are gathered into
  // one path instead (filled by the nonzero rule, so overlaps stay filled:
  // the same picture, as every marker is one colour inside and out).
  // A marker whose anchor falls within a twentieth of a marker's radius
  // (0.1 units, 0.04 mm on an A4 page, below a 600 dpi printer's dot) of
  // one already gathered, with the same shape and colour, changes nothing
  // that paper shows and is left out: 10,000 points of a level crowd that
  // closely, and every path the PDF carries is compressed and written.
  enum class Batch { None, Circle, Box, Triangle };
  // False when an equal marker was gathered at that anchor already.
  bool batch(Batch kind, Colour c, double x, double y);
  void flush();

  QPainter &p_;
  QRectF target_;
  double lineWidth_;
  QFont font_;
  double ascent_ = 14;
  double k_ = 1;
  QPointF origin_;
  Colour pen_ = -1;
  QPainterPath batch_;
  Batch batchKind_ = Batch::None;
  Colour batchColour_ = 0;
  double batchRadius_ = 0;  // device units, for circles
  QSet<quint64> batchAnchors_;
};

// Millimetres of paper around the plot on a PDF page, and the width of
// its lines.
inline constexpr double kPageMarginMm = 10;
inline constexpr double kPaperLineMm = 0.2;

}  // namespace velk
