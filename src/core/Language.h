#pragma once
// The language the program speaks: Japanese, the language of its texts'
// sources, or English from the catalogue built into the program. The
// system's locale decides at start unless the user chose one; the choice is
// kept under [Display] Language ("ja", "en" or "system").
//
// Switching installs the catalogue (English) or Qt's own Japanese texts
// (Japanese) into the application, which sends QEvent::LanguageChange to
// every window; each window then sets its texts again.

#include <QString>

namespace velk {

class SettingsStore;

enum class Language { Japanese, English };

// What the user chose on the settings screen.
enum class LanguageChoice { System, Japanese, English };

// The system's language: Japanese when the first of the locale's user
// interface languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is Japanese,
// English for every other.
Language systemLanguage();

// The language a choice stands for.
Language languageOf(LanguageChoice choice);

// The stored choice; System when there is none or it cannot be read.
LanguageChoice readLanguageChoice(const SettingsStore &store);
// Stores the choice; false when the store could not be written.
bool writeLanguageChoice(SettingsStore &store, LanguageChoice choice);

// The language's code in the preferences and on the command line: "ja" or
// "en"; languageFromCode is false for any other text.
bool languageFromCode(const QString &code, Language *language);
QString languageCode(Language language);

// Whether Qt's own texts (its dialogs' buttons and captions, its command
// line parser's messages) follow the language or are left as they are.
enum class QtTexts { Follow, Leave };

// Makes the language the program's: its texts, and unless told to leave
// them, those of Qt's own dialogs (Qt's Japanese catalogue for Japanese,
// Qt's built-in English otherwise). Needs a QCoreApplication. Returns false
// when a catalogue could not be loaded (the program then speaks Japanese,
// its texts' source language, with Qt's dialogs in English).
bool useLanguage(Language language, QtTexts qt = QtTexts::Follow);
// The language made the program's last (Japanese before any).
Language currentLanguage();

// Makes a language the program's for as long as it lives, then the one
// before it again (the batch command, tests).
class LanguageScope {
 public:
  explicit LanguageScope(Language language, QtTexts qt = QtTexts::Follow);
  ~LanguageScope();
  LanguageScope(const LanguageScope &) = delete;
  LanguageScope &operator=(const LanguageScope &) = delete;

 private:
  Language before_;
  QtTexts qt_;
};

}  // namespace velk
