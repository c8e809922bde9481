// Feeds arbitrary command strings to the drawing language on a small
// picture: any text is drawn or ignored, never crashes, and the cursor stays
// a finite point.

#include "FuzzSupport.h"
#include "render/DrawCommands.h"
#include "render/ImageSurface.h"

#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>

using velk::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  velk::fuzz::offscreen();
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static bool penDown = true;
  static velk::ImageSurface surface(QSize(160, 104));
  // Latin-1, so every byte is a character and the commands stay readable.
  const QString commands =
      QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  velk::MOVE_TO(surface, 80, 52);
  velk::DRAW_STR(penDown, surface, commands);
  require(std::isfinite(surface.CurrentX) && std::isfinite(surface.CurrentY), "cursor not finite");
  return 0;
}
