#include "Screens.h"

#include "PlotWindow.h"
#include "QtPrompts.h"
#include "SettingsStore.h"
#include "VK070101.h"
#include "VK080300.h"

#include <QCoreApplication>

namespace velk {

WidgetScreen::WidgetScreen(QWidget *window, std::unique_ptr<Prompts> prompts, std::function<void()> load)
    : window_(window), prompts_(std::move(prompts)), load_(std::move(load)) {}

WidgetScreen::~WidgetScreen() {
  if (window_) {
    window_->hide();
    window_->deleteLater();
  }
}

void WidgetScreen::showScreen() {
  if (!window_) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void WidgetScreen::hideScreen() {
  if (window_) window_->hide();
}

bool WidgetScreen::screenVisible() const {
  return window_ && window_->isVisible();
}

void WidgetScreen::closeScreen() {
  if (window_) window_->close();
}

void WidgetScreen::loadScreen() {
  if (load_) load_();
}

namespace {

// The boxes a window shows are Qt's, modal to it and centred on it. AppTitle
// is empty until the settings screen has loaded.
std::unique_ptr<QtPrompts> promptsFor(const SharedState &s) {
  return std::make_unique<QtPrompts>(s.AppTitle.isEmpty() ? QStringLiteral("VELK0809") : s.AppTitle);
}

}  // namespace

RealScreens::RealScreens(SharedState &s, SettingsStore &store, QString startFolder, std::function<void()> ended)
    : s_(s), store_(store), startFolder_(std::move(startFolder)), ended_(std::move(ended)) {
  if (!ended_) ended_ = [] { QCoreApplication::quit(); };
}

std::unique_ptr<FlowScreen> RealScreens::createSettings(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new VK080300(s_, *prompts, flow, store_, [&flow]() -> VK070101 & {
    auto &screen = static_cast<WidgetScreen &>(flow.dataEntry());
    return *static_cast<VK070101 *>(screen.window());
  });
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

std::unique_ptr<FlowScreen> RealScreens::createDataEntry(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new VK070101(s_, *prompts, flow, store_, startFolder_);
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

std::unique_ptr<FlowScreen> RealScreens::createPlot(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new Main0809(s_, *prompts, flow);
  w->setStore(&store_);
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

void RealScreens::programEnded() {
  if (ended_) ended_();
}

}  // namespace velk
