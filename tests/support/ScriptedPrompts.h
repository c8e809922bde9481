#pragma once
// A Prompts implementation for tests: answers questions from a script, in
// order, and records every text it was shown.

#include "core/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velk::test {

class ScriptedPrompts : public Prompts {
 public:
  struct Shown {
    QString text;
    QString title;
    Icon icon;
    bool question;
  };

  // Answers for the next confirm() calls, in order; a question beyond the
  // script is answered Cancel and recorded like any other.
  std::deque<bool> answers;
  std::deque<std::optional<std::int32_t>> colours;
  std::deque<QString> fileNames;  // answers of saveFileName and openFileName
  QStringList openedIn;           // folders openFileName started in
  QString clipboard;
  std::vector<Shown> shown;
  // Types chosen in the save dialog for saveFileAs, in order; 1 beyond the
  // script.
  std::deque<int> fileTypes;
  QStringList saveFilters;  // the filters saveFileAs was shown
  std::unique_ptr<QMimeData> clipboardData;
  // Answers of askText, in order (a null text: cancelled); beyond the
  // script the question is cancelled. Each question is recorded as shown.
  std::deque<QString> typed;

  void message(const QString &text, const QString &title, Icon icon) override {
    shown.push_back({text, title, icon, false});
  }
  bool confirm(const QString &text, const QString &title, Icon icon) override {
    shown.push_back({text, title, icon, true});
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::int32_t> chooseColor(std::int32_t) override {
    if (colours.empty()) return std::nullopt;
    auto c = colours.front();
    colours.pop_front();
    return c;
  }
  QString saveFileName(const QString &) override {
    if (fileNames.empty()) return {};
    QString f = fileNames.front();
    fileNames.pop_front();
    return f;
  }
  QString openFileName(const QString &filter, const QString &folder) override {
    openedIn << folder;
    return saveFileName(filter);
  }
  QString clipboardText() override { return clipboard; }
  void setClipboardText(const QString &text) override { clipboard = text; }
  SaveChoice saveFileAs(const QString &filter) override {
    saveFilters << filter;
    int type = 1;
    if (!fileTypes.empty()) {
      type = fileTypes.front();
      fileTypes.pop_front();
    }
    return {saveFileName(filter), type};
  }
  void setClipboardData(QMimeData *data) override { clipboardData.reset(data); }
  std::optional<QString> askText(const QString &prompt, const QString &title, const QString &) override {
    shown.push_back({prompt, title, Icon::Question, true});
    if (typed.empty()) return std::nullopt;
    const QString a = typed.front();
    typed.pop_front();
    if (a.isNull()) return std::nullopt;
    return a;
  }

  QStringList texts() const {
    QStringList out;
    for (const Shown &s : shown) out << s.text;
    return out;
  }
};

}  // namespace velk::test
