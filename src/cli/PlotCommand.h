#pragma once
// The batch plot command: data files in, a picture and a parameter report
// out, through the same analysis and drawing as the plot window.

#include <QStringList>
#include <QTextStream>

namespace velk {

class SettingsStore;

// Runs `velk-plot` with the given arguments (without the program name).
// Messages go to err, the report to out. Returns the exit status: 0 when
// nothing was reported, 1 when a message was shown, 2 for a usage error.
// Needs a QGuiApplication (fonts).
int runPlotCommand(const QStringList &args, QTextStream &out, QTextStream &err, const SettingsStore &store);

}  // namespace velk
