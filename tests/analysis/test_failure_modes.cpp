// Competing failure modes: each mode against the published fits of the
// Device G data and against a Weibull fit of the same data with the other
// mode suspended, solved here from its own likelihood equation; the system
// curve against the product of the modes' survivals; interval data, marks
// and hostile levels.

#include "ReferenceData.h"
#include "TestState.h"
#include "analysis/FailureModes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velk;
using velk::test::R;

namespace {

struct Level {
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  Level(const std::vector<R> &rows, bool lifeData = true, int format = 2) {
    s->DistKind = lifeData ? DistKindCode::Minimum : DistKindCode::Maximum;
    s->Censoring = CensoringCode::Right;
    s->DataFormat = static_cast<std::int16_t>(format);
    test::setWork(*s, rows);
  }
  ModeRows rows() const { return modeRowsOf(*s, *s); }
};

std::vector<R> deviceG() {
  std::vector<R> rows;
  for (const test::ModeRow &r : test::kDeviceG)
    rows.push_back(
        {static_cast<float>(r.value), 1, r.mode == 'C' ? QStringLiteral("o") : QString(QLatin1Char(r.mode))});
  return rows;
}

// The Weibull maximum-likelihood fit of times with right censoring, from
// its profile equation in the shape b:
//   sum t^b ln t / sum t^b - 1/b - mean of ln t over the failures = 0,
// then eta = (sum t^b / r)^(1/b).
struct Weibull {
  double shape = 0, scale = 0;
};
Weibull weibullFit(const std::vector<std::pair<double, bool>> &units) {
  double meanLog = 0;
  int r = 0;
  for (const auto &[t, failed] : units) {
    if (!failed) continue;
    meanLog += std::log(t);
    ++r;
  }
  meanLog /= r;
  const auto equation = [&](double b) {
    double s = 0, sl = 0;
    for (const auto &[t, failed] : units) {
      s += std::pow(t, b);
      sl += std::pow(t, b) * std::log(t);
    }
    return sl / s - 1 / b - meanLog;
  };
  double lo = 0.01, hi = 50;  // the equation rises through 0 once
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (equation(mid) < 0 ? lo : hi) = mid;
  }
  const double b = 0.5 * (lo + hi);
  double s = 0;
  for (const auto &[t, failed] : units) s += std::pow(t, b);
  return {b, std::pow(s / r, 1 / b)};
}

TEST(FailureModes, DeviceGModesAsPublishedAndAsTheirOwnWeibullFits) {
  const Level level(deviceG());
  const ModeRows rows = level.rows();
  ASSERT_EQ(rows.names, (std::vector<QString>{QStringLiteral("S"), QStringLiteral("W")}));
  const FailureModes fm = fitFailureModes(rows, mlSetupOf(*level.s, true), 10, 0.9, ModeBounds::Fisher);
  ASSERT_EQ(fm.modes.size(), 2u);
  const ModeFit &s = fm.modes[0], &w = fm.modes[1];
  EXPECT_EQ(s.failures, 15);
  EXPECT_EQ(w.failures, 7);
  ASSERT_TRUE(s.fit.ok && w.fit.ok);
  // As printed (mu and sigma of ln t).
  EXPECT_NEAR(w.fit.u, 5.83, 0.005);
  EXPECT_NEAR(1 / w.fit.alpha, 0.23, 0.005);
  EXPECT_NEAR(s.fit.u, 6.11, 0.005);

  std::vector<Weibull> own;
  for (const char mode : {'S', 'W'}) {
    std::vector<std::pair<double, bool>> units;
    for (const test::ModeRow &r : test::kDeviceG) units.emplace_back(r.value, r.mode == mode);
    own.push_back(weibullFit(units));
  }
  for (size_t m = 0; m < 2; ++m) {
    const MlFit &f = fm.modes[m].fit;
    EXPECT_NEAR(f.shape, own[m].shape, 1e-6 * own[m].shape) << m;
    EXPECT_NEAR(f.scale, own[m].scale, 1e-6 * own[m].scale) << m;
    // The mode's B10 with Fisher bounds around it.
    const Percentile &b = fm.modes[m].blife;
    const double b10 = own[m].scale * std::pow(-std::log(0.9), 1 / own[m].shape);
    EXPECT_NEAR(b.value, b10, 1e-5 * b10);
    EXPECT_TRUE(fm.modes[m].blifeBounds);
    EXPECT_LT(b.lower, b.value);
    EXPECT_GT(b.upper, b.value);
  }

  // The system has failed F where the modes' survivals multiply to 1 - F.
  ASSERT_TRUE(fm.systemFormed);
  for (const double F : {0.001, 0.1, 0.5, 0.9, 0.999}) {
    const double t = systemValueAt(fm.modes, F);
    double cumulative = 0;
    for (const Weibull &m : own) cumulative += std::pow(t / m.scale, m.shape);
    EXPECT_NEAR(-std::expm1(-cumulative), F, 1e-6 * std::min(F, 1 - F)) << F;
    EXPECT_NEAR(1 - (1 - failedFraction(s.fit, t)) * (1 - failedFraction(w.fit, t)), F, 1e-9) << F;
  }
  EXPECT_EQ(fm.systemBLife.value, systemValueAt(fm.modes, 0.1));
  // Early on the surges all but decide the system.
  EXPECT_LT(fm.systemBLife.value, s.blife.value);
  EXPECT_GT(fm.systemBLife.value, 0.99 * s.blife.value);
}

// A mark names its mode without its surrounding blanks; an empty mark is
// the plain failure mark's mode; a mark holding the censoring mark is a
// suspension; one mode alone is the level's own fit.
TEST(FailureModes, MarksNameModesAndOneModeIsTheLevel) {
  const Level level({{10, 1, QStringLiteral(" A ")},
                     {20, 1, QStringLiteral("x")},
                     {30, 2, QString()},
                     {40, 1, QStringLiteral("o(A)")},
                     {50, 1, QStringLiteral("A")},
                     {60, 1, QStringLiteral("o")}});
  const ModeRows rows = level.rows();
  EXPECT_EQ(rows.names, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("x")}));
  EXPECT_EQ(rows.mode, (std::vector<int>{0, 1, 1, -1, 0, -1}));

  const Level plain({{10, 1, QStringLiteral("x")},
                     {25, 1, QStringLiteral("x")},
                     {30, 1, QStringLiteral("o")},
                     {41, 2, QStringLiteral("x")},
                     {70, 1, QStringLiteral("x")}},
                    false, 3);
  const MlSetup setup = mlSetupOf(*plain.s, false);
  const FailureModes one = fitFailureModes(plain.rows(), setup, 10, 0.9, ModeBounds::None);
  ASSERT_EQ(one.modes.size(), 1u);
  const MlFit level1 = fitLevel(workTableRows(*plain.s, *plain.s), setup);
  EXPECT_EQ(one.modes[0].fit.u, level1.u);
  EXPECT_EQ(one.modes[0].fit.alpha, level1.alpha);
  EXPECT_FALSE(one.modes[0].blifeBounds);
  // The system of one mode is that mode.
  EXPECT_NEAR(one.systemBLife.value, one.modes[0].blife.value, 1e-9 * std::fabs(one.modes[0].blife.value));
}

// In interval data a failure of another mode was last seen working at the
// start of its interval: it is a suspension there.
TEST(FailureModes, IntervalFailuresOfOtherModesAreSuspendedAtTheirIntervalStart) {
  const Level level({{100, 2, QStringLiteral("A")},
                     {200, 1, QStringLiteral("B")},
                     {300, 3, QStringLiteral("A")},
                     {400, 2, QStringLiteral("B")},
                     {500, 1, QStringLiteral("A")},
                     {600, 2, QStringLiteral("B")},
                     {600, 4, QStringLiteral("o")}},
                    true, 4);
  const MlSetup setup = mlSetupOf(*level.s, true);
  const FailureModes fm = fitFailureModes(level.rows(), setup, 10, 0.9, ModeBounds::None);
  ASSERT_EQ(fm.modes.size(), 2u);
  const double inf = HUGE_VAL;
  const auto l = [](double v) { return std::log(v); };
  const std::vector<Observation> a = {{-inf, l(100), 2}, {l(100), inf, 1},    {l(200), l(300), 3},
                                      {l(300), inf, 2},  {l(400), l(500), 1}, {l(500), inf, 2},
                                      {l(600), inf, 4}};
  const MlFit own = fitObservations(a, true, true);
  ASSERT_TRUE(own.ok && fm.modes[0].fit.ok);
  EXPECT_NEAR(fm.modes[0].fit.u, own.u, 1e-9);
  EXPECT_NEAR(fm.modes[0].fit.alpha, own.alpha, 1e-9 * own.alpha);
  EXPECT_EQ(fm.modes[0].fit.failures, 6);
  EXPECT_EQ(fm.modes[0].fit.censoredItems, 9);
}

// A mode with one failure has no fit and the system then has no curve;
// a level of suspensions has no mode at all. Never a number that is not
// one.
TEST(FailureModes, ModesThatCannotBeFittedSayWhy) {
  const Level one({{10, 1, QStringLiteral("A")},
                   {20, 1, QStringLiteral("B")},
                   {30, 1, QStringLiteral("A")},
                   {45, 1, QStringLiteral("A")},
                   {50, 1, QStringLiteral("o")}});
  const FailureModes fm = fitFailureModes(one.rows(), mlSetupOf(*one.s, true), 10, 0.9, ModeBounds::Fisher);
  ASSERT_EQ(fm.modes.size(), 2u);
  EXPECT_TRUE(fm.modes[0].fit.ok);
  EXPECT_FALSE(fm.modes[1].fit.ok);
  EXPECT_EQ(fm.modes[1].fit.refusal, MlRefusal::TooFewFailures);
  EXPECT_FALSE(fm.modes[1].blife.ok);
  EXPECT_FALSE(fm.systemFormed);
  EXPECT_TRUE(std::isnan(systemValueAt(fm.modes, 0.1)));

  const Level none({{10, 1, QStringLiteral("o")}, {20, 1, QStringLiteral("o")}});
  const FailureModes empty =
      fitFailureModes(none.rows(), mlSetupOf(*none.s, true), 10, 0.9, ModeBounds::Fisher);
  EXPECT_TRUE(empty.modes.empty());
  EXPECT_FALSE(empty.systemFormed);
  EXPECT_TRUE(std::isnan(systemValueAt(empty.modes, 0.5)));
}

}  // namespace
