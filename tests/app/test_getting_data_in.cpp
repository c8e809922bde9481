// Getting data in and reading the sheet, through the program as main
// builds it (the real windows, Qt's own boxes answered by a DialogPlayer):
// values are never guessed, a paste never drops rows without a question,
// Ctrl+V pastes rows as a spreadsheet user expects, and the sheet says what
// it shows.

#include "../analysis/ReferenceData.h"
#include "RunningProgram.h"
#include "TestState.h"
#include "VectorProbe.h"
#include "core/NumberText.h"
#include "core/Project.h"
#include "entry/CsvImportDialog.h"
#include "entry/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QUrl>

#include <cstdio>

#include <gtest/gtest.h>

using namespace velk;
using test::DialogPlayer;

namespace {

using Program = test::RunningProgram;

using velk::test::qs;

QPushButton *button(QWidget *w, const char *name) {
  return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The settings screen committed as it stands.
void commit(Program &p) {
  button(p.settings(), "Command1")->click();
  ASSERT_TRUE(p.entry() && p.entry()->isVisible());
  // The window's shortcuts (Ctrl+V, Ctrl+Z) work in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
}

void typeRow(Program &p, std::initializer_list<const char *> cells) {
  for (const char *c : cells) {
    p.entry()->entryBox()->selectAll();
    QTest::keyClicks(p.entry()->entryBox(), QString::fromUtf8(c));
    QTest::keyClick(p.entry()->entryBox(), Qt::Key_Return);
  }
}

// A key with Ctrl on the data-entry screen's entry box, once the screen is
// active again (a box it showed has closed; the offscreen platform has no
// window manager to give the focus back): its shortcuts work there.
void ctrlKey(Program &p, Qt::Key key) {
  p.entry()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
  QTest::keyClick(p.entry()->entryBox(), key, Qt::ControlModifier);
}

// Rows 1..n of the current level, cells joined by "|".
QStringList rowsOf(Program &p, int level, int n) {
  const GridModel &m = p.entry()->grid(level)->model();
  QStringList rows;
  for (int r = 1; r <= n; ++r) {
    QStringList cells;
    for (int c = 1; c < m.Cols(); ++c) cells << m.cell(r, c);
    rows << cells.join(u'|');
  }
  return rows;
}

// A spreadsheet's CSV file dropped on the data-entry screen: the dialog
// shows it read, the columns are mapped, a design column gives three
// levels, a question names them, and the import is one undo step; a daily
// series read through the menu becomes its annual maxima.
TEST(GettingDataIn, ACsvFileBecomesLevelsAndADailySeriesItsAnnualMaxima) {
  Program p(Language::Japanese);
  p.commit(2, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(p.entry()));
  typeRow(p, {"10", ""});
  const QString designs = p.dir.filePath(QStringLiteral("designs.csv"));
  {
    QFile f(designs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "\xEF\xBB\xBF"
        "unit;hours;status;design\r\n1;152,5;failed;A\r\n2;250;suspended;B\r\n3;310;failed;A\r\n"
        "4;95;failed;C\r\n5;420;failed;B\r\n");
  }
  QStringList summary;
  p.user.answers = {[&summary](QDialog &d) {
                      auto *csv = qobject_cast<CsvImportDialog *>(&d);
                      ASSERT_NE(csv, nullptr);
                      EXPECT_EQ(csv->separator()->currentIndex(), 1);
                      EXPECT_TRUE(csv->decimalComma()->isChecked());
                      // Guessed from the first rows: the hours (not the unit
                      // numbers), the status words, the few designs.
                      EXPECT_EQ(csv->role(0)->currentText(), QStringLiteral("hours"));
                      EXPECT_EQ(csv->role(3)->currentText(), QStringLiteral("status"));
                      EXPECT_EQ(csv->role(4)->currentText(), QStringLiteral("design"));
                      summary = csv->summary()->toPlainText().split(u'\n');
                      ASSERT_TRUE(csv->okButton()->isEnabled());
                      csv->okButton()->click();
                    },
                    DialogPlayer::ok()};
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(designs)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p.entry(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p.entry(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  // The file opens once the drop is over.
  for (int wait = 0; wait < 250 && p.user.seen.size() < 2; ++wait) QTest::qWait(20);
  EXPECT_EQ(p.s->LevelCount, 3);
  EXPECT_EQ(summary, QStringList({QStringLiteral("データ形式 2"), QStringLiteral("水準1 = A: 2 行"),
                                  QStringLiteral("水準2 = B: 2 行"), QStringLiteral("水準3 = C: 1 行")}));
  ASSERT_EQ(p.user.seen.size(), 2u);
  EXPECT_TRUE(p.user.seen[1].text.contains(QStringLiteral("水準1 (A)、水準2 (B)、水準3 (C)")))
      << p.user.seen[1].text.toStdString();
  EXPECT_EQ(p.s->DataFormat, 2);
  EXPECT_EQ(rowsOf(p, 1, 3),
            QStringList({QStringLiteral("152.5|x"), QStringLiteral("310|x"), QStringLiteral("|")}));
  EXPECT_EQ(rowsOf(p, 2, 2), QStringList({QStringLiteral("250|o"), QStringLiteral("420|x")}));
  EXPECT_EQ(p.entry()->tabStrip()->count(), 3);

  // One step puts the level, the level count and the format back.
  auto *undo = p.entry()->findChild<QAction *>(QStringLiteral("mnuUndo"));
  EXPECT_EQ(undo->text(), qs(u"元に戻す(&U)：CSV の読み込み"));
  undo->trigger();
  EXPECT_EQ(p.s->LevelCount, 1);
  EXPECT_EQ(rowsOf(p, 1, 2), QStringList({QStringLiteral("10|x"), QStringLiteral("|")}));
  EXPECT_EQ(p.entry()->tabStrip()->count(), 1);

  // ファイル → CSV を読み込む: a daily series, its largest value a year.
  const QString daily = p.dir.filePath(QStringLiteral("daily.csv"));
  {
    QFile f(daily);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("date,flow\n");
    for (int year = 2001; year <= 2003; ++year) {
      for (int day = 1; day <= 28; ++day)
        f.write(
            QStringLiteral("%1-02-%2,%3\n").arg(year).arg(day).arg(day == 7 ? year - 1900 : 1).toLatin1());
    }
  }
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::file(daily),
                    [](QDialog &d) {
                      auto *csv = qobject_cast<CsvImportDialog *>(&d);
                      ASSERT_NE(csv, nullptr);
                      EXPECT_EQ(csv->role(5)->currentText(), QStringLiteral("date"));
                      EXPECT_EQ(csv->role(0)->currentText(), QStringLiteral("flow"));
                      csv->blocks()->setCurrentIndex(1);
                      ASSERT_TRUE(csv->okButton()->isEnabled());
                      csv->okButton()->click();
                    },
                    DialogPlayer::ok()};
  p.entry()->findChild<QAction *>(QStringLiteral("mnuImportCsv"))->trigger();
  EXPECT_EQ(p.s->DataFormat, 1);
  EXPECT_EQ(rowsOf(p, 1, 4),
            QStringList({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QString()}));
}

TEST(GettingDataIn, CtrlVPastesRowsAtTheLevelsEndAfterAQuestion) {
  Program p(Language::Japanese);
  commit(p);
  typeRow(p, {"10", ""});
  QLineEdit *box = p.entry()->entryBox();
  const QString rows = QStringLiteral("12.5\tx\n13.1\to\r\n14\n");

  // Cancel: nothing changes.
  QGuiApplication::clipboard()->setText(rows);
  p.user.answers = {DialogPlayer::cancel()};
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"クリップボードの 3 行を水準1 の最後に貼り付けますか？"));
  EXPECT_EQ(p.s->NextRow, 2);
  EXPECT_EQ(box->text(), QString());

  // OK: every line is a row after the level's last one, the one-line box
  // keeps none of them, and the paste is one undo step.
  p.user.answers = {DialogPlayer::ok()};
  ctrlKey(p, Qt::Key_V);
  EXPECT_EQ(p.s->NextRow, 5);
  EXPECT_EQ(rowsOf(p, 1, 5),
            QStringList({QStringLiteral("10|x"), QStringLiteral("12.5|x"), QStringLiteral("13.1|o"),
                         QStringLiteral("14|x"), QStringLiteral("|")}));
  EXPECT_EQ(p.entry()->grid(1)->Row(), 5);
  EXPECT_EQ(box->text(), QString());
  auto *undo = p.entry()->findChild<QAction *>(QStringLiteral("mnuUndo"));
  EXPECT_EQ(undo->text(), qs(u"元に戻す(&U)：貼り付け"));
  ctrlKey(p, Qt::Key_Z);
  EXPECT_EQ(p.s->NextRow, 2);
  EXPECT_EQ(rowsOf(p, 1, 2), QStringList({QStringLiteral("10|x"), QStringLiteral("|")}));

  // 編集 → 貼り付け does the same.
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok()};
  auto *paste = p.entry()->findChild<QAction *>(QStringLiteral("mnuPaste"));
  ASSERT_TRUE(paste);
  EXPECT_EQ(paste->text(), qs(u"貼り付け(&P)"));
  paste->trigger();
  EXPECT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.s->NextRow, 5);

  // One value (a copied cell ends with a line break) goes into the entry
  // box, without a question, as typing it would.
  p.user.seen.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("15.5\r\n"));
  ctrlKey(p, Qt::Key_V);
  EXPECT_TRUE(p.user.seen.empty());
  EXPECT_EQ(box->text(), QStringLiteral("15.5"));
  EXPECT_EQ(p.s->NextRow, 5);
}

// The entry box's own menu pastes as Ctrl+V does.
TEST(GettingDataIn, TheEntryBoxMenuPastesRows) {
  Program p(Language::Japanese);
  commit(p);
  QGuiApplication::clipboard()->setText(QStringLiteral("1\tx\n2\tx\n"));
  emit p.entry()->entryBox()->customContextMenuRequested(QPoint(2, 2));
  QMenu *menu = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible()) menu = m;
  }
  ASSERT_TRUE(menu);
  QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
  ASSERT_TRUE(paste);
  p.user.answers = {DialogPlayer::ok()};
  paste->trigger();
  menu->close();
  EXPECT_EQ(p.s->NextRow, 3);
  EXPECT_EQ(p.entry()->entryBox()->text(), QString());
}

TEST(GettingDataIn, APasteThatDoesNotReadChangesNothing) {
  Program p(Language::Japanese);
  commit(p);
  QGuiApplication::clipboard()->setText(QStringLiteral("km\r\n12.5\r\n15,300\r\n"));
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"クリップボードの 1 行目の「km」は数値として読めません。\n"
                                    u"数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。\n"
                                    u"データは貼り付けられていません。"));
  EXPECT_EQ(p.s->NextRow, 1);
  EXPECT_EQ(p.entry()->entryBox()->text(), QString());
}

TEST(GettingDataIn, APasteBeyondTheDataSizeAsksWithTheCounts) {
  Program p(Language::Japanese);
  commit(p);
  QString text;
  for (int i = 1; i <= 3000; ++i) text += QString::number(i) + QStringLiteral("\tx\r\n");
  QGuiApplication::clipboard()->setText(text);
  p.user.answers = {DialogPlayer::cancel()};
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text,
            qs(u"クリップボードのデータは 3000 行、この水準に入力できるのは 999 行です。\n"
               u"余分なデータを削除して処理を続けますか？"));
  EXPECT_EQ(p.s->NextRow, 1);
  p.user.answers = {DialogPlayer::ok()};
  ctrlKey(p, Qt::Key_V);
  EXPECT_EQ(p.s->NextRow, 1000);
  EXPECT_EQ(p.entry()->grid(1)->model().cell(999, 1), QStringLiteral("999"));
}

// The one-line entry box never takes a line break or a TAB, whichever way
// the text arrives (a drop, the middle button, a program's insert).
TEST(GettingDataIn, TheEntryBoxTakesNoLineBreak) {
  Program p(Language::Japanese);
  commit(p);
  QLineEdit *box = p.entry()->entryBox();
  box->setText(QStringLiteral("12"));
  box->end(false);
  box->insert(QStringLiteral(".5\n13.1"));
  EXPECT_EQ(box->text(), QStringLiteral("12"));
  box->insert(QStringLiteral(".5"));
  EXPECT_EQ(box->text(), QStringLiteral("12.5"));
}

TEST(GettingDataIn, ATypedValueThatIsNotANumberIsRefused) {
  Program p(Language::Japanese);
  commit(p);
  p.user.answers = {DialogPlayer::ok()};
  typeRow(p, {"12,500"});
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"1 行目の「12,500」は数値として読めません。\n"
                                    u"数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。"));
  EXPECT_EQ(p.entry()->grid(1)->model().cell(1, 1), QString());
  EXPECT_EQ(p.entry()->entryBox()->text(), QStringLiteral("12,500"));
}

// Pastes rows into the current level, answering the question OK.
void pasteRows(Program &p, const QString &rows) {
  QGuiApplication::clipboard()->setText(rows);
  p.user.answers = {DialogPlayer::ok()};
  ctrlKey(p, Qt::Key_V);
}

// F9 on the data-entry screen: the plot window opens and draws.
void plot(Program &p) {
  p.entry()->activateWindow();
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_F9);
  ASSERT_TRUE(p.plot() && p.plot()->isVisible());
}

QAction *plotAction(Program &p, const char *name) {
  return p.plot()->findChild<QAction *>(QString::fromLatin1(name));
}

// F2 near the end of the grid: the cursor is on the row asked for.
TEST(GettingDataIn, F2PutsTheCursorOnTheRowAskedFor) {
  Program p(Language::Japanese);
  commit(p);
  QString rows;
  for (int i = 1; i <= 999; ++i) rows += QString::number(i) + QStringLiteral("\tx\r\n");
  pasteRows(p, rows);
  ASSERT_EQ(p.s->NextRow, 1000);
  p.user.answers = {[](QDialog &d) {
    auto *box = d.findChild<QLineEdit *>(QStringLiteral("Text1"));
    box->setText(QStringLiteral("990"));
    QTest::keyClick(box, Qt::Key_Return);
  }};
  p.entry()->activateWindow();
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_F2);
  EXPECT_EQ(p.entry()->grid(1)->Row(), 990);
  EXPECT_EQ(p.entry()->entryBox()->text(), QStringLiteral("990"));
}

// Points beyond the X axis are said, level by level, once while the window
// is open; velk-plot's note is tested with the command.
TEST(GettingDataIn, PointsBeyondTheXAxisAreSaid) {
  Program p(Language::Japanese);
  button(p.settings(), "Command1")->click();
  pasteRows(p, QStringLiteral("50\tx\n150\tx\n250\tx\n70\tx\n"));
  for (int level = 2; level <= 3; ++level) {
    p.entry()->tabStrip()->setCurrentIndex(level - 1);
    pasteRows(p, QStringLiteral("10\tx\n20\tx\n"));
  }
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok()};
  plot(p);
  ASSERT_EQ(p.user.seen.size(), 1u) << p.user.texts().join(u'|').toStdString();
  EXPECT_EQ(p.user.seen[0].text, qs(u"X軸の範囲の外にあるため描かれていない点があります。\n水準1: 2 点"));
  EXPECT_EQ(p.plot()->plotState().Reports[0].outsideX, 2);
  // A redraw does not say it again.
  button(p.plot(), "Command(1)")->click();
  EXPECT_EQ(p.user.seen.size(), 1u);
}

// On Weibull paper with censored rows the sheet names the censoring
// direction and the window adds a note on the life-data reading; a
// maximum-likelihood legend gives the log-likelihood, and bounds are named
// with their level and method.
TEST(GettingDataIn, TheSheetSaysWhatItShows) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("Option3(1)"))->click();
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("10"));
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("1000"));
  commit(p);
  pasteRows(p, QStringLiteral("45\tx\n80\to\n120\tx\n150\to\n210\tx\n300\tx\n"));
  // F8: the logarithmic scale.
  p.user.answers = {[](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("Command2"))->click(); }};
  p.entry()->activateWindow();
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_F8);
  ASSERT_EQ(p.s->XScaleKind, XScale::Logarithmic);
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok()};
  plot(p);
  ASSERT_EQ(p.user.seen.size(), 1u) << p.user.texts().join(u'|').toStdString();
  EXPECT_TRUE(p.user.seen[0].text.startsWith(qs(u"打ち切りのある水準を順位の向きで計算しました。")));
  const auto texts = [&p] {
    const std::vector<QString> &t = p.plot()->picture()->drawing().texts();
    return QStringList(t.begin(), t.end());
  };
  EXPECT_TRUE(texts().contains(qs(u"打ち切り: 順位の向き")));
  EXPECT_FALSE(texts().filter(qs(u"信頼限界")).size());

  plotAction(p, "mnuMaximumLikelihood")->trigger();
  plotAction(p, "mnuBounds")->trigger();
  EXPECT_EQ(p.user.seen.size(), 1u);  // the note is not said again
  EXPECT_TRUE(texts().contains(qs(u"信頼限界: 90 % Fisher")));
  EXPECT_TRUE(texts().contains(qs(u"打ち切り: 順位の向き")));
  EXPECT_EQ(texts().filter(QStringLiteral(" lnL =")).size(), 1);
  EXPECT_TRUE(texts().filter(qs(u" ｒ   =")).isEmpty());
  plotAction(p, "mnuLikelihoodRatio")->trigger();
  EXPECT_TRUE(texts().contains(qs(u"信頼限界: 90 % 尤度比")));
}

// The settings screen's normal distribution on the logarithmic axis draws
// the lognormal paper: its heading, its maximum-likelihood legend (mu and
// sigma of ln t, the median) with the ball bearings' published fit
// (Lawless: mu = 4.150, sigma = 0.522), and no alpha.
TEST(GettingDataIn, TheLognormalPaperFromTheSettingsScreen) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("Option3(2)"))->click();
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("10"));
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("1000"));
  commit(p);
  ASSERT_EQ(p.s->DistKind, DistKindCode::Normal);
  QString rows;
  for (const double v : test::kBallBearings) rows += QString::number(v) + QStringLiteral("\tx\n");
  pasteRows(p, rows);
  p.user.answers = {[](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("Command2"))->click(); }};
  p.entry()->activateWindow();
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_F8);
  ASSERT_EQ(p.s->XScaleKind, XScale::Logarithmic);
  p.user.answers = {DialogPlayer::ok(), DialogPlayer::ok()};
  plot(p);
  plotAction(p, "mnuMaximumLikelihood")->trigger();
  const std::vector<QString> &t = p.plot()->picture()->drawing().texts();
  const QStringList texts(t.begin(), t.end());
  EXPECT_FALSE(texts.filter(qs(u"（対数正規）")).isEmpty()) << texts.join(u'|').toStdString();
  const QStringList mu = texts.filter(qs(u" μ  ="));
  const QStringList sigma = texts.filter(qs(u" σ  ="));
  ASSERT_EQ(mu.size(), 1);
  ASSERT_EQ(sigma.size(), 1);
  EXPECT_NEAR(mu[0].section(u'=', 1).toDouble(), 4.150, 5e-4);
  EXPECT_NEAR(sigma[0].section(u'=', 1).toDouble(), 0.522, 5e-4);
  EXPECT_EQ(texts.filter(qs(u"中央値=")).size(), 1);
  EXPECT_TRUE(texts.filter(qs(u" α  =")).isEmpty());

  // Likelihood-ratio bounds from the menu: drawn without a note, the
  // B-life between them; 結果の表示 heads its columns μ and σ.
  const size_t seen = p.user.seen.size();
  plotAction(p, "mnuBounds")->trigger();
  plotAction(p, "mnuLikelihoodRatio")->trigger();
  const std::vector<QString> &after = p.plot()->picture()->drawing().texts();
  EXPECT_TRUE(QStringList(after.begin(), after.end()).contains(qs(u"信頼限界: 90 % 尤度比")));
  EXPECT_EQ(p.user.seen.size(), seen) << p.user.texts().join(u'|').toStdString();
  const LevelAnalysis &a = p.plot()->plotState().Reports[0].analysis;
  ASSERT_TRUE(a.lrRegion && a.blifeBounds);
  EXPECT_LT(a.blife.lower, a.blife.value);
  EXPECT_GT(a.blife.upper, a.blife.value);
  QStringList headings;
  p.user.answers = {[&headings](QDialog &d) {
    auto *table = d.findChild<QTableWidget *>(QStringLiteral("Table1"));
    for (int c = 0; c < table->columnCount(); ++c) headings << table->horizontalHeaderItem(c)->text();
    d.accept();
  }};
  plotAction(p, "mnuResults")->trigger();
  ASSERT_GE(headings.size(), 8);
  EXPECT_EQ(headings[6], qs(u"μ"));
  EXPECT_EQ(headings[7], qs(u"σ"));
}

// A threshold chosen beside the distribution: a value that is not a
// number is refused on the settings screen and nothing is taken over; a
// given gamma draws the level as t - gamma, named on the axis, with gamma
// in the legend and mu of ln(t - gamma).
TEST(GettingDataIn, AThresholdGivenOnTheSettingsScreen) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("Option3(2)"))->click();
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("1"));
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("1000"));
  auto *threshold = p.settings()->findChild<QComboBox *>(QStringLiteral("ComboThreshold"));
  auto *value = p.settings()->findChild<QLineEdit *>(QStringLiteral("TextThreshold"));
  ASSERT_TRUE(threshold && value);
  EXPECT_FALSE(value->isEnabled());
  threshold->setCurrentIndex(2);
  ASSERT_TRUE(value->isEnabled());
  value->setText(QStringLiteral("abc"));
  p.user.answers = {DialogPlayer::ok()};
  button(p.settings(), "Command1")->click();
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_TRUE(p.user.seen[0].text.contains(QStringLiteral("abc")));
  EXPECT_EQ(p.s->Threshold, ThresholdCode::None);
  EXPECT_NE(p.s->DistKind, DistKindCode::Normal);
  value->setText(QStringLiteral("10"));
  commit(p);
  EXPECT_EQ(p.s->Threshold, ThresholdCode::Given);
  EXPECT_EQ(p.s->ThresholdValue, 10.0f);
  QString rows;
  for (const double v : test::kBallBearings) rows += QString::number(v) + QStringLiteral("\tx\n");
  pasteRows(p, rows);
  p.user.answers = {[](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("Command2"))->click(); }};
  p.entry()->activateWindow();
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_F8);
  p.user.answers = {DialogPlayer::ok(), DialogPlayer::ok()};
  plot(p);
  plotAction(p, "mnuMaximumLikelihood")->trigger();
  const std::vector<QString> &t = p.plot()->picture()->drawing().texts();
  const QStringList texts(t.begin(), t.end());
  EXPECT_FALSE(texts.filter(QStringLiteral("t-γ[")).isEmpty()) << texts.join(u'|').toStdString();
  const QStringList gamma = texts.filter(qs(u" γ  ="));
  ASSERT_EQ(gamma.size(), 1);
  EXPECT_DOUBLE_EQ(gamma[0].section(u'=', 1).toDouble(), 10);
  double m = 0;
  for (const double v : test::kBallBearings)
    m += std::log(v - 10) / static_cast<double>(test::kBallBearings.size());
  const QStringList mu = texts.filter(qs(u" μ  ="));
  ASSERT_EQ(mu.size(), 1);
  EXPECT_NEAR(mu[0].section(u'=', 1).toDouble(), m, 5e-4);
}

// The plot window reopens at the size and place the user last gave it.
TEST(GettingDataIn, ThePlotWindowKeepsItsSizeAndPlace) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  commit(p);
  pasteRows(p, QStringLiteral("10\tx\n20\tx\n30\tx\n"));
  plot(p);
  const QSize designed = p.plot()->size();
  const QRect given(QPoint(40, 30), designed + QSize(120, 80));
  p.plot()->setGeometry(given);
  QTest::qWait(20);
  const QSize picture = p.plot()->picture()->size();
  button(p.plot(), "Command(0)")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  plot(p);
  QTest::qWait(20);
  EXPECT_EQ(p.plot()->geometry(), given);
  EXPECT_EQ(p.plot()->picture()->size(), picture);
  // The picture fills the window it opened in.
  EXPECT_EQ(p.plot()->picture()->surface().size(), p.plot()->picture()->pixelSize());
}

// 印刷 prints on white paper whatever the screen's background ("一般", the
// button face here).
TEST(GettingDataIn, PrintingIsOnWhitePaper) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  commit(p);
  pasteRows(p, QStringLiteral("10\tx\n20\tx\n30\tx\n"));
  plot(p);
  const QRgb face = p.plot()->picture()->surface().image().pixel(2, 2);
  ASSERT_NE(qGray(face), 255);
  const QString pdf = p.dir.filePath(QStringLiteral("printed.pdf"));
  p.user.answers = {DialogPlayer::printToFile(pdf)};
  plotAction(p, "mnuPrn")->trigger();
  ASSERT_TRUE(QFile::exists(pdf));
  const QImage page = test::pdfPageImage(pdf, 40);
  ASSERT_FALSE(page.isNull());
  int facePixels = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) facePixels += page.pixel(x, y) == face ? 1 : 0;
  }
  EXPECT_LT(facePixels, page.width() * page.height() / 100) << "the page has the screen's background";
}

// 結果の表示's copy carries every digit; the screen keeps its number forms.
TEST(GettingDataIn, TheResultsCopyCarriesFullPrecision) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  p.settings()->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("20000"));
  commit(p);
  pasteRows(p, QStringLiteral("10702.25\tx\n12000.5\tx\n13500\tx\n15000.75\tx\n"));
  plot(p);
  QString shown;
  p.user.answers = {[&shown](QDialog &d) {
    shown = d.findChild<QTableWidget *>(QStringLiteral("Table1"))->item(0, 7)->text();
    d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    d.accept();
  }};
  plotAction(p, "mnuResults")->trigger();
  const LevelReport &r = p.plot()->plotState().Reports[0];
  char u[64];
  std::snprintf(u, sizeof u, "%.9g", r.values.u);
  EXPECT_EQ(shown, formatNumber(r.values.u, u"0.0000E+#0"));
  const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[1].split(u'\t')[7], QString::fromLatin1(u));
  EXPECT_GE(QString::fromLatin1(u).count(QRegularExpression(QStringLiteral("[0-9]"))), 7);
}

// The settings screen refuses an X range it cannot draw and sets the row
// capacity and the X range from the data, in the program as main builds it.
TEST(GettingDataIn, TheSettingsScreenChecksItsRangesAndFitsTheXRange) {
  Program p(Language::Japanese);
  auto *xMax = p.settings()->findChild<QLineEdit *>(QStringLiteral("Text2"));
  xMax->setText(QStringLiteral("abc"));
  p.user.answers = {DialogPlayer::ok()};
  button(p.settings(), "Command1")->click();
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, qs(u"X軸の最大値「abc」は数値として読めません。"));
  EXPECT_FALSE(p.entry() && p.entry()->isVisible());
  xMax->setText(QStringLiteral("0"));
  p.user.answers = {DialogPlayer::ok()};
  button(p.settings(), "Command1")->click();
  ASSERT_EQ(p.user.seen.size(), 2u);
  EXPECT_EQ(p.user.seen[1].text, qs(u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。"));

  xMax->setText(QStringLiteral("100"));
  p.settings()->findChild<QLineEdit *>(QStringLiteral("TextDsize"))->setText(QStringLiteral("3000"));
  commit(p);
  EXPECT_EQ(p.s->DataSize, 3000);
  EXPECT_EQ(p.entry()->grid(1)->Rows(), 3001);
  EXPECT_EQ(p.store->read(QStringLiteral("Settings"), QStringLiteral("Dsize"), QString()),
            QStringLiteral("3000"));

  pasteRows(p, QStringLiteral("120\tx\n1650\tx\n"));
  QTest::keyClick(p.entry()->entryBox(), Qt::Key_Escape);
  ASSERT_TRUE(p.settings()->isVisible());
  button(p.settings(), "CommandXAuto")->click();
  EXPECT_EQ(p.settings()->findChild<QLineEdit *>(QStringLiteral("Text3"))->text(), QStringLiteral("0"));
  EXPECT_EQ(xMax->text(), QStringLiteral("2000"));
}

// A project holding a setting outside the settings table (a confidence of
// 85 %, which no menu offers) is refused naming the setting, and nothing
// changes; one holding 95 % checks its menu item.
TEST(GettingDataIn, AProjectIsReadByTheSettingsTable) {
  Program p(Language::Japanese);
  p.settings()->findChild<QRadioButton *>(QStringLiteral("OptionL(0)"))->click();
  commit(p);
  pasteRows(p, QStringLiteral("10\tx\n20\tx\n30\tx\n"));
  Project project = toProject(p.entry()->copySession());
  const auto saveWith = [&](std::int16_t percent) {
    project.settings.BoundsPercent = percent;
    const QString path = p.dir.filePath(QStringLiteral("p%1.velkproj").arg(percent));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writeProject(project));
    return path;
  };
  const std::int16_t before = p.s->BoundsPercent;
  // The level pasted is unsaved: the first box asks whether to go on.
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok(), DialogPlayer::file(saveWith(85)), DialogPlayer::ok()};
  p.entry()->findChild<QAction *>(QStringLiteral("mnuOpenProject"))->trigger();
  ASSERT_EQ(p.user.seen.size(), 3u) << p.user.texts().join(u'|').toStdString();
  EXPECT_EQ(p.user.seen[2].text, qs(u"プロジェクトファイルの「settings.BoundsPercent」が正しくありません。\n"
                                    u"プロジェクトは開かれていません。"));
  EXPECT_EQ(p.s->BoundsPercent, before);

  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok(), DialogPlayer::file(saveWith(95))};
  p.entry()->findChild<QAction *>(QStringLiteral("mnuOpenProject"))->trigger();
  EXPECT_EQ(p.s->BoundsPercent, 95);
  plot(p);
  QMenu *confidence = p.plot()->findChild<QMenu *>(QStringLiteral("mnuConfidence"));
  QStringList checked;
  for (QAction *a : confidence->actions()) {
    if (a->isChecked()) checked << a->text();
  }
  EXPECT_EQ(checked, QStringList{QStringLiteral("95%")});
}

// The same in English: the refusal of a paste, the question of Ctrl+V and
// the note of points beyond the X axis.
TEST(GettingDataIn, InEnglish) {
  Program p(Language::English);
  commit(p);
  QGuiApplication::clipboard()->setText(QStringLiteral("km\r\n12.5\r\n"));
  ctrlKey(p, Qt::Key_V);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text,
            QStringLiteral("\"km\" on line 1 of the clipboard does not read as a number.\n"
                           "Write numbers without commas, as 12500 or 1.25E+4.\nNothing was pasted."));
  p.user.seen.clear();
  pasteRows(p, QStringLiteral("50\tx\n150\tx\n"));
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text, QStringLiteral("Paste the 2 rows of the clipboard at the end of level 1?"));
  for (int level = 2; level <= 3; ++level) {
    p.entry()->tabStrip()->setCurrentIndex(level - 1);
    pasteRows(p, QStringLiteral("10\tx\n20\tx\n"));
  }
  p.user.seen.clear();
  p.user.answers = {DialogPlayer::ok()};
  plot(p);
  ASSERT_EQ(p.user.seen.size(), 1u);
  EXPECT_EQ(p.user.seen[0].text,
            QStringLiteral("Some points lie beyond the X axis and are not drawn.\nLevel 1: 1 point(s)"));
}

}  // namespace
