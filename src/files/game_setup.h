// Where the settings file is, what it says, and the game found by itself when
// it names no program folder: everything the viewer takes from outside before
// it reads the rules file.
#pragma once

#include <optional>
#include <string_view>

#include "core/text.h"
#include "files/game_discovery.h"
#include "files/settings.h"

namespace mirevane {

inline constexpr std::string_view kFollowKey = "FOLLOW";
// The code page the game writes its texts in, by converter name ("gbk",
// "windows-1251", ...); Windows-1252 when empty.
inline constexpr std::string_view kEncodingKey = "ENCODING";

struct GameSetup {
  Text settingsFile;  // the settings file read (it may not exist)
  bool settingsFileExists = false;
  Folders folders;
  // The rules file of the game found by itself; none when the settings file
  // names the program folder, or nothing was found, or the game holds none.
  std::optional<Text> rulesFile;
  bool follow = false;    // FOLLOW=1: follow the game from the start
  Text encoding;          // ENCODING=..., empty when not set
  bool searched = false;  // the game was looked for
  GameSearch search;
};

// The settings file: the one beside the program when it exists; otherwise the
// user's own ($XDG_CONFIG_HOME/mirevane/, ~/.config/mirevane/ when that is
// unset; %APPDATA%\Mirevane\ on Windows) when that exists; otherwise the path
// beside the program, which gives the defaults.
Text ChooseSettingsFile(const Text& viewerFolder, const EnvironmentLookup& environment,
                        const std::function<bool(const Text&)>& exists);

// The folders as the settings file names them; where it names no program
// folder, and the viewer's own folder holds no civ3mod.bic, the game found by
// itself gives the program folder, its rules file and (unless named) the
// autosave folder. With nothing found the defaults stand as before.
GameSetup ReadGameSetup(const Text& viewerFolder, const EnvironmentLookup& environment, const FileSystemView& files);

// What ReadGameSetup found and where it looked, as lines of text.
Lines DescribeGameSetup(const GameSetup& setup);

}  // namespace mirevane
