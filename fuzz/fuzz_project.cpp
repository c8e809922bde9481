// Feeds arbitrary bytes to the project reader as opening a project or a
// recovery file does. A refused document must say why; an accepted one
// must hold only what the screens can take (formats, counts and sizes in
// range, finite values, no more rows than a level holds), and must read
// back the same after being written again.

#include "FuzzSupport.h"
#include "core/Project.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using velk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const std::unique_ptr<velk::SharedState> base = velk::fuzz::defaultState();
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const velk::Result<velk::Project> p = velk::readProject(bytes, *base);
  if (!p) {
    require(!p.message().isEmpty(), "refused without a message");
    return 0;
  }
  const velk::PlotSettings &s = p->settings;
  require(s.DataFormat >= 1 && s.DataFormat <= 4, "data format outside 1..4");
  require(s.LevelCount >= 1 && s.LevelCount <= velk::kMaxLevels, "level count outside 1..5");
  require(s.DataSize >= velk::kMinDataSize && s.DataSize <= velk::kMaxRows, "data size outside 999..10000");
  require(!s.CensorMark.isEmpty(), "empty censoring symbol");
  require(p->currentLevel >= 1 && p->currentLevel <= s.LevelCount, "current level without a tab");
  for (int level = 1; level <= velk::kMaxLevels; ++level) {
    const velk::ProjectLevel &l = p->levels[level];
    require(l.format >= 0 && l.format <= 4, "level format outside 0..4");
    require(level > s.LevelCount || l.format == s.DataFormat, "shown level of another format");
    require(static_cast<int>(l.rows.size()) <= (l.format == 0 ? 0 : s.DataSize),
            "more rows than the level holds");
    for (const velk::DataFileRow &r : l.rows) require(std::isfinite(r.value), "non-finite value");
  }
  const QByteArray again = velk::writeProject(*p);
  const velk::Result<velk::Project> back = velk::readProject(again, *base);
  require(back.ok(), "a written project is refused");
  require(velk::writeProject(*back) == again, "a written project reads back differently");
  return 0;
}
