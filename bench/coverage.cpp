// What the bounds are worth: for complete Weibull samples (shape 2, scale
// 100) of 5, 10, 20 and 50 units, how often each method's two-sided 90 %
// bounds of B10 contain the true B10, with the program's own analysis of a
// level as the plot does it (Weibull paper: minimum-value distribution,
// right censoring, logarithmic axis). Prints a Markdown table.
//
//   velk_coverage [SAMPLES [SIMULATIONS]]
//
// SAMPLES: samples per size (default 1000); SIMULATIONS: the pivotal
// bounds' samples (default 1000). A bound that does not exist (an open
// likelihood-ratio or beta-binomial side) counts as no limit on that side.

#include "analysis/LevelAnalysis.h"
#include "analysis/LevelPipeline.h"
#include "analysis/LineFit.h"
#include "core/Defaults.h"
#include "core/SettingsStore.h"
#include "core/SharedState.h"

#include <QDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace velk;

namespace {

struct Method {
  const char *name;
  std::int16_t fit;
  std::int16_t bounds;
};

constexpr Method kMethods[] = {
    {"Fisher (MLE)", FitMethodCode::MaximumLikelihood, BoundsMethodCode::Fisher},
    {"likelihood ratio (MLE)", FitMethodCode::MaximumLikelihood, BoundsMethodCode::LikelihoodRatio},
    {"beta-binomial (LSQ)", FitMethodCode::LeastSquares, BoundsMethodCode::BetaBinomial},
    {"beta-binomial (MLE)", FitMethodCode::MaximumLikelihood, BoundsMethodCode::BetaBinomial},
    {"pivotal (LSQ)", FitMethodCode::LeastSquares, BoundsMethodCode::Pivotal},
    {"pivotal (MLE)", FitMethodCode::MaximumLikelihood, BoundsMethodCode::Pivotal},
};

}  // namespace

int main(int argc, char **argv) {
  const int samples = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int simulations = argc > 2 ? std::atoi(argv[2]) : 1000;
  const double shape = 2, scale = 100;
  const double trueB10 = scale * std::pow(-std::log(0.9), 1 / shape);
  auto s = makeSharedState();
  const SettingsStore store(QDir::temp().filePath(QStringLiteral("velk-coverage-absent.ini")));
  INIT_SETTINGS(*s, store);
  s->LevelCount = 1;
  s->DataFormat = DataFormatCode::Complete;
  s->DistKind = DistKindCode::Minimum;
  s->Censoring = CensoringCode::Right;
  s->XScaleKind = XScale::Logarithmic;
  s->XMin = 1;
  s->XMax = 1000;
  s->BoundsShown = true;
  s->BoundsPercent = 90;
  s->BLifePercent = 10;
  s->Simulations = simulations;
  auto work = std::make_unique<WorkTable>();
  auto vars = std::make_unique<PlotVars>();

  std::printf("Coverage of two-sided 90 %% bounds of B10, %d complete Weibull samples per size\n\n", samples);
  std::printf("| method | n = 5 | n = 10 | n = 20 | n = 50 |\n|---|---|---|---|---|\n");
  for (const Method &m : kMethods) {
    std::printf("| %s |", m.name);
    for (const int n : {5, 10, 20, 50}) {
      // The same samples for every method.
      std::mt19937_64 rng(static_cast<std::uint64_t>(n) * 7919);
      std::weibull_distribution<double> life(shape, scale);
      s->FitMethod = m.fit;
      s->BoundsMethod = m.bounds;
      int covered = 0, formed = 0;
      for (int k = 0; k < samples; ++k) {
        for (int r = 1; r <= n; ++r) {
          s->LevelValue(r, 1) = static_cast<float>(life(rng));
          s->LevelCountOf(r, 1) = 1;
          s->LevelMark(r, 1) = s->FailureMark;
        }
        s->LevelNextRow[1] = n + 1;
        s->Seed = k + 1;
        LOAD_LEVEL(*s, 1, *work);
        PREPARE_LEVEL(*s, *work, *vars);
        FIT_DATA(*s, *vars, true);
        const LevelAnalysis a = analyseLevel(*s, *work, *vars, true);
        if (!a.blifeBounds) continue;
        ++formed;
        const bool aboveLower = a.blife.lowerOpen || a.blife.lower <= trueB10;
        const bool belowUpper = a.blife.upperOpen || trueB10 <= a.blife.upper;
        covered += aboveLower && belowUpper;
      }
      std::printf(" %.1f %%%s |", formed ? 100.0 * covered / formed : 0.0,
                  formed < samples ? " (some without bounds)" : "");
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  return 0;
}
