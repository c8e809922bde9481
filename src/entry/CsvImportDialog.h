#pragma once
// "CSV の読み込み": a CSV file shown as it was read (the encoding, the
// separator, the decimal comma and the header row found from its bytes,
// each of the last three changeable), its columns mapped to value, count,
// mark or status, level and date, block maxima from a date column, and
// what the import would give: the levels with their rows, the short blocks,
// and every row that does not read with its line. Nothing is loaded until
// the user confirms, and only when every row reads.

#include "core/CsvFile.h"
#include "core/CsvImport.h"
#include "core/SharedState.h"
#include "ui/Controls.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace velk {

class CsvImportDialog : public QDialog {
  Q_OBJECT
 public:
  // The file's text, decoded already (decodeCsv).
  CsvImportDialog(const SharedState &s, CsvText text, QWidget *parent = nullptr);

  // The import as the controls stand now.
  const CsvImport &imported() const { return import_; }
  // Whether it can be loaded: levels, no refusal, no bad row.
  bool loadable() const;

  // The controls, for the screen's tests and the user's keys.
  QComboBox *separator() const { return separator_; }
  QCheckBox *decimalComma() const { return decimalComma_; }
  QCheckBox *header() const { return header_; }
  // Role 0 value, 1 count, 2 mark, 3 status, 4 level, 5 date: entry 0 is
  // "(なし)", entry c + 1 column c.
  QComboBox *role(int r) const { return roles_[static_cast<size_t>(r)]; }
  QComboBox *blocks() const { return blocks_; }  // none, year, month, days
  QSpinBox *blockDays() const { return days_; }
  QCheckBox *dropShort() const { return dropShort_; }
  QCheckBox *interval() const { return interval_; }
  QLineEdit *failureWords() const { return failureWords_; }
  QLineEdit *suspensionWords() const { return suspensionWords_; }
  QPlainTextEdit *summary() const { return summary_; }
  QPushButton *okButton() const { return ok_; }

 protected:
  void changeEvent(QEvent *event) override;

 private:
  // The table split again (separator), then the import.
  void resplit();
  void reimport();
  void retranslate();
  void fillRoleLists();
  void guessRoles();

  const SharedState &s_;
  CsvText text_;
  CsvTable table_;
  CsvImport import_;
  Captions captions_{"velk::CsvImportDialog"};
  QLabel *encoding_ = nullptr;
  QComboBox *separator_ = nullptr;
  QCheckBox *decimalComma_ = nullptr;
  QCheckBox *header_ = nullptr;
  QTableWidget *preview_ = nullptr;
  std::array<QComboBox *, 6> roles_{};
  QLineEdit *failureWords_ = nullptr;
  QLineEdit *suspensionWords_ = nullptr;
  QCheckBox *interval_ = nullptr;
  QComboBox *blocks_ = nullptr;
  QSpinBox *days_ = nullptr;
  QCheckBox *dropShort_ = nullptr;
  QPlainTextEdit *summary_ = nullptr;
  QPushButton *ok_ = nullptr;
  bool updating_ = false;
};

}  // namespace velk
