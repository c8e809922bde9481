/*
 * Works on the current level's grid from four dialogs: jump to a row, delete rows, run the values
 * through a formula, and sort, merge or split the rows. Their shared base keeps captions
 * translated, sizes the window to its texts and routes Enter in a number box to a handler.
 * NextRow, the row count plus one, bounds the row loops, and a deletion lowers it. Deletion edits
 * the cells directly, while the transform and sort dialogs fill work values when constructed: the
 * transform writes back with each conversion, the sort dialog when it closes.
 */
#include "entry/EditDialogs.h"

#include "analysis/WorkTable.h"
#include "core/NumberText.h"
#include "ui/Controls.h"
#include "ui/Scaffold.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <limits>

namespace velk {

namespace {

QPushButton *button(QWidget *parent, const QString &text, const QString &name, int x, int y, int w, int h) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Enter presses the button that has the focus, never another one.
  b->setAutoDefault(true);
  placeTwips(b, x, y, w, h);
  return b;
}

QLineEdit *numberBox(QWidget *parent, const QString &name, int x, int y, int w) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(name);
  placeTwips(box, x, y, w, 330);
  selectAllOnFocus(box);
  return box;
}

// A double as a single; out of the single range it becomes an infinity of
// its sign (NaN stays NaN), which the checks below refuse.
float single(double v) {
  // NaN has to be taken out first: NaN < 0 is false, so if toSingle gave no value for it, the last
  // line would make it plus infinity.
  if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
  if (const std::optional<float> f = toSingle(v)) return *f;
  return v < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

// The number in a box rounded to a whole number (a half to the even one);
// NaN never results, infinities may.
double roundedNumber(const QLineEdit *box) {
  return roundHalfEven(typedNumericValue(box->text()));
}

// The formula's value in double precision.
double formula(std::int16_t shoriNo, double a, double b, double x) {
  // Nothing is guarded here: a value outside the domain comes out as NaN or an infinity. The
  // checks around the calls refuse those.
  switch (shoriNo) {
    case 1:
      return a * x + b;
    case 2:
      return x / a + b;
    case 3:
      return std::pow(x, a) + b;
    case 4:
      return std::exp(x);
    case 5:
      // The quotient can land a hair off a whole number, as for x = 1000; the narrowing to single
      // in FNX takes that up.
      return std::log(x) / std::log(10.0);
    case 6:
      return std::log(x);
    case 7:
      // Rounds towards minus infinity rather than cutting the fraction off: 2.5 gives 2, but -2.5
      // gives -3.
      return std::floor(x);
    case 8:
      return std::sqrt(x);
    case 9:
      return 1.0 / x;
    default:
      return x;
  }
}

// Whether x lies in the formula's domain (the root of a negative value, the
// logarithm of 0 or below, 1 / 0, 0 raised to a negative power and a
// negative value raised to a fractional power do not).
bool inDomain(std::int16_t shoriNo, double a, double x) {
  // A cell whose number is beyond the single range stands in the work values as an infinity, so it
  // is refused here for every formula.
  if (!std::isfinite(x)) return false;
  switch (shoriNo) {
    case 2:
      return a != 0;
    case 3:
      // A whole exponent is fine for a negative x, (-2)^3 = -8, but pow(-4, 0.5) would be NaN.
      if (x < 0 && std::floor(a) != a) return false;
      return !(x == 0 && a < 0);
    case 5:
    case 6:
      return x > 0;
    case 8:
      return x >= 0;
    case 9:
      return x != 0;
    default:
      return true;
  }
}

// The pre-check class of formulas 4 to 9: 0 none, 1 every value above 0,
// 2 every value 0 or above, 3 no value 0.
constexpr std::int16_t kCheckClass[10] = {0, 0, 0, 0, 0, 1, 1, 0, 2, 3};

// Indexed by formula number, so entry 0 stays empty. The texts are just marked for translation
// here; the context must match the class name TransformDialog hands to its captions, or the lookup
// finds nothing.
const char *const kFormulaCaptions[10] = {
    nullptr,
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[1]X=A*X+B "),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[2]X=X/A+B "),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[3]X=X^A+B "),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[4]X=exp(X)"),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[5]X=log(X)"),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[6]X=ln(X) "),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[7]X=[X]   "),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[8]X=SQR(X)"),
    QT_TRANSLATE_NOOP("velk::TransformDialog", "[9]X=1/X   "),
};

}  // namespace

// ---------------------------------------------------------------------------

EditDialog::EditDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, const char *context,
                       const char *heading, QWidget *parent)
    : QDialog(parent), s_(s), prompts_(prompts), grids_(grids), captions_(context) {
  setWindowTitle(s_.AppTitle);
  // The heading gets no place here: each derived constructor places it and then calls fit().
  heading_ = captions_.add(new QLabel(this), heading);
  heading_->setObjectName(QStringLiteral("Label1"));
  heading_->setAlignment(Qt::AlignCenter);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
}

void EditDialog::fit(int width, int height) {
  // The size as designed is kept, not the enlarged one, so that a later language change starts
  // from it again and the window does not keep growing.
  designed_ = QSize(width, height);
  setFixedSize(fitToTexts(this, width, height));
}

void EditDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  // A default QSize is invalid, so nothing happens before the first fit(). The captions are
  // renewed first because fit() goes by their new texts.
  if (event->type() == QEvent::LanguageChange && designed_.isValid()) {
    captions_.retranslate();
    fit(designed_.width(), designed_.height());
  }
}

void EditDialog::message(const QString &text) {
  prompts_.message(text, s_.AppTitle, Prompts::Icon::None);
}

// Ties Enter in box to handler. The dialog becomes the box's event filter, and eventFilter() finds
// the handler by the box's address.
void EditDialog::onEnter(QLineEdit *box, std::function<void()> handler) {
  box->installEventFilter(this);
  enterHandlers_.emplace_back(box, std::move(handler));
}

bool EditDialog::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Key_Return is the main key, Key_Enter the one on the keypad; both count.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      for (const auto &[box, handler] : enterHandlers_) {
        if (box == watched) {
          handler();
          // The key is consumed, otherwise QDialog would go on to press its default button as
          // well.
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void EditDialog::setVisible(bool visible) {
  // The base call comes first because it is where Qt picks the default button; clearing the mark
  // earlier would have no effect.
  QDialog::setVisible(visible);
  if (!visible) return;
  // Showing a dialog makes its first button the default one, which Enter
  // would press from anywhere; here only the button with the focus takes
  // Enter.
  for (QPushButton *b : findChildren<QPushButton *>()) {
    if (!b->hasFocus()) b->setDefault(false);
  }
}

// ---------------------------------------------------------------------------

GoToRowDialog::GoToRowDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent)
    : EditDialog(s, prompts, grids, staticMetaObject.className(), QT_TR_NOOP("データ表示(番号指定) "),
                 parent) {
  setObjectName(QStringLiteral("VK070102"));
  placeTwips(heading_, 120, 120, 4080, 300);
  captions_.add(labelAt(this, QString(), 240, 540, 3840, 300), QT_TR_NOOP("何番目のデータから表示しますか"));
  text1_ = numberBox(this, QStringLiteral("Text1"), 1560, 960, 1200);
  onEnter(text1_, [this] { enterRow(); });
  fit(4320, 1500);
}

void GoToRowDialog::enterRow() {
  // Row 0 is the heading, so a grid with Rows() = 11 accepts 1 to 10. The limit is the grid's
  // size, not NextRow, so blank rows can be reached too.
  const int last = grid().Rows() - 1;
  const double n = roundedNumber(text1_);
  // The range test is written so that an infinity fails it; the cast to int below relies on that.
  if (!(n >= 1 && n <= last)) {
    message(tr("1～%1の値を指定してください").arg(formatNumber(last, u"###0")));
    return;
  }
  // asked_ keeps the row as typed, since near the end of the grid the scroll bar stops short and
  // TopRow can be a smaller number. Only the scrolling changes; the current cell stays where it
  // is.
  asked_ = static_cast<int>(n);
  grid().setTopRow(asked_);
  accept();
}

// ---------------------------------------------------------------------------

DeleteRowsDialog::DeleteRowsDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent)
    : EditDialog(s, prompts, grids, staticMetaObject.className(), QT_TR_NOOP("データ削除(範囲指定)"),
                 parent) {
  setObjectName(QStringLiteral("VK070103"));
  placeTwips(heading_, 120, 120, 4320, 300);
  captions_.add(labelAt(this, QString(), 240, 540, 4080, 300), QT_TR_NOOP("削除範囲を指定してください"));
  text1_ = numberBox(this, QStringLiteral("Text1"), 600, 960, 1320);
  captions_.add(labelAt(this, QString(), 1920, 960, 720, 330, Qt::AlignCenter), QT_TR_NOOP("－"));
  text2_ = numberBox(this, QStringLiteral("Text2"), 2640, 960, 1320);
  command1_ = captions_.add(button(this, QString(), QStringLiteral("Command1"), 240, 1500, 1260, 420),
                            QT_TR_NOOP("全削除"));
  command2_ = captions_.add(button(this, QString(), QStringLiteral("Command2"), 1650, 1500, 1260, 420),
                            QT_TR_NOOP("削除実行"));
  command3_ = captions_.add(button(this, QString(), QStringLiteral("Command3"), 3060, 1500, 1260, 420),
                            QT_TR_NOOP("キャンセル"));
  fit(4560, 2160);
  onEnter(text1_, [this] { enterFrom(); });
  onEnter(text2_, [this] { enterTo(); });
  connect(command1_, &QPushButton::clicked, this, &DeleteRowsDialog::deleteAll);
  connect(command2_, &QPushButton::clicked, this, &DeleteRowsDialog::deleteRange);
  connect(command3_, &QPushButton::clicked, this, &DeleteRowsDialog::reject);
  text1_->setFocus();
}

// Reads a box as a row from 1 to the last filled one, or gives nothing. The number is rounded
// before the test, so 2.5 counts as 2 and 0.4 is refused. With allowAll the exact text ALL, in
// capitals, stands for the last row. On an empty level last is 0 and every entry is refused.
std::optional<int> DeleteRowsDialog::bound(QLineEdit *box, bool allowAll) const {
  const int last = s_.NextRow - 1;
  if (allowAll && box->text() == QLatin1String("ALL")) {
    if (last < 1) return std::nullopt;
    return last;
  }
  const double n = roundedNumber(box);
  if (!(n >= 1 && n <= last)) return std::nullopt;
  return static_cast<int>(n);
}

void DeleteRowsDialog::refuse(QLineEdit *box) {
  message(tr("指定できるのは1～%1です").arg(formatNumber(std::max(0, s_.NextRow - 1), u"###0")));
  box->setFocus();
}

// Enter here just checks the box and moves the focus on. The button can be clicked without it, so
// deleteRange() reads both boxes again.
void DeleteRowsDialog::enterFrom() {
  if (bound(text1_, false)) {
    text2_->setFocus();
  } else {
    refuse(text1_);
  }
}

void DeleteRowsDialog::enterTo() {
  if (bound(text2_, true)) {
    command2_->setFocus();
  } else {
    refuse(text2_);
  }
}

bool DeleteRowsDialog::deleteRange() {
  std::optional<int> a = bound(text1_, false);
  if (!a) {
    refuse(text1_);
    return false;
  }
  std::optional<int> b = bound(text2_, true);
  if (!b) {
    refuse(text2_);
    return false;
  }
  // The two ends may be typed in either order: 7 and 3 delete rows 3 to 7.
  if (*b < *a) SWAP_VAR(*a, *b);
  GridModel &m = grid().model();
  const int last = s_.NextRow - 1;
  const int cols = m.Cols();
  // d is the row written next. With 10 rows and the range 3 to 5, rows 6 to 10 move to 3 to 7 and
  // d ends at 8; rows 8 to 10 are then blanked and NextRow becomes 8, for 7 rows left.
  int d = *a;
  {
    const GridModel::Bulk bulk(m);
    // Going upwards matters: d stays below src, so each row is read before anything is written
    // over it. When the range reaches the last row, nothing moves and the blanking alone does the
    // work.
    for (int src = *b + 1; src <= last; ++src, ++d) {
      for (int c = 1; c < cols; ++c) m.setCell(d, c, m.cell(src, c));
    }
    for (int r = d; r <= last; ++r) {
      for (int c = 1; c < cols; ++c) m.setCell(r, c, QString());
    }
  }
  // d now stands one past the last row kept, which is just what NextRow holds.
  s_.NextRow = d;
  accept();
  return true;
}

// Blanks all the filled rows whatever the two boxes say. NextRow bounds the loop, so it is reset
// afterwards.
void DeleteRowsDialog::deleteAll() {
  GridModel &m = grid().model();
  {
    const GridModel::Bulk bulk(m);
    for (int r = 1; r < s_.NextRow; ++r) {
      for (int c = 1; c < m.Cols(); ++c) m.setCell(r, c, QString());
    }
  }
  s_.NextRow = 1;
  accept();
}

// ---------------------------------------------------------------------------

TransformDialog::TransformDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent)
    : EditDialog(s, prompts, grids, staticMetaObject.className(), QT_TR_NOOP("データ変換"), parent) {
  setObjectName(QStringLiteral("VK070104"));
  placeTwips(heading_, 120, 120, 5040, 300);
  for (int k = 1; k <= 9; ++k) {
    // Three buttons to a row: formula 5 gets row 1, column 1 and so stands at x = 1860, y = 1020
    // twips.
    const int row = (k - 1) / 3;
    const int col = (k - 1) % 3;
    QPushButton *b = captions_.add(button(this, QString(), QStringLiteral("Command(%1)").arg(k),
                                          240 + col * 1620, 540 + row * 480, 1560, 420),
                                   kFormulaCaptions[k]);
    connect(b, &QPushButton::clicked, this, [this, k] { chooseFormula(k); });
    formulas_[static_cast<size_t>(k)] = b;
  }
  label2_ = labelAt(this, QString(), 240, 2040, 4800, 330);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  labelAt(this, QString(), 240, 2460, 480, 330, Qt::AlignRight | Qt::AlignVCenter)
      ->setText(QStringLiteral("A="));
  text1_ = numberBox(this, QStringLiteral("Text1"), 720, 2460, 1560);
  labelAt(this, QString(), 2520, 2460, 480, 330, Qt::AlignRight | Qt::AlignVCenter)
      ->setText(QStringLiteral("B="));
  text2_ = numberBox(this, QStringLiteral("Text2"), 3000, 2460, 1560);
  command10_ = captions_.add(button(this, QString(), QStringLiteral("Command10"), 1860, 2940, 1560, 420),
                             QT_TR_NOOP("変換実行"));
  command1_ = captions_.add(button(this, QString(), QStringLiteral("Command1"), 3480, 2940, 1560, 420),
                            QT_TR_NOOP("閉じる"));
  fit(5280, 3540);
  onEnter(text1_, [this] { enterA(); });
  onEnter(text2_, [this] { enterB(); });
  connect(command10_, &QPushButton::clicked, this, &TransformDialog::convert);
  connect(command1_, &QPushButton::clicked, this, &TransformDialog::accept);

  // The values as they stand in the grid.
  const GridModel &m = grid().model();
  // From here on the checks and conversions work on these singles and do not read the cells again,
  // so they must be filled before a formula is chosen.
  for (int i = 1; i < s_.NextRow; ++i) s_.WorkValue[i] = single(numericValue(m.cell(i, 1)));
}

float TransformDialog::FNX(std::int16_t shoriNo, float a, float b, float x) {
  // The formula runs in double and is narrowed once at the end, so an intermediate result may
  // exceed the single range: x = 3E38 with A = 2 and B = -3E38 still gives about 3E38.
  return single(formula(shoriNo, a, b, x));
}

// Checks the values for a formula that takes no A or B. c is the class from kCheckClass; a
// non-zero mCheck also demands that every result be above 0. Gives 0 when all pass, as on an empty
// level, and -1 after a message at the first value that fails.
std::int16_t TransformDialog::CHECK2(std::int16_t shoriNo, std::int16_t c, std::int16_t mCheck) {
  for (int i = 1; i < s_.NextRow; ++i) {
    const float x = s_.WorkValue[i];
    // The negated comparisons refuse NaN as well, which x <= 0 would let through.
    if ((c == 1 && !(x > 0)) || (c == 2 && !(x >= 0)) || (c == 3 && x == 0)) {
      message(tr("入力データが不正です。変換できません。"));
      return -1;
    }
  }
  if (mCheck != 0) {
    for (int i = 1; i < s_.NextRow; ++i) {
      // A and B are passed as 0 because formulas 4 to 9 do not use them. Under this check ln(1) =
      // 0 is refused, and so is [0.5] = 0.
      if (!(FNX(shoriNo, 0, 0, s_.WorkValue[i]) > 0)) {
        message(tr("変換データが０以下になります。変換できません。"));
        return -1;
      }
    }
  }
  return 0;
}

// Two passes, so that a value outside the domain is reported ahead of a result that is too large.
// Neither changes anything, which lets convert() refuse before its first write.
bool TransformDialog::valuesAllow(float a, float b) {
  for (int i = 1; i < s_.NextRow; ++i) {
    if (!inDomain(shoriNo_, a, s_.WorkValue[i])) {
      message(tr("入力データが不正です。変換できません。"));
      return false;
    }
  }
  for (int i = 1; i < s_.NextRow; ++i) {
    // Catches what the domain test lets by: exp(89) is about 4.5E38, more than a single holds, and
    // comes back as an infinity.
    if (!std::isfinite(FNX(shoriNo_, a, b, s_.WorkValue[i]))) {
      message(tr("変換データが範囲を越えます。変換できません。"));
      return false;
    }
  }
  return true;
}

// Back to no formula chosen: the convert button stays off until chooseFormula() accepts one again.
void TransformDialog::forgetFormula() {
  shoriNo_ = 0;
  label2_->clear();
  command10_->setEnabled(false);
}

void TransformDialog::chooseFormula(int k) {
  shoriNo_ = static_cast<std::int16_t>(k);
  label2_->clear();
  text1_->setEnabled(false);
  text2_->setEnabled(false);
  // Formulas 1 to 3 depend on A and B, which are not typed yet, so their values are checked in
  // convert().
  if (k <= 3) {
    text1_->setEnabled(true);
    text2_->setEnabled(true);
    label2_->setText(formulas_[static_cast<size_t>(k)]->text());
    command10_->setEnabled(true);
    text1_->setFocus();
    return;
  }
  // Formulas 4 to 9 need no more input, so the values are checked at once and the convert button
  // is enabled only if they pass.
  if (CHECK2(shoriNo_, kCheckClass[k], s_.ConvertCheck) == 0) {
    label2_->setText(formulas_[static_cast<size_t>(k)]->text());
    command10_->setEnabled(true);
    command10_->setFocus();
  } else {
    forgetFormula();
  }
}

// A first check while typing; convert() tests A again once it is a single.
void TransformDialog::enterA() {
  if (typedNumericValue(text1_->text()) != 0) {
    text2_->setFocus();
  } else {
    message(tr("０は指定できません"));
  }
}

void TransformDialog::enterB() {
  command10_->setFocus();
}

// Applies the chosen formula to every row and leaves the dialog open, so it can be applied again
// to its own results: the square root of 16 gives 4, then 2. Every check comes before the first
// write, so a refusal leaves the grid as it was.
bool TransformDialog::convert() {
  float a = 0;
  float b = 0;
  if (shoriNo_ >= 1 && shoriNo_ <= 3) {
    a = single(typedNumericValue(text1_->text()));
    // A of 0 is refused for all three formulas, not just the division. The formula stays chosen,
    // so another A can be typed straight away.
    if (a == 0) {
      message(tr("０は指定できません"));
      text1_->setFocus();
      return false;
    }
    b = single(typedNumericValue(text2_->text()));
  } else if (shoriNo_ >= 4 && shoriNo_ <= 9 &&
             CHECK2(shoriNo_, kCheckClass[shoriNo_], s_.ConvertCheck) != 0) {
    // Converted values may no longer suit the formula a second time.
    forgetFormula();
    return false;
  }
  if (!valuesAllow(a, b)) {
    forgetFormula();
    return false;
  }
  GridModel &m = grid().model();
  const GridModel::Bulk bulk(m);
  for (int i = 1; i < s_.NextRow; ++i) {
    // The work value and its cell change together; the next conversion starts from this single,
    // not from the text in the cell.
    s_.WorkValue[i] = FNX(shoriNo_, a, b, s_.WorkValue[i]);
    m.setCell(i, 1, generalText(s_.WorkValue[i]));
  }
  return true;
}

// ---------------------------------------------------------------------------

SortDialog::SortDialog(SharedState &s, Prompts &prompts, const LevelGrids &grids, QWidget *parent)
    : EditDialog(s, prompts, grids, staticMetaObject.className(), QT_TR_NOOP("データのソート"), parent) {
  setObjectName(QStringLiteral("VK07010A"));
  placeTwips(heading_, 120, 120, 4680, 300);
  QPushButton *sort = captions_.add(button(this, QString(), QStringLiteral("Command1"), 240, 600, 1440, 495),
                                    QT_TR_NOOP("実行"));
  QPushButton *merge = captions_.add(
      button(this, QString(), QStringLiteral("Command2"), 1740, 600, 1440, 495), QT_TR_NOOP("まとめ処理"));
  QPushButton *split = captions_.add(
      button(this, QString(), QStringLiteral("Command3"), 3240, 600, 1440, 495), QT_TR_NOOP("分割処理"));
  fit(4920, 1380);
  connect(sort, &QPushButton::clicked, this, &SortDialog::sortRows);
  connect(merge, &QPushButton::clicked, this, &SortDialog::mergeRows);
  connect(split, &QPushButton::clicked, this, &SortDialog::splitRows);
  // The work table is filled once, here. The three commands change that table alone, and done()
  // carries it to the grid.
  GRID_TO_WORK(s_, modelsOf(grids_));
}

// Centres the window, frame included, on the part of the screen that is free of task bars.
void SortDialog::showEvent(QShowEvent *event) {
  EditDialog::showEvent(event);
  if (const QScreen *screen = this->screen()) {
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
  }
}

void SortDialog::sortRows() {
  SORT_WORK(s_, s_, s_.NextRow - 1);
  accept();
}

void SortDialog::mergeRows() {
  // The sort comes first, so MERGE_SAME gets the rows in order; splitRows() does the same for
  // SPLIT_COUNTS.
  SORT_WORK(s_, s_, s_.NextRow - 1);
  MERGE_SAME(s_, s_);
  accept();
}

void SortDialog::splitRows() {
  SORT_WORK(s_, s_, s_.NextRow - 1);
  // Going beyond the data size brings a message but does not keep the dialog open: the table is
  // written to the grid as SPLIT_COUNTS left it.
  if (SPLIT_COUNTS(s_, s_) == SplitResult::BeyondDataSize) {
    prompts_.message(tr("データサイズが範囲を越えました。"), s_.AppTitle);
  }
  accept();
}

// accept(), reject(), Esc and the window's close button all end up here, so this one place covers
// them.
void SortDialog::done(int result) {
  // However the dialog closes, the grid shows the work table as the
  // commands left it.
  if (!written_) {
    // The flag keeps a second call from writing the table again over a grid that may have changed
    // since.
    written_ = true;
    WORK_TO_GRID(s_, modelsOf(grids_));
  }
  // The base call hides the dialog and sends its finished signals, so it comes last: whoever waits
  // for them finds the grid already up to date.
  EditDialog::done(result);
}

}  // namespace velk
