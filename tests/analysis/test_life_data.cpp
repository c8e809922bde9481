// Life data on the minimum-value paper (right censoring) and Johnson's
// adjusted ranks: the ranking, the positions, the fits and the B-lives,
// against outside numbers and against direct computations written here.

#include "TestState.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "analysis/MaxLikelihood.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"

#include <gtest/gtest.h>
#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <random>

using namespace velk;
using velk::test::R;
using velk::test::setWork;

namespace {

double inverseBeta(double a, double b) {
  using namespace boost::math::policies;
  return boost::math::ibeta_inv(a, b, 0.5, policy<promote_double<false>>());
}

QString x() {
  return QStringLiteral("x");
}
QString o() {
  return QStringLiteral("o");
}

std::unique_ptr<SharedState> lifeState(std::int16_t format = DataFormatCode::Censored) {
  auto s = test::makeDefaultState();
  s->DistKind = DistKindCode::Minimum;
  s->Censoring = CensoringCode::Right;
  s->DataFormat = format;
  return s;
}

struct Points {
  PositionMethod method;
  std::vector<float> value, F;
};

Points prepare(SharedState &s, const std::vector<R> &rows) {
  setWork(s, rows);
  for (int r = s.NextRow; r <= s.DataSize; ++r) {
    s.WorkValue[r] = 0;
    s.WorkCount[r] = 1;
    s.WorkMark[r] = s.FailureMark;
  }
  PlotVars vars;
  PREPARE_LEVEL(s, s, vars);
  Points p{vars.PlotMethod, {}, {}};
  for (int i = 1; i <= vars.PointCount; ++i) {
    p.value.push_back(vars.PointValue[i]);
    p.F.push_back(vars.PointF[i]);
  }
  return p;
}

// A textbook table of Johnson's adjusted ranks: eight units, three of them
// suspended. The adjusted ranks of the failures, to three decimals, are
// 1, 2.143, 3.514, 4.886 and 6.257.
TEST(JohnsonRanks, MatchTheTextbookTable) {
  const std::vector<std::pair<int, bool>> units = {{10, true}, {30, false}, {45, true}, {49, false},
                                                   {82, true}, {90, true},  {96, true}, {100, false}};
  const double table[] = {1, 2.143, 3.514, 4.886, 6.257};
  double rank = 0;
  int failure = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    if (!units[i].second) continue;
    rank = johnsonRank(rank, 1, static_cast<std::int64_t>(units.size() - i), 8);
    EXPECT_NEAR(rank, table[failure], 5e-4) << units[i].first;
    ++failure;
  }
  ASSERT_EQ(failure, 5);

  // Through the plot's pipeline on the life-data paper: each failure's
  // position is the median rank of its adjusted rank among 8.
  auto s = lifeState();
  s->Positions = PositionsCode::Johnson;
  std::vector<R> rows;
  for (const auto &[t, failed] : units) rows.push_back({static_cast<float>(t), 1, failed ? x() : o()});
  const Points p = prepare(*s, rows);
  EXPECT_EQ(p.method, PositionMethod::Johnson);
  ASSERT_EQ(p.F.size(), 5u);
  const float values[] = {10, 45, 82, 90, 96};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.value[i], values[i]);
    // 5e-4 in the tabulated rank moves the median rank by about 6e-5.
    EXPECT_NEAR(p.F[i], inverseBeta(table[i], 8 - table[i] + 1), 1e-4) << i;
  }
}

TEST(JohnsonRanks, SeveralFailuresInOneRowTelescope) {
  // Three failures counted one after another against one step of three.
  double one = 2.5;
  for (int k = 0; k < 3; ++k) one = johnsonRank(one, 1, 9 - k, 12);
  EXPECT_NEAR(johnsonRank(2.5, 3, 9, 12), one, 1e-12);
}

TEST(MedianRank, AgreesWithTheInverseBetaForWholeAndFractionalRanks) {
  double worst = 0;
  for (const double n : {1.0, 2.0, 7.0, 30.0, 100.0}) {
    for (double j = 1; j <= n; j += 0.37) {
      worst = std::max(worst, std::fabs(medianRank(j, n) - inverseBeta(j, n - j + 1)));
    }
    // Whole ranks: the same as the exact median ranks of complete data.
    for (int k = 1; k <= static_cast<int>(n); ++k) {
      const auto nn = static_cast<std::int64_t>(n);
      EXPECT_NEAR(medianRank(k, n), BETA_QUANTILE(0.5, 2 * (nn - k + 1), 2 * k), 1e-9) << n << " " << k;
    }
  }
  EXPECT_LT(worst, 1e-12);
}

// One unit of a life test: its time and whether it failed there.
struct Unit {
  float t;
  bool failed;
};

// Random units with ties, some of them a failure and a suspension at one
// time.
std::vector<Unit> randomUnits(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> time(1, std::max(4, n / 2));
  std::bernoulli_distribution suspended(0.3);
  std::vector<Unit> units;
  for (int i = 0; i < n; ++i) units.push_back({static_cast<float>(time(rng)), !suspended(rng)});
  units.front().failed = true;
  units.back().failed = true;
  // Make sure of a failure and a suspension at one time.
  units.push_back({units.front().t, false});
  return units;
}

// The positions worked out directly from the units: ranked from the
// smallest time, failures before suspensions at one time; the hazard adds
// 1/r for each failure with r units still at risk; Johnson's rank rises by
// (n + 1 - previous)/(1 + r) with its median rank from the inverse beta
// function (Benard's approximation above 100 units).
struct Direct {
  std::vector<float> value;
  std::vector<double> hazardF, johnsonF;
};

Direct direct(std::vector<Unit> units, bool ascending) {
  std::stable_sort(units.begin(), units.end(), [ascending](const Unit &a, const Unit &b) {
    if (a.t != b.t) return ascending ? a.t < b.t : a.t > b.t;
    return a.failed && !b.failed;
  });
  const auto n = static_cast<double>(units.size());
  Direct d;
  double h = 0, rank = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    if (!units[i].failed) continue;
    const double atRisk = n - static_cast<double>(i);
    h += 1 / atRisk;
    rank += (n + 1 - rank) / (1 + atRisk);
    d.value.push_back(units[i].t);
    d.hazardF.push_back(1 - std::exp(-h));
    d.johnsonF.push_back(n > 100 ? (rank - 0.3) / (n + 0.4) : inverseBeta(rank, n - rank + 1));
  }
  return d;
}

TEST(LifeDataPositions, HazardAndJohnsonAgreeWithADirectComputation) {
  struct Case {
    int n;
    std::int16_t format;
  };
  // Every format that carries censoring; sizes on both sides of
  // RankApproxLimit (100) and above the 15 rows the sort leaves to its
  // insertion pass.
  const Case cases[] = {{8, DataFormatCode::Censored},        {40, DataFormatCode::Censored},
                        {99, DataFormatCode::Censored},       {150, DataFormatCode::Censored},
                        {60, DataFormatCode::CensoredCounts}, {300, DataFormatCode::CensoredCounts}};
  unsigned seed = 7;
  for (const Case &c : cases) {
    const std::vector<Unit> units = randomUnits(c.n, ++seed);
    std::vector<R> rows;
    for (const Unit &u : units) rows.push_back({u.t, 1, u.failed ? x() : o()});
    const Direct want = direct(units, true);
    for (const std::int16_t positions : {PositionsCode::Hazard, PositionsCode::Johnson}) {
      auto s = lifeState(c.format);
      s->Positions = positions;
      const Points got = prepare(*s, rows);
      const std::vector<double> &F = positions == PositionsCode::Hazard ? want.hazardF : want.johnsonF;
      ASSERT_EQ(got.F.size(), F.size()) << c.n;
      // Format 3 merges equal failure rows and splits them again: the
      // points are the same.
      for (size_t i = 0; i < F.size(); ++i) {
        EXPECT_EQ(got.value[i], want.value[i]) << c.n << " " << i;
        EXPECT_NEAR(got.F[i], F[i], 2e-7 + 1e-6 * F[i])
            << c.n << " positions " << positions << " point " << i;
      }
    }
  }
}

TEST(LifeDataPositions, JohnsonFollowsTheRankingDirectionOfTheLevel) {
  // Without ties the order is that of the values alone: upward on the
  // maximum-value paper, downward on the minimum-value paper that counts
  // in the ranking direction.
  std::mt19937 rng(3);
  std::vector<Unit> units;
  std::vector<R> rows;
  for (int i = 0; i < 30; ++i) {
    const Unit u{static_cast<float>(i * 7 + 3), i % 4 != 1};
    units.push_back(u);
    rows.push_back({u.t, 1, u.failed ? x() : o()});
  }
  std::shuffle(rows.begin(), rows.end(), rng);
  for (const std::int16_t dist : {DistKindCode::Maximum, DistKindCode::Minimum}) {
    auto s = test::makeDefaultState();
    s->DistKind = dist;
    s->Positions = PositionsCode::Johnson;
    const Points got = prepare(*s, rows);
    const Direct want = direct(units, dist == DistKindCode::Maximum);
    ASSERT_EQ(got.F.size(), want.johnsonF.size());
    for (size_t i = 0; i < got.F.size(); ++i) {
      EXPECT_EQ(got.value[i], want.value[i]) << dist;
      EXPECT_NEAR(got.F[i], want.johnsonF[i], 1e-6) << dist << " " << i;
    }
  }
}

TEST(LifeDataRanking, FailuresComeBeforeSuspensionsAtOneValueInEveryFormat) {
  // Twenty rows, so that the sort's quicksort takes part; at 50 a
  // suspension, another censored row and a failure, in that order.
  for (const std::int16_t format :
       {DataFormatCode::Censored, DataFormatCode::CensoredCounts, DataFormatCode::Interval}) {
    for (const std::int16_t tie : {TieMethodCode::Pessimistic, TieMethodCode::Optimistic}) {
      auto s = lifeState(format);
      s->TieMethod = tie;
      std::vector<R> rows;
      for (int i = 0; i < 17; ++i) rows.push_back({static_cast<float>(100 - i), 1, x()});
      rows.push_back({50, 1, o()});
      rows.push_back({50, 1, QStringLiteral("o(摩耗)")});
      rows.push_back({50, 1, x()});
      setWork(*s, rows);
      PlotVars vars;
      PREPARE_LEVEL(*s, *s, vars);
      const std::vector<R> w = test::work(*s);
      ASSERT_EQ(w.front().value, 50) << format;
      EXPECT_TRUE(
          std::is_sorted(w.begin(), w.end(), [](const R &a, const R &b) { return a.value < b.value; }));
      const QString want[2][3] = {{x(), QStringLiteral("o(摩耗)"), o()},
                                  {QStringLiteral("o(摩耗)"), x(), o()}};
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w[static_cast<size_t>(k)].mark, want[tie - 1][k]) << "format " << format << " tie " << tie;
      }
    }
  }
}

// The same complete data give the same parameters on the paper that counts
// downward and on the life-data paper: only the direction differs.
TEST(LifeDataFit, CompleteDataGiveTheSameParametersInBothDirections) {
  std::mt19937 rng(11);
  std::weibull_distribution<float> life(2.2f, 600.0f);
  for (const int n : {5, 12, 100, 101, 400}) {
    std::vector<R> rows;
    for (int i = 0; i < n; ++i) rows.push_back({std::round(life(rng) * 10) / 10 + 1, 1, x()});
    for (const std::int16_t weighting : {WeightingCode::Ordinary, WeightingCode::Weighted}) {
      for (const bool logX : {false, true}) {
        LegendValues v[2];
        MlFit ml[2];
        float fitB[2];
        for (const std::int16_t censoring : {CensoringCode::Ranking, CensoringCode::Right}) {
          auto s = lifeState(DataFormatCode::Complete);
          s->Censoring = censoring;
          s->Weighting = weighting;
          setWork(*s, rows);
          PlotVars vars;
          PREPARE_LEVEL(*s, *s, vars);
          FIT_DATA(*s, vars, logX);
          ASSERT_TRUE(vars.LineFormed);
          const int k = censoring - 1;
          fitB[k] = vars.FitB;
          v[k] = logX ? logLegendValues(vars.FitA, vars.FitB, vars.FitR, true)
                      : legendValues(vars.FitA, vars.FitB, vars.FitR, lifeDataPaper(*s));
          ml[k] = fitLevel(workTableRows(*s, *s), mlSetupOf(*s, logX));
        }
        const std::string where =
            std::to_string(n) + (logX ? " log" : " linear") + " w" + std::to_string(weighting);
        // The line falls on the downward paper and rises on the life-data one.
        EXPECT_LT(fitB[0], 0) << where;
        EXPECT_GT(fitB[1], 0) << where;
        auto same = [&](double a, double b, const char *what) {
          EXPECT_NEAR(a, b, 2e-5 * std::max(1.0, std::fabs(a))) << where << " " << what;
        };
        same(v[0].alpha, v[1].alpha, "alpha");
        same(v[0].u, v[1].u, "u");
        same(v[0].mean, v[1].mean, "mean");
        same(v[0].variance / v[1].variance, 1, "variance");
        same(v[0].r, v[1].r, "r");
        ASSERT_TRUE(ml[0].ok && ml[1].ok) << where;
        same(ml[0].alpha, ml[1].alpha, "ml alpha");
        same(ml[0].u, ml[1].u, "ml u");
      }
    }
  }
}

// NIST/SEMATECH e-Handbook of Statistical Methods, section 8.4.1.3, "A
// Weibull maximum likelihood estimation example"
// (https://www.itl.nist.gov/div898/handbook/apr/section4/apr413.htm):
// failures at 54, 187, 216, 240, 244, 335, 361, 373, 375 and 386 hours and
// 10 units removed from the test unfailed at 500 hours. Printed: shape
// 1.7208, characteristic life 606.5280, log-likelihood -75.135, mean
// 540.737 hours.
TEST(LifeDataFit, MaximumLikelihoodMatchesThePublishedRightCensoredExample) {
  auto s = lifeState(DataFormatCode::CensoredCounts);
  std::vector<R> rows;
  for (const float t : {54, 187, 216, 240, 244, 335, 361, 373, 375, 386}) rows.push_back({t, 1, x()});
  rows.push_back({500, 10, o()});
  setWork(*s, rows);
  const MlFit fit = fitLevel(workTableRows(*s, *s), mlSetupOf(*s, true));
  ASSERT_TRUE(fit.ok) << static_cast<int>(fit.refusal);
  EXPECT_NEAR(fit.shape, 1.7208, 5e-5);
  EXPECT_NEAR(fit.scale, 606.5280, 5e-4);
  EXPECT_NEAR(fit.logLikelihood, -75.135, 5e-4);
  EXPECT_EQ(fit.failures, 10);
  EXPECT_EQ(fit.censoredItems, 10);
  const LegendValues v = logLegendValues(static_cast<float>(fit.fitA), static_cast<float>(fit.fitB), 1, true);
  EXPECT_NEAR(v.mean, 540.737, 0.01);

  // The B10 life is read at F = 0.1 directly: t = eta (-ln 0.9)^(1/m).
  const Percentile b10 = bLife(fit, 10, 0.9);
  ASSERT_TRUE(b10.ok);
  EXPECT_NEAR(b10.value, fit.scale * std::pow(-std::log(0.9), 1 / fit.shape), 1e-9 * b10.value);
  EXPECT_NEAR(b10.value, 606.5280 * std::pow(-std::log(0.9), 1 / 1.7208), 0.02);
  EXPECT_LT(b10.lower, b10.value);
  EXPECT_GT(b10.upper, b10.value);

  // The level's analysis reports that B10 too, and its least-squares B10
  // lies where its rising line reaches F = 0.1.
  PlotVars vars;
  PREPARE_LEVEL(*s, *s, vars);
  FIT_DATA(*s, vars, true);
  s->FitMethod = FitMethodCode::MaximumLikelihood;
  const LevelAnalysis mle = analyseLevel(*s, *s, vars, true);
  EXPECT_NEAR(mle.blife.value, b10.value, 1e-9 * b10.value);
  s->FitMethod = FitMethodCode::LeastSquares;
  const LevelAnalysis lsq = analyseLevel(*s, *s, vars, true);
  ASSERT_TRUE(lsq.blife.ok);
  const double y = vars.FitA + vars.FitB * std::log(lsq.blife.value);
  EXPECT_NEAR(paperPosition(ProbabilityScale::LifeData, y), 0.1, 1e-6);
}

TEST(LifeDataFit, CensoredRowsOnTheDownwardPaperStillLieBelowTheirValues) {
  // The ranking direction keeps its meaning: the same rows fitted with a
  // censored row below its value give another fit than as life data.
  std::vector<R> rows;
  for (const float t : {54, 187, 216, 240, 244, 335, 361, 373, 375, 386}) rows.push_back({t, 1, x()});
  rows.push_back({500, 10, o()});
  auto ranking = lifeState(DataFormatCode::CensoredCounts);
  ranking->Censoring = CensoringCode::Ranking;
  setWork(*ranking, rows);
  const std::vector<Observation> obs =
      levelObservations(workTableRows(*ranking, *ranking), mlSetupOf(*ranking, false));
  ASSERT_EQ(obs.size(), 11u);
  EXPECT_TRUE(std::isinf(obs.back().low) && obs.back().low < 0);
  auto life = lifeState(DataFormatCode::CensoredCounts);
  setWork(*life, rows);
  const std::vector<Observation> right =
      levelObservations(workTableRows(*life, *life), mlSetupOf(*life, false));
  EXPECT_TRUE(std::isinf(right.back().high) && right.back().high > 0);
  EXPECT_EQ(right.back().low, 500);
}

TEST(LifeDataFit, IntervalRowsRunUpFromThePreviousValue) {
  auto s = lifeState(DataFormatCode::Interval);
  setWork(*s, {{100, 2, x()}, {200, 3, x()}, {300, 1, o()}, {400, 4, x()}});
  const std::vector<Observation> obs = levelObservations(workTableRows(*s, *s), mlSetupOf(*s, false));
  ASSERT_EQ(obs.size(), 4u);
  EXPECT_TRUE(std::isinf(obs[0].low) && obs[0].high == 100);
  EXPECT_EQ(obs[1].low, 100);
  EXPECT_EQ(obs[1].high, 200);
  EXPECT_EQ(obs[2].low, 300);
  EXPECT_TRUE(std::isinf(obs[2].high));
  EXPECT_EQ(obs[3].low, 300);
  EXPECT_EQ(obs[3].high, 400);
}

TEST(LifeDataFit, WeightClassesAreLookedUpAtOneMinusF) {
  auto s = lifeState();
  const WeightBounds life(*s);
  s->Censoring = CensoringCode::Ranking;
  const WeightBounds ranking(*s);
  for (const float F : {0.005f, 0.05f, 0.2f, 0.45f, 0.65f, 0.95f, 0.995f}) {
    EXPECT_EQ(life.classOf(paperVariate(ProbabilityScale::LifeData, F)), ranking.classOf(YptSetF(1 - F)))
        << F;
  }
}

}  // namespace
