#pragma once
// The settings screen: title, X-axis range and unit, Y-axis range, tie
// handling, weighting, censoring symbol, distribution, data format,
// background, number of levels and each level's marker and colour. Its
// load gives the program its start-up settings; "設定完了" commits them,
// lays out the data grids and moves on to the data-entry screen.

#include "core/Prompts.h"
#include "core/SettingTable.h"
#include "core/SharedState.h"
#include "document/LevelDocument.h"
#include "ui/Controls.h"
#include "ui/Flow.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velk {

class ColourBox;
class SettingsStore;

// The settings screen: title, axes, data format, levels and their marks.
// Window ID VK080300 (its objectName).
class SettingsScreen : public QWidget {
  Q_OBJECT
 public:
  // The commit lays out the document's levels; the screen shows the
  // settings of a project the document takes, and of a commit undone.
  SettingsScreen(SharedState &s, Prompts &prompts, FlowRequests &flow, SettingsStore &store,
                 LevelDocument &doc, QWidget *parent = nullptr);

  // INIT_SETTINGS, then the settings into the controls; QuitRequested -1.
  void load();

  // ShowColorSet: the style rows of levels 1..count shown, the others
  // hidden (they keep what they hold).
  void ShowColorSet(int count);

  // "設定完了": the controls into the settings, PREPARE_GRIDS, then on to
  // the data-entry screen.
  void commit();

  // The settings into the controls, as they stand in the shared state.
  void showSettings();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // A change of language sets every text again and gives the controls the
  // room the texts need.
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  // Shown again (back from the data-entry screen): the controls show the
  // settings as they now stand, which the plot window may have changed
  // (the paper of a fit chosen in 分布の比較).
  void showEvent(QShowEvent *event) override;

 private:
  // The constructor's steps, top to bottom and left to right on the screen,
  // then the option groups, the Tab order and the keys the screen watches.
  void addHeading();
  void addTitleAndAxes();
  void addTiesAndWeighting();
  void addDistributionAndCensoring();
  void addFormatAndBackground();
  void addDataSize();
  void addLevels();
  void addLanguage();
  void addDoneButton();
  void setUpKeys();
  // A project the document took: its settings shown, then on to the
  // data-entry screen.
  void projectApplied();
  // Every text in the language now in use, and the controls placed for it.
  void retranslate();
  // "表示言語 / Language": the choice is stored and made the program's.
  void languageChosen(int index);
  void levelOptionClicked(int k);
  void colourClicked(int k);
  static int markOf(const QComboBox *box);
  // A control captioned by a choice of the settings table.
  template <typename T>
  T *caption(T *control, SettingId id, int choice);
  // The place among the table's choices of a setting's code in force, and
  // the code of a place.
  int choiceIndex(SettingId id) const;
  void setChoice(SettingId id, int index);
  // A refusal at the commit: the message, then the focus on the box.
  void refuse(const QString &text, QWidget *box);
  // An X-range box's number as a single, or a refusal naming the box.
  std::optional<float> xValue(QLineEdit *box, const QString &name);
  // The row capacity typed, 999..10000 and no fewer than any level holds,
  // or a refusal.
  std::optional<std::int16_t> committedDataSize();
  // "自動": the X range from the values of every level in use, round
  // numbers (decades on the logarithmic axis chosen with F8); the boxes
  // show it and the commit takes it.
  void rangeFromData();

  SharedState &s_;
  Prompts &prompts_;
  FlowRequests &flow_;
  SettingsStore &store_;
  Captions captions_{"velk::SettingsScreen"};
  bool loaded_ = false;
  LevelDocument &doc_;

  QLabel *heading_ = nullptr;                  // Label1
  QLineEdit *title_ = nullptr;                 // Text1
  QLineEdit *xMin_ = nullptr;                  // Text3
  QLineEdit *xMax_ = nullptr;                  // Text2
  QLineEdit *unit_ = nullptr;                  // Text4
  QLineEdit *censor_ = nullptr;                // Text7
  QListWidget *yRange_ = nullptr;              // List1
  std::array<QRadioButton *, 2> tie_{};        // Option1
  std::array<QRadioButton *, 2> weighting_{};  // Option2
  std::array<QRadioButton *, 5> dist_{};       // Option3
  QComboBox *threshold_ = nullptr;             // ComboThreshold: none, fitted, given
  QLineEdit *thresholdValue_ = nullptr;        // TextThreshold: the value given
  std::array<QRadioButton *, 2> censoring_{};  // OptionC: ranking direction, right censoring
  std::array<QRadioButton *, 5> format_{};     // OptionD(1..4) at 1..4
  std::array<QRadioButton *, 2> back_{};       // OptionB
  std::array<QRadioButton *, 5> levels_{};     // OptionL
  std::array<QLabel *, 5> levelLabels_{};      // LabelL
  std::array<QComboBox *, 5> marks_{};         // ComboL
  std::array<ColourBox *, 5> colours_{};       // PicCl
  QPushButton *done_ = nullptr;                // Command1
  QPushButton *xAuto_ = nullptr;               // CommandXAuto
  QLineEdit *dataSize_ = nullptr;              // TextDsize
  QLabel *censoringLabel_ = nullptr;           // LabelC(1), the text of OptionC(1)
  QComboBox *language_ = nullptr;              // ComboLang
};

}  // namespace velk
