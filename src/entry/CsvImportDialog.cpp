/*
 * Lets the user choose how a decoded CSV text is split and which column plays which role, and
 * shows the outcome at each change. Control runs one way: resplit cuts the text into table_,
 * refills the role lists and the preview, then calls reimport, which gathers the options from the
 * controls, runs importCsv and writes the summary. A change to the separator or the header box
 * starts at resplit, one to the other options at reimport. The result stays in import_, and
 * loadable decides from it whether the OK button is enabled.
 */
#include "entry/CsvImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velk {

namespace {

constexpr int kPreviewRows = 12;
constexpr int kBadRowsListed = 50;
// The order is that of the separator list: the same index selects the character here and the
// entry's name in retranslate.
constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

// "x, F, , failed" gives x, F and failed: parts that are blank after trimming are dropped, so a
// stray comma does not add an empty word, which guessRoles would match with empty fields.
QStringList words(const QString &text) {
  QStringList out;
  for (const QString &w : text.split(u',', Qt::SkipEmptyParts)) {
    if (!w.trimmed().isEmpty()) out << w.trimmed();
  }
  return out;
}

}  // namespace

// The shared state is kept by reference and read again at each import, so it must outlive the
// dialog.
CsvImportDialog::CsvImportDialog(const SharedState &s, CsvText text, QWidget *parent)
    : QDialog(parent), s_(s), text_(std::move(text)) {
  setObjectName(QStringLiteral("CsvImport"));
  const CsvDialect dialect = detectCsvDialect(text_.utf8);

  auto *layout = new QVBoxLayout(this);
  auto *read = new QGridLayout;
  encoding_ = new QLabel(this);
  encoding_->setObjectName(QStringLiteral("LabelEncoding"));
  read->addWidget(encoding_, 0, 0);
  auto *separatorLabel = captions_.add(new QLabel(this), QT_TR_NOOP("区切り:"));
  read->addWidget(separatorLabel, 0, 1);
  separator_ = new QComboBox(this);
  separator_->setObjectName(QStringLiteral("ComboSeparator"));
  // The entries are added without text so that an index can be selected now; retranslate names
  // them.
  separator_->addItems({QString(), QString(), QString()});
  separator_->setCurrentIndex(static_cast<int>(
      std::find(kSeparators.begin(), kSeparators.end(), dialect.separator) - kSeparators.begin()));
  read->addWidget(separator_, 0, 2);
  decimalComma_ = captions_.add(new QCheckBox(this), QT_TR_NOOP("小数点はコンマ"));
  decimalComma_->setObjectName(QStringLiteral("CheckDecimalComma"));
  decimalComma_->setChecked(dialect.decimalComma);
  read->addWidget(decimalComma_, 0, 3);
  header_ = captions_.add(new QCheckBox(this), QT_TR_NOOP("1 行目は列名"));
  header_->setObjectName(QStringLiteral("CheckHeader"));
  header_->setChecked(dialect.header);
  read->addWidget(header_, 0, 4);
  read->setColumnStretch(5, 1);
  layout->addLayout(read);

  preview_ = new QTableWidget(this);
  preview_->setObjectName(QStringLiteral("TablePreview"));
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->setTabKeyNavigation(false);
  preview_->setMinimumHeight(fontMetrics().height() * 10);
  layout->addWidget(preview_);

  auto *mapping = new QGridLayout;
  // The captions, the object names, roles_ and the field list in reimport share one order, so a
  // role added or moved must change in all of them.
  static const std::array<const char *, 6> kRoleNames = {QT_TR_NOOP("値"),   QT_TR_NOOP("個数"),
                                                         QT_TR_NOOP("記号"), QT_TR_NOOP("状態"),
                                                         QT_TR_NOOP("水準"), QT_TR_NOOP("日付")};
  static const std::array<const char *, 6> kRoleObjects = {"ComboValue",  "ComboCount", "ComboMark",
                                                           "ComboStatus", "ComboLevel", "ComboDate"};
  for (size_t r = 0; r < roles_.size(); ++r) {
    mapping->addWidget(captions_.add(new QLabel(this), kRoleNames[r]), 0, static_cast<int>(r));
    roles_[r] = new QComboBox(this);
    roles_[r]->setObjectName(QLatin1String(kRoleObjects[r]));
    mapping->addWidget(roles_[r], 1, static_cast<int>(r));
  }
  layout->addLayout(mapping);

  auto *options = new QFormLayout;
  // The words a file may hold, in either language whatever the screens'
  // language: data to match, not texts to translate.
  failureWords_ = new QLineEdit(QStringLiteral("x, F, 故障, failure, failed"), this);
  failureWords_->setObjectName(QStringLiteral("TextFailureWords"));
  suspensionWords_ = new QLineEdit(QStringLiteral("o, S, 打切, 打ち切り, suspended, censored"), this);
  suspensionWords_->setObjectName(QStringLiteral("TextSuspensionWords"));
  options->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("状態の列で故障を表す語 (コンマ区切り):")),
                  failureWords_);
  options->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("状態の列で打ち切りを表す語:")),
                  suspensionWords_);
  interval_ = captions_.add(new QCheckBox(this), QT_TR_NOOP("区間データ (個数と記号があるとき)"));
  interval_->setObjectName(QStringLiteral("CheckInterval"));
  options->addRow(interval_);
  auto *blockRow = new QHBoxLayout;
  blocks_ = new QComboBox(this);
  blocks_->setObjectName(QStringLiteral("ComboBlocks"));
  blocks_->addItems({QString(), QString(), QString(), QString()});
  days_ = new QSpinBox(this);
  days_->setObjectName(QStringLiteral("SpinDays"));
  days_->setRange(1, 36500);
  days_->setValue(30);
  dropShort_ = captions_.add(new QCheckBox(this), QT_TR_NOOP("観測の少ないブロックを除く"));
  dropShort_->setObjectName(QStringLiteral("CheckDropShort"));
  blockRow->addWidget(blocks_);
  blockRow->addWidget(days_);
  blockRow->addWidget(dropShort_);
  blockRow->addStretch();
  options->addRow(captions_.add(new QLabel(this), QT_TR_NOOP("ブロック最大値:")), blockRow);
  layout->addLayout(options);

  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName(QStringLiteral("TextSummary"));
  summary_->setReadOnly(true);
  summary_->setMinimumHeight(fontMetrics().height() * 7);
  layout->addWidget(summary_);

  auto *buttons = new QDialogButtonBox(this);
  ok_ = captions_.add(buttons->addButton(QString(), QDialogButtonBox::AcceptRole), QT_TR_NOOP("読み込む"));
  ok_->setObjectName(QStringLiteral("CommandOk"));
  auto *cancel =
      captions_.add(buttons->addButton(QString(), QDialogButtonBox::RejectRole), QT_TR_NOOP("キャンセル"));
  cancel->setObjectName(QStringLiteral("CommandCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // This runs before the signals are connected. resplit must come first, because guessRoles
  // selects entries in lists that resplit fills; with the signals connected, the guesses would
  // start an import for each box they set.
  resplit();
  guessRoles();
  connect(separator_, &QComboBox::currentIndexChanged, this, &CsvImportDialog::resplit);
  for (QCheckBox *box : {decimalComma_, interval_, dropShort_})
    connect(box, &QCheckBox::toggled, this, &CsvImportDialog::reimport);
  connect(header_, &QCheckBox::toggled, this, &CsvImportDialog::resplit);
  for (QComboBox *box : roles_)
    connect(box, &QComboBox::currentIndexChanged, this, &CsvImportDialog::reimport);
  connect(blocks_, &QComboBox::currentIndexChanged, this, &CsvImportDialog::reimport);
  connect(days_, &QSpinBox::valueChanged, this, &CsvImportDialog::reimport);
  for (QLineEdit *edit : {failureWords_, suspensionWords_})
    connect(edit, &QLineEdit::textChanged, this, &CsvImportDialog::reimport);
  // The import made by resplit above still had no roles chosen; this call imports again with the
  // guessed ones, and gives the lists and the window their texts before the size hint is taken.
  retranslate();
  resize(std::max(sizeHint().width(), 760), sizeHint().height());
}

void CsvImportDialog::guessRoles() {
  // A first guess from the first rows: the first column of dates is the
  // date; the value is the first column of numbers that are not a run of
  // whole numbers counting up (a unit number), else the first of numbers;
  // a column whose every text is a status word is the status, one of
  // other short texts the level.
  const size_t first = header_->isChecked() ? 1 : 0;
  // Up to 20 data rows are looked at: with a header, records 1 to 20. Without a data row the roles
  // stay at "(なし)".
  const size_t last = std::min<size_t>(table_.records(), first + 20);
  if (last <= first) return;
  const QStringList failure = words(failureWords_->text()), suspension = words(suspensionWords_->text());
  int date = -1, number = -1, value = -1, status = -1, level = -1;
  // The columns are those of the first data row; a column that only longer rows have is not
  // guessed.
  for (int c = 0; c < table_.fields(first); ++c) {
    bool dates = true, numbers = true, counting = true, statuses = true, texts = true;
    double previous = 0;
    QStringList distinct;
    for (size_t r = first; r < last; ++r) {
      const std::string_view f = table_.field(r, c);
      const std::optional<double> v = csvNumber(f, decimalComma_->isChecked());
      dates = dates && csvDate(f).has_value();
      numbers = numbers && v.has_value();
      // Values 1, 2, 3 keep counting true; 120, 340, 560 clear it at the second row. A single row
      // with a whole number leaves it true, and the column can then still become the value through
      // the fallback after the loop.
      counting = counting && v && *v == std::floor(*v) && (r == first || *v == previous + 1);
      if (v) previous = *v;
      const QString t = QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size())).trimmed();
      const auto isWord = [&t](const QString &w) { return w.compare(t, Qt::CaseInsensitive) == 0; };
      statuses = statuses && (std::any_of(failure.begin(), failure.end(), isWord) ||
                              std::any_of(suspension.begin(), suspension.end(), isWord));
      texts = texts && !v && !t.isEmpty();
      if (!distinct.contains(t)) distinct << t;
    }
    // The first test that holds takes the column, so a column gets at most one role and an earlier
    // column wins a role over a later one. For a column 1, 2, 3 followed by one of 120, 95, 300,
    // number becomes 0 and value 1. A level column needs at least two different texts, since one
    // text would divide nothing, and no more than kMaxLevels.
    if (dates && date < 0)
      date = c;
    else if (numbers && !counting && value < 0)
      value = c;
    else if (numbers && number < 0)
      number = c;
    else if (statuses && status < 0)
      status = c;
    else if (texts && level < 0 && distinct.size() >= 2 && distinct.size() <= kMaxLevels)
      level = c;
  }
  if (value < 0) value = number;
  // Count and mark, roles 1 and 2, are not guessed. The + 1 steps over the entry for no column at
  // index 0.
  for (const auto &[role, column] : {std::pair{0, value}, {3, status}, {4, level}, {5, date}}) {
    if (column >= 0) roles_[static_cast<size_t>(role)]->setCurrentIndex(column + 1);
  }
}

bool CsvImportDialog::loadable() const {
  return import_.refusal.isEmpty() && import_.bad.empty() && !import_.levels.empty();
}

void CsvImportDialog::resplit() {
  // An index of -1, a list with nothing selected, is read as the first separator.
  table_ =
      CsvTable::split(text_.utf8, kSeparators[static_cast<size_t>(std::max(0, separator_->currentIndex()))]);
  fillRoleLists();
  // The preview: the first rows as they split.
  int columns = 0;
  const size_t shown = std::min<size_t>(table_.records(), kPreviewRows);
  // Records may differ in length; the widest of those shown sets the column count, and shorter
  // ones leave cells without an item.
  for (size_t r = 0; r < shown; ++r) columns = std::max(columns, table_.fields(r));
  preview_->clear();
  preview_->setColumnCount(columns);
  preview_->setRowCount(static_cast<int>(shown));
  for (size_t r = 0; r < shown; ++r) {
    const QStringList texts = table_.texts(r);
    for (int c = 0; c < texts.size(); ++c)
      preview_->setItem(static_cast<int>(r), c, new QTableWidgetItem(texts[c]));
  }
  QStringList rowNames;
  for (size_t r = 0; r < shown; ++r) rowNames << QString::number(table_.line(r));
  preview_->setVerticalHeaderLabels(rowNames);
  preview_->resizeColumnsToContents();
  reimport();
}

void CsvImportDialog::fillRoleLists() {
  // The columns by their names in the header row, or by their numbers.
  int columns = 0;
  // Only the first kPreviewRows records are measured, so a wider record further down adds no
  // column to the lists.
  for (size_t r = 0; r < std::min<size_t>(table_.records(), kPreviewRows); ++r)
    columns = std::max(columns, table_.fields(r));
  QStringList names;
  const QStringList header = table_.records() > 0 && header_->isChecked() ? table_.texts(0) : QStringList();
  for (int c = 0; c < columns; ++c) {
    const QString name = c < header.size() ? header[c].trimmed() : QString();
    names << (name.isEmpty() ? tr("列 %1").arg(c + 1) : name);
  }
  // Clearing and filling a list emits currentIndexChanged, which is connected to reimport; the
  // flag makes those calls return, as they would read half-filled lists. The callers import once
  // afterwards.
  updating_ = true;
  for (QComboBox *box : roles_) {
    // The choice is kept by position, not by name: entry 3 stays selected while there are at least
    // three columns, and falls back to "(なし)" when only two are left.
    const int chosen = box->currentIndex();
    box->clear();
    box->addItem(tr("(なし)"));
    box->addItems(names);
    box->setCurrentIndex(chosen >= 0 && chosen <= columns ? chosen : 0);
  }
  updating_ = false;
}

void CsvImportDialog::reimport() {
  if (updating_) return;
  CsvImportOptions o;
  o.header = header_->isChecked();
  o.decimalComma = decimalComma_->isChecked();
  o.interval = interval_->isChecked();
  o.censorMark = s_.CensorMark;
  o.failureMark = s_.FailureMark;
  std::array<int *, 6> fields = {&o.columns.value,  &o.columns.count, &o.columns.mark,
                                 &o.columns.status, &o.columns.level, &o.columns.date};
  // Entry 0 becomes -1, no column, and entry 3 becomes column 2.
  for (size_t r = 0; r < roles_.size(); ++r) *fields[r] = roles_[r]->currentIndex() - 1;
  o.words = {words(failureWords_->text()), words(suspensionWords_->text())};
  const int block = blocks_->currentIndex();
  o.blocks.kind = block == 1   ? BlockKind::Year
                  : block == 2 ? BlockKind::Month
                  : block == 3 ? BlockKind::Days
                               : BlockKind::None;
  o.blocks.days = days_->value();
  // This option has no control of its own here: it follows DistKind in the shared state.
  o.blocks.minimum = s_.DistKind == DistKindCode::Minimum;
  o.blocks.dropShort = dropShort_->isChecked();
  days_->setEnabled(block == 3);
  dropShort_->setEnabled(block != 0);
  import_ = importCsv(table_, o);

  QStringList lines;
  if (!import_.refusal.isEmpty()) lines << import_.refusal;
  if (!import_.bad.empty()) {
    lines << tr("読めない行が %1 行あります。直すか列の選び方を変えるまで読み込めません。")
                 .arg(import_.bad.size());
    // With 60 bad rows, 50 are listed and a last line tells of the other 10.
    for (size_t k = 0; k < std::min<size_t>(import_.bad.size(), kBadRowsListed); ++k)
      lines << tr("  %1 行目: %2").arg(import_.bad[k].line).arg(import_.bad[k].reason);
    if (import_.bad.size() > kBadRowsListed)
      lines << tr("  ほかに %1 行").arg(import_.bad.size() - kBadRowsListed);
  }
  // Bad rows do not suppress this part, so the user can see the levels and the unread rows
  // together while choosing columns.
  if (import_.refusal.isEmpty() && !import_.levels.empty()) {
    lines << tr("データ形式 %1").arg(import_.format);
    for (size_t k = 0; k < import_.levels.size(); ++k) {
      const ImportedLevel &l = import_.levels[k];
      QString line = l.name.isEmpty() ? tr("水準%1: %2 行").arg(k + 1).arg(l.rows.size())
                                      : tr("水準%1 = %2: %3 行").arg(k + 1).arg(l.name).arg(l.rows.size());
      const QStringList shortBlocks = shortBlockLabels(l);
      if (!shortBlocks.isEmpty()) {
        line += (dropShort_->isChecked() ? tr("、除いたブロック: %1") : tr("、観測の少ないブロック: %1"))
                    .arg(shortBlocks.join(QStringLiteral(", ")));
      }
      lines << line;
    }
  }
  summary_->setPlainText(lines.join(u'\n'));
  // import_ has just been replaced, so the button must be set again here.
  ok_->setEnabled(loadable());
}

void CsvImportDialog::retranslate() {
  captions_.retranslate();
  setWindowTitle(tr("CSV の読み込み"));
  // Indexed by the value of the encoding enum, so the order here must follow the enum's.
  const QString encodings[] = {QStringLiteral("UTF-8"), tr("UTF-8 (BOM 付き)"),
                               QStringLiteral("Shift-JIS (CP932)")};
  encoding_->setText(tr("文字コード: %1").arg(encodings[static_cast<int>(text_.encoding)]));
  separator_->setItemText(0, tr("コンマ"));
  separator_->setItemText(1, tr("セミコロン"));
  separator_->setItemText(2, tr("タブ"));
  blocks_->setItemText(0, tr("しない"));
  blocks_->setItemText(1, tr("暦年ごと"));
  blocks_->setItemText(2, tr("暦月ごと"));
  blocks_->setItemText(3, tr("日数ごと"));
  // The role lists and the summary hold translated texts that captions_ does not manage, such as
  // the numbered names of columns without a header; both are built again.
  fillRoleLists();
  reimport();
}

void CsvImportDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace velk
