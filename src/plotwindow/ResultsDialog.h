#pragma once
// "結果の表示": every level of the last drawing in one table (method, items,
// the parameters of the fit shown, mean, variance, r, log-likelihood, the
// B-life with its bounds, Anderson-Darling and its p-value), a second table
// of every plotted point (level, value, F as the paper shows it) on a tab
// of its own, the return levels of each level at the settings' periods on
// a third, and a button that copies the table shown as tab-separated lines
// for a spreadsheet, every number to 9 significant digits.

#include "analysis/LifeDistributions.h"
#include "analysis/LikelihoodRatio.h"
#include "core/Prompts.h"
#include "render/Plot.h"
#include "ui/Controls.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace velk {

// How a table's numbers are written: in the screen's number forms
// (1.0702E+4), or to 9 significant digits (10702.3457) for a copy another
// program computes with.
enum class Digits { Screen, Full };

// The table's headings and rows as texts; "－" where a number does not
// apply. logX names the parameters m and eta instead of alpha and u.
QStringList resultHeadings(const SharedState &s, bool logX);
std::vector<QStringList> resultRows(const std::vector<LevelReport> &reports, bool logX,
                                    Digits digits = Digits::Screen);

// The points table's headings and the text of a point's cell: the level,
// then value and F as the shortest decimals that read back as the singles
// the plot holds.
QStringList pointHeadings();
QString pointNumber(float v);

// The comparison of the levels under the table: one row per test (same
// distribution, same shape) with the levels compared, the statistic, its
// degrees of freedom and p; "－" where a test could not be formed.
QStringList comparisonHeadings();
std::vector<QStringList> comparisonRows(const LevelComparison &cmp, Digits digits = Digits::Screen);
// The note under it: why there is no test, or how to read p.
QString comparisonNote(const LevelComparison &cmp);

// The return levels of every level's line, a row a level and period: the
// level, the model (the level's own line, then the GEV fit when it was
// asked for), T, the return level and its bounds at the confidence in
// force ("－" where the fit has none).
QStringList returnLevelHeadings(const SharedState &s);
std::vector<QStringList> returnLevelRows(const std::vector<LevelReport> &reports,
                                         Digits digits = Digits::Screen);

// The GEV fit of every level it was asked for: the level, xi with its
// bounds, mu and sigma (of the value), the log-likelihood, the deviance of
// the straight line (xi = 0) with its p-value and what it says of the line.
QStringList gevHeadings(const SharedState &s);
std::vector<QStringList> gevRows(const std::vector<LevelReport> &reports, Digits digits = Digits::Screen);

// The failure modes of every level they were fitted for: a row a mode (the
// level, its name, its failures, m and eta on the logarithmic paper or
// alpha and u, the log-likelihood, the B-life and its bounds; a mode
// without a fit says why) and a row "系" with the system's B-life.
QStringList modeHeadings(const SharedState &s, bool logX);
std::vector<QStringList> modeRows(const std::vector<LevelReport> &reports, bool logX,
                                  Digits digits = Digits::Screen);

// The life families fitted to each level by maximum likelihood, in the
// order of their AICc ("分布の比較"): a row a level and family with its
// rank, name, threshold, mu and sigma (of x - gamma or ln(x - gamma); for
// the exponential gamma and theta), log-likelihood, AICc, BIC and
// Anderson-Darling; a family that could not be fitted says why.
struct LevelFits {
  int level = 0;
  std::vector<RankedFit> fits;
  std::vector<PaperPoint> points;  // the level's failures as life data
};
std::vector<LevelFits> levelFits(const std::vector<LevelReport> &reports, bool interval);
QStringList fitRankingHeadings();
std::vector<QStringList> fitRankingRows(const std::vector<LevelFits> &fits, Digits digits = Digits::Screen);

// A table as CSV: commas between fields, a field holding a comma, a quote
// or a line break quoted (its quotes doubled), CR LF after every line, in
// UTF-8 after a byte-order mark.
QByteArray csvBytes(const QStringList &headings, const std::vector<QStringList> &rows);

class ResultsDialog : public QDialog {
  Q_OBJECT
 public:
  ResultsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports, bool logX,
                QWidget *parent = nullptr);
  QTableWidget *table() const { return table_; }
  QTableView *pointsTable() const { return points_; }
  QTabWidget *tabs() const { return tabs_; }
  QTableWidget *comparisonTable() const { return comparison_; }
  QTableWidget *returnLevelTable() const { return returnLevels_; }
  // Only when the GEV fit was asked for.
  QTableWidget *gevTable() const { return gev_; }
  // Only when the failure modes were fitted.
  QTableWidget *modeTable() const { return modes_; }
  // "分布の比較", filled when its tab is first shown or copied.
  QTableWidget *fitTable() const { return fits_; }
  // "分布を描く...": the family of the row of 分布の比較 on its own paper
  // (FamilyDialog); false for a row without a fit.
  bool drawFamily(int row);
  // "用紙に描く": the fit of the row chosen to be drawn on the plot's own
  // paper, taken when the dialog closes; false for a row without a fit.
  bool useFamily(int row);
  const std::optional<FamilyFit> &chosenFit() const { return chosenFit_; }
  // "比較をコピー": the comparison as tab-separated lines.
  void copyComparison();
  // "クリップボードにコピー": the table on the tab shown.
  void copyToClipboard();
  // "CSV で保存...": the table on the tab shown, every digit, as a CSV file
  // in UTF-8 with a byte-order mark (so that spreadsheets read its
  // Japanese); true when a file was written.
  bool saveCsv();

 protected:
  // A change of language sets the headings, the texts of the rows and the
  // buttons again.
  void changeEvent(QEvent *event) override;

 private:
  void retranslate();
  // The headings and rows (every digit) of the table on the tab shown.
  std::pair<QStringList, std::vector<QStringList>> shownTable();
  const SharedState &s_;
  Prompts &prompts_;
  std::vector<LevelReport> reports_;
  bool logX_;
  Captions captions_{"velk::ResultsDialog"};
  QTableWidget *table_ = nullptr;
  QTableView *points_ = nullptr;
  QTableWidget *returnLevels_ = nullptr;
  QTableWidget *gev_ = nullptr;
  QTableWidget *modes_ = nullptr;
  QTableWidget *fits_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QTableWidget *comparison_ = nullptr;
  QLabel *comparisonNote_ = nullptr;
  LevelComparison levelComparison_;
  QString comparisonText_;
  // The comparison's widgets, and their texts in the language now in use.
  QWidget *comparisonPage();
  void showComparison();
  // The families' fits, made the first time they are needed (each level's
  // takes a moment on large levels).
  const std::vector<LevelFits> &fitRankings();
  std::optional<std::vector<LevelFits>> fitRankings_;
  void showFits();
  QPushButton *drawFamily_ = nullptr;
  QPushButton *useFamily_ = nullptr;
  std::optional<FamilyFit> chosenFit_;
  // The buttons draw only a fitted row of 分布の比較.
  void enableDrawFamily();
};

}  // namespace velk
