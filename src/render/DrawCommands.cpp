/*
 * Turns short command strings into pen strokes on a surface. DRAW_STR cuts the string at blanks
 * and passes each letter and number to DRAW_CMD, which sets the pen colour, draws a ruled line or
 * just shifts the cursor. Position and colour live in the surface, so each command starts where
 * the one before it ended.
 */
#include "render/DrawCommands.h"

#include "core/NumberText.h"

#include <cmath>

namespace velk {

void DRAW_CMD(bool &penDown, DrawingSurface &surface, const QString &cmd, double n) {
  QString c = cmd;
  if (c.startsWith(u'B')) {
    penDown = false;
    // "BH" leaves "H". A lone "B" stays "B", which matches no direction below: the pen flag
    // changes but nothing moves.
    c = c.right(1);
  } else {
    penDown = true;
  }
  if (c.size() != 1) return;

  if (c == u"C") {
    // The number is a colour, not a palette index; anything that is not
    // a colour value is ignored.
    const double v = std::round(n);
    if (std::isfinite(v) && v >= 0 && v <= 0xFFFFFF) surface.ForeColor = static_cast<Colour>(v);
    return;
  }

  const float step = static_cast<float>(n);
  // An infinite or NaN step would spoil the cursor, and with it every relative move that follows.
  if (!std::isfinite(step)) return;
  double dx = 0;
  double dy = 0;
  switch (c.at(0).unicode()) {
    case u'U':
      dy = -step;
      break;
    case u'D':
      dy = step;
      break;
    case u'L':
      dx = -step;
      break;
    case u'R':
      dx = step;
      break;
    case u'E':
      // Diagonals move the full step on both axes: E with 3 goes 3 right and 3 up, as y grows
      // downwards.
      dx = step;
      dy = -step;
      break;
    case u'F':
      dx = -step;
      dy = -step;
      break;
    case u'G':
      dx = -step;
      dy = step;
      break;
    case u'H':
      dx = step;
      dy = step;
      break;
    default:
      return;
  }
  const double cx = surface.CurrentX;
  const double cy = surface.CurrentY;
  if (penDown == true) {
    // RuledLine moves the cursor to the segment's end itself, so only the other branch sets it.
    surface.RuledLine(cx, cy, cx + dx, cy + dy, surface.ForeColor);
  } else {
    surface.CurrentX = cx + dx;
    surface.CurrentY = cy + dy;
  }
}

void DRAW_STR(bool &penDown, DrawingSurface &surface, const QString &commands) {
  const qsizetype len = commands.size();
  qsizetype start = 0;
  do {
    qsizetype p = commands.indexOf(u' ', start);
    if (p < 0) p = len;
    const QString token = commands.mid(start, p - start);
    QString head = token.left(1);
    double n = static_cast<float>(numericValue(QStringView(token).mid(std::min<qsizetype>(1, token.size()))));
    if (head == u"B") {
      head = token.left(2);
      n = static_cast<float>(numericValue(QStringView(token).mid(std::min<qsizetype>(2, token.size()))));
    }
    // Two blanks in a row, or an empty string, give an empty token; DRAW_CMD draws nothing for it
    // but still sets penDown to true.
    DRAW_CMD(penDown, surface, head, n);
    start = p + 1;
  } while (start < len);
}

void SET_QBCOLOR(DrawingSurface &surface, int index) {
  if (index >= 0 && index < static_cast<int>(kPalette.size()))
    surface.ForeColor = kPalette[static_cast<size_t>(index)];
}

void LOCATE_RC(DrawingSurface &surface, double row, double column) {
  // Rows and columns count from 1: (1, 1) is the origin and row 25, column 80 is (632, 384).
  surface.CurrentX = 8 * (column - 1);
  surface.CurrentY = 16 * (row - 1);
}

void MOVE_TO(DrawingSurface &surface, double x, double y) {
  surface.CurrentX = x;
  surface.CurrentY = y;
}

}  // namespace velk
