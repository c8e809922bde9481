#pragma once
// The program's real windows behind the flow's FlowScreen, each with its
// own Qt prompts so that every box it shows is modal to it.

#include "app/ApplicationFlow.h"
#include "core/Prompts.h"
#include "document/LevelDocument.h"
#include "ui/QtPrompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace velk {

class RecoveryFile;
class SettingsStore;
class DataEntryScreen;
class SettingsScreen;

class WidgetScreen : public FlowScreen {
 public:
  // Keeps the window's prompts for as long as the window is loaded.
  WidgetScreen(QWidget *window, std::unique_ptr<Prompts> prompts, std::function<void()> load);
  // The window is deleted once the event that closed it has finished.
  ~WidgetScreen() override;

  QWidget *window() const { return window_; }

  void showScreen() override;
  void hideScreen() override;
  bool screenVisible() const override;
  void closeScreen() override;
  void loadScreen() override;
  QList<int> unsavedLevels() const override { return unsaved_ && window_ ? unsaved_() : QList<int>(); }

  // What unsavedLevels asks (the document's marks).
  void setUnsaved(std::function<QList<int>()> unsaved) { unsaved_ = std::move(unsaved); }

 private:
  QPointer<QWidget> window_;
  std::unique_ptr<Prompts> prompts_;
  std::function<void()> load_;
  std::function<QList<int>()> unsaved_;
};

class RealScreens : public ScreenFactory {
 public:
  // Each window shows its boxes with Qt prompts of its own (QtPrompts),
  // modal to it. When the last window has closed, ended runs (by default
  // the event loop ends).
  RealScreens(SharedState &s, LevelDocument &doc, SettingsStore &store, QString startFolder,
              std::function<void()> ended = {});

  std::unique_ptr<FlowScreen> createSettings(ApplicationFlow &flow) override;
  std::unique_ptr<FlowScreen> createDataEntry(ApplicationFlow &flow) override;
  std::unique_ptr<FlowScreen> createPlot(ApplicationFlow &flow) override;
  void programEnded() override;

 private:
  SharedState &s_;
  LevelDocument &doc_;
  SettingsStore &store_;
  QString startFolder_;
  std::function<void()> ended_;
};

// The program's windows behind the flow's screens (null when not loaded).
SettingsScreen *settingsWindow(const ApplicationFlow &flow);
DataEntryScreen *dataEntryWindow(const ApplicationFlow &flow);

// At start, once the settings screen shows: takes the recovery folder and,
// when a session that did not end normally left its file, asks whether to
// restore it. OK restores every setting and level and opens the data-entry
// screen on the level that was current; Cancel (or a file that cannot be
// read, with a message) sets the file aside and the program starts as
// usual. From then on the session is written to the file as it changes;
// the first write that fails is reported once through prompts. True when a
// session was restored.
bool startRecovery(ApplicationFlow &flow, LevelDocument &doc, RecoveryFile &recovery, Prompts &prompts,
                   SharedState &s);

// The program's objects as main builds them: the shared state, the
// document, the windows behind the flow and the flow's own prompts. Tests
// build the same.
struct ProgramObjects {
  // The data-file dialogs start in startFolder; the session is written to
  // recovery (none: not kept); ended runs when the last window has closed
  // (by default the event loop ends).
  ProgramObjects(SettingsStore &store, QString startFolder, RecoveryFile *recovery = nullptr,
                 std::function<void()> ended = {});
  ProgramObjects(const ProgramObjects &) = delete;
  ProgramObjects &operator=(const ProgramObjects &) = delete;

  // The settings screen loaded and shown, then (with a recovery file) the
  // session a program that did not end normally left offered back. True
  // when a session was restored.
  bool start();
  // A file named on the command line (or by a file manager): a project
  // opens as the menu's プロジェクトを開く opens it, a data file becomes
  // level 1 of a session laid out for its format; either shows the
  // data-entry screen. A file that does not read says why and leaves the
  // settings screen as it was. True when the file was opened.
  bool open(const QString &path);

  std::unique_ptr<SharedState> state;
  LevelDocument document;
  QtPrompts prompts;
  RealScreens screens;
  ApplicationFlow flow;
  RecoveryFile *recovery;
};

}  // namespace velk
