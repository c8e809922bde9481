#pragma once
// The application flow: the one object that owns the three windows, moves
// the user between them and carries out the quit protocol. It works on
// windows through FlowScreen, so it runs with the real windows in the
// program and with fake ones in tests.
//
// Quit protocol (question "終了しますか？", OK and Cancel, title AppTitle):
// - closing the settings screen asks nothing while QuitRequested is -1
//   (before the first commit, or once a quit is confirmed); otherwise it
//   asks, and on OK the data-entry screen is closed too, which asks again;
// - closing the data-entry screen always asks; OK sets QuitRequested -1 and
//   closes the settings screen;
// - closing the plot window shows the data-entry screen, or closes it when
//   QuitRequested is -1 ("終了(&E)" in the plot window);
// - the program ends when the last window has closed.
// A quit answered Cancel leaves every window it found loaded, at least one
// of them visible, and QuitRequested 0.
// While levels are unsaved, each of these questions names them instead
// ("保存されていない水準があります：水準1、水準3 ..."), with the same OK and
// Cancel.

#include "core/Prompts.h"
#include "core/SharedState.h"
#include "ui/Flow.h"

#include <QList>

#include <memory>

namespace velk {

// What the flow does with a window.
class FlowScreen {
 public:
  virtual ~FlowScreen() = default;
  virtual void showScreen() = 0;
  virtual void hideScreen() = 0;
  virtual bool screenVisible() const = 0;
  // Closes the window as its close box would: the window asks the flow
  // (closeRequested), which may refuse. (A window the flow closes itself,
  // without asking, it simply drops.)
  virtual void closeScreen() = 0;
  // The window's load step, run once the window exists.
  virtual void loadScreen() = 0;
  // Levels the window holds that were changed since they were last saved
  // (the data-entry screen's); none for the other windows.
  virtual QList<int> unsavedLevels() const = 0;
};

class ApplicationFlow;

// Makes the windows: the program's real ones, or a test's fakes.
class ScreenFactory {
 public:
  virtual ~ScreenFactory() = default;
  virtual std::unique_ptr<FlowScreen> createSettings(ApplicationFlow &flow) = 0;
  virtual std::unique_ptr<FlowScreen> createDataEntry(ApplicationFlow &flow) = 0;
  virtual std::unique_ptr<FlowScreen> createPlot(ApplicationFlow &flow) = 0;
  // The last window has closed.
  virtual void programEnded() = 0;
};

class ApplicationFlow : public FlowRequests {
 public:
  ApplicationFlow(SharedState &s, Prompts &prompts, ScreenFactory &factory);
  ~ApplicationFlow() override;

  // Start-up: the settings screen is loaded and shown.
  void start();

  // The data-entry screen, loaded on first use (the first commit).
  FlowScreen &dataEntry();

  // The windows now loaded; null for one that is not (or is closing).
  FlowScreen *settingsScreen() const { return settings_.get(); }
  FlowScreen *dataEntryScreen() const { return entry_.get(); }
  FlowScreen *plotScreen() const { return plot_.get(); }
  bool ended() const { return ended_; }

  void settingsCommitted() override;
  void backToSettings() override;
  void plotRequested() override;
  void dataEntryRequested() override;
  bool closeRequested(Screen screen) override;

 private:
  bool confirmQuit();
  // The close box of each window, as the quit protocol above handles it.
  bool settingsClosing();
  bool dataEntryClosing();
  bool plotClosing();
  // The data-entry screen's quit question: OK sets QuitRequested and drops
  // the screen, Cancel keeps every window and clears QuitRequested.
  bool quitDataEntry();
  // After a cancelled quit: some window must be visible to work with.
  void keepAWindowVisible();
  // Drops a window: one whose close has been accepted, or one the flow
  // closes without asking. It is deleted once the event in progress has
  // finished, and never asks the flow again.
  void release(std::unique_ptr<FlowScreen> &screen);
  void endIfNoWindowIsLeft();

  SharedState &s_;
  Prompts &prompts_;
  ScreenFactory &factory_;
  std::unique_ptr<FlowScreen> settings_;
  std::unique_ptr<FlowScreen> entry_;
  std::unique_ptr<FlowScreen> plot_;
  bool ended_ = false;
};

}  // namespace velk
