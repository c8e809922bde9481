#pragma once
// A drawing kept as the list of surface operations that made it, so that
// one drawing of the plot can be played onto any back end: the window's
// image at the screen's resolution, an SVG, a PDF page, a printer. Every
// back end then receives exactly the same calls with the same logical
// coordinates, colours and texts; only the rasterising differs.

#include "render/DrawingSurface.h"

#include <QString>

#include <vector>

namespace velk {

class DrawingRecord : public DrawingSurface {
 public:
  struct Op {
    enum Kind : quint8 { Scale, Clear, Line, RuledLine, Box, Circle, Triangle, Text } kind;
    bool filled = false;                                    // Box, Circle: FillStyle was 0
    Colour colour = 0;                                      // Clear: the background
    Colour fill = 0;                                        // Box, Circle: FillColor
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;  // Circle: radius in x2
    int text = -1;                                          // Text: index into texts()
  };

  const std::vector<Op> &ops() const { return ops_; }
  const std::vector<QString> &texts() const { return texts_; }
  bool isEmpty() const { return ops_.empty(); }

  // Plays every operation onto target in order. The target's colours,
  // fill and cursor are set from each operation; its BackColor ends as
  // that of the last Cls.
  void replay(DrawingSurface &target) const;

  // The same drawing on another background: every Cls clears to colour (a
  // printed page is white whatever the screen's background).
  DrawingRecord withBackground(Colour colour) const;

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
  std::vector<Op> ops_;
  std::vector<QString> texts_;
};

}  // namespace velk
