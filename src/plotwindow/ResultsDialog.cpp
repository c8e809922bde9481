/*
 * Turns the level reports of an analysis into tables of text and shows them on tabs, from which
 * they can be copied or saved as CSV. Free functions build headings and rows separately, and those
 * taking a Digits choice give short forms for the screen and fuller numbers for the clipboard and
 * the file. The constructor makes the widgets without texts and ends with retranslate(), which
 * fills them and runs again at a language change. Copying and saving both take the current tab's
 * content from shownTable(). The ranking of the life families is costlier, so it is fitted on
 * first demand, kept in fitRankings_ and reused for showing, drawing and copying.
 */
#include "plotwindow/ResultsDialog.h"

#include "core/DataFileWriter.h"
#include "core/NumberText.h"
#include "plotwindow/FamilyDialog.h"
#include "render/RegionPicture.h"
#include "render/ReportCells.h"
#include "ui/Scaffold.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velk {

namespace {

// The text of a cell that has no number. A free function has no tr() of its own, so the context is
// spelled out and the text shares the dialog's translations.
QString none() {
  return QCoreApplication::translate("velk::ResultsDialog", "－");
}

// Infinities and NaN never reach the pattern; they read as a missing number.
QString number(double v, QStringView pattern) {
  return std::isfinite(v) ? formatNumber(v, pattern) : none();
}

// A number to 9 significant digits, as velk-plot's report writes it: a
// single or a double read back from it differs in the last digit at most.
QString fullNumber(double v) {
  // The longest result, such as -1.23456789e-308, has 16 characters, so the buffer cannot cut a
  // number short. %g drops trailing zeros: 0.5 stays "0.5", and 1234.5678912 becomes "1234.56789".
  if (!std::isfinite(v)) return none();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return QString::fromLatin1(buf);
}

// A table that shows rows of texts: nothing in it is edited, the first
// `centred` columns are centred and the others right-aligned, and Tab
// leaves it for the tab bar and the buttons (the arrow keys move within).
void makeItems(QTableWidget *table, std::size_t rows, qsizetype columns, int centred) {
  // Every cell gets an item here because showRows() writes through item() without testing for
  // null. The table owns the items and deletes those that setItem() replaces, so this may run
  // again for another size.
  table->setRowCount(static_cast<int>(rows));
  table->setColumnCount(static_cast<int>(columns));
  for (int r = 0; r < table->rowCount(); ++r) {
    for (int c = 0; c < table->columnCount(); ++c) {
      auto *item = new QTableWidgetItem;
      item->setTextAlignment(c < centred ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, c, item);
    }
  }
}

// Only the counts are needed at this point. They must come from the same heading and row functions
// whose texts showRows() later puts in, or the texts will not fit the items.
QTableWidget *readOnlyTable(std::size_t rows, qsizetype columns, int centred, const char *name,
                            QWidget *parent) {
  auto *table = new QTableWidget(parent);
  table->setObjectName(QLatin1String(name));
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTabKeyNavigation(false);
  makeItems(table, rows, columns, centred);
  return table;
}

// The headings and the rows' texts into a table made for them, its
// columns as wide as their texts.
void showRows(QTableWidget *table, const QStringList &headings, const std::vector<QStringList> &rows) {
  // The table must already have an item for each text. The headings go in before the widths are
  // computed, since a column can be narrower in its numbers than in its heading.
  table->setHorizontalHeaderLabels(headings);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
      table->item(r, c)->setText(rows[static_cast<size_t>(r)][c]);
  }
  table->resizeColumnsToContents();
}

// What a copy button puts on the clipboard: the headings, then the rows
// with every digit a spreadsheet computes with; TAB between cells, CR LF
// after every line.
QString copyText(const QStringList &headings, const std::vector<QStringList> &fullRows) {
  // Headings A and B with one row 1 and 2 give "A TAB B CR LF 1 TAB 2 CR LF". Cells go in as they
  // are, without the quoting of csvBytes(), so a TAB inside a text would count as a column break.
  QString text = headings.join(u'\t') + QStringLiteral("\r\n");
  for (const QStringList &row : fullRows) text += row.join(u'\t') + QStringLiteral("\r\n");
  return text;
}

// A nonzero pRelation means that p is known only as a bound, and ad.p is then not read. Only at
// zero is ad.p itself a figure to print.
QString pValue(const AndersonDarling &ad) {
  if (ad.pRelation > 0) return QStringLiteral(">0.25");
  if (ad.pRelation < 0) return QStringLiteral("<0.01");
  return formatNumber(ad.p, u"#0.0000");
}

// The plotted points of every level, one row each, with the bounds of their
// F where beta-binomial bounds give them, formatted as they are asked for:
// a level of 10,000 points makes no 50,000 items.
class PointsModel : public QAbstractTableModel {
 public:
  // Copies what the cells need into one flat list, level after level, so the view's row number is
  // an index into rows_ and the reports are not consulted again.
  explicit PointsModel(const std::vector<LevelReport> &reports, QObject *parent)
      : QAbstractTableModel(parent), headings_(pointHeadings()) {
    for (const LevelReport &r : reports) {
      const RankBounds &bounds = r.analysis.rankBounds;
      for (size_t i = 0; i < r.plotted.size(); ++i) {
        const LevelReport::Point &p = r.plotted[i];
        Row row{r.level, p.value, p.F, false, 0, 0};
        // Bounds belong to points by position. With 10 plotted points and 8 bounds, the last two
        // rows stay unbounded and show "-" in both bound columns.
        if (bounds.ok && i < bounds.points.size()) {
          row.bounded = true;
          // Narrowed to single precision like the value and F, so that pointNumber() writes all of
          // a row's numbers by the same rule.
          row.lower = static_cast<float>(bounds.points[i].lowerF);
          row.upper = static_cast<float>(bounds.points[i].upperF);
        }
        rows_.push_back(row);
      }
    }
  }
  // A valid parent would ask for the children of a cell; a flat table has none, so both counts are
  // zero there.
  int rowCount(const QModelIndex &parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex &index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(index.column() == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    // Returning an empty QVariant for the remaining roles leaves fonts, colours and the rest to
    // the view's defaults.
    if (role != Qt::DisplayRole) return {};
    return cell(index.row(), index.column());
  }
  // The headings in the language now in use.
  void retranslate() {
    // The cells hold numbers or a hyphen, which read the same in every language, so only the
    // header is announced as changed.
    headings_ = pointHeadings();
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    return headings_[section];
  }
  // The row must lie within rows_; it is not tested here because data() passes valid indexes and
  // rows() counts up to the size. Columns 3 and 4 share the default branch, the lower bound first.
  QString cell(int row, int column) const {
    const Row &r = rows_[static_cast<size_t>(row)];
    switch (column) {
      case 0:
        return QString::number(r.level);
      case 1:
        return pointNumber(r.value);
      case 2:
        return pointNumber(r.F);
      default:
        return r.bounded ? pointNumber(column == 3 ? r.lower : r.upper) : QStringLiteral("-");
    }
  }
  const QStringList &headings() const { return headings_; }
  // The cells as the view shows them, with no Digits choice: pointNumber() already writes enough
  // digits to restore the float exactly.
  std::vector<QStringList> rows() const {
    std::vector<QStringList> out;
    out.reserve(rows_.size());
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
      out.push_back({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4)});
    return out;
  }

 private:
  // Has to agree with the number of texts in pointHeadings() and with the five cells that rows()
  // lists, as headerData() indexes headings_ up to this count.
  static constexpr int kColumns = 5;
  struct Row {
    int level;
    float value, F;
    bool bounded;
    float lower, upper;
  };
  QStringList headings_;
  std::vector<Row> rows_;
};

}  // namespace

// Builds the whole CSV file in memory, with CR LF after each line including the last.
QByteArray csvBytes(const QStringList &headings, const std::vector<QStringList> &rows) {
  const auto line = [](const QStringList &cells) {
    QStringList fields;
    for (const QString &c : cells) {
      // Only a cell containing a comma, a quote or a line break is quoted, with its own quotes
      // doubled: a,"b" becomes "a,""b""". The replacement works on a copy, as replace() changes
      // the string it is called on.
      const bool quoted = c.contains(u',') || c.contains(u'"') || c.contains(u'\n') || c.contains(u'\r');
      fields << (quoted ? u'"' + QString(c).replace(u'"', QStringLiteral("\"\"")) + u'"' : c);
    }
    return fields.join(u',') + QStringLiteral("\r\n");
  };
  QString text = line(headings);
  for (const QStringList &row : rows) text += line(row);
  // These three bytes are the UTF-8 byte order mark. Without it spreadsheets may read the file in
  // a local code page and garble the Japanese headings.
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// The order is that of the columns in PointsModel::cell(); a change here needs the same change
// there.
QStringList pointHeadings() {
  return {QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QCoreApplication::translate("velk::ResultsDialog", "値"), QStringLiteral("F"),
          QCoreApplication::translate("velk::ResultsDialog", "F 下限"),
          QCoreApplication::translate("velk::ResultsDialog", "F 上限")};
}

// Without a precision, to_chars() writes the shortest text that reads back as the same float, with
// a point in any locale. The float 0.1 gives "0.1", where fullNumber() would give "0.100000001".
// No terminating zero is written, so the length is taken from r.ptr.
QString pointNumber(float v) {
  std::array<char, 64> buf{};
  const std::to_chars_result r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return r.ec == std::errc() ? QString::fromLatin1(buf.data(), r.ptr - buf.data()) : none();
}

// One heading for each cell of resultRows(), in the same order. With a B-life of 10 and bounds of
// 95, the last B-life columns read "B10 下限(95%)" and "B10 上限(95%)".
QStringList resultHeadings(const SharedState &s, bool logX) {
  const QString b = QStringLiteral("B%1").arg(s.BLifePercent);
  const QString conf = QStringLiteral("%1%").arg(s.BoundsPercent);
  // The life families' papers give their location and scale (of ln t on
  // the logarithmic axis; the exponential's threshold and theta).
  const bool family = lifeFamilyPaper(s);
  // The two parameter columns change their names with the paper, and the life family is tested
  // before the axis. resultRows() makes the same choice from each report's own paperScale, so the
  // settings passed here must be those the reports were made with.
  return {
      QCoreApplication::translate("velk::ResultsDialog", "水準"),
      QCoreApplication::translate("velk::ResultsDialog", "手法"),
      QCoreApplication::translate("velk::ResultsDialog", "あてはめ"),
      QCoreApplication::translate("velk::ResultsDialog", "件数"),
      QCoreApplication::translate("velk::ResultsDialog", "故障"),
      QCoreApplication::translate("velk::ResultsDialog", "打切"),
      family ? QCoreApplication::translate("velk::ResultsDialog", "μ")
      : logX ? QCoreApplication::translate("velk::ResultsDialog", "ｍ")
             : QCoreApplication::translate("velk::ResultsDialog", "α"),
      family ? QCoreApplication::translate("velk::ResultsDialog", "σ")
      : logX ? QCoreApplication::translate("velk::ResultsDialog", "η")
             : QCoreApplication::translate("velk::ResultsDialog", "ｕ"),
      QCoreApplication::translate("velk::ResultsDialog", "平均"),
      QCoreApplication::translate("velk::ResultsDialog", "分散"),
      QCoreApplication::translate("velk::ResultsDialog", "ｒ"),
      QCoreApplication::translate("velk::ResultsDialog", "対数尤度"),
      b,
      QCoreApplication::translate("velk::ResultsDialog", "%1 下限(%2)").arg(b, conf),
      QCoreApplication::translate("velk::ResultsDialog", "%1 上限(%2)").arg(b, conf),
      QCoreApplication::translate("velk::ResultsDialog", "AD"),
      QCoreApplication::translate("velk::ResultsDialog", "p値"),
  };
}

// Gives one row per report, whether or not a fit came out, so the number of rows is the number of
// reports. Missing numbers become dashes and keep the later cells in their columns.
std::vector<QStringList> resultRows(const std::vector<LevelReport> &reports, bool logX, Digits digits) {
  // A number in the table's form for its column; "－" where there is none.
  const auto text = [digits](const ReportCell &c, QStringView pattern) {
    if (!c.isNumber()) return none();
    return digits == Digits::Full ? fullNumber(c.value) : number(c.value, pattern);
  };
  std::vector<QStringList> rows;
  for (const LevelReport &r : reports) {
    const LevelAnalysis &a = r.analysis;
    const LevelReportCells c = levelReportCells(r, logX);
    QStringList row;
    row << QString::number(r.level) << methodLetter(r.method)
        << (a.mleShown ? QCoreApplication::translate("velk::ResultsDialog", "最尤法")
                       : QCoreApplication::translate("velk::ResultsDialog", "最小二乗法"));
    row << QString::number(a.items) << QString::number(a.failures) << QString::number(a.censored);
    // This follows the order of the test in resultHeadings(): the family's location and scale
    // first, otherwise shape and scale on a logarithmic axis, or alpha and u on a linear one.
    if (isLifeFamily(a.setup.paperScale)) {
      row << text(c.mu, u"0.0000E+#0") << text(c.sigma, u"0.0000E+#0");
    } else {
      row << text(logX ? c.shape : c.alpha, u"0.000E+#0") << text(logX ? c.scale : c.u, u"0.0000E+#0");
    }
    row << text(c.mean, u"0.0000E+#0") << text(c.variance, u"0.0000E+#0") << text(c.r, u"#0.0000");
    row << text(c.logLikelihood, u"#0.0000") << text(c.blife, u"0.0000E+#0")
        << text(c.blifeLower, u"0.0000E+#0") << text(c.blifeUpper, u"0.0000E+#0") << text(c.ad, u"#0.0000");
    // Only a p-value known as a figure can be given in full digits. A bound stays ">0.25" or
    // "<0.01" even in the copy, because ad.p would claim a precision the test does not have.
    const bool exactP = c.adP.isNumber() && a.ad.pRelation == 0;
    row << (exactP && digits == Digits::Full ? fullNumber(a.ad.p) : c.adP.isNumber() ? pValue(a.ad) : none());
    rows.push_back(row);
  }
  return rows;
}

QStringList returnLevelHeadings(const SharedState &s) {
  const QString conf = QStringLiteral("%1%").arg(s.BoundsPercent);
  return {QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QCoreApplication::translate("velk::ResultsDialog", "モデル"),
          QStringLiteral("T"),
          QCoreApplication::translate("velk::ResultsDialog", "再現レベル"),
          QCoreApplication::translate("velk::ResultsDialog", "下限(%1)").arg(conf),
          QCoreApplication::translate("velk::ResultsDialog", "上限(%1)").arg(conf)};
}

// A report contributes as many rows as returnLevelCells() gives for it, perhaps none, so rows here
// do not correspond to reports by index. The period is written by fullNumber() on the screen too,
// which keeps 100 as "100" instead of an exponent form.
std::vector<QStringList> returnLevelRows(const std::vector<LevelReport> &reports, Digits digits) {
  const auto text = [digits](const ReportCell &c) {
    if (!c.isNumber()) return none();
    return digits == Digits::Full ? fullNumber(c.value) : number(c.value, u"0.0000E+#0");
  };
  std::vector<QStringList> rows;
  for (const LevelReport &r : reports) {
    for (const ReturnLevelCells &c : returnLevelCells(r)) {
      rows.push_back(
          {QString::number(r.level),
           c.gev ? QStringLiteral("GEV") : QCoreApplication::translate("velk::ResultsDialog", "直線"),
           fullNumber(c.period), text(c.level), text(c.lower), text(c.upper)});
    }
  }
  return rows;
}

QStringList gevHeadings(const SharedState &s) {
  const QString conf = QStringLiteral("%1%").arg(s.BoundsPercent);
  return {QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QStringLiteral("ξ"),
          QCoreApplication::translate("velk::ResultsDialog", "ξ 下限(%1)").arg(conf),
          QCoreApplication::translate("velk::ResultsDialog", "ξ 上限(%1)").arg(conf),
          QStringLiteral("μ"),
          QStringLiteral("σ"),
          QCoreApplication::translate("velk::ResultsDialog", "対数尤度"),
          QCoreApplication::translate("velk::ResultsDialog", "逸脱度 (ξ = 0)"),
          QCoreApplication::translate("velk::ResultsDialog", "p値"),
          QCoreApplication::translate("velk::ResultsDialog", "直線 (ξ = 0)")};
}

std::vector<QStringList> gevRows(const std::vector<LevelReport> &reports, Digits digits) {
  const auto text = [digits](const ReportCell &c, QStringView pattern) {
    if (!c.isNumber()) return none();
    return digits == Digits::Full ? fullNumber(c.value) : number(c.value, pattern);
  };
  std::vector<QStringList> rows;
  for (const LevelReport &r : reports) {
    // Reports without a GEV request are left out, so the table can have fewer rows than there are
    // levels.
    if (!r.analysis.gevAsked) continue;
    // A refused fit still gets its row, with the reason in the last column where a verdict would
    // stand. The comparison is strict: p = 0.049 reads as rejected, while exactly 0.05 does not.
    const GevCells g = gevCells(r);
    QStringList row{QString::number(r.level)};
    row << text(g.xi, u"#0.0000") << text(g.xiLower, u"#0.0000") << text(g.xiUpper, u"#0.0000")
        << text(g.mu, u"0.0000E+#0") << text(g.sigma, u"0.0000E+#0") << text(g.logLikelihood, u"#0.0000")
        << text(g.deviance, u"#0.0000") << text(g.p, u"#0.0000");
    // At 5 %: a p-value below it rejects the straight line of the paper.
    row << (!g.ok ? gevRefusalText(r.analysis.gev.refusal)
            : r.analysis.gev.pValue < 0.05
                ? QCoreApplication::translate("velk::ResultsDialog", "棄却 (5%)")
                : QCoreApplication::translate("velk::ResultsDialog", "棄却せず (5%)"));
    rows.push_back(row);
  }
  return rows;
}

// Levels that were not analysed are skipped. The data points are stored beside the fits, so that
// drawFamily() can later draw a fit together with the data of its level.
std::vector<LevelFits> levelFits(const std::vector<LevelReport> &reports, bool interval) {
  std::vector<LevelFits> out;
  for (const LevelReport &r : reports) {
    if (r.analysed)
      out.push_back({r.level, rankFits(r.valueRows(), interval), lifeDataPoints(r.valueRows())});
  }
  return out;
}

// The note has to remain the last column: showFits() finds it by the heading count and aligns it
// to the left.
QStringList fitRankingHeadings() {
  return {QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QCoreApplication::translate("velk::ResultsDialog", "順位"),
          QCoreApplication::translate("velk::ResultsDialog", "分布"),
          QStringLiteral("γ"),
          QStringLiteral("μ"),
          QStringLiteral("σ"),
          QCoreApplication::translate("velk::ResultsDialog", "対数尤度"),
          QStringLiteral("AICc"),
          QStringLiteral("BIC"),
          QStringLiteral("AD"),
          QCoreApplication::translate("velk::ResultsDialog", "注記")};
}

std::vector<QStringList> fitRankingRows(const std::vector<LevelFits> &fits, Digits digits) {
  // Existence is passed separately because it differs by column: the threshold depends on the
  // family, and AICc and AD have flags of their own, apart from whether the fit succeeded.
  const auto text = [digits](bool exists, double v, QStringView pattern) {
    if (!exists) return none();
    return digits == Digits::Full ? fullNumber(v) : number(v, pattern);
  };
  std::vector<QStringList> rows;
  for (const LevelFits &level : fits) {
    // Every fit gives exactly one row, refused ones included. fitOfRow() counts on this to find
    // the fit behind a table row, so skipping or sorting rows here alone would make the buttons
    // act on the wrong fit.
    for (const RankedFit &f : level.fits) {
      const bool ok = f.fit.ok;
      QStringList row{QString::number(level.level), f.rank > 0 ? QString::number(f.rank) : none(),
                      familyName(f.fit.model)};
      // A refused fit leaves its parameters as dashes and explains itself in the note, which is
      // empty for a successful one.
      row << text(ok && showsThreshold(f.fit.model), f.fit.gamma, u"0.0000E+#0")
          << text(ok, f.fit.mu, u"0.0000E+#0") << text(ok, f.fit.sigma, u"0.0000E+#0")
          << text(ok, f.fit.logLikelihood, u"#0.0000") << text(f.hasAicc, f.aicc, u"#0.0000")
          << text(ok, f.bic, u"#0.0000") << text(f.hasAd, f.ad, u"#0.0000")
          << (ok ? QString() : familyRefusalText(f.fit.refusal));
      rows.push_back(row);
    }
  }
  return rows;
}

// The parameter names depend on the axis alone here, with no case for the life families, and
// modeRows() chooses its values in the same way.
QStringList modeHeadings(const SharedState &s, bool logX) {
  const QString conf = QStringLiteral("%1%").arg(s.BoundsPercent);
  const QString b = QStringLiteral("B%1").arg(s.BLifePercent);
  return {QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QCoreApplication::translate("velk::ResultsDialog", "故障モード"),
          QCoreApplication::translate("velk::ResultsDialog", "故障数"),
          logX ? QCoreApplication::translate("velk::ResultsDialog", "ｍ")
               : QCoreApplication::translate("velk::ResultsDialog", "α"),
          logX ? QCoreApplication::translate("velk::ResultsDialog", "η")
               : QCoreApplication::translate("velk::ResultsDialog", "ｕ"),
          QCoreApplication::translate("velk::ResultsDialog", "対数尤度"),
          b,
          QCoreApplication::translate("velk::ResultsDialog", "%1 下限(%2)").arg(b, conf),
          QCoreApplication::translate("velk::ResultsDialog", "%1 上限(%2)").arg(b, conf)};
}

// For each report with modes fitted, lists the modes and then one row for the system they form
// together. Two modes therefore give three rows.
std::vector<QStringList> modeRows(const std::vector<LevelReport> &reports, bool logX, Digits digits) {
  // The finiteness test stands before the choice of digits, so a value that exists but is infinite
  // or NaN is a dash in both forms.
  const auto text = [digits](bool exists, double v, QStringView pattern) {
    if (!exists || !std::isfinite(v)) return none();
    return digits == Digits::Full ? fullNumber(v) : number(v, pattern);
  };
  std::vector<QStringList> rows;
  for (const LevelReport &r : reports) {
    if (!r.analysis.modesAsked) continue;
    const FailureModes &modes = r.analysis.modes;
    for (const ModeFit &m : modes.modes) {
      const bool ok = m.fit.ok;
      const Percentile &b = m.blife;
      // A bound needs both its calculation and a closed end. With lowerOpen set, the lower cell is
      // a dash while the upper one can still hold a number. The order of cells matters below too,
      // where index 3 is the first parameter column.
      rows.push_back({QString::number(r.level), m.name, QString::number(m.failures),
                      text(ok, logX ? m.values.shape : m.values.alpha, u"0.000E+#0"),
                      text(ok, logX ? m.values.scale : m.values.u, u"0.0000E+#0"),
                      text(ok, m.fit.logLikelihood, u"#0.0000"), text(b.ok, b.value, u"0.0000E+#0"),
                      text(m.blifeBounds && !b.lowerOpen, b.lower, u"0.0000E+#0"),
                      text(m.blifeBounds && !b.upperOpen, b.upper, u"0.0000E+#0")});
      // A mode without a fit says why in place of its numbers.
      if (!ok) rows.back()[3] = mlRefusalText(m.fit.refusal);
    }
    // Only the B-life is given for the system; the other columns are dashes so that the row keeps
    // its nine cells. The row is present even if the system could not be formed, and then its
    // B-life is a dash as well.
    rows.push_back({QString::number(r.level), QCoreApplication::translate("velk::ResultsDialog", "系"),
                    none(), none(), none(), none(),
                    text(modes.systemFormed, modes.systemBLife.value, u"0.0000E+#0"), none(), none()});
  }
  return rows;
}

QStringList comparisonHeadings() {
  return {QCoreApplication::translate("velk::ResultsDialog", "検定"),
          QCoreApplication::translate("velk::ResultsDialog", "水準"),
          QCoreApplication::translate("velk::ResultsDialog", "統計量"),
          QCoreApplication::translate("velk::ResultsDialog", "自由度"),
          QCoreApplication::translate("velk::ResultsDialog", "p値")};
}

// Always gives two rows, so the table sized once in comparisonPage() fits whatever the tests
// yield. Both rows name the same levels, for example "1,2,3".
std::vector<QStringList> comparisonRows(const LevelComparison &cmp, Digits digits) {
  const auto text = [digits](double v) {
    return digits == Digits::Full ? fullNumber(v) : formatNumber(v, u"#0.0000");
  };
  QStringList levels;
  for (const int level : cmp.levels) levels << QString::number(level);
  const QString levelText = levels.isEmpty() ? none() : levels.join(u',');
  // The names are only marked for translation here and translated in the loop, because the array
  // holds plain character pointers. The pointers to the tests refer into cmp and are used only
  // during this call.
  const std::pair<const char *, const LevelTest *> tests[] = {
      {QT_TRANSLATE_NOOP("velk::ResultsDialog", "同じ分布"), &cmp.sameDistribution},
      {QT_TRANSLATE_NOOP("velk::ResultsDialog", "同じ形状"), &cmp.sameShape}};
  std::vector<QStringList> rows;
  for (const auto &[name, t] : tests) {
    QStringList row{QCoreApplication::translate("velk::ResultsDialog", name), levelText};
    if (t->ok) {
      row << text(t->statistic) << QString::number(t->df) << text(t->p);
    } else {
      // Three dashes stand for the statistic, the degrees of freedom and p, keeping the row at
      // five cells.
      row << none() << none() << none();
    }
    rows.push_back(row);
  }
  return rows;
}

// Differing thresholds are reported before the number of levels is looked at, so that reason wins
// when both apply. The reading advice appears only if at least two levels can be compared.
QString comparisonNote(const LevelComparison &cmp) {
  if (cmp.thresholdsDiffer) {
    return QCoreApplication::translate("velk::ResultsDialog",
                                       "水準ごとにしきい値が違うため、水準を比較できません。");
  }
  if (cmp.levels.size() < 2) {
    return QCoreApplication::translate("velk::ResultsDialog",
                                       "最尤法で当てはめた水準が 2 つ以上ないため、水準を比較できません。");
  }
  return QCoreApplication::translate(
      "velk::ResultsDialog",
      "尤度比検定。p値が小さい (例えば 0.05 未満) ほど、水準の違いは偶然では説明しにくくなります。");
}

// Builds the widgets without their texts. levelComparison_ must be set before the call, since the
// table takes its size from it; showComparison() later fills the table and the note.
QWidget *ResultsDialog::comparisonPage() {
  auto *page = new QWidget(this);
  auto *title = captions_.add(new QLabel(page), QT_TR_NOOP("水準の比較"));
  comparison_ =
      readOnlyTable(comparisonRows(levelComparison_).size(), comparisonHeadings().size(), 2, "Table3", page);
  auto *note = new QLabel(page);
  note->setObjectName(QStringLiteral("Label1"));
  note->setWordWrap(true);
  comparisonNote_ = note;
  auto *copy = captions_.add(new QPushButton(page), QT_TR_NOOP("比較をコピー"));
  copy->setObjectName(QStringLiteral("Command3"));
  connect(copy, &QPushButton::clicked, this, &ResultsDialog::copyComparison);
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title);
  auto *row = new QHBoxLayout;
  row->addWidget(comparison_);
  row->addWidget(copy, 0, Qt::AlignTop);
  row->addStretch();
  layout->addLayout(row);
  layout->addWidget(note);
  return page;
}

// Prepares the clipboard text together with the screen, so both are in the same language. It has
// to run after each language change.
void ResultsDialog::showComparison() {
  // The copy carries every digit a spreadsheet computes with; the screen
  // keeps its number forms.
  comparisonText_ = copyText(comparisonHeadings(), comparisonRows(levelComparison_, Digits::Full));
  // This must come before the size is fixed, because it sets the column widths that the header's
  // length() adds up. The vertical header is hidden but still knows the row heights.
  showRows(comparison_, comparisonHeadings(), comparisonRows(levelComparison_));
  // Exactly as large as its cells: no empty band beside the last column.
  comparison_->setFixedSize(comparison_->horizontalHeader()->length() + 2 * comparison_->frameWidth() + 2,
                            comparison_->horizontalHeader()->sizeHint().height() +
                                comparison_->verticalHeader()->length() + 2 * comparison_->frameWidth() + 2);
  comparisonNote_->setText(comparisonNote(levelComparison_));
}

// The comparison needs its own button because shownTable() returns only the level table for this
// tab.
void ResultsDialog::copyComparison() {
  prompts_.setClipboardText(comparisonText_);
}

// Creates all the widgets, then the connections and layouts, and leaves nearly all texts to
// retranslate() at the end. Rows are built here just to be counted.
ResultsDialog::ResultsDialog(const SharedState &s, Prompts &prompts, const std::vector<LevelReport> &reports,
                             bool logX, QWidget *parent)
    : QDialog(parent), s_(s), prompts_(prompts), reports_(reports), logX_(logX) {
  setObjectName(QStringLiteral("ResultsDialog"));
  setWindowTitle(s.AppTitle);
  table_ = readOnlyTable(resultRows(reports, logX).size(), resultHeadings(s, logX).size(), 3, "Table1", this);

  // The points on a second tab, with the same copy button.
  points_ = new QTableView(this);
  points_->setObjectName(QStringLiteral("Table2"));
  // A view does not own its model, so the model is made a child of the view and is deleted with
  // it.
  points_->setModel(new PointsModel(reports_, points_));
  points_->verticalHeader()->hide();
  points_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves a table for the tab bar and the buttons; the arrow keys move
  // within it.
  points_->setTabKeyNavigation(false);
  // One fixed height for all rows, the font's height plus 6 pixels, spares the view from measuring
  // thousands of them.
  points_->verticalHeader()->setDefaultSectionSize(points_->fontMetrics().height() + 6);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("TabStrip1"));
  // The comparison of the levels under the level table, on the same tab.
  levelComparison_ = compareReportedLevels(reports);
  auto *resultsPage = new QWidget(this);
  auto *resultsLayout = new QVBoxLayout(resultsPage);
  resultsLayout->addWidget(table_);
  resultsLayout->addWidget(comparisonPage());
  // The first three tabs are present in every case and retranslate() names them by the indexes 0
  // to 2, so their order matters. Later tabs are optional or follow optional ones and are looked
  // up by widget.
  tabs_->addTab(resultsPage, QString());
  tabs_->addTab(points_, QString());
  // The return levels on a third tab.
  returnLevels_ =
      readOnlyTable(returnLevelRows(reports).size(), returnLevelHeadings(s).size(), 2, "Table4", this);
  tabs_->addTab(returnLevels_, QString());
  // The GEV fits on a fourth, when they were asked for.
  if (s.GevShown) {
    gev_ = readOnlyTable(gevRows(reports).size(), gevHeadings(s).size(), 1, "Table5", this);
    tabs_->addTab(gev_, QString());
  }
  // The failure modes on the next, when they were fitted.
  if (std::any_of(reports.begin(), reports.end(),
                  [](const LevelReport &r) { return r.analysis.modesAsked; })) {
    modes_ = readOnlyTable(modeRows(reports, logX).size(), modeHeadings(s, logX).size(), 2, "Table6", this);
    tabs_->addTab(modes_, QString());
  }

  // The life families compared on the last tab, fitted when it is first
  // shown.
  fits_ = readOnlyTable(0, 0, 0, "Table7", this);
  tabs_->addTab(fits_, QString());
  // Connected only after the tabs are in place. Adding the first tab already changes the current
  // one, and the handler uses buttons that are created further down.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (tabs_->currentWidget() == fits_ && !fitRankings_) showFits();
    enableDrawFamily();
  });
  connect(fits_, &QTableWidget::currentCellChanged, this, &ResultsDialog::enableDrawFamily);
  // A double click can land on a row whose fit was refused, so drawFamily() checks the row itself
  // and does not rely on the button being disabled.
  connect(fits_, &QTableWidget::cellDoubleClicked, this, [this](int row) { drawFamily(row); });
  drawFamily_ = captions_.add(new QPushButton(this), QT_TR_NOOP("分布を描く(&D)..."));
  drawFamily_->setObjectName(QStringLiteral("Command5"));
  connect(drawFamily_, &QPushButton::clicked, this, [this] { drawFamily(fits_->currentRow()); });
  useFamily_ = captions_.add(new QPushButton(this), QT_TR_NOOP("用紙に描く(&U)"));
  useFamily_->setObjectName(QStringLiteral("Command6"));
  connect(useFamily_, &QPushButton::clicked, this, [this] { useFamily(fits_->currentRow()); });

  auto *copy = captions_.add(new QPushButton(this), QT_TR_NOOP("クリップボードにコピー"));
  copy->setObjectName(QStringLiteral("Command1"));
  auto *close = captions_.add(new QPushButton(this), QT_TR_NOOP("閉じる"));
  close->setObjectName(QStringLiteral("Command2"));
  close->setDefault(true);
  auto *csv = captions_.add(new QPushButton(this), QT_TR_NOOP("CSV で保存..."));
  csv->setObjectName(QStringLiteral("Command4"));
  connect(copy, &QPushButton::clicked, this, &ResultsDialog::copyToClipboard);
  connect(csv, &QPushButton::clicked, this, &ResultsDialog::saveCsv);
  // Closing accepts the dialog just as useFamily() does, so the result code alone does not tell
  // whether a fit was chosen.
  connect(close, &QPushButton::clicked, this, &ResultsDialog::accept);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(drawFamily_);
  buttons->addWidget(useFamily_);
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(csv);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  // Has to be last: it writes into the tables, tabs and captions made above and measures the
  // finished layout.
  retranslate();
}

// Writes every text anew in the current language and then fits the sizes to it, since translated
// headings change the column widths.
void ResultsDialog::retranslate() {
  captions_.retranslate();
  tabs_->setTabText(0, tr("結果"));
  tabs_->setTabText(1, tr("打点"));
  tabs_->setTabText(2, tr("再現レベル"));
  showRows(table_, resultHeadings(s_, logX_), resultRows(reports_, logX_));
  showComparison();
  // The cast holds because the constructor gives this view a PointsModel and nothing here replaces
  // it.
  static_cast<PointsModel *>(points_->model())->retranslate();
  points_->resizeColumnsToContents();
  showRows(returnLevels_, returnLevelHeadings(s_), returnLevelRows(reports_));
  if (gev_) {
    tabs_->setTabText(tabs_->indexOf(gev_), tr("GEV"));
    showRows(gev_, gevHeadings(s_), gevRows(reports_));
  }
  if (modes_) {
    tabs_->setTabText(tabs_->indexOf(modes_), tr("故障モード"));
    showRows(modes_, modeHeadings(s_, logX_), modeRows(reports_, logX_));
  }
  tabs_->setTabText(tabs_->indexOf(fits_), tr("分布の比較"));
  // Only a ranking that already exists is shown again, so a language change does not start the
  // fitting for a tab not yet opened.
  if (fitRankings_) showFits();

  // Large enough to show the whole table without scrolling, as far as the
  // screen allows.
  const QMargins m = layout()->contentsMargins();
  // The header lengths are the sums of column widths and row heights, so they are read only after
  // showRows() has filled the table. The minimum is capped, and a larger table scrolls.
  const int tableWidth = table_->horizontalHeader()->length() + 2 * table_->frameWidth() + 4;
  const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                          table_->verticalHeader()->length() + 2 * table_->frameWidth() + 4;
  table_->setMinimumSize(std::min(tableWidth, twips(16000, this)), std::min(tableHeight, twips(8000, this)));
  // Room for a screenful of points on their tab.
  points_->setMinimumSize(std::min(table_->minimumWidth(), twips(16000, this)), twips(3600, this));
  resize(table_->minimumWidth() + 2 * tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + m.left() +
             m.right() + 8,
         sizeHint().height());
}

// The base class handles the event first. Qt sends LanguageChange when a translator is installed
// or removed.
void ResultsDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

// Fits on the first call and afterwards returns the stored result. The reference points into the
// dialog, and the pointers that fitOfRow() takes from it stay good because the ranking is not
// replaced once set.
const std::vector<LevelFits> &ResultsDialog::fitRankings() {
  if (!fitRankings_) {
    // Override cursors form a stack, so each one set needs its restore; otherwise the wait cursor
    // would stay for the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    fitRankings_ = levelFits(reports_, s_.DataFormat == DataFormatCode::Interval);
    QGuiApplication::restoreOverrideCursor();
  }
  return *fitRankings_;
}

void ResultsDialog::showFits() {
  const std::vector<QStringList> rows = fitRankingRows(fitRankings());
  const QStringList headings = fitRankingHeadings();
  // The table starts with no rows, so the items are made at the first showing. At a language
  // change the count is unchanged and only texts are replaced, which keeps the selection.
  if (fits_->rowCount() != static_cast<int>(rows.size())) {
    makeItems(fits_, rows.size(), headings.size(), 3);
    // The note reads from the left.
    for (int r = 0; r < fits_->rowCount(); ++r)
      fits_->item(r, static_cast<int>(headings.size()) - 1)
          ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  showRows(fits_, headings, rows);
  // The first row current, so that 分布を描く draws the best fit at once.
  if (fits_->currentRow() < 0 && fits_->rowCount() > 0) fits_->setCurrentCell(0, 0);
  // Called directly as well, because a current row that did not move sends no signal to update the
  // buttons.
  enableDrawFamily();
}

namespace {

// The fit of a row of 分布の比較 and its level, in the rows' order.
std::pair<const LevelFits *, const RankedFit *> fitOfRow(const std::vector<LevelFits> &levels, int row) {
  // Walks the levels and takes each one's fit count off the row. With 5 and 4 fits, row 7 becomes
  // 2 in the second level, its third fit. A negative row, meaning no current cell, matches nowhere
  // and ends in the null pair, as does a row past the end.
  for (const LevelFits &l : levels) {
    if (row >= 0 && row < static_cast<int>(l.fits.size())) return {&l, &l.fits[static_cast<size_t>(row)]};
    row -= static_cast<int>(l.fits.size());
  }
  return {nullptr, nullptr};
}

}  // namespace

// Looks at the stored ranking directly and not through fitRankings(), which would start the
// fitting merely because another tab was selected. Both buttons need the ranking's tab in front
// and a current row with a successful fit.
void ResultsDialog::enableDrawFamily() {
  const bool shown = tabs_->currentWidget() == fits_ && fitRankings_;
  const RankedFit *f = shown ? fitOfRow(*fitRankings_, fits_->currentRow()).second : nullptr;
  drawFamily_->setEnabled(f && f->fit.ok);
  useFamily_->setEnabled(f && f->fit.ok);
}

// Copies the fit into chosenFit_ before accepting, so it is in place when the caller sees the
// dialog close. A row without a usable fit changes nothing and leaves the dialog open.
bool ResultsDialog::useFamily(int row) {
  const auto [level, f] = fitOfRow(fitRankings(), row);
  if (!f || !f->fit.ok) return false;
  chosenFit_ = f->fit;
  accept();
  return true;
}

// Returns false without opening anything if the row has no usable fit. Otherwise exec() blocks
// until the drawing is closed, so the fit and points passed to it outlive the dialog.
bool ResultsDialog::drawFamily(int row) {
  const auto [level, f] = fitOfRow(fitRankings(), row);
  if (!f || !f->fit.ok) return false;
  FamilyDialog d(s_, prompts_, level->level, level->points, f->fit, this);
  d.exec();
  return true;
}

// The single place that says what copying and saving take; a new tab needs a branch here, or it
// falls through to the level table. Tables with a Digits choice are rebuilt in full digits, not
// read back from their rounded cells.
std::pair<QStringList, std::vector<QStringList>> ResultsDialog::shownTable() {
  const QWidget *tab = tabs_->currentWidget();
  if (tab == points_) {
    const auto *model = static_cast<const PointsModel *>(points_->model());
    return {model->headings(), model->rows()};
  }
  if (tab == returnLevels_) return {returnLevelHeadings(s_), returnLevelRows(reports_, Digits::Full)};
  if (gev_ && tab == gev_) return {gevHeadings(s_), gevRows(reports_, Digits::Full)};
  if (modes_ && tab == modes_) return {modeHeadings(s_, logX_), modeRows(reports_, logX_, Digits::Full)};
  if (tab == fits_) {
    return {fitRankingHeadings(), fitRankingRows(fitRankings(), Digits::Full)};
  }
  return {resultHeadings(s_, logX_), resultRows(reports_, logX_, Digits::Full)};
}

// Returns true only when the file has been written; a cancelled choice, a declined overwrite and a
// failed save all give false.
bool ResultsDialog::saveCsv() {
  const Prompts::SaveChoice choice = prompts_.saveFileAs(tr("CSV(*.csv)|*.csv|全て(*.*)|*.*"));
  if (choice.name.isEmpty()) return false;
  QString path = choice.name;
  // The CSV type gives a name without an ending its own; that is another
  // name, which may be taken.
  if (choice.type == 1 && QFileInfo(path).suffix().isEmpty()) {
    path += QStringLiteral(".csv");
    if (QFileInfo::exists(path) &&
        !prompts_.confirm(tr("%1 は既に存在します。\n上書きしますか？").arg(QFileInfo(path).fileName()),
                          s_.AppTitle, Prompts::Icon::Warning)) {
      return false;
    }
  }
  // The table is built only once the path is settled, so a cancelled save costs no formatting.
  const auto [headings, rows] = shownTable();
  if (const Status saved = saveDataFile(path, csvBytes(headings, rows)); !saved) {
    prompts_.message(tr("CSV ファイルを保存できませんでした。\n%1").arg(saved.message()), s_.AppTitle,
                     Prompts::Icon::Warning);
    return false;
  }
  return true;
}

// Takes the same headings and rows as saveCsv(), differing only in the separators and quoting.
void ResultsDialog::copyToClipboard() {
  const auto [headings, rows] = shownTable();
  prompts_.setClipboardText(copyText(headings, rows));
}

}  // namespace velk
