#include "ui/KeyboardLocks.h"

#include <QGuiApplication>

#if defined(VELK_HAVE_X11) && QT_CONFIG(xcb)
#define VELK_READ_XKB 1
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace velk {

std::optional<KeyboardLocks> keyboardLocks() {
#ifdef VELK_READ_XKB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display *display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
  // Caps Lock is the Lock modifier; Num Lock is whichever modifier the
  // keyboard map gives the Num_Lock key (Mod2 on most maps).
  const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
  KeyboardLocks locks;
  locks.caps = (state.locked_mods & LockMask) != 0;
  locks.num = numMask != 0 && (state.locked_mods & numMask) != 0;
  return locks;
#else
  return std::nullopt;
#endif
}

}  // namespace velk
