#pragma once
// What every fuzz target shares: a check that stops the run with a reason,
// and the start-up state (defaults, never the real user's preferences).

#include "core/Defaults.h"
#include "core/Prompts.h"
#include "core/SettingsStore.h"
#include "core/SharedState.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace velk::fuzz {

inline void require(bool condition, const char *what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
  }
}

inline std::unique_ptr<SharedState> defaultState() {
  auto s = makeSharedState();
  const SettingsStore store(QDir::temp().filePath(QStringLiteral("velk-fuzz-absent.ini")));
  INIT_SETTINGS(*s, store);
  return s;
}

// Fuzz inputs are bytes; texts are taken as UTF-16 code units, so every
// unit (lone surrogates and NUL included) can occur.
inline QString utf16Of(const std::uint8_t *data, std::size_t size) {
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  if (!text.isEmpty()) std::memcpy(text.data(), data, static_cast<std::size_t>(text.size()) * 2);
  return text;
}

using velk::SilentPrompts;

// Targets with widgets run on the offscreen platform.
inline void offscreen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace velk::fuzz
