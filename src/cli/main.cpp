// velk-plot: the extreme-value plot from data files, without a window.

#include "cli/PlotCommand.h"
#include "core/SettingsStore.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Only the command's own messages belong on standard error; the toolkit's
// notes about its environment (no runtime folder, no display) do not.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &msg) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qUtf8Printable(msg));
}

}  // namespace

int main(int argc, char **argv) {
  qInstallMessageHandler(quietHandler);
  // A batch command never shows a window: draw off screen unless told
  // otherwise, so it also runs where there is no display at all.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const velk::SettingsStore store;
  return velk::runPlotCommand(app.arguments().mid(1), out, err, store);
}
