#pragma once
// The program's real windows behind the flow's FlowScreen, each with its
// own Qt prompts so that every box it shows is modal to it.

#include "ApplicationFlow.h"
#include "Prompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace velk {

class SettingsStore;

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

 private:
  QPointer<QWidget> window_;
  std::unique_ptr<Prompts> prompts_;
  std::function<void()> load_;
};

class RealScreens : public ScreenFactory {
 public:
  // Each window shows its boxes with Qt prompts of its own (QtPrompts),
  // modal to it. When the last window has closed, ended runs (by default
  // the event loop ends).
  RealScreens(SharedState &s, SettingsStore &store, QString startFolder, std::function<void()> ended = {});

  std::unique_ptr<FlowScreen> createSettings(ApplicationFlow &flow) override;
  std::unique_ptr<FlowScreen> createDataEntry(ApplicationFlow &flow) override;
  std::unique_ptr<FlowScreen> createPlot(ApplicationFlow &flow) override;
  void programEnded() override;

 private:
  SharedState &s_;
  SettingsStore &store_;
  QString startFolder_;
  std::function<void()> ended_;
};

}  // namespace velk
