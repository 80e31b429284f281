// mirevane-report: run in-process through RunReportCli for its output, and as
// the built program for its exit statuses.
#include "app/report_cli.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "reports/wonders.h"
#include "support/code_page_names.h"
#include "support/diplomacy_game.h"
#include "support/fixture_page.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "support/wonders_game.h"

namespace mirevane {
namespace {

using build::RulesBuilder;
using build::SaveBuilder;
using test::ScratchFolder;
using namespace std::string_literals;

// Checks the report command line from end to end: generated rules and saves go to a scratch
// folder, the reports run on them, and exit status, standard output and standard error are
// compared with exact texts. The tests hold to one scheme of statuses: 0 for success, 1 for a file
// or report that fails, 2 for wrong usage. Most of them call the entry function in-process; a
// derived fixture starts the built program instead. The last tests read a real saved game and skip
// when its folder is absent. Many expected texts depend on the order in which these tables and the
// game below are filled.
RulesBuilder Rules() {
  RulesBuilder rules;
  rules.Building("Palace", 100);
  rules.UnitType("Warriors", 1).UnitType("Spearman", 2);
  rules.Tech("Alphabet").Tech("Bronze Working").Tech("Currency");
  rules.Race("Greeks").Race("Romans").Race("Carthaginians");
  return rules;
}

// Slot 1 Greeks, slot 2 Romans, slot 3 Carthaginians; "N\xEEmes" is Windows-1252.
Image Game() {
  SaveBuilder save;
  // Each pair is the race index and the technology index: {0, 1} is the Greeks researching Bronze
  // Working. Slot 0 has neither, so the first civilization stands in slot 1.
  save.AddLead({-1, -1}).AddLead({0, 1}).AddLead({1, 2}).AddLead({2, 0});
  // No project is given, and the reports show Warriors: cost 1 in the rules is printed as 10
  // shields, hence (3/10).
  save.AddCity({.name = "Rome", .coordA = 1, .coordB = 1, .ownerSlot = 2, .productionStored = 3});
  save.AddCity(
      {.name = "Carthage", .coordA = 2, .coordB = 2, .ownerSlot = 3, .projectIndex = 1, .buildings = {{-800, 1}}});
  // Kind 1 makes the index count buildings, so 0 is the Palace and not Warriors; its cost of 100
  // is printed as 1000.
  save.AddCity({.name = "N\xEEmes",
                .coordA = 3,
                .coordB = 3,
                .ownerSlot = 2,
                .productionStored = 5,
                .projectIndex = 0,
                .projectKind = 1,
                .buildings = {{1850, 1}}});
  // Units belong to a city by their coordinates: this one stands in Carthage at (2, 2), the last
  // two in Rome at (1, 1), and the one at (9, 9) in no city, so only the Units report shows it.
  save.AddUnit({.coordA = 2, .coordB = 2, .ownerSlot = 3, .unitType = 1, .unitLevel = 3});
  save.AddUnit({.coordA = 9, .coordB = 9, .ownerSlot = 1, .unitType = 0});
  save.AddUnit({.coordA = 1, .coordB = 1, .ownerSlot = 2, .unitType = 0, .unitLevel = 1});
  save.AddUnit({.coordA = 1, .coordB = 1, .ownerSlot = 2, .unitType = 1, .unitLevel = 0});
  return save.Build();
}

// Civilizations are sorted by name here, although their slots run Greeks, Romans, Carthaginians.
const char* const kResearch = "CARTHAGINIANS\n  Alphabet\nGREEKS\n  Bronze Working\nROMANS\n  Currency\n";
// The project column starts two blanks after the longest city name of the whole report, Carthage.
// The padding counts characters and not bytes: the first name under the Romans has five characters
// in six bytes of UTF-8 and gets five blanks.
const char* const kConstruction =
    "CARTHAGINIANS\n"
    "  Carthage  Spearman (0/20)\n"
    "ROMANS\n"
    "  N\xC3\xAEmes     Palace (5/1000)\n"
    "  Rome      Warriors (3/10)\n";
// The city shown when none is chosen is the first of the sorted list, Carthage. Its building's
// year of -800 is printed as 800 BC.
const char* const kCarthageInfo =
    "OWNER\n  Carthaginians\nPROJECT\n  Spearman (0/20)\nUNITS IN CITY\n  Spearman ++\nBUILDINGS\n"
    "  Palace (800 BC)\n";
// The civilization shown when none is chosen is the first in slot order, the Greeks. The count is
// set right in four places, with two blanks after it.
const char* const kGreekUnits = "   1  Warriors\n";

struct Outcome {
  // No expected status is -1, so a run that never set it cannot pass for a real result.
  int status = -1;
  std::string out;
  std::string err;
};

// Writes the rules and the default game anew for each test, so a test may overwrite either file or
// point rulesPath_ at another one without touching its neighbours.
class ReportCli : public ::testing::Test {
 protected:
  void SetUp() override {
    rulesPath_ = folder_.WriteFile("civ3mod.bic", Rules().Build());
    savePath_ = folder_.WriteFile("game.sav", Game());
  }

  // The program runs as if installed in the scratch folder's "bin".
  Outcome Cli(std::vector<std::string> args) const {
    Outcome run;
    std::ostringstream out;
    std::ostringstream err;
    // The program's path matters: the settings file is looked for beside it, which the code page
    // test uses by writing bin/mirevane.ini.
    run.status = RunReportCli(args, folder_.PathOf("bin/mirevane-report"), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // With --rules and --save of the scratch files put in front.
  Outcome Report(const Image& save, std::vector<std::string> args) const {
    // The default game is on disk already and keeps its own file. Any other save goes to
    // other.sav, replacing the one before it; messages that begin with "other" in the tests below
    // get their name from here.
    const Text path = save == Game() ? savePath_ : folder_.WriteFile("other.sav", save);
    // The options go in front of the caller's words, so a test lists only what it is about.
    args.insert(args.begin(), {"--rules", rulesPath_, "--save", path});
    return Cli(std::move(args));
  }
  Outcome Report(std::vector<std::string> args) const { return Report(Game(), std::move(args)); }

  ScratchFolder folder_;
  // Read at each run, so assigning a new path here changes the rules for all later runs of the
  // test.
  Text rulesPath_;
  Text savePath_;
};

TEST_F(ReportCli, OneReportPrintsItsLinesOnly) {
  const struct {
    const char* report;
    std::string out;
  } cases[] = {
      {"research", kResearch},
      {"construction", kConstruction},
      {"city", kCarthageInfo},
      {"units", kGreekUnits},
      {"cities", "Carthage\nN\xC3\xAEmes\nRome\n"},
      {"civs", "Greeks\nRomans\nCarthaginians\n"},
      {"rules",
       "BUILDINGS\n   0  Palace  (100)\n"
       "UNIT TYPES\n   0  Warriors  (1)\n   1  Spearman  (2)\n"
       "TECHNOLOGIES\n   0  Alphabet\n   1  Bronze Working\n   2  Currency\n"
       "RACES\n   0  Greeks\n   1  Romans\n   2  Carthaginians\n"},
      {"rivals", "Not recorded for games of this edition\n"},
      {"technologies", "Not recorded for games of this edition\n"},
  };
  // With a single report there is no title line and no empty line after it, unlike the output for
  // several. A page that the game's edition does not record prints one sentence and still counts
  // as success.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const Outcome run = Report({c.report});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ReportCli, SeveralReportsEachGetATitleAndAnEmptyLineAfter) {
  Outcome run = Report({"units", "research"});
  EXPECT_EQ(run.status, 0);
  // The reports come in the order they were asked for, here Units before Research.
  EXPECT_EQ(run.out, std::string("[Units]\n") + kGreekUnits + "\n[Research]\n" + kResearch + "\n");

  run = Report({});  // the four reports of the window
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("[Research]\n") + kResearch + "\n[Construction]\n" + kConstruction +
                         "\n[City Info]\n" + kCarthageInfo + "\n[Units]\n" + kGreekUnits + "\n");

  run = Report({"cities", "civs", "rules"});
  // rfind with position 0 can match only at the start, so this tests how the output begins.
  EXPECT_EQ(run.out.rfind("[Cities]\nCarthage\n", 0), 0u) << run.out;
  // The first line break ends the last item of the report before, the second is the empty line
  // that closes it.
  EXPECT_NE(run.out.find("\n\n[Civilizations]\nGreeks\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n\n[Rules]\nBUILDINGS\n"), std::string::npos) << run.out;
}

TEST_F(ReportCli, CityAndCivilizationChoices) {
  // --city counts in the sorted list of cities, where Rome is 2 after Carthage and the Roman city
  // with the accented name. --civ counts the civilizations in slot order, where the Romans are 1.
  Outcome run = Report({"--city", "2", "--civ", "1", "city", "units"});
  EXPECT_EQ(run.status, 0);
  // The level mark after a unit's name is three characters wide: blanks for level 1, " - " for
  // level 0, " ++" for level 3 in Carthage. Units in a city keep the order of the save, while the
  // Units report sorts them by name. Rome has no buildings, and the header is printed all the
  // same.
  EXPECT_EQ(run.out,
            "[City Info]\nOWNER\n  Romans\nPROJECT\n  Warriors (3/10)\nUNITS IN CITY\n  Warriors   \n"
            "  Spearman - \nBUILDINGS\n\n"
            "[Units]\n   1  Spearman\n   1  Warriors\n\n");
}

TEST_F(ReportCli, WrongUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--city", "3"},  // three cities: 0..2
      {"--civ", "3"},   // three civilizations
      {"--city", "-1"}, {"--civ", "one"}, {"--city"}, {"--bogus"}, {"research", "everything"},
  };
  // Nothing may reach standard output, not even for the last case, whose first report is a valid
  // one.
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome run = Report(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
  // Run without the scratch files in front, so that --save is the last word and lacks its value.
  const Outcome noFile = Cli({"--save"});
  EXPECT_EQ(noFile.status, 2);
  // Help needs neither rules nor save, and goes to standard output because it was asked for.
  const Outcome help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: mirevane-report"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

// The command line's own conventions: --version, and a word it does not know
// told in one line.
TEST_F(ReportCli, VersionAndUnknownWords) {
  const Outcome version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the program's name and the closing line break are fixed, so a new version number does not
  // break the test.
  EXPECT_EQ(version.out.rfind("mirevane-report ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
  EXPECT_EQ(version.err, "");
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--x"}, "mirevane-report: unknown option --x; see --help\n"},
      {{"research", "-q"}, "mirevane-report: unknown option -q; see --help\n"},
      {{"reserch"}, "mirevane-report: unknown report reserch; see --help\n"},
  };
  // No case names a rules file or a save, so the unknown word must be told before any file is
  // needed. The last message names the misspelt report as it was typed.
  for (const auto& c : cases) {
    const Outcome run = Cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ReportCli, MissingSaveFile) {
  const Outcome run = Cli({"--rules", rulesPath_, "--save", folder_.PathOf("nowhere.sav"), "research"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The whole path is in the message, and no other report line comes before it.
  EXPECT_EQ(run.err, "mirevane-report: " + folder_.PathOf("nowhere.sav") + ": Save file not found\n");
}

TEST_F(ReportCli, FailurePrintsTheViewThenTheErrorBoxText) {
  {
    SCOPED_TRACE("a failing open: the construction report meets a slot without a race");
    SaveBuilder save;
    // Slot 0 has race -1. Veii belongs to it, so the construction report looks up race -1 and
    // fails with that index in its message.
    save.AddLead({-1, -1}).AddLead({1, 2});
    save.AddCity({.name = "Antium", .ownerSlot = 1});
    save.AddCity({.name = "Veii", .ownerSlot = 0});
    const Outcome run = Report(save.Build(), {"research", "construction", "city"});
    EXPECT_EQ(run.status, 1);
    // The failed report keeps its title and stays empty, while the reports before and after it are
    // printed in full. City Info shows Antium, the first city by name.
    EXPECT_EQ(run.out,
              "[Research]\nROMANS\n  Currency\n\n[Construction]\n\n"
              "[City Info]\nOWNER\n  Romans\nPROJECT\n  Warriors (0/10)\nUNITS IN CITY\nBUILDINGS\n\n");
    EXPECT_EQ(run.err, "List index out of bounds (-1)\n");  // ')' is below '.': no period
  }
  {
    SCOPED_TRACE("a failing city choice keeps its partial report");
    SaveBuilder save;
    save.AddLead({-1, -1}).AddLead({1, 2});
    save.AddCity({.name = "Antium", .ownerSlot = 1});
    // Found by name before the listed Veii, whose project is sound.
    save.AddCity({.name = "Veii", .ownerSlot = 1, .projectIndex = 5, .projectKind = 1, .withMarker = false});
    // This is the Veii that stands in the list, at index 1 after Antium. Were its own record used,
    // the project would read Warriors (0/10) and nothing would fail.
    save.AddCity({.name = "Veii", .ownerSlot = 1});
    const Outcome run = Report(save.Build(), {"--city", "1", "city"});
    EXPECT_EQ(run.status, 1);
    // The report stops where the lookup fails: the header PROJECT is out, its item is not. The
    // rules hold one building, so index 5 is beyond the list.
    EXPECT_EQ(run.out, "OWNER\n  Romans\nPROJECT\n");
    EXPECT_EQ(run.err, "List index out of bounds (5)\n");
  }
  {
    SCOPED_TRACE("a saved game that cannot be read");
    // A folder with a save's name exists but cannot be read as a file, which gives another message
    // than a missing file does.
    Text folder = folder_.MakeFolder("folder.sav");
#if defined(_WIN32)
    folder.pop_back();  // Windows finds no entry for a path that ends in a separator
#endif
    const Outcome run = Cli({"--rules", rulesPath_, "--save", folder, "research", "cities"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mirevane-report: " + folder + ": File access denied\n");
  }
}

// A Conquests game of three units, the second with a data length of 100 (at
// + 4 of its tag) where the game writes 472; its city builds building 0.
build::ConquestsSave UnitOfAnotherLength() {
  build::ConquestsSaveBuilder builder;
  builder.Player(0, {0, -1}).Player(1, {1, 0});
  for (int i = 0; i < 3; ++i) builder.AddUnit({.ownerSlot = 0, .unitType = 0});
  builder.AddCity({.nameField = build::ConquestsNameField("Sparta"), .ownerSlot = 1, .projectKind = 1});
  build::ConquestsSave save = builder.Build();
  // The value is written in little-endian order, 0x64 being 100. The s suffix keeps the three NUL
  // bytes, which a plain literal would end at. Four bytes replace four, so all later records stay
  // where the builder put them.
  save.image.replace(static_cast<std::size_t>(save.units[1]) + 4, 4, "\x64\0\0\0"s);
  return save;
}

// Each damaged file gives one message that names the file and the record or
// section: on standard error with status 1, and as the JSON's error.
TEST_F(ReportCli, ADamagedFileFailsWithOneMessageNamingTheFileAndThePlace) {
  // The game's bytes up to 200 bytes into its last city's record: past its
  // marker "CITY$" (168 bytes after the record's tag), before its name (384).
  std::string cut(Game());
  // Searching from the end finds the marker of the third city. Records are counted from 0, so the
  // message calls it record 2.
  const std::size_t lastTag = cut.rfind("CITY$") - 168;
  cut.resize(lastTag + 200);
  const build::ConquestsSave wrongLength = UnitOfAnotherLength();
  // A sound game whose one city builds building 0; with rules that lack the buildings, that lookup
  // is what fails.
  build::ConquestsSaveBuilder sparta;
  sparta.Player(0, {0, -1}).Player(1, {1, 0});
  sparta.AddCity({.nameField = build::ConquestsNameField("Sparta"), .ownerSlot = 1, .projectKind = 1});
  // The other three tables stay, so the file is not refused as one without rules and the failure
  // comes from the missing section itself.
  const Text noBuildings = folder_.WriteFile("rules.biq", Rules().ConquestsEdition().WithoutSection("BLDG").Build());
  struct Case {
    const char* what;
    Text rules;
    Image save;
    std::string message;  // as standard error and the JSON have it
  };
  // The expected messages give the file's bare name without its folder, so they hold wherever the
  // scratch folder lies.
  const Case cases[] = {
      {"a save cut short inside its last CITY record", rulesPath_, Image(cut),
       "other.sav: CITY record 2 at byte " + std::to_string(lastTag) + ": the saved game ends inside it."},
      {"a UNIT record of another length", rulesPath_, wrongLength.image,
       "other.sav: UNIT record 1 at byte " + std::to_string(wrongLength.units[1]) +
           ": its data length is 100, where the game writes 472."},
      {"Conquests rules without their BLDG section", noBuildings, sparta.Build().image,
       "rules.biq: BLDG section: List index out of bounds (0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes the same name, which is why the first two messages begin with other.sav.
    const Text save = folder_.WriteFile("other.sav", c.save);
    const Outcome text = Cli({"--rules", c.rules, "--save", save, "cities", "construction"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, c.message + "\n");
    // No report is named: the JSON document covers the failure by itself and must carry the same
    // sentence, without the line break.
    const Outcome json = Cli({"--rules", c.rules, "--save", save, "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(nlohmann::json::parse(json.out)["error"], c.message);
  }
  // What the records hold before the damage is still shown.
  const Outcome text = Report(Image(cut), {"cities"});
  // The nameless city sorts before the named ones, which leaves an empty first line.
  EXPECT_EQ(text.out, "\nCarthage\nRome\n");  // a city without a name
  // Three units were written, but reading ends at the damaged second one, so one is counted.
  EXPECT_EQ(Report(wrongLength.image, {"units"}).out, "   1  Warriors\n");
}

TEST_F(ReportCli, RawPrintsStoredBytesWhileSelectorsStopAtNul) {
  SaveBuilder save;
  save.AddLead({1, -1});
  // The length is given because the constructor would otherwise stop at the NUL; all five bytes
  // belong to the stored name.
  save.AddCity({.name = std::string("Ro\0ma", 5), .ownerSlot = 0});
  save.AddCity({.name = "N\xEEmes", .ownerSlot = 0});
  const Image game = save.Build();

  Outcome run = Report(game, {"construction"});
  // Without --raw a line ends at the NUL, so the project after the second name is lost with the
  // rest of the name.
  EXPECT_EQ(run.out, "ROMANS\n  N\xC3\xAEmes  Warriors (0/10)\n  Ro\n");
  run = Report(game, {"--raw", "construction"});
  // With --raw the stored bytes come out as they are: the accented letter stays one Windows-1252
  // byte, and the NUL and what follows it are kept. The expected text needs the s suffix for the
  // same reason.
  EXPECT_EQ(run.out, "ROMANS\n  N\xEEmes  Warriors (0/10)\n  Ro\0ma  Warriors (0/10)\n"s);
  run = Report(game, {"--raw", "cities"});
  // The list of cities cuts a name at its NUL even with --raw; only the encoding of the other name
  // changes.
  EXPECT_EQ(run.out, "N\xEEmes\nRo\n");
}

TEST_F(ReportCli, RulesWithoutTechSection) {
  // Takes the place of the rules written by SetUp, under the same name.
  rulesPath_ = folder_.WriteFile("civ3mod.bic", Rules().WithoutSection("TECH").Build());
  const Outcome run = Report({"rules", "research"});
  EXPECT_EQ(run.status, 0);
  // The header of the empty table is printed, followed at once by the next one.
  EXPECT_NE(run.out.find("TECHNOLOGIES\nRACES\n"), std::string::npos) << run.out;
  // A technology that the rules cannot name leaves an item line of two blanks, and the run still
  // succeeds.
  EXPECT_NE(run.out.find("[Research]\nCARTHAGINIANS\n  \nGREEKS\n  \nROMANS\n  \n\n"), std::string::npos) << run.out;
}

// Rules files the viewer does not read: one message naming the file, exit
// status 1, nothing on standard output; with --json the document's error.
TEST_F(ReportCli, RulesFilesWithoutRulesOrOfAnUnknownVersionAreRefused) {
  RulesBuilder mapOnly;
  mapOnly.ConquestsEdition();
  // These four sections are the tables the viewer needs; the refusal comes only when all of them
  // are absent.
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  const struct {
    const char* what;
    Image rules;
    std::string says;
  } cases[] = {
      {"a map alone", mapOnly.Build() + "WMAP" + std::string(60, '\0'),
       " holds no rules: none of the sections BLDG, PRTO, TECH and RACE is in it (a scenario's map alone, for "
       "example)\n"},
      {"an empty file", "", " holds no rules: none of the sections"},
      {"version 99", Rules().FormatVersion(99, 0).Build(),
       " is of format version 99.0, which this viewer cannot read: it reads versions 2 to 4 (the original edition), "
       "11 (Play the World) and 12 (Conquests)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Text path = folder_.WriteFile("refused.bic", c.rules);
    // A report that lists the rules and one that merely uses them must be refused alike.
    for (const char* report : {"rules", "research"}) {
      const Outcome run = Cli({"--rules", path, "--save", savePath_, report});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      // The message starts with the path itself, without the program's name in front. Only the
      // beginning is compared, since the text given for the empty file is shortened.
      EXPECT_EQ(run.err.rfind(path + c.says, 0), 0u) << run.err;
      // One line break means one message: the refusal must not be followed by further failures
      // caused by the empty tables.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    const Outcome json = Cli({"--rules", path, "--save", savePath_, "--json"});
    EXPECT_EQ(json.status, 1);
    const std::string error = nlohmann::json::parse(json.out)["error"];
    // Twenty characters are enough to tell the refusals apart: " holds no rules: non" against " is
    // of format versio".
    EXPECT_EQ(error.rfind(path + c.says.substr(0, 20), 0), 0u) << error;
  }
  // A file that lacks some of the tables is read as before: the reports
  // print what they can, and an entry the rules lack fails as it always did.
  rulesPath_ = folder_.WriteFile("civ3mod.bic", Rules().WithoutSection("PRTO").WithoutSection("TECH").Build());
  // Buildings and races are still in the file, so it counts as rules and the civilizations can be
  // listed.
  const Outcome lacking = Report({"civs", "research"});
  EXPECT_EQ(lacking.out.rfind("[Civilizations]\n", 0), 0u) << lacking.out;
  EXPECT_EQ(lacking.err.find("holds no rules"), std::string::npos) << lacking.err;
}

// A saved game that carries its own rules needs none from the rules file.
TEST_F(ReportCli, ARulesFileWithoutRulesServesAGameWithItsOwn) {
  RulesBuilder mapOnly;
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  rulesPath_ = folder_.WriteFile("civ3mod.bic", mapOnly.Build());
  build::ConquestsSaveBuilder own;
  // Race 1 and technology 2 can be named only from the tables inside the save, as the rules file
  // has none. The names in the expected text therefore prove which rules were used.
  own.OwnRules(Rules().Build()).Player(1, {.raceIndex = 1, .researchTech = 2});
  const Outcome run = Report(own.Build().image, {"research"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ROMANS\n  Currency\n");
}

// The code page: judged from the game's names unless --encoding or the
// settings file names one; --verbose and the JSON say which and why.
TEST_F(ReportCli, TheCodePageUsedAndWhatChoseIt) {
  SaveBuilder save;
  save.AddLead({-1, -1}).AddLead({1, 0});
  // The names are the only evidence for the code page, so they are all stored as Windows-1251
  // bytes.
  for (const std::string& name : test::kWindows1251Names) save.AddCity({.name = name, .ownerSlot = 1});
  const Image russian = save.Build();
  const auto encoding = [](const Outcome& run) { return nlohmann::json::parse(run.out)["encoding"]; };
  EXPECT_EQ(encoding(Report(russian, {"--json"})),
            nlohmann::json::parse(R"({"name": "windows-1251", "chosenBy": "detected"})"));
  // The default game's one accented name leads to Windows-1252, with the same "detected" as its
  // source.
  EXPECT_EQ(encoding(Report({"--json"})), nlohmann::json::parse(R"({"name": "windows-1252", "chosenBy": "detected"})"));
  EXPECT_EQ(encoding(Report(russian, {"--json", "--encoding", "gbk"})),
            nlohmann::json::parse(R"({"name": "gbk", "chosenBy": "option"})"));
  // The settings file is named after the viewer, not the report program, and lies in the folder
  // the program is said to run from.
  folder_.WriteFile("bin/mirevane.ini", "[Paths]\nENCODING=windows-1252\n");
  // The same game was judged windows-1251 above, so the setting wins over detection.
  EXPECT_EQ(encoding(Report(russian, {"--json"})),
            nlohmann::json::parse(R"({"name": "windows-1252", "chosenBy": "setting"})"));
  // Removed so that the runs below judge the names again; the verbose check expects windows-1251.
  std::filesystem::remove(folder_.PathOf("bin/mirevane.ini"));

  // The member stands right after "rules".
  const std::string document = Report(russian, {"--json"}).out;
  // The order is checked in the written text, because nlohmann::json sorts the members by key once
  // the document is parsed.
  EXPECT_LT(document.find("\"rules\""), document.find("\"encoding\""));
  EXPECT_LT(document.find("\"encoding\""), document.find("\"cities\""));

  const Outcome verbose = Report(russian, {"--verbose", "cities"});
  // Messages begin with the game's name, which is the file name other.sav without its extension.
  EXPECT_NE(verbose.err.find("other: Code page: windows-1251, judged from the game's names\n"), std::string::npos)
      << verbose.err;
  // The city's name must come out as UTF-8, converted from the detected code page.
  EXPECT_NE(verbose.out.find("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n"), std::string::npos)  // Москва
      << verbose.out;
}

// ---- The built program ----------------------------------------------------

class ReportProgram : public ReportCli {
 protected:
  // Runs the program with `args` (each quoted for the shell).
  Outcome Program(const std::vector<std::string>& args) const {
#if defined(_WIN32)
    // No POSIX shell to quote for: the program is started directly.
    const test::ProgramRun started = test::RunProgram(ProgramPath(), args, folder_.Prefix(), 60);
    // A program that did not exit by itself is given -1, which matches no expected status.
    return Outcome{started.exited ? started.status : -1, started.out, started.err};
#else
    // Single quotes keep blanks and special characters from the shell. The arguments must hold no
    // single quote of their own.
    std::string command = "'" + ProgramPath() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const Text out = folder_.PathOf("stdout.txt");
    const Text err = folder_.PathOf("stderr.txt");
    // std::system gives back a status only, so both outputs go to files in the scratch folder,
    // replaced at each run.
    command += " >'" + out + "' 2>'" + err + "'";
    Outcome run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, from which these macros take the exit code. Anything but
    // a normal exit leaves -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Contents(out);
    run.err = Contents(err);
    return run;
#endif
  }

  static std::string ProgramPath() { return test::ReportProgramPath(); }

  static std::string Contents(const Text& path) {
    // Binary mode keeps the line ends as the program wrote them.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(ReportProgram, ExitStatuses) {
  // The program is a separate build target, so the test is skipped and not failed when it has not
  // been built.
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "mirevane-report is not built at " << ProgramPath();
  Outcome run = Program({"--rules", rulesPath_, "--save", savePath_, "research"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kResearch);

  // No report is named here; the missing save must be told before the default reports are begun.
  run = Program({"--rules", rulesPath_, "--save", folder_.PathOf("nowhere.sav")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "mirevane-report: " + folder_.PathOf("nowhere.sav") + ": Save file not found\n");

  // The game has three civilizations, 0 to 2, so 7 is wrong usage and not a failure of the file.
  run = Program({"--rules", rulesPath_, "--save", savePath_, "--civ", "7"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");

  const Text mapOnly = folder_.WriteFile("map.bic", RulesBuilder()
                                                        .WithoutSection("BLDG")
                                                        .WithoutSection("PRTO")
                                                        .WithoutSection("TECH")
                                                        .WithoutSection("RACE")
                                                        .Build());
  run = Program({"--rules", mapOnly, "--save", savePath_});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind(mapOnly + " holds no rules", 0), 0u) << run.err;

  EXPECT_EQ(Program({"--help"}).status, 0);
  EXPECT_EQ(Program({"--bogus"}).status, 2);
}

}  // namespace
}  // namespace mirevane

namespace mirevane {
namespace {

// A Conquests game with its own rules: slot 1 Fran\xE7ais (Windows-1252),
// human; slot 2 Romans, still in the game; slot 3 Greeks, out of it.
Image ConquestsGame() {
  build::RulesBuilder rules;
  rules.Building("Palace", 100).UnitType("Warriors", 1);
  // The first number is the technology's era: Alphabet and Writing fall in Ancient Times, Currency
  // in the Middle Ages.
  rules.Tech("Alphabet", {0, {-1, -1, -1, -1}}).Tech("Writing", {0, {0, -1, -1, -1}});
  rules.Tech("Currency", {1, {-1, -1, -1, -1}});
  // The French name is split in two literals because a hexadecimal escape takes in every
  // hexadecimal digit that follows, and the "a" of "ais" is one.
  rules.Race("Barbarians")
      .Race(
          "Fran\xE7"
          "ais")
      .Race("Romans")
      .Race("Greeks");
  rules.Government("Despotism").Government("Monarchy");
  rules.Era("Ancient Times").Era("Middle Ages");
  build::ConquestsSaveBuilder save;
  save.OwnRules(rules.Build());
  save.Player(0, {.raceIndex = 0});
  // The treasury is stored in two parts that are added: 12 + 3 gives the 15 gold of the report.
  // Government 1 is Monarchy and technology 2 is Currency.
  save.Player(1,
              {.raceIndex = 1, .researchTech = 2, .gold = 12, .goldMore = 3, .government = 1, .units = 4, .cities = 2});
  // Technology -1 means that nothing is being researched: an empty column in the text, null in the
  // JSON.
  save.Player(2, {.raceIndex = 2, .researchTech = -1, .gold = 7, .era = 1, .units = 9, .cities = 3});
  save.Player(3, {.raceIndex = 3});
  // Both masks have one bit for each slot: 0b10 makes slot 1 the human player, 0b111 leaves slots
  // 0 to 2 in the game and the Greeks of slot 3 out of it.
  save.HumanPlayers(0b10).InGame(0b111);
  // One mask for each technology, with a bit for each slot that knows it. Alphabet is known to
  // slots 1 and 2, Writing to slot 2, Currency to slots 1 and 3. So the human player can buy
  // Writing from the Romans and sell them Currency, while the Greeks, out of the game, take no
  // part.
  save.KnownTechs({0b110, 0b100, 0b1010});
  return save.Build().image;
}

TEST_F(ReportCli, RivalsAndTechnologiesOfAConquestsGame) {
  const Image game = ConquestsGame();
  const Outcome rivals = Report(game, {"rivals"});
  EXPECT_EQ(rivals.status, 0) << rivals.err;
  // The Barbarians of slot 0 get no row. The war column is blank for the human player and for a
  // civilization out of the game, and Score is blank throughout because this game gives none.
  EXPECT_EQ(rivals.out,
            "Civilization  Status  War  Government  Era            Gold  Cities  Units  Score  Researching\n"
            "Fran\xC3\xA7"
            "ais      human        Monarchy    Ancient Times    15       2      4         Currency\n"
            "Romans        rival   no   Despotism   Middle Ages       7       3      9\n"
            "Greeks        out          Despotism   Ancient Times     0       0      0\n");
  const Outcome techs = Report(game, {"--raw", "technologies"});
  EXPECT_EQ(techs.out,
            "Technology  Era            Fran\xC3\xA7"
            "ais  Romans\n"
            "Alphabet    Ancient Times  x         x\n"
            "Writing     Ancient Times            x\n"
            "Currency    Middle Ages    x\n"
            "\n"
            "Romans: Fran\xC3\xA7"
            "ais could buy  Writing\n"
            "Romans: Fran\xC3\xA7"
            "ais could sell Currency\n")
      << "UTF-8 already: --raw prints the same";

  const Outcome json = Report(game, {"--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_TRUE(document["rivals"].is_array());
  // Three entries for four slots, as in the text; a civilization out of the game is kept and
  // marked by "alive".
  ASSERT_EQ(document["rivals"].size(), 3u);
  // The human player's own entry has no one to trade or be at war with: both trade lists are empty
  // and the war member is null. What the text leaves blank, such as the score, is null as well.
  EXPECT_EQ(document["rivals"][0], nlohmann::json::parse(R"({
      "civilization": "Fran\u00e7ais", "alive": true, "human": true, "atWarWithHuman": null, "government": "Monarchy",
      "era": "Ancient Times", "gold": 15, "cities": 2, "units": 4, "score": null, "researching": "Currency",
      "technologies": ["Alphabet", "Currency"], "canBuy": [], "canSell": []})"));
  EXPECT_EQ(document["rivals"][1]["researching"], nullptr);
  EXPECT_EQ(document["rivals"][1]["canBuy"], nlohmann::json::parse(R"(["Writing"])"));
  EXPECT_EQ(document["rivals"][1]["canSell"], nlohmann::json::parse(R"(["Currency"])"));
  EXPECT_EQ(document["rivals"][2]["alive"], false);

  // The original edition keeps none of it.
  EXPECT_EQ(nlohmann::json::parse(Report({"--json"}).out)["rivals"], nullptr);
}

// The Diplomacy report, its JSON member, the Rivals' war column and what
// --verbose tells of two records that disagree.
TEST_F(ReportCli, DiplomacyOfAConquestsGameInEveryForm) {
  const Image game = test::DiplomacyGame();
  // Split for the same reason as in the rules: "a" would be read as part of the escape.
  const std::string fr =
      "Fran\xC3\xA7"
      "ais";
  const Outcome text = Report(game, {"diplomacy"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  // Each expected line has its line breaks at both ends, so that only a whole line matches and not
  // a part of a longer one.
  for (const std::string& line :
       std::vector<std::string>{"\nRomans (human)          R         W      -\n",
                                "\nAt war\n  Romans - Celts\nBound to defend each other\n  " + fr + " - Celts\n",
                                "\n  Embassies      Romans with " + fr + ": yes, " + fr + " with Romans: no\n",
                                "\n  Gold per turn  Romans pays 0, " + fr + " pays 3\n", "\n  Embargo        yes\n",
                                "\n  Allied against  Romans\n"}) {
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
  }
  EXPECT_EQ(text.out.find("Huns"), std::string::npos) << "out of the game";
  EXPECT_EQ(text.out.find("Barbarians"), std::string::npos);

  const Outcome json = Report(game, {"--json", "--verbose"});
  ASSERT_EQ(json.status, 0) << json.err;
  // War counts as soon as one of the two records has it, and --verbose tells that they differ. The
  // notice goes to standard error, so the JSON on standard output can still be parsed.
  EXPECT_NE(json.err.find("other: Romans - Celts: at war: set in the record of Celts, not in that of Romans; "
                          "shown as set\n"),
            std::string::npos)
      << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  const nlohmann::json& pairs = document["diplomacy"];
  // Four civilizations are in the game, and each two of them make one entry: 4 * 3 / 2 = 6. The
  // entries run [1, 2], [1, 3], one more of slot 1, then [2, 3].
  ASSERT_EQ(pairs.size(), 6u);
  // Arrays of two follow the order of "players": the Romans have an embassy with the French but
  // not the reverse, and the French pay the Romans 3 gold per turn.
  EXPECT_EQ(pairs[0], nlohmann::json::parse(R"({"players": [1, 2], "civilizations": ["Romans", "Fran\u00e7ais"],
      "contact": true, "war": false, "peaceTreaty": true, "rightOfPassage": true, "mutualProtection": false,
      "embassies": [true, false], "goldPerTurn": [0, 3], "alliedAgainst": [], "embargo": false})"));
  // This is the pair whose records disagree; the war is shown although only the Celts' record has
  // it.
  EXPECT_EQ(pairs[1], nlohmann::json::parse(R"({"players": [1, 3], "civilizations": ["Romans", "Celts"],
      "contact": true, "war": true, "peaceTreaty": false, "rightOfPassage": false, "mutualProtection": false,
      "embassies": [false, false], "goldPerTurn": [0, 0], "alliedAgainst": [], "embargo": true})"));
  // The pair bound to defend each other in the text, and allied against the Romans.
  EXPECT_EQ(pairs[3]["players"], nlohmann::json::parse("[2, 3]"));
  EXPECT_EQ(pairs[3]["mutualProtection"], true);
  EXPECT_EQ(pairs[3]["alliedAgainst"], nlohmann::json::parse(R"(["Romans"])"));
  EXPECT_EQ(pairs[2]["contact"], false);
  // Keyed by name, so that the checks do not depend on the order of the rivals.
  std::map<std::string, nlohmann::json> atWar;
  for (const nlohmann::json& civ : document["rivals"]) atWar[civ["civilization"]] = civ["atWarWithHuman"];
  EXPECT_EQ(atWar["Romans"], nullptr) << "the human player itself";
  EXPECT_EQ(atWar["Celts"], true) << "as either record says";
  EXPECT_EQ(atWar[fr], false);
  EXPECT_EQ(atWar["Huns"], nullptr) << "out of the game";
  EXPECT_NE(Report(game, {"rivals"}).out.find("\nCelts         rival   yes  "), std::string::npos);

  // The original edition is not read for it.
  EXPECT_EQ(Report({"diplomacy"}).out, "Saved games of this edition are not read for diplomacy\n");
  EXPECT_EQ(nlohmann::json::parse(Report({"--json"}).out)["diplomacy"], nullptr);
}

// The Wonders page, its JSON member and the rates the construction entries
// gain; --verbose tells where a player's record of its small wonders is
// overruled by the cities' buildings.
TEST_F(ReportCli, WondersOfAConquestsGameInEveryForm) {
  const Image game = test::WondersGame();
  const Outcome page = Report(game, {"--verbose", "wonders"});
  ASSERT_EQ(page.status, 0) << page.err;
  // The turns left are what is missing divided by the rate: (200 - 50) / 25 = 6. The race is being
  // lost because the Celts need a single turn for the same wonder.
  EXPECT_NE(
      page.out.find("\n                *  Romans        Rome       50/200        25           6  race being lost: "
                    "6 against 1 (Celts, Alesia)\n"),
      std::string::npos)
      << page.out;
  // When a player's record and the buildings of the cities differ, the buildings decide; the JSON
  // below accordingly gives Athens.
  EXPECT_NE(page.err.find("other: Greeks, Heroic Epic: the player's record says no city, the cities' buildings say "
                          "Athens; shown as the buildings say\n"),
            std::string::npos)
      << page.err;
  EXPECT_EQ(Report(game, {"wonders"}).err, "") << "said with --verbose only";

  const Outcome json = Report(game, {"--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  const nlohmann::json& wonders = document["wonders"];
  // A built wonder without a known city keeps its entry, with null for what cannot be told. Years
  // before Christ are negative, so -1000 is 1000 BC.
  EXPECT_EQ(wonders["built"], nlohmann::json::parse(R"([
      {"wonder": "The Great Library", "city": null, "owner": null, "builtBy": null, "year": null, "obsolete": false},
      {"wonder": "The Hanging Gardens", "city": "Rome", "owner": "Romans", "builtBy": "Greeks", "year": -1000,
       "obsolete": true}])"));
  ASSERT_EQ(wonders["inProgress"].size(), 5u);
  // The same project as in the line of the text above, figure for figure.
  EXPECT_EQ(wonders["inProgress"][1], nlohmann::json::parse(R"(
      {"wonder": "The Pyramids", "city": "Rome", "owner": "Romans", "stored": 50, "needed": 200,
       "shieldsPerTurn": 25, "turnsLeft": 6, "raceLost": true})"));
  EXPECT_EQ(wonders["inProgress"][3]["turnsLeft"], nullptr);
  EXPECT_EQ(wonders["notStarted"],
            nlohmann::json::parse(R"([{"wonder": "The Lighthouse", "canBuild": ["Romans", "Greeks"]}])"));
  EXPECT_EQ(wonders["small"],
            nlohmann::json::parse(R"([{"wonder": "Heroic Epic", "owner": "Greeks", "city": "Athens"}])"));
  // The entry is found by its position, so the city's name is checked first to show that it is the
  // right one.
  const nlohmann::json& rome = document["construction"][4];
  EXPECT_EQ(rome["city"], "Rome");
  // The rate is the same 25 as in the Wonders page, with the waste given beside it.
  EXPECT_EQ(rome["shieldsPerTurn"], 25);
  EXPECT_EQ(rome["waste"], 5);
  EXPECT_EQ(rome["turnsLeft"], 6);

  // The original edition: no rates, no wonders.
  const nlohmann::json original = nlohmann::json::parse(Report({"--json"}).out);
  EXPECT_EQ(original["wonders"], nullptr);
  // For the original edition the rates are left out altogether, whereas the wonders member is
  // present as null.
  EXPECT_FALSE(original["construction"][0].contains("shieldsPerTurn"));
  EXPECT_EQ(Report({"wonders"}).out, Text(kWondersNotRead) + "\n");
}

// A page defined by a registry row alone is a report of the command line,
// listed in the usage, and a member of the JSON document.
TEST_F(ReportCli, APageOfTheRegistryGivenIsPrintedListedAndWritten) {
  const PageRegistry pages = test::RegistryWithFixturePage();
  // Like Report, but it passes a registry of its own as the last argument, which the fixture's Cli
  // leaves to the default. Nothing may be written to standard error in any of these runs.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--rules", rulesPath_, "--save", savePath_});
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunReportCli(args, folder_.PathOf("bin/mirevane-report"), out, err, pages);
    EXPECT_EQ(err.str(), "");
    return std::pair(status, out.str());
  };
  EXPECT_EQ(run({"fixture"}), std::pair(0, "Fixture page\ncity: Carthage\ncity: N\xC3\xAEmes\ncity: Rome\n"s));
  const auto [status, usage] = run({"--help"});
  // The added page is listed after the program's own ones, and the JSON document puts it last as
  // well.
  EXPECT_NE(usage.find("REPORT: research, construction, city, units, cities, civs, rules, rivals, technologies, "
                       "history, wonders, diplomacy, map, fixture\n"),
            std::string::npos)
      << usage;
  // ordered_json keeps the members in the order of the text; with the plain type the last member
  // would be the last by name.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(run({"--json"}).second);
  EXPECT_EQ(document.back(),
            nlohmann::ordered_json::array({"Fixture page", "city: Carthage", "city: N\xC3\xAEmes", "city: Rome"}));
  // The program's own list knows no such report.
  EXPECT_EQ(Report({"fixture"}).status, 2);
}

TEST(ReportCliRealGame, Cotm162RivalsInEveryForm) {
  const std::filesystem::path folder = MIREVANE_REAL_DATA;
  // The real game files are not needed to pass: without their folder the test is skipped.
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "real game files are absent from " << folder.string();
  const std::vector<std::string> files = {"--rules", (folder / "Standard Current.biq").string(), "--save",
                                          (folder / "COTM162_C3C122_01.SAV").string()};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), files.begin(), files.end());
    std::ostringstream out, err;
    // A program path that does not exist keeps a settings file of the machine from changing the
    // result.
    const int status = RunReportCli(args, "/nonexistent/bin/mirevane-report", out, err);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns the
    // output.
    EXPECT_EQ(status, 0) << err.str();
    return out.str();
  };
  const nlohmann::json document = nlohmann::json::parse(run({"--json"}));
  const nlohmann::json& england = document["rivals"][0];
  EXPECT_EQ(england["civilization"], "England");
  EXPECT_EQ(england["human"], true);
  EXPECT_EQ(england["government"], "Republic");
  EXPECT_EQ(england["era"], "Industrial Ages");
  EXPECT_EQ(england["gold"], 930);
  EXPECT_EQ(england["cities"], 102);
  EXPECT_EQ(england["units"], 398);
  EXPECT_EQ(england["technologies"].size(), 42u);
  std::map<std::string, bool> alive;
  // Spain is among the rivals although it is out of the game, so the map can tell it from a name
  // that is absent.
  for (const nlohmann::json& civ : document["rivals"]) alive[civ["civilization"]] = civ["alive"];
  EXPECT_TRUE(alive["France"]);
  EXPECT_TRUE(alive["Japan"]);
  EXPECT_FALSE(alive["Spain"]);

  const std::string rivals = run({"rivals"});
  EXPECT_NE(rivals.find("\nEngland       human        Republic    Industrial Ages   930     102    398"),
            std::string::npos)
      << rivals;
  const std::string techs = run({"technologies"});
  EXPECT_NE(techs.find("\nFrance: England could buy  "), std::string::npos) << techs;
  EXPECT_NE(techs.find("\nJapan: England could sell "), std::string::npos) << techs;

  // England at war with Japan, in contact with France, France paying England
  // 2 gold per turn; no treaty; France and Japan have not met.
  std::map<std::string, nlohmann::json> atWar;
  for (const nlohmann::json& civ : document["rivals"]) atWar[civ["civilization"]] = civ["atWarWithHuman"];
  EXPECT_EQ(atWar["Japan"], true);
  EXPECT_EQ(atWar["France"], false);
  const nlohmann::json& pairs = document["diplomacy"];
  // England, France and Japan are still in the game, which makes 3 * 2 / 2 = 3 pairs; Spain
  // appears in none.
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0]["civilizations"], nlohmann::json::parse(R"(["England", "France"])"));
  EXPECT_EQ(pairs[0]["contact"], true);
  // In the order of the pair: England pays nothing, France pays 2.
  EXPECT_EQ(pairs[0]["goldPerTurn"], nlohmann::json::parse("[0, 2]"));
  EXPECT_EQ(pairs[1]["civilizations"], nlohmann::json::parse(R"(["England", "Japan"])"));
  EXPECT_EQ(pairs[1]["war"], true);
  EXPECT_EQ(pairs[2]["contact"], false);
  const std::string diplomacy = run({"--verbose", "diplomacy"});
  EXPECT_NE(diplomacy.find("\nAt war\n  England - Japan\nBound to defend each other\n  (none)\nNot met\n"
                           "  France - Japan\n"),
            std::string::npos)
      << diplomacy;
}

}  // namespace
}  // namespace mirevane

namespace mirevane {
namespace {

// A file name is decoded once, by the system's rule (UTF-8 here), and every
// face shows it the same. (The Windows rule: ViewerTest.)
TEST_F(ReportCli, AFileNameBeyondAsciiIsShownAsTheSystemNamesIt) {
#if defined(_WIN32)
  GTEST_SKIP() << "file names are bytes of the ANSI code page here; the viewer's own test covers them";
#endif
  // The two bytes are the UTF-8 form of one letter. A second decoding would turn them into two
  // letters.
  const Text path = folder_.WriteFile("Caf\xC3\xA9 1850 AD.SAV", Game());
  const Outcome json = Cli({"--rules", rulesPath_, "--save", path, "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  // The game's name is the file name without its extension, here in capitals.
  EXPECT_EQ(nlohmann::json::parse(json.out)["game"]["name"], "Caf\xC3\xA9 1850 AD");
  const Outcome verbose = Cli({"--rules", rulesPath_, "--save", path, "--verbose", "research"});
  // The first verbose line starts with the game's name and a colon, so the text before the first
  // colon must be that name.
  EXPECT_EQ(verbose.err.substr(0, verbose.err.find(':')), "Caf\xC3\xA9 1850 AD");
}

// Every entry of the JSON document stands for one item line of its text
// report, in order, for every city and civilization of a real game.
TEST(ReportCliRealGame, Cotm162JsonAndTextAgreeEntryForEntry) {
  const std::filesystem::path folder = MIREVANE_REAL_DATA;
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "real game files are absent from " << folder.string();
  const std::vector<std::string> files = {"--rules", (folder / "Standard Current.biq").string(), "--save",
                                          (folder / "COTM162_C3C122_01.SAV").string()};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), files.begin(), files.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunReportCli(args, "/nonexistent/bin/mirevane-report", out, err), 0) << err.str();
    return out.str();
  };
  // The item lines of a report: those indented under a header.
  const auto items = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // Headers and empty lines are dropped and the indent is cut off. A line of two blanks stays
      // as an empty item, which keeps the count equal to that of the JSON.
      if (line.starts_with("  ")) lines.push_back(line.substr(2));
    }
    return lines;
  };
  // Rebuilds the text form, such as "Spearman (0/20)". The name comes separately because a
  // construction entry has it as a plain string and a city has it inside its project object.
  const auto project = [](const nlohmann::json& name, const nlohmann::json& p) {
    return name.get<std::string>() + " (" + std::to_string(p["stored"].get<int>()) + "/" +
           std::to_string(p["cost"].get<int>()) + ")";
  };

  const nlohmann::json document = nlohmann::json::parse(run({"--json"}));
  const std::vector<std::string> research = items(run({"research"}));
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(research.size(), document["research"].size());
  for (std::size_t i = 0; i < research.size(); ++i) {
    const nlohmann::json& technology = document["research"][i]["technology"];
    // An unnamed technology is null in the JSON and an empty item in the text.
    EXPECT_EQ(research[i], technology.is_null() ? "" : technology.get<std::string>());
  }
  const std::vector<std::string> construction = items(run({"construction"}));
  ASSERT_EQ(construction.size(), document["construction"].size());
  for (std::size_t i = 0; i < construction.size(); ++i) {
    const nlohmann::json& entry = document["construction"][i];
    // Only the two ends of the line are compared, since the blanks between them depend on the
    // longest name in the report.
    EXPECT_TRUE(construction[i].starts_with(entry["city"].get<std::string>())) << construction[i];
    EXPECT_TRUE(construction[i].ends_with(project(entry["project"], entry))) << construction[i];
  }

  const std::size_t cities = document["cities"]["items"].size();
  // Keeps the loop below from passing on a short or empty list without checking much.
  ASSERT_GT(cities, 100u);
  for (std::size_t c = 0; c < cities; ++c) {
    const std::string pick = std::to_string(c);
    const nlohmann::json city = nlohmann::json::parse(run({"--json", "--city", pick}))["city"];
    const std::vector<std::string> lines = items(run({"--city", pick, "city"}));
    // The 2 stands for the owner and the project, one line each; the units follow, then the
    // buildings. The indices below rely on this order.
    ASSERT_EQ(lines.size(), 2 + city["units"].size() + city["buildings"].size()) << city["name"];
    EXPECT_EQ(lines[0], city["owner"]);
    EXPECT_EQ(lines[1], project(city["project"]["name"], city["project"]));
    for (std::size_t u = 0; u < city["units"].size(); ++u) {
      // Compared by its start, because the text adds the level mark after the type.
      EXPECT_TRUE(lines[2 + u].starts_with(city["units"][u]["type"].get<std::string>())) << lines[2 + u];
    }
    for (std::size_t b = 0; b < city["buildings"].size(); ++b) {
      // Compared by its start as well, because the year in brackets follows the name.
      EXPECT_TRUE(lines[2 + city["units"].size() + b].starts_with(city["buildings"][b]["name"].get<std::string>()));
    }
  }
  for (std::size_t v = 0; v < document["civilizations"]["items"].size(); ++v) {
    const std::string pick = std::to_string(v);
    const nlohmann::json units = nlohmann::json::parse(run({"--json", "--civ", pick}))["units"]["units"];
    std::string text;
    for (const nlohmann::json& entry : units) {
      char count[16];
      // Repeats the report's layout, so that 1 becomes "   1  ". The longest int has 11
      // characters, which with two blanks and the NUL makes 14 of the 16 bytes.
      std::snprintf(count, sizeof count, "%4d  ", entry["count"].get<int>());
      text += count + entry["type"].get<std::string>() + "\n";
    }
    // A single report has no title, so the rebuilt lines must equal the whole output, including
    // their order.
    EXPECT_EQ(text, run({"--civ", pick, "units"}));
  }
}

}  // namespace
}  // namespace mirevane
