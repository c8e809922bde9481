#pragma once
// A turtle-style command language for frames, grid lines, ticks and
// arrows: a command moves the surface's cursor by a number of units in one
// of eight directions, drawing on the way unless it is prefixed with "B".
//   U up, D down, L left, R right, E up-right, F up-left, G down-left,
//   H down-right; C sets the pen colour to the number (0x00BBGGRR).
// "R20 F3 BH3 G3" draws a shaft to the right and two barbs at its tip.
// Every segment drawn is a ruled line of the paper (DrawingSurface::RuledLine).
// Plus a text cursor on an 80 x 25 grid of 8 x 16 cells.

#include "core/SharedState.h"
#include "render/DrawingSurface.h"

#include <QString>

namespace velk {

// Executes one command: cmd is a letter, optionally preceded by "B" (after
// a "B" only the last character counts). Sets the pen flag penDown: 0
// after "B", -1 otherwise. Unknown commands do nothing; a step that is not finite as a
// single moves nothing.
void DRAW_CMD(bool &penDown, DrawingSurface &surface, const QString &cmd, double n);

// Executes the blank-separated commands of a string in order; each token is
// its letter (or "B" and a letter) followed by its number, read as the
// leading number of the rest (0 when there is none: "U" alone is a move of
// 0 units, "BH.5" a move of half a unit).
void DRAW_STR(bool &penDown, DrawingSurface &surface, const QString &commands);

// The pen colour becomes entry `index` of the 16-colour palette.
void SET_QBCOLOR(DrawingSurface &surface, int index);

// Text cursor: row r, column c stand for (8 (c - 1), 16 (r - 1)).
void LOCATE_RC(DrawingSurface &surface, double row, double column);
void MOVE_TO(DrawingSurface &surface, double x, double y);

}  // namespace velk
