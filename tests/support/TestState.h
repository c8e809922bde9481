#pragma once
// Shared helpers for tests: a state with the start-up defaults (taken from
// a settings store that does not exist, never the real user's), and
// work-table rows as plain values.

#include "core/Defaults.h"
#include "core/SettingsStore.h"
#include "core/SharedState.h"

#include <QDir>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace velk::test {

inline QString missingStorePath() {
  return QDir::temp().filePath(QStringLiteral("velk-test-absent-") +
                               QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
}

inline std::unique_ptr<SharedState> makeDefaultState() {
  auto s = makeSharedState();
  const SettingsStore store(missingStorePath());
  INIT_SETTINGS(*s, store);
  return s;
}

struct R {
  float value;
  std::int32_t count;
  QString mark;
  bool operator==(const R &o) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const R &r) {
  return os << "(" << r.value << ", " << r.count << ", " << r.mark.toStdString() << ")";
}

inline void setWork(WorkTable &s, const std::vector<R> &rows) {
  int i = 1;
  for (const R &r : rows) {
    s.WorkValue[i] = r.value;
    s.WorkCount[i] = r.count;
    s.WorkMark[i] = r.mark;
    ++i;
  }
  s.NextRow = i;
}

// Level `level` of the level store holds exactly these rows.
inline void setLevel(SharedState &s, int level, const std::vector<R> &rows) {
  int r = 0;
  for (const R &row : rows) {
    ++r;
    s.LevelValue(r, level) = row.value;
    s.LevelCountOf(r, level) = row.count;
    s.LevelMark(r, level) = row.mark;
  }
  s.LevelNextRow[level] = r + 1;
}

inline std::vector<R> work(const WorkTable &s) {
  std::vector<R> out;
  for (int i = 1; i < s.NextRow; ++i) out.push_back({s.WorkValue[i], s.WorkCount[i], s.WorkMark[i]});
  return out;
}

inline QString qs(const char16_t *t) {
  return QString::fromUtf16(t);
}

}  // namespace velk::test
