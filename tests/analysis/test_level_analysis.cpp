#include "TestState.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "core/Defaults.h"
#include "core/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

using namespace velk;
using velk::test::R;
using velk::test::setWork;

namespace {

// A level prepared and fitted by least squares as the plot does it.
struct Level {
  std::unique_ptr<SharedState> s = test::makeDefaultState();
  PlotVars vars;
  Level(int dist, bool logPaper, const std::vector<R> &rows, int format = 2) {
    s->DistKind = static_cast<std::int16_t>(dist);
    s->DataFormat = static_cast<std::int16_t>(format);
    s->XMin = 1;
    s->XMax = 1000;
    setWork(*s, rows);
    PREPARE_LEVEL(*s, *s, vars);
    FIT_DATA(*s, vars, logPaper);
  }
};

std::vector<R> weibullLike() {
  // Failure times with two suspended units, values of our own.
  return {{16, 1, QStringLiteral("x")},  {34, 1, QStringLiteral("x")},  {53, 1, QStringLiteral("x")},
          {75, 1, QStringLiteral("x")},  {93, 1, QStringLiteral("x")},  {120, 1, QStringLiteral("x")},
          {150, 1, QStringLiteral("o")}, {180, 1, QStringLiteral("x")}, {210, 1, QStringLiteral("x")},
          {260, 1, QStringLiteral("o")}, {300, 1, QStringLiteral("x")}};
}

// B-lives are read where the given fraction has failed: on the minimum-value
// logarithmic paper that is the Weibull B-life eta (-ln(1 - P))^(1/m), on
// the maximum-value linear paper the Gumbel one u - ln(-ln P) / alpha.
TEST(LevelAnalysis, BLivesAreWhereTheFractionHasFailed) {
  for (const int percent : {1, 10, 50}) {
    const double p = percent / 100.0;
    {
      Level l(2, true, weibullLike());
      l.s->FitMethod = FitMethodCode::MaximumLikelihood;
      l.s->BLifePercent = static_cast<std::int16_t>(percent);
      const LevelAnalysis a = analyseLevel(*l.s, *l.s, l.vars, true);
      ASSERT_TRUE(a.ml.ok) << static_cast<int>(a.ml.refusal);
      const double expected = a.ml.scale * std::pow(-std::log(1 - p), 1 / a.ml.shape);
      EXPECT_NEAR(a.blife.value, expected, 1e-6 * expected) << percent;
    }
    {
      Level l(1, false, weibullLike());
      l.s->BLifePercent = static_cast<std::int16_t>(percent);
      const LevelAnalysis a = analyseLevel(*l.s, *l.s, l.vars, false);
      ASSERT_TRUE(a.lineFormed);
      const double alpha = l.vars.FitB;
      const double u = -l.vars.FitA / l.vars.FitB;
      EXPECT_NEAR(a.blife.value, u - std::log(-std::log(p)) / alpha, 1e-3) << percent;
      EXPECT_FALSE(a.blifeBounds);
    }
  }
}

// The fit shown decides the legend's numbers; r stays that of the points;
// the maximum-likelihood fit has the larger likelihood; bounds come only
// with a maximum-likelihood fit and bounds switched on, and contain the
// value.
TEST(LevelAnalysis, TheFitShownDecidesTheNumbers) {
  for (const int dist : {1, 2}) {
    for (const bool logPaper : {false, true}) {
      Level l(dist, logPaper, weibullLike());
      const LevelAnalysis lsq = analyseLevel(*l.s, *l.s, l.vars, logPaper);
      l.s->FitMethod = FitMethodCode::MaximumLikelihood;
      const LevelAnalysis mle = analyseLevel(*l.s, *l.s, l.vars, logPaper);
      l.s->BoundsShown = true;
      l.s->BoundsPercent = 95;
      const LevelAnalysis bounded = analyseLevel(*l.s, *l.s, l.vars, logPaper);
      const std::string what = std::to_string(dist) + (logPaper ? " log" : " linear");
      ASSERT_TRUE(mle.lineFormed && lsq.lineFormed) << what;
      EXPECT_EQ(lsq.items, 11) << what;
      EXPECT_EQ(lsq.censored, 2) << what;
      EXPECT_NEAR(mle.values.alpha, mle.ml.alpha, 1e-5 * mle.ml.alpha) << what;
      EXPECT_NE(mle.values.alpha, lsq.values.alpha) << what;
      EXPECT_EQ(mle.values.r, lsq.values.r) << what;
      ASSERT_TRUE(mle.hasLogLikelihood && lsq.hasLogLikelihood) << what;
      EXPECT_NEAR(mle.logLikelihood, mle.ml.logLikelihood, 1e-9 * std::fabs(mle.ml.logLikelihood)) << what;
      EXPECT_LT(lsq.logLikelihood, mle.logLikelihood) << what;
      EXPECT_FALSE(mle.blifeBounds) << what;
      ASSERT_TRUE(bounded.blifeBounds) << what;
      EXPECT_LT(bounded.blife.lower, bounded.blife.value) << what;
      EXPECT_GT(bounded.blife.upper, bounded.blife.value) << what;
      // Censored rows: no Anderson-Darling number.
      EXPECT_FALSE(mle.ad.applicable) << what;
    }
  }
}

TEST(LevelAnalysis, ARefusedFitFormsNoLineAndNoNumbers) {
  Level l(1, false, {{5, 1, QStringLiteral("x")}, {5, 1, QStringLiteral("x")}, {9, 1, QStringLiteral("o")}});
  l.s->FitMethod = FitMethodCode::MaximumLikelihood;
  const LevelAnalysis a = analyseLevel(*l.s, *l.s, l.vars, false);
  EXPECT_FALSE(a.lineFormed);
  EXPECT_FALSE(a.ml.ok);
  EXPECT_NE(a.ml.refusal, MlRefusal::None);
  EXPECT_FALSE(a.hasLogLikelihood);
  EXPECT_FALSE(a.blife.ok);
}

TEST(LevelAnalysis, ChoicesAreStoredUnderTheirOwnGroup) {
  QTemporaryDir dir;
  SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
  auto s = test::makeDefaultState();
  readAnalysisChoices(*s, store);
  EXPECT_EQ(s->FitMethod, FitMethodCode::LeastSquares);
  EXPECT_FALSE(s->BoundsShown);
  EXPECT_EQ(s->BoundsPercent, 90);
  EXPECT_EQ(s->BLifePercent, 10);
  s->FitMethod = FitMethodCode::MaximumLikelihood;
  s->BoundsShown = true;
  s->BoundsPercent = 99;
  s->BLifePercent = 50;
  ASSERT_TRUE(writeAnalysisChoices(*s, store));
  auto t = test::makeDefaultState();
  readAnalysisChoices(*t, store);
  EXPECT_EQ(t->FitMethod, FitMethodCode::MaximumLikelihood);
  EXPECT_TRUE(t->BoundsShown);
  EXPECT_EQ(t->BoundsPercent, 99);
  EXPECT_EQ(t->BLifePercent, 50);
  EXPECT_EQ(t->BoundsMethod, BoundsMethodCode::Fisher);
  t->BoundsMethod = BoundsMethodCode::LikelihoodRatio;
  ASSERT_TRUE(writeAnalysisChoices(*t, store));
  auto u = test::makeDefaultState();
  readAnalysisChoices(*u, store);
  EXPECT_EQ(u->BoundsMethod, BoundsMethodCode::LikelihoodRatio);
  store.write(analysisSection(), QStringLiteral("BoundsMethod"), QStringLiteral("wald"));
  readAnalysisChoices(*u, store);
  EXPECT_EQ(u->BoundsMethod, BoundsMethodCode::Fisher);
  EXPECT_EQ(store.read(settingsSection(), dataSizeKey(), QStringLiteral("none")), QStringLiteral("none"));
  // Values outside their choices fall back to the defaults.
  for (const char *bad : {"85", "0", "abc", "1e999"}) {
    store.write(analysisSection(), QStringLiteral("Confidence"), QString::fromLatin1(bad));
    store.write(analysisSection(), QStringLiteral("BLife"), QString::fromLatin1(bad));
    readAnalysisChoices(*t, store);
    EXPECT_EQ(t->BoundsPercent, 90) << bad;
    EXPECT_EQ(t->BLifePercent, 10) << bad;
  }
  // The return periods: a list in their own words, or the default.
  EXPECT_EQ(t->ReturnPeriods, (std::vector<double>{10, 50, 100}));
  t->ReturnPeriods = {2, 12.5, 1000};
  ASSERT_TRUE(writeAnalysisChoices(*t, store));
  EXPECT_EQ(store.read(analysisSection(), QStringLiteral("ReturnPeriods"), QString()),
            QStringLiteral("2,12.5,1000"));
  readAnalysisChoices(*u, store);
  EXPECT_EQ(u->ReturnPeriods, t->ReturnPeriods);
  for (const char *bad : {"", "1", "10,,50", "10;50", "0.5", "abc", "1e10"}) {
    store.write(analysisSection(), QStringLiteral("ReturnPeriods"), QString::fromLatin1(bad));
    readAnalysisChoices(*u, store);
    EXPECT_EQ(u->ReturnPeriods, (std::vector<double>{10, 50, 100})) << bad;
  }
  EXPECT_EQ(parseReturnPeriods(u" 5 , 25.5"), (std::vector<double>{5, 25.5}));
  // The plotting positions' family by its word, the switches as on/off.
  EXPECT_EQ(u->Ranks, RanksCode::Median);
  EXPECT_FALSE(u->GevShown);
  t->Ranks = RanksCode::Cunnane;
  t->ReturnAxisShown = true;
  ASSERT_TRUE(writeAnalysisChoices(*t, store));
  EXPECT_EQ(store.read(analysisSection(), QStringLiteral("Ranks"), QString()), QStringLiteral("cunnane"));
  EXPECT_EQ(store.read(analysisSection(), QStringLiteral("ReturnAxis"), QString()), QStringLiteral("on"));
  readAnalysisChoices(*u, store);
  EXPECT_EQ(u->Ranks, RanksCode::Cunnane);
  EXPECT_TRUE(u->ReturnAxisShown);
  EXPECT_FALSE(u->GevShown);
  // A known shape as its number, none as nothing; an unusable one is none.
  EXPECT_EQ(u->FixedShape, 0.f);
  t->FixedShape = 2.3f;
  ASSERT_TRUE(writeAnalysisChoices(*t, store));
  EXPECT_EQ(store.read(analysisSection(), QStringLiteral("FixedShape"), QString()), QStringLiteral("2.3"));
  readAnalysisChoices(*u, store);
  EXPECT_EQ(u->FixedShape, 2.3f);
  for (const char *bad : {"0", "-1", "101", "abc"}) {
    store.write(analysisSection(), QStringLiteral("FixedShape"), QString::fromLatin1(bad));
    readAnalysisChoices(*u, store);
    EXPECT_EQ(u->FixedShape, 0.f) << bad;
  }
}

}  // namespace

// Return levels. On maximum-value data the level of period T is exceeded
// with probability 1/T: the Gumbel u - ln(-ln(1 - 1/T)) / alpha of the line
// shown. On minimum-value data it is fallen below with probability 1/T,
// which is the B-life of 100/T percent, bounds included, on either paper.
// Levels move away from the bulk as T grows, and bounds contain them.
TEST(LevelAnalysis, ReturnLevelsAreReachedOnceInTBlocks) {
  const std::vector<double> periods{2, 10, 50, 100};
  for (const bool mle : {false, true}) {
    Level l(1, false, weibullLike());
    l.s->ReturnPeriods = periods;
    l.s->FitMethod = mle ? FitMethodCode::MaximumLikelihood : FitMethodCode::LeastSquares;
    l.s->BoundsShown = true;
    const LevelAnalysis a = analyseLevel(*l.s, *l.s, l.vars, false);
    ASSERT_TRUE(a.lineFormed);
    ASSERT_EQ(a.returnLevels.size(), periods.size());
    const double alpha = mle ? a.ml.alpha : l.vars.FitB;
    const double u = mle ? a.ml.u : -l.vars.FitA / l.vars.FitB;
    for (size_t i = 0; i < periods.size(); ++i) {
      const ReturnLevel &r = a.returnLevels[i];
      const double T = periods[i];
      EXPECT_EQ(r.period, T);
      ASSERT_TRUE(r.level.ok) << T;
      const double expected = u - std::log(-std::log(1 - 1 / T)) / alpha;
      EXPECT_NEAR(r.level.value, expected, 1e-4 * std::fabs(expected)) << mle << ' ' << T;
      // The fitted Gumbel exceeds it with probability 1/T.
      if (mle) {
        EXPECT_NEAR(1 - std::exp(-std::exp(-alpha * (r.level.value - u))), 1 / T, 1e-9) << T;
      }
      EXPECT_EQ(r.bounds, mle) << T;
      if (r.bounds) {
        EXPECT_LT(r.level.lower, r.level.value) << T;
        EXPECT_GT(r.level.upper, r.level.value) << T;
      }
      if (i > 0) {
        EXPECT_GT(r.level.value, a.returnLevels[i - 1].level.value) << T;
      }
    }
  }
  struct Paper {
    bool logPaper;
    std::int16_t censoring;
  };
  for (const Paper paper : {Paper{false, CensoringCode::Ranking}, Paper{true, CensoringCode::Right}}) {
    for (const std::int16_t method : {BoundsMethodCode::Fisher, BoundsMethodCode::LikelihoodRatio}) {
      Level l(2, paper.logPaper, weibullLike());
      l.s->Censoring = paper.censoring;
      l.s->FitMethod = FitMethodCode::MaximumLikelihood;
      l.s->BoundsShown = true;
      l.s->BoundsMethod = method;
      l.s->ReturnPeriods = {10, 50};
      for (const int percent : {10, 2}) {
        l.s->BLifePercent = static_cast<std::int16_t>(percent);
        const LevelAnalysis a = analyseLevel(*l.s, *l.s, l.vars, paper.logPaper);
        ASSERT_TRUE(a.blifeBounds) << paper.logPaper << ' ' << method;
        const ReturnLevel &r = a.returnLevels[percent == 10 ? 0 : 1];
        ASSERT_TRUE(r.bounds);
        const double tolerance = 1e-9 * std::fabs(a.blife.value);
        EXPECT_NEAR(r.level.value, a.blife.value, tolerance) << percent;
        EXPECT_NEAR(r.level.lower, a.blife.lower, tolerance) << percent;
        EXPECT_NEAR(r.level.upper, a.blife.upper, tolerance) << percent;
      }
      l.s->BoundsShown = false;
      const LevelAnalysis unbounded = analyseLevel(*l.s, *l.s, l.vars, paper.logPaper);
      EXPECT_FALSE(unbounded.returnLevels[0].bounds);
      EXPECT_GT(unbounded.returnLevels[0].level.value, unbounded.returnLevels[1].level.value);
    }
  }
}
