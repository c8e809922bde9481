#pragma once
// The data-entry screen over a document laid out for a data format as a
// settings commit lays it out, shown, with scripted prompts, a recording
// flow and a settings store of its own.

#include "RecordingFlow.h"
#include "ScriptedPrompts.h"
#include "TestState.h"
#include "core/SettingsStore.h"
#include "document/LevelDocument.h"
#include "entry/DataEntryScreen.h"
#include "entry/DataGrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace velk::test {

inline int colsOf(int format) {
  return format == 1 ? 2 : format == 2 ? 3 : 4;
}

// The data-entry screen over grids laid out for a data format, shown.
struct EntryScreen {
  std::unique_ptr<SharedState> s = makeDefaultState();
  QTemporaryDir storeDir;
  SettingsStore store{storeDir.filePath(QStringLiteral("store.ini"))};
  ScriptedPrompts prompts;
  RecordingFlow flow;
  LevelDocument doc{*s};
  // What a dialog run by the screen does; by default it closes at once.
  std::function<void(QDialog &)> onDialog;
  std::unique_ptr<DataEntryScreen> w;
  int dialogs = 0;

  explicit EntryScreen(int format = 2, int levels = 3) {
    s->DataFormat = static_cast<std::int16_t>(format);
    s->LevelCount = static_cast<std::int16_t>(levels);
    w = std::make_unique<DataEntryScreen>(*s, prompts, flow, store, doc, QDir::tempPath());
    w->runDialog = [this](QDialog &d) {
      ++dialogs;
      d.show();
      if (onDialog) onDialog(d);
      d.close();
    };
    doc.commitLayout({});
    w->load();
    w->show();
  }
  DataGrid *grid(int level) const { return w->grid(level); }
  DataGrid *current() const { return w->grid(s->CurLevel); }
  QLineEdit *entry() const { return w->entryBox(); }
  QString cell(int r, int c) const { return current()->model().cell(r, c); }
  void key(Qt::Key k) { QTest::keyClick(entry(), k); }
  // Types a text into the entry box (replacing what it shows) and presses
  // Enter.
  void type(const QString &text) {
    entry()->selectAll();
    if (text.isEmpty()) {
      entry()->clear();
    } else {
      QTest::keyClicks(entry(), text);
    }
    key(Qt::Key_Return);
  }
  void typeRow(std::initializer_list<const char *> cells) {
    for (const char *c : cells) type(QString::fromUtf8(c));
  }
  void at(int r, int c) {
    current()->setRow(r);
    current()->setCol(c);
    w->LOAD_ENTRY_BOX();
  }
};

// What an input method commits into a text box, replacing its text: how
// full-width text reaches the program.
inline void commitText(QLineEdit *box, const QString &text) {
  box->setFocus();
  box->selectAll();
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

// A level's data cells, rows 1..rows, each row's cells joined by "|".
inline QStringList cells(const DataGrid &g, int rows) {
  QStringList out;
  for (int r = 1; r <= rows; ++r) {
    QStringList row;
    for (int c = 1; c < g.Cols(); ++c) row << g.model().cell(r, c);
    out << row.join(u'|');
  }
  return out;
}

// Fills the current level from rows of "|"-joined cells; NextRow follows.
inline void fill(EntryScreen &e, const QStringList &rows) {
  int r = 1;
  for (const QString &row : rows) {
    const QStringList c = row.split(u'|');
    for (int k = 0; k < c.size(); ++k) e.current()->model().setCell(r, k + 1, c[k]);
    ++r;
  }
  e.s->NextRow = r;
}

}  // namespace velk::test
