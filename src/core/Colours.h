#pragma once
// Colours as the program keeps them (0x00BBGGRR, red in the lowest byte)
// and as Qt paints them. Needs QtGui only, so a colour box on a screen can
// use it without pulling in the painter.

#include "core/SharedState.h"

#include <QColor>

#include <cstdint>

namespace velk {

QColor toQColor(Colour c);
Colour fromQColor(const QColor &c);

// The picture's background: white for BackMode 1, otherwise the system's
// button-face colour.
Colour plotBackground(std::int16_t backMode);

}  // namespace velk
