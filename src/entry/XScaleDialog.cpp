#include "XScaleDialog.h"

#include "Scaffold.h"

#include <QLabel>
#include <QPushButton>

namespace velk {

XScaleDialog::XScaleDialog(SharedState &s, QWidget *parent) : QDialog(parent), s_(s) {
  setObjectName(QStringLiteral("VK07010B"));
  setWindowTitle(s_.AppTitle);
  // 3870 x 1305 twips outside; the inner area ends below the buttons.
  setFixedSize(twips(3870, this), twips(1215, this));
  auto *label = new QLabel(tr("Ｘ軸の尺を指定してください"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setAlignment(Qt::AlignCenter);
  placeTwips(label, 120, 120, 3615, 255);
  auto *normal = new QPushButton(tr("普通尺"), this);
  normal->setObjectName(QStringLiteral("Command1"));
  placeTwips(normal, 240, 600, 1575, 495);
  auto *log = new QPushButton(tr("対数尺"), this);
  log->setObjectName(QStringLiteral("Command2"));
  placeTwips(log, 2040, 600, 1575, 495);
  connect(normal, &QPushButton::clicked, this, &XScaleDialog::chooseNormal);
  connect(log, &QPushButton::clicked, this, &XScaleDialog::chooseLogarithmic);
  // The dialog opens on the scale in force: its button has the focus and
  // answers Enter, and closing the dialog without a choice keeps it.
  QPushButton *current = s_.XScaleKind == XScale::Logarithmic ? log : normal;
  current->setDefault(true);
  current->setFocus();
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
