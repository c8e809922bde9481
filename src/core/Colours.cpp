/*
 * Packs and unpacks colours by byte shifts, dropping any alpha, and reads the button-face
 * background from the application's palette at the time of the call.
 */
#include "core/Colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace velk {

QColor toQColor(Colour c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Colour fromQColor(const QColor &c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

Colour plotBackground(std::int16_t backMode) {
  return backMode != BackModeCode::ButtonFace
             ? 0xFFFFFF
             : fromQColor(QGuiApplication::palette().color(QPalette::Button));
}

}  // namespace velk
