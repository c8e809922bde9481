// Feeds arbitrary levels to the maximum-likelihood fit: every 11 bytes are
// a row (a value as a single, a count, a censored flag), the first byte
// chooses the distribution, the paper and interval data. The fit must give
// finite numbers or a refusal with its reason, never NaN and never hang;
// percentiles, bounds and the Anderson-Darling test stay finite or say they
// do not apply.

#include "FuzzSupport.h"
#include "analysis/GoodnessOfFit.h"
#include "analysis/MaxLikelihood.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using velk::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 1) return 0;
  velk::MlSetup setup;
  setup.minimum = (data[0] & 1) != 0;
  setup.logPaper = (data[0] & 2) != 0;
  setup.interval = (data[0] & 4) != 0;
  std::vector<velk::LevelRow> rows;
  for (std::size_t at = 1; at + 11 <= size && rows.size() < 2000; at += 11) {
    float value = 0;
    std::int32_t count = 0;
    std::memcpy(&value, data + at, 4);
    std::memcpy(&count, data + at + 4, 4);
    if (!std::isfinite(value)) continue;  // a level never holds one
    // Counts as the work table holds them: 32-bit, any sign.
    rows.push_back({value, count, (data[at + 8] & 1) != 0});
  }
  const velk::MlFit fit = velk::fitLevel(rows, setup);
  if (!fit.ok) {
    require(fit.refusal != velk::MlRefusal::None, "refused without a reason");
    return 0;
  }
  for (const double v :
       {fit.alpha, fit.u, fit.fitA, fit.fitB, fit.logLikelihood, fit.cov.uu, fit.cov.ua, fit.cov.aa}) {
    require(std::isfinite(v), "a fitted number is not finite");
  }
  require(fit.alpha > 0, "alpha not positive");
  for (const double F : {0.001, 0.1, 0.5, 0.9, 0.999}) {
    const velk::Percentile p = velk::percentileAt(fit, F, 0.9);
    if (p.ok) require(!std::isnan(p.value) && !std::isnan(p.lower) && !std::isnan(p.upper), "percentile NaN");
  }
  const velk::AndersonDarling ad = velk::andersonDarling(rows, setup, fit);
  if (ad.applicable) require(std::isfinite(ad.a2) && ad.p >= 0 && ad.p <= 1, "Anderson-Darling out of range");
  return 0;
}
