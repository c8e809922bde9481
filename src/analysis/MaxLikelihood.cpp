#include "analysis/MaxLikelihood.h"

#include "analysis/MlDetail.h"
#include "analysis/PlottingPositions.h"
#include "analysis/WorkTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace velk {

using namespace mldetail;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One exact observation: ln f = -ln sigma - w - e^-w.
void addExact(Eval &e, double z, double weight, double mu, double sigma, bool derivatives) {
  const double w = (z - mu) / sigma;
  const double s = std::exp(-w);
  e.l += weight * (-std::log(sigma) - w - s);
  if (!derivatives) return;
  const double s2 = sigma * sigma;
  e.gm += weight * (1 - s) / sigma;
  e.gs += weight * (-1 + w * (1 - s)) / sigma;
  e.hmm += weight * (-s / s2);
  e.hms += weight * (-(1 - s) - w * s) / s2;
  e.hss += weight * (1 - 2 * w * (1 - s) - w * w * s) / s2;
}

// One observation in (a, b] with a < b, either end possibly infinite:
// ln(F(b) - F(a)). With sa = e^-wa and sb = e^-wb, F(b) - F(a) =
// F(b) E where E = 1 - exp(-(sa - sb)), so the logarithm stays accurate far
// in either tail. The derivatives use rho = f(end)/(F(b) - F(a)), formed
// from the same pieces so that nothing is divided by an underflowed
// probability.
void addInterval(Eval &e, double a, double b, double weight, double mu, double sigma, bool derivatives) {
  const bool lowOpen = std::isinf(a);
  const bool highOpen = std::isinf(b);
  const double wa = lowOpen ? 0 : (a - mu) / sigma;
  const double wb = highOpen ? 0 : (b - mu) / sigma;
  const double sa = lowOpen ? kInf : std::exp(-wa);
  const double sb = highOpen ? 0 : std::exp(-wb);
  const double gap = sa - sb;  // > 0
  double lnE;
  double E;
  if (lowOpen) {
    E = 1;
    lnE = 0;
  } else if (std::isinf(sa)) {
    E = 1;
    lnE = 0;
  } else {
    E = -std::expm1(-gap);
    lnE = std::log(E);
    // A right-open end so far out that e^-wa underflows: E ~ sa.
    if (!(E > 0) && highOpen) lnE = -wa;
  }
  const double l = -sb + lnE;
  if (!std::isfinite(l)) {
    e.finite = false;
    return;
  }
  e.l += weight * l;
  if (!derivatives) return;
  if (!(E > 0)) {
    e.finite = false;
    return;
  }
  const double rb = highOpen ? 0 : sb / E;
  const double ra = (lowOpen || gap > 700) ? 0 : sa * std::exp(-gap) / E;
  // An end whose density vanishes (open, or far in the lower tail where
  // e^-w overflows) adds nothing; it is left out rather than multiplied by
  // an infinite factor.
  const double da = ra == 0 ? 0 : ra * (sa - 1);  // f'(a) / D
  const double db = rb == 0 ? 0 : rb * (sb - 1);
  const double wra = ra == 0 ? 0 : wa * ra;
  const double wrb = rb == 0 ? 0 : wb * rb;
  const double wda = da == 0 ? 0 : wa * da;
  const double wdb = db == 0 ? 0 : wb * db;
  const double lm = -(rb - ra) / sigma;
  const double ls = -(wrb - wra) / sigma;
  const double s2 = sigma * sigma;
  const double dmm = (db - da) / s2;
  const double dms = ((rb - ra) + (wdb - wda)) / s2;
  const double dss = (2 * (wrb - wra) + (wb * wdb - wa * wda)) / s2;
  e.gm += weight * lm;
  e.gs += weight * ls;
  e.hmm += weight * (dmm - lm * lm);
  e.hms += weight * (dms - lm * ls);
  e.hss += weight * (dss - ls * ls);
}

}  // namespace

Eval mldetail::evaluate(const std::vector<ZObs> &obs, double mu, double sigma, bool derivatives) {
  Eval e;
  if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(mu)) {
    e.finite = false;
    return e;
  }
  for (const ZObs &o : obs) {
    if (o.exact()) {
      addExact(e, o.a, o.weight, mu, sigma, derivatives);
    } else {
      addInterval(e, o.a, o.b, o.weight, mu, sigma, derivatives);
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

namespace {

// Where every observation is exact or open to the left (z <= c), the
// location has a closed form for a given scale,
//   e^(mu/sigma) = r / sum_all weight e^(-z/sigma), r = failures,
// and the scale is the root of the profile equation
//   h(sigma) = mean of the exact z - S1/S0 - sigma = 0,
// with S0 = sum_all weight e^(-z/sigma), S1 = sum_all weight z e^(-z/sigma).
// h falls strictly (h' = -1 - weighted variance of z / sigma^2) from a
// positive value near 0 to -infinity, so the root is unique; it is found
// by Newton steps kept inside a shrinking bracket. Returns false when the
// closed form does not apply.
bool profileFit(const std::vector<ZObs> &obs, double &mu, double &sigma) {
  double r = 0, zex = 0;
  double zmin = kInf;
  for (const ZObs &o : obs) {
    if (!o.exact() && !std::isinf(o.a)) return false;
    const double z = o.b;
    zmin = std::min(zmin, z);
    if (o.exact()) {
      r += o.weight;
      zex += o.weight * z;
    }
  }
  if (!(r > 0)) return false;
  const double meanEx = zex / r;
  // Sums are taken with z - zmin so that no exponential overflows.
  auto sums = [&](double sg, double &s0, double &s1, double &s2) {
    s0 = s1 = s2 = 0;
    for (const ZObs &o : obs) {
      const double d = o.b - zmin;
      const double ex = o.weight * std::exp(-d / sg);
      s0 += ex;
      s1 += ex * d;
      s2 += ex * d * d;
    }
  };
  auto h = [&](double sg, double &dh) {
    double s0, s1, s2;
    sums(sg, s0, s1, s2);
    const double m1 = s1 / s0;
    const double var = std::max(0.0, s2 / s0 - m1 * m1);
    dh = -1 - var / (sg * sg);
    return (meanEx - zmin) - m1 - sg;
  };
  double lo = 0, hi = kInf;
  double sg = 1;
  for (int it = 0; it < 200; ++it) {
    double dh;
    const double v = h(sg, dh);
    if (!std::isfinite(v)) return false;
    if (v > 0)
      lo = sg;
    else
      hi = sg;
    double next = sg - v / dh;
    if (!(next > lo && next < hi) || !std::isfinite(next)) {
      next = std::isinf(hi) ? 2 * sg : 0.5 * (lo + hi);
    }
    if (std::fabs(next - sg) <= 1e-14 * sg) {
      sg = next;
      break;
    }
    sg = next;
  }
  double s0, s1, s2;
  sums(sg, s0, s1, s2);
  if (!(sg > 0) || !(s0 > 0)) return false;
  sigma = sg;
  mu = zmin + sg * (std::log(r) - std::log(s0));
  return std::isfinite(mu) && std::isfinite(sigma);
}

}  // namespace

// Maximises the log-likelihood over (mu, tau = ln sigma) by Newton steps
// with two guards: where the Hessian is not negative definite the step
// solves (-H + lambda I) d = g with lambda large enough to make it so (an
// ascent direction whatever the curvature), and every step is halved until
// the log-likelihood rises by a fair share of what the step promises
// (Armijo). The log-likelihood rises at every step, so the iteration cannot
// cycle; it ends when a full Newton step is below 1e-9 on standardized data
// or no longer changes the log-likelihood.
NewtonResult mldetail::maximise(const Evaluator &evaluate, double mu, double sigma) {
  NewtonResult res;
  double tau = std::log(sigma);
  Eval e = evaluate(mu, sigma, true);
  if (!e.finite) return res;
  for (int it = 1; it <= 500; ++it) {
    res.iterations = it;
    const double sg = std::exp(tau);
    // Gradient and negated Hessian in (mu, tau).
    const double g0 = e.gm;
    const double g1 = sg * e.gs;
    double a00 = -e.hmm;
    double a01 = -sg * e.hms;
    double a11 = -(sg * sg * e.hss + sg * e.gs);
    // Smallest eigenvalue of the negated Hessian.
    const double tr = a00 + a11;
    const double det = a00 * a11 - a01 * a01;
    const double disc = std::sqrt(std::max(0.0, tr * tr / 4 - det));
    const double eigMin = tr / 2 - disc;
    const double scale = std::max({std::fabs(a00), std::fabs(a11), 1e-300});
    double lambda = 0;
    if (!(eigMin > 1e-10 * scale)) lambda = -eigMin + 1e-6 * scale + 1e-12;
    a00 += lambda;
    a11 += lambda;
    const double dt = a00 * a11 - a01 * a01;
    if (!(dt > 0) || !std::isfinite(dt)) return res;
    double d0 = (a11 * g0 - a01 * g1) / dt;
    double d1 = (a00 * g1 - a01 * g0) / dt;
    // No step moves the location by more than 10 standardized units or the
    // scale by more than a factor e^2.
    const double cap = std::max(std::fabs(d0) / 10, std::fabs(d1) / 2);
    if (cap > 1) {
      d0 /= cap;
      d1 /= cap;
    }
    const double slope = g0 * d0 + g1 * d1;  // > 0
    const double stepSize = std::max(std::fabs(d0), std::fabs(d1));
    if (lambda == 0 && cap <= 1 && stepSize < 1e-9) {
      res.ok = true;
      break;
    }
    double t = 1;
    bool moved = false;
    bool stalled = false;
    for (int k = 0; k < 60; ++k, t *= 0.5) {
      const double m1 = mu + t * d0;
      const double t1 = tau + t * d1;
      const Eval trial = evaluate(m1, std::exp(t1), false);
      if (trial.finite && trial.l >= e.l + 1e-4 * t * slope) {
        // A step that no longer changes the log-likelihood is lost in its
        // rounding: the maximum is reached as far as it can be seen.
        stalled = trial.l - e.l <= 1e-15 * std::fabs(e.l) && stepSize < 1e-6;
        mu = m1;
        tau = t1;
        moved = true;
        break;
      }
    }
    if (stalled && lambda == 0) {
      res.ok = true;
      break;
    }
    if (!moved) {
      // No step raises the log-likelihood any more: at the maximum to the
      // precision of the arithmetic if the Hessian there is negative definite.
      res.ok = lambda == 0 && std::max(std::fabs(d0), std::fabs(d1)) < 1e-5;
      break;
    }
    e = evaluate(mu, std::exp(tau), true);
    if (!e.finite) return res;
    // A scale running to 0 or to infinity means the maximum lies on the
    // boundary (interval data that the two parameters can match exactly).
    if (tau < std::log(1e-7) || tau > std::log(1e7)) return res;
  }
  res.mu = mu;
  res.sigma = std::exp(tau);
  res.at = evaluate(res.mu, res.sigma, true);
  if (!res.at.finite) res.ok = false;
  return res;
}

namespace {

NewtonResult newtonFit(const std::vector<ZObs> &obs, double mu, double sigma) {
  return maximise([&obs](double m, double s, bool d) { return evaluate(obs, m, s, d); }, mu, sigma);
}

MlFit refused(MlRefusal why, bool minimum, bool logPaper) {
  MlFit f;
  f.ok = false;
  f.refusal = why;
  f.minimum = minimum;
  f.logPaper = logPaper;
  return f;
}

}  // namespace

double MlFit::seU() const {
  return std::sqrt(std::max(0.0, cov.uu));
}
double MlFit::seAlpha() const {
  return std::sqrt(std::max(0.0, cov.aa));
}
double MlFit::seScale() const {
  return scale * seU();
}

std::vector<LevelRow> workTableRows(const PlotSettings &p, const WorkTable &w) {
  std::vector<LevelRow> rows;
  const int last = lastDataRow(p, w);
  rows.reserve(static_cast<size_t>(std::max(0, last)));
  for (int i = 1; i <= last; ++i) {
    rows.push_back({static_cast<double>(w.WorkValue[i]), itemsOf(w.WorkCount[i]),
                    isCensoredMark(w.WorkMark[i], p.CensorMark)});
  }
  return rows;
}

MlSetup mlSetupOf(const PlotSettings &p, bool logPaper) {
  MlSetup m;
  m.minimum = p.DistKind == DistKindCode::Minimum;
  m.interval = p.DataFormat == DataFormatCode::Interval;
  m.logPaper = logPaper;
  m.paperScale = probabilityScaleOf(p);
  return m;
}

std::vector<Observation> levelObservations(const std::vector<LevelRow> &rows, const MlSetup &setup) {
  std::vector<Observation> obs;
  obs.reserve(rows.size());
  auto toX = [&](double v) { return setup.logPaper ? std::log(v) : v; };
  // In ranking order the maximum-value distribution and life data run
  // upwards, the minimum-value distribution otherwise downwards; a censored
  // item lies further on.
  const bool upward = !setup.minimum || setup.lifeData();
  std::vector<double> distinct;
  if (setup.interval) {
    std::set<double> values;
    for (const LevelRow &r : rows) {
      if (r.count >= 1) values.insert(r.value);
    }
    distinct.assign(values.begin(), values.end());
  }
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    const double x = toX(r.value);
    const double w = static_cast<double>(r.count);
    if (r.censored) {
      if (upward)
        obs.push_back({x, kInf, w});
      else
        obs.push_back({-kInf, x, w});
    } else if (setup.interval) {
      const auto it = std::lower_bound(distinct.begin(), distinct.end(), r.value);
      if (!upward) {
        const auto next = it + 1;
        const double end = next == distinct.end() ? kInf : toX(*next);
        obs.push_back({x, end, w});
      } else {
        const double start = it == distinct.begin() ? -kInf : toX(*(it - 1));
        obs.push_back({start, x, w});
      }
    } else {
      obs.push_back({x, x, w});
    }
    if (r.competing && !r.censored) {
      // Known to have lasted to the near end of its observation.
      Observation &o = obs.back();
      if (upward)
        o.high = kInf;
      else
        o.low = -kInf;
    }
  }
  return obs;
}

void onPaper(MlFit &f, ProbabilityScale scale) {
  f.paperScale = scale;
  if (f.ok && f.minimum && f.lifeData()) {
    // On the life-data paper the variate of a minimum-value fit is
    // alpha (x - u): the line rises.
    f.fitB = f.alpha;
    f.fitA = -f.fitB * f.u;
  }
}

MlFit fitLevel(const std::vector<LevelRow> &rows, const MlSetup &setup) {
  std::set<double> failureValues;
  double jacobian = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    if (!std::isfinite(r.value)) return refused(MlRefusal::NoConvergence, setup.minimum, setup.logPaper);
    if (setup.logPaper && !(r.value > 0))
      return refused(MlRefusal::NotPositive, setup.minimum, setup.logPaper);
    if (!r.censored && !r.competing) {
      failureValues.insert(r.value);
      if (setup.logPaper && !setup.interval) jacobian -= static_cast<double>(r.count) * std::log(r.value);
    }
  }
  if (failureValues.size() < 2) return refused(MlRefusal::TooFewFailures, setup.minimum, setup.logPaper);
  MlFit f = fitObservations(levelObservations(rows, setup), setup.minimum, setup.logPaper, jacobian);
  onPaper(f, setup.paperScale);
  f.items = 0;
  f.failures = 0;
  f.censoredItems = 0;
  for (const LevelRow &r : rows) {
    if (r.count < 1) continue;
    f.items += r.count;
    (r.censored || r.competing ? f.censoredItems : f.failures) += r.count;
  }
  return f;
}

bool mldetail::toMergedZ(const std::vector<Observation> &in, bool minimum, ZLevel &z) {
  z.obs.reserve(in.size());
  for (const Observation &o : in) {
    if (!(o.weight > 0)) continue;
    if (std::isnan(o.low) || std::isnan(o.high) || !(o.low <= o.high)) return false;
    if (std::isinf(o.low) && std::isinf(o.high)) continue;
    if (o.low == o.high && std::isinf(o.low)) return false;
    z.obs.push_back(minimum ? ZObs{-o.high, -o.low, o.weight} : ZObs{o.low, o.high, o.weight});
    z.items += static_cast<std::int64_t>(o.weight);
    if (o.low == o.high) z.failures += static_cast<std::int64_t>(o.weight);
  }
  std::vector<ZObs> &obs = z.obs;
  std::sort(obs.begin(), obs.end(),
            [](const ZObs &p, const ZObs &q) { return p.a < q.a || (p.a == q.a && p.b < q.b); });
  size_t n = 0;
  for (size_t i = 0; i < obs.size(); ++i) {
    if (n > 0 && obs[n - 1].a == obs[i].a && obs[n - 1].b == obs[i].b) {
      obs[n - 1].weight += obs[i].weight;
    } else {
      obs[n++] = obs[i];
    }
  }
  obs.resize(n);
  return true;
}

bool mldetail::standardize(std::vector<ZObs> &obs, Standardized &st) {
  double sw = 0, sz = 0;
  double lowest = kInf, highest = -kInf;
  for (const ZObs &o : obs) {
    for (double v : {o.a, o.b}) {
      if (std::isinf(v)) continue;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      sw += o.weight;
      sz += o.weight * v;
    }
  }
  // Two distinct finite ends at least.
  if (!(lowest < highest)) return false;
  st.centre = sz / sw;
  double szz = 0;
  for (const ZObs &o : obs) {
    for (double v : {o.a, o.b}) {
      if (!std::isinf(v)) szz += o.weight * (v - st.centre) * (v - st.centre);
    }
  }
  st.spread = std::sqrt(szz / sw);
  if (!(st.spread > 0) || !std::isfinite(st.spread)) return false;
  for (ZObs &o : obs) {
    o.a = std::isinf(o.a) ? o.a : (o.a - st.centre) / st.spread;
    o.b = std::isinf(o.b) ? o.b : (o.b - st.centre) / st.spread;
    if (o.exact()) st.exactWeight += o.weight;
  }
  return true;
}

void mldetail::standardizeWith(std::vector<ZObs> &obs, const Standardized &given) {
  for (ZObs &o : obs) {
    o.a = std::isinf(o.a) ? o.a : (o.a - given.centre) / given.spread;
    o.b = std::isinf(o.b) ? o.b : (o.b - given.centre) / given.spread;
  }
}

void mldetail::momentStart(const std::vector<ZObs> &obs, double meanStd, double sdStd, double &mu,
                           double &sigma) {
  double w = 0, m = 0, q = 0;
  for (const ZObs &o : obs) {
    const double rep = std::isinf(o.a) ? o.b : std::isinf(o.b) ? o.a : 0.5 * (o.a + o.b);
    w += o.weight;
    m += o.weight * rep;
    q += o.weight * rep * rep;
  }
  m /= w;
  const double sd = std::sqrt(std::max(q / w - m * m, 0.0));
  sigma = sd > 1e-3 ? sd / sdStd : 0.5;
  mu = m - meanStd * sigma;
}

namespace {

// Where the iteration starts: the closed-form profile fit where it applies;
// otherwise that of the exact values and left-open observations alone when
// there are any, else moments of one representative point per observation.
// A start where a right-open observation has probability 0 is replaced by
// the standard one.
void startingPoint(const std::vector<ZObs> &obs, double &mu, double &sigma) {
  if (!profileFit(obs, mu, sigma)) {
    std::vector<ZObs> part;
    for (const ZObs &o : obs) {
      if (o.exact() || std::isinf(o.a)) part.push_back(o);
    }
    std::set<double> partExact;
    for (const ZObs &o : part) {
      if (o.exact()) partExact.insert(o.a);
    }
    if (partExact.size() < 2 || !profileFit(part, mu, sigma)) {
      momentStart(obs, 0.5772156649015329, std::numbers::pi / std::sqrt(6.0), mu, sigma);
    }
  }
  if (!evaluate(obs, mu, sigma, true).finite) {
    mu = 0;
    sigma = 1;
  }
}

// The fit in the callers' terms from the standardized estimate: u and alpha
// in the ranking direction, the covariance of (u, alpha) from the observed
// information in (mu, sigma), and the log-likelihood in the units of x.
// Refused when the information is not positive definite or a number is not
// finite.
MlFit fitOfEstimate(const NewtonResult &nr, const Standardized &st, const ZLevel &z, bool minimum,
                    bool logPaper, double jacobian) {
  const double i00 = -nr.at.hmm, i01 = -nr.at.hms, i11 = -nr.at.hss;
  const double det = i00 * i11 - i01 * i01;
  if (!(det > 0) || !(i00 > 0) || !std::isfinite(det))
    return refused(MlRefusal::NoConvergence, minimum, logPaper);
  const double s2 = st.spread * st.spread;
  const double vMu = s2 * i11 / det;
  const double vMuSigma = -s2 * i01 / det;
  const double vSigma = s2 * i00 / det;

  MlFit f;
  f.ok = true;
  f.minimum = minimum;
  f.logPaper = logPaper;
  f.iterations = nr.iterations;
  const double zMu = st.centre + st.spread * nr.mu;
  const double sg = st.spread * nr.sigma;
  f.u = minimum ? -zMu : zMu;
  f.alpha = 1 / sg;
  f.fitB = minimum ? -f.alpha : f.alpha;
  f.fitA = -f.fitB * f.u;
  if (logPaper) {
    f.shape = f.alpha;
    f.scale = std::exp(f.u);
  }
  const double vUSigma = minimum ? -vMuSigma : vMuSigma;
  f.cov.uu = vMu;
  f.cov.ua = -vUSigma / (sg * sg);
  f.cov.aa = vSigma / (sg * sg * sg * sg);
  f.logLikelihood = nr.at.l - st.exactWeight * std::log(st.spread) + jacobian;
  f.items = z.items;
  f.failures = z.failures;
  f.censoredItems = z.items - z.failures;
  if (!std::isfinite(f.u) || !std::isfinite(f.alpha) || !std::isfinite(f.logLikelihood) ||
      !std::isfinite(f.cov.uu) || !std::isfinite(f.cov.aa) || !std::isfinite(f.cov.ua) ||
      (logPaper && !(std::isfinite(f.scale) && f.scale > 0))) {
    return refused(MlRefusal::NoConvergence, minimum, logPaper);
  }
  return f;
}

}  // namespace

MlFit fitObservations(const std::vector<Observation> &in, bool minimum, bool logPaper, double jacobian) {
  ZLevel z;
  if (!toMergedZ(in, minimum, z)) return refused(MlRefusal::NoConvergence, minimum, logPaper);
  Standardized st;
  if (!standardize(z.obs, st)) return refused(MlRefusal::TooFewFailures, minimum, logPaper);
  double mu = 0, sigma = 0;
  startingPoint(z.obs, mu, sigma);
  const NewtonResult nr = newtonFit(z.obs, mu, sigma);
  if (!nr.ok) return refused(MlRefusal::NoConvergence, minimum, logPaper);
  return fitOfEstimate(nr, st, z, minimum, logPaper, jacobian);
}

double observationLogLikelihood(const std::vector<Observation> &in, bool minimum, double u, double alpha) {
  std::vector<ZObs> obs;
  for (const Observation &o : in) {
    if (!(o.weight > 0)) continue;
    if (std::isinf(o.low) && std::isinf(o.high)) continue;
    obs.push_back(minimum ? ZObs{-o.high, -o.low, o.weight} : ZObs{o.low, o.high, o.weight});
  }
  const Eval e = evaluate(obs, minimum ? -u : u, 1 / alpha, false);
  return e.finite ? e.l : -kInf;
}

double valueLogLikelihood(const std::vector<Observation> &obs, const MlSetup &setup, double u, double alpha) {
  double ll = observationLogLikelihood(obs, setup.minimum, u, alpha);
  if (setup.logPaper) {
    for (const Observation &o : obs) {
      if (o.low == o.high) ll -= o.weight * o.low;
    }
  }
  return ll;
}

// Inverse of the standard normal distribution function: Acklam's rational
// approximation (relative error below 1.2e-9), refined by one Halley step
// on erfc, which brings it to double precision.
double normalQuantile(double p) {
  static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                             1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                             6.680131188771972e+01, -1.328068155288572e+01};
  static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                             -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                             3.754408661907416e+00};
  const double pLow = 0.02425;
  double x;
  if (p < pLow) {
    const double q = std::sqrt(-2 * std::log(p));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else if (p <= 1 - pLow) {
    const double q = p - 0.5;
    const double r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
  } else {
    const double q = std::sqrt(-2 * std::log(1 - p));
    x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  }
  const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - p;
  const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(x * x / 2);
  return x - u / (1 + x * u / 2);
}

double twoSidedNormalPoint(double confidence) {
  if (!(confidence > 0 && confidence < 1)) return 0;
  return normalQuantile(0.5 + confidence / 2);
}

double percentileVariate(const MlFit &fit, double F) {
  // The life families' papers and the minimum-value paper of life data
  // count F as the unreliability, and their lines rise: x_F = u + sigma y
  // in the paper's variate (ln(-ln(1 - F)) on the latter). Otherwise
  // x_F = u + sigma y (maximum) or u - sigma y (minimum), y = -ln(-ln F).
  if (isLifeFamily(fit.paperScale) || (fit.minimum && fit.lifeData()))
    return reducedVariate(fit.paperScale, F);
  const double y = reducedVariate(ProbabilityScale::Ranking, F);
  return fit.minimum ? -y : y;
}

Percentile percentileAt(const MlFit &fit, double F, double confidence) {
  Percentile p;
  if (!fit.ok || !(F > 0 && F < 1)) return p;
  const double sg = 1 / fit.alpha;
  const double dy = percentileVariate(fit, F);
  const double x = fit.u + sg * dy;
  // Covariance of (u, sigma) from that of (u, alpha): d sigma = -sigma^2 d alpha.
  const double vUS = -fit.cov.ua * sg * sg;
  const double vS = fit.cov.aa * sg * sg * sg * sg;
  const double var = fit.cov.uu + 2 * dy * vUS + dy * dy * vS;
  const double half = twoSidedNormalPoint(confidence) * std::sqrt(std::max(0.0, var));
  double v = x, lo = x - half, hi = x + half;
  if (fit.paperScale == ProbabilityScale::Exponential && !fit.logPaper) {
    // x - gamma = theta y is positive: its bounds are formed on
    // ln(x - gamma) = ln theta + ln y, whose variance is that of ln theta.
    const double spread = twoSidedNormalPoint(confidence) * std::sqrt(std::max(0.0, fit.cov.aa)) * sg;
    lo = fit.u + (x - fit.u) * std::exp(-spread);
    hi = fit.u + (x - fit.u) * std::exp(spread);
  }
  if (fit.logPaper) {
    v = std::exp(v);
    lo = std::exp(lo);
    hi = std::exp(hi);
  }
  if (!std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi)) return p;
  p.ok = true;
  p.value = v;
  p.lower = lo;
  p.upper = hi;
  return p;
}

Percentile bLife(const MlFit &fit, double percent, double confidence) {
  return percentileAt(fit, percent / 100, confidence);
}

}  // namespace velk
