#pragma once
// Prompts shown with Qt's message boxes and common dialogs, each modal to
// the window that asked.

#include "core/Prompts.h"
#include "ui/PrinterChoice.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace velk {

class QtPrompts : public Prompts, public PrinterChoice {
 public:
  // defaultTitle is used for messages that have no title of their own.
  // Boxes are modal to parent; without one, to the active window.
  explicit QtPrompts(QString defaultTitle, QWidget *parent = nullptr);

  // The window the boxes belong to, once it exists.
  void setParentWindow(QWidget *parent) { parent_ = parent; }

  void message(const QString &text, const QString &title, Icon icon) override;
  bool confirm(const QString &text, const QString &title, Icon icon) override;
  std::optional<std::int32_t> chooseColor(std::int32_t initial) override;
  QString saveFileName(const QString &filter) override;
  QString openFileName(const QString &filter, const QString &folder) override;
  QString clipboardText() override;
  void setClipboardText(const QString &text) override;
  SaveChoice saveFileAs(const QString &filter) override;
  bool choosePrinter(QPrinter &printer) override;
  void setClipboardData(QMimeData *data) override;
  std::optional<QString> askText(const QString &prompt, const QString &title,
                                 const QString &initial) override;

 private:
  QWidget *owner() const;

  QString defaultTitle_;
  QPointer<QWidget> parent_;
};

// "ビットマップ(*.bmp)|*.bmp|全て(*.*)|*.*" as Qt name filters, one per
// type. Each keeps its description as shown and carries the pattern Qt
// matches after it ("ビットマップ(*.bmp) (*.bmp)"); the file dialog hides
// that second part. "*.*" is matched as "*", so "全て(*.*)" lists every
// file, also names without a period.
QStringList qtNameFilters(const QString &filter);

// The type (1 for the first) of filter that the file dialog reports as
// chosen: the Qt name filter itself, or, as the dialog reports it when it
// hides the patterns, only its description ("PNG(*.png)"). 1 when it is
// neither.
int nameFilterType(const QString &filter, const QString &selected);

}  // namespace velk
