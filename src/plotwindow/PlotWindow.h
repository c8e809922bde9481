#pragma once
// The plot window: the picture (PictureG), three buttons and the file, edit
// and analysis menus. Loading it draws the plot; "再描画実行" draws it
// again, "画面の保存" writes the picture (bitmap, PNG, SVG or PDF), "印刷"
// prints it, "図をコピー" copies it, "データ入力へ" goes back to the
// data-entry screen.

#include "core/SettingTable.h"
#include "render/DrawingRecord.h"
#include "render/ImageSurface.h"
#include "render/PictureExport.h"
#include "render/Plot.h"
#include "ui/Controls.h"
#include "ui/Flow.h"
#include "ui/PrinterChoice.h"

#include <QMainWindow>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QPushButton;

namespace velk {

class SettingsStore;
struct FamilyFit;

// A widget showing a drawing on an ImageSurface at one image pixel per
// device pixel. The image keeps the size of the last drawing: a smaller
// widget shows the part that fits, a larger one shows it on the
// background, and the next drawing is made at the widget's size. When the
// screen's device pixel ratio changes (the window moves to a denser
// screen), the same drawing is played again at the new resolution, at the
// same size on the screen.
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget *parent = nullptr);
  ImageSurface &surface() { return surface_; }
  // The widget's size in device pixels: the size the next drawing gets.
  QSize pixelSize() const;

  // Shows a drawing, played onto the image at the widget's current size;
  // a resized widget plays it again at its new size.
  void setDrawing(DrawingRecord drawing);
  // The drawing shown (empty before the first one).
  const DrawingRecord &drawing() const { return drawing_; }
  // The size of the shown drawing on the screen, in device-independent
  // pixels.
  QSizeF drawnSize() const;
  // Device pixels per device-independent pixel of the shown image.
  qreal drawnRatio() const { return ratio_; }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void render(QSize pixels, qreal ratio);

  ImageSurface surface_;
  DrawingRecord drawing_;
  qreal ratio_ = 1;
};

// Where "画面の保存" writes and in what format, from the name typed and the
// type chosen in the dialog (1 bitmap, 2 PNG, 3 SVG, 4 PDF, 5 all files).
// A name ending in .bmp, .png, .svg or .pdf (any case) is written in that
// format under that name. Under the bitmap type and all files any other
// name is a bitmap under exactly that name; under PNG, SVG and PDF it gets
// the type's ending.
struct SaveTarget {
  QString path;
  PictureFormat format;
  bool operator==(const SaveTarget &) const = default;
};
SaveTarget saveTarget(const QString &typed, int type);

// "画面の保存" of a picture box: asks for a name and a type and writes the
// picture shown there (saveTarget); asks before replacing a file under a
// name the dialog did not show; reports a failed write. title names a PDF.
bool savePictureOf(PictureBox &picture, Prompts &prompts, const QString &title, const QString &appTitle);

// The plot window: the picture of every level, its menus and the results.
// Window ID Main0809 (its objectName).
class PlotWindow : public QMainWindow {
  Q_OBJECT
 public:
  PlotWindow(SharedState &s, Prompts &prompts, PrinterChoice &printers, FlowRequests &flow,
             QWidget *parent = nullptr);

  // Records the layout margins, fills the label table, sets the background
  // from BackMode, shows the analysis choices in force in its menu and
  // draws the plot. Messages of the drawing are shown here, once the window
  // exists.
  void load();

  PictureBox *picture() const { return picture_; }
  const PlotWindowState &plotState() const { return w_; }

  // "再描画実行": the whole drawing again, at the picture's current size.
  void redraw();
  // "画面の保存": asks for a name and a type and writes the picture there
  // (saveTarget); asks before replacing a file under a name the dialog did
  // not show; reports a failed write. Returns true when a file was written.
  bool savePicture();
  // "印刷(&P)": the print dialog, then the picture on one page, fitted and
  // centred. A failure is reported. Returns true when a page was printed.
  bool printPicture();
  // "図をコピー(&C)": the picture on the clipboard as an image of the
  // picture's size and as SVG.
  void copyPicture();

  // Where the analysis choices of the "解析(&A)" menu and the window's
  // size and place are kept; without a store they live for the session
  // only.
  void setStore(SettingsStore *store) { store_ = store; }
  // The menu's commands: each stores the choice and draws again.
  void chooseFit(std::int16_t fitMethod);
  void showBounds(bool shown);
  void chooseConfidence(int percent);
  void chooseBLife(int percent);
  // Plotting positions of censored levels: PositionsCode.
  void choosePositions(std::int16_t positions);
  // "形状パラメータを固定...": a known Weibull shape typed (empty for none).
  void askFixedShape();
  // "再現期間...": the return periods typed as a list ("10, 50, 100"); a
  // list that does not read is refused with a message and changes nothing.
  void askReturnPeriods();
  // "ピボタル限界の標本数と種...": "N, S" typed (the samples per level and
  // the seed); text that does not read is refused and changes nothing.
  void askSimulations();
  // "結果の表示": the table of every level of the last drawing; a fit of
  // 分布の比較 chosen there ("用紙に描く") is drawn on this paper (useFit).
  void showResults();
  // The fit's model drawn on this paper (useModelOnPaper), as a menu choice
  // is: the X range fitted to the levels' values when the axis changes, and
  // everything put back when the drawing stops.
  void useFit(const FamilyFit &fit, const std::vector<LevelReport> &reports);
  // "信頼限界の方法": BoundsMethodCode.
  void chooseBoundsMethod(std::int16_t method);
  // "信頼領域": the confidence regions of every fitted level.
  void showRegions();
  // How the window's modal dialogs are run; tests replace it.
  std::function<void(QDialog &)> runDialog;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // Esc, wherever the focus is, goes back to data entry as "データ入力へ"
  // does.
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // A change of language sets the menus and buttons again and draws the
  // paper's texts in the new language (its messages are not said again).
  void changeEvent(QEvent *event) override;

 private:
  void relayout();
  void retranslate();
  // Each button as wide as designed, or as its text needs.
  void fitButtons();
  void setMinimumInnerSize();
  // The level store analysed and the plot drawn from the analysis into the
  // picture, its messages kept for the caller. False, with the picture as
  // it was, when the user stopped the simulations.
  bool drawPlot();
  // The plot drawn again from the analysis it was drawn from.
  void paintShown();
  // The level store analysed into `work`: beside the screens, with a
  // progress dialog that can stop it, when the bounds are simulated. None
  // when the user stopped it.
  std::optional<PlotAnalysis> analyse(WorkTable &work, bool everyLevel);
  // After an analysis choice changed from `before`: kept, shown in the menu
  // and drawn; a drawing the user stopped puts `before` back.
  void analysisChanged(const PlotSettings &before);
  void syncAnalysisMenu();
  // The constructor's steps: the menus, then the picture box and the three
  // buttons below it.
  void addFileMenu();
  void addEditMenu();
  void addAnalysisMenu();
  // The choices of a setting of the table as a group of checkable items;
  // caption gives the text of a choice without a menu caption of its own.
  void addChoices(QMenu *menu, SettingId id, const std::function<QString(std::int16_t)> &caption);
  // A choice of the menu: stored and drawn again (a code the table does not
  // allow changes nothing).
  void chooseCode(SettingId id, std::int16_t code);
  void addPictureAndButtons();
  // The analysis of the plot shown, with every level's whole analysis (a
  // least-squares plot is analysed once more for it, and nothing drawn).
  const PlotAnalysis &analyseEveryLevel();
  // The size and place the user last gave the window, kept with the
  // preferences.
  bool restorePlace();
  void keepPlace();

  SharedState &s_;
  Prompts &prompts_;
  PrinterChoice &printers_;
  FlowRequests &flow_;
  PlotWindowState w_;
  PlotAnalysis shown_;  // the analysis the picture was drawn from
  PictureBox *picture_ = nullptr;
  QPushButton *command_[3] = {};
  // Layout margins recorded at load, in pixels of the inner area.
  int pictureHeightMargin_ = 0;
  int pictureWidthMargin_ = 0;
  int buttonBottomMargin_ = 0;
  // From the inner area's right edge to the right of "データ入力へ", and
  // from the right of "画面の保存" to the left of "データ入力へ".
  int buttonRightMargin_ = 0;
  int buttonGap_ = 0;
  Captions captions_{"velk::PlotWindow"};
  bool loaded_ = false;
  SettingsStore *store_ = nullptr;
  QMenu *analysis_ = nullptr;
  QAction *bounds_ = nullptr;
  QAction *fixedShape_ = nullptr;
  // Every item of the menu made from the settings table, with its setting
  // and code.
  struct ChoiceAction {
    SettingId id;
    std::int16_t code;
    QAction *action;
  };
  std::vector<ChoiceAction> choiceActions_;
  // The checkable items of the settings that are on or off (flagTable).
  struct FlagAction {
    bool PlotSettings::*field;
    QAction *action;
    bool (*applies)(const PlotSettings &);
  };
  std::vector<FlagAction> flagActions_;
  QStringList notesShown_;
};

}  // namespace velk
