#include "plotwindow/PictureDialog.h"

#include "core/Colours.h"
#include "plotwindow/PlotWindow.h"
#include "ui/Scaffold.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

PictureDialog::PictureDialog(const SharedState &s, Prompts &prompts, const char *name,
                             const char *pictureName, const QString &title, QWidget *parent)
    : QDialog(parent), s_(s), prompts_(prompts), title_(title) {
  setObjectName(QLatin1String(name));
  picture_ = new PictureBox(this);
  picture_->setObjectName(QLatin1String(pictureName));
  picture_->setFixedSize(twips(9600, this), twips(6240, this));
  auto *save = new QPushButton(tr("画面の保存"), this);
  save->setObjectName(QStringLiteral("Command1"));
  auto *close = new QPushButton(tr("閉じる"), this);
  close->setObjectName(QStringLiteral("Command2"));
  close->setDefault(true);
  connect(save, &QPushButton::clicked, this, &PictureDialog::savePicture);
  connect(close, &QPushButton::clicked, this, &PictureDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(picture_);
  layout->addLayout(buttons);
}

DrawingRecord PictureDialog::blankDrawing() const {
  DrawingRecord drawing;
  drawing.BackColor = plotBackground(s_.BackMode);
  drawing.Cls();
  return drawing;
}

void PictureDialog::showDrawing(DrawingRecord drawing) {
  picture_->surface().BackColor = drawing.BackColor;
  picture_->setDrawing(std::move(drawing));
}

bool PictureDialog::savePicture() {
  return savePictureOf(*picture_, prompts_, title_, s_.AppTitle);
}

}  // namespace velk
