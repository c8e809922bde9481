// The life families (normal, logistic, exponential) on the plot's own paper:
// the level's analysis as the plot and the report run it, checked against
// the family fits, closed forms worked out here and published values.

#include "ReferenceData.h"
#include "TestState.h"
#include "analysis/GoodnessOfFit.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LifeDistributions.h"
#include "analysis/LineFit.h"
#include "analysis/PlottingPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace velk;
using test::R;

namespace {

std::unique_ptr<SharedState> familyState(std::int16_t dist, std::int16_t format = DataFormatCode::Censored) {
  auto s = test::makeDefaultState();
  s->DistKind = dist;
  s->DataFormat = format;
  s->Weighting = WeightingCode::Ordinary;
  return s;
}

struct Analysed {
  PlotVars vars;
  LevelAnalysis a;
};

Analysed analyse(SharedState &s, const std::vector<R> &rows, bool logX) {
  test::setWork(s, rows);
  Analysed r;
  PREPARE_LEVEL(s, s, r.vars);
  FIT_DATA(s, r.vars, logX);
  r.a = analyseLevel(s, s, r.vars, logX);
  return r;
}

std::vector<R> failures(const std::vector<double> &values) {
  std::vector<R> rows;
  for (const double v : values) rows.push_back({static_cast<float>(v), 1, QStringLiteral("x")});
  return rows;
}

// Phi^-1(F) by bisection on erfc, independent of the program's.
double normalPoint(double F) {
  double lo = -10, hi = 10;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (0.5 * std::erfc(-mid / std::sqrt(2.0)) < F ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

// The maximum-likelihood line of each family is its family fit, with the
// same Fisher bounds on the B-life; the lognormal of the ball bearings is
// Lawless's (Statistical Models and Methods for Lifetime Data, 2nd ed.,
// example 5.2.1: mu = 4.150, sigma = 0.522).
TEST(FamilyMainPaper, MaximumLikelihoodIsTheFamilyFitWithItsBounds) {
  const std::vector<R> bearings = failures(test::kBallBearings);
  std::vector<R> censored = bearings;
  for (size_t i = 17; i < censored.size(); ++i) censored[i].mark = QStringLiteral("o");
  struct Case {
    const char *name;
    std::int16_t dist;
    bool logX;
    const std::vector<R> &rows;
  };
  const Case cases[] = {
      {"lognormal", DistKindCode::Normal, true, bearings},
      {"lognormal, censored", DistKindCode::Normal, true, censored},
      {"normal, censored", DistKindCode::Normal, false, censored},
      {"loglogistic", DistKindCode::Logistic, true, bearings},
      {"logistic, censored", DistKindCode::Logistic, false, censored},
      {"exponential, censored", DistKindCode::Exponential, false, censored},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto s = familyState(c.dist);
    s->FitMethod = FitMethodCode::MaximumLikelihood;
    s->BoundsShown = true;
    s->BoundsMethod = BoundsMethodCode::Fisher;
    const Analysed r = analyse(*s, c.rows, c.logX);
    ASSERT_TRUE(r.a.ml.ok);
    ASSERT_TRUE(r.a.lineFormed);
    FamilyModel m;
    m.family = familyOfScale(probabilityScaleOf(*s));
    m.logScale = c.logX && m.family != LifeFamily::Exponential;
    const FamilyFit f = fitFamily(r.a.rows, false, m);
    ASSERT_TRUE(f.ok);
    EXPECT_NEAR(r.a.values.mu, f.mu, 1e-6 * (1 + std::fabs(f.mu)));
    EXPECT_NEAR(r.a.values.sigma, f.sigma, 1e-6 * f.sigma);
    EXPECT_NEAR(r.a.logLikelihood, f.logLikelihood, 1e-9 * std::fabs(f.logLikelihood));
    const Percentile want = f.percentile(0.1, 0.9);
    ASSERT_TRUE(r.a.blife.ok && r.a.blifeBounds);
    EXPECT_NEAR(r.a.blife.value, want.value, 1e-6 * want.value);
    EXPECT_NEAR(r.a.blife.lower, want.lower, 1e-6 * want.value);
    EXPECT_NEAR(r.a.blife.upper, want.upper, 1e-6 * want.value);
    EXPECT_LT(r.a.blife.lower, r.a.blife.value);
    EXPECT_GT(r.a.blife.upper, r.a.blife.value);
    EXPECT_FALSE(r.a.values.extremeValue);
  }
  auto s = familyState(DistKindCode::Normal);
  s->FitMethod = FitMethodCode::MaximumLikelihood;
  const Analysed r = analyse(*s, bearings, true);
  EXPECT_NEAR(r.a.values.mu, 4.150, 5e-4);
  EXPECT_NEAR(r.a.values.sigma, 0.522, 5e-4);
  EXPECT_NEAR(r.a.values.median, std::exp(r.a.values.mu), 1e-9);

  // The exponential: theta is the total time over the failures, and its
  // bounds are gamma + theta y e^(+-z/sqrt(r)) at y = -ln(1 - F).
  auto e = familyState(DistKindCode::Exponential);
  e->FitMethod = FitMethodCode::MaximumLikelihood;
  e->BoundsShown = true;
  const Analysed x = analyse(*e, censored, false);
  double total = 0;
  for (const R &row : censored) total += row.value;
  const double theta = total / 17, y = -std::log(0.9), z = 1.6448536269514722;
  EXPECT_NEAR(x.a.values.sigma, theta, 1e-6 * theta);  // the line is held as singles
  EXPECT_NEAR(x.a.blife.value, theta * y, 1e-9 * theta);
  EXPECT_NEAR(x.a.blife.lower, theta * y * std::exp(-z / std::sqrt(17.0)), 1e-6 * theta);
  EXPECT_NEAR(x.a.blife.upper, theta * y * std::exp(z / std::sqrt(17.0)), 1e-6 * theta);
}

// Least squares regresses the value on the family's own variate of the
// plotting positions (Benard's here, worked out in the test): a free line
// for the normal and logistic, one through the origin for the exponential
// (gamma 0), in both directions of regression.
TEST(FamilyMainPaper, LeastSquaresInTheFamilysVariate) {
  const std::vector<double> t = {31, 47, 55, 68, 74, 90, 104, 121, 150};
  const double n = static_cast<double>(t.size());
  for (const std::int16_t dist : {DistKindCode::Normal, DistKindCode::Logistic, DistKindCode::Exponential}) {
    for (const bool yOnX : {false, true}) {
      SCOPED_TRACE(testing::Message() << "dist " << dist << (yOnX ? " y on x" : " x on y"));
      auto s = familyState(dist, DataFormatCode::Complete);
      s->Ranks = RanksCode::Benard;
      s->Regression = yOnX ? RegressionCode::YOnX : RegressionCode::XOnY;
      const Analysed r = analyse(*s, failures(t), false);
      ASSERT_TRUE(r.vars.LineFormed);
      std::vector<double> y;
      for (size_t i = 0; i < t.size(); ++i) {
        const double F = (static_cast<double>(i) + 1 - 0.3) / (n + 0.4);
        y.push_back(dist == DistKindCode::Normal     ? normalPoint(F)
                    : dist == DistKindCode::Logistic ? std::log(F / (1 - F))
                                                     : -std::log(1 - F));
      }
      double mu = 0, sigma = 0;
      if (dist == DistKindCode::Exponential) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < t.size(); ++i) {
          xy += t[i] * y[i];
          xx += t[i] * t[i];
          yy += y[i] * y[i];
        }
        sigma = yOnX ? xx / xy : xy / yy;
      } else {
        double mx = 0, my = 0;
        for (size_t i = 0; i < t.size(); ++i) {
          mx += t[i] / n;
          my += y[i] / n;
        }
        double sxy = 0, sxx = 0, syy = 0;
        for (size_t i = 0; i < t.size(); ++i) {
          sxy += (t[i] - mx) * (y[i] - my);
          sxx += (t[i] - mx) * (t[i] - mx);
          syy += (y[i] - my) * (y[i] - my);
        }
        sigma = yOnX ? sxx / sxy : sxy / syy;
        mu = mx - sigma * my;
      }
      EXPECT_NEAR(r.a.values.sigma, sigma, 1e-5 * sigma);
      EXPECT_NEAR(r.a.values.mu, mu, 1e-5 * (std::fabs(mu) + sigma));
      // The B10 life lies on that line.
      const double y10 = dist == DistKindCode::Logistic      ? std::log(0.1 / 0.9)
                         : dist == DistKindCode::Exponential ? -std::log(0.9)
                                                             : -1.2815515655446004;
      EXPECT_NEAR(r.a.blife.value, mu + sigma * y10, 1e-4 * sigma);
    }
  }
}

// A^2 against the normal fit, with D'Agostino and Stephens's p-values (the
// table's upper points of A^2 (1 + 0.75/n + 2.25/n^2): 0.631 at 10 %,
// 0.752 at 5 %, 0.873 at 2.5 %, 1.035 at 1 %); the logistic and exponential
// papers give A^2 alone.
TEST(FamilyMainPaper, AndersonDarlingOfTheFamilies) {
  const double n = 1e9;  // the modification then vanishes
  EXPECT_NEAR(normalAndersonDarlingPValue(0.631, n), 0.10, 0.002);
  EXPECT_NEAR(normalAndersonDarlingPValue(0.752, n), 0.05, 0.001);
  EXPECT_NEAR(normalAndersonDarlingPValue(0.873, n), 0.025, 0.001);
  EXPECT_NEAR(normalAndersonDarlingPValue(1.035, n), 0.01, 0.0005);
  EXPECT_GT(normalAndersonDarlingPValue(0.1, 20), 0.9);

  const std::vector<R> bearings = failures(test::kBallBearings);
  for (const std::int16_t dist : {DistKindCode::Normal, DistKindCode::Logistic, DistKindCode::Exponential}) {
    auto s = familyState(dist, DataFormatCode::Complete);
    s->FitMethod = FitMethodCode::MaximumLikelihood;
    const Analysed r = analyse(*s, bearings, false);
    ASSERT_TRUE(r.a.ad.applicable) << dist;
    // A^2 written out from the fitted distribution function.
    const FamilyFit f = fitFamily(r.a.rows, false, {familyOfScale(probabilityScaleOf(*s)), false});
    std::vector<double> sorted = test::kBallBearings;
    std::sort(sorted.begin(), sorted.end());
    const double m = static_cast<double>(sorted.size());
    double a2 = -m;
    for (size_t i = 0; i < sorted.size(); ++i) {
      const double Fi = std::exp(f.logCdf(sorted[i]));
      const double Fj = std::exp(f.logCdf(sorted[sorted.size() - 1 - i]));
      a2 -= (2 * static_cast<double>(i) + 1) / m * (std::log(Fi) + std::log1p(-Fj));
    }
    EXPECT_NEAR(r.a.ad.a2, a2, 1e-6 * a2) << dist;
    EXPECT_EQ(r.a.ad.hasP, dist == DistKindCode::Normal) << dist;
  }
}
