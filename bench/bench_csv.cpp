// A daily series of a million rows (about 2,700 years of days) in a CSV
// file turned into annual maxima: reading the file, finding its encoding
// and dialect, splitting it and taking each year's largest value, against
// reading the same bytes and splitting them into lines in the same run
// (target: within 3x).

#include "BenchSupport.h"
#include "core/CsvFile.h"
#include "core/CsvImport.h"
#include "core/DataFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string_view>

using namespace velk;

namespace {

// Data rows only: with the header line the file has 1,000,001 lines.
constexpr int kRows = 1000000;

// Writes the file on the first call and hands the same path to both benchmarks, which call it
// before their timed loops, so the writing is not measured. The directory is static too, because
// the file must outlive the call; it is removed at program exit.
const QString &dailyFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString p = dir.filePath(QStringLiteral("daily.csv"));
    std::string text = "date,flow_m3s\n";
    std::mt19937 rng(5);
    std::gamma_distribution<double> flow(2.0, 40.0);
    for (int k = 0; k < kRows; ++k) {
      // Consecutive day numbers, -200000 to 799999, so no date repeats or is skipped.
      const CivilDate d = civilOfDays(-200000 + k);
      char line[64];
      const int n =
          std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f\n", d.year, d.month, d.day, flow(rng));
      text.append(line, static_cast<size_t>(n));
    }
    // Binary mode keeps each line end a single \n byte on every platform.
    std::FILE *f = std::fopen(p.toLocal8Bit().constData(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p;
  }();
  return path;
}

void BM_ReadAndSplitLines(benchmark::State &state) {
  const QString &path = dailyFile();
  for (auto _ : state) {
    const Result<QByteArray> bytes = loadFileBytes(path, kMaxCsvBytes);
    // The views point into bytes, which must stay alive and unchanged while they are used.
    std::vector<std::string_view> lines;
    const std::string_view text(bytes->constData(), static_cast<size_t>(bytes->size()));
    // A final \n adds no empty line: "a\nb\n" gives "a" and "b", then start reaches 4, the size,
    // and the loop ends.
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, (end == std::string_view::npos ? text.size() : end) - start));
      start = end == std::string_view::npos ? text.size() : end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

void BM_DailyCsvToAnnualMaxima(benchmark::State &state) {
  const QString &path = dailyFile();
  for (auto _ : state) {
    Result<QByteArray> bytes = loadFileBytes(path, kMaxCsvBytes);
    const Result<CsvText> text = decodeCsv(*bytes);
    // The raw bytes are released once decoded; the later steps read only text->utf8.
    bytes->clear();
    const CsvDialect dialect = detectCsvDialect(text->utf8);
    const CsvTable table = CsvTable::split(text->utf8, dialect.separator);
    CsvImportOptions o;
    // Both names must match the header that dailyFile writes.
    o.columns.value = csvColumnNamed(table, QStringLiteral("flow_m3s"));
    o.columns.date = csvColumnNamed(table, QStringLiteral("date"));
    o.blocks.kind = BlockKind::Year;
    const CsvImport imported = importCsv(table, o);
    // One value column should give one level, with no row rejected; otherwise the time would not
    // stand for a full import.
    if (imported.levels.size() != 1 || !imported.bad.empty()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(imported.levels.front().rows.data());
  }
}
BENCHMARK(BM_DailyCsvToAnnualMaxima)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  // Must equal the baseline's registered name, or no ratio is printed.
  bench::RatioReporter reporter("BM_ReadAndSplitLines");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
