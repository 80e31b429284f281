// Finding the game by itself on a made-up home folder: Steam libraries, the
// Wine prefix, CIV3_HOME, the newest edition inside the game, names in any
// letter case; and the settings file of an installed program.
#include "files/game_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "files/autosave_watch.h"
#include "files/game_setup.h"
#include "support/native_path.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::Native;
using test::ScratchFolder;

// An environment of the given variables only.
EnvironmentLookup Environment(std::map<std::string, Text> variables) {
  // The lookup takes the map over, so it stays valid after this function returns. A variable set
  // to empty text is found and gives that empty text, while a missing one gives nullopt; the
  // settings tests use both.
  return [variables = std::move(variables)](std::string_view name) -> std::optional<Text> {
    const auto found = variables.find(Text(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// A game with Conquests in other letter cases than the game's own.
void WriteConquestsGame(const ScratchFolder& scratch, const Text& game) {
  // The first file is the marker that makes a folder count as the game. The expected paths repeat
  // this spelling, so a search that built them from its own constants instead of the names on disk
  // would fail.
  scratch.WriteFile(game + "/CIV3ID.MB", "id");
  scratch.WriteFile(game + "/Civ3Mod.bic", "rules");
  scratch.WriteFile(game + "/CONQUESTS/Conquests.BIQ", "rules");
  scratch.WriteFile(game + "/CONQUESTS/saves/AUTO/Autosave.SAV", "save");
}

TEST(GameDiscovery, FindsTheGameInASteamLibraryNamedByTheLibraryList) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows finds the game through its registry entries, never below a home folder";
#endif
  ScratchFolder home;
  const Text library = home.MakeFolder("Other Disk/SteamLibrary");
  // The library's path with escaped separators and odd spacing, as Steam writes it.
  Text escaped;
  // A path /a/b is written as \/a\/b, which the reader has to turn back before the folder can be
  // found.
  for (const char c : library) escaped += c == '/' ? Text("\\/") : Text(1, c);
  // Library 0 is Steam's own folder, which holds no game here, so the search has to go on to
  // library 1, whose key is in capitals.
  home.WriteFile(".local/share/Steam/steamapps/libraryfolders.vdf",
                 "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + home.PathOf(".local/share/Steam") +
                     "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"PATH\"   \"" + escaped + "\"\n\t\t\"apps\" { }\n\t}\n}\n");
  WriteConquestsGame(home, "Other Disk/SteamLibrary/SteamApps/Common/Sid Meier's Civilization III Complete");

  const GameSearch search = FindInstalledGame(Environment({}), home.Prefix(), RealFileSystem());
  ASSERT_TRUE(search.found) << "looked: " << testing::PrintToString(search.looked);
  const Text game = library + "SteamApps/Common/Sid Meier's Civilization III Complete/";
  EXPECT_EQ(search.found->gameFolder, game);
  EXPECT_EQ(search.found->edition, "Conquests");
  EXPECT_EQ(search.found->editionFolder, game + "CONQUESTS/");
  EXPECT_EQ(search.found->rulesFile, game + "CONQUESTS/Conquests.BIQ");
  EXPECT_EQ(search.found->autosaveFolder, game + "CONQUESTS/saves/AUTO/");
  EXPECT_EQ(search.found->source, "Steam");
  EXPECT_EQ(search.looked.front(), "CIV3_HOME (not set)");
}

TEST(GameDiscovery, EachPlaceIsSearchedInItsTurnAndTheFirstGameWins) {
  constexpr const char* kWineGame = ".wine/drive_c/Program Files/Infogrames/Civilization III";
  // A row with a laterGame puts a second game on the disk, and the expected folder and source show
  // which of the two won. Rows without one check just that the place is searched.
  const struct {
    const char* name;
    const char* gameFolder;  // below the home folder
    const char* laterGame;   // a game in a place searched later; may be empty
    bool viaGameHome;
    const char* source;
  } cases[] = {
      {"CIV3_HOME before Steam", "games/civ3", ".steam/steam/steamapps/common/Civ3", true, "CIV3_HOME"},
      {"the ~/.steam/steam link", ".steam/steam/steamapps/common/Civ3", kWineGame, false, "Steam"},
      {"Flatpak Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Civ3", kWineGame, false,
       "Steam"},
      {"Flatpak's own .steam", ".var/app/com.valvesoftware.Steam/.steam/steam/steamapps/common/Civ3", kWineGame, false,
       "Steam"},
      {"Wine, Program Files (x86)", ".wine/drive_c/Program Files (x86)/Infogrames Interactive/Civilization III", "",
       false, "Wine"},
      {"Wine, a deeper installer folder", ".wine/drive_c/Program Files/2K Games/Firaxis/Civilization III Complete", "",
       false, "Wine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder home;
    home.WriteFile(Text(c.gameFolder) + "/civ3id.mb", "id");
    home.WriteFile(Text(c.gameFolder) + "/civ3mod.bic", "rules");
    if (*c.laterGame != '\0') home.WriteFile(Text(c.laterGame) + "/Civ3ID.mb", "id");
    std::map<std::string, Text> variables;
#if defined(_WIN32)
    if (!c.viaGameHome) continue;  // Windows looks in no home folder
#endif
    // The variable names the folder above the game, so the search has to look below it: games is
    // given and games/civ3 is found.
    if (c.viaGameHome) variables["CIV3_HOME"] = home.PathOf("games");
    const GameSearch search = FindInstalledGame(Environment(variables), home.Prefix(), RealFileSystem());
    ASSERT_TRUE(search.found);
    EXPECT_EQ(search.found->gameFolder, Native(home.PathOf(c.gameFolder) + "/"));
    EXPECT_EQ(search.found->source, c.source);
    // No expansion folder exists here, so the original edition is expected. Saves/Auto is not
    // created either; its path is made from the default names.
    EXPECT_EQ(search.found->edition, "Civilization III");
    EXPECT_EQ(search.found->rulesFile, Native(home.PathOf(c.gameFolder) + "/civ3mod.bic"));
    EXPECT_EQ(search.found->autosaveFolder, Native(home.PathOf(c.gameFolder) + "/Saves/Auto/"));
  }
}

TEST(GameDiscovery, TheNewestEditionPresentIsUsed) {
  // The third row gives Play the World no civ3mod.bic of its own, so the rules come from the game
  // folder; the last row has no rules file at all. In both, a folder that holds just a save is
  // enough to tell the edition.
  const struct {
    const char* name;
    std::vector<const char*> files;  // below the game folder
    const char* edition;
    const char* editionFolder;
    const char* rulesFile;
  } cases[] = {
      {"all three",
       {"conquests/conquests.biq", "Civ3PTW/civ3mod.bic", "civ3mod.bic"},
       "Conquests",
       "conquests/",
       "conquests/conquests.biq"},
      {"Play the World with its own rules",
       {"CIV3PTW/CIV3MOD.BIC", "civ3mod.bic"},
       "Play the World",
       "CIV3PTW/",
       "CIV3PTW/CIV3MOD.BIC"},
      {"Play the World with the game's rules",
       {"civ3PTW/Saves/Auto/a.sav", "civ3mod.bic"},
       "Play the World",
       "civ3PTW/",
       "civ3mod.bic"},
      {"the original alone", {"civ3mod.bic"}, "Civilization III", "", "civ3mod.bic"},
      {"no rules file anywhere", {"Conquests/Saves/Auto/a.sav"}, "Conquests", "Conquests/", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder root;
    root.WriteFile("game/civ3id.mb", "id");
    for (const char* file : c.files) root.WriteFile(Text("game/") + file, "x");
    const FoundGame game = DescribeGame(root.PathOf("game/"), RealFileSystem());
    EXPECT_EQ(game.edition, c.edition);
    EXPECT_EQ(game.editionFolder, root.PathOf("game/") + Native(c.editionFolder));
    // An empty rulesFile in a row means none was found; without this case the expected value would
    // become the game folder.
    EXPECT_EQ(game.rulesFile, *c.rulesFile == '\0' ? Text() : root.PathOf("game/") + Native(c.rulesFile));
  }
}

TEST(GameDiscovery, NothingFoundTellsWhereItLooked) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows finds the game through its registry entries, never below a home folder";
#endif
  ScratchFolder home;
  home.WriteFile(".steam/steam/steamapps/common/Some Other Game/game.exe", "x");
  home.WriteFile(".wine/drive_c/windows/civ3id.mb", "not below a program folder");
  // A folder named like the marker is no marker.
  home.MakeFolder(".wine/drive_c/Program Files/Civ3/civ3id.mb");
  const GameSearch search = FindInstalledGame(Environment({}), home.Prefix(), RealFileSystem());
  EXPECT_FALSE(search.found);
  // The order is the search order. Steam folders are listed even when they do not exist, but the
  // absent Program Files (x86) leaves no entry.
  const std::vector<Text> expected = {
      "CIV3_HOME (not set)",
      home.PathOf(".steam/steam/steamapps/common/") + " (no game)",
      home.PathOf(".local/share/Steam/") + " (no steamapps/common)",
      home.PathOf(".var/app/com.valvesoftware.Steam/.local/share/Steam/") + " (no steamapps/common)",
      home.PathOf(".var/app/com.valvesoftware.Steam/.steam/steam/") + " (no steamapps/common)",
      home.PathOf(".wine/drive_c/Program Files/") + " (no game)",
  };
  EXPECT_EQ(search.looked, expected);
}

TEST(GameDiscovery, SteamLibraryListsAreReadWhateverTheirShape) {
  // The text is read as quoted keys and values. A key has to match whole, in any letter case: PATH
  // counts and pathX does not. An unclosed value is dropped with its line, so /e is lost and /f on
  // the next line is still read. Doubled backslashes become single ones, as in D:\Steam\Lib.
  const struct {
    const char* name;
    std::string vdf;
    std::vector<Text> paths;
  } cases[] = {
      {"two libraries", "\"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/b c\" }", {"/a", "/b c"}},
      {"Windows paths with escapes", "\"path\"\t\t\"D:\\\\Steam\\\\Lib\"", {"D:\\Steam\\Lib"}},
      {"other keys and a key in capitals", "\"label\" \"x\" \"PATH\" \"/c\" \"pathX\" \"/d\"", {"/c"}},
      {"an unclosed value ends at the line", "\"path\" \"/e\n\"path\" \"/f\"", {"/f"}},
      {"an empty value and a key at the end", "\"path\" \"\" \"path\"", {}},
      {"a key without a value", "\"path\" {", {}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SteamLibraryPaths(c.vdf, 64), c.paths);
  }
  // The second argument caps the result: of 1000 entries 64 are taken, which bounds the number of
  // folders a huge list can add.
  std::string many;
  for (int i = 0; i < 1000; ++i) many += "\"path\" \"/l" + std::to_string(i) + "\"\n";
  EXPECT_EQ(SteamLibraryPaths(many, 64).size(), 64u);
}

TEST(GameSetup, TheSettingsFileBesideTheProgramWinsOverTheUsersOwn) {
  ScratchFolder root;
  const Text viewer = root.MakeFolder("bin");
  const Text xdg = root.MakeFolder("xdg");
  const Text home = root.MakeFolder("home");
  const auto exists = [](const Text& path) { return std::filesystem::exists(path); };
  // Each call sees the files written so far, so the order of the steps below matters: a new file
  // can change the answer of the calls after it.
  const auto choose = [&](std::map<std::string, Text> variables) {
    return ChooseSettingsFile(viewer, Environment(std::move(variables)), exists);
  };

#if defined(_WIN32)
  // Windows keeps the user's own settings below APPDATA.
  EXPECT_EQ(choose({{"APPDATA", xdg}}), viewer + "mirevane.ini");  // none anywhere
  root.WriteFile("xdg/Mirevane/mirevane.ini", "");
  EXPECT_EQ(choose({{"APPDATA", xdg}}), xdg + "Mirevane\\mirevane.ini");
  // An empty APPDATA counts as unset, and HOME is not used in its place.
  EXPECT_EQ(choose({{"APPDATA", ""}, {"HOME", home}}), viewer + "mirevane.ini");
  root.WriteFile("bin/mirevane.ini", "");
  EXPECT_EQ(choose({{"APPDATA", xdg}}), viewer + "mirevane.ini");
#else
  // With no file present the answer is still a path, the one beside the program.
  EXPECT_EQ(choose({{"HOME", home}, {"XDG_CONFIG_HOME", xdg}}), viewer + "mirevane.ini");  // none anywhere
  root.WriteFile("home/.config/mirevane/mirevane.ini", "");
  EXPECT_EQ(choose({{"HOME", home}}), home + ".config/mirevane/mirevane.ini");
  // An empty XDG_CONFIG_HOME counts as unset, so the path below HOME is used.
  EXPECT_EQ(choose({{"HOME", home}, {"XDG_CONFIG_HOME", ""}}), home + ".config/mirevane/mirevane.ini");
  // A set XDG_CONFIG_HOME replaces HOME's .config instead of being tried before it: the file below
  // HOME exists here and is still passed over.
  EXPECT_EQ(choose({{"HOME", home}, {"XDG_CONFIG_HOME", xdg}}), viewer + "mirevane.ini");  // XDG's has none
  root.WriteFile("xdg/mirevane/mirevane.ini", "");
  EXPECT_EQ(choose({{"HOME", home}, {"XDG_CONFIG_HOME", xdg}}), xdg + "mirevane/mirevane.ini");
  root.WriteFile("bin/mirevane.ini", "");
  EXPECT_EQ(choose({{"HOME", home}, {"XDG_CONFIG_HOME", xdg}}), viewer + "mirevane.ini");
#endif
}

TEST(GameSetup, ExplicitFoldersWinAndTheFoundGameFillsTheRest) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows finds the game through its registry entries, never below a home folder";
#endif
  ScratchFolder root;
  const Text viewer = root.MakeFolder("bin");
  WriteConquestsGame(root, "home/.steam/steam/steamapps/common/Civ3");
  const Text game = root.PathOf("home/.steam/steam/steamapps/common/Civ3/");
  // Each call overwrites the settings file and reads the setup afresh, while the game and the bin
  // folder stay as they are.
  const auto setupWith = [&](const Text& settings) {
    root.WriteFile("home/.config/mirevane/mirevane.ini", settings);
    return ReadGameSetup(viewer, Environment({{"HOME", root.PathOf("home")}}), RealFileSystem());
  };

  GameSetup setup = setupWith("");
  EXPECT_TRUE(setup.searched);
  EXPECT_EQ(setup.settingsFile, root.PathOf("home/.config/mirevane/mirevane.ini"));
  EXPECT_EQ(setup.folders.programFolder, game + "CONQUESTS/");
  EXPECT_EQ(setup.folders.autosaveFolder, game + "CONQUESTS/saves/AUTO/");
  EXPECT_EQ(setup.rulesFile, game + "CONQUESTS/Conquests.BIQ");
  EXPECT_FALSE(setup.follow);

  // A given autosave folder does not stop the search, because the program folder is still missing
  // and is taken from the found game.
  setup = setupWith("[Paths]\nCIV3AUTOSAVES=/elsewhere/\nFOLLOW=1\n");
  EXPECT_EQ(setup.folders.programFolder, game + "CONQUESTS/");
  EXPECT_EQ(setup.folders.autosaveFolder, "/elsewhere/");
  EXPECT_TRUE(setup.follow);

  // A given program folder stops the search: the autosave folder is derived from that folder by
  // the default names, and rulesFile stays empty although a game could be found.
  setup = setupWith("[Paths]\nCIV3PROGRAM=/games/civ3/\n");
  EXPECT_FALSE(setup.searched);
  EXPECT_FALSE(setup.rulesFile);
  EXPECT_EQ(setup.folders.programFolder, "/games/civ3/");
  EXPECT_EQ(setup.folders.autosaveFolder, "/games/civ3/Saves/Auto/");

  // A viewer in the game's folder keeps the original setup.
  root.WriteFile("bin/civ3mod.bic", "rules");
  setup = setupWith("");
  EXPECT_FALSE(setup.searched);
  EXPECT_EQ(setup.folders.programFolder, viewer);
  EXPECT_EQ(setup.folders.autosaveFolder, viewer + "Saves/Auto/");
}

TEST(GameSetup, NothingFoundKeepsTheDefaults) {
  ScratchFolder root;
  const Text viewer = root.MakeFolder("bin");
  const GameSetup setup = ReadGameSetup(viewer, Environment({{"HOME", root.MakeFolder("home")}}), RealFileSystem());
  EXPECT_TRUE(setup.searched);
  EXPECT_FALSE(setup.search.found);
  EXPECT_FALSE(setup.rulesFile);
  EXPECT_EQ(setup.folders.programFolder, viewer);
  EXPECT_EQ(setup.folders.autosaveFolder, viewer + Native("Saves/Auto/"));
}

// The settle check on made-up looks at a folder.
TEST(AutosaveWatch, AnAutosaveIsOpenedOnlyOnceTwoLooksFindItTheSame) {
  // The stamps differ in ways the check has to tell apart: half and whole share a name, and
  // rewritten has the same second value as old but a later third one.
  const AutosaveStamp old{"old.sav", 100, 1};
  const AutosaveStamp half{"new.sav", 50, 2};
  const AutosaveStamp whole{"new.sav", 100, 3};
  const AutosaveStamp rewritten{"old.sav", 100, 4};

  // The stamps given here are the starting point, so an autosave that was already there is not
  // opened.
  SettleCheck check({old});
  EXPECT_FALSE(check.Pending());
  EXPECT_EQ(check.Look({old}), std::nullopt);  // nothing new
  // Note starts a wait and also counts as the first look. The next Look finds whole where half
  // was, so the wait goes on; the one after finds whole again and gives the name.
  check.Note({old, half});
  EXPECT_TRUE(check.Pending());
  EXPECT_EQ(check.Look({old, whole}), std::nullopt);  // still growing
  EXPECT_TRUE(check.Pending());
  EXPECT_EQ(check.Look({old, whole}), Text("new.sav"));
  EXPECT_FALSE(check.Pending());
  EXPECT_EQ(check.Look({old, whole}), std::nullopt);  // opened once only
  // Note and the Look after it agree here, so one Look is enough. The third value alone marks
  // old.sav as changed.
  check.Note({rewritten, whole});
  EXPECT_EQ(check.Look({rewritten, whole}), Text("old.sav"));  // rewritten in place
  check.Note({whole});
  EXPECT_EQ(check.Look({whole}), std::nullopt);  // a removal opens nothing
  EXPECT_FALSE(check.Pending());
}

TEST(AutosaveWatch, TheChangedAutosaveWrittenLastIsChosen) {
  const AutosaveSnapshot before{{"a.sav", 1, 10}, {"b.sav", 1, 20}};
  EXPECT_EQ(ChangedAutosave(before, before), std::nullopt);
  // a.sav changed and c.sav is new, while b.sav is the same as before. Of the two, a.sav has the
  // greater last value, 30 against 25.
  EXPECT_EQ(ChangedAutosave(before, {{"a.sav", 2, 30}, {"b.sav", 1, 20}, {"c.sav", 1, 25}}), Text("a.sav"));
  EXPECT_EQ(ChangedAutosave({}, {{"c.sav", 1, 25}}), Text("c.sav"));
}

}  // namespace
}  // namespace mirevane
