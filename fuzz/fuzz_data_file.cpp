// Feeds arbitrary bytes to the data-file reader the way the data-entry
// screen uses it: header, the compatibility scans, then the rows. Any crash,
// sanitizer report, refusal without a message or non-finite value stops
// the run.

#include "core/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition, const char *what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_data_file: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  velk::DataFileReader reader(bytes);
  if (const velk::Status header = reader.readHeader(); !header) {
    require(!header.message().isEmpty(), "header refused without a message");
    return 0;
  }
  const velk::DataFileHeader &header = reader.header();
  require(header.dataFormat >= 1 && header.dataFormat <= 4, "data format outside 1..4 accepted");
  require(header.rowCount >= 0, "negative row count accepted");

  for (const std::int16_t levelFormat : {1, 2}) {
    const velk::Status compatible = reader.checkCompatible(levelFormat, QStringLiteral("x"));
    require(compatible.ok() || !compatible.message().isEmpty(), "scan refused without a message");
  }

  // The most rows a level holds, plus one to see a header of 10,001 rows.
  const std::int32_t take = std::min<std::int32_t>(header.rowCount, 10001);
  const velk::Result<std::vector<velk::DataFileRow>> rows = reader.readRows(take);
  if (rows) {
    require(rows->size() == static_cast<std::size_t>(take), "wrong number of rows");
    for (const velk::DataFileRow &row : *rows) require(std::isfinite(row.value), "non-finite value");
  } else {
    require(!rows.message().isEmpty(), "rows refused without a message");
  }
  return 0;
}
