#pragma once
// A row of 分布の比較 drawn: the level on the paper of the life family
// fitted to it (FamilyPicture.h), with "画面の保存" as the plot window
// saves its picture.

#include "analysis/LifeDistributions.h"
#include "plotwindow/PictureDialog.h"

#include <vector>

namespace velk {

class FamilyDialog : public PictureDialog {
  Q_OBJECT
 public:
  FamilyDialog(const SharedState &s, Prompts &prompts, int level, const std::vector<PaperPoint> &points,
               const FamilyFit &fit, QWidget *parent = nullptr);
};

}  // namespace velk
