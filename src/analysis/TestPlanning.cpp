/*
 * Solves the zero-failure condition for either the number of units or the lifetimes each must run,
 * the two being inverses of each other. Both solvers pass their inputs through the same check and
 * stop at the first refusal. Callers must look at the refusal before using the number, and can
 * turn it into a message for the user.
 */
#include "analysis/TestPlanning.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::TestPlanning)
};

// Each test is a negated range check, so a NaN, which fails every comparison, is refused too.
PlanRefusal checkCommon(double reliability, double confidence, double shape) {
  if (!(reliability > 0 && reliability < 1)) return PlanRefusal::Reliability;
  if (!(confidence > 0 && confidence < 1)) return PlanRefusal::Confidence;
  if (!(shape > 0) || !std::isfinite(shape)) return PlanRefusal::Shape;
  return PlanRefusal::None;
}

}  // namespace

QString planRefusalText(PlanRefusal why) {
  switch (why) {
    case PlanRefusal::Reliability:
      return Tx::tr("信頼度 R は 0 より大きく 100 より小さい % で指定してください。");
    case PlanRefusal::Confidence:
      return Tx::tr("信頼水準 C は 0 より大きく 100 より小さい % で指定してください。");
    case PlanRefusal::Shape:
      return Tx::tr("形状パラメータ β は正の数で指定してください。");
    case PlanRefusal::Lifetimes:
      return Tx::tr("寿命倍数 L は正の数で指定してください。");
    case PlanRefusal::Units:
      return Tx::tr("試験台数 n は 1 以上の整数で指定してください。");
    case PlanRefusal::TooManyUnits:
      return Tx::tr("必要な台数が大きすぎて数えられません。条件を見直してください。");
    case PlanRefusal::None:
      break;
  }
  return {};
}

ZeroFailureUnits zeroFailureUnits(double reliability, double confidence, double shape, double lifetimes) {
  ZeroFailureUnits plan;
  plan.refusal = checkCommon(reliability, confidence, shape);
  if (plan.refusal != PlanRefusal::None) return plan;
  if (!(lifetimes > 0) || !std::isfinite(lifetimes)) {
    plan.refusal = PlanRefusal::Lifetimes;
    return plan;
  }
  // ln(1 - C) / (L^beta ln R), both logarithms negative; log1p keeps R and
  // C near 1 exact.
  const double exact = std::log1p(-confidence) / (std::pow(lifetimes, shape) * std::log1p(reliability - 1));
  // With R = C = 0.9 and L = 1 the ratio is about 21.85, giving 22 units.
  const double n = std::ceil(exact * (1 - 1e-9));
  // Tested before the cast, because converting an infinite or out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(n) || n > 9e15) {
    plan.refusal = PlanRefusal::TooManyUnits;
    return plan;
  }
  // A huge L^beta drives the ratio to 0, yet at least one unit must be tested.
  plan.units = std::max<std::int64_t>(1, static_cast<std::int64_t>(n));
  return plan;
}

ZeroFailureLifetimes zeroFailureLifetimes(double reliability, double confidence, double shape,
                                          std::int64_t units) {
  ZeroFailureLifetimes plan;
  plan.refusal = checkCommon(reliability, confidence, shape);
  if (plan.refusal != PlanRefusal::None) return plan;
  if (units < 1) {
    plan.refusal = PlanRefusal::Units;
    return plan;
  }
  const double ratio = std::log1p(-confidence) / (static_cast<double>(units) * std::log1p(reliability - 1));
  // With R = C = 0.9, four units and beta = 2, the ratio is about 5.46 and L about 2.34.
  plan.lifetimes = std::pow(ratio, 1 / shape);
  // A very small shape makes the exponent huge, so the power can overflow or vanish.
  if (!(plan.lifetimes > 0) || !std::isfinite(plan.lifetimes)) plan.refusal = PlanRefusal::Lifetimes;
  return plan;
}

}  // namespace velk
