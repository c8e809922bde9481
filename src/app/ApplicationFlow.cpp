#include "app/ApplicationFlow.h"

#include <QCoreApplication>
#include <QStringList>

namespace velk {

ApplicationFlow::ApplicationFlow(SharedState &s, Prompts &prompts, ScreenFactory &factory)
    : s_(s), prompts_(prompts), factory_(factory) {}

ApplicationFlow::~ApplicationFlow() = default;

void ApplicationFlow::start() {
  settings_ = factory_.createSettings(*this);
  settings_->loadScreen();
  settings_->showScreen();
}

FlowScreen &ApplicationFlow::dataEntry() {
  if (!entry_) {
    entry_ = factory_.createDataEntry(*this);
    entry_->loadScreen();
  }
  return *entry_;
}

void ApplicationFlow::settingsCommitted() {
  if (settings_) settings_->hideScreen();
  dataEntry().showScreen();
}

void ApplicationFlow::backToSettings() {
  if (entry_) entry_->hideScreen();
  if (settings_) settings_->showScreen();
}

void ApplicationFlow::plotRequested() {
  if (entry_) entry_->hideScreen();
  // A plot window still open (it never is: the data-entry screen is hidden
  // while it shows) would be replaced.
  if (plot_) release(plot_);
  plot_ = factory_.createPlot(*this);
  plot_->showScreen();
  plot_->loadScreen();
}

void ApplicationFlow::dataEntryRequested() {
  if (plot_) {
    plot_->closeScreen();
  } else {
    dataEntry().showScreen();
  }
}

bool ApplicationFlow::confirmQuit() {
  const QList<int> unsaved = entry_ ? entry_->unsavedLevels() : QList<int>();
  if (!unsaved.isEmpty()) {
    QStringList names;
    for (const int level : unsaved)
      names << QCoreApplication::translate("velk::ApplicationFlow", "水準%1").arg(level);
    return prompts_.confirm(
        QCoreApplication::translate("velk::ApplicationFlow",
                                    "保存されていない水準があります：%1\n保存せずに終了しますか？")
            .arg(names.join(QCoreApplication::translate("velk::ApplicationFlow", "、"))),
        s_.AppTitle, Prompts::Icon::Warning);
  }
  return prompts_.confirm(QCoreApplication::translate("velk::ApplicationFlow", "終了しますか？"), s_.AppTitle,
                          Prompts::Icon::Question);
}

void ApplicationFlow::keepAWindowVisible() {
  const bool any = (settings_ && settings_->screenVisible()) || (entry_ && entry_->screenVisible()) ||
                   (plot_ && plot_->screenVisible());
  if (any) return;
  if (entry_) {
    entry_->showScreen();
  } else if (settings_) {
    settings_->showScreen();
  }
}

void ApplicationFlow::release(std::unique_ptr<FlowScreen> &screen) {
  screen.reset();
}

void ApplicationFlow::endIfNoWindowIsLeft() {
  if (ended_ || settings_ || entry_ || plot_) return;
  ended_ = true;
  factory_.programEnded();
}

bool ApplicationFlow::closeRequested(Screen screen) {
  switch (screen) {
    case Screen::Settings:
      return settingsClosing();
    case Screen::DataEntry:
      return dataEntryClosing();
    case Screen::Plot:
      return plotClosing();
  }
  return true;
}

bool ApplicationFlow::settingsClosing() {
  // Before the first commit (or once a quit is confirmed) it goes without a
  // word; otherwise it asks, and the data-entry screen goes too after its
  // own question, whose Cancel withdraws the whole quit.
  if (s_.QuitRequested != true) {
    if (!confirmQuit()) return false;
    if (entry_ && !quitDataEntry()) return false;
  }
  release(settings_);
  endIfNoWindowIsLeft();
  return true;
}

bool ApplicationFlow::dataEntryClosing() {
  if (!quitDataEntry()) return false;
  // The settings screen goes with it, without asking again.
  release(settings_);
  endIfNoWindowIsLeft();
  return true;
}

bool ApplicationFlow::quitDataEntry() {
  if (!confirmQuit()) {
    // A quit from the plot window's menu set QuitRequested; cancelled, the
    // screens are in use again.
    s_.QuitRequested = false;
    keepAWindowVisible();
    return false;
  }
  s_.QuitRequested = true;
  release(entry_);
  return true;
}

bool ApplicationFlow::plotClosing() {
  if (!plot_) return true;
  release(plot_);
  if (s_.QuitRequested != true) {
    dataEntry().showScreen();
  } else if (entry_) {
    // "終了(&E)": the data-entry screen's question decides.
    entry_->closeScreen();
  }
  endIfNoWindowIsLeft();
  return true;
}

}  // namespace velk
