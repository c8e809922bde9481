#include "ui/QtPrompts.h"

#include "core/Colours.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace velk {

namespace {

QMessageBox::Icon toQt(Prompts::Icon icon) {
  switch (icon) {
    case Prompts::Icon::Information:
      return QMessageBox::Information;
    case Prompts::Icon::Warning:
      return QMessageBox::Warning;
    case Prompts::Icon::Critical:
      return QMessageBox::Critical;
    case Prompts::Icon::Question:
      return QMessageBox::Question;
    case Prompts::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QtPrompts::QtPrompts(QString defaultTitle, QWidget *parent)
    : defaultTitle_(std::move(defaultTitle)), parent_(parent) {}

QWidget *QtPrompts::owner() const {
  if (parent_) return parent_;
  if (QWidget *modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

void QtPrompts::message(const QString &text, const QString &title, Icon icon) {
  QMessageBox box(toQt(icon), title.isEmpty() ? defaultTitle_ : title, text, QMessageBox::Ok, owner());
  box.exec();
}

bool QtPrompts::confirm(const QString &text, const QString &title, Icon icon) {
  QMessageBox box(toQt(icon), title.isEmpty() ? defaultTitle_ : title, text,
                  QMessageBox::Ok | QMessageBox::Cancel, owner());
  return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::askText(const QString &prompt, const QString &title,
                                          const QString &initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(owner(), title.isEmpty() ? defaultTitle_ : title, prompt,
                                             QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<std::int32_t> QtPrompts::chooseColor(std::int32_t initial) {
  const QColor c = QColorDialog::getColor(toQColor(initial), owner());
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

QStringList qtNameFilters(const QString &filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString pattern = parts[i + 1] == QStringLiteral("*.*") ? QStringLiteral("*") : parts[i + 1];
    filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
  }
  return filters;
}

int nameFilterType(const QString &filter, const QString &selected) {
  const QStringList parts = filter.split(u'|');
  const QStringList filters = qtNameFilters(filter);
  const QString shown = selected.simplified();
  for (qsizetype i = 0; i < filters.size(); ++i) {
    if (selected == filters[i] || shown == parts[2 * i].simplified()) return static_cast<int>(i) + 1;
  }
  return 1;
}

namespace {

Prompts::SaveChoice runFileDialog(QWidget *owner, const QString &title, const QString &filter,
                                  const QString &folder, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner, title, folder);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Asks before an existing file is overwritten; the name is used as typed.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = qtNameFilters(filter);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return {};
  return {files.first(), nameFilterType(filter, dialog.selectedNameFilter())};
}

}  // namespace

QString QtPrompts::saveFileName(const QString &filter) {
  return runFileDialog(owner(), defaultTitle_, filter, QString(), QFileDialog::AcceptSave).name;
}

Prompts::SaveChoice QtPrompts::saveFileAs(const QString &filter) {
  return runFileDialog(owner(), defaultTitle_, filter, QString(), QFileDialog::AcceptSave);
}

QString QtPrompts::openFileName(const QString &filter, const QString &folder) {
  return runFileDialog(owner(), defaultTitle_, filter, folder, QFileDialog::AcceptOpen).name;
}

bool QtPrompts::choosePrinter(QPrinter &printer) {
  QPrintDialog dialog(&printer, owner());
  return dialog.exec() == QDialog::Accepted;
}

void QtPrompts::setClipboardData(QMimeData *data) {
  QApplication::clipboard()->setMimeData(data);
}

QString QtPrompts::clipboardText() {
  return QApplication::clipboard()->text();
}

void QtPrompts::setClipboardText(const QString &text) {
  QApplication::clipboard()->setText(text);
}

}  // namespace velk
