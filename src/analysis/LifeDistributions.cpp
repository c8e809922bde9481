#include "analysis/LifeDistributions.h"

#include "analysis/GoodnessOfFit.h"
#include "analysis/MlDetail.h"
#include "analysis/PlottingPositions.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace velk {

using namespace mldetail;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ln(1 - e^x) for x < 0, accurate near both ends.
double log1mexp(double x) {
  return x > -std::numbers::ln2 ? std::log(-std::expm1(x)) : std::log1p(-std::exp(x));
}

// ln(1 + e^x) without overflow.
double softplus(double x) {
  return x > 0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
}

// Each standard family: ln f, psi = (ln f)', psi', ln F and ln(1 - F) at
// the standard variate w, accurate far into both tails.
struct Lev {
  static double logPdf(double w) { return -w - std::exp(-w); }
  static double psi(double w) { return std::exp(-w) - 1; }
  static double dpsi(double w) { return -std::exp(-w); }
  static double logCdf(double w) { return -std::exp(std::min(-w, 700.0)); }
  static double logSf(double w) {
    const double s = std::exp(-w);
    return s == 0 ? -w : std::log(-std::expm1(-s));
  }
};

struct Sev {
  static double logPdf(double w) { return w - std::exp(w); }
  static double psi(double w) { return 1 - std::exp(w); }
  static double dpsi(double w) { return -std::exp(w); }
  static double logCdf(double w) {
    const double s = std::exp(w);
    return s == 0 ? w : std::log(-std::expm1(-s));
  }
  static double logSf(double w) { return -std::exp(std::min(w, 700.0)); }
};

struct Normal {
  static double logPdf(double w) { return -0.5 * w * w - 0.5 * std::log(2 * std::numbers::pi); }
  static double psi(double w) { return -w; }
  static double dpsi(double) { return -1; }
  static double logCdf(double w) {
    if (w > 0) return std::log1p(-0.5 * std::erfc(w / std::numbers::sqrt2));
    if (w > -30) return std::log(0.5 * std::erfc(-w / std::numbers::sqrt2));
    // Far in the lower tail erfc underflows: the asymptotic series of
    // Mills' ratio, whose terms left out are below 1e-11 here.
    const double q = 1 / (w * w);
    return -0.5 * w * w - std::log(-w) - 0.5 * std::log(2 * std::numbers::pi) +
           std::log1p(q * (-1 + q * (3 + q * (-15 + q * 105))));
  }
  static double logSf(double w) { return logCdf(-w); }
};

struct Logistic {
  static double logCdf(double w) { return -softplus(-w); }
  static double logSf(double w) { return -softplus(w); }
  static double logPdf(double w) { return -std::fabs(w) - 2 * std::log1p(std::exp(-std::fabs(w))); }
  // F(w), formed from e^-|w| so that it never overflows.
  static double cdf(double w) {
    const double t = std::exp(-std::fabs(w));
    return w >= 0 ? 1 / (1 + t) : t / (1 + t);
  }
  static double psi(double w) { return 1 - 2 * cdf(w); }
  static double dpsi(double w) {
    const double F = cdf(w);
    return -2 * F * (1 - F);
  }
};

// One exact observation, ln f(w) - ln sigma, with its derivatives.
template <class D>
void addExact(Eval &e, double v, double weight, double mu, double sigma, bool derivatives) {
  const double w = (v - mu) / sigma;
  e.l += weight * (D::logPdf(w) - std::log(sigma));
  if (!derivatives) return;
  const double p = D::psi(w);
  const double dp = D::dpsi(w);
  const double s2 = sigma * sigma;
  e.gm += weight * -p / sigma;
  e.gs += weight * -(1 + w * p) / sigma;
  e.hmm += weight * dp / s2;
  e.hms += weight * (p + w * dp) / s2;
  e.hss += weight * (1 + 2 * w * p + w * w * dp) / s2;
}

// One observation in (a, b], either end possibly open: ln D with
// D = F(wb) - F(wa), formed from whichever tail keeps it accurate. The
// derivatives use rho = f(end)/D, taken as exp(ln f - ln D) so that
// nothing is divided by an underflowed probability.
template <class D>
void addInterval(Eval &e, double a, double b, double weight, double mu, double sigma, bool derivatives) {
  const bool lowOpen = std::isinf(a);
  const bool highOpen = std::isinf(b);
  const double wa = lowOpen ? 0 : (a - mu) / sigma;
  const double wb = highOpen ? 0 : (b - mu) / sigma;
  double lnD;
  if (lowOpen) {
    lnD = D::logCdf(wb);
  } else if (highOpen) {
    lnD = D::logSf(wa);
  } else {
    const double sa = D::logSf(wa);
    if (sa < -std::numbers::ln2) {
      lnD = sa + log1mexp(D::logSf(wb) - sa);
    } else {
      const double fb = D::logCdf(wb);
      lnD = fb + log1mexp(D::logCdf(wa) - fb);
    }
  }
  if (!std::isfinite(lnD)) {
    e.finite = false;
    return;
  }
  e.l += weight * lnD;
  if (!derivatives) return;
  const double ra = lowOpen ? 0 : std::exp(D::logPdf(wa) - lnD);
  const double rb = highOpen ? 0 : std::exp(D::logPdf(wb) - lnD);
  const double pa = lowOpen ? 0 : D::psi(wa);
  const double pb = highOpen ? 0 : D::psi(wb);
  // Derivatives of D over D, end by end (f' = f psi).
  const double s2 = sigma * sigma;
  const double lm = -(rb - ra) / sigma;
  const double ls = -(wb * rb - wa * ra) / sigma;
  const double dmm = (rb * pb - ra * pa) / s2;
  const double dms = (rb * (1 + wb * pb) - ra * (1 + wa * pa)) / s2;
  const double dss = (rb * (2 * wb + wb * wb * pb) - ra * (2 * wa + wa * wa * pa)) / s2;
  e.gm += weight * lm;
  e.gs += weight * ls;
  e.hmm += weight * (dmm - lm * lm);
  e.hms += weight * (dms - lm * ls);
  e.hss += weight * (dss - ls * ls);
}

template <class D>
Eval evaluateFamily(const std::vector<ZObs> &obs, double mu, double sigma, bool derivatives) {
  Eval e;
  if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(mu)) {
    e.finite = false;
    return e;
  }
  for (const ZObs &o : obs) {
    if (o.exact()) {
      addExact<D>(e, o.a, o.weight, mu, sigma, derivatives);
    } else {
      addInterval<D>(e, o.a, o.b, o.weight, mu, sigma, derivatives);
      if (!e.finite) return e;
    }
  }
  if (!std::isfinite(e.l)) e.finite = false;
  if (derivatives && !(std::isfinite(e.gm) && std::isfinite(e.gs) && std::isfinite(e.hmm) &&
                       std::isfinite(e.hms) && std::isfinite(e.hss))) {
    e.finite = false;
  }
  return e;
}

// The standard family of a model: the exponential is the smallest extreme
// value of ln(x - gamma) with sigma = 1.
LifeFamily standardOf(const FamilyModel &m) {
  return m.family == LifeFamily::Exponential ? LifeFamily::SmallestEv : m.family;
}
bool onLogScale(const FamilyModel &m) {
  return m.family == LifeFamily::Exponential || m.logScale;
}

Eval evaluateModel(LifeFamily f, const std::vector<ZObs> &obs, double mu, double sigma, bool derivatives) {
  switch (f) {
    case LifeFamily::LargestEv:
      return evaluateFamily<Lev>(obs, mu, sigma, derivatives);
    case LifeFamily::SmallestEv:
    case LifeFamily::Exponential:
      return evaluateFamily<Sev>(obs, mu, sigma, derivatives);
    case LifeFamily::Normal:
      return evaluateFamily<Normal>(obs, mu, sigma, derivatives);
    case LifeFamily::Logistic:
      return evaluateFamily<Logistic>(obs, mu, sigma, derivatives);
  }
  return {};
}

}  // namespace

bool mldetail::toVariable(const std::vector<ZObs> &x, bool logScale, double gamma, std::vector<ZObs> &v,
                          double &jacobian) {
  jacobian = 0;
  v.clear();
  v.reserve(x.size());
  auto map = [&](double e) {
    if (std::isinf(e)) return e;
    if (!logScale) return e - gamma;
    return e - gamma > 0 ? std::log(e - gamma) : -kInf;
  };
  for (const ZObs &o : x) {
    if (o.exact()) {
      const double m = map(o.a);
      if (std::isinf(m)) return false;
      if (logScale) jacobian -= o.weight * m;
      v.push_back({m, m, o.weight});
      continue;
    }
    const ZObs m{map(o.a), map(o.b), o.weight};
    if (!std::isinf(o.b) && std::isinf(m.b)) return false;
    if (std::isinf(m.a) && std::isinf(m.b)) continue;
    v.push_back(m);
  }
  return true;
}

Eval mldetail::maximizeExponential(const std::vector<ZObs> &obs, double &mu, int &iterations) {
  iterations = 0;
  Eval e = evaluateFamily<Sev>(obs, mu, 1, true);
  if (!e.finite) return e;
  for (int it = 1; it <= 200; ++it) {
    iterations = it;
    double step = e.hmm < 0 ? -e.gm / e.hmm : (e.gm > 0 ? 1 : -1);
    step = std::clamp(step, -10.0, 10.0);
    if (std::fabs(step) < 1e-12) break;
    bool moved = false;
    for (int k = 0; k < 60; ++k, step *= 0.5) {
      const Eval trial = evaluateFamily<Sev>(obs, mu + step, 1, true);
      if (trial.finite && trial.l >= e.l) {
        mu += step;
        e = trial;
        moved = true;
        break;
      }
    }
    if (!moved) break;
  }
  return e;
}

Eval mldetail::evaluateOn(ProbabilityScale scale, const std::vector<ZObs> &obs, double mu, double sigma,
                          bool derivatives) {
  switch (scale) {
    case ProbabilityScale::Ranking:
    case ProbabilityScale::LifeData:
      return evaluate(obs, mu, sigma, derivatives);
    case ProbabilityScale::Normal:
      return evaluateFamily<Normal>(obs, mu, sigma, derivatives);
    case ProbabilityScale::Logistic:
      return evaluateFamily<Logistic>(obs, mu, sigma, derivatives);
    case ProbabilityScale::Exponential:
      break;
  }
  return evaluateFamily<Sev>(obs, mu, sigma, derivatives);
}

namespace {
template <class D>
double logCdfOf(double w, bool survival) {
  return survival ? D::logSf(w) : D::logCdf(w);
}
}  // namespace

double familyLogCdf(LifeFamily f, double w, bool survival) {
  switch (f) {
    case LifeFamily::LargestEv:
      return logCdfOf<Lev>(w, survival);
    case LifeFamily::SmallestEv:
    case LifeFamily::Exponential:
      return logCdfOf<Sev>(w, survival);
    case LifeFamily::Normal:
      return logCdfOf<Normal>(w, survival);
    case LifeFamily::Logistic:
      return logCdfOf<Logistic>(w, survival);
  }
  return 0;
}

namespace {

// The mean and standard deviation of the standard variate, for a start.
void standardMoments(LifeFamily f, double &mean, double &sd) {
  constexpr double euler = 0.5772156649015329;
  switch (f) {
    case LifeFamily::LargestEv:
      mean = euler;
      sd = std::numbers::pi / std::sqrt(6.0);
      return;
    case LifeFamily::SmallestEv:
    case LifeFamily::Exponential:
      mean = -euler;
      sd = std::numbers::pi / std::sqrt(6.0);
      return;
    case LifeFamily::Normal:
      mean = 0;
      sd = 1;
      return;
    case LifeFamily::Logistic:
      mean = 0;
      sd = std::numbers::pi / std::sqrt(3.0);
      return;
  }
}

// The level as observations of x, read as life data (ascending, a
// censored unit beyond its value), sorted and merged once: every threshold
// maps them in order.
bool lifeObservations(const std::vector<LevelRow> &rows, bool interval, std::vector<ZObs> &x) {
  MlSetup setup;
  setup.interval = interval;
  ZLevel z;
  if (!toMergedZ(levelObservations(rows, setup), false, z)) return false;
  x = std::move(z.obs);
  return true;
}

struct Estimate {
  bool ok = false;
  double mu = 0, sigma = 0;  // of v, in its own unit
  double l = 0;              // log-likelihood of v, without the Jacobian
  int iterations = 0;
  // The inverse of the observed information in (mu, sigma); for the
  // exponential vmm alone, of mu = ln theta.
  double vmm = 0, vms = 0, vss = 0;
};

// The exponential: sigma = 1 on ln(x - gamma); the log-likelihood is
// concave in mu, so Newton steps halved until it rises reach the maximum
// from the closed form's start (total time over failures).
Estimate fitExponential(const std::vector<ZObs> &obs) {
  Estimate est;
  double total = 0, failures = 0;
  for (const ZObs &o : obs) {
    const double end = std::isinf(o.b) ? o.a : o.b;
    if (!std::isinf(end)) total += o.weight * std::exp(end);
    if (o.exact()) failures += o.weight;
  }
  if (!(total > 0)) return est;
  double mu = std::log(total / std::max(failures, 1.0));
  const Eval e = maximizeExponential(obs, mu, est.iterations);
  est.ok = std::isfinite(mu) && e.finite && e.hmm < 0;
  est.mu = mu;
  est.sigma = 1;
  est.l = e.l;
  est.vmm = est.ok ? -1 / e.hmm : 0;
  return est;
}

// The two-parameter fit of v, from a start given in v's unit (or, with
// none, from the family's moments of the observations' finite ends).
Estimate fitLocationScale(LifeFamily f, std::vector<ZObs> obs, const Estimate *start) {
  Estimate est;
  Standardized st;
  if (!standardize(obs, st)) return est;
  double mu = 0, sigma = 1;
  if (start && start->ok) {
    mu = (start->mu - st.centre) / st.spread;
    sigma = start->sigma / st.spread;
  } else {
    double meanStd = 0, sdStd = 1;
    standardMoments(f, meanStd, sdStd);
    momentStart(obs, meanStd, sdStd, mu, sigma);
  }
  if (!evaluateModel(f, obs, mu, sigma, true).finite) {
    mu = 0;
    sigma = 1;
  }
  const NewtonResult nr =
      maximise([&](double m, double s, bool d) { return evaluateModel(f, obs, m, s, d); }, mu, sigma);
  if (!nr.ok) return est;
  // The maximum must have a negative definite Hessian.
  const double i00 = -nr.at.hmm, i01 = -nr.at.hms, i11 = -nr.at.hss;
  if (!(i00 > 0) || !(i00 * i11 - i01 * i01 > 0)) return est;
  est.ok = true;
  est.mu = st.centre + st.spread * nr.mu;
  est.sigma = st.spread * nr.sigma;
  est.l = nr.at.l - st.exactWeight * std::log(st.spread);
  est.iterations = nr.iterations;
  const double det = i00 * i11 - i01 * i01, s2 = st.spread * st.spread;
  est.vmm = s2 * i11 / det;
  est.vms = -s2 * i01 / det;
  est.vss = s2 * i00 / det;
  return est;
}

FamilyFit refusedFit(const FamilyModel &m, FamilyRefusal why) {
  FamilyFit f;
  f.model = m;
  f.refusal = why;
  return f;
}

// The fit at a threshold gamma (0 without one).
struct AtThreshold {
  FamilyRefusal refusal = FamilyRefusal::None;
  Estimate est;
  double jacobian = 0;
};
AtThreshold fitAt(const std::vector<ZObs> &obs, const FamilyModel &m, double gamma, const Estimate *start) {
  AtThreshold r;
  std::vector<ZObs> v;
  if (!toVariable(obs, onLogScale(m), gamma, v, r.jacobian)) {
    r.refusal = FamilyRefusal::NotPositive;
    return r;
  }
  r.est = m.family == LifeFamily::Exponential ? fitExponential(v)
                                              : fitLocationScale(m.family, std::move(v), start);
  if (!r.est.ok) r.refusal = FamilyRefusal::NoConvergence;
  return r;
}

// The threshold by maximum likelihood: the profile log-likelihood
// l(gamma) = max over mu and sigma, on gamma = first - d with ln d on a grid
// from e^-12 to e^5 times the data's range, warm-started from one point to
// the next; the highest local maximum inside the grid is refined by Brent's
// search (parabolas through the three best points, golden sections where a
// parabola would step badly). At d -> 0 the profile can grow without bound
// (lognormal, Weibull of shape below 1) and at d -> infinity it tends to the
// two-parameter family of the linear axis, so a maximum at either end of
// the grid is none.
bool fitThreshold(const std::vector<ZObs> &obs, const FamilyModel &m, double first, double range,
                  double &gamma, AtThreshold &best) {
  constexpr double lowest = -12, highest = 5, step = 1;
  std::vector<double> s, l;
  std::vector<Estimate> at;
  Estimate warm;
  // From the far end in: the fits change slowly there.
  for (double t = highest; t >= lowest - 1e-9; t -= step) {
    const AtThreshold r = fitAt(obs, m, first - range * std::exp(t), &warm);
    s.push_back(t);
    l.push_back(r.est.ok ? r.est.l + r.jacobian : -kInf);
    at.push_back(r.est);
    if (r.est.ok) warm = r.est;
  }
  int peak = -1;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (std::isfinite(l[i]) && l[i] > l[i - 1] && l[i] >= l[i + 1] && (peak < 0 || l[i] > l[peak]))
      peak = static_cast<int>(i);
  }
  if (peak < 0) return false;
  // Brent's search for the minimum of g = -l over t = ln(d / range), in
  // [a, b] (s falls with the index), x the best point so far, w the
  // second best and v the one before.
  double a = s[peak + 1], b = s[peak - 1];
  Estimate seed = at[peak];
  auto g = [&](double t, AtThreshold &r) {
    r = fitAt(obs, m, first - range * std::exp(t), &seed);
    if (r.est.ok) seed = r.est;
    return r.est.ok ? -(r.est.l + r.jacobian) : kInf;
  };
  double x = s[peak], w = x, v = x;
  double gx = -l[peak], gw = gx, gv = gx;
  best = {};
  best.est = at[peak];
  bool bestIsGrid = true;
  double d = 0, e = 0;
  constexpr double golden = 0.3819660112501051;
  for (int it = 0; it < 100; ++it) {
    const double mid = 0.5 * (a + b);
    const double tol = 1e-10 * std::fabs(x) + 1e-10;
    if (std::fabs(x - mid) <= 2 * tol - 0.5 * (b - a)) break;
    bool parabola = false;
    if (std::fabs(e) > tol) {
      const double r = (x - w) * (gx - gv);
      double q = (x - v) * (gx - gw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      if (std::fabs(p) < std::fabs(0.5 * q * e) && p > q * (a - x) && p < q * (b - x)) {
        e = d;
        d = p / q;
        if (x + d - a < 2 * tol || b - (x + d) < 2 * tol) d = x < mid ? tol : -tol;
        parabola = true;
      }
    }
    if (!parabola) {
      e = (x < mid ? b : a) - x;
      d = golden * e;
    }
    const double u = x + (std::fabs(d) >= tol ? d : d > 0 ? tol : -tol);
    AtThreshold ru;
    const double gu = g(u, ru);
    if (gu <= gx) {
      (u < x ? b : a) = x;
      v = w;
      gv = gw;
      w = x;
      gw = gx;
      x = u;
      gx = gu;
      best = ru;
      bestIsGrid = false;
    } else {
      (u < x ? a : b) = u;
      if (gu <= gw || w == x) {
        v = w;
        gv = gw;
        w = u;
        gw = gu;
      } else if (gu <= gv || v == x || v == w) {
        v = u;
        gv = gu;
      }
    }
  }
  // The grid's own point stayed the best: fit there again for its Jacobian.
  if (bestIsGrid) g(x, best);
  if (!best.est.ok) return false;
  gamma = first - range * std::exp(x);
  return std::isfinite(gamma);
}

// ln F (or ln(1 - F) with survival) of a fit at value x; at or below the
// threshold F is 0.
double logOfFit(const FamilyFit &fit, double x, bool survival) {
  if (!fit.ok) return 0;
  const bool log = onLogScale(fit.model);
  if (log && !(x - fit.gamma > 0)) return survival ? 0 : -kInf;
  const double v = log ? std::log(x - fit.gamma) : x - fit.gamma;
  const double w =
      fit.model.family == LifeFamily::Exponential ? v - std::log(fit.sigma) : (v - fit.mu) / fit.sigma;
  return familyLogCdf(standardOf(fit.model), w, survival);
}

}  // namespace

double FamilyFit::logCdf(double x) const {
  return logOfFit(*this, x, false);
}

double FamilyFit::logSurvival(double x) const {
  return logOfFit(*this, x, true);
}

double FamilyFit::quantile(double F) const {
  const double y = familyVariate(model.family, F);
  if (model.family == LifeFamily::Exponential) return gamma + sigma * y;
  const double v = mu + sigma * y;
  return gamma + (model.logScale ? std::exp(v) : v);
}

Percentile FamilyFit::percentile(double F, double confidence) const {
  Percentile p;
  if (!ok || !(F > 0 && F < 1)) return p;
  const double y = familyVariate(model.family, F);
  p.ok = std::isfinite(y);
  p.value = quantile(F);
  const double z = twoSidedNormalPoint(confidence);
  if (!hasCovariance || z == 0) {
    p.lower = p.upper = p.value;
    return p;
  }
  if (model.family == LifeFamily::Exponential) {
    // On ln theta: gamma + theta e^(+-z se) y.
    const double se = std::sqrt(std::max(0.0, cov.uu));
    p.lower = gamma + sigma * std::exp(-z * se) * y;
    p.upper = gamma + sigma * std::exp(z * se) * y;
    return p;
  }
  const double se = std::sqrt(std::max(0.0, cov.uu + 2 * y * cov.ua + y * y * cov.aa));
  const double v = mu + sigma * y;
  auto toX = [&](double w) { return gamma + (model.logScale ? std::exp(w) : w); };
  p.lower = toX(v - z * se);
  p.upper = toX(v + z * se);
  return p;
}

ProbabilityScale familyScale(LifeFamily f) {
  switch (f) {
    case LifeFamily::LargestEv:
      return ProbabilityScale::Ranking;
    case LifeFamily::SmallestEv:
      return ProbabilityScale::LifeData;
    case LifeFamily::Normal:
      return ProbabilityScale::Normal;
    case LifeFamily::Logistic:
      return ProbabilityScale::Logistic;
    case LifeFamily::Exponential:
      break;
  }
  return ProbabilityScale::Exponential;
}

double familyVariate(LifeFamily f, double F) {
  return reducedVariate(familyScale(f), F);
}

double familyPosition(LifeFamily f, double y) {
  return paperPosition(familyScale(f), y);
}

LifeFamily familyOfScale(ProbabilityScale scale) {
  switch (scale) {
    case ProbabilityScale::Ranking:
      return LifeFamily::LargestEv;
    case ProbabilityScale::LifeData:
      return LifeFamily::SmallestEv;
    case ProbabilityScale::Normal:
      return LifeFamily::Normal;
    case ProbabilityScale::Logistic:
      return LifeFamily::Logistic;
    case ProbabilityScale::Exponential:
      break;
  }
  return LifeFamily::Exponential;
}

MlFit fitPaperFamily(const std::vector<LevelRow> &rows, const MlSetup &setup, double gamma) {
  MlFit f;
  f.logPaper = setup.logPaper;
  f.paperScale = setup.paperScale;
  const LifeFamily family = familyOfScale(setup.paperScale);
  const bool exponential = family == LifeFamily::Exponential;
  if (exponential && setup.logPaper) {
    f.refusal = MlRefusal::LinearAxisOnly;
    return f;
  }
  FamilyModel model;
  model.family = family;
  model.logScale = setup.logPaper;
  model.gamma = gamma;
  const FamilyFit fit = fitFamily(rows, setup.interval, model);
  if (!fit.ok) {
    switch (fit.refusal) {
      case FamilyRefusal::TooFewFailures:
        f.refusal = MlRefusal::TooFewFailures;
        break;
      case FamilyRefusal::NotPositive:
        f.refusal = MlRefusal::NotPositive;
        break;
      default:
        f.refusal = MlRefusal::NoConvergence;
        break;
    }
    return f;
  }
  f.ok = true;
  f.items = fit.items;
  f.failures = fit.failures;
  f.censoredItems = fit.items - fit.failures;
  f.iterations = fit.iterations;
  f.logLikelihood = fit.logLikelihood;
  // u and alpha of y = alpha (v - u); alpha = 1/sigma turns the covariance
  // by d alpha = -alpha^2 d sigma.
  f.u = exponential ? fit.gamma : fit.mu;
  f.alpha = 1 / fit.sigma;
  f.fitB = f.alpha;
  f.fitA = -f.alpha * f.u;
  f.shape = f.alpha;
  f.scale = setup.logPaper ? std::exp(f.u) : 0;
  const double a2 = f.alpha * f.alpha;
  if (exponential) {
    // Only theta is estimated: var(1/theta) = alpha^2 var(ln theta).
    f.cov = {0, 0, a2 * fit.cov.uu};
  } else {
    f.cov = {fit.cov.uu, -a2 * fit.cov.ua, a2 * a2 * fit.cov.aa};
  }
  return f;
}

double familyLogLikelihood(const std::vector<LevelRow> &rows, bool interval, const FamilyModel &model,
                           double mu, double sigma) {
  const bool exponential = model.family == LifeFamily::Exponential;
  const double gamma = exponential ? mu : model.threshold == ThresholdKind::None ? 0 : model.gamma;
  std::vector<ZObs> obs, v;
  double jacobian = 0;
  if (!(sigma > 0) || !lifeObservations(rows, interval, obs) ||
      !toVariable(obs, onLogScale(model), gamma, v, jacobian))
    return std::numeric_limits<double>::quiet_NaN();
  const Eval e =
      evaluateModel(standardOf(model), v, exponential ? std::log(sigma) : mu, exponential ? 1 : sigma, false);
  return e.finite ? e.l + jacobian : std::numeric_limits<double>::quiet_NaN();
}

std::vector<PaperPoint> lifeDataPoints(const std::vector<LevelRow> &rows) {
  std::vector<LevelRow> sorted;
  std::int64_t n = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    sorted.push_back(r);
    n += r.count;
  }
  // At equal values failures come first: a unit censored there outlived them.
  std::stable_sort(sorted.begin(), sorted.end(), [](const LevelRow &a, const LevelRow &b) {
    const bool aFailed = !a.censored && !a.competing, bFailed = !b.censored && !b.competing;
    return a.value < b.value || (a.value == b.value && aFailed && !bFailed);
  });
  std::vector<PaperPoint> points;
  std::int64_t atRisk = n;
  double rank = 0;
  for (const LevelRow &r : sorted) {
    if (!r.censored && !r.competing) {
      rank = johnsonRank(rank, r.count, atRisk, n);
      points.push_back({r.value, medianRank(rank, static_cast<double>(n))});
    }
    atRisk -= r.count;
  }
  return points;
}

bool showsThreshold(const FamilyModel &m) {
  return m.family != LifeFamily::Exponential && m.logScale && m.threshold != ThresholdKind::None;
}

FamilyFit fitFamily(const std::vector<LevelRow> &rows, bool interval, const FamilyModel &model) {
  const bool exponential = model.family == LifeFamily::Exponential;
  const bool fitted = !exponential && model.logScale && model.threshold == ThresholdKind::Fitted;
  const double given =
      exponential || (model.logScale && model.threshold == ThresholdKind::Given) ? model.gamma : 0;
  // What the family needs: distinct failure values, finite values, and on
  // the log axis values above the threshold (a censored unit at or below a
  // given threshold says nothing and is let be).
  std::set<double> failureValues;
  std::int64_t items = 0, failures = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    if (!std::isfinite(r.value)) return refusedFit(model, FamilyRefusal::NoConvergence);
    items += r.count;
    if (r.censored || r.competing) continue;
    failures += r.count;
    failureValues.insert(r.value);
  }
  const size_t needed = exponential ? 1 : fitted ? 3 : 2;
  if (failureValues.size() < needed) return refusedFit(model, FamilyRefusal::TooFewFailures);
  if (onLogScale(model) && !fitted) {
    for (const LevelRow &r : rows) {
      if (r.count >= 1 && !(r.value - given > 0) && (!r.censored || model.threshold == ThresholdKind::None))
        return refusedFit(model, FamilyRefusal::NotPositive);
    }
  }
  std::vector<ZObs> obs;
  if (!lifeObservations(rows, interval, obs)) return refusedFit(model, FamilyRefusal::NoConvergence);

  FamilyFit f;
  f.model = model;
  f.items = items;
  f.failures = failures;
  AtThreshold at;
  if (fitted) {
    // The threshold lies below the first failure; in interval data below
    // the upper end of the first failure's interval.
    double first = kInf, last = -kInf;
    for (const ZObs &o : obs) {
      if (!std::isinf(o.b)) first = std::min(first, o.b);
      for (double x : {o.a, o.b})
        if (!std::isinf(x)) last = std::max(last, x);
    }
    const double range = last > first ? last - first : std::max(std::fabs(first), 1.0);
    double gamma = 0;
    if (!fitThreshold(obs, model, first, range, gamma, at))
      return refusedFit(model, FamilyRefusal::NoThresholdMaximum);
    f.gamma = gamma;
    f.parameters = 3;
  } else {
    at = fitAt(obs, model, given, nullptr);
    if (at.refusal != FamilyRefusal::None) return refusedFit(model, at.refusal);
    f.gamma = given;
    f.parameters = exponential ? 1 : 2;
  }
  f.ok = true;
  f.iterations = at.est.iterations;
  // With a fitted threshold the covariance of mu and sigma alone would
  // understate the uncertainty: no bounds.
  f.hasCovariance = !fitted;
  f.cov = {at.est.vmm, at.est.vms, at.est.vss};
  f.logLikelihood = at.est.l + at.jacobian;
  if (exponential) {
    f.mu = f.gamma;
    f.sigma = std::exp(at.est.mu);
  } else {
    f.mu = at.est.mu;
    f.sigma = at.est.sigma;
  }
  if (!std::isfinite(f.logLikelihood) || !std::isfinite(f.mu) || !(f.sigma > 0) || !std::isfinite(f.sigma))
    return refusedFit(model, FamilyRefusal::NoConvergence);
  return f;
}

std::vector<FamilyModel> rankedModels(double exponentialGamma) {
  std::vector<FamilyModel> m;
  for (const LifeFamily f :
       {LifeFamily::LargestEv, LifeFamily::SmallestEv, LifeFamily::Normal, LifeFamily::Logistic})
    for (const bool log : {false, true}) m.push_back({f, log, ThresholdKind::None, 0});
  m.push_back({LifeFamily::Exponential, false, ThresholdKind::Given, exponentialGamma});
  m.push_back({LifeFamily::SmallestEv, true, ThresholdKind::Fitted, 0});
  m.push_back({LifeFamily::Normal, true, ThresholdKind::Fitted, 0});
  return m;
}

std::vector<RankedFit> rankFits(const std::vector<LevelRow> &rows, bool interval, double exponentialGamma) {
  std::vector<RankedFit> out;
  // The level's items by value, for Anderson-Darling on complete data.
  std::map<double, std::int64_t> groups;
  bool complete = !interval;
  std::int64_t n = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    n += r.count;
    if (r.censored || r.competing) complete = false;
    groups[r.value] += r.count;
  }
  // The families are fitted side by side (the threshold fits take the
  // longest); where no thread can be had, a fit runs when it is read.
  std::vector<std::future<FamilyFit>> fits;
  for (const FamilyModel &m : rankedModels(exponentialGamma)) {
    fits.push_back(std::async(std::launch::async | std::launch::deferred,
                              [&rows, interval, m] { return fitFamily(rows, interval, m); }));
  }
  for (std::future<FamilyFit> &fit : fits) {
    RankedFit r;
    r.fit = fit.get();
    if (r.fit.ok) {
      const double k = r.fit.parameters;
      const double nn = static_cast<double>(n);
      r.bic = -2 * r.fit.logLikelihood + k * std::log(nn);
      r.hasAicc = nn > k + 1;
      if (r.hasAicc) r.aicc = -2 * r.fit.logLikelihood + 2 * k + 2 * k * (k + 1) / (nn - k - 1);
      if (complete && n >= 2) {
        const FamilyFit &fit = r.fit;
        r.ad = andersonDarlingStatistic(
            groups, [&fit](double x) { return fit.logCdf(x); },
            [&fit](double x) { return fit.logSurvival(x); });
        r.hasAd = std::isfinite(r.ad);
      }
    }
    out.push_back(r);
  }
  std::stable_sort(out.begin(), out.end(), [](const RankedFit &a, const RankedFit &b) {
    if (a.hasAicc != b.hasAicc) return a.hasAicc;
    return a.hasAicc && a.aicc < b.aicc;
  });
  int rank = 0;
  for (RankedFit &r : out) {
    if (r.hasAicc) r.rank = ++rank;
  }
  return out;
}

void useModelOnPaper(PlotSettings &s, const FamilyFit &fit) {
  const FamilyModel &m = fit.model;
  switch (m.family) {
    case LifeFamily::LargestEv:
      s.DistKind = DistKindCode::Maximum;
      break;
    case LifeFamily::SmallestEv:
      s.DistKind = DistKindCode::Minimum;
      s.Censoring = CensoringCode::Right;
      break;
    case LifeFamily::Normal:
      s.DistKind = DistKindCode::Normal;
      break;
    case LifeFamily::Logistic:
      s.DistKind = DistKindCode::Logistic;
      break;
    case LifeFamily::Exponential:
      s.DistKind = DistKindCode::Exponential;
      break;
  }
  const bool exponential = m.family == LifeFamily::Exponential;
  s.XScaleKind = onLogScale(m) && !exponential ? XScale::Logarithmic : XScale::Normal;
  s.FitMethod = FitMethodCode::MaximumLikelihood;
  if (exponential ? fit.gamma != 0 : m.logScale && m.threshold == ThresholdKind::Given) {
    s.Threshold = ThresholdCode::Given;
    s.ThresholdValue = static_cast<float>(fit.gamma);
  } else if (!exponential && m.logScale && m.threshold == ThresholdKind::Fitted) {
    s.Threshold = ThresholdCode::Fitted;
  } else {
    s.Threshold = ThresholdCode::None;
  }
}

}  // namespace velk
