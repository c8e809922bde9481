#pragma once
// Every setting held as a code, declared once: the code it is stored as,
// its key in the project file and in the preferences, its words on
// velk-plot's command line, its captions on the settings screen and in the
// plot window's menus, its default and the codes it may take. The defaults,
// the preferences, the project file, velk-plot's options and help, the
// settings screen and the plot window's menus are all made from here, so a
// setting's choices cannot differ from one place to another.
//
// Captions are source texts of the "velk::Settings" context (translate them
// with settingText); the command-line help is a source text of
// "velk::PlotCommand", where velk-plot's own texts live.

#include "core/SharedState.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace velk {

// One choice of a setting.
struct SettingChoice {
  std::int16_t code;
  const char *word;      // in the preferences and on the command line
  const char *caption;   // on the settings screen (nullptr: none there)
  const char *menu;      // a menu item's caption with its accelerator (nullptr: the word as it is)
  const char *menuName;  // the menu item's objectName (nullptr: none)
};

enum class SettingId {
  DataFormat,
  TieMethod,
  Weighting,
  YRange,
  DistKind,
  Censoring,
  LevelCount,
  BackMode,
  DataSize,
  FitMethod,
  BoundsPercent,
  BLifePercent,
  Positions,
  BoundsMethod,
  Ranks,
  Regression,
  Threshold,
};

// A setting held as a 16-bit code in PlotSettings.
struct SettingEntry {
  SettingId id;
  const char *key;  // project file: settings.<key>
  std::int16_t PlotSettings::*field;
  std::int16_t defaultCode;
  // The choices the screens offer, in their order. Without open range only
  // these codes are valid; with it, every whole number from min to max is
  // (the choices are the ones a menu offers).
  std::span<const SettingChoice> choices;
  bool openRange = false;
  std::int16_t min = 0, max = 0;
  const char *preference = nullptr;  // key in the preferences' [Analysis] group
  const char *option = nullptr;      // velk-plot's --option
  const char *help = nullptr;        // its description in velk-plot's help

  bool valid(std::int16_t code) const;
  const SettingChoice *choice(std::int16_t code) const;
  // The code a word stands for: a choice's word, or, where the words are
  // numbers, the whole number the text reads as (" 90 ", "90.0"), when it
  // is a valid code.
  std::optional<std::int16_t> codeOfWord(QStringView word) const;
  // The word of a code: its choice's word, or the number.
  QString wordOf(std::int16_t code) const;
  // Whether the codes are a range of whole numbers: an open range, or
  // choices whose words are their numbers and run without a gap.
  bool readsAsRange() const;
  // The words joined by "|" (velk-plot's value name); "MIN..MAX" where the
  // codes read as a range.
  QString wordList() const;
};

const SettingEntry &setting(SettingId id);
std::span<const SettingEntry> settingTable();

// A caption of the table in the language now in use.
QString settingText(const char *source);

// Every coded setting at its default.
void setDefaultCodes(PlotSettings &p);

// Whether the confidence bounds are drawn and reported: a flag, not a code.
// The preferences keep it as "Bounds" (on/off), the project file as
// "BoundsShown" (-1/0); on velk-plot's command line --bounds none|80..99
// sets it together with BoundsPercent (none: off; a level: on, at it).
inline const char *boundsShownKey() {
  return "BoundsShown";
}
inline const char *boundsShownPreference() {
  return "Bounds";
}

// A setting that is on or off and nothing else, beyond the bounds: kept
// in the project file as -1/0 under `key`, in the preferences' [Analysis]
// group as on/off, set by velk-plot's --option (a switch without a value)
// and by a checkable item of the plot window's analysis menu (a source text
// of "velk::PlotWindow").
struct FlagEntry {
  bool PlotSettings::*field;
  const char *key;
  const char *preference;
  const char *option;
  const char *help;
  const char *menu;
  const char *menuName;
  // Where the setting can take effect; null: everywhere. Elsewhere the menu
  // item is disabled and velk-plot refuses the option with `refusal` (a
  // source text of "velk::PlotCommand").
  bool (*applies)(const PlotSettings &) = nullptr;
  const char *refusal = nullptr;
};

std::span<const FlagEntry> flagTable();

}  // namespace velk
