#pragma once
// A picture beside the plot (信頼領域, a life family's paper) in a dialog
// of its own: the picture box, then "画面の保存", which saves it as the
// plot window saves its picture, and "閉じる".

#include "core/Prompts.h"
#include "core/SharedState.h"
#include "render/DrawingRecord.h"

#include <QDialog>

namespace velk {

class PictureBox;

class PictureDialog : public QDialog {
  Q_OBJECT
 public:
  PictureBox *picture() const { return picture_; }
  // "画面の保存": true when a file was written.
  bool savePicture();

 protected:
  // name: the dialog's objectName; pictureName: the picture box's; title
  // names a saved PDF.
  PictureDialog(const SharedState &s, Prompts &prompts, const char *name, const char *pictureName,
                const QString &title, QWidget *parent);
  // Shows a drawing made on the plot's background.
  void showDrawing(DrawingRecord drawing);
  // A record cleared to the plot's background, to draw on.
  DrawingRecord blankDrawing() const;

 private:
  const SharedState &s_;
  Prompts &prompts_;
  PictureBox *picture_ = nullptr;
  QString title_;
};

}  // namespace velk
