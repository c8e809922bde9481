#include "entry/XScaleDialog.h"

#include "ui/Scaffold.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace velk {

XScaleDialog::XScaleDialog(SharedState &s, QWidget *parent) : QDialog(parent), s_(s) {
  setObjectName(QStringLiteral("VK07010B"));
  setWindowTitle(s_.AppTitle);
  auto *label = captions_.add(new QLabel(this), QT_TR_NOOP("Ｘ軸の尺を指定してください"));
  label->setObjectName(QStringLiteral("Label1"));
  label->setAlignment(Qt::AlignCenter);
  placeTwips(label, 120, 120, 3615, 255);
  auto *normal = captions_.add(new QPushButton(this), QT_TR_NOOP("普通尺"));
  normal->setObjectName(QStringLiteral("Command1"));
  placeTwips(normal, 240, 600, 1575, 495);
  auto *log = captions_.add(new QPushButton(this), QT_TR_NOOP("対数尺"));
  log->setObjectName(QStringLiteral("Command2"));
  placeTwips(log, 2040, 600, 1575, 495);
  connect(normal, &QPushButton::clicked, this, &XScaleDialog::chooseNormal);
  connect(log, &QPushButton::clicked, this, &XScaleDialog::chooseLogarithmic);
  // The dialog opens on the scale in force: its button has the focus and
  // answers Enter, and closing the dialog without a choice keeps it.
  QPushButton *current = s_.XScaleKind == XScale::Logarithmic ? log : normal;
  current->setDefault(true);
  current->setFocus();
  fit();
}

void XScaleDialog::fit() {
  // 3870 x 1305 twips outside; the inner area ends below the buttons.
  setFixedSize(fitToTexts(this, 3870, 1215));
}

void XScaleDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    captions_.retranslate();
    fit();
  }
}

void XScaleDialog::chooseNormal() {
  s_.XScaleKind = XScale::Normal;
  accept();
}

void XScaleDialog::chooseLogarithmic() {
  s_.XScaleKind = XScale::Logarithmic;
  accept();
}

}  // namespace velk
