/*
 * Works through a fixed order of likely places and stops at the first folder that holds the game's
 * marker file. FindInstalledGame drives a Search that writes into one shared GameSearch; its Look
 * descends through SearchBelow, and a hit goes to DescribeGame, which picks the edition, rules
 * file and autosave folder. The found member of that result doubles as the stop signal, while
 * looked gathers notes on the places tried. Names are matched without regard to letter case, but
 * matches are returned as listed, so the paths also work on case-sensitive file systems.
 */
#include "files/game_discovery.h"

#include <algorithm>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace mirevane {
namespace {

// Steam: where its own folder lies below the home folder, and what a library holds.
constexpr std::string_view kSteamRoots[] = {
    ".steam/steam/",
    ".local/share/Steam/",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam/",
    ".var/app/com.valvesoftware.Steam/.steam/steam/",
};
constexpr std::string_view kSteamApps = "steamapps";
constexpr std::string_view kSteamCommon = "common";
constexpr std::string_view kLibraryList = "libraryfolders.vdf";
constexpr std::string_view kVdfPathKey = "\"path\"";
// A longer library list is cut at 1 MiB by the read, not rejected, so the paths in its first part
// still count.
constexpr std::size_t kMaxLibraryListBytes = 1 << 20;
constexpr std::size_t kMaxLibraries = 64;

// Wine: the prefix's drive C and its program folders ("Program Files",
// "Program Files (x86)").
constexpr std::string_view kWineDriveC = ".wine/drive_c/";
constexpr std::string_view kProgramFilesPrefix = "program files";

// How deep below a place the game is looked for, and how many folders one
// search may list at most, so that a huge library cannot stall the start.
constexpr int kDepthBelowHome = 2;          // CIV3_HOME/<a>/<b>
constexpr int kDepthBelowCommon = 1;        // steamapps/common/<game>/<edition>
constexpr int kDepthBelowProgramFiles = 3;  // Program Files/<publisher>/<series>/<game>
constexpr int kFolderBudget = 4000;

// The child folder `name` of `folder` in the letter case found; none when absent.
std::optional<Text> ChildFolder(const FileSystemView& files, const Text& folder, std::string_view name) {
  const std::optional<FolderEntry> entry = FindEntry(files.list(folder), name);
  if (!entry || !entry->isFolder) return std::nullopt;
  return AsFolder(folder + entry->name);
}

std::optional<Text> ChildFile(const std::vector<FolderEntry>& entries, const Text& folder, std::string_view name) {
  const std::optional<FolderEntry> entry = FindEntry(entries, name);
  if (!entry || entry->isFolder) return std::nullopt;
  return folder + entry->name;
}

// Depth-first below `folder`, folders in name order, at most `depth` levels
// down; `budget` counts the folders listed.
std::optional<Text> SearchBelow(const FileSystemView& files, const Text& folder, int depth, int& budget) {
  if (budget <= 0) return std::nullopt;
  // The count is shared by reference across the whole recursion; once it reaches 0 the remaining
  // branches return at once, and the search ends as if no game were there.
  --budget;
  std::vector<FolderEntry> entries = files.list(folder);
  // Tested before the depth, so a folder reached with depth 0 is still checked itself, just not
  // its children. Starting with depth 2, `folder` and two levels below it are checked.
  if (IsGameFolder(entries)) return folder;
  if (depth <= 0) return std::nullopt;
  // Name order makes the outcome repeatable when several copies are installed, since the file
  // system's own order may differ between machines.
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  for (const FolderEntry& entry : entries) {
    if (!entry.isFolder) continue;
    if (std::optional<Text> found = SearchBelow(files, AsFolder(folder + entry.name), depth - 1, budget)) {
      return found;
    }
  }
  return std::nullopt;
}

// One search over several places. It keeps references to the view and the result, so both must
// outlive it.
class Search {
 public:
  Search(const FileSystemView& files, GameSearch& result) : files_(files), result_(result) {}

  // Looks below `folder`; true once the game is found.
  bool Look(const Text& folder, int depth, std::string_view source) {
    if (result_.found) return true;
    // This extra listing lets the notes tell a missing place from one without the game, and it
    // does not count against the budget.
    if (files_.list(folder).empty()) {
      result_.looked.push_back(folder + " (missing or empty)");
      return false;
    }
    int budget = kFolderBudget;
    const std::optional<Text> game = SearchBelow(files_, folder, depth, budget);
    result_.looked.push_back(folder + (game ? " (found)" : " (no game)"));
    if (!game) return false;
    result_.found = DescribeGame(*game, files_);
    result_.found->source = Text(source);
    return true;
  }

  // Every library of one Steam folder: itself and those its library list names.
  bool LookInSteam(const Text& steamRoot) {
    if (result_.found) return true;
    std::vector<Text> libraries{steamRoot};
    if (const std::optional<Text> apps = ChildFolder(files_, steamRoot, kSteamApps)) {
      if (const std::optional<Text> list = ChildFile(files_.list(*apps), *apps, kLibraryList)) {
        for (Text& path : SteamLibraryPaths(files_.read(*list, kMaxLibraryListBytes), kMaxLibraries)) {
          libraries.push_back(AsFolder(std::move(path)));
        }
      }
    }
    for (const Text& library : libraries) {
      // A library list can name the Steam folder itself, and several Steam roots can name the same
      // library. Paths are compared as text, and a repeat is passed over without a note.
      if (std::find(seenLibraries_.begin(), seenLibraries_.end(), library) != seenLibraries_.end()) continue;
      seenLibraries_.push_back(library);
      const std::optional<Text> apps = ChildFolder(files_, library, kSteamApps);
      const std::optional<Text> common = apps ? ChildFolder(files_, *apps, kSteamCommon) : std::nullopt;
      if (!common) {
        result_.looked.push_back(library + " (no steamapps/common)");
        continue;
      }
      // The extra level is needed because the walk starts at the common folder itself: 2 levels
      // down reach a game folder and an edition folder inside it.
      if (Look(*common, kDepthBelowCommon + 1, "Steam")) return true;
    }
    return false;
  }

  bool LookInWine(const Text& home) {
    const Text driveC = home + Text(kWineDriveC);
    std::vector<FolderEntry> entries = files_.list(driveC);
    if (entries.empty()) {
      result_.looked.push_back(driveC + " (missing or empty)");
      return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (const FolderEntry& entry : entries) {
      if (!entry.isFolder || entry.name.size() < kProgramFilesPrefix.size() ||
          !SameIgnoringAsciiCase(std::string_view(entry.name).substr(0, kProgramFilesPrefix.size()),
                                 kProgramFilesPrefix)) {
        continue;
      }
      if (Look(AsFolder(driveC + entry.name), kDepthBelowProgramFiles, "Wine")) return true;
    }
    return false;
  }

 private:
  const FileSystemView& files_;
  GameSearch& result_;
  std::vector<Text> seenLibraries_;
};

#if defined(_WIN32)
// A text value of the registry, 32-bit view included; none when absent.
std::optional<Text> RegistryText(HKEY root, const char* key, const char* value) {
  char buffer[MAX_PATH * 2] = {};
  DWORD size = sizeof buffer - 1;
  // A value of another type than REG_SZ, or one too long for the buffer, makes the call fail and
  // counts as absent.
  if (RegGetValueA(root, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) return std::nullopt;
  return Text(buffer);
}
#endif

}  // namespace

std::optional<FolderEntry> FindEntry(const std::vector<FolderEntry>& entries, std::string_view name) {
  for (const FolderEntry& entry : entries) {
    if (SameIgnoringAsciiCase(entry.name, name)) return entry;
  }
  return std::nullopt;
}

bool IsGameFolder(const std::vector<FolderEntry>& entries) {
  const std::optional<FolderEntry> marker = FindEntry(entries, kGameMarkerFile);
  return marker && !marker->isFolder;
}

// Scans for the key instead of following the nesting of the file, so the layout around it does not
// matter. A line with "path" and then "D:\\Games", its backslash doubled, gives D:\Games.
std::vector<Text> SteamLibraryPaths(std::string_view vdf, std::size_t limit) {
  std::vector<Text> paths;
  std::size_t at = 0;
  while (paths.size() < limit) {
    // The key, in any letter case, then blanks, then a quoted value.
    std::size_t key = std::string_view::npos;
    for (std::size_t i = at; i + kVdfPathKey.size() <= vdf.size(); ++i) {
      if (SameIgnoringAsciiCase(vdf.substr(i, kVdfPathKey.size()), kVdfPathKey)) {
        key = i;
        break;
      }
    }
    if (key == std::string_view::npos) break;
    std::size_t i = key + kVdfPathKey.size();
    while (i < vdf.size() && (vdf[i] == ' ' || vdf[i] == '\t')) ++i;
    // Moving on before the value is checked guarantees progress: a key without a quoted value is
    // skipped, not found again.
    at = i;
    if (i >= vdf.size() || vdf[i] != '"') continue;
    Text value;
    bool closed = false;
    for (++i; i < vdf.size(); ++i) {
      if (vdf[i] == '\\' && i + 1 < vdf.size()) {
        value += vdf[++i];
      } else if (vdf[i] == '"') {
        closed = true;
        break;
      } else if (vdf[i] == '\n' || vdf[i] == '\r') {
        // A value must close on its own line; an unclosed quote drops that value instead of
        // swallowing the rest of the list.
        break;
      } else {
        value += vdf[i];
      }
    }
    at = i;
    if (closed && !value.empty()) paths.push_back(std::move(value));
  }
  return paths;
}

FoundGame DescribeGame(const Text& gameFolder, const FileSystemView& files) {
  FoundGame game;
  game.gameFolder = gameFolder;
  const std::vector<FolderEntry> gameEntries = files.list(gameFolder);
  std::optional<Text> rules;
  // Conquests wins over Play the World when both folders exist. Its rules are looked for in three
  // steps: its own rules file name, then the common name in the same folder, then the common name
  // in the game folder.
  if (const std::optional<Text> conquests = ChildFolder(files, gameFolder, kConquestsFolderName)) {
    game.editionFolder = *conquests;
    game.edition = "Conquests";
    const std::vector<FolderEntry> entries = files.list(*conquests);
    rules = ChildFile(entries, *conquests, kConquestsRulesFileName);
    if (!rules) rules = ChildFile(entries, *conquests, kRulesFileName);
  } else if (const std::optional<Text> ptw = ChildFolder(files, gameFolder, kPlayTheWorldFolderName)) {
    game.editionFolder = *ptw;
    game.edition = "Play the World";
    rules = ChildFile(files.list(*ptw), *ptw, kRulesFileName);
  } else {
    game.editionFolder = gameFolder;
    game.edition = "Civilization III";
  }
  if (!rules) rules = ChildFile(gameEntries, gameFolder, kRulesFileName);
  game.rulesFile = rules.value_or(Text());

  const std::optional<Text> saves = ChildFolder(files, game.editionFolder, kSavesFolderName);
  const std::optional<Text> autos = saves ? ChildFolder(files, *saves, kAutoFolderName) : std::nullopt;
  // When the folder does not exist, the usual spelling is used, so the path is filled in either
  // way: /g/ with a Conquests folder but no Saves gives /g/Conquests/Saves/Auto/.
  game.autosaveFolder =
      autos.value_or(AsFolder(AsFolder(game.editionFolder + Text(kSavesFolderName)) + Text(kAutoFolderName)));
  return game;
}

GameSearch FindInstalledGame(const EnvironmentLookup& environment, const Text& home, const FileSystemView& files) {
  GameSearch result;
  Search search(files, result);
  const std::optional<Text> gameHome = environment(kGameHomeVariable);
  if (gameHome && !gameHome->empty()) {
    // A variable that leads to no game does not end the search; the places below are still tried.
    if (search.Look(AsFolder(*gameHome), kDepthBelowHome, "CIV3_HOME")) return result;
  } else {
    result.looked.push_back(Text(kGameHomeVariable) + " (not set)");
  }
#if defined(_WIN32)
  (void)home;  // Windows says where the game is; no home folder is searched
  const char* gameKey = "SOFTWARE\\WOW6432Node\\Infogrames Interactive\\Civilization III";
  if (const std::optional<Text> installed = RegistryText(HKEY_LOCAL_MACHINE, gameKey, "install_path")) {
    // Depth 0 checks just the folder the registry names and nothing below it.
    if (search.Look(AsFolder(*installed), 0, "registry")) return result;
  }
  if (const std::optional<Text> steam = RegistryText(HKEY_CURRENT_USER, "Software\\Valve\\Steam", "SteamPath")) {
    if (search.LookInSteam(AsFolder(*steam))) return result;
  }
#else
  // With an empty home the places below would turn into paths relative to the current folder.
  if (home.empty()) return result;
  for (std::string_view root : kSteamRoots) {
    if (search.LookInSteam(home + Text(root))) return result;
  }
  search.LookInWine(home);
#endif
  return result;
}

EnvironmentLookup ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<Text> {
    const char* value = std::getenv(Text(name).c_str());
    if (value == nullptr) return std::nullopt;
    // A variable set to nothing gives an empty text, not none, so callers here test for both. The
    // value is copied because getenv's storage may change later.
    return Text(value);
  };
}

Text HomeFolder(const EnvironmentLookup& environment) {
#if defined(_WIN32)
  const std::optional<Text> home = environment("USERPROFILE");
#else
  const std::optional<Text> home = environment("HOME");
#endif
  if (!home || home->empty()) return {};
  return AsFolder(*home);
}

}  // namespace mirevane
