#include "settings/SettingsScreen.h"

#include "analysis/AxisRange.h"
#include "core/Defaults.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/SettingTable.h"
#include "core/SettingsStore.h"
#include "ui/Controls.h"
#include "ui/Scaffold.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QValidator>

#include <cmath>
#include <optional>
#include <vector>

namespace velk {

namespace {

const char *const kLevelDigits[5] = {
    QT_TRANSLATE_NOOP("velk::SettingsScreen", "１"), QT_TRANSLATE_NOOP("velk::SettingsScreen", "２"),
    QT_TRANSLATE_NOOP("velk::SettingsScreen", "３"), QT_TRANSLATE_NOOP("velk::SettingsScreen", "４"),
    QT_TRANSLATE_NOOP("velk::SettingsScreen", "５"),
};
// Markers are data (the drawing reads their number), not texts.
const char16_t *const kMarkers[3] = {u"●", u"■", u"▲"};

// Window size (inner area) in twips.
constexpr int kWidth = 9480;
constexpr int kHeight = 6315 + 2160;
// How far the distribution's frame, grown for the life families, pushes
// the frames below it down.
constexpr int kDistGrowth = 2160;
// The top of the levels' marker and colour rows, below the censoring frame.
constexpr int kLevelRowsTop = 4080 + kDistGrowth;

QLineEdit *textBox(QWidget *parent, const QString &name, int x, int y, int w, int h) {
  auto *t = new QLineEdit(parent);
  t->setObjectName(name);
  placeTwips(t, x, y, w, h);
  selectAllOnFocus(t);
  return t;
}

// A frame with its "◎" label to the left of its top edge.
QGroupBox *frame(QWidget *parent, const QString &frameName, const QString &labelName, int labelX, int x,
                 int y, int w, int h) {
  QLabel *mark = labelAt(parent, labelName, labelX, y);
  mark->setText(QStringLiteral("◎"));
  auto *f = new QGroupBox(parent);
  f->setObjectName(frameName);
  placeTwips(f, x, y, w, h);
  anchorTo(mark, f);
  return f;
}

// The title is written into the first line of a data file, which a line
// break would end: a pasted text's line breaks become blanks, a CR LF pair
// one blank.
class SingleLineText : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString &input, int &pos) const override {
    if (!input.contains(u'\r') && !input.contains(u'\n')) return Acceptable;
    // The cursor stays after the character it followed: each pair before it
    // became one character.
    pos -= static_cast<int>(input.left(pos).count(QStringLiteral("\r\n")));
    input.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    input.replace(u'\r', u' ');
    input.replace(u'\n', u' ');
    return Acceptable;
  }
};

QRadioButton *option(QWidget *parent, const QString &name, int x, int y, int w) {
  auto *b = new QRadioButton(parent);
  b->setObjectName(name);
  placeTwips(b, x, y, w, 255);
  return b;
}

}  // namespace

SettingsScreen::SettingsScreen(SharedState &s, Prompts &prompts, FlowRequests &flow, SettingsStore &store,
                               LevelDocument &doc, QWidget *parent)
    : QWidget(parent), s_(s), prompts_(prompts), flow_(flow), store_(store), doc_(doc) {
  setObjectName(QStringLiteral("VK080300"));
  setWindowTitle(QStringLiteral("VELK0809"));
  setFixedSize(twips(kWidth, this), twips(kHeight, this));
  // Frames carry their caption on the top edge of the border.
  setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: "
                     "6px; padding: 0 2px; }"));

  addHeading();
  addTitleAndAxes();
  addTiesAndWeighting();
  addDistributionAndCensoring();
  addFormatAndBackground();
  addDataSize();
  addLevels();
  addLanguage();
  addDoneButton();
  setUpKeys();
  retranslate();
  // An undone commit puts its settings back; a project brings its own.
  connect(&doc_, &LevelDocument::layoutRestored, this, &SettingsScreen::showSettings);
  connect(&doc_, &LevelDocument::projectApplied, this, &SettingsScreen::projectApplied);
}

template <typename T>
T *SettingsScreen::caption(T *control, SettingId id, int choice) {
  return captions_.add(control, "velk::Settings", setting(id).choices[static_cast<size_t>(choice)].caption);
}

void SettingsScreen::addHeading() {
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("Label1"));
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setFont(uiFont(9.75));
  placeTwips(heading_, 480, 240, 8655, 255);
  for (const auto &[name, y] : {std::pair{u"Line1", 120}, std::pair{u"Line2", 600}}) {
    auto *line = new QFrame(this);
    line->setObjectName(QString::fromUtf16(name));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    placeTwips(line, 480, y - 15, 8640, 30);
  }
}

void SettingsScreen::addTitleAndAxes() {
  captions_.add(labelAt(this, QStringLiteral("Label2"), 240, 840), QT_TR_NOOP("◎表題(30文字) "));
  title_ = textBox(this, QStringLiteral("Text1"), 1800, 840, 3015, 270);
  title_->setValidator(new SingleLineText(title_));
  captions_.add(labelAt(this, QStringLiteral("Label4"), 240, 1440), QT_TR_NOOP("◎Ｘ軸 "));
  captions_.add(labelAt(this, QStringLiteral("Label6"), 960, 1440), QT_TR_NOOP("最小値"));
  xMin_ = textBox(this, QStringLiteral("Text3"), 1800, 1440, 735, 270);
  captions_.add(labelAt(this, QStringLiteral("Label5"), 960, 1800), QT_TR_NOOP("最大値"));
  xMax_ = textBox(this, QStringLiteral("Text2"), 1800, 1800, 735, 270);
  // Beyond the parameter list: the X range from the data of every level.
  xAuto_ = captions_.add(new QPushButton(this), QT_TR_NOOP("自動"));
  xAuto_->setObjectName(QStringLiteral("CommandXAuto"));
  placeTwips(xAuto_, 2640, 1440, 615, 630);
  connect(xAuto_, &QPushButton::clicked, this, &SettingsScreen::rangeFromData);
  captions_.add(labelAt(this, QStringLiteral("Label7"), 960, 2160), QT_TR_NOOP("単位"));
  unit_ = textBox(this, QStringLiteral("Text4"), 1800, 2160, 735, 270);

  captions_.add(labelAt(this, QStringLiteral("Label8"), 240, 2640), QT_TR_NOOP("◎Ｙ軸  目盛り "));
  yRange_ = new QListWidget(this);
  yRange_->setObjectName(QStringLiteral("List1"));
  for (int k = 0; k < 5; ++k) yRange_->addItem(QString());
  yRange_->setSelectionMode(QAbstractItemView::SingleSelection);
  // All five entries in view, whole, without a scroll bar: the list takes
  // the size its entries need where the design is too small for them.
  yRange_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  yRange_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  placeTwips(yRange_, 1680, 2640, 1575, 960);
}

void SettingsScreen::addTiesAndWeighting() {
  QGroupBox *tie =
      frame(this, QStringLiteral("Frame1"), QStringLiteral("Label11(0)"), 240, 480, 3720, 1575, 855);
  captions_.add(tie, QT_TR_NOOP("タイデータ処理"));
  tie_[0] = caption(option(tie, QStringLiteral("Option1(0)"), 120, 240, 1335), SettingId::TieMethod, 0);
  tie_[1] = caption(option(tie, QStringLiteral("Option1(1)"), 120, 480, 1335), SettingId::TieMethod, 1);
  QGroupBox *weighting =
      frame(this, QStringLiteral("Frame2"), QStringLiteral("Label12(0)"), 240, 480, 4800, 1575, 855);
  captions_.add(weighting, QT_TR_NOOP("重み付け"));
  weighting_[0] =
      caption(option(weighting, QStringLiteral("Option2(0)"), 120, 240, 1335), SettingId::Weighting, 0);
  weighting_[1] =
      caption(option(weighting, QStringLiteral("Option2(1)"), 120, 480, 1335), SettingId::Weighting, 1);

  captions_.add(labelAt(this, QStringLiteral("Label14"), 240, 5880), QT_TR_NOOP("◎打切り記号   "));
  censor_ = textBox(this, QStringLiteral("Text7"), 1680, 5880, 495, 270);
}

void SettingsScreen::addDistributionAndCensoring() {
  QGroupBox *dist = frame(this, QStringLiteral("Frame3(1)"), QStringLiteral("Label11(2)"), 3360, 3600, 1440,
                          1755, 855 + kDistGrowth);
  captions_.add(dist, QT_TR_NOOP("分布の選択"));
  // The extreme-value distributions first, then the life families; a note
  // below them says what those become on a logarithmic axis.
  for (int k = 0; k < 5; ++k) {
    dist_[static_cast<size_t>(k)] = caption(
        option(dist, QStringLiteral("Option3(%1)").arg(k), 120, 240 + 240 * k, 1575), SettingId::DistKind, k);
  }
  auto *logNote = new QLabel(dist);
  logNote->setObjectName(QStringLiteral("Label3Log"));
  logNote->setWordWrap(true);
  logNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTwips(logNote, 120, 1470, 1515, 720);
  captions_.add(logNote, QT_TR_NOOP("対数軸では対数正規分布、対数ロジスティック分布"));
  // Beside the distribution, its threshold gamma: none, fitted or given
  // (Weibull and lognormal paper; the exponential's is given, 0 without).
  captions_.add(labelAt(dist, QStringLiteral("LabelThreshold"), 120, 2250), QT_TR_NOOP("しきい値"));
  threshold_ = new QComboBox(dist);
  threshold_->setObjectName(QStringLiteral("ComboThreshold"));
  for (int k = 0; k < 3; ++k) threshold_->addItem(QString());
  placeTwips(threshold_, 840, 2220, 855, 300);
  captions_.add(labelAt(dist, QStringLiteral("LabelThresholdValue"), 120, 2610), QT_TR_NOOP("指定値"));
  thresholdValue_ = textBox(dist, QStringLiteral("TextThreshold"), 840, 2580, 855, 270);
  connect(threshold_, &QComboBox::currentIndexChanged, this,
          [this](int k) { thresholdValue_->setEnabled(k == 2); });

  // Beyond the parameter list: which way a censored row points on the
  // minimum-value distribution. The second choice's text is longer than
  // the room beside the list allows on one line, so it is a label of its
  // own that wraps, and a click on it chooses the button.
  QGroupBox *censoring = frame(this, QStringLiteral("Frame6"), QStringLiteral("Label11(3)"), 3360, 3600,
                               2400 + kDistGrowth, 1740, 1215);
  captions_.add(censoring, QT_TR_NOOP("打ち切りの向き"));
  censoring_[0] =
      caption(option(censoring, QStringLiteral("OptionC(0)"), 120, 240, 1500), SettingId::Censoring, 0);
  censoring_[1] = option(censoring, QStringLiteral("OptionC(1)"), 120, 540, 300);
  auto *rightLabel = new QLabel(censoring);
  rightLabel->setObjectName(QStringLiteral("LabelC(1)"));
  rightLabel->setWordWrap(true);
  placeTwips(rightLabel, 420, 510, 1260, 600);
  rightLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  rightLabel->installEventFilter(this);
  caption(rightLabel, SettingId::Censoring, 1);
  censoringLabel_ = rightLabel;
}

void SettingsScreen::addFormatAndBackground() {
  QGroupBox *formatFrame =
      frame(this, QStringLiteral("Frame3(0)"), QStringLiteral("Label11(1)"), 5400, 5640, 840, 3495, 1815);
  captions_.add(formatFrame, QT_TR_NOOP("データ形式"));
  // The format buttons stand in a bare area of their own inside the
  // frame: buttons directly on the frame or the window would count the
  // buttons of every frame as one group with them and take their Tab stops.
  auto *formats = new QWidget(formatFrame);
  formats->setObjectName(QStringLiteral("OptionDArea"));
  placeTwips(formats, 5880 - 5640, 1200 - 840, 2535, 360 * 3 + 255);
  for (int k = 1; k <= 4; ++k) {
    format_[k] = caption(option(formats, QStringLiteral("OptionD(%1)").arg(k), 0, 360 * (k - 1), 2535),
                         SettingId::DataFormat, k - 1);
  }
  format_[0] = format_[1];

  QGroupBox *back =
      frame(this, QStringLiteral("Frame5"), QStringLiteral("Label12(2)"), 5400, 5640, 2880, 1455, 975);
  captions_.add(back, QT_TR_NOOP("背景色"));
  back_[0] = caption(option(back, QStringLiteral("OptionB(0)"), 240, 240, 1095), SettingId::BackMode, 0);
  back_[1] = caption(option(back, QStringLiteral("OptionB(1)"), 240, 600, 1095), SettingId::BackMode, 1);
}

void SettingsScreen::addDataSize() {
  // Beyond the parameter list: the rows a level may hold (the stored
  // preference "Dsize"), with its range.
  captions_.add(labelAt(this, QStringLiteral("LabelDsize"), 7320, 2880), QT_TR_NOOP("◎データ数の上限"));
  dataSize_ = textBox(this, QStringLiteral("TextDsize"), 7440, 3180, 735, 270);
  captions_.add(labelAt(this, QStringLiteral("LabelDsizeRange"), 8280, 3180), QT_TR_NOOP("999～10000"));
}

void SettingsScreen::addLevels() {
  QGroupBox *levels = frame(this, QStringLiteral("Frame4"), QStringLiteral("Label12(1)"), 2640, 3000,
                            3720 + kDistGrowth, 975, 2175);
  captions_.add(levels, QT_TR_NOOP("水準"));
  for (int k = 0; k < 5; ++k) {
    levels_[k] = captions_.add(option(levels, QStringLiteral("OptionL(%1)").arg(k), 240, 240 + 360 * k, 615),
                               kLevelDigits[k]);
    connect(levels_[k], &QRadioButton::clicked, this, [this, k] { levelOptionClicked(k); });
  }
  for (int k = 0; k < 5; ++k) {
    levelLabels_[k] = new QLabel(this);
    levelLabels_[k]->setObjectName(QStringLiteral("LabelL(%1)").arg(k));
    placeTwips(levelLabels_[k], 4320, kLevelRowsTop + 360 * k, 855, 255);

    auto *combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("ComboL(%1)").arg(k));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char16_t *m : kMarkers) combo->addItem(QString::fromUtf16(m));
    // Typed text selects no entry (the commit then stores marker 0).
    connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo](const QString &text) {
      const int cursor = combo->lineEdit()->cursorPosition();
      combo->setCurrentIndex(-1);
      combo->setEditText(text);
      combo->lineEdit()->setCursorPosition(cursor);
    });
    placeTwips(combo, 5280, kLevelRowsTop + 360 * k - 22, 735, 300);
    marks_[k] = combo;

    auto *box = new ColourBox(this);
    box->setObjectName(QStringLiteral("PicCl(%1)").arg(k));
    placeTwips(box, 6120, kLevelRowsTop + 360 * k, 975, 255);
    connect(box, &ColourBox::clicked, this, [this, k] { colourClicked(k); });
    colours_[k] = box;
  }
}

void SettingsScreen::addLanguage() {
  // Beyond the parameter list: the language of every window, kept with the
  // preferences. Its caption names itself in both languages, so that a
  // user who cannot read the one shown still finds it.
  //: Japanese kept: the caption names itself in Japanese and in the language shown.
  captions_.add(labelAt(this, QStringLiteral("LabelLang"), 7320, kLevelRowsTop),
                QT_TR_NOOP("表示言語 / Language"));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("ComboLang"));
  for (const LanguageChoice choice :
       {LanguageChoice::Japanese, LanguageChoice::English, LanguageChoice::System}) {
    language_->addItem(QString(), static_cast<int>(choice));
  }
  language_->setCurrentIndex(language_->findData(static_cast<int>(readLanguageChoice(store_))));
  placeTwips(language_, 7320, kLevelRowsTop + 300, 2040, 300);
  connect(language_, qOverload<int>(&QComboBox::activated), this, &SettingsScreen::languageChosen);
}

void SettingsScreen::addDoneButton() {
  done_ = captions_.add(new QPushButton(this), QT_TR_NOOP("設定完了"));
  done_->setObjectName(QStringLiteral("Command1"));
  // Enter on the focused button clicks it, as Space does.
  done_->setAutoDefault(true);
  placeTwips(done_, 7920, 5400 + kDistGrowth, 1335, 615);
  connect(done_, &QPushButton::clicked, this, &SettingsScreen::commit);
}

void SettingsScreen::setUpKeys() {
  makeOptionGroup({tie_[0], tie_[1]});
  makeOptionGroup({weighting_[0], weighting_[1]});
  makeOptionGroup({dist_[0], dist_[1], dist_[2], dist_[3], dist_[4]});
  makeOptionGroup({censoring_[0], censoring_[1]});
  makeOptionGroup({format_[1], format_[2], format_[3], format_[4]});
  makeOptionGroup({back_[0], back_[1]});
  makeOptionGroup({levels_[0], levels_[1], levels_[2], levels_[3], levels_[4]});

  // The controls beyond the parameter list stand in the Tab order where
  // they stand on the screen: the X range's button after the X range, the
  // data size after the background.
  QList<QWidget *> order{title_,     xMin_,      xMax_,           xAuto_,        unit_,
                         yRange_,    tie_[0],    tie_[1],         weighting_[0], weighting_[1],
                         censor_,    dist_[0],   dist_[1],        dist_[2],      dist_[3],
                         dist_[4],   threshold_, thresholdValue_, format_[1],    format_[2],
                         format_[3], format_[4], back_[0],        back_[1],      dataSize_};
  for (QRadioButton *b : levels_) order << b;
  for (int k = 0; k < 4; ++k) order << marks_[k];
  for (ColourBox *b : colours_) order << b;
  // The censoring choice and the language come after the parameter list's
  // own controls.
  order << marks_[4] << done_ << censoring_[0] << censoring_[1] << language_;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  for (QWidget *w :
       {static_cast<QWidget *>(title_), static_cast<QWidget *>(xMin_), static_cast<QWidget *>(xMax_),
        static_cast<QWidget *>(unit_), static_cast<QWidget *>(yRange_), static_cast<QWidget *>(tie_[0]),
        static_cast<QWidget *>(tie_[1]), static_cast<QWidget *>(weighting_[0]),
        static_cast<QWidget *>(weighting_[1]), static_cast<QWidget *>(censor_)}) {
    w->installEventFilter(this);
  }
}

void SettingsScreen::retranslate() {
  captions_.retranslate();
  if (loaded_) heading_->setText(tr("【極値確率プロット　パラメータ一覧】"));
  const SettingEntry &yRanges = setting(SettingId::YRange);
  for (int k = 0; k < 5; ++k)
    yRange_->item(k)->setText(settingText(yRanges.choices[static_cast<size_t>(k)].caption));
  for (int k = 0; k < 5; ++k) levelLabels_[k]->setText(tr("水準%1").arg(tr(kLevelDigits[k])));
  censoring_[1]->setAccessibleName(censoringLabel_->text());
  const SettingEntry &thresholds = setting(SettingId::Threshold);
  for (int k = 0; k < 3; ++k)
    threshold_->setItemText(k, settingText(thresholds.choices[static_cast<size_t>(k)].caption));
  const char *const languages[] = {
      //: Japanese kept: the name of Japanese in Japanese, the same in every language.
      QT_TR_NOOP("日本語"),
      QT_TR_NOOP("English"),
      QT_TR_NOOP("システムに合わせる"),
  };
  for (int k = 0; k < 3; ++k) language_->setItemText(k, tr(languages[k]));
  setFixedSize(fitToTexts(this, kWidth, kHeight));
}

void SettingsScreen::languageChosen(int index) {
  const auto choice = static_cast<LanguageChoice>(language_->itemData(index).toInt());
  if (!writeLanguageChoice(store_, choice)) {
    prompts_.message(tr("表示言語を保存できませんでした。この設定は終了まで有効です。"), s_.AppTitle,
                     Prompts::Icon::Warning);
  }
  useLanguage(languageOf(choice));
  // Every window hears of the change and shows its texts again; the fixed
  // texts of the shared state change with them.
  setFixedTexts(s_);
}

void SettingsScreen::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    setFixedTexts(s_);
    retranslate();
  }
}

void SettingsScreen::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Not when the window system shows it again (restored from an icon): the
  // user's edits since stay.
  if (loaded_ && !event->spontaneous()) showSettings();
}

void SettingsScreen::load() {
  loaded_ = true;
  heading_->setText(tr("【極値確率プロット　パラメータ一覧】"));
  INIT_SETTINGS(s_, store_);
  // The plot window's analysis choices as last kept; from here on the
  // shared state holds them (a project opened brings its own), and each
  // choice made in the menu is kept again.
  readAnalysisChoices(s_, store_);
  showSettings();
  s_.QuitRequested = true;
  title_->setFocus();
}

void SettingsScreen::showSettings() {
  title_->setText(s_.TitleText);
  xMin_->setText(generalText(s_.XMin));
  xMax_->setText(generalText(s_.XMax));
  unit_->setText(s_.XUnit);
  format_[1 + choiceIndex(SettingId::DataFormat)]->setChecked(true);
  tie_[static_cast<size_t>(choiceIndex(SettingId::TieMethod))]->setChecked(true);
  weighting_[static_cast<size_t>(choiceIndex(SettingId::Weighting))]->setChecked(true);
  censor_->setText(s_.CensorMark);
  yRange_->setCurrentRow(choiceIndex(SettingId::YRange));
  dist_[static_cast<size_t>(choiceIndex(SettingId::DistKind))]->setChecked(true);
  censoring_[static_cast<size_t>(choiceIndex(SettingId::Censoring))]->setChecked(true);
  threshold_->setCurrentIndex(choiceIndex(SettingId::Threshold));
  thresholdValue_->setText(generalText(s_.ThresholdValue));
  thresholdValue_->setEnabled(s_.Threshold == ThresholdCode::Given);
  levels_[std::clamp<int>(s_.LevelCount, 1, 5) - 1]->setChecked(true);
  ShowColorSet(s_.LevelCount);
  for (int level = 1; level <= kMaxLevels; ++level) {
    colours_[level - 1]->setColour(s_.LevelStyle[level].Color);
    const int mark = static_cast<int>(s_.LevelStyle[level].Mark);
    marks_[level - 1]->setCurrentIndex(mark >= 1 && mark <= 3 ? mark - 1 : -1);
  }
  back_[static_cast<size_t>(choiceIndex(SettingId::BackMode))]->setChecked(true);
  dataSize_->setText(QString::number(s_.DataSize));
}

void SettingsScreen::ShowColorSet(int count) {
  for (int k = 0; k < 5; ++k) {
    const bool shown = k < count;
    colours_[k]->setVisible(shown);
    marks_[k]->setVisible(shown);
    levelLabels_[k]->setVisible(shown);
  }
}

void SettingsScreen::levelOptionClicked(int k) {
  s_.LevelCount = static_cast<std::int16_t>(k + 1);
  ShowColorSet(s_.LevelCount);
}

void SettingsScreen::colourClicked(int k) {
  if (const std::optional<Colour> c = prompts_.chooseColor(colours_[k]->colour())) colours_[k]->setColour(*c);
}

int SettingsScreen::markOf(const QComboBox *box) {
  const int index = box->currentIndex();
  return index >= 0 && box->currentText() == box->itemText(index) ? index + 1 : 0;
}

void SettingsScreen::commit() {
  // Every mark contains the empty text: with an empty symbol every row
  // would count as censored and no level could be plotted. Refused before
  // anything is taken over.
  if (censor_->text().isEmpty()) {
    prompts_.message(tr("打切り記号を入力してください"), s_.AppTitle, Prompts::Icon::Warning);
    censor_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The X range and the row capacity are read whole before anything is
  // taken over: a refusal names the box and leaves every setting as it was.
  const std::optional<float> xMin = xValue(xMin_, tr("X軸の最小値"));
  if (!xMin) return;
  const std::optional<float> xMax = xValue(xMax_, tr("X軸の最大値"));
  if (!xMax) return;
  // No paper can be drawn over a range whose minimum is not below its
  // maximum: the plot's own message, here where the range is typed.
  if (!(*xMin < *xMax) || !toSingle(static_cast<double>(*xMax) - *xMin)) {
    refuse(tr("X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"), xMax_);
    return;
  }
  // A threshold given must be a number (any other choice keeps the value).
  std::optional<float> thresholdValue = s_.ThresholdValue;
  if (threshold_->currentIndex() == 2) {
    thresholdValue = thresholdValueOf(thresholdValue_->text());
    if (!thresholdValue) {
      refuse(tr("しきい値「%1」は数値として読めません。").arg(thresholdValue_->text()), thresholdValue_);
      return;
    }
  }
  const std::optional<std::int16_t> dataSize = committedDataSize();
  if (!dataSize) return;
  const LayoutSide committedLayout{s_.DataFormat, s_.DataSize, s_.LevelCount, doc_.layout().LevelFormat};
  if (*dataSize != s_.DataSize) {
    s_.DataSize = *dataSize;
    if (!store_.write(settingsSection(), dataSizeKey(), QString::number(*dataSize))) {
      prompts_.message(tr("データ数の上限を保存できませんでした。この設定は終了まで有効です。"), s_.AppTitle,
                       Prompts::Icon::Warning);
    }
  }
  s_.TitleText = title_->text();
  for (int k = 1; k <= 4; ++k) {
    if (format_[k]->isChecked()) setChoice(SettingId::DataFormat, k - 1);
  }
  s_.XMin = *xMin;
  s_.XMax = *xMax;
  s_.XUnit = unit_->text();
  s_.CensorMark = censor_->text();
  setChoice(SettingId::YRange, std::max(0, yRange_->currentRow()));
  setChoice(SettingId::TieMethod, tie_[0]->isChecked() ? 0 : 1);
  setChoice(SettingId::Weighting, weighting_[0]->isChecked() ? 0 : 1);
  for (int k = 0; k < 5; ++k) {
    if (dist_[static_cast<size_t>(k)]->isChecked()) setChoice(SettingId::DistKind, k);
  }
  setChoice(SettingId::Censoring, censoring_[1]->isChecked() ? 1 : 0);
  setChoice(SettingId::Threshold, std::max(0, threshold_->currentIndex()));
  s_.ThresholdValue = *thresholdValue;
  // The threshold is kept with the plot's analysis choices.
  (void)writeAnalysisChoices(s_, store_);
  for (int k = 0; k < 5; ++k) {
    if (levels_[k]->isChecked()) s_.LevelCount = static_cast<std::int16_t>(k + 1);
  }
  setChoice(SettingId::BackMode, back_[0]->isChecked() ? 0 : 1);
  for (int level = 1; level <= s_.LevelCount; ++level) {
    s_.LevelStyle[level].Color = colours_[level - 1]->colour();
    s_.LevelStyle[level].Mark = static_cast<PointMark>(markOf(marks_[level - 1]));
  }
  s_.QuitRequested = false;

  setWindowTitle(s_.AppTitle);
  // What the layout changes in the levels (a format conversion) becomes a
  // step of the undo history.
  doc_.commitLayout(committedLayout);
  flow_.settingsCommitted();
}

int SettingsScreen::choiceIndex(SettingId id) const {
  // The button of the setting's code; the first where the code is none of
  // the choices (a state no screen has set).
  const SettingEntry &entry = setting(id);
  const std::int16_t code = s_.*(entry.field);
  for (size_t i = 0; i < entry.choices.size(); ++i) {
    if (entry.choices[i].code == code) return static_cast<int>(i);
  }
  return 0;
}

void SettingsScreen::setChoice(SettingId id, int index) {
  const SettingEntry &entry = setting(id);
  s_.*(entry.field) = entry.choices[static_cast<size_t>(index)].code;
}

void SettingsScreen::refuse(const QString &text, QWidget *box) {
  prompts_.message(text, s_.AppTitle, Prompts::Icon::Warning);
  box->setFocus(Qt::OtherFocusReason);
}

std::optional<float> SettingsScreen::xValue(QLineEdit *box, const QString &name) {
  const std::optional<double> v = typedWholeNumericValue(box->text());
  const std::optional<float> single = v ? toSingle(*v) : std::nullopt;
  if (!single) {
    refuse(tr("%1「%2」は数値として読めません。").arg(name, box->text()), box);
    return std::nullopt;
  }
  return single;
}

std::optional<std::int16_t> SettingsScreen::committedDataSize() {
  const std::optional<double> v = typedWholeNumericValue(dataSize_->text());
  if (!v || *v != std::round(*v) || *v < kMinDataSize || *v > kMaxRows) {
    refuse(tr("データ数の上限には %1～%2 の整数を指定してください。").arg(kMinDataSize).arg(kMaxRows),
           dataSize_);
    return std::nullopt;
  }
  const auto rows = static_cast<std::int16_t>(*v);
  // Every row already typed is kept: a level holding more rows than the
  // new capacity refuses it.
  for (int level = 1; level <= kMaxLevels; ++level) {
    const std::int32_t held = (level == s_.CurLevel ? s_.NextRow : s_.LevelNextRow[level]) - 1;
    if (held > rows) {
      refuse(tr("水準%1 には %2 行のデータがあります。データ数の上限をそれより小さくはできません。")
                 .arg(level)
                 .arg(held),
             dataSize_);
      return std::nullopt;
    }
  }
  return rows;
}

void SettingsScreen::rangeFromData() {
  // The values of every level in use, as the levels hold them (a cell
  // that is not a number has no place on the axis and is left out).
  const std::vector<double> values = doc_.values();
  if (values.empty()) {
    prompts_.message(tr("X軸の範囲を決めるデータがありません。"), s_.AppTitle, Prompts::Icon::Information);
    return;
  }
  const bool logX = s_.XScaleKind == XScale::Logarithmic;
  const std::optional<AxisEnds> ends = roundAxisEnds(values, logX);
  if (!ends) {
    prompts_.message(tr("対数尺では0以下の値を描けません。"), s_.AppTitle, Prompts::Icon::Warning);
    return;
  }
  xMin_->setText(generalText(static_cast<float>(ends->min)));
  xMax_->setText(generalText(static_cast<float>(ends->max)));
}

void SettingsScreen::projectApplied() {
  s_.QuitRequested = false;
  showSettings();
  setWindowTitle(s_.AppTitle);
}

bool SettingsScreen::eventFilter(QObject *watched, QEvent *event) {
  if (watched == censoringLabel_ && event->type() == QEvent::MouseButtonRelease) {
    censoring_[1]->click();
    censoring_[1]->setFocus(Qt::MouseFocusReason);
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent *>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
  QWidget *next = nullptr;
  if (watched == title_) {
    next = xMin_;
  } else if (watched == xMin_) {
    next = xMax_;
  } else if (watched == xMax_) {
    next = unit_;
  } else if (watched == unit_) {
    next = yRange_;
  } else if (watched == yRange_) {
    next = tie_[0];
  } else if (watched == tie_[0] || watched == tie_[1]) {
    next = weighting_[0];
  } else if (watched == weighting_[0] || watched == weighting_[1]) {
    next = censor_;
  } else if (watched == censor_) {
    next = done_;
  }
  if (!next) return QWidget::eventFilter(watched, event);
  // Enter moves the focus as Tab does, and shows it as Tab does: styles
  // draw the focus frame only in a window marked as moved by the keyboard,
  // which Qt marks for a Tab key alone.
  setAttribute(Qt::WA_KeyboardFocusChange);
  next->setFocus(Qt::TabFocusReason);
  return true;
}

void SettingsScreen::closeEvent(QCloseEvent *event) {
  if (flow_.closeRequested(Screen::Settings)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace velk
