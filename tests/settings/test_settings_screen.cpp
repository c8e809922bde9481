#include "RecordingFlow.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "settings/SettingsScreen.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::qs;

namespace {

struct Settings {
  std::unique_ptr<SharedState> s = makeSharedState();
  SettingsStore store{test::missingStorePath()};
  test::ScriptedPrompts prompts;
  test::RecordingFlow flow;
  LevelDocument doc{*s};
  std::unique_ptr<DataEntryScreen> entry;
  std::unique_ptr<SettingsScreen> w;

  Settings() {
    w = std::make_unique<SettingsScreen>(*s, prompts, flow, store, doc);
    // The data-entry screen is made and loaded at the first commit, as the
    // program's flow makes it.
    QObject::connect(&doc, &LevelDocument::levelsLaidOut, [this] {
      if (entry) return;
      entry = std::make_unique<DataEntryScreen>(*s, prompts, flow, store, doc, QString());
      entry->load();
    });
    w->load();
  }
  template <typename T = QWidget>
  T *get(const QString &name) const {
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  QRadioButton *option(const QString &name) const { return get<QRadioButton>(name); }
  void click(const QString &name) {
    if (auto *b = qobject_cast<QAbstractButton *>(get(name))) {
      b->click();
    } else {
      QTest::mouseClick(get(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
  }
  void commit() { get<QPushButton>(QStringLiteral("Command1"))->click(); }
  DataGrid *grid(int level) const { return entry->grid(level); }
  void setRow(int level, int r, const QStringList &cells) {
    for (int c = 0; c < cells.size(); ++c) grid(level)->model().setCell(r, c + 1, cells[c]);
  }
  QStringList row(int level, int r) const {
    QStringList out;
    for (int c = 1; c < grid(level)->Cols(); ++c) out << grid(level)->model().cell(r, c);
    return out;
  }
  bool styleShown(int k) const {
    return get(QStringLiteral("PicCl(%1)").arg(k))->isVisibleTo(w.get()) &&
           get(QStringLiteral("ComboL(%1)").arg(k))->isVisibleTo(w.get()) &&
           get(QStringLiteral("LabelL(%1)").arg(k))->isVisibleTo(w.get());
  }
  void showActive() {
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
};

TEST(SettingsScreen, StartsWithTheDefaults) {
  Settings t;
  EXPECT_EQ(t.get<QLabel>(QStringLiteral("Label1"))->text(), qs(u"【極値確率プロット　パラメータ一覧】"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text1"))->text(), qs(u"ＶＥＬＫ．０８０９"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("0"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("100"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text4"))->text(), QStringLiteral("hr"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text7"))->text(), QStringLiteral("o"));
  auto *list = t.get<QListWidget>(QStringLiteral("List1"));
  EXPECT_EQ(list->currentRow(), 3);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("0.0001% --  0.5%"));
  const char *checked[] = {"OptionD(2)", "Option1(0)", "Option2(1)",
                           "Option3(0)", "OptionB(0)", "OptionL(2)"};
  for (const char *name : checked) EXPECT_TRUE(t.option(QString::fromLatin1(name))->isChecked()) << name;
  EXPECT_EQ(t.option(QStringLiteral("OptionD(3)"))->text(), qs(u"打切り（件数付き）データ形式"));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.styleShown(k), k < 3) << k;
  const Colour colours[] = {0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x004080};
  const int marks[] = {0, 1, 2, 0, 0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(t.get<ColourBox>(QStringLiteral("PicCl(%1)").arg(k))->colour(), colours[k]) << k;
    EXPECT_EQ(t.get<QComboBox>(QStringLiteral("ComboL(%1)").arg(k))->currentIndex(), marks[k]) << k;
  }
  EXPECT_EQ(t.s->QuitRequested, true);
  EXPECT_EQ(t.s->LevelCount, 3);
}

TEST(SettingsScreen, EnterReachesTheCommitButtonInEightPresses) {
  Settings t;
  t.showActive();
  t.get(QStringLiteral("Text1"))->setFocus();
  const char *chain[] = {"Text3", "Text2", "Text4", "List1", "Option1(0)", "Option2(0)", "Text7", "Command1"};
  for (const char *next : chain) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
  }
  // Focus alone selects nothing.
  EXPECT_TRUE(t.option(QStringLiteral("Option2(1)"))->isChecked());
  // The text boxes select their text when the focus arrives.
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text7"))->selectedText(), QString());
  t.get(QStringLiteral("Text4"))->setFocus();
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text4"))->selectedText(), QStringLiteral("hr"));
  // Enter on the focused button commits.
  t.get(QStringLiteral("Command1"))->setFocus();
  QTest::keyClick(t.get(QStringLiteral("Command1")), Qt::Key_Return);
  EXPECT_EQ(t.flow.requests, QStringList{QStringLiteral("settingsCommitted")});
}

// Wherever Enter puts the focus, the focus frame shows at once, as after a
// Tab: the style draws it from these two states of the focused control, and
// an option button looks different with the focus than without it.
TEST(SettingsScreen, EnterShowsTheFocusWhereItMoves) {
  Settings t;
  t.showActive();
  t.get(QStringLiteral("Text1"))->setFocus();
  const char *chain[] = {"Text3", "Text2", "Text4", "List1", "Option1(0)", "Option2(0)", "Text7", "Command1"};
  QImage focusedOption;
  QWidget *option = nullptr;
  for (const char *next : chain) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), QString::fromLatin1(next));
    QStyleOption o;
    o.initFrom(w);
    EXPECT_TRUE(o.state & QStyle::State_HasFocus) << next;
    EXPECT_TRUE(o.state & QStyle::State_KeyboardFocusChange) << next;
    // The option button Enter just left, drawn without the focus.
    if (option) {
      EXPECT_TRUE(option->grab().toImage() != focusedOption)
          << option->objectName().toStdString() << " looks the same with the focus as without it";
    }
    option = qobject_cast<QRadioButton *>(w);
    if (option) focusedOption = option->grab().toImage();
  }
}

TEST(SettingsScreen, TabStopsOnceInEachOptionGroupAndArrowsSelect) {
  Settings t;
  t.showActive();
  t.get(QStringLiteral("Text7"))->setFocus();
  // The threshold's value box is left out while no value is chosen.
  const char *stops[] = {"Option3(0)", "ComboThreshold", "OptionD(2)", "OptionB(0)",
                         "TextDsize",  "OptionL(2)",     "ComboL(0)"};
  for (const char *next : stops) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
  }
  // Up in the level group selects "２" and hides the third style row, as a
  // click would.
  t.option(QStringLiteral("OptionL(2)"))->setFocus();
  QTest::keyClick(t.option(QStringLiteral("OptionL(2)")), Qt::Key_Up);
  EXPECT_TRUE(t.option(QStringLiteral("OptionL(1)"))->isChecked());
  EXPECT_EQ(t.s->LevelCount, 2);
  EXPECT_FALSE(t.styleShown(2));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(t.s->LevelCount, 1);
  EXPECT_FALSE(t.styleShown(1));
}

TEST(SettingsScreen, HiddenStyleRowsKeepWhatTheyHold) {
  Settings t;
  t.click(QStringLiteral("OptionL(4)"));
  EXPECT_EQ(t.s->LevelCount, 5);
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(t.styleShown(k)) << k;
  t.get<QComboBox>(QStringLiteral("ComboL(4)"))->setCurrentIndex(1);
  t.prompts.colours = {0x00123456};
  t.click(QStringLiteral("PicCl(4)"));
  t.click(QStringLiteral("OptionL(1)"));
  EXPECT_EQ(t.s->LevelCount, 2);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.styleShown(k), k < 2) << k;
  t.click(QStringLiteral("OptionL(4)"));
  EXPECT_TRUE(t.styleShown(4));
  EXPECT_EQ(t.get<QComboBox>(QStringLiteral("ComboL(4)"))->currentIndex(), 1);
  EXPECT_EQ(t.get<ColourBox>(QStringLiteral("PicCl(4)"))->colour(), 0x00123456);
  EXPECT_EQ(t.s->LevelStyle[5].Color, 0x00004080);  // not until the commit
}

TEST(SettingsScreen, ColourBoxesAndTypedMarkers) {
  Settings t;
  t.prompts.colours = {std::nullopt, 0x00ABCDEF};
  t.click(QStringLiteral("PicCl(0)"));  // cancelled: the colour stays
  EXPECT_EQ(t.get<ColourBox>(QStringLiteral("PicCl(0)"))->colour(), 0x0000FF);
  t.click(QStringLiteral("PicCl(0)"));
  EXPECT_EQ(t.get<ColourBox>(QStringLiteral("PicCl(0)"))->colour(), 0x00ABCDEF);

  // Typing into a marker box leaves no entry selected: marker 0.
  auto *combo = t.get<QComboBox>(QStringLiteral("ComboL(1)"));
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("*"));
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->currentText(), QStringLiteral("*"));
  // Level 4 is hidden: its box is not read.
  t.get<QComboBox>(QStringLiteral("ComboL(3)"))->setCurrentIndex(2);
  t.commit();
  EXPECT_EQ(t.s->LevelStyle[1].Color, 0x00ABCDEF);
  EXPECT_EQ(t.s->LevelStyle[1].Mark, PointMark::Circle);
  EXPECT_EQ(t.s->LevelStyle[2].Mark, PointMark::None);
  EXPECT_EQ(t.s->LevelStyle[4].Mark, PointMark::Circle);
}

TEST(SettingsScreen, CommitCopiesTheControlsAndLaysOutTheGrids) {
  Settings t;
  t.get<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("試験A"));
  t.get<QLineEdit>(QStringLiteral("Text3"))->setText(QStringLiteral("10"));
  t.get<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral(" 2 50 "));
  t.get<QLineEdit>(QStringLiteral("Text7"))->setText(QStringLiteral("cc"));
  t.get<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
  for (const char *name : {"Option1(1)", "Option2(0)", "Option3(1)", "OptionB(1)"})
    t.click(QString::fromLatin1(name));
  t.commit();
  EXPECT_EQ(t.s->TitleText, qs(u"試験A"));
  EXPECT_EQ(t.s->XMin, 10);
  EXPECT_EQ(t.s->XMax, 250);
  EXPECT_EQ(t.s->CensorMark, QStringLiteral("cc"));
  EXPECT_EQ(t.s->YRange, 1);
  EXPECT_EQ(t.s->TieMethod, 2);
  EXPECT_EQ(t.s->Weighting, 1);
  EXPECT_EQ(t.s->DistKind, 2);
  EXPECT_EQ(t.s->BackMode, 1);
  EXPECT_FALSE(t.s->QuitRequested);
  EXPECT_TRUE(t.prompts.shown.empty());
  EXPECT_EQ(t.flow.requests, QStringList{QStringLiteral("settingsCommitted")});

  for (int level = 1; level <= 3; ++level) {
    DataGrid *g = t.grid(level);
    EXPECT_EQ(g->Rows(), t.s->DataSize + 1);
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->model().cell(0, 1), QStringLiteral("水準 %1[hr]").arg(level));
    EXPECT_EQ(g->model().cell(0, 2), qs(u"故障モード"));
    EXPECT_EQ(g->model().cell(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(g->model().cell(t.s->DataSize, 0), QStringLiteral(" 999"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
  }
  EXPECT_EQ(t.grid(4)->Rows(), 0);
  EXPECT_EQ(t.entry->findChild<QLabel *>(QStringLiteral("Label1"))->text(), qs(u"表題：試験A"));
  EXPECT_EQ(t.entry->findChild<QLabel *>(QStringLiteral("Label2"))->text(), qs(u"◇◇◇ 極値確率プロット ◇◇◇"));

  // A new unit renames every heading and leaves the data alone.
  t.setRow(1, 1, {QStringLiteral("12"), QStringLiteral("A")});
  t.s->LevelNextRow[1] = 2;
  t.get<QLineEdit>(QStringLiteral("Text4"))->setText(QStringLiteral("min"));
  t.commit();
  EXPECT_EQ(t.grid(2)->model().cell(0, 1), QStringLiteral("水準 2[min]"));
  EXPECT_EQ(t.row(1, 1), (QStringList{QStringLiteral("12"), QStringLiteral("A")}));
}

// An empty censoring symbol would make every row censored: the commit
// refuses it before anything changes and puts the focus on the symbol.
TEST(SettingsScreen, AnEmptyCensoringSymbolIsRefusedOnCommit) {
  Settings t;
  t.showActive();
  auto *symbol = t.get<QLineEdit>(QStringLiteral("Text7"));
  symbol->clear();
  t.get<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("new title"));
  QTest::mouseClick(t.get(QStringLiteral("Command1")), Qt::LeftButton);
  ASSERT_EQ(t.prompts.shown.size(), 1u);
  EXPECT_EQ(t.prompts.shown[0].text, qs(u"打切り記号を入力してください"));
  EXPECT_EQ(t.prompts.shown[0].title, QStringLiteral("VELK0809"));
  EXPECT_EQ(t.prompts.shown[0].icon, Prompts::Icon::Warning);
  EXPECT_EQ(QApplication::focusWidget(), symbol);
  EXPECT_TRUE(t.flow.requests.isEmpty());
  EXPECT_EQ(t.s->CensorMark, QStringLiteral("o"));
  EXPECT_TRUE(t.s->QuitRequested);
  EXPECT_NE(t.s->TitleText, QStringLiteral("new title"));
  EXPECT_EQ(t.entry, nullptr);

  QTest::keyClicks(symbol, QStringLiteral("c"));
  QTest::mouseClick(t.get(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_EQ(t.prompts.shown.size(), 1u);
  EXPECT_EQ(t.s->CensorMark, QStringLiteral("c"));
  EXPECT_EQ(t.flow.requests, QStringList{QStringLiteral("settingsCommitted")});
}

// An X range that is not a number, one no paper can be drawn over, and a
// row capacity outside 999..10000 or below the rows a level holds are
// refused at the commit, naming the box, with the focus there; nothing is
// taken over.
TEST(SettingsScreen, RangesThatCannotBeUsedAreRefusedOnCommit) {
  const struct {
    const char *min, *max, *rows;
    const char16_t *message;
    const char *focus;
  } cases[] = {
      {"10h", "100", "999", u"X軸の最小値「10h」は数値として読めません。", "Text3"},
      {"0", "1,000", "999", u"X軸の最大値「1,000」は数値として読めません。", "Text2"},
      {"0", "", "999", u"X軸の最大値「」は数値として読めません。", "Text2"},
      {"100", "100", "999", u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。", "Text2"},
      {"200", "100", "999", u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。", "Text2"},
      {"-3E+38", "3E+38", "999", u"X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。",
       "Text2"},
      {"0", "100", "998", u"データ数の上限には 999～10000 の整数を指定してください。", "TextDsize"},
      {"0", "100", "10001", u"データ数の上限には 999～10000 の整数を指定してください。", "TextDsize"},
      {"0", "100", "1500.5", u"データ数の上限には 999～10000 の整数を指定してください。", "TextDsize"},
      {"0", "100", "many", u"データ数の上限には 999～10000 の整数を指定してください。", "TextDsize"},
  };
  for (const auto &c : cases) {
    Settings t;
    t.showActive();
    t.get<QLineEdit>(QStringLiteral("Text3"))->setText(QString::fromLatin1(c.min));
    t.get<QLineEdit>(QStringLiteral("Text2"))->setText(QString::fromLatin1(c.max));
    t.get<QLineEdit>(QStringLiteral("TextDsize"))->setText(QString::fromLatin1(c.rows));
    t.get<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("new title"));
    t.commit();
    ASSERT_EQ(t.prompts.texts(), QStringList{QString::fromUtf16(c.message)}) << c.min << " " << c.max;
    EXPECT_EQ(t.prompts.shown[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.min;
    EXPECT_TRUE(t.flow.requests.isEmpty());
    EXPECT_EQ(t.s->XMin, 0);
    EXPECT_EQ(t.s->XMax, 100);
    EXPECT_EQ(t.s->DataSize, 999);
    EXPECT_NE(t.s->TitleText, QStringLiteral("new title"));
  }
}

// The row capacity is set at the commit and stored; every row typed stays,
// and a level holding more rows than a smaller capacity refuses it.
TEST(SettingsScreen, TheRowCapacityTakesEffectAtTheCommit) {
  Settings t;
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("TextDsize"))->text(), QStringLiteral("999"));
  t.get<QLineEdit>(QStringLiteral("TextDsize"))->setText(QStringLiteral("5000"));
  t.commit();
  EXPECT_EQ(t.s->DataSize, 5000);
  EXPECT_EQ(t.store.read(QStringLiteral("Settings"), QStringLiteral("Dsize"), QString()),
            QStringLiteral("5000"));
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(t.grid(level)->Rows(), 5001);

  // 1200 rows in level 2, then a smaller capacity: refused with the level
  // named; 1200 itself is taken, every row kept.
  for (int r = 1; r <= 1200; ++r) t.grid(2)->model().setCell(r, 1, QString::number(r));
  t.s->LevelNextRow[2] = 1201;
  t.get<QLineEdit>(QStringLiteral("TextDsize"))->setText(QStringLiteral("1000"));
  t.commit();
  EXPECT_EQ(
      t.prompts.texts(),
      QStringList{qs(u"水準2 には 1200 行のデータがあります。データ数の上限をそれより小さくはできません。")});
  EXPECT_EQ(t.s->DataSize, 5000);
  t.get<QLineEdit>(QStringLiteral("TextDsize"))->setText(QStringLiteral("1200"));
  t.commit();
  EXPECT_EQ(t.s->DataSize, 1200);
  EXPECT_EQ(t.grid(2)->Rows(), 1201);
  EXPECT_EQ(t.grid(2)->model().cell(1200, 1), QStringLiteral("1200"));
}

// "自動" sets the X range from the values of every level in use: round
// numbers on a linear axis, decades on a logarithmic one.
TEST(SettingsScreen, TheXRangeFromTheData) {
  Settings t;
  t.click(QStringLiteral("CommandXAuto"));
  EXPECT_EQ(t.prompts.texts(), QStringList{qs(u"X軸の範囲を決めるデータがありません。")});
  t.commit();
  t.setRow(1, 1, {QStringLiteral("120"), QStringLiteral("x")});
  t.setRow(1, 2, {QStringLiteral("380"), QStringLiteral("o")});
  t.s->LevelNextRow[1] = 3;
  t.s->NextRow = 3;
  t.setRow(3, 1, {QStringLiteral("1650"), QStringLiteral("x")});
  t.s->LevelNextRow[3] = 2;
  // A level not in use is not read.
  t.s->LevelNextRow[4] = 1;
  t.click(QStringLiteral("CommandXAuto"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("0"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("2000"));
  t.s->XScaleKind = XScale::Logarithmic;
  t.click(QStringLiteral("CommandXAuto"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text3"))->text(), QStringLiteral("100"));
  EXPECT_EQ(t.get<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("10000"));
  t.commit();
  EXPECT_EQ(t.s->XMin, 100);
  EXPECT_EQ(t.s->XMax, 10000);
}

// A title goes into the first line of a data file: the title box turns the
// line breaks of a pasted text into blanks (a CR LF pair into one).
TEST(SettingsScreen, TheTitleBoxTakesNoLineBreaks) {
  Settings t;
  t.showActive();
  auto *title = t.get<QLineEdit>(QStringLiteral("Text1"));
  title->setFocus();
  title->selectAll();
  QApplication::clipboard()->setText(qs(u"軸受\r\n寿命\n試験\r二"));
  QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(title->text(), qs(u"軸受 寿命 試験 二"));
  title->setText(QStringLiteral("a\nb"));
  EXPECT_EQ(title->text(), QStringLiteral("a b"));
  t.commit();
  EXPECT_EQ(t.s->TitleText, QStringLiteral("a b"));
}

// The row as each format lays it out, and what a conversion gives.
QStringList layoutRow(int format) {
  switch (format) {
    case 1:
      return {QStringLiteral("10")};
    case 2:
      return {QStringLiteral("10"), QStringLiteral("A")};
    default:
      return {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("A")};
  }
}

QStringList converted(int from, int to) {
  const QString x = QStringLiteral("x");
  if (to == 1) return {QStringLiteral("10")};
  if (to == 2) return {QStringLiteral("10"), from == 1 ? x : QStringLiteral("A")};
  if (from == 1) return {QStringLiteral("10"), QStringLiteral("1"), x};
  if (from == 2) return {QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("A")};
  return layoutRow(3);
}

TEST(SettingsScreen, AFormatChangeConvertsTheRowsEntered) {
  for (int from = 1; from <= 4; ++from) {
    for (int to = 1; to <= 4; ++to) {
      Settings t;
      t.click(QStringLiteral("OptionD(%1)").arg(from));
      t.commit();
      for (int level = 1; level <= 3; ++level) {
        t.setRow(level, 1, layoutRow(from));
        t.setRow(level, 2, layoutRow(from));  // beyond the level's rows
        t.s->LevelNextRow[level] = 2;
      }
      t.click(QStringLiteral("OptionD(%1)").arg(to));
      t.commit();
      for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(t.row(level, 1), converted(from, to)) << from << " -> " << to << " level " << level;
      }
      if (from == 1 && to == 2) {
        // A row beyond LevelNextRow is laid out anew, not converted.
        EXPECT_EQ(t.row(1, 2), (QStringList{QStringLiteral("10"), QString()}));
      }
    }
  }
  // 3 -> 1 -> 3: counts and marks are lost and come back as 1 and x.
  Settings t;
  t.click(QStringLiteral("OptionD(3)"));
  t.commit();
  t.setRow(1, 1, layoutRow(3));
  t.s->LevelNextRow[1] = 2;
  t.click(QStringLiteral("OptionD(1)"));
  t.commit();
  t.click(QStringLiteral("OptionD(3)"));
  t.commit();
  EXPECT_EQ(t.row(1, 1), converted(1, 3));
}

TEST(SettingsScreen, ALevelLeftOutIsConvertedWhenItComesBack) {
  Settings t;
  t.commit();  // format 2, three levels
  t.setRow(3, 1, {QStringLiteral("10"), QStringLiteral("A")});
  t.s->LevelNextRow[3] = 2;
  t.click(QStringLiteral("OptionL(1)"));
  t.click(QStringLiteral("OptionD(3)"));
  t.commit();
  EXPECT_EQ(t.grid(3)->Cols(), 3);  // not in use: untouched
  t.click(QStringLiteral("OptionL(2)"));
  t.commit();
  EXPECT_EQ(t.grid(3)->Cols(), 4);
  EXPECT_EQ(t.row(3, 1), (QStringList{QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("A")}));
}

}  // namespace

namespace {

// Beyond the parameter list: which way a censored row points. The Parts'
// ranking direction is the default; a click on the second choice's text
// chooses it, and the commit keeps it with the settings.
TEST(SettingsScreen, TheCensoringDirectionIsChosenAndCommitted) {
  Settings t;
  EXPECT_TRUE(t.option(QStringLiteral("OptionC(0)"))->isChecked());
  EXPECT_EQ(t.get<QLabel>(QStringLiteral("LabelC(1)"))->text(), qs(u"右側打ち切り（寿命データ）"));
  t.commit();
  EXPECT_EQ(t.s->Censoring, CensoringCode::Ranking);

  t.showActive();
  QTest::mouseClick(t.get(QStringLiteral("LabelC(1)")), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(t.option(QStringLiteral("OptionC(1)"))->isChecked());
  EXPECT_FALSE(t.option(QStringLiteral("OptionC(0)"))->isChecked());
  // Nothing is stored until the commit.
  EXPECT_EQ(t.s->Censoring, CensoringCode::Ranking);
  t.click(QStringLiteral("Option3(1)"));
  QTest::keyClick(t.get(QStringLiteral("Command1")), Qt::Key_Space);
  EXPECT_EQ(t.s->Censoring, CensoringCode::Right);
  EXPECT_EQ(t.s->DistKind, DistKindCode::Minimum);

  // Back from the data-entry screen the choice is shown as committed, and
  // the arrow keys move within the group.
  t.option(QStringLiteral("OptionC(1)"))->setFocus();
  QTest::keyClick(t.option(QStringLiteral("OptionC(1)")), Qt::Key_Up);
  EXPECT_TRUE(t.option(QStringLiteral("OptionC(0)"))->isChecked());
  t.commit();
  EXPECT_EQ(t.s->Censoring, CensoringCode::Ranking);
}

// The new group comes after the parameter list's own Tab stops: Tab still
// runs from the censoring symbol through the distribution to the data format.
TEST(SettingsScreen, TheCensoringGroupFollowsTheCommitButtonInTabOrder) {
  Settings t;
  t.showActive();
  t.get(QStringLiteral("Command1"))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("OptionC(0)"));
}

}  // namespace
