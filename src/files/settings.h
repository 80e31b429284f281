// The settings file "mirevane.ini" beside the program, and the two folders
// taken from it.
#pragma once

#include <string_view>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kSettingsFileName = "mirevane.ini";
inline constexpr std::string_view kPathsSection = "Paths";
inline constexpr std::string_view kProgramKey = "CIV3PROGRAM";
inline constexpr std::string_view kAutosavesKey = "CIV3AUTOSAVES";

// The path of the running program file.
Text RunningProgramPath();

// The value of `key` in `section` of the INI file; empty when the file, the
// section or the key is missing or the value is empty. Never fails.
Text ReadSetting(const Text& file, std::string_view section, std::string_view key);

struct Folders {
  Text programFolder;
  Text autosaveFolder;
};

// "Saves/Auto/" below the program folder, its two names matched whatever
// their letter case where the file system counts it; as written when there
// is no such folder.
Text DefaultAutosaveFolder(const Text& programFolder);

}  // namespace mirevane
