#include "analysis/GoodnessOfFit.h"
#include "analysis/LifeDistributions.h"
#include "analysis/MaxLikelihood.h"
#include "analysis/PlottingPositions.h"

#include "ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <vector>

using namespace velk;

namespace {

using test::kBallBearings;

std::vector<LevelRow> failuresAt(const std::vector<double> &values) {
  std::vector<LevelRow> rows;
  for (double v : values) rows.push_back({v, 1, false});
  return rows;
}

FamilyModel model(LifeFamily f, bool log, ThresholdKind t = ThresholdKind::None, double gamma = 0) {
  return {f, log, t, gamma};
}

// ---------------------------------------------------------------------------
// An independent computation: each family's distribution written out
// plainly, the log-likelihood of life-data rows summed term by term, and its
// maximum found by Nelder-Mead over (mu, ln sigma).

double plainCdf(LifeFamily f, double w) {
  switch (f) {
    case LifeFamily::LargestEv:
      return std::exp(-std::exp(-w));
    case LifeFamily::SmallestEv:
    case LifeFamily::Exponential:
      return 1 - std::exp(-std::exp(w));
    case LifeFamily::Normal:
      return 0.5 * std::erfc(-w / std::sqrt(2.0));
    case LifeFamily::Logistic:
      return 1 / (1 + std::exp(-w));
  }
  return 0;
}

double plainPdf(LifeFamily f, double w) {
  switch (f) {
    case LifeFamily::LargestEv:
      return std::exp(-w - std::exp(-w));
    case LifeFamily::SmallestEv:
    case LifeFamily::Exponential:
      return std::exp(w - std::exp(w));
    case LifeFamily::Normal:
      return std::exp(-0.5 * w * w) / std::sqrt(2 * std::numbers::pi);
    case LifeFamily::Logistic:
      return std::exp(-w) / ((1 + std::exp(-w)) * (1 + std::exp(-w)));
  }
  return 0;
}

// Rows read as life data; in interval data a failure lies between the
// nearest smaller value and its own.
double plainLogLik(const std::vector<LevelRow> &rows, bool interval, LifeFamily f, bool log, double gamma,
                   double mu, double sigma) {
  std::set<double> distinct;
  for (const LevelRow &r : rows) distinct.insert(r.value);
  auto v = [&](double x) { return log ? std::log(x - gamma) : x - gamma; };
  auto F = [&](double x) { return plainCdf(f, (v(x) - mu) / sigma); };
  double l = 0;
  for (const LevelRow &r : rows) {
    const double c = static_cast<double>(r.count);
    if (r.censored) {
      l += c * std::log(1 - F(r.value));
    } else if (interval) {
      const auto it = distinct.find(r.value);
      const double low = it == distinct.begin() ? 0 : F(*std::prev(it));
      l += c * std::log(F(r.value) - low);
    } else {
      const double w = (v(r.value) - mu) / sigma;
      double density = plainPdf(f, w) / sigma;
      if (log) density /= r.value - gamma;
      l += c * std::log(density);
    }
  }
  return l;
}

// Maximises g over two variables from a start, with restarts.
std::vector<double> nelderMead(const std::function<double(const std::vector<double> &)> &g,
                               std::vector<double> x0, double step) {
  const size_t n = x0.size();
  for (int restart = 0; restart < 4; ++restart) {
    std::vector<std::vector<double>> s(n + 1, x0);
    for (size_t i = 0; i < n; ++i) s[i + 1][i] += step;
    std::vector<double> fs(n + 1);
    for (size_t i = 0; i <= n; ++i) fs[i] = -g(s[i]);
    for (int it = 0; it < 4000; ++it) {
      std::vector<size_t> order(n + 1);
      for (size_t i = 0; i <= n; ++i) order[i] = i;
      std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fs[a] < fs[b]; });
      const size_t best = order[0], worst = order[n];
      if (fs[worst] - fs[best] < 1e-13 * (1 + std::fabs(fs[best]))) break;
      std::vector<double> c(n, 0);
      for (size_t i = 0; i <= n; ++i)
        if (i != worst)
          for (size_t k = 0; k < n; ++k) c[k] += s[i][k] / n;
      auto along = [&](double t) {
        std::vector<double> p(n);
        for (size_t k = 0; k < n; ++k) p[k] = c[k] + t * (s[worst][k] - c[k]);
        return p;
      };
      const std::vector<double> r = along(-1);
      const double fr = -g(r);
      if (fr < fs[best]) {
        const std::vector<double> e = along(-2);
        const double fe = -g(e);
        s[worst] = fe < fr ? e : r;
        fs[worst] = std::min(fe, fr);
      } else if (fr < fs[order[n - 1]]) {
        s[worst] = r;
        fs[worst] = fr;
      } else {
        const std::vector<double> k = along(0.5);
        const double fk = -g(k);
        if (fk < fs[worst]) {
          s[worst] = k;
          fs[worst] = fk;
        } else {
          for (size_t i = 0; i <= n; ++i) {
            if (i == best) continue;
            for (size_t d = 0; d < n; ++d) s[i][d] = s[best][d] + 0.5 * (s[i][d] - s[best][d]);
            fs[i] = -g(s[i]);
          }
        }
      }
    }
    x0 = s[std::min_element(fs.begin(), fs.end()) - fs.begin()];
    step *= 0.1;
  }
  return x0;
}

struct PlainFit {
  double mu, sigma, l;
};
PlainFit plainFit(const std::vector<LevelRow> &rows, bool interval, LifeFamily f, bool log, double gamma,
                  double mu0, double sigma0) {
  auto g = [&](const std::vector<double> &p) {
    const double l = plainLogLik(rows, interval, f, log, gamma, p[0], std::exp(p[1]));
    return std::isfinite(l) ? l : -1e300;
  };
  const std::vector<double> best = nelderMead(g, {mu0, std::log(sigma0)}, 0.3);
  return {best[0], std::exp(best[1]), g(best)};
}

// A seeded life test: n units from a Weibull of shape 1.8, scale 100, each
// censored at its own random time with the chance `censoring`.
std::vector<LevelRow> randomLifeTest(int n, double censoring, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<LevelRow> rows;
  for (int i = 0; i < n; ++i) {
    const double t = 100 * std::pow(-std::log(1 - u(gen)), 1 / 1.8);
    if (u(gen) < censoring) {
      rows.push_back({std::round(t * u(gen) * 100) / 100 + 0.01, 1, true});
    } else {
      rows.push_back({std::round(t * 100) / 100 + 0.01, 1, false});
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------

TEST(LifeDistributionsPublished, BallBearings) {
  const std::vector<LevelRow> rows = failuresAt(kBallBearings);
  const double n = static_cast<double>(kBallBearings.size());
  // Lognormal: Lawless (Statistical Models and Methods for Lifetime Data)
  // gives mu = 4.150, sigma = 0.522 for ln t; complete data have the closed
  // form mean and root mean square deviation of ln t.
  double m = 0, q = 0, sumLn = 0;
  for (double x : kBallBearings) {
    m += std::log(x) / n;
    sumLn += std::log(x);
  }
  for (double x : kBallBearings) q += (std::log(x) - m) * (std::log(x) - m) / n;
  const FamilyFit lognormal = fitFamily(rows, false, model(LifeFamily::Normal, true));
  ASSERT_TRUE(lognormal.ok);
  EXPECT_NEAR(lognormal.mu, 4.150, 0.0005);
  EXPECT_NEAR(lognormal.sigma, 0.522, 0.0005);
  EXPECT_NEAR(lognormal.mu, m, 1e-9);
  EXPECT_NEAR(lognormal.sigma, std::sqrt(q), 1e-9);
  // Its log-likelihood in t: -n/2 (ln 2 pi sigma^2 + 1) - sum ln t.
  EXPECT_NEAR(lognormal.logLikelihood, -n / 2 * (std::log(2 * std::numbers::pi * q) + 1) - sumLn, 1e-8);
  EXPECT_EQ(lognormal.parameters, 2);
  EXPECT_EQ(lognormal.items, 23);

  // Normal: the mean and the root mean square deviation.
  double mean = 0, var = 0;
  for (double x : kBallBearings) mean += x / n;
  for (double x : kBallBearings) var += (x - mean) * (x - mean) / n;
  const FamilyFit normal = fitFamily(rows, false, model(LifeFamily::Normal, false));
  ASSERT_TRUE(normal.ok);
  EXPECT_NEAR(normal.mu, mean, 1e-9);
  EXPECT_NEAR(normal.sigma, std::sqrt(var), 1e-8);

  // Exponential from 0: theta is the mean life.
  const FamilyFit expo =
      fitFamily(rows, false, model(LifeFamily::Exponential, false, ThresholdKind::Given, 0));
  ASSERT_TRUE(expo.ok);
  EXPECT_NEAR(expo.sigma, mean, 1e-8);
  EXPECT_EQ(expo.mu, 0);
  EXPECT_EQ(expo.parameters, 1);
  EXPECT_NEAR(expo.logLikelihood, -n * std::log(mean) - n, 1e-8);

  // Weibull: Lawless's beta = 2.102, eta = 81.88, and the extreme-value
  // families on both axes the same as the paper's own fit (separate code).
  const FamilyFit weibull = fitFamily(rows, false, model(LifeFamily::SmallestEv, true));
  ASSERT_TRUE(weibull.ok);
  EXPECT_NEAR(1 / weibull.sigma, 2.102, 0.0005);
  EXPECT_NEAR(std::exp(weibull.mu), 81.88, 0.005);
  for (const bool minimum : {false, true}) {
    for (const bool log : {false, true}) {
      const MlFit paper = fitLevel(
          rows,
          MlSetup{minimum, false, log, minimum ? ProbabilityScale::LifeData : ProbabilityScale::Ranking});
      const FamilyFit f =
          fitFamily(rows, false, model(minimum ? LifeFamily::SmallestEv : LifeFamily::LargestEv, log));
      ASSERT_TRUE(paper.ok && f.ok) << minimum << log;
      EXPECT_NEAR(f.mu, paper.u, 1e-7 * (1 + std::fabs(paper.u))) << minimum << log;
      EXPECT_NEAR(f.sigma, 1 / paper.alpha, 1e-7 / paper.alpha) << minimum << log;
      EXPECT_NEAR(f.logLikelihood, paper.logLikelihood, 1e-7) << minimum << log;
    }
  }
}

// Censored and interval levels of several sizes: each family's fit against
// the plain log-likelihood maximised by Nelder-Mead.
TEST(LifeDistributions, AgreeWithAPlainMaximisation) {
  struct Case {
    int n;
    double censoring;
    bool interval;
  };
  for (const Case c :
       {Case{8, 0.0, false}, Case{25, 0.3, false}, Case{120, 0.5, false}, Case{40, 0.0, true}}) {
    std::vector<LevelRow> rows = randomLifeTest(c.n, c.censoring, 17u + static_cast<unsigned>(c.n));
    if (c.interval) {
      // Inspections every 25: the failures counted at each inspection.
      for (LevelRow &r : rows) r.value = 25 * std::ceil(r.value / 25);
    }
    for (const LifeFamily f :
         {LifeFamily::LargestEv, LifeFamily::SmallestEv, LifeFamily::Normal, LifeFamily::Logistic}) {
      for (const bool log : {false, true}) {
        const FamilyFit fit = fitFamily(rows, c.interval, model(f, log));
        const std::string what = std::to_string(c.n) + " family " + std::to_string(static_cast<int>(f)) +
                                 (log ? " log" : " linear");
        ASSERT_TRUE(fit.ok) << what;
        const PlainFit plain = plainFit(rows, c.interval, f, log, 0, fit.mu * 1.05, fit.sigma * 1.2);
        // The fit's maximum is at least as high as the plain one's, and the
        // same place.
        EXPECT_GE(fit.logLikelihood, plain.l - 1e-7) << what;
        EXPECT_NEAR(fit.logLikelihood, plainLogLik(rows, c.interval, f, log, 0, fit.mu, fit.sigma), 1e-8)
            << what;
        EXPECT_NEAR(fit.mu, plain.mu, 1e-4 * (std::fabs(plain.mu) + plain.sigma)) << what;
        EXPECT_NEAR(fit.sigma, plain.sigma, 1e-4 * plain.sigma) << what;
      }
    }
  }
}

TEST(LifeDistributions, ExponentialIsTotalTimeOverFailures) {
  // With right censoring and a threshold: theta = sum (t - gamma) / r.
  std::vector<LevelRow> rows = randomLifeTest(30, 0.4, 5);
  rows.push_back({40, 3, false});
  for (const double gamma : {0.0, 0.005}) {
    double total = 0, r = 0;
    for (const LevelRow &row : rows) {
      total += static_cast<double>(row.count) * (row.value - gamma);
      if (!row.censored) r += static_cast<double>(row.count);
    }
    const FamilyFit f =
        fitFamily(rows, false, model(LifeFamily::Exponential, false, ThresholdKind::Given, gamma));
    ASSERT_TRUE(f.ok);
    EXPECT_NEAR(f.sigma, total / r, 1e-9 * total / r);
    EXPECT_EQ(f.mu, gamma);
    EXPECT_NEAR(f.logLikelihood, -r * std::log(total / r) - r, 1e-8);
    EXPECT_NEAR(std::exp(f.logSurvival(gamma + f.sigma)), std::exp(-1.0), 1e-12);
  }
}

// The threshold by maximum likelihood against a profile of our own: the
// lognormal's closed form at each threshold (complete data), the paper's
// own Weibull fit of t - gamma, each maximised over gamma by golden section.
TEST(LifeDistributions, FittedThresholdAgreesWithItsProfile) {
  std::mt19937_64 gen(2026);
  std::normal_distribution<double> z(0, 1);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> lognormalSample, weibullSample;
  for (int i = 0; i < 60; ++i) {
    lognormalSample.push_back(200 + std::exp(4 + 0.4 * z(gen)));
    weibullSample.push_back(200 + 50 * std::pow(-std::log(1 - u(gen)), 1 / 2.5));
  }
  auto lognormalProfile = [&](double gamma) {
    const double n = static_cast<double>(lognormalSample.size());
    double m = 0, q = 0, s = 0;
    for (double x : lognormalSample) m += std::log(x - gamma) / n;
    for (double x : lognormalSample) {
      q += (std::log(x - gamma) - m) * (std::log(x - gamma) - m) / n;
      s += std::log(x - gamma);
    }
    return -n / 2 * (std::log(2 * std::numbers::pi * q) + 1) - s;
  };
  auto weibullProfile = [&](double gamma) {
    std::vector<LevelRow> rows;
    for (double x : weibullSample) rows.push_back({x - gamma, 1, false});
    return fitLevel(rows, MlSetup{true, false, true, ProbabilityScale::LifeData}).logLikelihood;
  };
  auto golden = [](const std::function<double(double)> &g, double lo, double hi) {
    const double r = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200; ++i) {
      const double a = hi - r * (hi - lo), b = lo + r * (hi - lo);
      (g(a) < g(b) ? lo : hi) = g(a) < g(b) ? a : b;
    }
    return 0.5 * (lo + hi);
  };
  struct Case {
    const std::vector<double> &sample;
    LifeFamily family;
    std::function<double(double)> profile;
  };
  for (const Case &c : {Case{lognormalSample, LifeFamily::Normal, lognormalProfile},
                        Case{weibullSample, LifeFamily::SmallestEv, weibullProfile}}) {
    const double first = *std::min_element(c.sample.begin(), c.sample.end());
    const FamilyFit f = fitFamily(failuresAt(c.sample), false, model(c.family, true, ThresholdKind::Fitted));
    ASSERT_TRUE(f.ok) << static_cast<int>(c.family);
    EXPECT_EQ(f.parameters, 3);
    EXPECT_LT(f.gamma, first);
    // Our own maximum, bracketed around the fit's (the profile has one
    // local maximum there; below the first value it can also rise without
    // bound).
    const double own =
        golden(c.profile, f.gamma - 0.5 * (first - f.gamma), f.gamma + 0.5 * (first - f.gamma));
    EXPECT_NEAR(f.gamma, own, 1e-4 * (first - own)) << static_cast<int>(c.family);
    EXPECT_NEAR(f.logLikelihood, c.profile(own), 1e-7) << static_cast<int>(c.family);
    // The same threshold given: the same fit, with one parameter fewer.
    const FamilyFit given =
        fitFamily(failuresAt(c.sample), false, model(c.family, true, ThresholdKind::Given, f.gamma));
    ASSERT_TRUE(given.ok);
    EXPECT_NEAR(given.logLikelihood, f.logLikelihood, 1e-9);
    EXPECT_EQ(given.parameters, 2);
    // The threshold was drawn at 200.
    EXPECT_NEAR(f.gamma, 200, 40);
  }
}

TEST(LifeDistributions, HostileLevelsAreRefused) {
  struct Case {
    const char *what;
    std::vector<LevelRow> rows;
    FamilyModel model;
    FamilyRefusal refusal;
  };
  const std::vector<Case> cases = {
      {"every row censored",
       {{10, 1, true}, {20, 2, true}},
       model(LifeFamily::Normal, false),
       FamilyRefusal::TooFewFailures},
      {"one failure",
       {{10, 3, false}, {20, 2, true}},
       model(LifeFamily::Logistic, true),
       FamilyRefusal::TooFewFailures},
      {"exponential without a failure",
       {{10, 3, true}},
       model(LifeFamily::Exponential, false),
       FamilyRefusal::TooFewFailures},
      {"a value at zero on the log axis",
       {{0, 1, false}, {20, 1, false}, {30, 1, false}},
       model(LifeFamily::Normal, true),
       FamilyRefusal::NotPositive},
      {"a negative value on the log axis",
       {{-5, 1, false}, {20, 1, false}},
       model(LifeFamily::SmallestEv, true),
       FamilyRefusal::NotPositive},
      {"a threshold at the smallest failure",
       {{10, 1, false}, {20, 1, false}, {30, 1, false}},
       model(LifeFamily::Normal, true, ThresholdKind::Given, 10),
       FamilyRefusal::NotPositive},
      {"exponential threshold above a failure",
       {{10, 1, false}, {20, 1, false}},
       model(LifeFamily::Exponential, false, ThresholdKind::Given, 15),
       FamilyRefusal::NotPositive},
      {"a fitted threshold with two failures",
       {{10, 1, false}, {20, 1, false}, {30, 4, true}},
       model(LifeFamily::SmallestEv, true, ThresholdKind::Fitted),
       FamilyRefusal::TooFewFailures},
      // Evenly spread values: the lognormal's profile rises all the way to
      // the normal it tends to as the threshold falls, and has no maximum.
      {"no local maximum of the threshold", failuresAt({10, 20, 30, 40, 50, 60, 70, 80, 90}),
       model(LifeFamily::Normal, true, ThresholdKind::Fitted), FamilyRefusal::NoThresholdMaximum},
  };
  for (const Case &c : cases) {
    const FamilyFit f = fitFamily(c.rows, false, c.model);
    EXPECT_FALSE(f.ok) << c.what;
    EXPECT_EQ(f.refusal, c.refusal) << c.what;
    EXPECT_FALSE(std::isnan(f.mu) || std::isnan(f.sigma) || std::isnan(f.logLikelihood)) << c.what;
  }
  // The table keeps every family and gives none of them a rank or a NaN.
  for (const RankedFit &r : rankFits({{10, 1, true}, {20, 2, true}}, false)) {
    EXPECT_FALSE(r.fit.ok);
    EXPECT_EQ(r.rank, 0);
    EXPECT_FALSE(r.hasAicc || r.hasAd);
  }
}

TEST(LifeDistributions, RankingByAicc) {
  // Lognormal data: the lognormal (with or without a threshold) ranks
  // first on a large sample.
  std::mt19937_64 gen(7);
  std::normal_distribution<double> z(0, 1);
  std::vector<double> sample;
  for (int i = 0; i < 300; ++i) sample.push_back(std::exp(3 + 0.8 * z(gen)));
  const std::vector<RankedFit> table = rankFits(failuresAt(sample), false);
  ASSERT_EQ(table.size(), 11u);
  EXPECT_EQ(table[0].fit.model.family, LifeFamily::Normal);
  EXPECT_TRUE(table[0].fit.model.logScale);
  const double n = 300;
  for (size_t i = 0; i < table.size(); ++i) {
    const RankedFit &r = table[i];
    if (!r.fit.ok) continue;
    const double k = r.fit.parameters;
    EXPECT_NEAR(r.aicc, -2 * r.fit.logLikelihood + 2 * k + 2 * k * (k + 1) / (n - k - 1), 1e-9);
    EXPECT_NEAR(r.bic, -2 * r.fit.logLikelihood + k * std::log(n), 1e-9);
    EXPECT_EQ(r.rank, static_cast<int>(i) + 1);
    if (i > 0) {
      EXPECT_LE(table[i - 1].aicc, r.aicc);
    }
    EXPECT_TRUE(r.hasAd);
  }
  // Anderson-Darling of the extreme-value fit is the paper's own statistic.
  const auto gumbel = std::find_if(table.begin(), table.end(), [](const RankedFit &r) {
    return r.fit.model.family == LifeFamily::LargestEv && !r.fit.model.logScale;
  });
  ASSERT_NE(gumbel, table.end());
  const MlSetup setup{false, false, false, ProbabilityScale::Ranking};
  const std::vector<LevelRow> rows = failuresAt(sample);
  EXPECT_NEAR(gumbel->ad, andersonDarling(rows, setup, fitLevel(rows, setup)).a2, 1e-6);

  // Four units: AICc needs n > k + 1, so the three-parameter fits have none
  // and no rank; censored data have no Anderson-Darling.
  const std::vector<RankedFit> small =
      rankFits({{12, 1, false}, {19, 1, false}, {25, 1, false}, {40, 1, true}}, false);
  for (const RankedFit &r : small) {
    EXPECT_FALSE(r.hasAd);
    if (r.fit.parameters == 3) {
      EXPECT_FALSE(r.hasAicc);
    }
    EXPECT_EQ(r.rank > 0, r.hasAicc);
  }
}

// Each family's probability scale: its labels at the family's own
// quantiles (standard tables: the normal's 97.5 % point 1.959964, the
// logistic's ln 9 at 90 %), and back.
TEST(FamilyPaper, ProbabilityScales) {
  EXPECT_NEAR(familyVariate(LifeFamily::Normal, 0.975), 1.959963985, 1e-9);
  EXPECT_NEAR(familyVariate(LifeFamily::Normal, 0.5), 0, 1e-12);
  EXPECT_NEAR(familyVariate(LifeFamily::Logistic, 0.9), std::log(9.0), 1e-12);
  EXPECT_NEAR(familyVariate(LifeFamily::Exponential, 1 - std::exp(-1.0)), 1, 1e-12);
  EXPECT_NEAR(familyVariate(LifeFamily::SmallestEv, 1 - std::exp(-1.0)), 0, 1e-12);
  EXPECT_NEAR(familyVariate(LifeFamily::LargestEv, std::exp(-1.0)), 0, 1e-12);
  for (const LifeFamily f : {LifeFamily::LargestEv, LifeFamily::SmallestEv, LifeFamily::Normal,
                             LifeFamily::Logistic, LifeFamily::Exponential}) {
    for (const double F : {1e-6, 0.001, 0.1, 0.5, 0.9, 0.999}) {
      EXPECT_NEAR(familyPosition(f, familyVariate(f, F)), F, 1e-12 * (1 + F))
          << static_cast<int>(f) << ' ' << F;
    }
  }
}

// Life-data positions: Johnson's adjusted ranks worked out here, each
// failure's rank raised by (n + 1 - previous)/(1 + units at risk), and
// the median rank of that rank.
TEST(FamilyPaper, LifeDataPointsFollowJohnsonsRanks) {
  const std::vector<LevelRow> rows = {{560, 1, false},   {215, 1, false},    {402, 1, true},
                                      {380.5, 1, false}, {688.2, 1, false},  {750, 1, true},
                                      {842, 1, false},   {1010.6, 1, false}, {1200, 1, true},
                                      {1376, 1, false},  {1500, 2, true},    {842, 1, true}};
  const std::vector<PaperPoint> points = lifeDataPoints(rows);
  // Ascending: 215 x, 380.5 x, 402 o, 560 x, 688.2 x, 750 o, 842 x, 842 o,
  // 1010.6 x, 1200 o, 1376 x, 1500 o o; 13 units.
  const double n = 13;
  std::vector<double> expected;
  double rank = 0;
  const std::vector<std::pair<double, int>> order = {{215, 13}, {380.5, 12}, {560, 10}, {688.2, 9},
                                                     {842, 7},  {1010.6, 5}, {1376, 3}};
  for (const auto &[value, atRisk] : order) {
    rank += (n + 1 - rank) / (1 + atRisk);
    expected.push_back(rank);
  }
  ASSERT_EQ(points.size(), order.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].value, order[i].first);
    EXPECT_NEAR(points[i].F, medianRank(expected[i], n), 1e-12) << i;
  }
}

// The points of a large sample drawn from each family lie along its
// fitted line on its own paper.
TEST(FamilyPaper, ASampleOfTheFamilyLiesOnItsLine) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> u(0, 1);
  for (const FamilyModel m : {model(LifeFamily::LargestEv, false), model(LifeFamily::SmallestEv, true),
                              model(LifeFamily::Normal, true), model(LifeFamily::Logistic, false),
                              model(LifeFamily::Exponential, false, ThresholdKind::Given, 0),
                              model(LifeFamily::SmallestEv, true, ThresholdKind::Given, 50)}) {
    // Values by inverting the family's own distribution function at
    // uniform fractions: v = 3 + 0.5 y (theta = 20 for the exponential).
    std::vector<LevelRow> rows;
    for (int i = 0; i < 3000; ++i) {
      const double y = familyVariate(m.family, u(gen));
      double x = m.family == LifeFamily::Exponential ? 20 * y : 3 + 0.5 * y;
      if (m.logScale) x = std::exp(x);
      rows.push_back({x + m.gamma, 1, false});
    }
    const FamilyFit fit = fitFamily(rows, false, m);
    ASSERT_TRUE(fit.ok);
    // Each point within four standard errors of its fraction from the
    // line's, and at the line's value for its fraction.
    const double n = static_cast<double>(rows.size());
    double worst = 0;
    for (const PaperPoint &p : lifeDataPoints(rows)) {
      const double onLine = std::exp(fit.logCdf(p.value));
      worst = std::max(worst, std::fabs(p.F - onLine) / (std::sqrt(p.F * (1 - p.F) / n) + 1 / n));
      EXPECT_NEAR(fit.quantile(onLine), p.value, 1e-7 * std::fabs(p.value)) << static_cast<int>(m.family);
    }
    EXPECT_LT(worst, 4) << static_cast<int>(m.family);
  }
}

// Random hostile levels (few rows, ties, heavy censoring, interval data,
// values at or below zero, huge and tiny scales): every family either
// fits with finite numbers and a maximum no plain neighbour beats, or
// says why not; the table ranks exactly the fits with an AICc.
TEST(LifeDistributions, RandomLevelsGiveFitsOrReasonsNeverNaN) {
  std::mt19937_64 gen(99);
  std::uniform_real_distribution<double> u(0, 1);
  int fitted = 0, refused = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const int n = 1 + static_cast<int>(u(gen) * 12);
    const double scale = std::pow(10.0, -3 + 9 * u(gen));
    const bool interval = u(gen) < 0.25;
    std::vector<LevelRow> rows;
    for (int i = 0; i < n; ++i) {
      double v = std::round(scale * (u(gen) < 0.1 ? -u(gen) : 5 * u(gen)) * 4) / 4;
      if (u(gen) < 0.2 && !rows.empty()) v = rows.back().value;  // ties
      rows.push_back({v, 1 + static_cast<std::int64_t>(u(gen) * 3), u(gen) < 0.35});
    }
    for (const RankedFit &r : rankFits(rows, interval)) {
      const FamilyFit &f = r.fit;
      EXPECT_EQ(r.rank > 0, r.hasAicc);
      if (!f.ok) {
        EXPECT_NE(f.refusal, FamilyRefusal::None);
        ++refused;
        continue;
      }
      ++fitted;
      ASSERT_TRUE(std::isfinite(f.mu) && std::isfinite(f.sigma) && f.sigma > 0 &&
                  std::isfinite(f.logLikelihood))
          << trial;
      EXPECT_TRUE(std::isfinite(r.bic));
      if (r.hasAicc) {
        EXPECT_TRUE(std::isfinite(r.aicc));
      }
      if (f.model.family == LifeFamily::Exponential || f.parameters == 3) continue;
      // No nearby point of the plain log-likelihood lies higher.
      const bool log = f.model.logScale;
      for (const double dm : {-1e-3, 1e-3}) {
        for (const double ds : {0.999, 1.001}) {
          const double l =
              plainLogLik(rows, interval, f.model.family, log, 0, f.mu + dm * f.sigma, f.sigma * ds);
          if (std::isfinite(l)) {
            EXPECT_LE(l, f.logLikelihood + 1e-6 * (1 + std::fabs(f.logLikelihood))) << trial;
          }
        }
      }
    }
  }
  // The trials reach both outcomes.
  EXPECT_GT(fitted, 200);
  EXPECT_GT(refused, 50);
}

// The covariance of the estimates and the percentiles' Fisher bounds:
// complete normal data have the exact inverse information sigma^2/n and
// sigma^2/(2n) (no covariance), the exponential 1/r for ln theta, and the
// Weibull of censored data the paper's own fit's covariance (of u and
// alpha = 1/sigma). A fitted threshold gives no bounds.
TEST(LifeDistributions, CovarianceAndFisherBounds) {
  const std::vector<LevelRow> complete = failuresAt(kBallBearings);
  const double n = 23;
  const FamilyFit lognormal = fitFamily(complete, false, model(LifeFamily::Normal, true));
  ASSERT_TRUE(lognormal.ok && lognormal.hasCovariance);
  const double s2 = lognormal.sigma * lognormal.sigma;
  EXPECT_NEAR(lognormal.cov.uu, s2 / n, 1e-9);
  EXPECT_NEAR(lognormal.cov.aa, s2 / (2 * n), 1e-9);
  EXPECT_NEAR(lognormal.cov.ua, 0, 1e-9);
  const Percentile b10 = lognormal.percentile(0.1, 0.9);
  const double y = normalQuantile(0.1), z = 1.6448536269514722;
  const double se = std::sqrt(s2 / n + y * y * s2 / (2 * n));
  EXPECT_NEAR(b10.value, std::exp(lognormal.mu + lognormal.sigma * y), 1e-9);
  EXPECT_NEAR(b10.lower, std::exp(lognormal.mu + lognormal.sigma * y - z * se), 1e-9);
  EXPECT_NEAR(b10.upper, std::exp(lognormal.mu + lognormal.sigma * y + z * se), 1e-9);

  const std::vector<LevelRow> censored = randomLifeTest(40, 0.3, 3);
  double r = 0;
  for (const LevelRow &row : censored) r += row.censored ? 0 : 1;
  const FamilyFit expo =
      fitFamily(censored, false, model(LifeFamily::Exponential, false, ThresholdKind::Given, 0));
  ASSERT_TRUE(expo.ok && expo.hasCovariance);
  EXPECT_NEAR(expo.cov.uu, 1 / r, 1e-9);
  const Percentile e10 = expo.percentile(0.1, 0.9);
  EXPECT_NEAR(e10.lower, expo.sigma * std::exp(-z / std::sqrt(r)) * -std::log(0.9), 1e-9);

  const FamilyFit weibull = fitFamily(censored, false, model(LifeFamily::SmallestEv, true));
  const MlFit paper = fitLevel(censored, MlSetup{true, false, true, ProbabilityScale::LifeData});
  ASSERT_TRUE(weibull.ok && paper.ok);
  const double sg = weibull.sigma;
  EXPECT_NEAR(weibull.cov.uu, paper.cov.uu, 1e-6 * paper.cov.uu);
  EXPECT_NEAR(weibull.cov.aa / (sg * sg * sg * sg), paper.cov.aa, 1e-6 * paper.cov.aa);
  EXPECT_NEAR(std::fabs(weibull.cov.ua) / (sg * sg), std::fabs(paper.cov.ua), 1e-6 * std::fabs(paper.cov.ua));
  const Percentile w10 = weibull.percentile(0.1, 0.9), p10 = bLife(paper, 10, 0.9);
  EXPECT_NEAR(w10.lower, p10.lower, 1e-6 * p10.lower);
  EXPECT_NEAR(w10.upper, p10.upper, 1e-6 * p10.upper);

  const FamilyFit threshold =
      fitFamily(complete, false, model(LifeFamily::SmallestEv, true, ThresholdKind::Fitted));
  ASSERT_TRUE(threshold.ok);
  EXPECT_FALSE(threshold.hasCovariance);
  const Percentile t10 = threshold.percentile(0.1, 0.9);
  EXPECT_EQ(t10.lower, t10.value);
}

}  // namespace
