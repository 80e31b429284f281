// The settings file "mirevane.ini", read once, and the folders taken from it.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "files/game_names.h"

namespace mirevane {

inline constexpr std::string_view kPathsSection = "Paths";
inline constexpr std::string_view kProgramKey = "CIV3PROGRAM";
inline constexpr std::string_view kAutosavesKey = "CIV3AUTOSAVES";

// The path of the running program file.
Text RunningProgramPath();

// One section of a settings file as the profile reader gives it: its keys
// with their values, in the file's order.
struct SettingsSection {
  std::vector<std::pair<Text, Text>> entries;

  // The value of the first entry of `key` (any letter case), even when that
  // value is empty; empty when there is none.
  Text Value(std::string_view key) const;
};

// The first section named `section` (any letter case) of the INI file, read
// once; empty when the file or the section is missing. Values lose the
// blanks around them and matching quotation marks, end at a NUL and are cut
// to 2047 characters. Never fails.
SettingsSection ReadSettingsSection(const Text& file, std::string_view section);

struct Folders {
  Text programFolder;
  Text autosaveFolder;
};

}  // namespace mirevane
