#include "plotwindow/RegionsDialog.h"

#include "core/Colours.h"
#include "plotwindow/PlotWindow.h"
#include "render/RegionPicture.h"
#include "ui/Scaffold.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velk {

RegionsDialog::RegionsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports,
                             bool logX, QWidget *parent)
    : QDialog(parent), s_(s), prompts_(prompts) {
  setObjectName(QStringLiteral("RegionsDialog"));
  setWindowTitle(tr("信頼領域"));
  picture_ = new PictureBox(this);
  picture_->setObjectName(QStringLiteral("PictureR"));
  picture_->setFixedSize(twips(9600, this), twips(6240, this));
  auto *save = new QPushButton(tr("画面の保存"), this);
  save->setObjectName(QStringLiteral("Command1"));
  auto *close = new QPushButton(tr("閉じる"), this);
  close->setObjectName(QStringLiteral("Command2"));
  close->setDefault(true);
  connect(save, &QPushButton::clicked, this, &RegionsDialog::savePicture);
  connect(close, &QPushButton::clicked, this, &RegionsDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(picture_);
  layout->addLayout(buttons);

  DrawingRecord drawing;
  drawing.BackColor = plotBackground(s.BackMode);
  drawing.Cls();
  DRAW_REGIONS(s, drawing, levelRegions(reports, logX, s.BoundsPercent / 100.0), logX, s.BoundsPercent);
  picture_->surface().BackColor = drawing.BackColor;
  picture_->setDrawing(std::move(drawing));
}

bool RegionsDialog::savePicture() {
  return savePictureOf(*picture_, prompts_, tr("信頼領域"), s_.AppTitle);
}

}  // namespace velk
