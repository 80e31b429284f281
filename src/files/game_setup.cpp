/*
 * Settles which settings file applies, reads it, and turns it into the folders the viewer works
 * with, looking for an installed game when neither the settings nor the viewer's own folder
 * supplies one. ReadGameSetup goes in a fixed order because each step rests on the one before:
 * settings file, program folder, search, autosave folder. DescribeGameSetup only words the
 * finished GameSetup and looks nothing up again.
 */
#include "files/game_setup.h"

#include "files/game_files.h"

namespace mirevane {
namespace {

#if defined(_WIN32)
constexpr std::string_view kUserSettingsVariable = "APPDATA";
constexpr std::string_view kUserSettingsFolder = "Mirevane\\";
#else
constexpr std::string_view kUserSettingsVariable = "XDG_CONFIG_HOME";
constexpr std::string_view kUserSettingsFolder = "mirevane/";
constexpr std::string_view kDefaultConfigFolder = ".config/";
#endif

// The user's own settings folder; empty when the environment names none.
Text UserSettingsFolder(const EnvironmentLookup& environment) {
  // A variable set to an empty text counts as unset.
  const std::optional<Text> base = environment(kUserSettingsVariable);
  if (base && !base->empty()) return AsFolder(*base) + Text(kUserSettingsFolder);
#if defined(_WIN32)
  return {};
#else
  // The home folder is joined without a separator, so it has to end in one: "/h/" gives
  // "/h/.config/mirevane/".
  const Text home = HomeFolder(environment);
  return home.empty() ? Text() : home + Text(kDefaultConfigFolder) + Text(kUserSettingsFolder);
#endif
}

}  // namespace

Text ChooseSettingsFile(const Text& viewerFolder, const EnvironmentLookup& environment,
                        const std::function<bool(const Text&)>& exists) {
  const Text beside = viewerFolder + Text(kSettingsFileName);
  if (exists(beside)) return beside;
  const Text userFolder = UserSettingsFolder(environment);
  if (!userFolder.empty() && exists(userFolder + Text(kSettingsFileName))) return userFolder + Text(kSettingsFileName);
  // Neither file exists here; the path still goes back, and reading it yields an empty section, so
  // every setting takes its default.
  return beside;
}

GameSetup ReadGameSetup(const Text& viewerFolder, const EnvironmentLookup& environment, const FileSystemView& files) {
  GameSetup setup;
  setup.settingsFile = ChooseSettingsFile(viewerFolder, environment, files.exists);
  // Asked again because ChooseSettingsFile returns a path even when there is no file.
  setup.settingsFileExists = files.exists(setup.settingsFile);
  const SettingsSection paths = ReadSettingsSection(setup.settingsFile, kPathsSection);
  const Text program = paths.Value(kProgramKey);
  const Text autosaves = paths.Value(kAutosavesKey);
  // Exactly "1" turns following on; "true" or "01" leaves it off.
  setup.follow = paths.Value(kFollowKey) == "1";
  setup.encoding = paths.Value(kEncodingKey);

  setup.folders.programFolder = program.empty() ? viewerFolder : program;
  // A viewer put into the game's folder, as the original setup has it, needs no search.
  if (program.empty() && !LocateRulesFile(viewerFolder, files)) {
    setup.searched = true;
    setup.search = FindInstalledGame(environment, HomeFolder(environment), files);
    if (const std::optional<FoundGame>& game = setup.search.found) {
      // The rules file may lie outside the edition's folder, so its own folder wins when there is
      // one.
      setup.folders.programFolder = game->rulesFile.empty() ? game->editionFolder : FolderPart(game->rulesFile);
      if (!game->rulesFile.empty()) setup.rulesFile = game->rulesFile;
      if (autosaves.empty()) setup.folders.autosaveFolder = game->autosaveFolder;
    }
  }
  if (!autosaves.empty()) setup.folders.autosaveFolder = autosaves;
  // Comes last because the default is built from the final program folder; it also serves a found
  // game that gave no autosave folder.
  if (setup.folders.autosaveFolder.empty())
    setup.folders.autosaveFolder = DefaultAutosaveFolder(setup.folders.programFolder, files);
  return setup;
}

Lines DescribeGameSetup(const GameSetup& setup) {
  Lines lines;
  lines.push_back("settings file: " + setup.settingsFile + (setup.settingsFileExists ? "" : " (none)"));
  lines.push_back("program folder: " + setup.folders.programFolder);
  lines.push_back("autosave folder: " + setup.folders.autosaveFolder);
  if (!setup.searched) {
    lines.push_back("game search: not needed (the program folder is set or holds " + Text(kRulesFileName) + ")");
    return lines;
  }
  // The places searched are listed below in both cases, found or not.
  if (const std::optional<FoundGame>& game = setup.search.found) {
    lines.push_back("game found: " + game->gameFolder + " (" + game->source + ")");
    lines.push_back("edition: " + game->edition + " in " + game->editionFolder);
    lines.push_back("rules file: " + (game->rulesFile.empty() ? Text("(none in the game)") : game->rulesFile));
  } else {
    lines.push_back("game found: nothing");
  }
  lines.push_back("looked in:");
  for (const Text& place : setup.search.looked) lines.push_back("  " + place);
  return lines;
}

}  // namespace mirevane
