/*
 * Sorts key presses into the entry screen's own key values and holds Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z
 * and the paste keys back from the focused control so that the window's shortcuts get them.
 */
#include "entry/EntryKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velk {

KeyRead readKey(const QKeyEvent &event, bool plainOnly) {
  if (plainOnly && (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return {};
  const int key = event.key();
  // Relies on Qt numbering its F-key codes consecutively: Key_F3 gives 2 + 1 = 3, which is
  // DeleteRows. F11 and above fall through to Other.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F10) return {EntryKey::Function, functionKey(key - Qt::Key_F1 + 1)};
  switch (key) {
    case Qt::Key_Escape:
      return {EntryKey::Escape};
    case Qt::Key_Down:
      return {EntryKey::Down};
    case Qt::Key_Up:
      return {EntryKey::Up};
    case Qt::Key_Right:
      return {EntryKey::Right};
    case Qt::Key_Left:
      return {EntryKey::Left};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {EntryKey::Enter};
    default:
      return {};
  }
}

bool ScreenKeys::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeyCombination k = key->keyCombination();
    const Qt::KeyboardModifiers m = k.keyboardModifiers() & ~Qt::KeypadModifier;
    if ((k.key() == Qt::Key_Z &&
         (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))) ||
        (k.key() == Qt::Key_Y && m == Qt::ControlModifier) || key->matches(QKeySequence::Paste)) {
      // Not accepted: the window's shortcut runs.
      event->ignore();
      // Returning true keeps the event from the focused box, which would otherwise accept the
      // override and use the key for its own editing. Other keys pass through unchanged.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QValidator::State OneCellText::validate(QString &input, int &) const {
  return input.contains(u'\r') || input.contains(u'\n') || input.contains(u'\t') ? Invalid : Acceptable;
}

}  // namespace velk
