#pragma once
// A row of 分布の比較 drawn: the level on the paper of the life family
// fitted to it (FamilyPicture.h), with "画面の保存" as the plot window
// saves its picture.

#include "analysis/LifeDistributions.h"
#include "core/Prompts.h"
#include "core/SharedState.h"

#include <QDialog>

#include <vector>

namespace velk {

class PictureBox;

class FamilyDialog : public QDialog {
  Q_OBJECT
 public:
  FamilyDialog(const SharedState &s, Prompts &prompts, int level, const std::vector<PaperPoint> &points,
               const FamilyFit &fit, QWidget *parent = nullptr);
  PictureBox *picture() const { return picture_; }
  // "画面の保存": true when a file was written.
  bool savePicture();

 private:
  const SharedState &s_;
  Prompts &prompts_;
  PictureBox *picture_ = nullptr;
  QString name_;  // the family's, for the saved picture's title
};

}  // namespace velk
