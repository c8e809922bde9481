#pragma once
// Shared pieces of the benchmarks: prompts that answer nothing, and a state
// with the start-up defaults (never the real user's stored preferences).

#include "core/Defaults.h"
#include "core/Prompts.h"
#include "core/SettingsStore.h"
#include "core/SharedState.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace velk::bench {

using velk::SilentPrompts;

inline std::unique_ptr<SharedState> defaultState(int dataSize) {
  auto s = makeSharedState();
  const SettingsStore store(QDir::temp().filePath(QStringLiteral("velk-bench-absent.ini")));
  INIT_SETTINGS(*s, store);
  s->DataSize = static_cast<std::int16_t>(dataSize);
  return s;
}

// Five levels of counted data (format 3) of `rows` rows each, the same for
// every run: whole-hour times, so equal rows merge into counted rows, which
// the split then takes apart again; 10 % censored. Marks by level: circle,
// square, triangle, circle, circle. Times are at least 1 hour, so the
// logarithmic axis from 1 to 10,000 places every one of them.
inline std::unique_ptr<SharedState> fiveCountedLevels(int rows) {
  auto s = defaultState(rows);
  s->DataFormat = 3;
  s->LevelCount = 5;
  s->XMin = 0;
  s->XMax = 5000;
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int level = 1; level <= 5; ++level) {
    std::weibull_distribution<double> life(1.5 + 0.2 * level, 800.0 + 200 * level);
    for (int r = 1; r <= rows; ++r) {
      s->LevelValue(r, level) = static_cast<float>(std::max(1.0, std::round(life(rng))));
      s->LevelCountOf(r, level) = 1;
      s->LevelMark(r, level) = percent(rng) < 10 ? s->CensorMark : s->FailureMark;
    }
    s->LevelNextRow[level] = rows + 1;
  }
  return s;
}

// Prints every run as usual, then every other benchmark's time as a
// multiple of the baseline's, measured in the same run; and for each extra
// pair (name, its own baseline) that ratio too. With repetitions each
// benchmark counts by its fastest repetition, the one least disturbed by
// whatever else the machine was doing.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string baseline, std::vector<std::pair<std::string, std::string>> pairs = {})
      : baseline_(std::move(baseline)), pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      if (r.run_type == Run::RT_Iteration) {
        const double t = r.real_accumulated_time / static_cast<double>(r.iterations);
        const auto [it, added] = times_.emplace(r.benchmark_name(), t);
        if (!added) it->second = std::min(it->second, t);
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = times_.find(baseline_);
    if (base != times_.end()) {
      std::cout << "\nRatio to " << baseline_ << " (same run):\n";
      for (const auto &[name, t] : times_) {
        if (name != baseline_) std::cout << "  " << name << ": " << t / base->second << "x\n";
      }
    }
    for (const auto &[name, against] : pairs_) {
      const auto a = times_.find(name);
      const auto b = times_.find(against);
      if (a == times_.end() || b == times_.end()) continue;
      std::cout << "Ratio of " << name << " to " << against << " (same run): " << a->second / b->second
                << "x\n";
    }
  }

 private:
  std::string baseline_;
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
};

}  // namespace velk::bench
