#include "analysis/LikelihoodRatio.h"

#include "analysis/LifeDistributions.h"
#include "analysis/MlDetail.h"
#include "analysis/PlottingPositions.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace velk {

using namespace mldetail;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Q(a, x), the regularized upper incomplete gamma function: the series of
// P(a, x) below x = a + 1, where it converges fast and Q is not small, the
// continued fraction of Q above (evaluated by Lentz's method).
double upperGammaQ(double a, double x) {
  if (!(x > 0)) return 1;
  if (std::isinf(x)) return 0;
  const double lnFront = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < 10000; ++n) {
      term *= x / (a + n);
      sum += term;
      if (std::fabs(term) < std::fabs(sum) * 1e-17) break;
    }
    return std::clamp(1 - std::exp(lnFront) * sum, 0.0, 1.0);
  }
  constexpr double tiny = 1e-300;
  double bn = x + 1 - a;
  double c = 1 / tiny;
  double d = 1 / bn;
  double h = d;
  for (int i = 1; i < 10000; ++i) {
    const double an = -i * (i - a);
    bn += 2;
    d = an * d + bn;
    if (std::fabs(d) < tiny) d = tiny;
    c = bn + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1) < 1e-16) break;
  }
  return std::clamp(std::exp(lnFront) * h, 0.0, 1.0);
}

// The log-likelihood and its derivatives in a = mu/sigma, b = 1/sigma,
// from those in (mu, sigma) by the chain rule (mu = a/b, sigma = 1/b).
struct AbEval {
  double l = -kInf;
  double ga = 0, gb = 0;
  double haa = 0, hab = 0, hbb = 0;
  bool finite = false;
};

AbEval evalAB(ProbabilityScale scale, const std::vector<ZObs> &obs, double a, double b, bool derivatives) {
  AbEval r;
  if (!(b > 0) || !std::isfinite(a) || !std::isfinite(b)) return r;
  const Eval e = evaluateOn(scale, obs, a / b, 1 / b, derivatives);
  if (!e.finite) return r;
  r.finite = true;
  r.l = e.l;
  if (!derivatives) return r;
  const double b2 = b * b;
  const double b3 = b2 * b;
  r.ga = e.gm / b;
  r.gb = -(a * e.gm + e.gs) / b2;
  r.haa = e.hmm / b2;
  r.hab = -(a * e.hmm + e.hms) / b3 - e.gm / b2;
  r.hbb = (a * a * e.hmm + 2 * a * e.hms + e.hss) / (b2 * b2) + 2 * (a * e.gm + e.gs) / b3;
  if (!(std::isfinite(r.ga) && std::isfinite(r.gb) && std::isfinite(r.haa) && std::isfinite(r.hab) &&
        std::isfinite(r.hbb))) {
    r.finite = false;
  }
  return r;
}

// Maximizes the sum of the log-likelihoods of several groups of
// observations, each with a location a_i of its own and one b shared, by
// Newton steps (the Hessian is an arrow: each a_i meets only b) halved
// until the sum rises. The sum is concave, so the steps cannot cycle.
// Returns the maximum, or NaN when no finite one is found.
double maximizeSharedScale(ProbabilityScale scale, const std::vector<std::vector<ZObs>> &groups,
                           std::vector<double> &a, double &b) {
  const size_t k = groups.size();
  auto total = [&](const std::vector<double> &aa, double bb) {
    double l = 0;
    for (size_t i = 0; i < k; ++i) {
      const AbEval e = evalAB(scale, groups[i], aa[i], bb, false);
      if (!e.finite) return -kInf;
      l += e.l;
    }
    return l;
  };
  std::vector<AbEval> ev(k);
  std::vector<double> da(k), trial(k);
  double l = total(a, b);
  if (!std::isfinite(l)) return kNaN;
  for (int it = 0; it < 300; ++it) {
    double gB = 0, gamma = 0;
    for (size_t i = 0; i < k; ++i) {
      ev[i] = evalAB(scale, groups[i], a[i], b, true);
      if (!ev[i].finite) return kNaN;
      gB += ev[i].gb;
      gamma -= ev[i].hbb;
    }
    // Solve (-H) d = g by eliminating the a_i.
    double schur = gamma, rhs = gB;
    bool definite = true;
    for (size_t i = 0; i < k; ++i) {
      const double alpha = -ev[i].haa;
      if (!(alpha > 0)) {
        definite = false;
        break;
      }
      schur -= ev[i].hab * ev[i].hab / alpha;
      rhs -= -ev[i].hab * ev[i].ga / alpha;
    }
    double db;
    if (definite && schur > 0) {
      db = rhs / schur;
      for (size_t i = 0; i < k; ++i) da[i] = (ev[i].ga + ev[i].hab * db) / -ev[i].haa;
    } else {
      // Not definite at this point (far from the maximum): a gradient step.
      db = gB;
      for (size_t i = 0; i < k; ++i) da[i] = ev[i].ga;
    }
    double decrement = gB * db;
    for (size_t i = 0; i < k; ++i) decrement += ev[i].ga * da[i];
    if (!(decrement > 1e-13)) break;
    double step = 1;
    bool moved = false;
    while (step > 1e-14) {
      const double nb = b + step * db;
      if (nb > 0) {
        for (size_t i = 0; i < k; ++i) trial[i] = a[i] + step * da[i];
        const double nl = total(trial, nb);
        if (std::isfinite(nl) && nl >= l + 1e-4 * step * decrement) {
          a = trial;
          b = nb;
          l = nl;
          moved = true;
          break;
        }
      }
      step /= 2;
    }
    if (!moved) break;
  }
  return l;
}

// The exponential with its threshold gamma given has one parameter,
// mu = ln theta, on v = ln(x - gamma) (the smallest extreme value with
// sigma = 1; toVariable takes the observations there).
double exponentialLogLikelihood(const std::vector<ZObs> &v, double mu) {
  const Eval e = evaluateOn(ProbabilityScale::Exponential, v, mu, 1, false);
  return e.finite ? e.l : -kInf;
}

// The maximum of the exponential's log-likelihood over mu, from mu; NaN
// where there is none.
double exponentialMaximum(const std::vector<ZObs> &v, double &mu) {
  int iterations = 0;
  const Eval e = maximizeExponential(v, mu, iterations);
  return e.finite && e.hmm < 0 ? e.l : kNaN;
}

// Where the exponential's log-likelihood, concave in mu, falls to the
// target on the side `sign` of its maximum muHat: the crossing is
// bracketed by doubling steps and bisected. nullopt when it stays above
// the target as far as a number reaches (the side is open).
std::optional<double> exponentialEnd(const std::vector<ZObs> &v, double muHat, double target, double start,
                                     int sign) {
  double inside = muHat;
  double step = start > 0 && std::isfinite(start) ? start : 1;
  double outside = muHat + sign * step;
  for (int k = 0; exponentialLogLikelihood(v, outside) >= target; ++k) {
    if (k > 60) return std::nullopt;
    inside = outside;
    step *= 2;
    outside = muHat + sign * step;
  }
  for (int k = 0; k < 200 && std::fabs(outside - inside) > 1e-14 * std::max(1.0, std::fabs(muHat)); ++k) {
    const double mid = 0.5 * (inside + outside);
    (exponentialLogLikelihood(v, mid) >= target ? inside : outside) = mid;
  }
  return 0.5 * (inside + outside);
}

}  // namespace

double chiSquaredSurvival(double x, double df) {
  if (!(df > 0) || std::isnan(x)) return kNaN;
  return upperGammaQ(df / 2, x / 2);
}

double chiSquaredQuantile1(double confidence) {
  const double z = twoSidedNormalPoint(confidence);
  return z * z;
}

double chiSquaredQuantile2(double confidence) {
  if (!(confidence > 0 && confidence < 1)) return 0;
  return -2 * std::log1p(-confidence);
}

// ---------------------------------------------------------------------------
// The region of one level.

// A point of the standardized parameter plane (a, b), b = 1/sigma and
// a = mu/sigma in the standardized terms of z.
struct AB {
  double a = 0, b = 0;
  // The point r along direction d from here.
  AB along(const AB &d, double r) const { return {a + r * d.a, b + r * d.b}; }
};

// The directions of the rays from the maximum: (aCos cos t, bCos cos t +
// bSin sin t), the Cholesky factor of the covariance there, so that for a
// quadratic log-likelihood every ray leaves at the same distance
// sqrt(2 drop).
struct RayBasis {
  double aCos = 0, bCos = 0, bSin = 0;
  AB at(double theta) const {
    return {aCos * std::cos(theta), bCos * std::cos(theta) + bSin * std::sin(theta)};
  }
};

// The profile log-likelihood of a percentile: its value, the b that
// reaches it and dl/da there.
struct ProfilePoint {
  double l = 0;
  double b = 0;
  double ga = 0;
};

// The extreme of a percentile over the boundary and where it is reached.
struct BoundaryExtreme {
  double t = 0;
  AB at;
};

struct LikelihoodRegion::Impl {
  bool ok = false;
  MlFit fit;
  std::vector<ZObs> obs;  // standardized z
  Standardized st;
  double drop = 0;
  AB peak;  // the maximum
  double lmax = 0;
  double target = 0;
  RayBasis basis;

  struct Ray {
    bool closed = false;
    double r = 0;
    // An open ray: where it crosses b = 0 (percentiles run off to an
    // infinity of the sign of a + e there), or, when it runs off at a
    // finite b, the sign of its direction in a.
    bool towardZero = false;
    double aAtZero = 0;
    double aDirection = 0;
  };
  std::vector<Ray> rays;
  bool allClosed = false;
  // The exponential: one parameter, mu = ln theta, whose bounds are the
  // ends of the interval {l(mu) >= target} (gamma is given).
  bool oneParameter = false;
  double muHat = 0;
  std::optional<double> muEnd[2];
  // Trigonometric interpolation of the ray length r(theta) when every ray
  // closes: r(t) = sum c_k e^(ikt).
  std::vector<std::complex<double>> coef;
  // The boundary sampled densely from it (or the closed rays alone).
  std::vector<double> denseA, denseB, denseTheta;

  bool polishMaximum() {
    for (int it = 0; it < 50; ++it) {
      const AbEval e = evalAB(fit.paperScale, obs, peak.a, peak.b, true);
      if (!e.finite) return false;
      const double p = -e.haa, q = -e.hab, s = -e.hbb;
      const double det = p * s - q * q;
      if (!(p > 0) || !(det > 0)) return false;
      const double da = (s * e.ga - q * e.gb) / det;
      const double db = (p * e.gb - q * e.ga) / det;
      const double decrement = e.ga * da + e.gb * db;
      if (!(decrement > 1e-15)) break;
      double step = 1;
      bool moved = false;
      while (step > 1e-12) {
        const AbEval t = evalAB(fit.paperScale, obs, peak.a + step * da, peak.b + step * db, false);
        if (t.finite && t.l >= e.l) {
          peak.a += step * da;
          peak.b += step * db;
          moved = true;
          break;
        }
        step /= 2;
      }
      if (!moved) break;
    }
    const AbEval e = evalAB(fit.paperScale, obs, peak.a, peak.b, true);
    if (!e.finite) return false;
    lmax = e.l;
    const double p = -e.haa, q = -e.hab, s = -e.hbb;
    const double det = p * s - q * q;
    if (!(p > 0) || !(det > 0)) return false;
    // Covariance = inverse of the information, then its Cholesky factor.
    const double c00 = s / det, c01 = -q / det, c11 = p / det;
    basis.aCos = std::sqrt(c00);
    basis.bCos = c01 / basis.aCos;
    basis.bSin = std::sqrt(std::max(0.0, c11 - basis.bCos * basis.bCos));
    return basis.aCos > 0 && basis.bSin > 0 && std::isfinite(basis.bCos);
  }

  // Where the ray of angle theta leaves the region, starting the search
  // at rStart: Newton steps on the log-likelihood along the ray kept
  // inside a bracket (the log-likelihood falls along the ray, concave).
  Ray trace(double theta, double rStart) const {
    const AB d = basis.at(theta);
    Ray ray;
    double lo = 0;
    double hi = kInf;
    const double hiZero = d.b < 0 ? peak.b / -d.b : kInf;  // b reaches 0 there
    hi = hiZero;
    double r = rStart > 0 ? rStart : std::sqrt(2 * drop);
    if (r >= hi) r = 0.5 * hi;
    const double tolerance = 1e-11 * (1 + std::fabs(lmax));
    for (int it = 0; it < 400; ++it) {
      const AB at = peak.along(d, r);
      const AbEval e = evalAB(fit.paperScale, obs, at.a, at.b, true);
      const double f = e.finite ? e.l - target : -kInf;
      if (f > 0) {
        lo = r;
      } else {
        hi = r;
      }
      if (e.finite && std::fabs(f) <= tolerance) {
        ray.closed = true;
        ray.r = r;
        return ray;
      }
      if (std::isfinite(hi) && hi < hiZero && hi - lo <= 1e-14 * hi) {
        ray.closed = true;
        ray.r = 0.5 * (lo + hi);
        return ray;
      }
      if (std::isfinite(hiZero) && hi == hiZero && hiZero - lo <= 1e-12 * hiZero) {
        ray.towardZero = true;
        ray.aAtZero = peak.along(d, hiZero).a;
        return ray;
      }
      if (std::isinf(hi) && r > 1e9) {
        ray.aDirection = d.a;
        return ray;
      }
      const double slope = e.finite ? e.ga * d.a + e.gb * d.b : kNaN;
      double next = slope < 0 ? r - f / slope : kNaN;
      if (!(next > lo && next < hi)) next = std::isinf(hi) ? 2 * r : 0.5 * (lo + hi);
      r = next;
    }
    return ray;
  }

  void traceAll(int n) {
    rays.assign(static_cast<size_t>(n), Ray{});
    double r = std::sqrt(2 * drop);
    allClosed = true;
    for (int k = 0; k < n; ++k) {
      rays[static_cast<size_t>(k)] = trace(2 * std::numbers::pi * k / n, r);
      if (rays[static_cast<size_t>(k)].closed) {
        r = rays[static_cast<size_t>(k)].r;
      } else {
        allClosed = false;
      }
    }
    if (allClosed) {
      coef.assign(static_cast<size_t>(n), {});
      for (int j = 0; j < n; ++j) {
        std::complex<double> sum = 0;
        for (int k = 0; k < n; ++k) {
          sum += rays[static_cast<size_t>(k)].r * std::polar(1.0, -2 * std::numbers::pi * j * k / n);
        }
        coef[static_cast<size_t>(j)] = sum / static_cast<double>(n);
      }
      const int m = 8 * n;
      for (int k = 0; k < m; ++k) {
        const double theta = 2 * std::numbers::pi * k / m;
        const AB at = pointAt(theta);
        denseA.push_back(at.a);
        denseB.push_back(at.b);
        denseTheta.push_back(theta);
      }
    } else {
      for (int k = 0; k < n; ++k) {
        if (!rays[static_cast<size_t>(k)].closed) continue;
        const double theta = 2 * std::numbers::pi * k / n;
        const AB at = peak.along(basis.at(theta), rays[static_cast<size_t>(k)].r);
        denseA.push_back(at.a);
        denseB.push_back(at.b);
        denseTheta.push_back(theta);
      }
    }
  }

  // The interpolated boundary point at theta (every ray closed).
  AB pointAt(double theta) const {
    const int n = static_cast<int>(coef.size());
    // Real trigonometric interpolant: the symmetric sum of the frequencies
    // -n/2 .. n/2, the Nyquist term halved.
    double r = coef[0].real();
    for (int j = 1; j <= n / 2; ++j) {
      const std::complex<double> c = coef[static_cast<size_t>(j)];
      double term = 2 * (c.real() * std::cos(j * theta) - c.imag() * std::sin(j * theta));
      if (2 * j == n) term /= 2;
      r += term;
    }
    return peak.along(basis.at(theta), r);
  }

  // The extreme of t = (a + e)/b over the boundary: sign +1 the largest,
  // -1 the smallest.
  BoundaryExtreme extreme(double e, int sign) const {
    size_t best = 0;
    double bestValue = -kInf;
    for (size_t j = 0; j < denseA.size(); ++j) {
      const double v = sign * (denseA[j] + e) / denseB[j];
      if (v > bestValue) {
        bestValue = v;
        best = j;
      }
    }
    AB at{denseA[best], denseB[best]};
    if (allClosed) {
      // Golden-section search between the neighbours of the best sample.
      const double h = 2 * std::numbers::pi / static_cast<double>(denseA.size());
      double x0 = denseTheta[best] - h, x1 = denseTheta[best] + h;
      auto value = [&](double theta) {
        const AB p = pointAt(theta);
        return sign * (p.a + e) / p.b;
      };
      const double g = (std::sqrt(5.0) - 1) / 2;
      double c = x1 - g * (x1 - x0), d = x0 + g * (x1 - x0);
      double fc = value(c), fd = value(d);
      for (int it = 0; it < 40; ++it) {
        if (fc > fd) {
          x1 = d;
          d = c;
          fd = fc;
          c = x1 - g * (x1 - x0);
          fc = value(c);
        } else {
          x0 = c;
          c = d;
          fc = fd;
          d = x0 + g * (x1 - x0);
          fd = value(d);
        }
      }
      at = pointAt(0.5 * (x0 + x1));
    }
    return {(at.a + e) / at.b, at};
  }

  // The profile of t: the largest log-likelihood on the line a = t b - e,
  // a concave function of b, by guarded Newton steps from bStart (the
  // maximum's b when it is none).
  ProfilePoint profile(double t, double e, double bStart) const {
    double bb = bStart > 0 ? bStart : peak.b;
    AbEval ev = evalAB(fit.paperScale, obs, t * bb - e, bb, true);
    for (int it = 0; it < 100 && ev.finite; ++it) {
      const double d1 = t * ev.ga + ev.gb;
      const double d2 = t * t * ev.haa + 2 * t * ev.hab + ev.hbb;
      double step = d2 < 0 ? -d1 / d2 : (d1 > 0 ? bb : -0.5 * bb);
      if (bb + step <= 0) step = -0.5 * bb;
      AbEval next;
      while (std::fabs(step) > 1e-15 * bb) {
        next = evalAB(fit.paperScale, obs, t * (bb + step) - e, bb + step, true);
        if (next.finite && next.l >= ev.l - 1e-14 * std::fabs(ev.l)) break;
        step /= 2;
      }
      if (!(std::fabs(step) > 1e-15 * bb) || !next.finite) break;
      bb += step;
      ev = next;
      if (std::fabs(step) <= 1e-13 * bb) break;
    }
    return {ev.finite ? ev.l : -kInf, bb, ev.ga};
  }

  // The bound solved on the profile from the boundary's estimate t0 (at
  // boundary point b): secant-safeguarded Newton steps on
  // profile(t) = target, with d profile/dt = b dl/da (the envelope).
  double exactBound(double e, double t0, double b, int sign) const {
    const double tHat = (peak.a + e) / peak.b;
    double inside = tHat;  // profile above the target
    double outside = sign > 0 ? kInf : -kInf;
    double t = t0;
    double bb = b;
    for (int it = 0; it < 60; ++it) {
      const ProfilePoint profiled = profile(t, e, bb);
      bb = profiled.b;
      const double p = profiled.l;
      const double f = p - target;
      if (std::isfinite(p) && std::fabs(f) <= 1e-12 * (1 + std::fabs(lmax))) return t;
      if (std::isfinite(p) && f > 0) {
        inside = t;
      } else {
        outside = t;
      }
      const double slope = bb * profiled.ga;
      double next = std::isfinite(p) && slope != 0 ? t - f / slope : kNaN;
      const double lo = std::min(inside, outside), hi = std::max(inside, outside);
      if (!(next > lo && next < hi)) {
        next = std::isinf(outside) ? t + (t - tHat) : 0.5 * (inside + outside);
      }
      if (std::fabs(next - t) <= 1e-14 * std::max(1.0, std::fabs(t))) return next;
      t = next;
    }
    return t0;
  }

  // z_p of the standardized t, then x_p in the fit's terms.
  double xOf(double t) const {
    const double z = st.centre + st.spread * t;
    return fit.minimum ? -z : z;
  }
};

LikelihoodRegion::LikelihoodRegion(const std::vector<Observation> &obs, const MlFit &fit, double drop,
                                   int rays)
    : d_(std::make_unique<Impl>()) {
  Impl &d = *d_;
  d.fit = fit;
  d.drop = drop;
  if (!fit.ok || !(drop > 0) || rays < 8) return;
  ZLevel z;
  if (!toMergedZ(obs, fit.minimum, z)) return;
  if (fit.paperScale == ProbabilityScale::Exponential) {
    double jacobian = 0;
    if (fit.logPaper || !toVariable(z.obs, true, fit.u, d.obs, jacobian) || d.obs.empty()) return;
    d.oneParameter = true;
    d.muHat = -std::log(fit.alpha);
    const double lmax = exponentialMaximum(d.obs, d.muHat);
    if (!std::isfinite(lmax)) return;
    d.lmax = lmax;
    d.target = lmax - drop;
    // The first step: the distance at which a quadratic log-likelihood
    // would fall by drop.
    const Eval e = evaluateOn(ProbabilityScale::Exponential, d.obs, d.muHat, 1, true);
    const double start = std::sqrt(2 * drop / -e.hmm);
    for (int side = 0; side < 2; ++side)
      d.muEnd[side] = exponentialEnd(d.obs, d.muHat, d.target, start, side == 0 ? -1 : 1);
    d.ok = true;
    return;
  }
  if (!standardize(z.obs, d.st)) return;
  d.obs = std::move(z.obs);
  const double zMu = fit.minimum ? -fit.u : fit.u;
  const double sigmaS = 1 / (fit.alpha * d.st.spread);
  d.peak.b = 1 / sigmaS;
  d.peak.a = (zMu - d.st.centre) / d.st.spread * d.peak.b;
  if (!d.polishMaximum()) return;
  d.target = d.lmax - drop;
  d.traceAll(rays);
  d.ok = !d.denseA.empty() || !d.allClosed;
}

LikelihoodRegion::~LikelihoodRegion() = default;

bool LikelihoodRegion::ok() const {
  return d_->ok;
}

Percentile LikelihoodRegion::percentile(double F, bool exact) const {
  const Impl &d = *d_;
  Percentile p;
  if (!d.ok || !(F > 0 && F < 1)) return p;
  if (d.oneParameter) {
    // gamma + theta y rises with theta: the interval's ends are the bounds.
    const double y = reducedVariate(ProbabilityScale::Exponential, F);
    const double gamma = d.fit.u;
    p.value = gamma + std::exp(d.muHat) * y;
    if (!std::isfinite(p.value)) return p;
    p.ok = true;
    p.lowerOpen = !d.muEnd[0];
    p.upperOpen = !d.muEnd[1];
    p.lower = p.lowerOpen ? -kInf : gamma + std::exp(*d.muEnd[0]) * y;
    p.upper = p.upperOpen ? kInf : gamma + std::exp(*d.muEnd[1]) * y;
    if (!std::isfinite(p.upper)) {
      p.upperOpen = true;
      p.upper = kInf;
    }
    return p;
  }
  const double dy = percentileVariate(d.fit, F);
  // z_p = mu + sigma e in the terms of z.
  const double e = d.fit.minimum ? -dy : dy;
  // In standardized terms z_p = centre + spread (a + e') / b, with e' the
  // same e (the standardizing shifts mu, not the variate).
  double tBound[2] = {kNaN, kNaN};  // smallest, largest t
  bool open[2] = {false, false};
  for (const Impl::Ray &ray : d.rays) {
    if (ray.closed) continue;
    if (ray.towardZero) {
      open[ray.aAtZero + e > 0 ? 1 : 0] = true;
    } else {
      open[ray.aDirection > 0 ? 1 : 0] = true;
    }
  }
  for (int side = 0; side < 2; ++side) {
    if (open[side] || d.denseA.empty()) {
      open[side] = true;
      continue;
    }
    const int sign = side == 0 ? -1 : 1;
    const BoundaryExtreme extreme = d.extreme(e, sign);
    const double t = exact ? d.exactBound(e, extreme.t, extreme.at.b, sign) : extreme.t;
    tBound[side] = t;
  }
  const double x = d.fit.u + dy / d.fit.alpha;
  // x runs against z on the minimum-value distribution.
  double lowX, highX;
  bool lowOpen, highOpen;
  if (d.fit.minimum) {
    lowX = open[1] ? -kInf : d.xOf(tBound[1]);
    highX = open[0] ? kInf : d.xOf(tBound[0]);
    lowOpen = open[1];
    highOpen = open[0];
  } else {
    lowX = open[0] ? -kInf : d.xOf(tBound[0]);
    highX = open[1] ? kInf : d.xOf(tBound[1]);
    lowOpen = open[0];
    highOpen = open[1];
  }
  double v = x, lo = lowX, hi = highX;
  if (d.fit.logPaper) {
    v = std::exp(v);
    lo = std::exp(lo);
    hi = std::exp(hi);
  }
  // A bound beyond what a number holds is no bound either.
  if (!lowOpen && !(std::isfinite(lo) && (!d.fit.logPaper || lo > 0))) lowOpen = true;
  if (!highOpen && !std::isfinite(hi)) highOpen = true;
  if (!std::isfinite(v)) return p;
  p.ok = true;
  p.value = v;
  p.lower = lowOpen ? (d.fit.logPaper ? 0 : -kInf) : lo;
  p.upper = highOpen ? kInf : hi;
  p.lowerOpen = lowOpen;
  p.upperOpen = highOpen;
  return p;
}

std::vector<std::optional<LikelihoodRegion::Point>> LikelihoodRegion::boundary(int n) const {
  const Impl &d = *d_;
  std::vector<std::optional<Point>> points;
  // One parameter has an interval, not a region of two.
  if (!d.ok || n < 1 || d.oneParameter) return points;
  double r = std::sqrt(2 * d.drop);
  for (int k = 0; k < n; ++k) {
    const double theta = 2 * std::numbers::pi * k / n;
    const Impl::Ray ray = d.trace(theta, r);
    if (!ray.closed) {
      points.emplace_back(std::nullopt);
      continue;
    }
    r = ray.r;
    const AB at = d.peak.along(d.basis.at(theta), r);
    const double zMu = d.st.centre + d.st.spread * at.a / at.b;
    const double sigma = d.st.spread / at.b;
    points.emplace_back(Point{d.fit.minimum ? -zMu : zMu, 1 / sigma});
  }
  return points;
}

Percentile lrPercentileAt(const std::vector<Observation> &obs, const MlFit &fit, double F,
                          double confidence) {
  const LikelihoodRegion region(obs, fit, chiSquaredQuantile1(confidence) / 2, 32);
  return region.percentile(F, true);
}

// ---------------------------------------------------------------------------
// Comparing levels.

namespace {

// The exponential's levels: one parameter each, theta, on one given
// threshold. Only the test of one distribution is formed (k - 1 degrees of
// freedom); every level's shape is 1.
LevelComparison compareExponentialLevels(const std::vector<LevelSample> &samples) {
  LevelComparison out;
  std::vector<ZObs> all;
  double separate = 0, jacobian = 0, muMean = 0;
  for (const LevelSample &s : samples) {
    const MlFit fit = fitPaperFamily(s.rows, s.setup);
    if (!fit.ok) continue;
    ZLevel z;
    std::vector<ZObs> v;
    double levelJacobian = 0;
    if (!toMergedZ(levelObservations(s.rows, s.setup), false, z) ||
        !toVariable(z.obs, true, fit.u, v, levelJacobian) || v.empty())
      continue;
    // The fit's maximum is in the values' own units already; the pooled
    // one is formed on v and takes the levels' Jacobians.
    separate += fit.logLikelihood;
    jacobian += levelJacobian;
    muMean -= std::log(fit.alpha);
    all.insert(all.end(), v.begin(), v.end());
    out.levels.push_back(s.level);
  }
  const size_t k = out.levels.size();
  if (k < 2) return out;
  double mu = muMean / static_cast<double>(k);
  const double pooled = exponentialMaximum(all, mu);
  out.separateLogLikelihood = separate;
  if (std::isfinite(pooled)) {
    out.pooledLogLikelihood = pooled + jacobian;
    out.sameDistribution.ok = true;
    out.sameDistribution.statistic = std::max(0.0, 2 * (separate - out.pooledLogLikelihood));
    out.sameDistribution.df = static_cast<int>(k) - 1;
    out.sameDistribution.p = chiSquaredSurvival(out.sameDistribution.statistic, out.sameDistribution.df);
  }
  return out;
}

}  // namespace

LevelComparison compareLevels(const std::vector<LevelSample> &samples) {
  if (samples.empty()) return {};
  // Every level is on the one paper of the settings.
  const ProbabilityScale scale = samples.front().setup.paperScale;
  if (scale == ProbabilityScale::Exponential) return compareExponentialLevels(samples);
  const bool family = isLifeFamily(scale);
  LevelComparison out;
  struct Fitted {
    std::vector<ZObs> obs;
    MlFit fit;
    double jacobian = 0;
    double exactWeight = 0;
  };
  std::vector<Fitted> fitted;
  std::vector<Observation> all;
  std::vector<LevelRow> allRows;
  MlSetup pooledSetup;
  bool minimum = false;
  for (const LevelSample &s : samples) {
    const MlFit fit = family ? fitPaperFamily(s.rows, s.setup) : fitLevel(s.rows, s.setup);
    if (!fit.ok) continue;
    const std::vector<Observation> obs = levelObservations(s.rows, s.setup);
    ZLevel z;
    if (!toMergedZ(obs, s.setup.minimum, z)) continue;
    Fitted f;
    f.obs = std::move(z.obs);
    f.fit = fit;
    for (const Observation &o : obs) {
      if (o.low == o.high && o.weight > 0) {
        f.exactWeight += o.weight;
        if (s.setup.logPaper) f.jacobian -= o.weight * o.low;
      }
    }
    minimum = s.setup.minimum;
    all.insert(all.end(), obs.begin(), obs.end());
    allRows.insert(allRows.end(), s.rows.begin(), s.rows.end());
    pooledSetup = s.setup;
    fitted.push_back(std::move(f));
    out.levels.push_back(s.level);
  }
  const size_t k = fitted.size();
  if (k < 2) return out;

  // One standardization for every level, so that the three models are
  // compared on the same terms.
  ZLevel pooledZ;
  Standardized st;
  if (!toMergedZ(all, minimum, pooledZ) || !standardize(pooledZ.obs, st)) return out;
  double jacobian = 0, exactWeight = 0;
  std::vector<std::vector<ZObs>> groups;
  std::vector<double> aSep(k), bSep(k);
  double separate = 0;
  for (size_t i = 0; i < k; ++i) {
    Fitted &f = fitted[i];
    standardizeWith(f.obs, st);
    jacobian += f.jacobian;
    exactWeight += f.exactWeight;
    const double zMu = minimum ? -f.fit.u : f.fit.u;
    std::vector<double> a{(zMu - st.centre) * f.fit.alpha};  // mu_s / sigma_s
    double b = st.spread * f.fit.alpha;
    const double l = maximizeSharedScale(scale, {f.obs}, a, b);
    if (!std::isfinite(l)) return out;
    aSep[i] = a[0];
    bSep[i] = b;
    separate += l;
    groups.push_back(f.obs);
  }

  // Every level from one distribution: the pooled observations' fit,
  // started where the separate fits are on average.
  double bMean = 0, muMean = 0;
  for (size_t i = 0; i < k; ++i) {
    bMean += bSep[i] / static_cast<double>(k);
    muMean += aSep[i] / bSep[i] / static_cast<double>(k);
  }
  std::vector<double> aPool{muMean * bMean};
  double bPool = bMean;
  double pooled = maximizeSharedScale(scale, {pooledZ.obs}, aPool, bPool);
  if (!std::isfinite(pooled)) {
    const MlFit pf = family ? fitPaperFamily(allRows, pooledSetup) : fitObservations(all, minimum, false);
    if (pf.ok) {
      aPool = {((minimum ? -pf.u : pf.u) - st.centre) * pf.alpha};
      bPool = st.spread * pf.alpha;
      pooled = maximizeSharedScale(scale, {pooledZ.obs}, aPool, bPool);
    }
  }

  // Every level with one shape: the levels' own locations, one b.
  std::vector<double> aCommon(k);
  for (size_t i = 0; i < k; ++i) aCommon[i] = aSep[i] / bSep[i] * bMean;
  double bCommon = bMean;
  const double common = maximizeSharedScale(scale, groups, aCommon, bCommon);

  // In the values' own units: each exact value adds -ln spread (and on the
  // logarithmic paper -ln t).
  const double units = -exactWeight * std::log(st.spread) + jacobian;
  out.separateLogLikelihood = separate + units;
  const int kk = static_cast<int>(k);
  if (std::isfinite(pooled)) {
    out.pooledLogLikelihood = pooled + units;
    out.sameDistribution.ok = true;
    out.sameDistribution.statistic = std::max(0.0, 2 * (separate - pooled));
    out.sameDistribution.df = 2 * (kk - 1);
    out.sameDistribution.p = chiSquaredSurvival(out.sameDistribution.statistic, out.sameDistribution.df);
  }
  if (std::isfinite(common)) {
    out.commonShapeLogLikelihood = common + units;
    out.sameShape.ok = true;
    out.sameShape.statistic = std::max(0.0, 2 * (separate - common));
    out.sameShape.df = kk - 1;
    out.sameShape.p = chiSquaredSurvival(out.sameShape.statistic, out.sameShape.df);
  }
  return out;
}

}  // namespace velk
