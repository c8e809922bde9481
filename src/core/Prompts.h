#pragma once
// Everything the program shows to or asks of the user goes through this
// interface: messages, OK/Cancel questions, colour and file-name choices and
// the clipboard. The application implements it with Qt dialogs, each modal
// to the window that asked; tests use a scripted implementation that answers
// in order and records every text.

#include <QMimeData>
#include <QString>

#include <cstdint>
#include <optional>

namespace velk {

class Prompts {
 public:
  enum class Icon { None, Information, Warning, Critical, Question };

  virtual ~Prompts() = default;

  // A message with an OK button. An empty title means the message has no
  // title of its own.
  virtual void message(const QString &text, const QString &title, Icon icon = Icon::None) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool confirm(const QString &text, const QString &title, Icon icon = Icon::None) = 0;
  // A colour as 0x00BBGGRR, or nullopt when the user cancels.
  virtual std::optional<std::int32_t> chooseColor(std::int32_t initial) = 0;
  // A file name to save under, or an empty text when the user cancels.
  // filter uses the "description|pattern|description|pattern" form.
  virtual QString saveFileName(const QString &filter) = 0;
  // An existing file to open, starting in folder (the current folder when
  // empty), or an empty text when the user cancels. filter as above.
  virtual QString openFileName(const QString &filter, const QString &folder) = 0;
  virtual QString clipboardText() = 0;
  virtual void setClipboardText(const QString &text) = 0;

  // A file name to save under with the type chosen for it in the dialog
  // (1 for the first type of filter), or an empty name when the user
  // cancels. The dialog opens on the first type. Without a dialog that
  // tells the type, the first type is taken.
  struct SaveChoice {
    QString name;
    int type = 1;
  };
  virtual SaveChoice saveFileAs(const QString &filter) = 0;
  // Puts data on the clipboard, which takes it over.
  virtual void setClipboardData(QMimeData *data) = 0;
  // A line of text typed in answer to prompt, starting from initial; nullopt
  // when the user cancels.
  virtual std::optional<QString> askText(const QString &prompt, const QString &title,
                                         const QString &initial) = 0;
};

// Prompts with no one to choose: every choice (a colour, a file) is
// cancelled and the clipboard is empty and keeps nothing. What is said and
// asked is left to the kind of prompts.
class UnattendedPrompts : public Prompts {
 public:
  std::optional<std::int32_t> chooseColor(std::int32_t) override { return std::nullopt; }
  QString saveFileName(const QString &) override { return {}; }
  QString openFileName(const QString &, const QString &) override { return {}; }
  QString clipboardText() override { return {}; }
  void setClipboardText(const QString &) override {}
  std::optional<QString> askText(const QString &, const QString &, const QString &) override {
    return std::nullopt;
  }
  SaveChoice saveFileAs(const QString &) override { return {}; }
  void setClipboardData(QMimeData *data) override { delete data; }
};

// Shows nothing, asks nothing (every question is answered OK, every choice
// cancelled) and counts the messages it swallowed: for work whose messages
// the user has seen already, and for benchmarks and fuzzing.
class SilentPrompts : public UnattendedPrompts {
 public:
  int messages = 0;
  void message(const QString &, const QString &, Icon) override { ++messages; }
  bool confirm(const QString &, const QString &, Icon) override { return true; }
};

}  // namespace velk
