#include "render/PlotFont.h"

#include <QFontMetricsF>

namespace velk {

QFont plotFont() {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(16);
  font.setStyleHint(QFont::Monospace);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double plotFontAscent() {
  return QFontMetricsF(plotFont()).ascent();
}

}  // namespace velk
