// Feeds arbitrary texts to the number reading and writing every screen and
// file goes through: the numeric value of a text, the value of a whole
// number, counts, strict decimals, and the general text of a single and the
// value it reads back as.

#include "FuzzSupport.h"
#include "core/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using velk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = velk::fuzz::utf16Of(data, size);
  const double v = velk::numericValue(text);
  require(!std::isnan(v), "numeric value NaN");
  const double scanned = velk::detail::scannedNumericValue(text);
  require(v == scanned && std::signbit(v) == std::signbit(scanned), "shortcut and scan disagree");
  (void)velk::countFromText(text);
  (void)velk::limitedCount(text);
  if (const std::optional<double> d = velk::parseDecimal(text)) require(!std::isnan(*d), "decimal NaN");
  // A text that is a number as a whole reads as its leading number does.
  if (const std::optional<double> whole = velk::wholeNumericValue(text)) {
    require(*whole == v && std::signbit(*whole) == std::signbit(v),
            "whole value differs from the leading one");
  }

  // The same bytes as a single: its general text reads back as the single
  // the shortcut says, and never grows beyond the longest form.
  if (size >= 4) {
    float f = 0;
    std::memcpy(&f, data, sizeof f);
    if (std::isfinite(f)) {
      float shown = 0;
      const QString g = velk::generalText(f, &shown);
      require(g.size() <= 14, "general text too long");
      require(static_cast<float>(velk::numericValue(g)) == shown, "general text does not read back");
      require(velk::shownSingle(f) == shown, "shown single differs");
      require(g == velk::detail::generalDigitsExact(f, 7), "short digits round differently");
    }
  }
  return 0;
}
