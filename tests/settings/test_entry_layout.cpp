// The data-entry screen as the settings commit lays it out, in the
// program's own font: what fits at its designed size and how it follows
// the window's size.
#include "RecordingFlow.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "core/SettingsStore.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"
#include "settings/SettingsScreen.h"
#include "ui/Scaffold.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace velk;

namespace {

// The screens' font for the test's lifetime, as the program sets it.
struct ProgramFont {
  QFont before = QApplication::font();
  ProgramFont() { QApplication::setFont(uiFont()); }
  ~ProgramFont() { QApplication::setFont(before); }
};

// Settings committed with a data format; the data-entry screen shown at
// its designed size.
struct Committed {
  ProgramFont font;
  std::unique_ptr<SharedState> s = makeSharedState();
  SettingsStore store{test::missingStorePath()};
  test::ScriptedPrompts prompts;
  test::RecordingFlow flow;
  LevelDocument doc{*s};
  std::unique_ptr<DataEntryScreen> entry;
  std::unique_ptr<SettingsScreen> settings;

  explicit Committed(int format) {
    entry = std::make_unique<DataEntryScreen>(*s, prompts, flow, store, doc, QString());
    settings = std::make_unique<SettingsScreen>(*s, prompts, flow, store, doc);
    settings->load();
    settings->findChild<QRadioButton *>(QStringLiteral("OptionD(%1)").arg(format))->click();
    settings->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    entry->load();
    entry->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(entry.get()));
  }
  DataGrid *grid() const { return entry->grid(s->CurLevel); }
  void type(const QString &text) {
    entry->entryBox()->selectAll();
    QTest::keyClicks(entry->entryBox(), text);
    QTest::keyClick(entry->entryBox(), Qt::Key_Return);
  }
  QWidget *control(const QString &name) const { return entry->findChild<QWidget *>(name); }
  // The controls that must stay whole on the screen.
  QStringList outerControls() const {
    QStringList names{QStringLiteral("Command1"), QStringLiteral("Label5"), QStringLiteral("Label2"),
                      QStringLiteral("TabStrip1"), QStringLiteral("MSFlexGrid(1)")};
    for (int k = 0; k < 10; ++k) names << QStringLiteral("Label(%1)").arg(k);
    return names;
  }
};

// The text as a cell of the column shows it: inside the focus-frame
// margins, left of the grid line, cut with "…" where it does not fit.
QString shownInCell(const DataGrid &g, int col, const QString &text) {
  const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
  return g.fontMetrics().elidedText(text, Qt::ElideRight, g.columnWidth(col - 1) - 1 - 2 * margin);
}

// A heading as its section shows it, inside the header's margins.
QString shownInHeading(const QHeaderView &h, int section, const QString &text) {
  const int margin = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
  const int room = h.orientation() == Qt::Horizontal ? h.sectionSize(section) : h.width();
  return h.fontMetrics().elidedText(text, Qt::ElideRight, room - 2 * margin);
}

// At the designed size every heading is whole, values of 15 significant
// digits typed into the entry box show whole, and no horizontal scroll bar
// covers the rows.
TEST(EntryLayout, HeadingsAndLongValuesFitAtTheDesignedSize) {
  const char *const values[] = {"-0.0000123456789012345", "-1.23456789012345E-38", "123456789012345",
                                "-987654.321098765"};
  for (int format = 1; format <= 4; ++format) {
    SCOPED_TRACE(testing::Message() << "format " << format);
    Committed t(format);
    DataGrid *g = t.grid();
    const int cols = g->Cols();
    for (const char *v : values) {
      t.type(QString::fromLatin1(v));
      for (int c = 2; c < cols; ++c) t.type(c == 2 && cols == 4 ? QStringLiteral("32767") : QString());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    for (int c = 1; c < cols; ++c) {
      const QString heading = g->model().cell(0, c);
      EXPECT_EQ(shownInHeading(*g->horizontalHeader(), c - 1, heading).toStdString(), heading.toStdString());
    }
    const QString lastRow = QStringLiteral(" %1").arg(kMaxRows);
    EXPECT_EQ(shownInHeading(*g->verticalHeader(), 0, lastRow).toStdString(), lastRow.toStdString());
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c < cols; ++c) {
        const QString text = g->model().cell(r, c);
        EXPECT_EQ(shownInCell(*g, c, text).toStdString(), text.toStdString());
      }
    }
    // The last column reaches the grid's right edge and no further.
    const int right = g->columnViewportPosition(cols - 2) + g->columnWidth(cols - 2);
    EXPECT_LE(right, g->viewport()->width());
  }
}

// Enlarged, the grid takes the room and shows more rows while the panel
// and the button keep to the right and the bottom; shrunk, the window keeps
// its designed size and nothing is cut off.
TEST(EntryLayout, TheGridAndThePanelFollowTheWindow) {
  Committed t(3);
  QWidget *inner = t.entry->centralWidget();
  const QSize designed = t.entry->size();
  const QSize innerDesigned = inner->size();
  std::map<QString, QRect> before;
  for (const QString &name : t.outerControls()) before[name] = t.control(name)->geometry();
  const auto wholeRows = [&t] {
    int n = 0;
    for (int r = t.grid()->TopRow(); t.grid()->RowIsVisible(r); ++r) ++n;
    return n;
  };
  const int rows = wholeRows();

  const QSize more(240, 180);
  t.entry->resize(designed + more);
  QTest::qWait(20);
  ASSERT_EQ(inner->size(), innerDesigned + more);
  EXPECT_EQ(t.control(QStringLiteral("MSFlexGrid(1)"))->geometry(),
            before.at(QStringLiteral("MSFlexGrid(1)")).adjusted(0, 0, more.width(), more.height()));
  EXPECT_EQ(t.control(QStringLiteral("Command1"))->geometry(),
            before.at(QStringLiteral("Command1")).translated(more.width(), more.height()));
  for (int k = 0; k < 10; ++k) {
    const QString name = QStringLiteral("Label(%1)").arg(k);
    EXPECT_EQ(t.control(name)->geometry(), before.at(name).translated(more.width(), 0)) << k;
  }
  EXPECT_EQ(t.control(QStringLiteral("Label5"))->geometry(),
            before.at(QStringLiteral("Label5")).translated(more.width(), 0));
  EXPECT_GT(wholeRows(), rows);
  EXPECT_FALSE(t.grid()->horizontalScrollBar()->isVisible());

  for (const QSize small : {QSize(200, 150), designed - QSize(1, 1)}) {
    t.entry->resize(small);
    QTest::qWait(20);
    EXPECT_GE(t.entry->width(), designed.width());
    EXPECT_GE(t.entry->height(), designed.height());
    for (const QString &name : t.outerControls()) {
      EXPECT_TRUE(inner->rect().contains(t.control(name)->geometry())) << name.toStdString();
      EXPECT_EQ(t.control(name)->geometry(), before.at(name)) << name.toStdString();
    }
    EXPECT_EQ(wholeRows(), rows);
  }
}

}  // namespace
