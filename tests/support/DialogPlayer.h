#pragma once
// Plays the user in front of Qt's own modal boxes and dialogs, the ones the
// program's real QtPrompts opens: every few milliseconds it looks for a
// modal dialog it has not seen yet, records it and hands it to the next
// scripted answer (a dialog beyond the script is cancelled). It runs from
// the timer inside the dialog's own event loop, so the code under test
// calls exec() exactly as in the program.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace velk::test {

class DialogPlayer : public QObject {
 public:
  struct Seen {
    QString kind;  // class name: QMessageBox, QFileDialog, QPrintDialog, ...
    QString title;
    QString text;  // a message box's text
    QPointer<QWidget> parent;
    QRect parentGeometry;  // the parent window's frame when the dialog showed
    QRect geometry;        // the dialog's frame when it showed
  };
  using Answer = std::function<void(QDialog &)>;

  std::vector<Seen> seen;
  std::deque<Answer> answers;

  DialogPlayer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
  }

  // Answers for message boxes.
  static Answer ok() {
    return [](QDialog &d) { press(d, QMessageBox::Ok); };
  }
  static Answer cancel() {
    return [](QDialog &d) { press(d, QMessageBox::Cancel); };
  }
  // A file dialog: the name typed and the type chosen (the filter's
  // description as the dialog shows it, or empty for the type it opened on).
  static Answer file(QString path, QString type = {}) {
    return [path, type](QDialog &d) {
      auto &f = static_cast<QFileDialog &>(d);
      if (!type.isEmpty()) {
        for (const QString &filter : f.nameFilters()) {
          if (filter.startsWith(type)) f.selectNameFilter(filter);
        }
      }
      f.selectFile(path);
      d.accept();  // QFileDialog's own accept, through QDialog's public one
    };
  }
  // The print dialog: OK, printing into a PDF file instead of a printer
  // (set once the dialog has applied its own choices to the printer).
  static Answer printToFile(QString path) {
    return [path](QDialog &d) {
      auto &p = static_cast<QPrintDialog &>(d);
      QObject::connect(&p, qOverload<QPrinter *>(&QPrintDialog::accepted), &p, [path](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
      });
      d.accept();
    };
  }

  QStringList texts() const {
    QStringList out;
    for (const Seen &s : seen) out << s.text;
    return out;
  }

 private:
  static void press(QDialog &d, QMessageBox::StandardButton which) {
    auto &box = static_cast<QMessageBox &>(d);
    if (QAbstractButton *b = box.button(which)) {
      b->click();
    } else {
      box.reject();
    }
  }

  void poll() {
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || !dialog->isVisible() || dialog->property("velkAnswered").toBool()) return;
    dialog->setProperty("velkAnswered", true);
    Seen s;
    s.kind = QString::fromLatin1(dialog->metaObject()->className());
    s.title = dialog->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) s.text = box->text();
    s.parent = dialog->parentWidget();
    if (s.parent) s.parentGeometry = s.parent->window()->frameGeometry();
    s.geometry = dialog->frameGeometry();
    seen.push_back(s);
    Answer answer;
    if (!answers.empty()) {
      answer = std::move(answers.front());
      answers.pop_front();
    }
    if (answer) {
      answer(*dialog);
    } else {
      dialog->reject();
    }
  }

  QTimer timer_;
};

}  // namespace velk::test
