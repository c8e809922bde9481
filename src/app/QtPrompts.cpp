/*
 * Asks the user through Qt dialogs that hold the call until they are closed, and reaches the
 * system clipboard through QApplication. Messages and questions share one rule: an empty title is
 * replaced by defaultTitle_. A dismissed dialog comes back as false, nullopt or an empty name, so
 * callers need no Qt types.
 */
#include "QtPrompts.h"

#include "ImageSurface.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace velk {

namespace {

QMessageBox::Icon toQt(Prompts::Icon icon) {
  switch (icon) {
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QtPrompts::QtPrompts(QString defaultTitle, QWidget *parent)
    : defaultTitle_(std::move(defaultTitle)), parent_(parent) {}

void QtPrompts::message(const QString &text, const QString &title, Icon icon) {
  QMessageBox box(toQt(icon), title.isEmpty() ? defaultTitle_ : title, text, QMessageBox::Ok, parent_);
  box.exec();
}

bool QtPrompts::confirm(const QString &text, const QString &title, Icon icon) {
  QMessageBox box(toQt(icon), title.isEmpty() ? defaultTitle_ : title, text,
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  // Escape and the close box count as Cancel, so true means that OK was pressed.
  return box.exec() == QMessageBox::Ok;
}

std::optional<std::int32_t> QtPrompts::chooseColor(std::int32_t initial) {
  const QColor c = QColorDialog::getColor(toQColor(initial), parent_);
  // A cancelled dialog returns an invalid QColor, which keeps "no choice" apart from every real
  // colour, black included.
  if (!c.isValid()) return std::nullopt;
  return fromQColor(c);
}

QString qtNameFilter(const QString &filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  // Parts are taken in pairs of description and pattern, and a last part without a partner is
  // dropped: "A|*.a|B" gives the single filter "A (*.a)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString &description = parts[i];
    const QString &pattern = parts[i + 1];
    const QString suffix = u'(' + pattern + u')';
    filters << (description.endsWith(suffix) ? description : description + u' ' + suffix);
  }
  return filters.join(QStringLiteral(";;"));
}

QString QtPrompts::saveFileName(const QString &filter) {
  // Asks before an existing file is overwritten; the name is used as typed.
  return QFileDialog::getSaveFileName(parent_, defaultTitle_, QString(), qtNameFilter(filter));
}

QString QtPrompts::clipboardText() {
  return QApplication::clipboard()->text();
}

void QtPrompts::setClipboardText(const QString &text) {
  QApplication::clipboard()->setText(text);
}

}  // namespace velk
