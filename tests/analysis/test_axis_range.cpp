// Round X-axis ends chosen from the data.

#include "analysis/AxisRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace velk;

namespace {

TEST(AxisRange, RoundEndsThatHoldEveryValue) {
  struct Case {
    std::vector<double> values;
    bool logX;
    double min, max;
  };
  const Case cases[] = {
      // The example levels: 0 to 2000 in steps of 400.
      {{120, 380, 1650, 990}, false, 0, 2000},
      {{0.31, 0.97}, false, 0.2, 1.2},
      {{-35, 12}, false, -40, 60},
      {{1000, 1100}, false, 1000, 1100},
      {{1001, 1099}, false, 1000, 1100},
      {{50}, false, 30, 80},
      {{0}, false, -0.4, 0.6},
      {{1e-6, 3e-6}, false, 1e-6, 3.5e-6},
      {{4.2e7, 9.9e7}, false, 4e7, 1.4e8},
      // Decades on a logarithmic axis; a value on a decade is its end.
      {{120, 380, 1650}, true, 100, 10000},
      {{10, 1000}, true, 10, 1000},
      {{0.031, 0.05}, true, 0.01, 0.1},
      {{7}, true, 1, 10},
      {{100}, true, 100, 1000},
  };
  for (const Case &c : cases) {
    const std::optional<AxisEnds> e = roundAxisEnds(c.values, c.logX);
    ASSERT_TRUE(e) << c.values.front();
    EXPECT_NEAR(e->min, c.min, 1e-12 * std::max(1.0, std::fabs(c.max))) << c.values.front();
    EXPECT_NEAR(e->max, c.max, 1e-12 * std::max(1.0, std::fabs(c.max))) << c.values.front();
  }
  EXPECT_FALSE(roundAxisEnds({}, false));
  EXPECT_FALSE(roundAxisEnds({1, NAN}, false));
  EXPECT_FALSE(roundAxisEnds({0, 5}, true));
  EXPECT_FALSE(roundAxisEnds({-1, 5}, true));
}

TEST(AxisRange, AFixedSideStays) {
  EXPECT_EQ(roundAxisEnds({120, 1650}, false, 0.0, std::nullopt)->max, 2000);
  EXPECT_EQ(roundAxisEnds({120, 1650}, false, 100.0, std::nullopt)->max, 2100);
  EXPECT_EQ(roundAxisEnds({120, 1650}, false, std::nullopt, 2000.0)->min, 0);
  const AxisEnds both = *roundAxisEnds({120, 1650}, false, 5.0, 7.0);
  EXPECT_EQ(both.min, 5);
  EXPECT_EQ(both.max, 7);
  EXPECT_EQ(roundAxisEnds({120, 1650}, true, 50.0, std::nullopt)->max, 10000);
  EXPECT_EQ(roundAxisEnds({120, 1650}, true, std::nullopt, 5000.0)->min, 100);
}

// Against a search of every candidate step, smallest first: the ends hold
// every value, the minimum is a whole number of steps, the step is the
// smallest d x 10^k that does it, and it covers the data's spread.
TEST(AxisRange, TheSmallestRoundStepThatHoldsTheData) {
  std::mt19937 rng(26);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 2000; ++trial) {
    const double scale = std::pow(10.0, std::floor(unit(rng) * 12) - 6);
    const double offset = (unit(rng) - 0.3) * 10 * scale;
    std::vector<double> values;
    const int n = 1 + static_cast<int>(unit(rng) * 20);
    for (int i = 0; i < n; ++i) values.push_back(offset + unit(rng) * scale);
    const std::optional<AxisEnds> e = roundAxisEnds(values, false);
    ASSERT_TRUE(e);
    const double lo = *std::min_element(values.begin(), values.end());
    const double hi = *std::max_element(values.begin(), values.end());
    const double tol = 1e-9 * (e->max - e->min);
    EXPECT_LE(e->min, lo + tol) << trial;
    EXPECT_GE(e->max, hi - tol) << trial;
    const double step = (e->max - e->min) / 5;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 2.5) < 1e-9 || std::fabs(mantissa - 4) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << trial << ": step " << step;
    EXPECT_NEAR(e->min / step, std::round(e->min / step), 1e-6) << trial;
    if (n < 2 || hi == lo) continue;
    // No smaller candidate step holds the data from a multiple of itself.
    for (int k = -20; k <= 20; ++k) {
      for (const double d : {1.0, 2.0, 2.5, 4.0, 5.0}) {
        const double s = d * std::pow(10.0, k);
        if (s >= step * (1 - 1e-9)) continue;
        const double bottom = std::floor(lo / s + 1e-9) * s;
        EXPECT_FALSE(5 * s >= (hi - lo) * (1 - 1e-9) && bottom + 5 * s >= hi - 1e-9 * s)
            << trial << ": step " << s << " would do, " << step << " taken";
      }
    }
  }
}

}  // namespace
