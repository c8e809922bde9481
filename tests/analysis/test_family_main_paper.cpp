// The life families (normal, logistic, exponential) on the plot's own paper:
// the level's analysis as the plot and the report run it, checked against
// the family fits, closed forms worked out here and published values.

#include "ReferenceData.h"
#include "TestState.h"
#include "analysis/GoodnessOfFit.h"
#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LifeDistributions.h"
#include "analysis/LikelihoodRatio.h"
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

namespace {

// The log-likelihoods of v written out here, censored units beyond their
// value (the Jacobian, the same at every parameter, left out).
struct Unit {
  double v;
  bool censored;
};
double normalLogLik(const std::vector<Unit> &d, double mu, double sigma) {
  double l = 0;
  for (const Unit &u : d) {
    const double w = (u.v - mu) / sigma;
    l += u.censored ? std::log(0.5 * std::erfc(w / std::sqrt(2.0)))
                    : -std::log(sigma) - 0.5 * std::log(2 * std::numbers::pi) - 0.5 * w * w;
  }
  return l;
}
double logisticLogLik(const std::vector<Unit> &d, double mu, double sigma) {
  double l = 0;
  for (const Unit &u : d) {
    const double w = (u.v - mu) / sigma;
    l += u.censored ? -std::log1p(std::exp(w)) : -std::log(sigma) - w - 2 * std::log1p(std::exp(-w));
  }
  return l;
}

// The likelihood-ratio bounds of the percentile v_p = mu + sigma z, solved
// on the profile here: for each v_p the largest log-likelihood over sigma
// (mu = v_p - sigma z; unimodal in 1/sigma, found by golden sections),
// and the v_p on either side of the estimate where it falls by chi2/2.
template <class L>
std::pair<double, double> profileBounds(const L &logLik, double mu, double sigma, double z, double drop) {
  const auto profile = [&](double vp) {
    double lo = std::log(1e-3 / sigma), hi = std::log(1e3 / sigma);
    const double g = (std::sqrt(5.0) - 1) / 2;
    const auto at = [&](double lb) { return logLik(vp - std::exp(-lb) * z, std::exp(-lb)); };
    for (int k = 0; k < 200; ++k) {
      const double c = hi - g * (hi - lo), e = lo + g * (hi - lo);
      (at(c) > at(e) ? hi : lo) = at(c) > at(e) ? e : c;
    }
    return at((lo + hi) / 2);
  };
  const double vHat = mu + sigma * z, target = logLik(mu, sigma) - drop;
  double ends[2];
  for (int side = 0; side < 2; ++side) {
    double in = vHat, out = vHat + (side == 0 ? -1 : 1) * sigma;
    while (profile(out) > target) out += out - in;
    for (int k = 0; k < 100; ++k) {
      const double mid = (in + out) / 2;
      (profile(mid) > target ? in : out) = mid;
    }
    ends[side] = (in + out) / 2;
  }
  return {ends[0], ends[1]};
}

}  // namespace

// Likelihood-ratio bounds on the families' papers are the profile's: the
// lognormal of the ball bearings, a censored logistic level, and the
// exponential, whose one parameter has the interval {-r ln theta - T/theta
// >= max - chi2/2}. The joint region's boundary lies where the
// log-likelihood has fallen by its drop.
TEST(FamilyMainPaper, LikelihoodRatioBoundsOnTheProfile) {
  const double drop = 1.6448536269514722 * 1.6448536269514722 / 2;
  const std::vector<R> bearings = failures(test::kBallBearings);
  std::vector<R> censored = bearings;
  for (size_t i = 17; i < censored.size(); ++i) censored[i].mark = QStringLiteral("o");
  struct Case {
    const char *name;
    std::int16_t dist;
    bool logX;
    const std::vector<R> &rows;
  };
  const Case cases[] = {{"lognormal", DistKindCode::Normal, true, bearings},
                        {"logistic, censored", DistKindCode::Logistic, false, censored}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto s = familyState(c.dist);
    s->FitMethod = FitMethodCode::MaximumLikelihood;
    s->BoundsShown = true;
    s->BoundsMethod = BoundsMethodCode::LikelihoodRatio;
    const Analysed r = analyse(*s, c.rows, c.logX);
    ASSERT_TRUE(r.a.lrRegion);
    ASSERT_TRUE(r.a.blife.ok && r.a.blifeBounds);
    std::vector<Unit> d;
    for (const R &row : c.rows)
      d.push_back(
          {c.logX ? std::log(double(row.value)) : double(row.value), row.mark == QStringLiteral("o")});
    const auto logLik = [&](double mu, double sigma) {
      return c.dist == DistKindCode::Normal ? normalLogLik(d, mu, sigma) : logisticLogLik(d, mu, sigma);
    };
    const double z = c.dist == DistKindCode::Normal ? -1.2815515655446004 : std::log(0.1 / 0.9);
    const double mu = r.a.ml.u, sigma = 1 / r.a.ml.alpha;
    const auto [lo, hi] = profileBounds(logLik, mu, sigma, z, drop);
    const auto toT = [&](double v) { return c.logX ? std::exp(v) : v; };
    EXPECT_NEAR(r.a.blife.lower, toT(lo), 1e-6 * r.a.blife.value);
    EXPECT_NEAR(r.a.blife.upper, toT(hi), 1e-6 * r.a.blife.value);
    // Wider than nothing, and not Fisher's (the profile is not symmetric).
    EXPECT_LT(r.a.blife.lower, r.a.blife.value);
    EXPECT_GT(r.a.blife.upper, r.a.blife.value);

    const LikelihoodRegion region(levelObservations(r.a.rows, r.a.setup), r.a.ml, drop);
    ASSERT_TRUE(region.ok());
    const double lmax = logLik(mu, sigma);
    int points = 0;
    for (const auto &p : region.boundary(16)) {
      ASSERT_TRUE(p);
      EXPECT_NEAR(logLik(p->u, 1 / p->alpha), lmax - drop, 1e-7);
      ++points;
    }
    EXPECT_EQ(points, 16);
  }

  auto s = familyState(DistKindCode::Exponential);
  s->FitMethod = FitMethodCode::MaximumLikelihood;
  s->BoundsShown = true;
  s->BoundsMethod = BoundsMethodCode::LikelihoodRatio;
  const Analysed r = analyse(*s, censored, false);
  ASSERT_TRUE(r.a.lrRegion && r.a.blife.ok && r.a.blifeBounds);
  double total = 0;
  for (const R &row : censored) total += row.value;
  const double failed = 17, thetaHat = total / failed, y = -std::log(0.9);
  const auto l = [&](double theta) { return -failed * std::log(theta) - total / theta; };
  double ends[2];
  for (int side = 0; side < 2; ++side) {
    double in = thetaHat, out = side == 0 ? thetaHat / 4 : thetaHat * 4;
    for (int k = 0; k < 200; ++k) {
      const double mid = (in + out) / 2;
      (l(mid) > l(thetaHat) - drop ? in : out) = mid;
    }
    ends[side] = in;
  }
  EXPECT_NEAR(r.a.blife.value, thetaHat * y, 1e-6 * thetaHat);
  EXPECT_NEAR(r.a.blife.lower, ends[0] * y, 1e-6 * thetaHat);
  EXPECT_NEAR(r.a.blife.upper, ends[1] * y, 1e-6 * thetaHat);
  EXPECT_TRUE(LikelihoodRegion(levelObservations(r.a.rows, r.a.setup), r.a.ml, drop).boundary(8).empty());
}

// Pivotal bounds on the families' papers, against the exact distributions
// the simulations estimate: for a complete normal sample the median's
// bounds are the mean +- t s/sqrt(n) (t of n - 1 degrees of freedom; the
// tables' t 0.95,9 = 1.833), and for a complete exponential one theta's are
// 2T/chi2 of 2n degrees of freedom (chi2 0.95,20 = 31.410, 0.05,20 =
// 10.851). Monte-Carlo error is a few per cent at 2000 simulations.
TEST(FamilyMainPaper, PivotalBoundsAgainstTheExactPivots) {
  const std::vector<double> t = {31, 47, 55, 68, 74, 90, 104, 121, 150, 163};
  const double n = static_cast<double>(t.size());
  double mean = 0, ss = 0;
  for (const double v : t) mean += v / n;
  for (const double v : t) ss += (v - mean) * (v - mean);
  const double sd = std::sqrt(ss / (n - 1));

  auto s = familyState(DistKindCode::Normal, DataFormatCode::Complete);
  s->FitMethod = FitMethodCode::MaximumLikelihood;
  s->BoundsShown = true;
  s->BoundsMethod = BoundsMethodCode::Pivotal;
  s->BLifePercent = 50;
  const Analysed r = analyse(*s, failures(t), false);
  ASSERT_TRUE(r.a.pivotal.ok);
  ASSERT_TRUE(r.a.blife.ok && r.a.blifeBounds);
  const double half = 1.833 * sd / std::sqrt(n);
  EXPECT_NEAR(r.a.blife.value, mean, 1e-6 * mean);
  EXPECT_NEAR(mean - r.a.blife.lower, half, 0.08 * half);
  EXPECT_NEAR(r.a.blife.upper - mean, half, 0.08 * half);

  auto e = familyState(DistKindCode::Exponential, DataFormatCode::Complete);
  e->FitMethod = FitMethodCode::MaximumLikelihood;
  e->BoundsShown = true;
  e->BoundsMethod = BoundsMethodCode::Pivotal;
  const Analysed x = analyse(*e, failures(t), false);
  ASSERT_TRUE(x.a.pivotal.ok && x.a.blifeBounds);
  const double total = mean * n, y = -std::log(0.9);
  EXPECT_NEAR(x.a.blife.lower, 2 * total / 31.410 * y, 0.08 * 2 * total / 31.410 * y);
  EXPECT_NEAR(x.a.blife.upper, 2 * total / 10.851 * y, 0.08 * 2 * total / 10.851 * y);

  // Least squares refits the exponential's line through its threshold as
  // the paper does: every refit's line passes through (0, 0).
  e->FitMethod = FitMethodCode::LeastSquares;
  const Analysed lsq = analyse(*e, failures(t), false);
  ASSERT_TRUE(lsq.a.pivotal.ok);
  for (const auto &[a, b] : lsq.a.pivotal.refits) ASSERT_EQ(a, 0) << b;
  EXPECT_LT(lsq.a.blife.lower, lsq.a.blife.value);
  EXPECT_GT(lsq.a.blife.upper, lsq.a.blife.value);
}

// The level comparison on the families' papers, against closed forms of
// complete normal samples (each fit's sigma^2 the mean square about its
// mean; with one shape the pooled within-level mean square) and of
// exponential ones (theta = T/r; one parameter, so no test of one shape).
TEST(FamilyMainPaper, LevelComparisonInClosedForm) {
  const std::vector<std::vector<double>> levels = {
      {31, 47, 55, 68, 74, 90}, {52, 66, 80, 95, 101, 130, 141}, {40, 61, 72, 88, 120}};
  const auto normalMax = [](double n, double ss) {
    return -n / 2 * std::log(2 * std::numbers::pi * ss / n) - n / 2;
  };
  for (const std::int16_t dist : {DistKindCode::Normal, DistKindCode::Exponential}) {
    SCOPED_TRACE(dist);
    auto s = familyState(dist, DataFormatCode::Complete);
    std::vector<LevelSample> samples;
    double separate = 0, within = 0, n = 0, sum = 0;
    std::vector<double> all;
    for (size_t i = 0; i < levels.size(); ++i) {
      LevelSample sample{static_cast<int>(i + 1), {}, mlSetupOf(*s, false)};
      double m = 0;
      for (const double v : levels[i]) {
        sample.rows.push_back({v, 1, false, false});
        m += v / static_cast<double>(levels[i].size());
        all.push_back(v);
      }
      double ss = 0;
      for (const double v : levels[i]) ss += (v - m) * (v - m);
      const double k = static_cast<double>(levels[i].size());
      separate += dist == DistKindCode::Normal ? normalMax(k, ss) : -k * std::log(m) - k;
      within += ss;
      n += k;
      sum += m * k;
      samples.push_back(sample);
    }
    double pooledSs = 0;
    for (const double v : all) pooledSs += (v - sum / n) * (v - sum / n);
    const double pooled = dist == DistKindCode::Normal ? normalMax(n, pooledSs) : -n * std::log(sum / n) - n;
    const LevelComparison c = compareLevels(samples);
    ASSERT_EQ(c.levels.size(), 3u);
    EXPECT_NEAR(c.separateLogLikelihood, separate, 1e-7 * std::fabs(separate));
    EXPECT_NEAR(c.pooledLogLikelihood, pooled, 1e-7 * std::fabs(pooled));
    ASSERT_TRUE(c.sameDistribution.ok);
    EXPECT_NEAR(c.sameDistribution.statistic, 2 * (separate - pooled), 1e-6);
    EXPECT_EQ(c.sameDistribution.df, dist == DistKindCode::Normal ? 4 : 2);
    if (dist == DistKindCode::Normal) {
      ASSERT_TRUE(c.sameShape.ok);
      const double common = normalMax(n, within);
      EXPECT_NEAR(c.commonShapeLogLikelihood, common, 1e-7 * std::fabs(common));
      EXPECT_EQ(c.sameShape.df, 2);
    } else {
      EXPECT_FALSE(c.sameShape.ok);
    }
  }
}
