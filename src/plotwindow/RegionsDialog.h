#pragma once
// "信頼領域": the joint confidence regions of every fitted level's two
// parameters as a picture (RegionPicture.h), with "画面の保存" as the plot
// window saves its picture.

#include "plotwindow/PictureDialog.h"
#include "render/Plot.h"

#include <vector>

namespace velk {

class RegionsDialog : public PictureDialog {
  Q_OBJECT
 public:
  RegionsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports, bool logX,
                QWidget *parent = nullptr);
};

}  // namespace velk
