#pragma once
// A drawing surface that draws nothing and records every operation with
// its logical coordinates, so tests can assert where things land.

#include "render/DrawingSurface.h"

#include <QString>

#include <cmath>
#include <vector>

namespace velk::test {

struct Op {
  enum Kind { Clear, Line, Box, Circle, Triangle, Text } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Circle: centre and radius in x2
  Colour colour = 0;
  bool filled = false;
  Colour fill = 0;
  QString text;
  double x3 = 0, y3 = 0;  // Triangle: third corner
  bool ruled = false;     // Line: a ruled line of the paper
};

class RecordingSurface : public DrawingSurface {
 public:
  std::vector<Op> ops;

  std::vector<Op> of(Op::Kind k) const {
    std::vector<Op> out;
    for (const Op &o : ops) {
      if (o.kind == k) out.push_back(o);
    }
    return out;
  }
  const Op *text(const QString &t) const {
    for (const Op &o : ops) {
      if (o.kind == Op::Text && o.text == t) return &o;
    }
    return nullptr;
  }
  // A line between the two points in either direction, within tol.
  const Op *line(double x1, double y1, double x2, double y2, double tol = 1e-3) const {
    auto near = [tol](double a, double b) { return std::fabs(a - b) <= tol; };
    for (const Op &o : ops) {
      if (o.kind != Op::Line) continue;
      if ((near(o.x1, x1) && near(o.y1, y1) && near(o.x2, x2) && near(o.y2, y2)) ||
          (near(o.x1, x2) && near(o.y1, y2) && near(o.x2, x1) && near(o.y2, y1))) {
        return &o;
      }
    }
    return nullptr;
  }

 protected:
  void clear() override { ops.push_back({Op::Clear, 0, 0, 0, 0, 0, false, 0, {}, 0, 0, false}); }
  void drawLine(double x1, double y1, double x2, double y2, Colour c) override {
    ops.push_back({Op::Line, x1, y1, x2, y2, c, false, 0, {}, 0, 0, false});
  }
  void drawRuledLine(double x1, double y1, double x2, double y2, Colour c) override {
    ops.push_back({Op::Line, x1, y1, x2, y2, c, false, 0, {}, 0, 0, true});
  }
  void drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) override {
    ops.push_back({Op::Box, x1, y1, x2, y2, c, filled, FillColor, {}, 0, 0, false});
  }
  void drawCircle(double x, double y, double r, Colour c, bool filled) override {
    ops.push_back({Op::Circle, x, y, r, 0, c, filled, FillColor, {}, 0, 0, false});
  }
  void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) override {
    ops.push_back({Op::Triangle, x1, y1, x2, y2, c, true, c, {}, x3, y3, false});
  }
  void drawText(double x, double y, const QString &t, Colour c) override {
    ops.push_back({Op::Text, x, y, 0, 0, c, false, 0, t, 0, 0, false});
  }
};

}  // namespace velk::test
