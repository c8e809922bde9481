#include "plotwindow/PlotWindow.h"

#include "analysis/AxisRange.h"
#include "core/Colours.h"
#include "core/DataFileWriter.h"
#include "core/Defaults.h"
#include "core/SettingTable.h"
#include "core/SettingsStore.h"
#include "plotwindow/RegionsDialog.h"
#include "plotwindow/ResultsDialog.h"
#include "plotwindow/TestPlanDialog.h"
#include "render/PictureFile.h"
#include "ui/Scaffold.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace velk {

namespace {

// The designed inner area of the plot window, below its menu bar, in twips.
constexpr int kInnerWidth = 9495;
constexpr int kInnerHeight = 6015;
// The smallest picture, in pixels, on which the paper stays readable: its
// text cells, 8 x 16 of the 640 x 416 logical units, at least 5 x 10
// pixels.
constexpr int kReadableWidth = 640 * 5 / 8;
constexpr int kReadableHeight = 416 * 10 / 16;
// The buttons' designed width and the left edges of "画面の保存" and
// "データ入力へ", in twips.
constexpr int kButtonWidth = 1335;
constexpr int kSaveLeft = 6360;
constexpr int kBackLeft = 8040;

}  // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureBox::pixelSize() const {
  return size() * devicePixelRatioF();
}

void PictureBox::setDrawing(DrawingRecord drawing) {
  drawing_ = std::move(drawing);
  render(pixelSize(), devicePixelRatioF());
}

QSizeF PictureBox::drawnSize() const {
  return QSizeF(surface_.size()) / ratio_;
}

void PictureBox::render(QSize pixels, qreal ratio) {
  surface_.resize(pixels);
  drawing_.replay(surface_);
  ratio_ = ratio;
  update();
}

void PictureBox::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The drawing fitted to the new size, as a redraw would make it, without
  // the plot's messages being said again.
  if (!drawing_.isEmpty() && pixelSize() != surface_.size()) render(pixelSize(), devicePixelRatioF());
}

void PictureBox::paintEvent(QPaintEvent *) {
  const qreal dpr = devicePixelRatioF();
  if (!drawing_.isEmpty() && dpr != ratio_) {
    // Another screen density: the same drawing at the same size on the
    // screen, in the new screen's pixels.
    const QSizeF drawn = drawnSize();
    render(QSize(static_cast<int>(std::lround(drawn.width() * dpr)),
                 static_cast<int>(std::lround(drawn.height() * dpr))),
           dpr);
  }
  QPainter p(this);
  p.fillRect(rect(), toQColor(surface_.BackColor));
  // The image is in device pixels; drawn into its size in device-
  // independent pixels it lands one image pixel per device pixel.
  const QImage &img = surface_.image();
  p.drawImage(QRectF(0, 0, img.width() / ratio_, img.height() / ratio_), img);
}

SaveTarget saveTarget(const QString &typed, int type) {
  const PictureFormat named = formatOfName(typed);
  const bool hasEnding =
      named != PictureFormat::Bitmap || typed.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
  const PictureFormat typeFormats[] = {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf};
  if (hasEnding || type < 2 || type > 4) return {typed, named};
  const PictureFormat format = typeFormats[type - 2];
  return {typed + endingOf(format), format};
}

PlotWindow::PlotWindow(SharedState &s, Prompts &prompts, PrinterChoice &printers, FlowRequests &flow,
                       QWidget *parent)
    : QMainWindow(parent), s_(s), prompts_(prompts), printers_(printers), flow_(flow) {
  setObjectName(QStringLiteral("Main0809"));

  addFileMenu();
  addEditMenu();
  addAnalysisMenu();
  runDialog = [](QDialog &d) { d.exec(); };
  addPictureAndButtons();
  resize(twips(kInnerWidth, this), twips(kInnerHeight, this) + menuBar()->sizeHint().height());
}

void PlotWindow::addFileMenu() {
  QMenu *file = captions_.add(menuBar()->addMenu(QString()), QT_TR_NOOP("ファイル(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction *print = captions_.add(file->addAction(QString()), QT_TR_NOOP("印刷(&P)"));
  print->setObjectName(QStringLiteral("mnuPrn"));
  connect(print, &QAction::triggered, this, &PlotWindow::printPicture);
  file->addSeparator();
  QAction *end = captions_.add(file->addAction(QString()), QT_TR_NOOP("終了(&E)"));
  end->setObjectName(QStringLiteral("mnuEnd"));
  connect(end, &QAction::triggered, this, [this] {
    s_.QuitRequested = true;
    close();
  });
}

void PlotWindow::addEditMenu() {
  QMenu *edit = captions_.add(menuBar()->addMenu(QString()), QT_TR_NOOP("編集(&E)"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  QAction *copy = captions_.add(edit->addAction(QString()), QT_TR_NOOP("図をコピー(&C)"));
  copy->setObjectName(QStringLiteral("mnuCopy"));
  copy->setShortcut(QKeySequence::Copy);
  connect(copy, &QAction::triggered, this, &PlotWindow::copyPicture);
}

void PlotWindow::addChoices(QMenu *menu, SettingId id, const std::function<QString(std::int16_t)> &caption) {
  const SettingEntry &entry = setting(id);
  auto *group = new QActionGroup(this);
  for (const SettingChoice &choice : entry.choices) {
    QAction *a = menu->addAction(QString());
    if (choice.menu) {
      captions_.add(a, "velk::Settings", choice.menu);
    } else {
      a->setText(caption(choice.code));
    }
    if (choice.menuName) a->setObjectName(QLatin1String(choice.menuName));
    a->setCheckable(true);
    group->addAction(a);
    const std::int16_t code = choice.code;
    connect(a, &QAction::triggered, this, [this, id, code] { chooseCode(id, code); });
    choiceActions_.push_back({id, code, a});
  }
}

void PlotWindow::addAnalysisMenu() {
  // Beyond the paper's own fit: maximum likelihood, its bounds, the B-life
  // and the table of results. Every choice comes from the settings table.
  analysis_ = captions_.add(menuBar()->addMenu(QString()), QT_TR_NOOP("解析(&A)"));
  analysis_->setObjectName(QStringLiteral("mnuAnalysis"));
  const auto none = [](std::int16_t) { return QString(); };
  addChoices(analysis_, SettingId::FitMethod, none);
  analysis_->addSeparator();
  bounds_ = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("信頼限界を表示(&B)"));
  bounds_->setObjectName(QStringLiteral("mnuBounds"));
  bounds_->setCheckable(true);
  connect(bounds_, &QAction::triggered, this, [this](bool on) { showBounds(on); });
  QMenu *confidence = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("信頼水準(&C)"));
  confidence->setObjectName(QStringLiteral("mnuConfidence"));
  addChoices(confidence, SettingId::BoundsPercent,
             [](std::int16_t p) { return QStringLiteral("%1%").arg(p); });
  // How the bounds are formed, after the level they are formed at.
  QMenu *method = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("信頼限界の方法(&T)"));
  method->setObjectName(QStringLiteral("mnuBoundsMethod"));
  addChoices(method, SettingId::BoundsMethod, none);
  QMenu *blife = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("Bライフ(&F)"));
  blife->setObjectName(QStringLiteral("mnuBLife"));
  addChoices(blife, SettingId::BLifePercent, [](std::int16_t p) { return QStringLiteral("B%1").arg(p); });
  // Plotting positions of censored levels: the cumulative hazard (the
  // paper's own) or Johnson's adjusted ranks.
  QMenu *positions = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("打ち切りデータの打点位置(&P)"));
  positions->setObjectName(QStringLiteral("mnuPositions"));
  addChoices(positions, SettingId::Positions, none);
  // Plotting positions of complete levels, which Johnson's adjusted ranks
  // turn into positions too: the median ranks or a family of the
  // extreme-value tradition.
  QMenu *ranks = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("完全データの打点位置(&K)"));
  ranks->setObjectName(QStringLiteral("mnuRanks"));
  addChoices(ranks, SettingId::Ranks, none);
  // The least-squares line's direction: the paper's own (the value on the
  // variate) or the variate on the value, as some tools and textbooks fit.
  QMenu *regression = captions_.add(analysis_->addMenu(QString()), QT_TR_NOOP("回帰の向き(&I)"));
  regression->setObjectName(QStringLiteral("mnuRegression"));
  addChoices(regression, SettingId::Regression, none);
  analysis_->addSeparator();
  for (const FlagEntry &flag : flagTable()) {
    QAction *a = captions_.add(analysis_->addAction(QString()), "velk::PlotWindow", flag.menu);
    a->setObjectName(QLatin1String(flag.menuName));
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, field = flag.field](bool on) {
      const PlotSettings before = s_;
      s_.*field = on;
      analysisChanged(before);
    });
    flagActions_.push_back({flag.field, a, flag.applies});
  }
  QAction *periods = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("再現期間(&N)..."));
  periods->setObjectName(QStringLiteral("mnuReturnPeriods"));
  connect(periods, &QAction::triggered, this, &PlotWindow::askReturnPeriods);
  QAction *simulations =
      captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("ピボタル限界の標本数と種(&U)..."));
  simulations->setObjectName(QStringLiteral("mnuSimulations"));
  connect(simulations, &QAction::triggered, this, &PlotWindow::askSimulations);
  // A Weibull shape known beforehand (Weibayes): Weibull paper only.
  fixedShape_ = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("形状パラメータを固定(&W)..."));
  fixedShape_->setObjectName(QStringLiteral("mnuFixedShape"));
  fixedShape_->setCheckable(true);
  connect(fixedShape_, &QAction::triggered, this, &PlotWindow::askFixedShape);
  QAction *plan = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("試験計画(&D)..."));
  plan->setObjectName(QStringLiteral("mnuTestPlan"));
  connect(plan, &QAction::triggered, this, [this] {
    TestPlanDialog dialog(this);
    runDialog(dialog);
  });
  analysis_->addSeparator();
  QAction *results = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("結果の表示(&R)..."));
  results->setObjectName(QStringLiteral("mnuResults"));
  connect(results, &QAction::triggered, this, &PlotWindow::showResults);
  QAction *regions = captions_.add(analysis_->addAction(QString()), QT_TR_NOOP("信頼領域(&G)..."));
  regions->setObjectName(QStringLiteral("mnuRegions"));
  connect(regions, &QAction::triggered, this, &PlotWindow::showRegions);
}

void PlotWindow::addPictureAndButtons() {
  auto *inner = new QWidget(this);
  setCentralWidget(inner);
  picture_ = new PictureBox(inner);
  picture_->setObjectName(QStringLiteral("PictureG"));
  placeTwips(picture_, 120, 120, 9255, 5055);

  const struct {
    int index;
    const char *caption;
    int left;
  } buttons[] = {{1, QT_TR_NOOP("再描画実行"), 120},
                 {2, QT_TR_NOOP("画面の保存"), kSaveLeft},
                 {0, QT_TR_NOOP("データ入力へ"), kBackLeft}};
  for (const auto &b : buttons) {
    auto *button = captions_.add(new QPushButton(inner), b.caption);
    button->setObjectName(QStringLiteral("Command(%1)").arg(b.index));
    placeTwips(button, b.left, 5280, kButtonWidth, 615);
    // Enter on a focused button clicks it, as Space does.
    button->setAutoDefault(true);
    command_[b.index] = button;
  }
  connect(command_[1], &QPushButton::clicked, this, &PlotWindow::redraw);
  connect(command_[2], &QPushButton::clicked, this, &PlotWindow::savePicture);
  connect(command_[0], &QPushButton::clicked, this, [this] { flow_.dataEntryRequested(); });
  fitButtons();
}

void PlotWindow::fitButtons() {
  // Each button as wide as designed, or as its text needs.
  for (QPushButton *b : command_)
    b->resize(std::max(twips(kButtonWidth, this), textWidthNeeded(b)), b->height());
}

void PlotWindow::retranslate() {
  captions_.retranslate();
  fitButtons();
  if (!loaded_) return;
  setMinimumInnerSize();
  relayout();
  // The paper's texts in the new language; its messages were said already.
  paintShown();
}

void PlotWindow::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    setFixedTexts(s_);
    retranslate();
  }
}

void PlotWindow::setMinimumInnerSize() {
  // No smaller than a readable picture, and wide enough that "画面の保存"
  // keeps the designed left margin's distance from "再描画実行".
  const int buttonsWidth = command_[1]->x() + command_[1]->width() + command_[1]->x() + command_[2]->width() +
                           buttonGap_ + command_[0]->width() + buttonRightMargin_;
  centralWidget()->setMinimumSize(std::max(pictureWidthMargin_ + kReadableWidth, buttonsWidth),
                                  pictureHeightMargin_ + kReadableHeight);
}

void PlotWindow::load() {
  // The margins that resizing keeps, the caption, the label table, the
  // background, then the plot.
  QWidget *inner = centralWidget();
  const int innerWidth = twips(kInnerWidth, this);
  const int innerHeight = twips(kInnerHeight, this);
  pictureHeightMargin_ = innerHeight - picture_->height();
  pictureWidthMargin_ = innerWidth - picture_->width();
  buttonBottomMargin_ = innerHeight - command_[0]->y();
  // From the window's right edge to the right edge of "データ入力へ", and
  // between the right of "画面の保存" and the left of "データ入力へ", as
  // designed: wider buttons keep them.
  buttonRightMargin_ = innerWidth - twips(kBackLeft, this) - twips(kButtonWidth, this);
  buttonGap_ = twips(kBackLeft, this) - twips(kSaveLeft, this) - twips(kButtonWidth, this);
  setMinimumInnerSize();
  inner->installEventFilter(this);

  setWindowTitle(s_.AppTitle);
  // The analysis choices in force (read from the preferences at start, or
  // a project's): the menu shows them.
  syncAnalysisMenu();
  DEF_Init(w_);
  ImageSurface &surface = picture_->surface();
  surface.resize(picture_->pixelSize());
  surface.BackColor = plotBackground(s_.BackMode);
  surface.Cls();
  loaded_ = true;
  // The size and place the user last gave the window, its controls laid
  // out for it before the first drawing.
  if (restorePlace()) {
    layout()->activate();
    relayout();
  }
  redraw();
}

void PlotWindow::redraw() {
  if (!drawPlot()) return;
  // Said once the picture shows what was drawn; each note once while the
  // window is open (a redraw does not repeat it).
  showPlotMessages(w_, prompts_, &notesShown_);
}

namespace {
QString windowsSection() {
  return QStringLiteral("Windows");
}
QString plotWindowKey() {
  return QStringLiteral("PlotWindow");
}
}  // namespace

bool PlotWindow::restorePlace() {
  if (!store_) return false;
  const QByteArray geometry =
      QByteArray::fromBase64(store_->read(windowsSection(), plotWindowKey(), QString()).toLatin1());
  // A stored place that is not one (damaged, or from elsewhere) leaves the
  // window where the system puts it.
  return !geometry.isEmpty() && restoreGeometry(geometry);
}

void PlotWindow::keepPlace() {
  // Failing to keep the place is not worth a message: the window opens at
  // its designed size next time.
  if (store_ && loaded_)
    (void)store_->write(windowsSection(), plotWindowKey(), QString::fromLatin1(saveGeometry().toBase64()));
}

std::optional<PlotAnalysis> PlotWindow::analyse(WorkTable &work, bool everyLevel) {
  if (!plotSimulates(s_)) return analysePlot(s_, work, everyLevel);
  // The simulations run beside the screens; the progress dialog keeps the
  // user from changing what they read until they end or are stopped.
  SimulationControl control;
  std::atomic<bool> finished{false};
  PlotAnalysis result;
  std::thread worker([&] {
    result = analysePlot(s_, work, everyLevel, &control);
    finished = true;
  });
  const int levels = std::clamp<int>(s_.LevelCount, 1, kMaxLevels);
  const int total = levels * std::clamp(s_.Simulations, kMinSimulations, kMaxSimulations);
  QProgressDialog progress(tr("ピボタル限界のための標本を発生させています..."), tr("中止"), 0, total, this);
  progress.setObjectName(QStringLiteral("dlgSimulation"));
  progress.setWindowTitle(s_.AppTitle);
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(300);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // From 0: the dialog's clock starts here, and it shows once the run is
  // likely to last longer than its minimum duration.
  progress.setValue(0);
  // 中止, Esc and closing the dialog all stop the simulations.
  connect(&progress, &QProgressDialog::canceled, this, [&control] { control.cancelled = true; });
  connect(&progress, &QDialog::rejected, this, [&control] { control.cancelled = true; });
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(30);
  connect(&poll, &QTimer::timeout, this, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    if (!control.cancelled)
      progress.setValue(static_cast<int>(std::min<std::int64_t>(control.done, total - 1)));
  });
  poll.start();
  loop.exec();
  worker.join();
  progress.hide();
  if (result.cancelled) return std::nullopt;
  return result;
}

bool PlotWindow::drawPlot() {
  std::optional<PlotAnalysis> analysis = analyse(w_.Work, false);
  if (!analysis) return false;
  shown_ = std::move(*analysis);
  paintShown();
  return true;
}

void PlotWindow::paintShown() {
  // The plot is drawn once as a record: the picture plays it at its size
  // now, and saving, printing and copying play the same record. A refused
  // drawing leaves the picture and its record as they were, whatever the
  // window's size did meanwhile.
  DrawingRecord drawing;
  drawing.BackColor = picture_->surface().BackColor;
  PlotContext c{s_, drawing, w_};
  if (velk::drawPlot(c, shown_)) picture_->setDrawing(std::move(drawing));
}

void PlotWindow::syncAnalysisMenu() {
  bounds_->setChecked(s_.BoundsShown);
  fixedShape_->setChecked(s_.FixedShape > 0);
  fixedShape_->setEnabled(probabilityScaleOf(s_) == ProbabilityScale::LifeData &&
                          s_.XScaleKind == XScale::Logarithmic && s_.DataFormat != DataFormatCode::Interval);
  for (const FlagAction &f : flagActions_) {
    f.action->setChecked(s_.*(f.field));
    f.action->setEnabled(!f.applies || f.applies(s_));
  }
  for (const ChoiceAction &c : choiceActions_) c.action->setChecked(s_.*(setting(c.id).field) == c.code);
}

void PlotWindow::analysisChanged(const PlotSettings &before) {
  if (store_ && !writeAnalysisChoices(s_, *store_)) {
    prompts_.message(tr("解析の設定を保存できませんでした。この設定は終了まで有効です。"), s_.AppTitle,
                     Prompts::Icon::Warning);
  }
  syncAnalysisMenu();
  if (!loaded_) return;
  if (drawPlot()) {
    showPlotMessages(w_, prompts_, &notesShown_);
    return;
  }
  // Stopped: the picture still shows the choices before, and so do the
  // menu and the preferences.
  static_cast<PlotSettings &>(s_) = before;
  if (store_) (void)writeAnalysisChoices(s_, *store_);
  syncAnalysisMenu();
}

void PlotWindow::chooseCode(SettingId id, std::int16_t code) {
  const SettingEntry &entry = setting(id);
  if (!entry.valid(code)) return;
  const PlotSettings before = s_;
  s_.*(entry.field) = code;
  analysisChanged(before);
}

void PlotWindow::askReturnPeriods() {
  const std::optional<QString> typed =
      prompts_.askText(tr("再現期間 T (ブロック数) をカンマで区切って入力してください。"), s_.AppTitle,
                       returnPeriodsText(s_.ReturnPeriods));
  if (!typed) return;
  const std::optional<std::vector<double>> periods = parseReturnPeriods(*typed);
  if (!periods) {
    prompts_.message(tr("再現期間には 1 より大きい数を 20 個までカンマで区切って入力してください。"),
                     s_.AppTitle, Prompts::Icon::Warning);
    return;
  }
  const PlotSettings before = s_;
  s_.ReturnPeriods = *periods;
  analysisChanged(before);
}

void PlotWindow::askSimulations() {
  const std::optional<QString> typed =
      prompts_.askText(tr("ピボタル限界の水準ごとの標本数 (100〜100000) と乱数の種 (0〜2147483647) を\n"
                          "「2000, 1」の形で入力してください。"),
                       s_.AppTitle, simulationsText(s_.Simulations, s_.Seed));
  if (!typed) return;
  const std::optional<std::pair<std::int32_t, std::int32_t>> read = simulationsOf(*typed);
  if (!read) {
    prompts_.message(tr("標本数は 100 から 100000 まで、種は 0 から 2147483647 までの整数を、カンマで区切って"
                        "入力してください。"),
                     s_.AppTitle, Prompts::Icon::Warning);
    return;
  }
  const PlotSettings before = s_;
  s_.Simulations = read->first;
  s_.Seed = read->second;
  analysisChanged(before);
}

void PlotWindow::askFixedShape() {
  const std::optional<QString> typed =
      prompts_.askText(tr("既知の形状パラメータ β を入力してください (空欄にすると固定しません)。"),
                       s_.AppTitle, fixedShapeText(s_.FixedShape));
  if (!typed) {
    syncAnalysisMenu();
    return;
  }
  const std::optional<float> shape = fixedShapeOf(*typed);
  if (!shape) {
    prompts_.message(tr("形状パラメータには 0 より大きく 100 以下の数を入力してください。"), s_.AppTitle,
                     Prompts::Icon::Warning);
    syncAnalysisMenu();
    return;
  }
  const PlotSettings before = s_;
  s_.FixedShape = *shape;
  // The known shape replaces the maximum-likelihood fit: choosing one
  // chooses that fit.
  if (*shape > 0) s_.FitMethod = FitMethodCode::MaximumLikelihood;
  analysisChanged(before);
}

void PlotWindow::chooseFit(std::int16_t fitMethod) {
  chooseCode(SettingId::FitMethod, fitMethod);
}

void PlotWindow::showBounds(bool shown) {
  const PlotSettings before = s_;
  s_.BoundsShown = shown;
  analysisChanged(before);
}

void PlotWindow::chooseConfidence(int percent) {
  chooseCode(SettingId::BoundsPercent, static_cast<std::int16_t>(percent));
}

void PlotWindow::chooseBLife(int percent) {
  chooseCode(SettingId::BLifePercent, static_cast<std::int16_t>(percent));
}

void PlotWindow::choosePositions(std::int16_t positions) {
  chooseCode(SettingId::Positions, positions);
}

const PlotAnalysis &PlotWindow::analyseEveryLevel() {
  // A least-squares plot keeps no analysis of its levels: they are analysed
  // once more for it. A maximum-likelihood plot has it.
  if (!shown_.everyLevelAnalysed()) {
    const auto work = std::make_unique<WorkTable>();
    if (std::optional<PlotAnalysis> a = analyse(*work, true)) shown_ = std::move(*a);
  }
  return shown_;
}

void PlotWindow::showResults() {
  const PlotAnalysis &a = analyseEveryLevel();
  ResultsDialog dialog(s_, prompts_, a.reports, a.logX, this);
  runDialog(dialog);
  if (dialog.chosenFit()) useFit(*dialog.chosenFit(), a.reports);
}

void PlotWindow::useFit(const FamilyFit &fit, const std::vector<LevelReport> &reports) {
  const PlotSettings before = s_;
  useModelOnPaper(s_, fit);
  if (s_.XScaleKind != before.XScaleKind) {
    // The range of the other axis would not serve (a linear one starts at
    // 0): round ends around every level's values, less the fit's threshold.
    std::vector<double> values;
    for (const LevelReport &r : reports) {
      for (const LevelRow &row : r.valueRows()) {
        values.push_back(row.value);
        if (fit.gamma != 0 && row.value - fit.gamma > 0) values.push_back(row.value - fit.gamma);
      }
    }
    const bool logX = s_.XScaleKind == XScale::Logarithmic;
    if (logX) std::erase_if(values, [](double v) { return !(v > 0); });
    if (const std::optional<AxisEnds> ends = values.empty() ? std::nullopt : roundAxisEnds(values, logX)) {
      s_.XMin = static_cast<float>(ends->min);
      s_.XMax = static_cast<float>(ends->max);
    }
  }
  analysisChanged(before);
}

void PlotWindow::chooseBoundsMethod(std::int16_t method) {
  chooseCode(SettingId::BoundsMethod, method);
}

void PlotWindow::showRegions() {
  const PlotAnalysis &a = analyseEveryLevel();
  RegionsDialog dialog(s_, prompts_, a.reports, a.logX, this);
  runDialog(dialog);
}

bool PlotWindow::savePicture() {
  return savePictureOf(*picture_, prompts_, s_.TitleText, s_.AppTitle);
}

bool savePictureOf(PictureBox &picture, Prompts &prompts, const QString &title, const QString &appTitle) {
  const Prompts::SaveChoice choice = prompts.saveFileAs(PlotWindow::tr(
      "ビットマップ(*.bmp)|*.bmp|PNG(*.png)|*.png|SVG(*.svg)|*.svg|PDF(*.pdf)|*.pdf|全て(*.*)|*.*"));
  if (choice.name.isEmpty()) return false;
  const SaveTarget target = saveTarget(choice.name, choice.type);
  // The dialog asked about the name it showed; an ending added here makes
  // another name, which may be taken.
  if (target.path != choice.name && QFileInfo::exists(target.path) &&
      !prompts.confirm(
          PlotWindow::tr("%1 は既に存在します。\n上書きしますか？").arg(QFileInfo(target.path).fileName()),
          appTitle, Prompts::Icon::Warning)) {
    return false;
  }
  // Pictures of pixels are the image on screen; vector ones are played
  // from the drawing.
  const auto write = [&]() -> Status {
    switch (target.format) {
      case PictureFormat::Bitmap:
        return writePicture(picture.surface().image(), target.path, "BMP");
      case PictureFormat::Png:
        return writePicture(picture.surface().image(), target.path, "PNG");
      case PictureFormat::Svg:
        return saveDataFile(target.path, svgOf(picture.drawing(), picture.drawnSize()));
      case PictureFormat::Pdf:
        break;
    }
    return saveDataFile(target.path, pdfOf(picture.drawing(), title));
  };
  if (const Status written = write(); !written) {
    prompts.message(PlotWindow::tr("画面を保存できませんでした。\n%1").arg(written.message()), appTitle,
                    Prompts::Icon::Warning);
    return false;
  }
  return true;
}

bool PlotWindow::printPicture() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(s_.TitleText.isEmpty() ? s_.AppTitle : s_.TitleText);
  if (!printers_.choosePrinter(printer)) return false;
  // On white paper, whatever the screen's background.
  Status printed =
      paintOnPage(picture_->drawing().withBackground(plotBackground(BackModeCode::White)), printer);
  if (printed && printer.printerState() == QPrinter::Error)
    printed = Status::failed(tr("プリンターがエラーを返しました。"));
  if (!printed) {
    prompts_.message(tr("印刷できませんでした。\n%1").arg(printed.message()), s_.AppTitle,
                     Prompts::Icon::Warning);
    return false;
  }
  return true;
}

void PlotWindow::copyPicture() {
  auto *data = new QMimeData;
  QImage image = picture_->surface().image();
  // Pasted into a document, the picture takes its size on this screen.
  const double dotsPerMetre = 96.0 * picture_->drawnRatio() / 0.0254;
  image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMetre)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMetre)));
  data->setImageData(image);
  data->setData(QStringLiteral("image/svg+xml"), svgOf(picture_->drawing(), picture_->drawnSize()));
  prompts_.setClipboardData(data);
}

void PlotWindow::relayout() {
  const QWidget *inner = centralWidget();
  const int width = inner->width();
  const int height = inner->height();
  const int top = std::max(0, height - buttonBottomMargin_);
  const int left0 = std::max(0, width - buttonRightMargin_ - command_[0]->width());
  command_[0]->move(left0, top);
  command_[2]->move(std::max(0, left0 - buttonGap_ - command_[2]->width()), top);
  command_[1]->move(command_[1]->x(), top);
  // The picture keeps its drawing; only the next drawing takes the new size.
  picture_->resize(std::max(1, width - pictureWidthMargin_), std::max(1, height - pictureHeightMargin_));
}

void PlotWindow::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    command_[0]->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool PlotWindow::eventFilter(QObject *watched, QEvent *event) {
  if (loaded_ && watched == centralWidget() && event->type() == QEvent::Resize) relayout();
  return QMainWindow::eventFilter(watched, event);
}

void PlotWindow::closeEvent(QCloseEvent *event) {
  keepPlace();
  if (flow_.closeRequested(Screen::Plot)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace velk
