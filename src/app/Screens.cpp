/*
 * Builds the program's windows for the flow, offers to restore a session that did not end
 * normally, and opens files by path. Each window is wrapped in a WidgetScreen together with the
 * prompts it uses. A restored session, a project file and a data file take the same path: each is
 * read into a Project, applied to the document, and then settingsCommitted() brings up the
 * data-entry screen.
 */
#include "app/Screens.h"

#include "core/DataFile.h"
#include "core/Project.h"

#include "core/Project.h"
#include "core/RecoveryFile.h"
#include "core/SettingsStore.h"
#include "document/LevelDocument.h"
#include "entry/DataEntryScreen.h"
#include "plotwindow/PlotWindow.h"
#include "settings/SettingsScreen.h"
#include "ui/QtPrompts.h"

#include <QCoreApplication>
#include <QDir>

namespace velk {

WidgetScreen::WidgetScreen(QWidget *window, std::unique_ptr<Prompts> prompts, std::function<void()> load)
    : window_(window), prompts_(std::move(prompts)), load_(std::move(load)) {}

// The flow can drop a screen while its window is still waiting for the answer from
// closeRequested(). The window is therefore hidden at once but deleted from the event loop; a
// plain delete could destroy it while its own handler is running.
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

RealScreens::RealScreens(SharedState &s, LevelDocument &doc, SettingsStore &store, QString startFolder,
                         std::function<void()> ended)
    : s_(s), doc_(doc), store_(store), startFolder_(std::move(startFolder)), ended_(std::move(ended)) {
  if (!ended_) ended_ = [] { QCoreApplication::quit(); };
}

std::unique_ptr<FlowScreen> RealScreens::createSettings(ApplicationFlow &flow) {
  // The window's constructor needs the prompts and the prompts need the window as parent, so the
  // parent is set in a second step. Moving the unique_ptr leaves the prompts object in place, so
  // the window's reference to it stays valid.
  auto prompts = promptsFor(s_);
  auto *w = new SettingsScreen(s_, *prompts, flow, store_, doc_);
  prompts->setParentWindow(w);
  return std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
}

std::unique_ptr<FlowScreen> RealScreens::createDataEntry(ApplicationFlow &flow) {
  auto prompts = promptsFor(s_);
  auto *w = new DataEntryScreen(s_, *prompts, flow, store_, doc_, startFolder_);
  prompts->setParentWindow(w);
  auto screen = std::make_unique<WidgetScreen>(w, std::move(prompts), [w] { w->load(); });
  // The list comes from the document, not from the window. The lambda captures this, so the
  // factory must outlive the screen.
  screen->setUnsaved([this] { return doc_.unsavedLevels(); });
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
  // The cast is valid only for a flow whose factory is RealScreens, which wraps its windows in
  // WidgetScreen. A null screen stays null through the cast and is caught on return.
  auto *screen = static_cast<WidgetScreen *>(flow.settingsScreen());
  return screen ? static_cast<SettingsScreen *>(screen->window()) : nullptr;
}

DataEntryScreen *dataEntryWindow(const ApplicationFlow &flow) {
  auto *screen = static_cast<WidgetScreen *>(flow.dataEntryScreen());
  return screen ? static_cast<DataEntryScreen *>(screen->window()) : nullptr;
}

// Returns true only when a left-over session has been restored. The callbacks set here keep
// references to doc, prompts, s and recovery, so all four must live as long as the callbacks can
// run. The failed callback is set before claim() because a refused claim is reported through it.
bool startRecovery(ApplicationFlow &flow, LevelDocument &doc, RecoveryFile &recovery, Prompts &prompts,
                   SharedState &s) {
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
  recovery.snapshot = [&doc]() -> BackgroundWriter::Job {
    // Nothing to keep before the first commit has laid the levels out.
    if (!doc.laidOut()) return [] { return QByteArray(); };
    // Copied here, made into the file's bytes on the writer's thread.
    return [copy = doc.copySession()] { return writeProject(toProject(copy)); };
  };
  QObject::connect(&doc, &LevelDocument::changed, recovery.context(), [&recovery] { recovery.changed(); });
  const std::optional<QByteArray> left = recovery.leftOver();
  if (!left) return false;
  const QString title = s.AppTitle.isEmpty() ? QStringLiteral("VELK0809") : s.AppTitle;
  if (!prompts.confirm(QCoreApplication::translate(
                           "velk::Recovery", "前回の作業が正常に終了しませんでした。データを復元しますか？"),
                       title, Prompts::Icon::Question)) {
    recovery.setAside();
    return false;
  }
  // The bytes are parsed before the document is touched, so an unreadable session leaves the
  // document as it was.
  const Result<Project> project = readProject(*left, s);
  if (!project) {
    const QString aside = recovery.setAside();
    prompts.message(QCoreApplication::translate("velk::Recovery", "データを復元できませんでした。\n%1\n%2")
                        .arg(project.message(), QDir::toNativeSeparators(aside)),
                    title, Prompts::Icon::Warning);
    return false;
  }
  // The document is filled first because settingsCommitted() creates and loads the data-entry
  // screen on first use.
  doc.applyProject(*project, true);
  flow.settingsCommitted();
  // The restored session is the one the file now keeps.
  recovery.changed();
  return true;
}

// The document, the screens and the flow are built on references to state, so state must be
// constructed before them. A null recovery makes start() skip the recovery step.
ProgramObjects::ProgramObjects(SettingsStore &store, QString startFolder, RecoveryFile *recovery,
                               std::function<void()> ended)
    : state(makeSharedState()),
      document(*state),
      prompts(QStringLiteral("VELK0809")),
      screens(*state, document, store, std::move(startFolder), std::move(ended)),
      flow(*state, prompts, screens),
      recovery(recovery) {}

bool ProgramObjects::start() {
  // The settings screen is loaded and showing before the recovery question can appear; a restore
  // then hides it through settingsCommitted().
  flow.start();
  return recovery && startRecovery(flow, document, *recovery, prompts, *state);
}

namespace {

// A data file as a session of one level: the settings as they are, laid
// out for the file's format, its heading and title, its rows (the level
// made as large as they need, within the largest size).
Result<Project> projectOfDataFile(const QString &path, const PlotSettings &base) {
  Result<QByteArray> bytes = DataFileReader::loadBytes(path);
  if (!bytes) return Result<Project>::failed(bytes.message());
  DataFileReader reader(std::move(*bytes));
  if (const Status header = reader.readHeader(); !header) return Result<Project>::failed(header.message());
  const DataFileHeader &h = reader.header();
  const std::int32_t take = std::min<std::int32_t>(h.rowCount, kMaxRows);
  Result<std::vector<DataFileRow>> rows = reader.readRows(take);
  if (!rows) return Result<Project>::failed(rows.message());
  Project p;
  p.settings = base;
  p.settings.DataFormat = h.dataFormat;
  p.settings.LevelCount = 1;
  // The table grows to fit the rows but is not cut down to them: within the limits, a DataSize of
  // 50 becomes 80 for 80 rows and stays 50 for 20. The size is taken here because the rows are
  // moved into the level below.
  p.settings.DataSize = static_cast<std::int16_t>(
      std::clamp<std::int32_t>(std::max<std::int32_t>(base.DataSize, static_cast<std::int32_t>(rows->size())),
                               kMinDataSize, kMaxRows));
  // A file without a title keeps the title of the current settings.
  if (!h.title.isEmpty()) p.settings.TitleText = h.title;
  p.heading = h.valueHeading;
  p.levels[1] = {h.dataFormat, false, std::move(*rows)};
  return p;
}

}  // namespace

// Both kinds of file end up as a Project, and a data file takes its remaining settings from the
// current state. If reading fails, the user is told why and false is returned before the document
// or the screens are changed.
bool ProgramObjects::open(const QString &path) {
  const Result<Project> opened =
      isProjectFile(path) ? readProjectFile(path, *state) : projectOfDataFile(path, *state);
  if (!opened) {
    prompts.message(QCoreApplication::translate("velk::main", "%1\n%2\nファイルは開かれていません。")
                        .arg(QDir::toNativeSeparators(path), opened.message()),
                    state->AppTitle.isEmpty() ? QStringLiteral("VELK0809") : state->AppTitle,
                    Prompts::Icon::Warning);
    return false;
  }
  document.applyProject(*opened, false);
  flow.settingsCommitted();
  return true;
}

}  // namespace velk
