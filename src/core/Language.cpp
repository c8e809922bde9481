/*
 * Chooses between the system locale and a stored preference, and switches the running application
 * by installing or removing Qt translators. A stored code becomes a choice, languageOf turns that
 * into a language, and useLanguage applies it. Two function-local statics hold the state every
 * switch shares: the installed translators and the last language asked for. LanguageScope runs the
 * same switch twice, on entry and on exit.
 */
#include "core/Language.h"

#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace velk {

namespace {

QString displaySection() {
  return QStringLiteral("Display");
}
QString languageKey() {
  return QStringLiteral("Language");
}

// The translators installed, owned by the application so that they live
// as long as it does; a new application gets new ones.
struct Catalogues {
  // QPointer turns null when the application deletes its children, so the next useLanguage under a
  // new application installs again instead of using a dangling pointer.
  QPointer<QTranslator> program;  // English texts of the program
  QPointer<QTranslator> qt;       // Qt's own Japanese texts
};

Catalogues &catalogues() {
  static Catalogues c;
  return c;
}

Language &current() {
  static Language language = Language::Japanese;
  return language;
}

void remove(QPointer<QTranslator> &translator) {
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator.data();
  translator = nullptr;
}

// Loads and installs a catalogue; false (nothing installed) when it cannot
// be loaded.
bool install(QPointer<QTranslator> &slot, const QString &name, const QString &folder) {
  // Parented to the application instance, which is why one must exist before a switch.
  auto *translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(name, folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  slot = translator;
  return true;
}

}  // namespace

Language systemLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  // Only the first entry counts: a list of "en-US", "ja-JP" gives English.
  const QString first = languages.isEmpty() ? QLocale::system().name() : languages.first();
  return first.startsWith(QStringLiteral("ja"), Qt::CaseInsensitive) ? Language::Japanese : Language::English;
}

Language languageOf(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Japanese:
      return Language::Japanese;
    case LanguageChoice::English:
      return Language::English;
    case LanguageChoice::System:
      break;
  }
  return systemLanguage();
}

bool languageFromCode(const QString &code, Language *language) {
  // Blanks and case are ignored, so " JA " reads as Japanese; on failure *language keeps its
  // value.
  const QString c = code.trimmed().toLower();
  if (c == QStringLiteral("ja")) {
    *language = Language::Japanese;
  } else if (c == QStringLiteral("en")) {
    *language = Language::English;
  } else {
    return false;
  }
  return true;
}

QString languageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

LanguageChoice readLanguageChoice(const SettingsStore &store) {
  Language language = Language::Japanese;
  // The stored word "system" is no language code, so it takes this path just as a missing value
  // does.
  if (!languageFromCode(store.read(displaySection(), languageKey(), QString()), &language)) {
    return LanguageChoice::System;
  }
  return language == Language::English ? LanguageChoice::English : LanguageChoice::Japanese;
}

bool writeLanguageChoice(SettingsStore &store, LanguageChoice choice) {
  QString code = QStringLiteral("system");
  if (choice == LanguageChoice::Japanese) code = languageCode(Language::Japanese);
  if (choice == LanguageChoice::English) code = languageCode(Language::English);
  return store.write(displaySection(), languageKey(), code);
}

bool useLanguage(Language language, QtTexts qt) {
  Catalogues &c = catalogues();
  // Set before any loading, so currentLanguage() gives the requested language even when this call
  // returns false.
  current() = language;
  if (language == Language::English) {
    // Qt's dialogs speak their built-in English.
    if (qt == QtTexts::Follow) remove(c.qt);
    // A translator already installed is kept, so repeated calls do not stack copies.
    return c.program || install(c.program, QStringLiteral("velk_en"), QStringLiteral(":/i18n"));
  }
  // Japanese needs no program catalogue: with the English one gone, the source texts show through.
  remove(c.program);
  if (qt == QtTexts::Leave) return true;
  return c.qt ||
         install(c.qt, QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language currentLanguage() {
  return current();
}

// before_ is initialised ahead of the body, so it captures the language in force before the
// switch. Nested scopes must end in reverse order to restore correctly.
LanguageScope::LanguageScope(Language language, QtTexts qt) : before_(currentLanguage()), qt_(qt) {
  useLanguage(language, qt_);
}

LanguageScope::~LanguageScope() {
  // The same qt_ as on entry, so a scope that left Qt's texts alone also leaves them alone here.
  useLanguage(before_, qt_);
}

}  // namespace velk
