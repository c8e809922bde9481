#pragma once
// Start-up values of the shared state and the stored preferences it reads.

#include "core/SharedState.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velk {

class SettingsStore;

// Section and keys of the stored preferences.
inline QString settingsSection() {
  return QStringLiteral("Settings");
}
inline QString dataSizeKey() {
  return QStringLiteral("Dsize");
}
inline QString driveKey() {
  return QStringLiteral("Drive");
}
inline QString pathKey() {
  return QStringLiteral("Path");
}

// The group of the analysis choices: "Bounds" ("on" or "off") and every
// setting the table (SettingTable.h) keeps in the preferences, by its word:
// "Fit" ("lsq" or "mle"), "Confidence" (80, 90, 95 or 99), "BLife" (1 to
// 50), "Positions" ("hazard" or "johnson") and "BoundsMethod" ("fisher",
// "lr", "beta-binomial" or "pivotal"). Missing or unreadable values keep the table's defaults: least
// squares, no bounds, 90 %, B10, the cumulative hazard, the Fisher matrix.
inline QString analysisSection() {
  return QStringLiteral("Analysis");
}
// Also "ReturnPeriods": the return periods as returnPeriodsText writes
// them ("10,50,100", the default); an unreadable list keeps the default.
void readAnalysisChoices(PlotSettings &s, const SettingsStore &store);
// Stores them; false when the store could not be written.
bool writeAnalysisChoices(const PlotSettings &s, SettingsStore &store);

// Return periods written as decimals between commas ("10, 50, 100"): 1 to
// kMaxReturnPeriods of them, each a valid return period; nothing otherwise.
std::optional<std::vector<double>> parseReturnPeriods(QStringView text);
// Also "FixedShape": a known Weibull shape, empty for none. fixedShapeOf
// reads a typed or stored shape: empty or 0 is none (0), a number within
// validFixedShape is the shape, anything else nothing; fixedShapeText
// writes it back (empty for none).
std::optional<float> fixedShapeOf(QStringView text);
QString fixedShapeText(float shape);
// Also "ThresholdValue": the threshold given, a decimal within
// kMaxThreshold in size (nothing otherwise).
std::optional<float> thresholdValueOf(QStringView text);
// Also "Simulations" and "Seed" of pivotal bounds. wholeNumberIn reads one
// of them: a whole number from lo to hi, blanks allowed around it.
// simulationsOf reads "N, S" (each in its range); simulationsText writes it.
std::optional<std::int32_t> wholeNumberIn(QStringView text, std::int32_t lo, std::int32_t hi);
std::optional<std::pair<std::int32_t, std::int32_t>> simulationsOf(QStringView text);
QString simulationsText(std::int32_t simulations, std::int32_t seed);
// The periods as parseReturnPeriods reads them back: "10,50,100".
QString returnPeriodsText(const std::vector<double> &periods);

// The row capacity a stored "Dsize" text stands for: the text read as a
// decimal number, rounded half to even; 999 when it is not a number or the
// result lies outside 999..10000.
std::int16_t dataSizeFromText(const QString &text);

// Gives the shared state its start-up values (settings, fixed texts, level
// styles, empty levels) and fills the weight tables last. Reads "Dsize"
// from the store; a missing or unreadable store counts as no value.
void INIT_SETTINGS(SharedState &s, const SettingsStore &store);

// The fixed texts that are the program's own words, in the language now in
// use: ProgramBanner, ChartHeading, ColHeadCount and ColHeadMode. Set by
// INIT_SETTINGS and again whenever the language changes. AppTitle and
// ColHeadValue are not words of a language (the latter is data files'
// heading) and stay.
void setFixedTexts(SharedState &s);

// Fills WeightBinF(1..9), the upper plotting-position bound of each weight
// class, and WeightBinW(1..10), the weight of each class.
void WEIGHT_TABLE_INIT(PlotSettings &s);

}  // namespace velk
