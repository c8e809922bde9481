#pragma once
// The program's whole state: plot settings, fixed texts, the work table (one
// level's rows), the level store (every level's rows) and the flags of the
// application flow. One instance lives for the whole run, owned by main and
// passed by reference. The screens read and write it in place; the plot
// only reads it and keeps its work table, points and results to itself.
//
// Types follow the data model: settings are 16-bit integers, data values
// singles, counts 32-bit integers, flags -1 (true) / 0 (false). Arrays have
// fixed bounds and are never resized; rows and levels count from 1, index 0
// holds no data (row 0 of the work table is the sort's scratch row).

#include "core/LargeBlock.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace velk {

inline constexpr int kMaxRows = 10000;  // highest row index of every row array
inline constexpr int kMaxLevels = 5;    // highest level index
inline constexpr int kMinDataSize = 999;

// Colours are 0x00BBGGRR: red in the lowest byte.
using Colour = std::int32_t;

template <typename T>
using RowArray = std::array<T, kMaxRows + 1>;
template <typename T>
using LevelArray = std::array<T, kMaxLevels + 1>;

// An array indexed (row, level), as the level store is addressed. Stored
// level by level so that one level's rows are contiguous.
template <typename T>
class RowLevelArray {
 public:
  T &operator()(int row, int level) { return data_[level][row]; }
  const T &operator()(int row, int level) const { return data_[level][row]; }

 private:
  std::array<RowArray<T>, kMaxLevels + 1> data_{};
};

// The codes the settings are stored as. They are the values the screens
// show and the data files carry, so they never change.
// The distribution of the paper: the two extreme-value distributions, then
// the life families, which rank life data from the smallest value up
// (normal, lognormal on a logarithmic axis; logistic, loglogistic there;
// exponential, on the linear axis).
namespace DistKindCode {
inline constexpr std::int16_t Maximum = 1;
inline constexpr std::int16_t Minimum = 2;
inline constexpr std::int16_t Normal = 3;
inline constexpr std::int16_t Logistic = 4;
inline constexpr std::int16_t Exponential = 5;
}  // namespace DistKindCode
namespace WeightingCode {
inline constexpr std::int16_t Ordinary = 1;
inline constexpr std::int16_t Weighted = 2;
}  // namespace WeightingCode
namespace TieMethodCode {
inline constexpr std::int16_t Pessimistic = 1;
inline constexpr std::int16_t Optimistic = 2;
}  // namespace TieMethodCode
namespace DataFormatCode {
inline constexpr std::int16_t Complete = 1;
inline constexpr std::int16_t Censored = 2;
inline constexpr std::int16_t CensoredCounts = 3;
inline constexpr std::int16_t Interval = 4;
}  // namespace DataFormatCode
namespace FitMethodCode {
inline constexpr std::int16_t LeastSquares = 1;
inline constexpr std::int16_t MaximumLikelihood = 2;
}  // namespace FitMethodCode
// Which way a censored row points on the minimum-value distribution: the
// ranking direction (its value lies below, rows counted from the largest
// value down), or right censoring of life data (a unit removed without
// failure, its life beyond its value, rows counted from the smallest value
// up). The maximum-value distribution always counts upward.
namespace CensoringCode {
inline constexpr std::int16_t Ranking = 1;
inline constexpr std::int16_t Right = 2;
}  // namespace CensoringCode
// Plotting positions of censored levels: the cumulative hazard, or
// Johnson's adjusted ranks with their median ranks.
namespace PositionsCode {
inline constexpr std::int16_t Hazard = 1;
inline constexpr std::int16_t Johnson = 2;
}  // namespace PositionsCode
// Plotting positions of complete levels (and the position Johnson's
// adjusted rank turns into): exact median ranks, or one of the family
// F = (i - a)/(n + 1 - 2a).
namespace RanksCode {
inline constexpr std::int16_t Median = 1;
inline constexpr std::int16_t Benard = 2;      // a = 0.3
inline constexpr std::int16_t Hazen = 3;       // a = 0.5
inline constexpr std::int16_t Weibull = 4;     // a = 0
inline constexpr std::int16_t Gringorten = 5;  // a = 0.44
inline constexpr std::int16_t Cunnane = 6;     // a = 0.4
inline constexpr std::int16_t Blom = 7;        // a = 0.375
}  // namespace RanksCode
// Which way the least-squares line is regressed: the value on the
// paper's variate (the paper's own line) or the variate on the value.
namespace RegressionCode {
inline constexpr std::int16_t XOnY = 1;
inline constexpr std::int16_t YOnX = 2;
}  // namespace RegressionCode
// How the confidence bounds are formed: from the Fisher matrix (the delta
// method) or from the profile likelihood, for a maximum-likelihood fit; from
// the beta distribution of each point's rank, or from simulated samples
// (pivotal), for either fit.
namespace BoundsMethodCode {
inline constexpr std::int16_t Fisher = 1;
inline constexpr std::int16_t LikelihoodRatio = 2;
inline constexpr std::int16_t BetaBinomial = 3;
inline constexpr std::int16_t Pivotal = 4;
}  // namespace BoundsMethodCode
// A threshold gamma below which nothing fails, on the papers that take one
// (thresholdApplies): none, fitted by maximum likelihood, or the value
// given (ThresholdValue).
namespace ThresholdCode {
inline constexpr std::int16_t None = 1;
inline constexpr std::int16_t Fitted = 2;
inline constexpr std::int16_t Given = 3;
}  // namespace ThresholdCode
namespace BackModeCode {
inline constexpr std::int16_t ButtonFace = 0;
inline constexpr std::int16_t White = 1;
}  // namespace BackModeCode

// The samples pivotal bounds simulate per level and the seed of their
// generator unless told otherwise.
inline constexpr std::int32_t kDefaultSimulations = 2000;
inline constexpr std::int32_t kDefaultSeed = 1;

// Whether a level's bounds hang on whichever line is shown (least squares
// or maximum likelihood): the beta-binomial and the pivotal bounds.
inline bool boundsOfEitherFit(std::int16_t method) {
  return method == BoundsMethodCode::BetaBinomial || method == BoundsMethodCode::Pivotal;
}

// The X axis of the plot, stored as its code. A state no screen has set yet
// holds 0 and is drawn on the normal axis, as every code but 1 is.
enum class XScale : std::int16_t { Unset = 0, Logarithmic = 1, Normal = 2 };

// The symbol a level's points are drawn with, stored as its code; every
// code but 1 and 2 (the settings screen's "none" is 0) draws a triangle.
enum class PointMark : std::int16_t { None = 0, Circle = 1, Square = 2, Triangle = 3 };

struct LevelStyleRecord {
  PointMark Mark = PointMark::None;
  Colour Color = 0;
};

// The settings the analysis and the plot read: what the settings screen
// commits, the fixed weight tables, the X-axis scale and the analysis
// choices of the plot window.
struct PlotSettings {
  QString TitleText;
  float XMin = 0;
  float XMax = 0;
  QString XUnit;
  std::int16_t DataFormat = 0;  // 1 complete, 2 censored, 3 with counts, 4 interval
  std::int16_t TieMethod = 0;   // 1 pessimistic, 2 optimistic
  std::int16_t Weighting = 0;   // 1 ordinary, 2 weighted least squares
  std::int16_t RankApproxLimit = 0;
  std::int16_t YRange = 0;                          // 1..5
  std::int16_t DistKind = 0;                        // 1 maximum-value, 2 minimum-value distribution
  std::int16_t Censoring = CensoringCode::Ranking;  // CensoringCode
  QString CensorMark;
  QString FailureMark;
  std::int16_t LevelCount = 0;
  LevelArray<LevelStyleRecord> LevelStyle{};
  std::int16_t BackMode = 0;  // 0 button face, 1 white
  std::int16_t DataSize = 0;  // rows a level may hold, 999..10000

  // Weight classes of the weighted fit: upper bounds of the plotting
  // position (entries 1..9) and the weight of each class (entries 1..10).
  std::array<float, 10> WeightBinF{};
  std::array<float, 11> WeightBinW{};

  XScale XScaleKind = XScale::Unset;  // X axis of the plot

  // Analysis choices of the plot window (stored under a group of their own):
  // the fit drawn and printed, the confidence bounds of a maximum-likelihood
  // fit, and the B-life reported.
  std::int16_t FitMethod = 1;                            // FitMethodCode
  bool BoundsShown = false;                              // bounds drawn and reported
  std::int16_t BoundsPercent = 90;                       // 80, 90, 95 or 99
  std::int16_t BLifePercent = 10;                        // 1..50
  std::int16_t Positions = PositionsCode::Hazard;        // PositionsCode
  std::int16_t BoundsMethod = BoundsMethodCode::Fisher;  // BoundsMethodCode
  // The return periods T (in blocks) whose return levels are reported:
  // 1 to kMaxReturnPeriods of them, each a valid return period.
  std::vector<double> ReturnPeriods{10, 50, 100};
  std::int16_t Ranks = RanksCode::Median;  // RanksCode
  // The return-period scale along the right edge of the frame, and the
  // three-parameter (GEV) fit of each level beside its line.
  bool ReturnAxisShown = false;
  bool GevShown = false;
  // A Weibull shape known beforehand (Weibayes), 0 for none: on the
  // life-data paper with a logarithmic axis it replaces the
  // maximum-likelihood fit (weibayesApplies).
  float FixedShape = 0;
  // Competing failure modes: each mode of a level fitted alone, with the
  // others' failures as suspensions, and the level's system curve
  // (modesApply).
  bool ModesShown = false;
  std::int16_t Regression = RegressionCode::XOnY;  // RegressionCode
  // Pivotal bounds: the samples simulated per level and the seed of their
  // generator (the same seed gives the same bounds).
  std::int32_t Simulations = kDefaultSimulations;
  std::int32_t Seed = kDefaultSeed;
  // The threshold (ThresholdCode) and the value given for it.
  std::int16_t Threshold = ThresholdCode::None;
  float ThresholdValue = 0;
};

inline constexpr int kMaxReturnPeriods = 20;
// The largest threshold (in size) accepted, well inside a single.
inline constexpr float kMaxThreshold = 1e30f;
inline constexpr std::int32_t kMinSimulations = 100;
inline constexpr std::int32_t kMaxSimulations = 100000;
inline constexpr std::int32_t kMaxSeed = 2147483647;
// A return period is a finite number of blocks above 1 (and within reason).
inline bool validReturnPeriod(double t) {
  return t > 1 && t <= 1e9;
}
// A list of them: 1 to kMaxReturnPeriods, each valid.
inline bool validReturnPeriods(const std::vector<double> &periods) {
  return !periods.empty() && periods.size() <= static_cast<size_t>(kMaxReturnPeriods) &&
         std::all_of(periods.begin(), periods.end(), validReturnPeriod);
}

// The probability scale of the paper: how a position F becomes the variate
// y its lines are straight in. Ranking: the extreme-value papers with F
// counted in the ranking direction, y = -ln(-ln F). The others count F as
// the unreliability, from the smallest value up: LifeData, the
// minimum-value paper of life data, y = ln(-ln(1 - F)); Normal,
// y = Phi^-1(F); Logistic, y = ln(F/(1 - F)); Exponential, y = -ln(1 - F).
enum class ProbabilityScale : std::int8_t { Ranking, LifeData, Normal, Logistic, Exponential };

// Whether the paper's positions are unreliabilities of life data (every
// scale but the extreme-value ranking one).
inline bool isLifeData(ProbabilityScale s) {
  return s != ProbabilityScale::Ranking;
}

// Whether the scale is a life family's (normal, logistic, exponential).
inline bool isLifeFamily(ProbabilityScale s) {
  return s == ProbabilityScale::Normal || s == ProbabilityScale::Logistic ||
         s == ProbabilityScale::Exponential;
}

// Whether the distribution is one of the life families (normal, logistic,
// exponential) rather than an extreme-value distribution.
inline bool lifeFamilyPaper(const PlotSettings &p) {
  return p.DistKind >= DistKindCode::Normal && p.DistKind <= DistKindCode::Exponential;
}

// The life-data paper: the minimum-value distribution with right
// censoring, or any life family. Its plotting position F is the
// unreliability counted from the smallest value, rising from bottom to
// top (on the minimum-value distribution, conventional Weibull paper on a
// logarithmic X axis).
inline bool lifeDataPaper(const PlotSettings &p) {
  return (p.DistKind == DistKindCode::Minimum && p.Censoring == CensoringCode::Right) || lifeFamilyPaper(p);
}

inline ProbabilityScale probabilityScaleOf(const PlotSettings &p) {
  switch (p.DistKind) {
    case DistKindCode::Normal:
      return ProbabilityScale::Normal;
    case DistKindCode::Logistic:
      return ProbabilityScale::Logistic;
    case DistKindCode::Exponential:
      return ProbabilityScale::Exponential;
    default:
      return lifeDataPaper(p) ? ProbabilityScale::LifeData : ProbabilityScale::Ranking;
  }
}
// A fixed shape of at most this is accepted (the steepest wear-out lines
// stay well below it).
inline constexpr float kMaxFixedShape = 100;
inline bool validFixedShape(float shape) {
  return shape > 0 && shape <= kMaxFixedShape;
}
// Whether the known shape is in force: given, on the life-data paper with a
// logarithmic X axis, for a maximum-likelihood fit of data that are not
// intervals.
inline bool weibayesApplies(const PlotSettings &p) {
  return validFixedShape(p.FixedShape) && probabilityScaleOf(p) == ProbabilityScale::LifeData &&
         p.XScaleKind == XScale::Logarithmic && p.FitMethod == FitMethodCode::MaximumLikelihood &&
         p.DataFormat != DataFormatCode::Interval;
}

// Whether a level's rows are ranked from the smallest value up: always on
// the maximum-value distribution, on the minimum-value one only for life
// data (the ranking direction otherwise runs from the largest value down).
inline bool ranksAscending(const PlotSettings &p) {
  return p.DistKind != DistKindCode::Minimum || p.Censoring == CensoringCode::Right;
}

// Whether a threshold is in force: chosen, on Weibull or lognormal paper
// (fitted or given), or on exponential paper with the linear axis (given;
// it is 0 otherwise). The values are then plotted and fitted as t - gamma.
inline bool thresholdApplies(const PlotSettings &p) {
  const ProbabilityScale scale = probabilityScaleOf(p);
  const bool log = p.XScaleKind == XScale::Logarithmic;
  if (scale == ProbabilityScale::Exponential) return !log && p.Threshold == ThresholdCode::Given;
  return p.Threshold != ThresholdCode::None && log &&
         (scale == ProbabilityScale::LifeData || scale == ProbabilityScale::Normal);
}

// Whether the failure modes can be fitted: rows with marks (any format but
// complete data) of an extreme-value distribution, ranked from the
// smallest value up, so that a suspension lies beyond its value (right
// censoring).
inline bool modesApply(const PlotSettings &p) {
  return ranksAscending(p) && !lifeFamilyPaper(p) && p.DataFormat != DataFormatCode::Complete;
}

// The rows of one level being worked on: rows 1..NextRow-1 hold data, row 0
// is the sort's scratch row. The data-entry screen's edit commands work on
// the one in SharedState; the plot fills a table of its own for each level,
// so plotting never changes what the screen holds.
struct WorkTable {
  RowArray<float> WorkValue{};
  RowArray<std::int32_t> WorkCount{};
  RowArray<QString> WorkMark{};
  std::int32_t NextRow = 0;
};

struct SharedState : PlotSettings, WorkTable {
  // Several megabytes: kept in a large block (see LargeBlock.h).
  static void *operator new(std::size_t bytes) { return allocateLarge(bytes); }
  static void operator delete(void *block) noexcept { freeLarge(block); }

  // Fixed texts.
  QString AppTitle;
  QString ChartHeading;
  QString ProgramBanner;
  QString ColHeadValue;
  QString ColHeadCount;
  QString ColHeadMode;

  // The level the data-entry screen's work table belongs to; NextRow is
  // its row count + 1, LevelNextRow holds the other levels' counts.
  std::int16_t CurLevel = 0;

  // Level store, filled just before a plot.
  RowLevelArray<float> LevelValue;
  RowLevelArray<std::int32_t> LevelCountOf;
  RowLevelArray<QString> LevelMark;
  LevelArray<std::int32_t> LevelNextRow{};

  // Temporary copy of the work table. TempCount is 32-bit: a count above
  // 32767 must survive the copy unchanged.
  RowArray<float> TempValue{};
  RowArray<std::int32_t> TempCount{};
  RowArray<QString> TempMark{};
  std::int32_t SavedNextRow = 0;
  bool TempSaved = false;

  // Flags and switches.
  bool QuitRequested = false;
  std::int16_t ConvertCheck = 0;
};

// The state is several megabytes (the level store alone holds 60,006 marks):
// always allocate it on the heap.
inline std::unique_ptr<SharedState> makeSharedState() {
  return std::make_unique<SharedState>();
}

}  // namespace velk
