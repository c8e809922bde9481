#include "entry/FailureModesDialog.h"

#include "analysis/WorkTable.h"
#include "core/ColumnLayout.h"
#include "ui/Scaffold.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStringList>

namespace velk {

namespace {

// A mark that names a failure mode: not empty and not beginning with the
// censoring symbol. An empty mark names no mode: moved to List2 it would
// become c + "()", which no button could bring back.
bool isFailureMode(const QString &mark, const QString &censorMark) {
  return !mark.isEmpty() && !mark.startsWith(censorMark);
}

// The mode of a mark c + "(" + mode + ")" with a mode of at least one
// character; false for every other mark. The symbol's own length decides
// where the mode begins, so a longer symbol works like "o".
bool censoredMode(const QString &mark, const QString &censorMark, QString *mode) {
  const qsizetype k = censorMark.size();
  if (mark.size() < k + 3 || !mark.startsWith(censorMark) || mark.at(k) != u'(' || !mark.endsWith(u')')) {
    return false;
  }
  *mode = mark.mid(k + 1, mark.size() - k - 2);
  return true;
}

QString censoredForm(const QString &censorMark, const QString &mode) {
  return censorMark + u'(' + mode + u')';
}

// The selected entries of a list, top down.
QStringList selectedOf(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) out << list->item(i)->text();
  }
  return out;
}

// The given entries leave the list and the others keep their order and
// their selection. The list is refilled in one step rather than item by
// item: a level can hold thousands of modes.
void removeEntries(QListWidget *list, const QSet<QString> &gone) {
  QStringList kept;
  QList<int> stillSelected;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem *item = list->item(i);
    if (gone.contains(item->text())) continue;
    if (item->isSelected()) stillSelected << static_cast<int>(kept.size());
    kept << item->text();
  }
  if (kept.size() == list->count()) return;
  list->clear();
  list->addItems(kept);
  for (int i : stillSelected) list->item(i)->setSelected(true);
}

// The selected entries leave the list.
void removeSelected(QListWidget *list) {
  const QStringList chosen = selectedOf(list);
  removeEntries(list, QSet<QString>(chosen.cbegin(), chosen.cend()));
}

// Adds the entries the list does not have yet at its end, in their order.
void addMissing(QListWidget *list, const QStringList &entries) {
  QSet<QString> present;
  for (int i = 0; i < list->count(); ++i) present.insert(list->item(i)->text());
  QStringList added;
  for (const QString &e : entries) {
    if (!present.contains(e)) {
      present.insert(e);
      added << e;
    }
  }
  list->addItems(added);
}

// The grid column that shows the mark in the grid's column layout; 0 when
// the layout has none.
int markColumn(const GridModel &m) {
  return ColumnLayout::ofColumns(m.Cols()).markColumn;
}

// Runs `next` on the mark of every row 1..NextRow-1; where it gives a new
// mark, the work table and the grid get it at once. The grid announces all
// changes in one signal when the pass ends.
template <typename Next>
void rewriteMarks(SharedState &s, GridModel &m, Next next) {
  const GridModel::Bulk bulk(m);
  const int column = markColumn(m);
  const int last = lastDataRow(s, s);
  QString mark;
  for (int i = 1; i <= last; ++i) {
    if (!next(s.WorkMark[i], &mark)) continue;
    s.WorkMark[i] = mark;
    if (column > 0) m.setCell(i, column, mark);
  }
}

// Captions and places of the dialog's controls, in twips.
struct ButtonDef {
  const char *name;
  const char *caption;
  int x, y, width, height;
  void (FailureModesDialog::*run)();
};

}  // namespace

FailureModesDialog::FailureModesDialog(SharedState &s, const LevelGrids &grids, QWidget *parent)
    : QDialog(parent), s_(s), grids_(grids) {
  setObjectName(QStringLiteral("VK070107"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  const struct {
    const char *name;
    const char *caption;
    int x, y, width;
  } labels[] = {
      {"Label1", QT_TR_NOOP("故障モード選択"), 240, 120, 4095},
      {"Label2", QT_TR_NOOP("解析対象"), 240, 600, 1455},
      {"Label3", QT_TR_NOOP("打切に設定"), 2880, 600, 1455},
  };
  for (const auto &l : labels) {
    auto *label = captions_.add(new QLabel(this), l.caption);
    label->setObjectName(QString::fromLatin1(l.name));
    label->setAlignment(Qt::AlignCenter);
    placeTwips(label, l.x, l.y, l.width, 255);
  }

  auto makeList = [this](const char *name, int x) {
    auto *list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    placeTwips(list, x, 960, 1695, 1320);
    return list;
  };
  // Created in the order Tab visits them: each list before the buttons that
  // work on it.
  list1_ = makeList("List1", 120);
  const ButtonDef moves[] = {
      {"Command1", QT_TR_NOOP("＞＞"), 2040, 1080, 615, 375, &FailureModesDialog::toCensoredList},
      {"Command2", QT_TR_NOOP("＜＜"), 2040, 1800, 615, 375, &FailureModesDialog::toFailureList},
  };
  const ButtonDef others[] = {
      {"Command5", QT_TR_NOOP("打切「o」に変換"), 240, 2520, 1455, 495, &FailureModesDialog::convertToCensor},
      {"Command4", QT_TR_NOOP("故障「x」に変換"), 240, 3240, 1455, 495,
       &FailureModesDialog::convertToFailure},
      {"Command3", QT_TR_NOOP("仮メモリ保存"), 3000, 2520, 1455, 495, &FailureModesDialog::saveTemporary},
      {"Command7", QT_TR_NOOP("仮メモリ読込"), 3000, 3240, 1455, 495, &FailureModesDialog::readTemporary},
      {"Command6", QT_TR_NOOP("閉じる"), 3000, 3960, 1455, 495, &FailureModesDialog::reject},
  };
  auto makeButton = [this](const ButtonDef &b) {
    auto *button = captions_.add(new QPushButton(this), b.caption);
    button->setObjectName(QString::fromLatin1(b.name));
    // Enter in a list presses no button.
    button->setAutoDefault(false);
    placeTwips(button, b.x, b.y, b.width, b.height);
    connect(button, &QPushButton::clicked, this, b.run);
  };
  for (const ButtonDef &b : moves) makeButton(b);
  list2_ = makeList("List2", 2880);
  for (const ButtonDef &b : others) makeButton(b);
  fit();
}

void FailureModesDialog::fit() {
  setFixedSize(fitToTexts(this, 4680, 4695));
}

void FailureModesDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    captions_.retranslate();
    fit();
  }
}

void FailureModesDialog::load() {
  setWindowTitle(s_.AppTitle);
  GRID_TO_WORK(s_, modelsOf(grids_));
  Init_List();
}

void FailureModesDialog::Init_List() {
  QStringList failures, modes;
  QSet<QString> seenFailures, seenModes;
  const QString &c = s_.CensorMark;
  const int last = lastDataRow(s_, s_);
  QString mode;
  for (int i = 1; i <= last; ++i) {
    const QString &m = s_.WorkMark[i];
    if (m == c) continue;
    if (isFailureMode(m, c)) {
      if (!seenFailures.contains(m)) {
        seenFailures.insert(m);
        failures << m;
      }
    } else if (censoredMode(m, c, &mode) && !seenModes.contains(mode)) {
      seenModes.insert(mode);
      modes << mode;
    }
  }
  list1_->clear();
  list2_->clear();
  list1_->addItems(failures);
  list2_->addItems(modes);
}

// The selected entries of a list that name failure modes: the only ones
// that can move between the lists. A mode that begins with the censoring
// symbol ("oil" with "o") would, as a mark of its own, be censored and
// listed nowhere; it stays censored with its mode kept.
QStringList FailureModesDialog::movableOf(const QListWidget *list) const {
  QStringList out;
  for (const QString &e : selectedOf(list)) {
    if (isFailureMode(e, s_.CensorMark)) out << e;
  }
  return out;
}

void FailureModesDialog::toCensoredList() {
  const QStringList chosen = movableOf(list1_);
  if (chosen.isEmpty()) return;
  const QSet<QString> set(chosen.cbegin(), chosen.cend());
  const QString &c = s_.CensorMark;
  rewriteMarks(s_, grids_[s_.CurLevel]->model(), [&](const QString &m, QString *to) {
    if (!isFailureMode(m, c) || !set.contains(m)) return false;
    *to = censoredForm(c, m);
    return true;
  });
  addMissing(list2_, chosen);
  removeEntries(list1_, set);
}

void FailureModesDialog::toFailureList() {
  const QStringList chosen = movableOf(list2_);
  if (chosen.isEmpty()) return;
  const QSet<QString> set(chosen.cbegin(), chosen.cend());
  const QString &c = s_.CensorMark;
  rewriteMarks(s_, grids_[s_.CurLevel]->model(),
               [&](const QString &m, QString *to) { return censoredMode(m, c, to) && set.contains(*to); });
  addMissing(list1_, chosen);
  removeEntries(list2_, set);
}

bool FailureModesDialog::rewriteSelectedTo(const QString &mark) {
  const QStringList failures = selectedOf(list1_), modes = selectedOf(list2_);
  if (failures.isEmpty() && modes.isEmpty()) return false;
  const QSet<QString> failureSet(failures.cbegin(), failures.cend()), modeSet(modes.cbegin(), modes.cend());
  const QString &c = s_.CensorMark;
  rewriteMarks(s_, grids_[s_.CurLevel]->model(), [&](const QString &m, QString *to) {
    QString mode;
    if ((isFailureMode(m, c) && failureSet.contains(m)) ||
        (censoredMode(m, c, &mode) && modeSet.contains(mode))) {
      *to = mark;
      return true;
    }
    return false;
  });
  removeSelected(list1_);
  removeSelected(list2_);
  return true;
}

void FailureModesDialog::convertToCensor() {
  rewriteSelectedTo(s_.CensorMark);
}

void FailureModesDialog::convertToFailure() {
  if (!rewriteSelectedTo(s_.FailureMark)) return;
  // The failure symbol joins List1 as the lists would show it when rebuilt.
  if (isFailureMode(s_.FailureMark, s_.CensorMark)) addMissing(list1_, {s_.FailureMark});
}

void FailureModesDialog::saveTemporary() {
  GRID_TO_WORK(s_, modelsOf(grids_));
  const int last = lastDataRow(s_, s_);
  s_.SavedNextRow = last + 1;
  for (int i = 1; i <= last; ++i) {
    s_.TempValue[i] = s_.WorkValue[i];
    s_.TempCount[i] = s_.WorkCount[i];
    s_.TempMark[i] = s_.WorkMark[i];
  }
  s_.TempSaved = true;
}

void FailureModesDialog::readTemporary() {
  if (!s_.TempSaved) return;
  s_.NextRow = s_.SavedNextRow;
  const int last = lastDataRow(s_, s_);
  for (int i = 1; i <= last; ++i) {
    s_.WorkValue[i] = s_.TempValue[i];
    s_.WorkCount[i] = s_.TempCount[i];
    s_.WorkMark[i] = s_.TempMark[i];
  }
  // Rows after the saved ones are emptied, so rows added since the save go.
  WORK_TO_GRID(s_, modelsOf(grids_));
  Init_List();
}

}  // namespace velk
