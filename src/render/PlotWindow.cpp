#include "PlotWindow.h"

#include "DrawCommands.h"
#include "PictureFile.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace velk {

namespace {

// Layout sizes are designed in twips, 15 to a pixel at 96 dpi.
int tw(int twips) {
  return (twips + 7) / 15;
}

// The designed inner area of the plot window, below its menu bar.
constexpr int kInnerWidth = 633;
constexpr int kInnerHeight = 401;

}  // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(surface_.BackColor));
  // The image is in device pixels; drawn into the widget's logical size it
  // lands one image pixel per device pixel.
  const QImage &img = surface_.image();
  const qreal dpr = devicePixelRatioF();
  p.drawImage(QRectF(0, 0, img.width() / dpr, img.height() / dpr), img);
}

void PictureBox::resizeEvent(QResizeEvent *event) {
  surface_.resize(event->size() * devicePixelRatioF());
  QWidget::resizeEvent(event);
}

Main0809::Main0809(SharedState &s, Prompts &prompts, QWidget *parent)
    : QMainWindow(parent), s_(s), prompts_(prompts) {
  setObjectName(QStringLiteral("Main0809"));

  QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction *print = file->addAction(QStringLiteral("印刷(&P)"));
  print->setObjectName(QStringLiteral("mnuPrn"));  // printing is not offered
  file->addSeparator();
  QAction *end = file->addAction(QStringLiteral("終了(&E)"));
  end->setObjectName(QStringLiteral("mnuEnd"));
  connect(end, &QAction::triggered, this, [this] {
    s_.QuitRequested = kTrue;
    close();
  });

  auto *inner = new QWidget(this);
  setCentralWidget(inner);
  picture_ = new PictureBox(inner);
  picture_->setObjectName(QStringLiteral("PictureG"));
  picture_->setGeometry(tw(120), tw(120), tw(9255), tw(5055));

  const struct {
    int index;
    const char16_t *caption;
    int left;
  } buttons[] = {{1, u"再描画実行", 120}, {2, u"画面の保存", 6360}, {0, u"データ入力へ", 8040}};
  for (const auto &b : buttons) {
    auto *button = new QPushButton(QString::fromUtf16(b.caption), inner);
    button->setObjectName(QStringLiteral("Command(%1)").arg(b.index));
    button->setGeometry(tw(b.left), tw(5280), tw(1335), tw(615));
    button->setAutoDefault(false);
    command_[b.index] = button;
  }
  connect(command_[1], &QPushButton::clicked, this, &Main0809::redraw);
  connect(command_[2], &QPushButton::clicked, this, &Main0809::savePicture);
  connect(command_[0], &QPushButton::clicked, this, [this] {
    emit dataEntryRequested();
    close();
  });

  // Load: the margins that resizing keeps, the caption, the label table,
  // the background, then the plot.
  pictureHeightMargin_ = kInnerHeight - picture_->height();
  pictureWidthMargin_ = kInnerWidth - picture_->width();
  buttonBottomMargin_ = kInnerHeight - command_[0]->y();
  buttonRightMargin_ = kInnerWidth - command_[0]->x();
  buttonGap_ = command_[0]->x() - command_[2]->x();
  // Small enough to be usable, large enough that no computed size or
  // position turns negative.
  inner->setMinimumSize(buttonRightMargin_ + buttonGap_ + command_[1]->x() + 8, pictureHeightMargin_ + 40);
  inner->installEventFilter(this);
  resize(kInnerWidth, kInnerHeight + menuBar()->sizeHint().height());

  setWindowTitle(s_.AppTitle);
  DEF_Init(w_);
  s_.PenDown = kTrue;
  ImageSurface &surface = picture_->surface();
  surface.resize(picture_->size() * picture_->devicePixelRatioF());
  surface.BackColor = plotBackground(s_.BackMode);
  surface.Cls();
  loaded_ = true;
  redraw();
}

void Main0809::redraw() {
  PlotContext c{s_, picture_->surface(), w_, prompts_};
  Main0809s(c);
  picture_->update();
}

bool Main0809::savePicture() {
  const QString name = prompts_.saveFileName(QStringLiteral("ビットマップ(*.bmp)|*.bmp|全て(*.*)|*.*"));
  if (name.isEmpty()) return false;
  QString error;
  if (!writePicture(picture_->surface().image(), name, "BMP", &error)) {
    prompts_.message(QStringLiteral("画面を保存できませんでした。\n") + error, s_.AppTitle, Prompts::Icon::Warning);
    return false;
  }
  return true;
}

void Main0809::relayout() {
  const QWidget *inner = centralWidget();
  const int width = inner->width();
  const int height = inner->height();
  const int top = std::max(0, height - buttonBottomMargin_);
  const int left0 = std::max(0, width - buttonRightMargin_);
  command_[0]->move(left0, top);
  command_[2]->move(std::max(0, left0 - buttonGap_), top);
  command_[1]->move(command_[1]->x(), top);
  picture_->resize(std::max(1, width - pictureWidthMargin_), std::max(1, height - pictureHeightMargin_));
}

bool Main0809::eventFilter(QObject *watched, QEvent *event) {
  if (loaded_ && watched == centralWidget() && event->type() == QEvent::Resize) relayout();
  return QMainWindow::eventFilter(watched, event);
}

void Main0809::closeEvent(QCloseEvent *event) {
  emit closed();
  event->accept();
}

VK07010B::VK07010B(SharedState &s, QWidget *parent) : QDialog(parent), s_(s) {
  setObjectName(QStringLiteral("VK07010B"));
  setWindowTitle(s_.AppTitle);
  setFixedSize(tw(3870), tw(600) + tw(495) + 8);
  auto *label = new QLabel(QStringLiteral("Ｘ軸の尺を指定してください"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(tw(120), tw(120), tw(3615), tw(255));
  auto *normal = new QPushButton(QStringLiteral("普通尺"), this);
  normal->setObjectName(QStringLiteral("Command1"));
  normal->setGeometry(tw(240), tw(600), tw(1575), tw(495));
  auto *log = new QPushButton(QStringLiteral("対数尺"), this);
  log->setObjectName(QStringLiteral("Command2"));
  log->setGeometry(tw(2040), tw(600), tw(1575), tw(495));
  connect(normal, &QPushButton::clicked, this, &VK07010B::chooseNormal);
  connect(log, &QPushButton::clicked, this, &VK07010B::chooseLogarithmic);
  s_.XScaleKind = 2;
}

void VK07010B::chooseNormal() {
  s_.XScaleKind = 2;
  accept();
}

void VK07010B::chooseLogarithmic() {
  s_.XScaleKind = 1;
  accept();
}

}  // namespace velk
