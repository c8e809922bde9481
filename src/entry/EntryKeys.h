#pragma once
// The keys of the data-entry screen: the F-key commands, how a key press
// reads there, the window's own shortcuts over the focused control, and
// the entry box's one-cell rule.

#include <QObject>
#include <QValidator>

class QKeyEvent;

namespace velk {

// The commands of the F-keys F1..F10, numbered as their keys.
enum class FunctionKey {
  Sort = 1,          // F1 "データのソート"
  GoToRow = 2,       // F2 "データ表示(番号指定)"
  DeleteRows = 3,    // F3 "データ削除(範囲指定)"
  Transform = 4,     // F4 "データ変換"
  Load = 5,          // F5 "ファイル読込処理"
  Save = 6,          // F6 "ファイル保存処理"
  FailureModes = 7,  // F7 "故障モード選択"
  XScale = 8,        // F8 the X axis's scale
  Plot = 9,          // F9 the plot window
  Quit = 10,         // F10 the end of the program
};
// The command of F-key number n (1..10).
constexpr FunctionKey functionKey(int n) {
  return static_cast<FunctionKey>(n);
}

// A key press as the screen reads it.
enum class EntryKey { Other, Function, Escape, Down, Up, Right, Left, Enter };
struct KeyRead {
  EntryKey key = EntryKey::Other;
  FunctionKey function = FunctionKey::Sort;  // with EntryKey::Function
};
// F1..F10, Esc, the arrows and Enter (either key); with plainOnly, a key
// held with Ctrl or Alt reads as none of them.
KeyRead readKey(const QKeyEvent &event, bool plainOnly);

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z are the screen's undo and redo wherever
// the focus is: the entry box would take them as its own typing undo
// (Enter commits each cell, so it has none worth keeping). The paste keys
// (Ctrl+V, Shift+Insert) are the screen's paste too, which decides whether
// the text is one value for the entry box or rows for the level.
class ScreenKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// The entry box holds one cell's text: a line break or a TAB (a paste by
// the mouse's middle button or a drop of several rows) is refused, so no
// line of a multi-line text is stored in place of the rest.
class OneCellText : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override;
};

}  // namespace velk
