// VELK0809: extreme-value probability plots. Starts at the settings screen;
// the application flow takes the user from there.

#include "app/ApplicationFlow.h"
#include "app/Screens.h"
#include "core/RecoveryFile.h"
#include "core/SettingsStore.h"
#include "ui/QtPrompts.h"
#include "ui/Scaffold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(velk::SettingsStore::applicationName());
  // The flow ends the program when its last window has closed; a hidden
  // screen still counts as open.
  QApplication::setQuitOnLastWindowClosed(false);
  velk::SettingsStore store;
  // The font, and the language the user chose or the system's.
  velk::setUpApplication(app, store);

  velk::QtPrompts prompts(QStringLiteral("VELK0809"));
  if (!store.writable()) {
    // The program runs on, from its defaults; only remembering fails.
    prompts.message(
        QCoreApplication::translate(
            "velk::main", "設定ファイルに書き込めません。\n%1\n設定は既定値で始まり、変更は保存されません。")
            .arg(QDir::toNativeSeparators(store.fileName())),
        QStringLiteral("VELK0809"), velk::Prompts::Icon::Warning);
  }
  // The data-file dialogs start in the folder the program was started in.
  // The session is kept in the user's data folder while the program runs,
  // and offered back at the next start if the program did not end normally.
  velk::RecoveryFile recovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  velk::ProgramObjects program(store, QDir::currentPath(), &recovery);
  const bool restored = program.start();
  // A file named on the command line opens, unless the session that was
  // cut short has just been restored instead.
  const QStringList args = QCoreApplication::arguments();
  if (args.size() > 1 && !restored) program.open(args.at(1));
  const int status = app.exec();
  // Ended normally: nothing to recover.
  recovery.finish();
  return status;
}
