#include "ui/Controls.h"

#include "core/Colours.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

namespace velk {

ColourBox::ColourBox(QWidget *parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
}

void ColourBox::setColour(Colour c) {
  colour_ = c;
  update();
}

void ColourBox::paintEvent(QPaintEvent *event) {
  {
    QPainter p(this);
    p.fillRect(contentsRect(), toQColor(colour_));
    if (hasFocus()) {
      // A dotted rectangle inside the box shows where the focus is.
      p.setPen(QPen(toQColor(colour_).lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
      p.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
  }
  QFrame::paintEvent(event);
}

void ColourBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ColourBox::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit clicked();
      break;
    default:
      QFrame::keyPressEvent(event);
  }
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void Captions::set(const Item &item) {
  QObject *object = item.object;
  if (!object) return;
  const QString t = QCoreApplication::translate(item.context, item.source);
  if (auto *label = qobject_cast<QLabel *>(object)) {
    label->setText(t);
  } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
    button->setText(t);
  } else if (auto *frame = qobject_cast<QGroupBox *>(object)) {
    frame->setTitle(t);
  } else if (auto *menu = qobject_cast<QMenu *>(object)) {
    menu->setTitle(t);
  } else if (auto *action = qobject_cast<QAction *>(object)) {
    action->setText(t);
  }
}

void Captions::retranslate() const {
  for (const Item &item : items_) set(item);
}

namespace {

class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::FocusIn) {
      auto *box = static_cast<QLineEdit *>(watched);
      box->selectAll();
      // A mouse click places the cursor after the focus arrives; select
      // again once it has.
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
    }
    return false;
  }
};

}  // namespace

void selectAllOnFocus(QLineEdit *box) {
  box->installEventFilter(new SelectAllOnFocus(box));
}

void makeOptionGroup(const QList<QRadioButton *> &buttons) {
  auto update = [buttons] {
    bool any = false;
    for (QRadioButton *b : buttons) any = any || b->isChecked();
    for (QRadioButton *b : buttons) {
      // With no button selected the first one takes the Tab stop.
      const bool stop = b->isChecked() || (!any && b == buttons.first());
      b->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  for (QRadioButton *b : buttons) {
    b->setAutoExclusive(true);
    QObject::connect(b, &QRadioButton::toggled, b, update);
  }
  update();
}

}  // namespace velk
