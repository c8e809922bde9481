#pragma once
// The program as main builds it (ProgramObjects), in a language given: the
// UI font, the document, the three real windows with their own Qt prompts,
// the flow with a QtPrompts of its own. The user's answers to Qt's boxes
// and dialogs come from a DialogPlayer.

#include "DialogPlayer.h"
#include "ScriptedPrompts.h"
#include "app/ApplicationFlow.h"
#include "app/Screens.h"
#include "core/Defaults.h"
#include "core/Language.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"
#include "ui/Scaffold.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace velk::test {

// The steps a user takes through the program's windows, for a fixture P
// with settings() and entry().
template <typename P>
struct ProgramSteps {
  // The settings screen: data format 1..4, levels 1..5, then 設定完了.
  void commit(int format, int levels) {
    self().settings()->template findChild<QRadioButton *>(QStringLiteral("OptionD(%1)").arg(format))->click();
    self()
        .settings()
        ->template findChild<QRadioButton *>(QStringLiteral("OptionL(%1)").arg(levels - 1))
        ->click();
    self().settings()->template findChild<QPushButton *>(QStringLiteral("Command1"))->click();
  }
  // Types each value into the entry box, Enter, and Enter past every other
  // cell of the row (count and mark keep what the screen offers).
  void typeRows(int level, std::initializer_list<const char *> values) {
    DataEntryScreen *entry = self().entry();
    entry->tabStrip()->setCurrentIndex(level - 1);
    const int cells = entry->grid(level)->Cols() - 1;
    for (const char *v : values) {
      QTest::keyClicks(entry->entryBox(), QString::fromLatin1(v));
      for (int c = 0; c < cells; ++c) QTest::keyClick(entry->entryBox(), Qt::Key_Return);
    }
  }
  // A key in the data-entry screen's entry box.
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(self().entry()->entryBox(), k, m);
  }

 private:
  P &self() { return static_cast<P &>(*this); }
};

struct RunningProgram : ProgramSteps<RunningProgram> {
  QTemporaryDir dir;
  LanguageScope language;
  std::unique_ptr<SettingsStore> store;
  DialogPlayer user;
  bool ended = false;  // the flow ended the program
  std::unique_ptr<ProgramObjects> program;
  SharedState *s = nullptr;
  ApplicationFlow *flow = nullptr;
  ScriptedPrompts scripted;  // for the dialogs a test builds itself

  // dataSize: the rows a level may hold, as the stored preferences say
  // (none stored without it).
  explicit RunningProgram(Language l, std::optional<int> dataSize = std::nullopt) : language(l) {
    QApplication::setFont(uiFont());
    store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("VELK0000.ini")));
    if (dataSize) store->write(settingsSection(), dataSizeKey(), QString::number(*dataSize));
    program = std::make_unique<ProgramObjects>(*store, dir.path(), nullptr, [this] { ended = true; });
    s = program->state.get();
    flow = &program->flow;
    program->start();
  }
  ~RunningProgram() {
    // Whatever the test left open is closed, every question answered OK.
    s->QuitRequested = true;
    user.answers.assign(8, DialogPlayer::ok());
    if (plot()) plot()->close();
    if (entry()) entry()->close();
    if (settings()) settings()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  RunningProgram(const RunningProgram &) = delete;
  RunningProgram &operator=(const RunningProgram &) = delete;

  template <typename W>
  W *window(FlowScreen *screen) const {
    return screen ? static_cast<W *>(static_cast<WidgetScreen *>(screen)->window()) : nullptr;
  }
  SettingsScreen *settings() const { return window<SettingsScreen>(flow->settingsScreen()); }
  DataEntryScreen *entry() const { return window<DataEntryScreen>(flow->dataEntryScreen()); }
  PlotWindow *plot() const { return window<PlotWindow>(flow->plotScreen()); }

  // Counted censored data in five levels, every level with rows (its tab
  // then carries the unsaved mark), failure modes in the marks. The title
  // is the user's own text, in Latin letters so that any Japanese the
  // windows show is the program's.
  void enterData() {
    settings()->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Bearing test"));
    settings()->findChild<QRadioButton *>(QStringLiteral("OptionD(3)"))->click();
    settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(4)"))->click();
    settings()->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    for (int level = 1; level <= 5; ++level) {
      entry()->tabStrip()->setCurrentIndex(level - 1);
      const char *rows[][2] = {{"12", "A"}, {"25", "o"}, {"31", "B"}, {"47", "A"}, {"60", "x"}};
      for (const auto &row : rows) {
        QTest::keyClicks(entry()->entryBox(), QString::fromLatin1(row[0]));
        QTest::keyClick(entry()->entryBox(), Qt::Key_Return);
        QTest::keyClick(entry()->entryBox(), Qt::Key_Return);
        QTest::keyClicks(entry()->entryBox(), QString::fromLatin1(row[1]));
        QTest::keyClick(entry()->entryBox(), Qt::Key_Return);
      }
    }
    entry()->tabStrip()->setCurrentIndex(0);
  }
};

}  // namespace velk::test
