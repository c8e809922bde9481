#include "app/Screens.h"

#include "core/Project.h"
#include "core/RecoveryFile.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"

#include <QCoreApplication>
#include <QDir>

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

RealScreens::RealScreens(SharedState &s, SettingsStore &store, QString startFolder,
                         std::function<void()> ended)
    : s_(s), store_(store), startFolder_(std::move(startFolder)), ended_(std::move(ended)) {
  if (!ended_) ended_ = [] { QCoreApplication::quit(); };
}

std::unique_ptr<FlowScreen> RealScreens::createSettings(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new SettingsScreen(s_, *prompts, flow, store_, [&flow]() -> DataEntryScreen & {
    auto &screen = static_cast<WidgetScreen &>(flow.dataEntry());
    return *static_cast<DataEntryScreen *>(screen.window());
  });
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

std::unique_ptr<FlowScreen> RealScreens::createDataEntry(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new DataEntryScreen(s_, *prompts, flow, store_, startFolder_);
  prompts->setParentWindow(w);
  w->applyProject = [&flow](const Project &p, bool restored) {
    if (SettingsScreen *settings = settingsWindow(flow)) settings->applyProject(p, restored);
  };
  if (RecoveryFile *recovery = recovery_) {
    QObject::connect(w, &DataEntryScreen::sessionChanged, recovery->context(),
                     [recovery] { recovery->changed(); });
  }
  auto screen = std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
  screen->setUnsaved([w] { return w->unsavedLevels(); });
  return screen;
}

std::unique_ptr<FlowScreen> RealScreens::createPlot(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new PlotWindow(s_, *prompts, *prompts, flow);
  w->setStore(&store_);
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

void RealScreens::programEnded() {
  if (ended_) ended_();
}

SettingsScreen *settingsWindow(const ApplicationFlow &flow) {
  auto *screen = static_cast<WidgetScreen *>(flow.settingsScreen());
  return screen ? static_cast<SettingsScreen *>(screen->window()) : nullptr;
}

DataEntryScreen *dataEntryWindow(const ApplicationFlow &flow) {
  auto *screen = static_cast<WidgetScreen *>(flow.dataEntryScreen());
  return screen ? static_cast<DataEntryScreen *>(screen->window()) : nullptr;
}

bool startRecovery(ApplicationFlow &flow, RecoveryFile &recovery, Prompts &prompts, SharedState &s) {
  recovery.failed = [&prompts, &s](const QString &problem) {
    prompts.message(QCoreApplication::translate("velk::Recovery",
                                                "復元用のファイルを書き込めません。作業はこのまま続けられます"
                                                "が、異常終了した場合にデータを復元できません。\n%1")
                        .arg(problem),
                    s.AppTitle.isEmpty() ? QStringLiteral("VELK0809") : s.AppTitle, Prompts::Icon::Warning);
  };
  if (!recovery.claim()) {
    // A folder that refuses the file is said once; another running program
    // keeping its own session is not a fault.
    if (!recovery.claimProblem().isEmpty()) recovery.failed(recovery.claimProblem());
    return false;
  }
  recovery.snapshot = [&flow]() -> BackgroundWriter::Job {
    const DataEntryScreen *entry = dataEntryWindow(flow);
    if (!entry) return [] { return QByteArray(); };
    // Copied here, made into the document on the writer's thread.
    return [copy = entry->copySession()] { return writeProject(toProject(copy)); };
  };
  const std::optional<QByteArray> left = recovery.leftOver();
  if (!left) return false;
  const QString title = s.AppTitle.isEmpty() ? QStringLiteral("VELK0809") : s.AppTitle;
  if (!prompts.confirm(QCoreApplication::translate(
                           "velk::Recovery", "前回の作業が正常に終了しませんでした。データを復元しますか？"),
                       title, Prompts::Icon::Question)) {
    recovery.setAside();
    return false;
  }
  const Result<Project> project = readProject(*left, s);
  SettingsScreen *settings = settingsWindow(flow);
  if (!project || !settings) {
    const QString aside = recovery.setAside();
    prompts.message(QCoreApplication::translate("velk::Recovery", "データを復元できませんでした。\n%1\n%2")
                        .arg(project.message(), QDir::toNativeSeparators(aside)),
                    title, Prompts::Icon::Warning);
    return false;
  }
  settings->applyProject(*project, true);
  // The restored session is the one the file now keeps.
  recovery.changed();
  return true;
}

}  // namespace velk
