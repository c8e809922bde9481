// The GEV fit: against the published fit of Port Pirie's sea levels, and
// against a brute-force search of a log-likelihood written out here on its
// own (Nelder-Mead, no derivatives), for the estimate and for the profile
// bounds.

#include "ReferenceData.h"
#include "analysis/Gev.h"
#include "analysis/MaxLikelihood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

using namespace velk;

namespace {

std::vector<Observation> exact(const std::vector<double> &values, double sign = 1) {
  std::vector<Observation> obs;
  for (const double v : values) obs.push_back({sign * v, sign * v, 1});
  return obs;
}

// ln G(z) = -t and the log density of z, written from the definition.
double logT(double z, double mu, double sigma, double xi) {
  const double w = (z - mu) / sigma;
  if (std::fabs(xi) < 1e-12) return -w;
  const double a = 1 + xi * w;
  return a > 0 ? -std::log(a) / xi : std::numeric_limits<double>::quiet_NaN();
}
// Observations of z: exact, or censored above a (z > a).
double bruteLogLikelihood(const std::vector<Observation> &obs, double mu, double sigma, double xi) {
  if (!(sigma > 0)) return -HUGE_VAL;
  double l = 0;
  for (const Observation &o : obs) {
    const double lt = logT(o.low, mu, sigma, xi);
    if (std::isnan(lt)) {
      // Beyond the support: impossible for an exact value or below an
      // upper end; certain above a lower end.
      if (o.low == o.high || xi < 0) return -HUGE_VAL;
      continue;
    }
    const double t = std::exp(lt);
    if (o.low == o.high) {
      l += o.weight * (-std::log(sigma) + (xi + 1) * lt - t);
    } else {
      l += o.weight * std::log(1 - std::exp(-t));
    }
  }
  return l;
}

// Nelder-Mead maximization of f from x0, restarted until it stays put.
template <size_t N>
std::array<double, N> nelderMead(const std::function<double(const std::array<double, N> &)> &f,
                                 std::array<double, N> x0, double step) {
  for (int restart = 0; restart < 8; ++restart) {
    std::array<std::array<double, N>, N + 1> p;
    p.fill(x0);
    for (size_t i = 0; i < N; ++i) p[i + 1][i] += step;
    std::array<double, N + 1> v;
    for (size_t i = 0; i <= N; ++i) v[i] = f(p[i]);
    for (int it = 0; it < 4000; ++it) {
      std::array<size_t, N + 1> order;
      for (size_t i = 0; i <= N; ++i) order[i] = i;
      std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] > v[b]; });
      const size_t best = order[0], worst = order[N];
      if (std::fabs(v[best] - v[worst]) < 1e-13) break;
      std::array<double, N> c{};
      for (size_t i = 0; i < N; ++i)
        for (size_t k = 0; k < N; ++k) c[k] += p[order[i]][k] / N;
      const auto along = [&](double t) {
        std::array<double, N> x;
        for (size_t k = 0; k < N; ++k) x[k] = c[k] + t * (p[worst][k] - c[k]);
        return x;
      };
      const auto r = along(-1);
      const double vr = f(r);
      if (vr > v[best]) {
        const auto e = along(-2);
        const double ve = f(e);
        if (ve > vr) {
          p[worst] = e, v[worst] = ve;
        } else {
          p[worst] = r, v[worst] = vr;
        }
      } else if (vr > v[order[N - 1]]) {
        p[worst] = r, v[worst] = vr;
      } else {
        const auto k = along(0.5);
        const double vk = f(k);
        if (vk > v[worst]) {
          p[worst] = k, v[worst] = vk;
        } else {
          for (size_t i = 1; i <= N; ++i) {
            for (size_t m = 0; m < N; ++m) p[order[i]][m] = p[best][m] + 0.5 * (p[order[i]][m] - p[best][m]);
            v[order[i]] = f(p[order[i]]);
          }
        }
      }
    }
    const size_t top = static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin());
    if (p[top] == x0) break;
    x0 = p[top];
    step *= 0.1;
  }
  return x0;
}

double chiSquareOne(double confidence) {
  const double z = twoSidedNormalPoint(confidence);
  return z * z;
}

}  // namespace

// S. Coles, An Introduction to Statistical Modeling of Extreme Values
// (Springer 2001), section 3.4.1: the GEV fit of the Port Pirie annual
// maxima, (mu, sigma, xi) = (3.87, 0.198, -0.050), maximised log-likelihood
// 4.34 against 4.22 for the Gumbel fit; the 95 % interval of xi from its
// standard error 0.098, [-0.242, 0.142]; the 10- and 100-year return
// levels 4.30 and 4.69, the latter with the interval [4.38, 5.00].
TEST(GevFit, MatchesThePublishedPortPirieFit) {
  const GevFit f = fitGevObservations(exact(test::kPortPirie), false, {true, false, 0.95});
  ASSERT_TRUE(f.ok);
  EXPECT_NEAR(f.mu, 3.87, 0.005);
  EXPECT_NEAR(f.sigma, 0.198, 0.0005);
  EXPECT_NEAR(f.xi, -0.050, 0.0005);
  EXPECT_NEAR(f.logLikelihood, 4.34, 0.005);
  EXPECT_NEAR(f.gumbelLogLikelihood, 4.22, 0.005);
  EXPECT_NEAR(f.deviance, 2 * (f.logLikelihood - f.gumbelLogLikelihood), 1e-12);
  EXPECT_NEAR(f.pValue, std::erfc(std::sqrt(f.deviance / 2)), 1e-12);
  EXPECT_GT(f.pValue, 0.5);  // the straight line is not rejected
  EXPECT_NEAR(f.shape.lower, -0.242, 0.001);
  EXPECT_NEAR(f.shape.upper, 0.142, 0.001);
  EXPECT_NEAR(gevReturnLevel(f, 10).value, 4.30, 0.005);
  const BoundedValue r100 = gevReturnLevel(f, 100);
  EXPECT_NEAR(r100.value, 4.69, 0.005);
  EXPECT_NEAR(r100.lower, 4.38, 0.005);
  EXPECT_NEAR(r100.upper, 5.00, 0.005);
}

// The estimate is the maximum a derivative-free search finds on the
// log-likelihood written out above, and each profile bound is where the
// search's own profile falls by the chi-square point: for xi, and for the
// return levels (mu = z_T - sigma y(xi)). Complete maxima, and maxima
// with censored rows.
TEST(GevFit, AgreesWithABruteForceSearchAndItsProfiles) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> sample;
  for (int i = 0; i < 40; ++i) sample.push_back(50 + 8 * (std::pow(-std::log(u(rng)), -0.2) - 1) / 0.2);
  std::vector<Observation> censored = exact(sample);
  for (int i = 0; i < 6; ++i) censored[static_cast<size_t>(i)].high = HUGE_VAL;
  for (const auto &obs : {exact(sample), exact(test::kPortPirie), censored}) {
    const double q = chiSquareOne(0.9);
    const GevFit f = fitGevObservations(obs, false, {true, true, 0.9});
    ASSERT_TRUE(f.ok);
    const auto full = [&](const std::array<double, 3> &p) {
      return bruteLogLikelihood(obs, p[0], p[1], p[2]);
    };
    const auto top = nelderMead<3>(full, {f.mu * 1.01, f.sigma * 0.9, f.xi + 0.05}, 0.1 * f.sigma);
    EXPECT_NEAR(full(top), f.logLikelihood, 1e-7);
    EXPECT_NEAR(top[2], f.xi, 2e-3);
    EXPECT_NEAR(bruteLogLikelihood(obs, f.mu, f.sigma, f.xi), f.logLikelihood, 1e-9);
    // xi held at 0 is the two-parameter fit.
    const MlFit line = fitObservations(obs, false, false);
    EXPECT_NEAR(f.gumbelLogLikelihood, line.logLikelihood, 1e-8);
    EXPECT_NEAR(gevProfileOfShape(f, 0), line.logLikelihood, 1e-8);

    for (const double xi : {f.shape.lower, f.shape.upper}) {
      ASSERT_TRUE(std::isfinite(xi));
      const auto held = [&](const std::array<double, 2> &p) {
        return bruteLogLikelihood(obs, p[0], p[1], xi);
      };
      const auto at = nelderMead<2>(held, {f.mu, f.sigma}, 0.1 * f.sigma);
      EXPECT_NEAR(2 * (f.logLikelihood - held(at)), q, 2e-4) << xi;
    }
    double previous = -HUGE_VAL;
    for (const double period : {10.0, 100.0}) {
      const BoundedValue r = gevReturnLevel(f, period);
      EXPECT_GT(r.value, previous);
      previous = r.value;
      EXPECT_LT(r.lower, r.value);
      EXPECT_GT(r.upper, r.value);
      const double L = std::log(-std::log(1 - 1 / period));
      for (const double z : {r.lower, r.upper}) {
        const auto held = [&](const std::array<double, 2> &p) {
          const double y = std::fabs(p[1]) < 1e-12 ? -L : std::expm1(-p[1] * L) / p[1];
          return bruteLogLikelihood(obs, z - p[0] * y, p[0], p[1]);
        };
        // The estimate's (sigma, xi) may put a value outside the support
        // once z_T moves: start from the best point of a small grid.
        std::array<double, 2> start{f.sigma, f.xi};
        for (const double s : {0.5, 0.7, 1.0, 1.4, 2.0}) {
          for (const double xi : {-0.4, -0.2, 0.0, 0.2, 0.4}) {
            if (held({s * f.sigma, f.xi + xi}) > held(start)) start = {s * f.sigma, f.xi + xi};
          }
        }
        const auto at = nelderMead<2>(held, start, 0.05);
        EXPECT_NEAR(2 * (f.logLikelihood - held(at)), q, 2e-4) << period << " " << z;
      }
    }
  }
}

// A level of minima is the GEV of the negated values: the same shape, and
// return levels fallen below once in T blocks, their bounds mirrored.
TEST(GevFit, MinimaAreTheMaximaOfTheNegatedValues) {
  for (const bool profile : {false, true}) {
    const GevFit up = fitGevObservations(exact(test::kPortPirie), false, {true, profile, 0.95});
    const GevFit down = fitGevObservations(exact(test::kPortPirie, -1), true, {true, profile, 0.95});
    ASSERT_TRUE(up.ok && down.ok);
    EXPECT_NEAR(down.xi, up.xi, 1e-9);
    EXPECT_NEAR(down.logLikelihood, up.logLikelihood, 1e-9);
    for (const double period : {2.0, 50.0}) {
      const BoundedValue a = gevReturnLevel(up, period), b = gevReturnLevel(down, period);
      EXPECT_NEAR(b.value, -a.value, 1e-9);
      EXPECT_NEAR(b.lower, -a.upper, 1e-6);
      EXPECT_NEAR(b.upper, -a.lower, 1e-6);
    }
    // On the paper: F = G(z) on both papers, 1 - G(z) on the life-data one.
    const double F = 0.9;
    EXPECT_NEAR(gevValueAtPaper(up, F), gevReturnLevel(up, 10).value, 1e-9);
    EXPECT_NEAR(gevValueAtPaper(down, F), gevReturnLevel(down, 10).value, 1e-9);
  }
}

// What has no GEV fit says why, and nothing it gives is a number.
TEST(GevFit, RefusesLevelsWithoutAMaximum) {
  const struct {
    std::vector<double> values;
    GevRefusal why;
  } cases[] = {
      {{5, 5, 5, 5, 5}, GevRefusal::TooFewFailures},
      {{1, 2, 1, 2, 2}, GevRefusal::TooFewFailures},
      // Ten values at the top: the likelihood grows without bound as the
      // upper end closes on them (xi below -1).
      {{1, 4, 6, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, GevRefusal::NoMaximum},
  };
  for (const auto &c : cases) {
    const GevFit f = fitGevObservations(exact(c.values), false, {true, true, 0.9});
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.refusal, c.why);
    EXPECT_TRUE(std::isnan(gevReturnLevel(f, 10).value));
    EXPECT_TRUE(std::isnan(gevValueAtPaper(f, 0.5)));
  }
  const std::vector<LevelRow> rows = {{1, 1, false}, {2, 1, false}, {4, 1, false}};
  EXPECT_EQ(fitGev(rows, {false, false, true, ProbabilityScale::Ranking}, {}).refusal, GevRefusal::LogPaper);
}
