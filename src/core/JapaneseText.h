#pragma once
// Whether a text holds Japanese script: kana, kanji, Japanese punctuation
// and the full-width and half-width forms. Symbols both languages share
// (◎, ◇, ●, Greek letters) are not Japanese. Header only: the catalogue
// check uses it before the core library exists.

#include <QList>
#include <QString>
#include <QStringView>

namespace velk {

inline bool isJapaneseChar(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||  // punctuation, hiragana, katakana
         (c >= 0x31F0 && c <= 0x31FF) ||  // katakana extensions
         (c >= 0x3400 && c <= 0x4DBF) ||  // kanji, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // kanji
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility kanji
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
         (c >= 0x20000 && c <= 0x2FA1F);  // kanji, supplementary planes
}

inline bool hasJapanese(QStringView text) {
  for (const uint c : text.toUcs4()) {
    if (isJapaneseChar(c)) return true;
  }
  return false;
}

}  // namespace velk
