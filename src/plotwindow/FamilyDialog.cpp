#include "plotwindow/FamilyDialog.h"

#include "analysis/PlotAnalysis.h"
#include "core/Colours.h"
#include "plotwindow/PlotWindow.h"
#include "render/FamilyPicture.h"
#include "ui/Scaffold.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velk {

FamilyDialog::FamilyDialog(const SharedState &s, Prompts &prompts, int level,
                           const std::vector<PaperPoint> &points, const FamilyFit &fit, QWidget *parent)
    : QDialog(parent), s_(s), prompts_(prompts), name_(familyName(fit.model)) {
  setObjectName(QStringLiteral("FamilyDialog"));
  setWindowTitle(tr("分布の比較 ― %1").arg(name_));
  picture_ = new PictureBox(this);
  picture_->setObjectName(QStringLiteral("PictureF"));
  picture_->setFixedSize(twips(9600, this), twips(6240, this));
  auto *save = new QPushButton(tr("画面の保存"), this);
  save->setObjectName(QStringLiteral("Command1"));
  auto *close = new QPushButton(tr("閉じる"), this);
  close->setObjectName(QStringLiteral("Command2"));
  close->setDefault(true);
  connect(save, &QPushButton::clicked, this, &FamilyDialog::savePicture);
  connect(close, &QPushButton::clicked, this, &FamilyDialog::accept);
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
  // The B-life of the settings, with bounds at their confidence when bounds
  // are shown.
  DRAW_FAMILY(drawing, level, s.LevelStyle[std::clamp(level, 1, kMaxLevels)].Color, points, fit,
              s.BLifePercent, s.BoundsShown ? s.BoundsPercent / 100.0 : 0);
  picture_->surface().BackColor = drawing.BackColor;
  picture_->setDrawing(std::move(drawing));
}

bool FamilyDialog::savePicture() {
  return savePictureOf(*picture_, prompts_, name_, s_.AppTitle);
}

}  // namespace velk
