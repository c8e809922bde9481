#pragma once
// "信頼領域": the joint confidence regions of every fitted level's two
// parameters as a picture (RegionPicture.h), with "画面の保存" as the plot
// window saves its picture.

#include "core/Prompts.h"
#include "render/Plot.h"

#include <QDialog>

#include <vector>

namespace velk {

class PictureBox;

class RegionsDialog : public QDialog {
  Q_OBJECT
 public:
  RegionsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports, bool logX,
                QWidget *parent = nullptr);
  PictureBox *picture() const { return picture_; }
  // "画面の保存": true when a file was written.
  bool savePicture();

 private:
  const SharedState &s_;
  Prompts &prompts_;
  PictureBox *picture_ = nullptr;
};

}  // namespace velk
