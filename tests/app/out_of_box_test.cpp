// mirevane-report on an installed game it finds by itself: a made-up home
// folder holding a Steam library, the user's own settings file, --where,
// --json against the text reports, and --follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/report_cli.h"
#include "builder/sample_game.h"
#include "core/cp1252.h"
#include "core/text.h"
#include "support/environment_override.h"
#include "support/native_path.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::EnvironmentOverride;
using test::Native;
using test::ScratchFolder;
using Json = nlohmann::json;

// Runs the command line in-process against a game it must find without being told where. A fixture
// object points the home, settings and game variables of the environment into a scratch folder and
// puts rules and autosaves there; a helper then calls RunReportCli and hands back status, output
// and error text. The fixture has to exist before a run, since the search reads what it set up.
// The tests often compare one run with another: found files with named ones, JSON rebuilt as text
// with the text reports. The pause here comes before an autosave is added, so that file times
// differ.
void WaitBetweenCreations() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

// A home folder whose Steam library holds the game, with Conquests, in other
// letter cases than the game's; the programs in a folder of their own
// without a settings file. Windows finds no game below a home folder (it
// asks the registry), so there CIV3_HOME names the library's game folders.
class InstalledGame {
 public:
  // Members are initialised in the order they are declared: scratch_ comes first because the paths
  // given to the overrides and to game_ are taken from it. Destruction runs backwards, so the
  // overrides end while the folder still exists.
  InstalledGame()
#if defined(_WIN32)
      : home_("USERPROFILE", Native(scratch_.PathOf("home"))),
        xdg_("APPDATA", Native(scratch_.PathOf("home/AppData"))),
        gameHome_("CIV3_HOME", Native(scratch_.PathOf("home/.local/share/Steam/SteamApps/common"))),
#else
      : home_("HOME", scratch_.PathOf("home")),
        xdg_("XDG_CONFIG_HOME", scratch_.PathOf("home/.config")),
        gameHome_("CIV3_HOME", ""),
#endif
        game_(Native(scratch_.PathOf("home/.local/share/Steam/SteamApps/common/Civilization III Complete/"))) {
    scratch_.MakeFolder("bin");
    scratch_.WriteFile("home/.local/share/Steam/SteamApps/common/Civilization III Complete/Civ3ID.MB", "id");
    // The capitals here and the SteamApps above differ from the spellings --where prints for its
    // own guesses (steamapps, Saves/Auto), so on a case-sensitive disk the files are found only by
    // a search that ignores letter case.
    scratch_.WriteFile("home/.local/share/Steam/SteamApps/common/Civilization III Complete/CONQUESTS/CONQUESTS.BIQ",
                       build::SampleRules());
  }

  Text AddAutosave(int turn) const {
    // Waiting before the write gives this file a later time than the one added just before it; the
    // order of the calls, not the turn, decides which autosave is the newest.
    WaitBetweenCreations();
    return scratch_.WriteFile(
        "home/.local/share/Steam/SteamApps/common/Civilization III Complete/CONQUESTS/SAVES/auto/Conquests Autosave " +
            build::SampleYear(turn) + ".SAV",
        build::SampleSave(turn));
  }
  Text AutosaveFolder() const { return game_ + Native("CONQUESTS/SAVES/auto/"); }
  Text ProgramPath() const { return Native(scratch_.PathOf("bin/mirevane-report")); }
  // The user's own settings file, relative to the scratch folder.
  static Text UserSettingsFile() {
#if defined(_WIN32)
    return "home/AppData/Mirevane/mirevane.ini";
#else
    return "home/.config/mirevane/mirevane.ini";
#endif
  }
  const ScratchFolder& Scratch() const { return scratch_; }

 private:
  ScratchFolder scratch_;
  EnvironmentOverride home_;
  EnvironmentOverride xdg_;
  EnvironmentOverride gameHome_;

 public:
  // Ends in a separator, so folder and file names are appended to it directly.
  const Text game_;
};

struct CliRun {
  // No test expects -1, so a run that never set its status cannot pass for a success or for a
  // known failure.
  int status = -1;
  std::string out;
  std::string err;
};

// No program file has to exist at ProgramPath(): the path tells the code which folder to search
// for a settings file beside the program.
CliRun RunCli(const InstalledGame& game, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunReportCli(args, game.ProgramPath(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(OutOfTheBox, TheNewestAutosaveOfTheFoundGameIsShownWithoutAQuestion) {
  InstalledGame game;
  game.AddAutosave(0);
  // Turn 2 is written before turn 1, so the last file written is not the one with the latest year
  // in its name. A choice by name or year would take turn 2 and fail the comparison below.
  game.AddAutosave(2);
  game.AddAutosave(1);
  const CliRun found = RunCli(game, {"research", "construction", "city", "units"});
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.err, "");

  // The same as naming the files by hand.
  const CliRun named = RunCli(game, {"--rules", game.game_ + Native("CONQUESTS/CONQUESTS.BIQ"), "--save",
                                     game.AutosaveFolder() + "Conquests Autosave " + build::SampleYear(1) + ".SAV"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(found.out, named.out);
}

TEST(OutOfTheBox, WhereTellsWhatWasFoundAndWhereItLooked) {
  InstalledGame game;
  const CliRun where = RunCli(game, {"--where"});
  ASSERT_EQ(where.status, 0);
  const Text home = Native(game.Scratch().PathOf("home/"));
  const Text edition = game.game_ + Native("CONQUESTS/");
  // The settings file is listed where it would be, with "(none)", although it does not exist.
  // CIV3_HOME is set to an empty string outside Windows, and that counts as not set.
  const Text expected =
      "settings file: " + Native(game.Scratch().PathOf("bin/mirevane.ini")) + " (none)\n" +
      "program folder: " + edition + "\n" + "autosave folder: " + edition + Native("Saves/Auto/") + "\n" +
#if defined(_WIN32)
      "game found: " + game.game_ + " (CIV3_HOME)\n" +
#else
      "game found: " + game.game_ + " (Steam)\n" +
#endif
      "edition: Conquests in " + edition + "\n" + "rules file: " + edition + "CONQUESTS.BIQ\n" + "looked in:\n" +
#if defined(_WIN32)
      "  " + home + Native(".local/share/Steam/SteamApps/common/") + " (found)\n";
#else
      "  CIV3_HOME (not set)\n" + "  " + home + ".steam/steam/ (no steamapps/common)\n" + "  " + home +
      ".local/share/Steam/SteamApps/common/ (found)\n";
#endif
  // No autosave folder yet: the default spelling below the edition.
  EXPECT_EQ(where.out, expected);
}

TEST(OutOfTheBox, TheUsersOwnSettingsFileIsReadWhenNoneIsBesideTheProgram) {
  InstalledGame game;
  game.AddAutosave(0);
  const Text elsewhere = game.Scratch().MakeFolder("elsewhere");
  // The only saved game in that folder, and not named like an autosave: it can be chosen only if
  // the folder named in the settings is the one searched.
  const Text later = Native(game.Scratch().WriteFile("elsewhere/mine.sav", build::SampleSave(2)));
  game.Scratch().WriteFile(InstalledGame::UserSettingsFile(), "[Paths]\nCIV3AUTOSAVES=" + elsewhere + "\n");
  const CliRun run = RunCli(game, {"--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Json::parse(run.out)["game"]["file"], later);

  // One beside the program wins.
  game.Scratch().WriteFile("bin/mirevane.ini", "[Paths]\n");
  EXPECT_NE(Json::parse(RunCli(game, {"--json"}).out)["game"]["file"], later);
}

// The grouped text report the entries of a JSON member stand for: a header
// wherever the civilization changes, one item per entry.
std::string GroupedText(const Json& entries, const std::function<std::string(const Json&)>& item) {
  std::string text;
  std::string header;
  for (const Json& entry : entries) {
    const std::string civ = entry["civilization"];
    std::string upper;
    for (const char c : civ) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The test for empty text gives the first entry its header even if its civilization has an
    // empty name, which would equal the initial header. Greeks, Greeks, Romans gives GREEKS, two
    // items, ROMANS, one item.
    if (text.empty() || upper != header) text += upper + "\n";
    header = upper;
    text += "  " + item(entry) + "\n";
  }
  return text;
}

TEST(OutOfTheBox, JsonSaysWhatTheTextReportsSay) {
  InstalledGame game;
  game.AddAutosave(2);
  // One number serves as both city and civilization index, so the sample game needs at least three
  // of each.
  for (const std::string city : {"0", "1", "2"}) {
    SCOPED_TRACE("city " + city);
    const CliRun json = RunCli(game, {"--json", "--city", city, "--civ", city});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json document = Json::parse(json.out);
    // A single report is printed without a title, so its output can be compared directly with the
    // text rebuilt from the JSON.
    const auto text = [&](const char* report) { return RunCli(game, {"--city", city, "--civ", city, report}).out; };

    EXPECT_EQ(document["rules"]["file"], game.game_ + Native("CONQUESTS/CONQUESTS.BIQ"));
    EXPECT_EQ(document["rules"]["edition"], "Conquests");
    EXPECT_EQ(document["game"]["name"], "Conquests Autosave " + build::SampleYear(2));
    EXPECT_EQ(
        GroupedText(document["research"],
                    [](const Json& e) { return e["technology"].is_null() ? "" : e["technology"].get<std::string>(); }),
        text("research"));
    // The project column starts two places after the longest city name of the whole report, not of
    // one civilization, so the width is found before any line is built.
    std::size_t longest = 0;
    for (const Json& e : document["construction"]) longest = std::max(longest, e["city"].get<std::string>().size());
    EXPECT_EQ(GroupedText(document["construction"],
                          [&](const Json& e) {
                            return std::string(PadRight(e["city"].get<std::string>(), longest + 2)) +
                                   e["project"].get<std::string>() + " (" + std::to_string(e["stored"].get<int>()) +
                                   "/" + std::to_string(e["cost"].get<int>()) + ")";
                          }),
              text("construction"));
    for (const Json& e : document["construction"]) {
      EXPECT_TRUE(e["kind"] == "building" || e["kind"] == "unit");
    }

    std::string units;
    for (const Json& e : document["units"]["units"]) {
      // Enough for the widest int: 11 characters, two spaces and the ending zero make 14.
      char count[16];
      std::snprintf(count, sizeof count, "%4d  ", e["count"].get<int>());
      units += count + e["type"].get<std::string>() + "\n";
    }
    EXPECT_EQ(units, text("units"));
    EXPECT_EQ(document["units"]["civilization"], document["civilizations"]["items"][std::stoi(city)]);

    const Json& chosen = document["city"];
    EXPECT_EQ(chosen["name"], document["cities"]["items"][std::stoi(city)]);
    std::string info = "OWNER\n  " + chosen["owner"].get<std::string>() + "\nPROJECT\n  " +
                       chosen["project"]["name"].get<std::string>() + " (" +
                       std::to_string(chosen["project"]["stored"].get<int>()) + "/" +
                       std::to_string(chosen["project"]["cost"].get<int>()) + ")\nUNITS IN CITY\n";
    // Indexed by the unit's level, so the order matters and only levels 0 to 3 have an entry:
    // level 0 gives " - " and level 3 gives " ++".
    const char* const markers[] = {" - ", "   ", " + ", " ++"};
    for (const Json& unit : chosen["units"]) {
      info += "  " + unit["type"].get<std::string>() + markers[unit["level"].get<int>()] + "\n";
    }
    info += "BUILDINGS\n";
    for (const Json& building : chosen["buildings"]) {
      // Years before zero are stored negative: -800 becomes "800 BC", 1850 becomes "1850 AD".
      const int year = building["year"];
      info += "  " + building["name"].get<std::string>() + " (" + std::to_string(std::abs(year)) +
              (year < 0 ? " BC)\n" : " AD)\n");
    }
    EXPECT_EQ(info, text("city"));
    EXPECT_EQ(document["cities"]["selected"], std::stoi(city));
  }
}

TEST(OutOfTheBox, JsonOfAFailureCarriesTheErrorAndStatusOne) {
  InstalledGame game;
  const CliRun missing = RunCli(game, {"--json"});  // no autosave at all
  EXPECT_EQ(missing.status, 1);
  // The failure is written to standard output as a document that still parses, so a reader of
  // --json need not look at the error stream.
  const Json document = Json::parse(missing.out);
  EXPECT_EQ(document["error"], "Save file not found.");

  game.Scratch().WriteFile("broken.sav", "not a game at all");
  const CliRun broken = RunCli(game, {"--json", "--save", game.Scratch().PathOf("broken.sav")});
  const Json failed = Json::parse(broken.out);
  // Either result is accepted for such a file; what must hold is that the status and the "error"
  // member agree.
  EXPECT_EQ(broken.status, failed.contains("error") ? 1 : 0);
}

TEST(OutOfTheBox, FollowPrintsAnewForEveryNewAutosaveOnceItIsWhole) {
  InstalledGame game;
  game.AddAutosave(0);
  // The lambda refers to game, which is declared first and so outlives the future; the destructor
  // of a future from std::async waits for its task.
  auto following = std::async(std::launch::async, [&] {
    return RunCli(game, {"--follow", "--follow-limit", "1", "research"});
  });
  // Gives the follower time to print the first autosave. Were the second file there at its first
  // look, the output would not hold both games.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  // Written in pieces: never opened while the game still writes.
  const Image whole = build::SampleSave(1);
  const Text path = game.AutosaveFolder() + "Conquests Autosave " + build::SampleYear(1) + ".SAV";
  {
    std::ofstream out(path, std::ios::binary);
    // The step is a quarter of the size plus one, so at most four pieces: 1000 bytes go out as
    // 251, 251, 251 and 247. The minimum keeps the last write inside the image.
    for (std::size_t at = 0; at < whole.size(); at += whole.size() / 4 + 1) {
      out.write(whole.data() + at, static_cast<std::streamsize>(std::min(whole.size() - at, whole.size() / 4 + 1)));
      out.flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  ASSERT_EQ(following.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const CliRun run = following.get();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const CliRun first = RunCli(
      game, {"--save", game.AutosaveFolder() + "Conquests Autosave " + build::SampleYear(0) + ".SAV", "research"});
  const CliRun second = RunCli(game, {"--save", path, "research"});
  // Two blocks despite a limit of 1: the limit counts the new autosaves, not the game shown at the
  // start. A half-written file read too early would change the second block or add an error.
  EXPECT_EQ(run.out, "== Conquests Autosave " + build::SampleYear(0) + "\n" + first.out + "== Conquests Autosave " +
                         build::SampleYear(1) + "\n" + second.out);
}

}  // namespace
}  // namespace mirevane
