#pragma once
// The batch plot command: data files in, a picture and a parameter report
// out, through the same analysis and drawing as the plot window.

#include <QStringList>
#include <QTextStream>

#include <vector>

namespace velk {

class Prompts;
class SettingsStore;
struct SharedState;
struct LevelReport;
struct LevelComparison;

// Reads one data file per level, level 1 first (at most five), into the
// level store as the read dialog would: the file's checks, the rows that
// fit within DataSize (saying so when some do not), the column layout of
// the data format. With formatFromFirstFile the data format is taken from
// the first file's header. Sets LevelCount. False when a file was refused;
// its message has been shown.
bool loadLevels(SharedState &s, const QStringList &files, bool formatFromFirstFile, Prompts &prompts);

// The plotted points of every level as `velk-plot --points` writes them:
// the line "level<TAB>value<TAB>F", then one line per point, level by
// level in plotting order, each number the shortest decimal that reads
// back as the single the plot holds (F as the paper shows it: the
// unreliability on the life-data paper). Lines end in LF.
QString pointsTable(const std::vector<LevelReport> &reports);

// The tests as `velk-plot --compare` prints them: the line
// "test<TAB>levels<TAB>statistic<TAB>df<TAB>p", then same_distribution and
// same_shape, levels as "1,2", numbers to nine significant digits; "-" for
// a test that could not be formed. Lines end in LF.
QString comparisonTable(const LevelComparison &cmp);

// Runs `velk-plot` with the given arguments (without the program name).
// Messages go to err, the report to out. Returns the exit status: 0 when
// nothing was reported, 1 when a message was shown, 2 for a usage error.
// Needs a QGuiApplication (fonts).
int runPlotCommand(const QStringList &args, QTextStream &out, QTextStream &err, const SettingsStore &store);

}  // namespace velk
