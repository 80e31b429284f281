// Finding an installed game by itself, for a settings file that names no
// program folder: the folder named by CIV3_HOME, the Steam libraries, the Wine
// prefix, and on Windows the game's registry entry. Everything the search
// reads comes through an environment lookup and a file-system view, so that
// it can run on a made-up home folder.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "files/file_system.h"
#include "files/game_names.h"

namespace mirevane {

inline constexpr std::string_view kGameHomeVariable = "CIV3_HOME";

// The value of an environment variable; none when unset.
using EnvironmentLookup = std::function<std::optional<Text>(std::string_view name)>;

EnvironmentLookup ProcessEnvironment();
// The user's home folder as a prefix ending with the separator; empty when
// the environment names none.
Text HomeFolder(const EnvironmentLookup& environment);

struct FoundGame {
  Text gameFolder;      // holds civ3id.mb
  Text editionFolder;   // the newest edition's folder: Conquests/, civ3PTW/ or gameFolder
  Text edition;         // "Conquests", "Play the World" or "Civilization III"
  Text rulesFile;       // the edition's rules file; empty when there is none
  Text autosaveFolder;  // editionFolder + Saves/Auto/, in the letter case found
  Text source;          // where it was found: "CIV3_HOME", "Steam", "Wine", "registry"
};

struct GameSearch {
  std::vector<Text> looked;  // the places searched, in order, each with what became of it
  std::optional<FoundGame> found;
};

// Searches the places above, in that order, and stops at the first game.
GameSearch FindInstalledGame(const EnvironmentLookup& environment, const Text& home, const FileSystemView& files);

// The game found in `gameFolder` (which holds civ3id.mb), its newest edition chosen.
FoundGame DescribeGame(const Text& gameFolder, const FileSystemView& files);
// True when the folder holds civ3id.mb in any letter case.
bool IsGameFolder(const std::vector<FolderEntry>& entries);
// The "path" values of a Steam libraryfolders.vdf, backslash escapes undone;
// at most `limit` of them.
std::vector<Text> SteamLibraryPaths(std::string_view vdf, std::size_t limit);
// The entry of `folder` named `name` in any letter case; none when absent.
std::optional<FolderEntry> FindEntry(const std::vector<FolderEntry>& entries, std::string_view name);

}  // namespace mirevane
