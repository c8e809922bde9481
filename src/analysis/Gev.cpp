#include "analysis/Gev.h"

#include "analysis/MlDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace velk {

using namespace mldetail;

// A level's observations of standardized z, sorted by kind once so that
// every evaluation runs through plain arrays.
struct GevObs {
  std::vector<ZObs> exact;
  std::vector<ZObs> above;    // z > a (open above)
  std::vector<ZObs> below;    // z < b (open below)
  std::vector<ZObs> between;  // a < z <= b, both ends finite
  static GevObs of(const std::vector<ZObs> &obs) {
    GevObs g;
    for (const ZObs &o : obs) {
      if (o.exact()) {
        g.exact.push_back(o);
      } else if (std::isinf(o.b)) {
        g.above.push_back(o);
      } else if (std::isinf(o.a)) {
        g.below.push_back(o);
      } else {
        g.between.push_back(o);
      }
    }
    return g;
  }
};

// The level's observations in standardized z and the maximum found.
struct GevData {
  GevObs obs;
  Standardized st;
  bool minimum = false;
  ProbabilityScale scale = ProbabilityScale::Ranking;
  // At the maximum, in standardized z: mu, ln sigma, xi; the
  // log-likelihood there and the covariance of the three (the inverse of
  // the observed information).
  std::array<double, 3> best{};
  double l = 0;
  std::array<std::array<double, 3>, 3> cov{};
  bool covOk = false;
};

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Below this shape the likelihood has no maximum: every point tried stays
// above it.
constexpr double kShapeFloor = -1;

// ---------------------------------------------------------------------------
// A value with its first and second derivatives in three variables, so
// that the log-likelihood's gradient and Hessian come out of the same
// expressions as its value, whichever three parameters it is written in.

struct Jet {
  double v = 0;
  std::array<double, 3> g{};
  std::array<double, 6> h{};  // (0,0) (0,1) (0,2) (1,1) (1,2) (2,2)

  Jet() = default;
  Jet(double value) : v(value) {}  // NOLINT: a constant converts implicitly
  static Jet variable(double value, int i) {
    Jet j(value);
    j.g[static_cast<size_t>(i)] = 1;
    return j;
  }
};

constexpr int kI[6] = {0, 0, 0, 1, 1, 2};
constexpr int kJ[6] = {0, 1, 2, 1, 2, 2};
constexpr int hIndex(int i, int j) {
  if (i > j) std::swap(i, j);
  return i == 0 ? j : i == 1 ? 2 + j : 5;
}

double value(double x) {
  return x;
}
double value(const Jet &x) {
  return x.v;
}

Jet operator+(Jet a, const Jet &b) {
  a.v += b.v;
  for (size_t i = 0; i < 3; ++i) a.g[i] += b.g[i];
  for (size_t k = 0; k < 6; ++k) a.h[k] += b.h[k];
  return a;
}
Jet operator-(Jet a) {
  a.v = -a.v;
  for (double &x : a.g) x = -x;
  for (double &x : a.h) x = -x;
  return a;
}
Jet operator-(const Jet &a, const Jet &b) {
  return a + (-b);
}
Jet operator+(Jet a, double b) {
  a.v += b;
  return a;
}
Jet operator-(double a, const Jet &b) {
  return (-b) + a;
}
Jet operator*(Jet a, double b) {
  a.v *= b;
  for (double &x : a.g) x *= b;
  for (double &x : a.h) x *= b;
  return a;
}
Jet operator*(const Jet &a, const Jet &b) {
  Jet c(a.v * b.v);
  for (size_t i = 0; i < 3; ++i) c.g[i] = a.v * b.g[i] + b.v * a.g[i];
  for (size_t k = 0; k < 6; ++k) {
    const auto i = static_cast<size_t>(kI[k]), j = static_cast<size_t>(kJ[k]);
    c.h[k] = a.v * b.h[k] + b.v * a.h[k] + a.g[i] * b.g[j] + a.g[j] * b.g[i];
  }
  return c;
}

// f(a) from f, f' and f'' at a.v.
Jet chain(const Jet &a, double f0, double f1, double f2) {
  Jet c(f0);
  for (size_t i = 0; i < 3; ++i) c.g[i] = f1 * a.g[i];
  for (size_t k = 0; k < 6; ++k) {
    const auto i = static_cast<size_t>(kI[k]), j = static_cast<size_t>(kJ[k]);
    c.h[k] = f1 * a.h[k] + f2 * a.g[i] * a.g[j];
  }
  return c;
}

double expOf(double x) {
  return std::exp(x);
}
Jet expOf(const Jet &a) {
  const double e = std::exp(a.v);
  return chain(a, e, e, e);
}
double log1pOf(double x) {
  return std::log1p(x);
}
Jet log1pOf(const Jet &a) {
  const double d = 1 / (1 + a.v);
  return chain(a, std::log1p(a.v), d, -d * d);
}

// q(u) = ln(1 + u)/u (1 at u = 0) and its derivatives, given L = ln(1 + u)
// and d = 1/(1 + u). Near 0 its series sum_k (-u)^k/(k + 1), by Horner's
// rule, since the closed forms lose digits there: below 0.02 the twelve
// terms leave less than 4e-22; above it the closed forms lose at most a
// factor 1/u^2 of the last digit (q'' to about 1e-12).
constexpr int kSeriesTerms = 12;
constexpr double kSeriesLimit = 0.02;
constexpr std::array<double, kSeriesTerms> seriesCoefficients(int derivative) {
  std::array<double, kSeriesTerms> c{};
  for (int k = derivative; k < kSeriesTerms; ++k) {
    double v = (k % 2 ? -1.0 : 1.0) / (k + 1);
    for (int j = 0; j < derivative; ++j) v *= k - j;
    c[static_cast<size_t>(k - derivative)] = v;
  }
  return c;
}
constexpr auto kQ0 = seriesCoefficients(0), kQ1 = seriesCoefficients(1), kQ2 = seriesCoefficients(2);
double horner(const std::array<double, kSeriesTerms> &c, double u) {
  double v = 0;
  for (size_t k = c.size(); k-- > 0;) v = v * u + c[k];
  return v;
}
double logRatioValue(double u, double L) {
  return std::fabs(u) < kSeriesLimit ? horner(kQ0, u) : L / u;
}
std::array<double, 3> logRatio(double u, double L, double d) {
  if (std::fabs(u) < kSeriesLimit) return {horner(kQ0, u), horner(kQ1, u), horner(kQ2, u)};
  return {L / u, d / u - L / (u * u), -d * d / u - 2 * d / (u * u) + 2 * L / (u * u * u)};
}
std::array<double, 3> logRatio(double u) {
  return logRatio(u, std::log1p(u), 1 / (1 + u));
}
double logRatioOf(double u) {
  return logRatioValue(u, std::log1p(u));
}
Jet logRatioOf(const Jet &a) {
  const auto q = logRatio(a.v);
  return chain(a, q[0], q[1], q[2]);
}

// e(v) = (exp(v) - 1)/v (1 at v = 0) and its derivatives; near 0 its
// series sum_k v^k/(k + 1)!.
std::array<double, 3> expRatio(double v) {
  if (std::fabs(v) < 0.5) {
    double e = 0, e1 = 0, e2 = 0, term = 1;  // term = v^k/(k + 1)!
    double below1 = 0, below2 = 0;           // v^(k-1)/(k + 1)!, v^(k-2)/(k + 1)!
    double f = 1;                            // (k + 1)!
    for (int k = 0; k < 22; ++k) {
      f *= (k + 1);
      term = std::pow(v, k) / f;
      e += term;
      if (k >= 1) {
        below1 = std::pow(v, k - 1) / f;
        e1 += k * below1;
      }
      if (k >= 2) {
        below2 = std::pow(v, k - 2) / f;
        e2 += k * (k - 1) * below2;
      }
    }
    return {e, e1, e2};
  }
  const double em = std::expm1(v);
  const double ex = std::exp(v);
  return {em / v, (v * ex - em) / (v * v), (v * v * ex - 2 * v * ex + 2 * em) / (v * v * v)};
}
double expRatioOf(double v) {
  return expRatio(v)[0];
}
Jet expRatioOf(const Jet &a) {
  const auto e = expRatio(a.v);
  return chain(a, e[0], e[1], e[2]);
}

// ln(1 - exp(-t)), t > 0: the log-probability beyond an end of t.
double logSurvivalOf(double t) {
  return std::log(-std::expm1(-t));
}
Jet logSurvivalOf(const Jet &a) {
  const double m = std::expm1(a.v);
  const double d = std::isinf(m) ? 0 : 1 / m;
  return chain(a, std::log(-std::expm1(-a.v)), d, -d * (1 + d));
}

// ---------------------------------------------------------------------------
// The log-likelihood.

// Where an end z lies: inside the support (t given), below its lower end
// (xi > 0: G = 0) or above its upper end (xi < 0: G = 1).
enum class Place { Inside, Below, Above };

template <typename T>
struct EndTerms {
  Place place = Place::Inside;
  T t{};     // t(z)
  T A{};     // -ln t
  T lp1u{};  // ln(1 + xi w)
};

template <typename T>
EndTerms<T> endTerms(double z, const T &mu, const T &invSigma, const T &xi, bool density) {
  EndTerms<T> e;
  const T w = (z - mu) * invSigma;
  const T u = xi * w;
  if (!(value(u) > -1)) {
    e.place = value(xi) > 0 ? Place::Below : Place::Above;
    return e;
  }
  e.A = w * logRatioOf(u);
  e.t = expOf(-e.A);
  if (density) e.lp1u = log1pOf(u);
  return e;
}

// The log-likelihood at (mu, ln sigma, xi) of standardized z, for any kind
// of observation and with derivatives when T is Jet; finite is false
// outside the support or below the shape floor. The fit sends only the
// intervals here: thetaLikelihood below takes the other kinds on paths of
// their own, the same terms written out.
template <typename T>
T logLikelihood(const std::vector<ZObs> &obs, const T &mu, const T &lnSigma, const T &xi, bool &finite) {
  finite = true;
  T sum(0.0);
  if (!(value(xi) > kShapeFloor) || !std::isfinite(value(lnSigma)) || !std::isfinite(value(mu))) {
    finite = false;
    return sum;
  }
  const T invSigma = expOf(-lnSigma);
  for (const ZObs &o : obs) {
    T l(0.0);
    if (o.exact()) {
      const EndTerms<T> e = endTerms(o.a, mu, invSigma, xi, true);
      if (e.place != Place::Inside) {
        finite = false;
        return sum;
      }
      l = -lnSigma - e.lp1u - e.A - e.t;
    } else {
      // ln(G(b) - G(a)), each end inside the support or beyond one of its
      // ends.
      const bool lowOpen = std::isinf(o.a), highOpen = std::isinf(o.b);
      EndTerms<T> a, b;
      if (!lowOpen) a = endTerms(o.a, mu, invSigma, xi, false);
      if (!highOpen) b = endTerms(o.b, mu, invSigma, xi, false);
      const bool aZero = lowOpen || a.place == Place::Below;  // G(a) = 0
      const bool aOne = !lowOpen && a.place == Place::Above;  // G(a) = 1
      const bool bOne = highOpen || b.place == Place::Above;  // G(b) = 1
      const bool bZero = !highOpen && b.place == Place::Below;
      if (aOne || bZero) {
        finite = false;
        return sum;
      }
      if (bOne && aZero) continue;
      if (bOne) {
        l = logSurvivalOf(a.t);
      } else if (aZero) {
        l = -b.t;
      } else {
        const T gap = a.t - b.t;
        if (!(value(gap) > 0)) {
          finite = false;
          return sum;
        }
        l = -b.t + logSurvivalOf(gap);
      }
    }
    if (!std::isfinite(value(l))) {
      finite = false;
      return sum;
    }
    sum = sum + l * o.weight;
  }
  if (!std::isfinite(value(sum))) finite = false;
  return sum;
}

// The three parameters a search moves (the first k of them free, the rest
// held) and how (mu, ln sigma, xi) follow from them.
struct FullMap {
  static constexpr int kLogSigma = 1;  // which parameter is ln sigma
  template <typename T>
  void operator()(const std::array<T, 3> &p, T &mu, T &lnSigma, T &xi) const {
    mu = p[0];
    lnSigma = p[1];
    xi = p[2];
  }
};
// (ln sigma, xi, z_p): mu = z_p - sigma y(xi), with y(xi) =
// ((-ln g)^-xi - 1)/xi = -L e(-xi L) and L = ln(-ln g), so that z_p is the
// quantile at g.
struct ReturnMap {
  static constexpr int kLogSigma = 0;
  double L = 0;
  template <typename T>
  void operator()(const std::array<T, 3> &p, T &mu, T &lnSigma, T &xi) const {
    lnSigma = p[0];
    xi = p[1];
    mu = p[2] - expOf(p[0]) * (expRatioOf(xi * -L) * -L);
  }
};

// The quantile of z at g (0 < g < 1) for standardized parameters.
template <typename T>
T quantileOf(const T &mu, const T &lnSigma, const T &xi, double g) {
  const double L = std::log(-std::log(g));
  return mu + expOf(lnSigma) * (expRatioOf(xi * -L) * -L);
}

struct Search {
  bool ok = false;
  std::array<double, 3> p{};
  Jet at;  // the log-likelihood with its derivatives at p
  int iterations = 0;
};

// The sums the derivatives in theta are made of, over observations of
// weight c whose term m(w, xi) is known with its derivatives in w and xi
// (x): c m_w, c w m_w, c m_ww, c w m_ww, c w^2 m_ww, c m_x, c m_wx,
// c w m_wx, c m_xx.
struct Sums {
  double m = 0, mw = 0, wmw = 0, mww = 0, wmww = 0, w2mww = 0, mx = 0, mwx = 0, wmwx = 0, mxx = 0;
  void add(double c, double w, double m0, double m1w, double m1x, double m2ww, double m2wx, double m2xx) {
    m += c * m0;
    mw += c * m1w;
    wmw += c * w * m1w;
    mww += c * m2ww;
    wmww += c * w * m2ww;
    w2mww += c * w * w * m2ww;
    mx += c * m1x;
    mwx += c * m2wx;
    wmwx += c * w * m2wx;
    mxx += c * m2xx;
  }
};

// One end z: w = (z - mu)/sigma and, inside the support, A = ln(1 + xi w)/xi
// with its derivatives in w and xi, t = exp(-A) and ln(1 + xi w).
struct EndAt {
  bool inside = false;
  double w = 0, L = 0, A = 0, t = 0;
  double Aw = 0, Ax = 0, Aww = 0, Awx = 0, Axx = 0;
  double d = 0;  // 1/(1 + xi w)
};

EndAt endAt(double z, double mu, double r, double xi, bool derivatives) {
  EndAt e;
  e.w = (z - mu) * r;
  const double u = xi * e.w;
  if (!(u > -1)) return e;
  e.inside = true;
  e.L = std::log1p(u);
  e.d = 1 / (1 + u);
  if (!derivatives) {
    e.A = e.w * logRatioValue(u, e.L);
    e.t = std::exp(-e.A);
    return e;
  }
  const auto qs = logRatio(u, e.L, e.d);
  e.A = e.w * qs[0];
  e.t = std::exp(-e.A);
  const double d2 = e.d * e.d, w = e.w;
  e.Aw = e.d;
  e.Ax = w * w * qs[1];
  e.Aww = -xi * d2;
  e.Awx = -w * d2;
  e.Axx = w * w * w * qs[2];
  return e;
}

// f(t) of an end and its derivatives in w and xi, from f'(t) and f''(t):
// t_w = -t A_w, t_ww = t (A_w^2 - A_ww), and so on.
void addOfT(Sums &s, double c, const EndAt &e, double f0, double f1, double f2, bool derivatives) {
  if (!derivatives) {
    s.m += c * f0;
    return;
  }
  const double t = e.t;
  const double tw = -t * e.Aw, tx = -t * e.Ax;
  const double tww = t * (e.Aw * e.Aw - e.Aww), twx = t * (e.Aw * e.Ax - e.Awx),
               txx = t * (e.Ax * e.Ax - e.Axx);
  s.add(c, e.w, f0, f1 * tw, f1 * tx, f1 * tww + f2 * tw * tw, f1 * twx + f2 * tw * tx,
        f1 * txx + f2 * tx * tx);
}

// The log-likelihood in theta = (mu, ln sigma, xi) of standardized z,
// with its gradient and Hessian when asked for. With w = (z - mu)/sigma,
// a = 1 + xi w, A = ln(a)/xi and t = exp(-A): an exact value adds
// m - ln sigma with m = -ln a - A - t, a value known to lie above a adds
// ln(1 - exp(-t(a))), one below b adds -t(b); the derivatives in theta
// follow from those of m in w and xi by w_mu = -1/sigma and
// w_(ln sigma) = -w. An end beyond the support adds 0 where it is certain
// and makes the point impossible where it cannot be. Intervals go through
// Jet.
Jet thetaLikelihood(const GevObs &obs, double mu, double lnSigma, double xi, bool derivatives, bool &finite) {
  finite = false;
  Jet out;
  if (!(xi > kShapeFloor) || !std::isfinite(lnSigma) || !std::isfinite(mu)) return out;
  const double r = std::exp(-lnSigma);
  Sums s;
  double exactWeight = 0;
  for (const ZObs &o : obs.exact) {
    const EndAt e = endAt(o.a, mu, r, xi, derivatives);
    if (!e.inside) return out;
    const double c = o.weight;
    exactWeight += c;
    if (!derivatives) {
      s.m += c * (-e.L - e.A - e.t);
      continue;
    }
    const double d2 = e.d * e.d, w = e.w;
    const double oneT = 1 - e.t;
    s.add(c, w, -e.L - e.A - e.t, -xi * e.d - e.Aw * oneT, -w * e.d - e.Ax * oneT,
          xi * xi * d2 - e.Aww * oneT - e.t * e.Aw * e.Aw, -d2 - e.Awx * oneT - e.t * e.Aw * e.Ax,
          w * w * d2 - e.Axx * oneT - e.t * e.Ax * e.Ax);
  }
  for (const ZObs &o : obs.above) {
    const EndAt e = endAt(o.a, mu, r, xi, derivatives);
    if (!e.inside) {
      if (xi < 0) return out;  // above the upper end: impossible
      continue;                // below the lower end: certain
    }
    const double em = std::expm1(e.t);
    const double f1 = std::isinf(em) ? 0 : 1 / em;
    addOfT(s, o.weight, e, std::log(-std::expm1(-e.t)), f1, -f1 * (1 + f1), derivatives);
  }
  for (const ZObs &o : obs.below) {
    const EndAt e = endAt(o.b, mu, r, xi, derivatives);
    if (!e.inside) {
      if (xi > 0) return out;  // below the lower end: impossible
      continue;                // above the upper end: certain
    }
    addOfT(s, o.weight, e, -e.t, -1, 0, derivatives);
  }
  out.v = s.m - exactWeight * lnSigma;
  if (derivatives) {
    out.g = {-r * s.mw, -exactWeight - s.wmw, s.mx};
    // (mu,mu) (mu,s) (mu,xi) (s,s) (s,xi) (xi,xi)
    out.h = {r * r * s.mww, r * (s.wmww + s.mw), -r * s.mwx, s.w2mww + s.wmw, -s.wmwx, s.mxx};
  }
  if (!obs.between.empty()) {
    bool betweenFinite = false;
    if (derivatives) {
      out = out + logLikelihood(obs.between, Jet::variable(mu, 0), Jet::variable(lnSigma, 1),
                                Jet::variable(xi, 2), betweenFinite);
    } else {
      out.v += logLikelihood(obs.between, mu, lnSigma, xi, betweenFinite);
    }
    if (!betweenFinite) return out;
  }
  finite = std::isfinite(out.v);
  return out;
}

// The log-likelihood at the search's parameters p, through the map, with
// its derivatives in p: those in theta composed with the map's own.
template <typename Map>
Jet jetAt(const GevObs &obs, const Map &map, const std::array<double, 3> &p, bool &finite) {
  const std::array<Jet, 3> v{Jet::variable(p[0], 0), Jet::variable(p[1], 1), Jet::variable(p[2], 2)};
  std::array<Jet, 3> th;
  map(v, th[0], th[1], th[2]);
  const Jet l = thetaLikelihood(obs, th[0].v, th[1].v, th[2].v, true, finite);
  Jet out(l.v);
  for (size_t i = 0; i < 3; ++i) {
    for (size_t k = 0; k < 3; ++k) out.g[i] += l.g[k] * th[k].g[i];
  }
  for (size_t m = 0; m < 6; ++m) {
    const auto i = static_cast<size_t>(kI[m]), j = static_cast<size_t>(kJ[m]);
    double h = 0;
    for (size_t k = 0; k < 3; ++k) {
      h += l.g[k] * th[k].h[m];
      for (size_t n = 0; n < 3; ++n)
        h += l.h[static_cast<size_t>(hIndex(static_cast<int>(k), static_cast<int>(n)))] * th[k].g[i] *
             th[n].g[j];
    }
    out.h[m] = h;
  }
  return out;
}

template <typename Map>
double valueAt(const GevObs &obs, const Map &map, const std::array<double, 3> &p, bool &finite) {
  double mu = 0, lnSigma = 0, xi = 0;
  map(p, mu, lnSigma, xi);
  return thetaLikelihood(obs, mu, lnSigma, xi, false, finite).v;
}

// Solves A x = b for the symmetric k x k matrix A by Cholesky; false when
// A is not positive definite.
bool solvePositive(int k, std::array<std::array<double, 3>, 3> a, std::array<double, 3> b,
                   std::array<double, 3> &x) {
  for (int j = 0; j < k; ++j) {
    double d = a[j][j];
    for (int m = 0; m < j; ++m) d -= a[j][m] * a[j][m];
    if (!(d > 0) || !std::isfinite(d)) return false;
    a[j][j] = std::sqrt(d);
    for (int i = j + 1; i < k; ++i) {
      double s = a[i][j];
      for (int m = 0; m < j; ++m) s -= a[i][m] * a[j][m];
      a[i][j] = s / a[j][j];
    }
  }
  for (int i = 0; i < k; ++i) {
    double s = b[i];
    for (int m = 0; m < i; ++m) s -= a[i][m] * x[m];
    x[i] = s / a[i][i];
  }
  for (int i = k - 1; i >= 0; --i) {
    double s = x[i];
    for (int m = i + 1; m < k; ++m) s -= a[m][i] * x[m];
    x[i] = s / a[i][i];
  }
  return true;
}

// The minus Hessian of the first k variables.
std::array<std::array<double, 3>, 3> information(const Jet &j, int k) {
  std::array<std::array<double, 3>, 3> a{};
  for (int r = 0; r < k; ++r) {
    for (int c = 0; c < k; ++c) a[r][c] = -j.h[static_cast<size_t>(hIndex(r, c))];
  }
  return a;
}

// The maximum over the first k parameters from p (the others held), by
// Newton steps damped towards the gradient (Levenberg-Marquardt) whenever
// a step does not raise the likelihood or leaves the support. Ends when
// the Newton decrement g' (-H)^-1 g is negligible.
template <typename Map>
Search maximize(const GevObs &obs, const Map &map, int k, std::array<double, 3> p, double tolerance = 1e-11,
                bool widen = true) {
  Search s;
  bool finite = false;
  Jet at = jetAt(obs, map, p, finite);
  // A start outside the support (a value beyond an end) is widened unless
  // it is one of several: a larger sigma moves both ends outward, in every
  // map here.
  for (int wider = 0; widen && !finite && wider < 40; ++wider) {
    p[Map::kLogSigma] += std::log(2.0);
    at = jetAt(obs, map, p, finite);
  }
  if (!finite) return s;
  double lambda = 0;
  for (int it = 0; it < 300; ++it) {
    s.iterations = it + 1;
    auto a = information(at, k);
    if (lambda > 0) {
      for (int i = 0; i < k; ++i) a[i][i] += lambda * (1 + std::fabs(a[i][i]));
    }
    std::array<double, 3> step{};
    const std::array<double, 3> g = at.g;
    if (!solvePositive(k, a, g, step)) {
      lambda = lambda == 0 ? 1e-4 : lambda * 10;
      if (lambda > 1e12) return s;
      continue;
    }
    double decrement = 0;
    for (int i = 0; i < k; ++i) decrement += g[i] * step[i];
    if (lambda == 0 && decrement < tolerance) {
      s.ok = true;
      s.p = p;
      s.at = at;
      return s;
    }
    // No step longer than half a unit of the standardized scale.
    double longest = 0;
    for (int i = 0; i < k; ++i) longest = std::max(longest, std::fabs(step[i]));
    const double scale = longest > 0.5 ? 0.5 / longest : 1;
    std::array<double, 3> trial = p;
    for (int i = 0; i < k; ++i) trial[i] += scale * step[i];
    // A full Newton step is tried with the derivatives it will need next;
    // a damped one by its value first, as it is more often refused.
    bool trialFinite = false;
    Jet next;
    if (lambda == 0) {
      next = jetAt(obs, map, trial, trialFinite);
    } else {
      next.v = valueAt(obs, map, trial, trialFinite);
    }
    const double l = next.v;
    if (trialFinite && l >= at.v) {
      const bool still = l - at.v <= 1e-14 * (1 + std::fabs(l)) && longest * scale < 1e-10;
      p = trial;
      at = lambda == 0 ? next : jetAt(obs, map, p, finite);
      if (lambda != 0 && !finite) return s;
      lambda = lambda < 1e-6 ? 0 : lambda / 10;
      if (still) {
        s.ok = information(at, k)[0][0] > 0;
        s.p = p;
        s.at = at;
        return s;
      }
    } else {
      lambda = lambda == 0 ? 1e-3 : lambda * 10;
      if (lambda > 1e12) return s;
    }
  }
  return s;
}

// The inverse of the 3 x 3 information; false when it is not positive
// definite.
bool invert(const std::array<std::array<double, 3>, 3> &a, std::array<std::array<double, 3>, 3> &inverse) {
  for (int c = 0; c < 3; ++c) {
    std::array<double, 3> e{}, x{};
    e[static_cast<size_t>(c)] = 1;
    if (!solvePositive(3, a, e, x)) return false;
    for (int r = 0; r < 3; ++r) inverse[r][c] = x[r];
  }
  return true;
}

// The chi-square point of one degree of freedom at the confidence.
double chiSquareOne(double confidence) {
  const double z = twoSidedNormalPoint(confidence);
  return z * z;
}

// A constrained maximum of a profile: the third parameter of the search
// held at c, the first two free. l is the log-likelihood there and slope
// dP/dc, the third component of its gradient (the envelope theorem).
struct ProfilePoint {
  bool ok = false;
  double c = 0;
  std::array<double, 3> p{};
  Jet at;
  double l() const { return at.v; }
  double slope() const { return at.g[2]; }
};

// The constrained maximum at c, starting from the free parameters that
// the one at `from` predicts to first order (the implicit function of the
// stationary point: dp/dc = (-H_pp)^-1 H_pc).
template <typename Map>
ProfilePoint profileAt(const GevObs &obs, const Map &map, const ProfilePoint &from, double c) {
  std::array<double, 3> p = from.p;
  std::array<double, 3> slope{};
  const std::array<double, 3> cross{from.at.h[static_cast<size_t>(hIndex(0, 2))],
                                    from.at.h[static_cast<size_t>(hIndex(1, 2))], 0};
  const bool predicted = solvePositive(2, information(from.at, 2), cross, slope);
  if (predicted) {
    p[0] += (c - from.c) * slope[0];
    p[1] += (c - from.c) * slope[1];
  }
  p[2] = c;
  // From the prediction, then from the neighbour's own point, each only
  // inside the support; widened into it as the last resort.
  Search s = maximize(obs, map, 2, p, 1e-8, false);
  for (const bool widen : {false, true}) {
    if (s.ok) break;
    p = from.p;
    p[2] = c;
    s = maximize(obs, map, 2, p, 1e-8, widen);
  }
  return {s.ok, c, s.p, s.at};
}

// One side of a profile-likelihood interval of the search's third
// parameter c (the shape, or a return level, in standardized units): the
// c beyond the estimate, in direction dir, where 2 (l^ - P(c)) reaches q.
// Newton steps on c with dP/dc, kept inside a bracket once there is one;
// nullopt when no such c is found (the side is open). c stays above
// `limit` going down.
template <typename Map>
std::optional<double> profileSide(const GevObs &obs, const Map &map, const ProfilePoint &estimate, double q,
                                  double se, int dir, double limit = -kInf) {
  const double best = estimate.l();
  const auto D = [&](const ProfilePoint &r) { return 2 * (best - r.l()) - q; };
  ProfilePoint inner = estimate;
  // From the Fisher-matrix bound, where a regular profile nearly has it.
  double distance = std::isfinite(se) && se > 0 ? std::sqrt(q) * se : 0.1 * (1 + std::fabs(estimate.c));
  double c = estimate.c + dir * distance;
  std::optional<ProfilePoint> outer;
  // Outward until the deviance passes q.
  for (int tries = 0; tries < 60 && !outer; ++tries) {
    if (dir < 0 && c <= limit) c = 0.5 * (inner.c + limit);
    if (dir < 0 && inner.c - limit < 1e-7) return std::nullopt;
    const ProfilePoint r = profileAt(obs, map, inner, c);
    if (!r.ok) {
      // No constrained maximum here: come back halfway.
      c = 0.5 * (inner.c + c);
      if (std::fabs(c - inner.c) < 1e-9 * (1 + std::fabs(c))) return std::nullopt;
      continue;
    }
    const double d = D(r);
    if (d >= 0) {
      outer = r;
      break;
    }
    inner = r;
    // Newton's proposal when it points outward, else twice as far; never
    // more than four times as far from the estimate.
    const double dd = -2 * r.slope();
    const double from = std::fabs(c - estimate.c);
    double next = dd * dir > 0 ? c - d / dd : c + dir * 2 * from;
    const double far = c + dir * 4 * from;
    if (dir * (next - far) > 0 || !std::isfinite(next)) next = far;
    if (std::fabs(next - c) < 1e-12 * (1 + std::fabs(c))) next = c + dir * 1e-6 * (1 + std::fabs(c));
    c = next;
    if (std::fabs(c) > 1e8) return std::nullopt;
  }
  if (!outer) return std::nullopt;
  // D(inner) < 0 <= D(outer): Newton from the newer end, bisection when it
  // leaves the bracket.
  ProfilePoint last = *outer;
  for (int it = 0; it < 60; ++it) {
    const double d = D(last);
    if (std::fabs(d) < 1e-5 || std::fabs(outer->c - inner.c) < 1e-11 * (1 + std::fabs(last.c))) return last.c;
    const double dd = -2 * last.slope();
    double next = dd != 0 ? last.c - d / dd : kNaN;
    if (!(std::min(inner.c, outer->c) < next && next < std::max(inner.c, outer->c)))
      next = 0.5 * (inner.c + outer->c);
    const ProfilePoint n = profileAt(obs, map, d < 0 ? last : inner, next);
    if (!n.ok) {
      outer->c = next;  // beyond, as far as the bracket goes
      continue;
    }
    last = n;
    if (D(n) < 0) {
      inner = n;
    } else {
      outer = n;
    }
  }
  return last.c;
}

BoundedValue noBounds(double v) {
  BoundedValue b;
  b.value = v;
  return b;
}

GevFit refusedGev(GevRefusal why, bool minimum) {
  GevFit f;
  f.refusal = why;
  f.minimum = minimum;
  return f;
}

}  // namespace

GevFit fitGevObservations(const std::vector<Observation> &in, bool minimum, const GevBounds &bounds) {
  auto data = std::make_shared<GevData>();
  data->minimum = minimum;
  ZLevel z;
  if (!toMergedZ(in, minimum, z)) return refusedGev(GevRefusal::NoMaximum, minimum);
  int distinct = 0;
  for (const ZObs &o : z.obs) distinct += o.exact() ? 1 : 0;
  if (distinct < 3) return refusedGev(GevRefusal::TooFewFailures, minimum);
  if (!standardize(z.obs, data->st)) return refusedGev(GevRefusal::TooFewFailures, minimum);
  data->obs = GevObs::of(z.obs);
  const GevObs &obs = data->obs;

  // The straight line of the paper first: the extreme-value fit (xi = 0),
  // from the two-parameter fit's estimate, or from the moments of a
  // standard extreme-value distribution on the standardized values.
  std::array<double, 3> start{-0.5772156649 * std::sqrt(6.0) / std::numbers::pi,
                              std::log(std::sqrt(6.0) / std::numbers::pi), 0};
  if (const MlFit line = fitObservations(in, minimum, false); line.ok) {
    start[0] = ((minimum ? -line.u : line.u) - data->st.centre) / data->st.spread;
    start[1] = std::log(1 / line.alpha / data->st.spread);
  }
  const Search gumbel = maximize(obs, FullMap{}, 2, start);
  if (!gumbel.ok) return refusedGev(GevRefusal::NoMaximum, minimum);

  // Then the three parameters from several shapes, each start first fitted
  // at its shape; the highest maximum inside wins.
  Search best;
  for (const double xi0 : {0.0, 0.25, -0.25}) {
    std::array<double, 3> p = gumbel.p;
    p[2] = xi0;
    if (xi0 != 0) {
      // A start whose shape leaves a value outside the support is passed
      // over: the others cover it.
      const Search held = maximize(obs, FullMap{}, 2, p, 1e-11, false);
      if (!held.ok) continue;
      p = held.p;
    }
    const Search s = maximize(obs, FullMap{}, 3, p);
    if (s.ok && s.p[2] > kShapeFloor + 1e-4 && (!best.ok || s.at.v > best.at.v)) best = s;
  }
  if (!best.ok) return refusedGev(GevRefusal::NoMaximum, minimum);
  data->best = best.p;
  data->l = best.at.v;
  data->covOk = invert(information(best.at, 3), data->cov);
  if (!data->covOk) return refusedGev(GevRefusal::NoMaximum, minimum);

  GevFit f;
  f.ok = true;
  f.minimum = minimum;
  f.mu = data->st.centre + data->st.spread * best.p[0];
  f.sigma = data->st.spread * std::exp(best.p[1]);
  f.xi = best.p[2];
  const double jacobian = data->st.exactWeight * std::log(data->st.spread);
  f.logLikelihood = best.at.v - jacobian;
  f.gumbelLogLikelihood = gumbel.at.v - jacobian;
  f.deviance = std::max(0.0, 2 * (best.at.v - gumbel.at.v));
  f.pValue = std::erfc(std::sqrt(f.deviance / 2));
  f.iterations = best.iterations;
  f.boundsAsked = bounds.asked;
  f.profileBounds = bounds.profile;
  f.confidence = bounds.confidence;
  f.data = data;
  f.shape = noBounds(f.xi);
  if (bounds.asked) {
    const double se = std::sqrt(data->cov[2][2]);
    f.shape.bounds = true;
    if (!bounds.profile) {
      const double zc = twoSidedNormalPoint(bounds.confidence);
      f.shape.lower = f.xi - zc * se;
      f.shape.upper = f.xi + zc * se;
    } else {
      // Profile of xi: mu and sigma free, xi held.
      const double q = chiSquareOne(bounds.confidence);
      const ProfilePoint top{true, f.xi, best.p, best.at};
      const auto lo = profileSide(obs, FullMap{}, top, q, se, -1, kShapeFloor);
      const auto hi = profileSide(obs, FullMap{}, top, q, se, +1);
      f.shape.lowerOpen = !lo;
      f.shape.upperOpen = !hi;
      f.shape.lower = lo.value_or(-kInf);
      f.shape.upper = hi.value_or(kInf);
    }
  }
  return f;
}

GevFit fitGev(const std::vector<LevelRow> &rows, const MlSetup &setup, const GevBounds &bounds) {
  if (setup.logPaper) return refusedGev(GevRefusal::LogPaper, setup.minimum);
  GevFit f = fitGevObservations(levelObservations(rows, setup), setup.minimum, bounds);
  f.paperScale = setup.paperScale;
  return f;
}

double gevValueAtPaper(const GevFit &fit, double F) {
  if (!fit.ok || !(F > 0 && F < 1)) return kNaN;
  // The paper's F is G(z) on the maximum-value paper and, counted from the
  // largest value down, on the minimum-value paper too; on the life-data
  // paper it is the fraction below x, 1 - G(z).
  const double g = isLifeData(fit.paperScale) ? 1 - F : F;
  const GevData &d = *fit.data;
  const double zs = quantileOf(d.best[0], d.best[1], d.best[2], g);
  const double z = d.st.centre + d.st.spread * zs;
  return fit.minimum ? -z : z;
}

BoundedValue gevReturnLevel(const GevFit &fit, double period) {
  if (!fit.ok || !(period > 1)) return noBounds(kNaN);
  const GevData &d = *fit.data;
  const double g = 1 - 1 / period;  // G(z_T): exceeded once in T blocks
  const auto toX = [&](double zs) {
    const double z = d.st.centre + d.st.spread * zs;
    return fit.minimum ? -z : z;
  };
  // The quantile with its gradient in (mu, ln sigma, xi).
  const Jet zq =
      quantileOf(Jet::variable(d.best[0], 0), Jet::variable(d.best[1], 1), Jet::variable(d.best[2], 2), g);
  BoundedValue b = noBounds(toX(zq.v));
  if (!fit.boundsAsked) return b;
  double var = 0;
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) var += zq.g[i] * d.cov[i][j] * zq.g[j];
  }
  const double se = std::sqrt(std::max(var, 0.0));
  double lo = 0, hi = 0;
  bool loOpen = false, hiOpen = false;
  if (!fit.profileBounds) {
    const double zc = twoSidedNormalPoint(fit.confidence);
    lo = zq.v - zc * se;
    hi = zq.v + zc * se;
  } else {
    const ReturnMap map{std::log(-std::log(g))};
    // The estimate as the return map sees it: (ln sigma, xi, z_T).
    bool finite = false;
    const std::array<double, 3> p{d.best[1], d.best[2], zq.v};
    const ProfilePoint top{true, zq.v, p, jetAt(d.obs, map, p, finite)};
    const double q = chiSquareOne(fit.confidence);
    const auto l = profileSide(d.obs, map, top, q, se, -1);
    const auto h = profileSide(d.obs, map, top, q, se, +1);
    loOpen = !l;
    hiOpen = !h;
    lo = l.value_or(-kInf);
    hi = h.value_or(kInf);
  }
  b.bounds = true;
  // On minimum-value data x = -z: the sides change places.
  const bool lowerOpen = fit.minimum ? hiOpen : loOpen;
  const bool upperOpen = fit.minimum ? loOpen : hiOpen;
  b.lowerOpen = lowerOpen;
  b.upperOpen = upperOpen;
  b.lower = lowerOpen ? -kInf : toX(fit.minimum ? hi : lo);
  b.upper = upperOpen ? kInf : toX(fit.minimum ? lo : hi);
  return b;
}

double gevLogLikelihood(const std::vector<Observation> &in, bool minimum, double mu, double sigma,
                        double xi) {
  ZLevel z;
  if (!toMergedZ(in, minimum, z) || !(sigma > 0)) return -kInf;
  bool finite = false;
  // Not standardized: the density's 1/sigma is in the value's unit.
  const double l = thetaLikelihood(GevObs::of(z.obs), mu, std::log(sigma), xi, false, finite).v;
  return finite ? l : -kInf;
}

double gevProfileOfShape(const GevFit &fit, double xi) {
  if (!fit.ok) return -kInf;
  const GevData &d = *fit.data;
  std::array<double, 3> p = d.best;
  p[2] = xi;
  const Search s = maximize(d.obs, FullMap{}, 2, p);
  if (!s.ok) return -kInf;
  return s.at.v - d.st.exactWeight * std::log(d.st.spread);
}

}  // namespace velk
