/*
 * Stores each drawing hook's arguments as one operation and can later repeat the list on another
 * surface. The hooks receive finished coordinates and colours, so an operation does not depend on
 * where the cursor stood. Texts sit in a second list that operations index, so the two must be
 * emptied together. replay() uses the target's public calls, so the target's own cursor rules and
 * hooks apply.
 */
#include "render/DrawingRecord.h"

namespace velk {

void DrawingRecord::onScale() {
  // Corners are kept instead of a width and height because replay() hands them straight to Scale:
  // left 10 and width 630 are stored as 10 and 640.
  ops_.push_back({Op::Scale, false, 0, 0, scaleLeft(), scaleTop(), scaleLeft() + scaleWidth(),
                  scaleTop() + scaleHeight(), 0, 0, -1});
}

void DrawingRecord::clear() {
  // A clear wipes everything before it on every back end, so it starts the
  // record afresh; only the mapping of the logical space is kept.
  std::vector<Op> kept;
  for (const Op &op : ops_) {
    // Each Scale found replaces the one before, so only the last survives: Scale, Line, Scale ends
    // as one Scale, ahead of the new Clear.
    if (op.kind == Op::Scale) kept = {op};
  }
  ops_ = std::move(kept);
  texts_.clear();
  ops_.push_back({Op::Clear, false, BackColor, 0, 0, 0, 0, 0, 0, 0, -1});
}

void DrawingRecord::drawLine(double x1, double y1, double x2, double y2, Colour c) {
  ops_.push_back({Op::Line, false, c, 0, x1, y1, x2, y2, 0, 0, -1});
}

void DrawingRecord::drawRuledLine(double x1, double y1, double x2, double y2, Colour c) {
  ops_.push_back({Op::RuledLine, false, c, 0, x1, y1, x2, y2, 0, 0, -1});
}

void DrawingRecord::drawBox(double x1, double y1, double x2, double y2, Colour c, bool filled) {
  // The hook is not given the fill colour, so it is read from the surface now, before the caller
  // can change it.
  ops_.push_back({Op::Box, filled, c, FillColor, x1, y1, x2, y2, 0, 0, -1});
}

void DrawingRecord::drawCircle(double x, double y, double radius, Colour c, bool filled) {
  ops_.push_back({Op::Circle, filled, c, FillColor, x, y, radius, 0, 0, 0, -1});
}

void DrawingRecord::drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
  ops_.push_back({Op::Triangle, true, c, c, x1, y1, x2, y2, x3, y3, -1});
}

void DrawingRecord::drawText(double x, double y, const QString &text, Colour c) {
  // The text goes in first, so that size() - 1 below is its own index.
  texts_.push_back(text);
  ops_.push_back({Op::Text, false, c, 0, x, y, 0, 0, 0, 0, static_cast<int>(texts_.size() - 1)});
}

DrawingRecord DrawingRecord::withBackground(Colour colour) const {
  DrawingRecord copy = *this;
  // Set as well as the recorded clears, so a later Cls on the copy uses the same colour.
  copy.BackColor = colour;
  for (Op &op : copy.ops_) {
    if (op.kind == Op::Clear) op.colour = colour;
  }
  return copy;
}

void DrawingRecord::replay(DrawingSurface &target) const {
  for (const Op &op : ops_) {
    switch (op.kind) {
      case Op::Scale:
        target.Scale(op.x1, op.y1, op.x2, op.y2);
        break;
      case Op::Clear:
        target.BackColor = op.colour;
        target.Cls();
        break;
      case Op::Line:
        target.Line(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
      case Op::RuledLine:
        target.RuledLine(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
      case Op::Box:
        target.FillColor = op.fill;
        // Box and Circle take filling from FillStyle, where 0 means solid, so the flag is turned
        // back into that code before the call.
        target.FillStyle = op.filled ? 0 : 1;
        target.Box(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
      case Op::Circle:
        target.FillColor = op.fill;
        target.FillStyle = op.filled ? 0 : 1;
        target.Circle(op.x1, op.y1, op.x2, op.colour);
        break;
      case Op::Triangle:
        target.Triangle(op.x1, op.y1, op.x2, op.y2, op.x3, op.y3, op.colour);
        break;
      case Op::Text:
        // Print takes its position and colour from the target's state, so these must be set first.
        // No line end is needed: the next text brings its own position.
        target.CurrentX = op.x1;
        target.CurrentY = op.y1;
        target.ForeColor = op.colour;
        target.Print(texts_[static_cast<size_t>(op.text)], false);
        break;
    }
  }
}

}  // namespace velk
