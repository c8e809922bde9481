#pragma once
// The plot window: the picture (PictureG), three buttons and a file menu.
// Loading it draws the plot; "再描画実行" draws it again, "画面の保存"
// writes the picture as a Windows bitmap, "データ入力へ" closes the window.
// Plus the X-axis scale dialog of the data-entry screen.

#include "ImageSurface.h"
#include "Plot.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

class QAction;
class QPushButton;

namespace velk {

// A widget showing an ImageSurface. The image is kept in device pixels, so
// the plot is crisp on high-density screens; growing the widget keeps the
// drawing as it was until the next drawing maps the plot onto the new size.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget *parent = nullptr);
  ImageSurface &surface() { return surface_; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  ImageSurface surface_;
};

class Main0809 : public QMainWindow {
  Q_OBJECT
 public:
  // Loads the window: records the layout margins, fills the label table,
  // sets the background from BackMode and draws the plot.
  Main0809(SharedState &s, Prompts &prompts, QWidget *parent = nullptr);

  PictureBox *picture() const { return picture_; }
  const PlotWindowState &plotState() const { return w_; }

  // "再描画実行": the whole drawing again.
  void redraw();
  // "画面の保存": asks for a name and writes the picture there as a
  // bitmap; reports a failed write. Returns true when a file was written.
  bool savePicture();

 signals:
  // "データ入力へ" was pressed; the window closes right after.
  void dataEntryRequested();
  // The window is closing (close box, "データ入力へ" or "終了(&E)").
  void closed();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  void relayout();

  SharedState &s_;
  Prompts &prompts_;
  PlotWindowState w_;
  PictureBox *picture_ = nullptr;
  QPushButton *command_[3] = {};
  // Layout margins recorded at load, in pixels of the inner area.
  int pictureHeightMargin_ = 0;
  int pictureWidthMargin_ = 0;
  int buttonBottomMargin_ = 0;
  int buttonRightMargin_ = 0;
  int buttonGap_ = 0;
  bool loaded_ = false;
};

// "Ｘ軸の尺を指定してください": normal (XScaleKind 2) or logarithmic (1).
// The choice is recorded only; the paper always has a linear X axis.
class VK07010B : public QDialog {
  Q_OBJECT
 public:
  explicit VK07010B(SharedState &s, QWidget *parent = nullptr);
  void chooseNormal();
  void chooseLogarithmic();

 private:
  SharedState &s_;
};

}  // namespace velk
