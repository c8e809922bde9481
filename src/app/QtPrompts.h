#pragma once
// Prompts shown with Qt's message boxes and common dialogs.

#include "Prompts.h"

class QWidget;

namespace velk {

class QtPrompts : public Prompts {
 public:
  // defaultTitle is used for messages that have no title of their own.
  explicit QtPrompts(QString defaultTitle, QWidget *parent = nullptr);

  void message(const QString &text, const QString &title, Icon icon) override;
  bool confirm(const QString &text, const QString &title, Icon icon) override;
  std::optional<std::int32_t> chooseColor(std::int32_t initial) override;
  QString saveFileName(const QString &filter) override;
  QString clipboardText() override;
  void setClipboardText(const QString &text) override;

 private:
  QString defaultTitle_;
  QWidget *parent_;
};

// "Bitmap(*.bmp)|*.bmp|All(*.*)|*.*" as a Qt name filter:
// "Bitmap(*.bmp);;All(*.*)". A description that does not already end in
// its pattern gets it appended in parentheses.
QString qtNameFilter(const QString &filter);

}  // namespace velk
