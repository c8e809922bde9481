#include "analysis/LifeDistributions.h"
#include "render/DrawingRecord.h"
#include "render/FamilyPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace velk;

namespace {

constexpr Colour kRed = 0xFF0000;

// The y of a label's middle and the x of its centre, found by its text.
std::optional<std::pair<double, double>> labelAt(const DrawingRecord &d, const QString &text, bool yAxis) {
  for (const DrawingRecord::Op &op : d.ops()) {
    if (op.kind != DrawingRecord::Op::Text || d.texts()[static_cast<size_t>(op.text)] != text) continue;
    // Y labels end left of the frame; X labels hang below it (the frame
    // ends at 360).
    const double width = 8.0 * text.size();
    if (yAxis && op.x1 + width > 80) continue;
    if (!yAxis && op.y1 < 362) continue;
    return std::pair{op.x1 + width / 2, op.y1 + 8};
  }
  return std::nullopt;
}

// Where the fitted line (the level's colour, drawn in segments) crosses the
// height y.
std::optional<double> lineAtHeight(const DrawingRecord &d, double y) {
  for (const DrawingRecord::Op &op : d.ops()) {
    if (op.kind != DrawingRecord::Op::Line || op.colour != kRed) continue;
    if ((op.y1 - y) * (op.y2 - y) > 0 || op.y1 == op.y2) continue;
    return op.x1 + (y - op.y1) / (op.y2 - op.y1) * (op.x2 - op.x1);
  }
  return std::nullopt;
}

// The paper's geometry from its own labels: on the lognormal paper the
// fitted line crosses the 50 % label's height at the median, placed
// between the decade labels 10 and 100 where log10 puts it; on the linear
// exponential paper it crosses the 63.2 % height at gamma + theta.
TEST(FamilyPicture, TheLineMeetsTheLabelsWhereTheFitSays) {
  std::vector<LevelRow> rows;
  for (double v : {17.88, 28.92, 33.0, 41.52, 42.12, 45.6, 48.48, 51.84, 51.96, 54.12, 55.56, 67.8})
    rows.push_back({v, 1, false});
  rows.push_back({80, 3, true});

  const FamilyFit lognormal = fitFamily(rows, false, {LifeFamily::Normal, true, ThresholdKind::None, 0});
  ASSERT_TRUE(lognormal.ok);
  DrawingRecord d;
  DRAW_FAMILY(d, 2, kRed, lifeDataPoints(rows), lognormal);
  const auto fifty = labelAt(d, QStringLiteral("50"), true);
  const auto ten = labelAt(d, QStringLiteral("10"), false);
  const auto hundred = labelAt(d, QStringLiteral("100"), false);
  ASSERT_TRUE(fifty && ten && hundred);
  const auto x = lineAtHeight(d, fifty->second);
  ASSERT_TRUE(x);
  const double median = std::exp(lognormal.mu);
  EXPECT_NEAR(*x, ten->first + (hundred->first - ten->first) * std::log10(median / 10), 0.5);
  // A circle per failure row, in the level's colour; the key names the
  // level and the family.
  int circles = 0;
  for (const DrawingRecord::Op &op : d.ops())
    circles += op.kind == DrawingRecord::Op::Circle && op.colour == kRed;
  EXPECT_EQ(circles, 12);
  EXPECT_EQ(familyKey(2, lognormal).first(), QStringLiteral("水準 2 ― 対数正規 (最尤法)"));
  EXPECT_EQ(familyKey(2, lognormal)[2].left(6), QStringLiteral("中央値 = "));
  // The B-life with its bounds in the key, and dashed bound curves on
  // either side of the line: at the 50 % height one left of it and one
  // right; without a confidence, neither.
  const QStringList key = familyKey(2, lognormal, 10, 0.9);
  EXPECT_TRUE(key[key.size() - 2].startsWith(QStringLiteral("B10 = "))) << key.join(u'|').toStdString();
  EXPECT_TRUE(key[key.size() - 2].contains(QStringLiteral("(90%: ")));
  std::vector<double> crossings;
  for (const DrawingRecord::Op &op : d.ops()) {
    if (op.kind != DrawingRecord::Op::Line || op.colour != kRed || op.y1 == op.y2) continue;
    if ((op.y1 - fifty->second) * (op.y2 - fifty->second) <= 0)
      crossings.push_back(op.x1 + (fifty->second - op.y1) / (op.y2 - op.y1) * (op.x2 - op.x1));
  }
  ASSERT_GE(crossings.size(), 3u);
  EXPECT_LT(*std::min_element(crossings.begin(), crossings.end()), *x - 1);
  EXPECT_GT(*std::max_element(crossings.begin(), crossings.end()), *x + 1);
  DrawingRecord plain;
  DRAW_FAMILY(plain, 2, kRed, lifeDataPoints(rows), lognormal, 10, 0);
  auto redLines = [](const DrawingRecord &r) {
    return std::count_if(r.ops().begin(), r.ops().end(), [](const DrawingRecord::Op &op) {
      return op.kind == DrawingRecord::Op::Line && op.colour == kRed;
    });
  };
  EXPECT_LT(redLines(plain), redLines(d));

  const FamilyFit exponential =
      fitFamily(rows, false, {LifeFamily::Exponential, false, ThresholdKind::Given, 5});
  ASSERT_TRUE(exponential.ok);
  DrawingRecord e;
  DRAW_FAMILY(e, 2, kRed, lifeDataPoints(rows), exponential);
  const auto seventy = labelAt(e, QStringLiteral("70"), true);
  const auto fiftyE = labelAt(e, QStringLiteral("50"), true);
  ASSERT_TRUE(seventy && fiftyE);
  // The line at 50 %: gamma + theta ln 2, on the linear axis read from two
  // of its labels.
  std::optional<std::pair<double, double>> a, b;
  for (const DrawingRecord::Op &op : e.ops()) {
    if (op.kind != DrawingRecord::Op::Text || op.y1 < 362) continue;
    bool ok = false;
    const double v = e.texts()[static_cast<size_t>(op.text)].toDouble(&ok);
    if (!ok) continue;
    const std::pair<double, double> at{v, op.x1 + 4.0 * e.texts()[static_cast<size_t>(op.text)].size()};
    (a ? b : a) = at;
  }
  ASSERT_TRUE(a && b);
  const double xMedian = exponential.gamma + exponential.sigma * std::log(2.0);
  const auto line = lineAtHeight(e, fiftyE->second);
  ASSERT_TRUE(line);
  EXPECT_NEAR(*line, a->second + (xMedian - a->first) / (b->first - a->first) * (b->second - a->second), 0.5);
}

}  // namespace
