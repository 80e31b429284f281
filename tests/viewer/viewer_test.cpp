// The viewer's commands over files in a scratch folder: the open sequence and
// what each of its failures leaves in place, and the two selector choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "builder/game_builder.h"
#include "core/error.h"
#include "support/failure.h"
#include "support/line_assertions.h"
#include "support/open_game.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using build::Lead;
using build::RulesBuilder;
using build::SaveBuilder;
using test::FailureOf;
using test::ViewerHarness;

// Unit types: 0 Warriors, 1 Spearman. Techs: 0 Alphabet, 1 Bronze Working.
// Races: 0 Romans, 1 Greeks, 2 Carthaginians.
Image Rules() {
  RulesBuilder rules;
  rules.Building("Palace", 100);
  // The second number shows tenfold in the reports' project costs: Warriors with 1 read "(0/10)"
  // and Spearman with 2 read "(0/20)". Changing it changes the expected lines of several tests
  // below.
  rules.UnitType("Warriors", 1).UnitType("Spearman", 2);
  rules.Tech("Alphabet").Tech("Bronze Working");
  rules.Race("Romans").Race("Greeks").Race("Carthaginians");
  return rules.Build();
}

// Romans in slot 0 with Rome, Greeks in slot 1 with Athens, a unit each.
Image FirstGame() {
  SaveBuilder save;
  // The first number of a lead is its race index, and a negative one means no race. The second is
  // a technology index: the Greeks' 1 appears as Bronze Working in the research report, while the
  // Romans' 0 gives no entry there.
  save.AddLead({0, 0}).AddLead({1, 1});
  // Rome names no project and is expected to show Warriors, unit type 0, so any rules used with
  // such a city need at least one unit type.
  save.AddCity({.name = "Rome", .coordA = 1, .coordB = 1, .ownerSlot = 0});
  save.AddCity({.name = "Athens", .coordA = 2, .coordB = 2, .ownerSlot = 1, .projectIndex = 1});
  // Each unit stands on the coordinates of its owner's city, which is what lists it under UNITS IN
  // CITY. Level 2 shows there as "Warriors + " and level 0 as "Spearman - ".
  save.AddUnit({.coordA = 1, .coordB = 1, .ownerSlot = 0, .unitType = 0, .unitLevel = 2});
  save.AddUnit({.coordA = 2, .coordB = 2, .ownerSlot = 1, .unitType = 1, .unitLevel = 0});
  return save.Build();
}

// What FirstGame shows right after it is opened.
ViewModel FirstGameView() {
  ViewModel view;
  view.heading = "first";
  view.activePage = "research";
  // Cities are listed by name, so Athens is entry 0 although Rome was added first. Entry 0 is
  // selected on opening, which is why the city lines below describe Athens.
  view.citySelector = {{"Athens", "Rome"}, 0};
  // Civilizations stand in slot order here, unlike the research and construction reports, which
  // put the Greeks before the Romans.
  view.civSelector = {{"Romans", "Greeks"}, 0};
  view.researchLines = {"GREEKS", "  Bronze Working"};
  // City names are padded to a common width so that the projects line up: Athens has 6 letters and
  // 2 spaces, Rome 4 letters and 4 spaces.
  view.constructionLines = {"GREEKS", "  Athens  Spearman (0/20)", "ROMANS", "  Rome    Warriors (0/10)"};
  view.cityInfoLines = {"OWNER",         "  Greeks",      "PROJECT",  "  Spearman (0/20)",
                        "UNITS IN CITY", "  Spearman - ", "BUILDINGS"};
  // These are the units of the selected civilization, entry 0, so the Greek Spearman is not
  // counted.
  view.unitsLines = {"   1  Warriors"};
  return view;
}

// Compares field by field, so a failure names the part of the view that differs. The rulesInUse
// text is not among the compared fields; a test that depends on it must check it separately.
void ExpectView(const ViewModel& actual, const ViewModel& expected) {
  EXPECT_EQ(actual.heading, expected.heading);
  EXPECT_EQ(actual.activePage, expected.activePage);
  EXPECT_LINES(actual.citySelector.items, expected.citySelector.items);
  EXPECT_EQ(actual.citySelector.selected, expected.citySelector.selected);
  EXPECT_LINES(actual.civSelector.items, expected.civSelector.items);
  EXPECT_EQ(actual.civSelector.selected, expected.civSelector.selected);
  EXPECT_LINES(actual.researchLines, expected.researchLines);
  EXPECT_LINES(actual.constructionLines, expected.constructionLines);
  EXPECT_LINES(actual.cityInfoLines, expected.cityInfoLines);
  EXPECT_LINES(actual.unitsLines, expected.unitsLines);
}

TEST(OpenSave, BeforeAnyOpenTheViewIsEmptyOnTheCityInfoTab) {
  ViewerHarness harness(Rules());
  ExpectView(harness.View(), ViewModel{});
  // The comparison above would hold for any default that both views share, so the page name is
  // pinned here as well.
  EXPECT_EQ(harness.View().activePage, "city");
}

TEST(OpenSave, OpensTheGameAndTurnsToResearch) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  ExpectView(harness.View(), FirstGameView());
  // This relies on FirstGame building the same bytes on each call.
  EXPECT_EQ(harness.State().saveImage, FirstGame());
  EXPECT_TRUE(harness.prompts.notices.empty());
}

TEST(OpenSave, HeadingIsTheFileNameWithoutFolderAndLastExtension) {
  const struct {
    const char* file;
    const char* heading;
  } cases[] = {
      {"Autosave 4000 BC.SAV", "Autosave 4000 BC"},
      {"x.y.sav", "x.y"},
      {"noext", "noext"},
      // Backslashes and colons separate folders too.
      {"C:\\Games\\Saves\\Auto\\Autosave 4000 BC.SAV", "Autosave 4000 BC"},
  };
  // One viewer opens the files in turn, so each case also shows that the heading of the case
  // before is replaced.
  ViewerHarness harness(Rules());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    harness.Open(FirstGame(), c.file);
    EXPECT_EQ(harness.View().heading, c.heading);
  }
}

// The heading is UTF-8, decoded from the file name by the system's rule.
TEST(OpenSave, HeadingIsTheFileNameAsTheSystemNamesIt) {
#if defined(_WIN32)
  const char* const file = "Caf\xE9 1850 AD.SAV";  // the ANSI code page: Windows-1252 here
#else
  // C3 A9 is the UTF-8 form of U+00E9. The space after the escape also ends it: a hex digit in
  // that place would be read as part of the escape.
  const char* const file = "Caf\xC3\xA9 1850 AD.SAV";
#endif
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), file);
  EXPECT_EQ(harness.View().heading, "Caf\xC3\xA9 1850 AD");
#if !defined(_WIN32)
  // E9 opens a three-byte sequence in UTF-8, but a full stop follows instead of a continuation
  // byte, so this one byte becomes one replacement character, EF BF BD.
  harness.Open(FirstGame(), "Caf\xE9.SAV");
  EXPECT_EQ(harness.View().heading, "Caf\xEF\xBF\xBD") << "a byte that is not UTF-8 shows as U+FFFD";
#endif
}

TEST(OpenSave, MissingFileTellsSoAndChangesNothing) {
  for (const bool gameOpen : {false, true}) {
    for (const char* missing : {"", "nowhere.sav"}) {
      SCOPED_TRACE(std::string(gameOpen ? "game open, " : "no game, ") + "path \"" + missing + "\"");
      ViewerHarness harness(Rules());
      if (gameOpen) harness.Open(FirstGame(), "first.sav");
      // A copy is needed, because View gives a reference to the live view and the later check
      // would otherwise compare that view with itself.
      const ViewModel before = harness.View();
      const Image image = harness.State().saveImage;
      // The empty case bypasses PathOf, so that OpenSave receives an empty path and not one inside
      // the scratch folder.
      const Text path = *missing == '\0' ? Text() : harness.folder.PathOf(missing);
      const Outcome outcome = harness.viewer.OpenSave(path);
      EXPECT_EQ(outcome.kind, OutcomeKind::FileMissing);
      // The message travels in the outcome for the caller to show; the viewer itself raises no
      // notice, as the next check confirms.
      EXPECT_EQ(NoticeOf(outcome), Text("Save file not found"));
      EXPECT_TRUE(harness.prompts.notices.empty());
      ExpectView(harness.View(), before);
      EXPECT_EQ(harness.State().saveImage, image);
    }
  }
}

TEST(OpenSave, ReadFailureLeavesThePreviousGameWhole) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  const ViewerState before = harness.State();
  // A folder exists but cannot be read as a file.
  Text folder = harness.folder.MakeFolder("second.sav");
#if defined(_WIN32)
  folder.pop_back();  // Windows finds no entry for a path that ends in a separator
#endif
  // The path exists, so the outcome is not FileMissing; the failure comes from reading. Even the
  // heading stays "first", which shows that the image is read before any part of the view changes.
  EXPECT_EQ(FailureOf([&] { return harness.viewer.OpenSave(folder); }), "File access denied");
  ExpectView(harness.View(), FirstGameView());
  EXPECT_EQ(harness.State().saveImage, before.saveImage);
  EXPECT_EQ(harness.State().civRoster, before.civRoster);
  EXPECT_EQ(harness.State().raceOfSlot, before.raceOfSlot);
  EXPECT_TRUE(harness.prompts.notices.empty());
}

TEST(OpenSave, CivilizationRosterFailureKeepsWhatCameBeforeIt) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  SaveBuilder second;
  // Slot 0 has no race, slot 1 is race 2, and slot 2 asks for race 7 where the rules hold only 0
  // to 2. The roster is filled in slot order and stops there, so slot 3 is not reached.
  second.AddLead({-1, -1}).AddLead({2, 0}).AddLead({7, 0}).AddLead({1, 0});
  EXPECT_EQ(FailureOf([&] { return harness.Open(second.Build(), "second.sav"); }), "List index out of bounds (7)");
  ViewModel expected = FirstGameView();
  // The heading is set before the roster is built, so it is already new. The civilization selector
  // still shows Romans and Greeks, although the roster in the state holds only the Carthaginians
  // by then.
  expected.heading = "second";
  ExpectView(harness.View(), expected);
  EXPECT_EQ(test::CivNames(harness.State().civRoster), std::vector<Text>{"Carthaginians"});
  EXPECT_EQ(harness.State().raceOfSlot[0], -1);  // Romans before; no race now
  EXPECT_EQ(harness.State().raceOfSlot[1], 2);
  EXPECT_EQ(harness.State().raceOfSlot[2], -1);
  // The lead of slot 3 names race 1, so a -1 here shows that the work ended at slot 2.
  EXPECT_EQ(harness.State().raceOfSlot[3], -1);
}

TEST(OpenSave, FirstCityInfoFailureLeavesTheLaterStepsShowingThePreviousGame) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  // The first city by name belongs to slot 0, which has no civilization.
  SaveBuilder second;
  second.AddLead({-1, -1}).AddLead({2, 1});
  second.AddCity({.name = "Utica", .coordA = 4, .coordB = 4, .ownerSlot = 1});
  second.AddCity({.name = "Carthage", .coordA = 3, .coordB = 3, .ownerSlot = 0});
  second.AddUnit({.coordA = 3, .coordB = 3, .ownerSlot = 1, .unitType = 1});
  // The city report writes its OWNER heading and then looks up the race of slot 0, which is -1. By
  // that point the heading, both rosters and the city selector belong to the new game, while the
  // civilization selector and the other reports still show the old one.
  EXPECT_EQ(FailureOf([&] { return harness.Open(second.Build(), "second.sav"); }), "List index out of bounds (-1)");

  ViewModel expected = FirstGameView();
  expected.heading = "second";
  expected.activePage = "research";
  expected.citySelector = {{"Carthage", "Utica"}, 0};
  expected.cityInfoLines = {"OWNER"};
  ExpectView(harness.View(), expected);
  EXPECT_EQ(test::CivNames(harness.State().civRoster), std::vector<Text>{"Carthaginians"});
  ASSERT_EQ(harness.State().cityRoster.size(), 2u);
  EXPECT_EQ(harness.State().cityRoster[0].name, "Carthage");
  EXPECT_EQ(harness.State().cityRoster[0].locationKey, LocationKey(3, 3));
  EXPECT_EQ(harness.State().raceOfSlot[0], -1);
  EXPECT_EQ(harness.State().raceOfSlot[1], 2);

  // The user can go on: the second city of the new game shows.
  harness.viewer.SelectCity(1);
  // Entry 1 is Utica of slot 1, race 2. The only unit stands at 3,3 and Utica at 4,4, so no unit
  // line follows its heading.
  EXPECT_LINES(harness.View().cityInfoLines,
               {"OWNER", "  Carthaginians", "PROJECT", "  Warriors (0/10)", "UNITS IN CITY", "BUILDINGS"});
}

TEST(OpenSave, GameWithoutCivilizationKeepsTheUnitsReport) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  SaveBuilder second;
  // A race of -3 counts as none, just like -1, so no slot yields a civilization.
  second.AddLead({-1, -1}).AddLead({-3, 0});
  second.AddUnit({.ownerSlot = 0, .unitType = 1});
  harness.Open(second.Build(), "second.sav");

  ViewModel expected;
  expected.heading = "second";
  expected.activePage = "research";
  // With no civilization to select, the units report is not rebuilt and keeps the first game's
  // lines. The research and construction reports are rebuilt and come out empty.
  expected.unitsLines = FirstGameView().unitsLines;
  ExpectView(harness.View(), expected);
  EXPECT_TRUE(harness.State().civRoster.empty());
  EXPECT_EQ(harness.State().raceOfSlot, test::NoRaces());
}

TEST(OpenSave, SecondGameReplacesBothSelectorsAndSelectsTheirFirstEntries) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  // Slot 0 without a race: the first civilization entry is slot 1, and two
  // civilizations of one race each lead to their own slot.
  SaveBuilder second;
  second.AddLead({-1, -1}).AddLead({2, 0}).AddLead({2, 1});
  second.AddCity({.name = "Utica", .ownerSlot = 2});
  second.AddUnit({.ownerSlot = 1, .unitType = 0});
  second.AddUnit({.ownerSlot = 2, .unitType = 1});
  second.AddUnit({.ownerSlot = 2, .unitType = 1});
  harness.Open(second.Build(), "second.sav");
  EXPECT_LINES(harness.View().citySelector.items, {"Utica"});
  EXPECT_EQ(harness.View().citySelector.selected, 0);
  EXPECT_LINES(harness.View().civSelector.items, {"Carthaginians", "Carthaginians"});
  EXPECT_EQ(harness.View().civSelector.selected, 0);
  EXPECT_EQ(harness.State().civRoster.at(0).slot, 1);
  EXPECT_EQ(harness.State().civRoster.at(1).slot, 2);
  EXPECT_LINES(harness.View().unitsLines, {"   1  Warriors"});
  // Entry 1 leads to slot 2 with its two Spearmen. If the entry number were taken for the slot,
  // slot 1 would be shown and the line would still read one Warriors.
  harness.viewer.SelectCivilization(1);
  EXPECT_LINES(harness.View().unitsLines, {"   2  Spearman"});
}

TEST(OpenSave, SelectorsShowNamesUpToTheirFirstNul) {
  RulesBuilder rules;
  // The length is passed because a string made from the bare literal would end at the NUL. These
  // rules hold no technology, so the lead below has -1 there instead of an index.
  rules.UnitType("Warriors", 1).Race(Text("Rom\0ans", 7));
  ViewerHarness harness(rules.Build());
  SaveBuilder save;
  save.AddLead({0, -1});
  save.AddCity({.name = Text("Ro\0ma", 5), .ownerSlot = 0});
  harness.Open(save.Build());
  EXPECT_LINES(harness.View().citySelector.items, {"Ro"});
  EXPECT_LINES(harness.View().civSelector.items, {"Rom"});
  // Only the selectors cut the names; the rosters keep all 5 and 7 bytes.
  EXPECT_EQ(harness.State().cityRoster[0].name, Text("Ro\0ma", 5));
  EXPECT_EQ(harness.State().civRoster.at(0).name, Text("Rom\0ans", 7));
}

TEST(Select, NoSelectionDoesNothing) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  harness.viewer.SelectCity(-1);
  harness.viewer.SelectCivilization(-1);
  ExpectView(harness.View(), FirstGameView());
}

TEST(Select, EachChoiceRebuildsOnlyItsOwnReport) {
  ViewerHarness harness(Rules());
  harness.Open(FirstGame(), "first.sav");
  // The expected view is changed step by step, so the last comparison also proves that choosing a
  // civilization leaves Rome's city report alone.
  ViewModel expected = FirstGameView();

  harness.viewer.SelectCity(1);
  expected.citySelector.selected = 1;
  expected.cityInfoLines = {"OWNER",         "  Romans",      "PROJECT",  "  Warriors (0/10)",
                            "UNITS IN CITY", "  Warriors + ", "BUILDINGS"};
  ExpectView(harness.View(), expected);

  harness.viewer.SelectCivilization(1);
  expected.civSelector.selected = 1;
  expected.unitsLines = {"   1  Spearman"};
  ExpectView(harness.View(), expected);
}

TEST(Select, FailingCityChoiceKeepsItsPartialReportAndNothingElseChanges) {
  ViewerHarness harness(Rules());
  SaveBuilder save;
  save.AddLead({0, 0}).AddLead({1, 1});
  save.AddCity({.name = "Rome", .ownerSlot = 0});
  save.AddCity({.name = "Veii", .ownerSlot = 0, .projectIndex = 2});  // no unit type 2
  // The open itself fails in the construction report on Veii's project.
  EXPECT_EQ(FailureOf([&] { return harness.Open(save.Build()); }), "List index out of bounds (2)");
  const ViewModel before = harness.View();
  // Not even Rome's line appears, although its project is valid: a construction report that fails
  // shows nothing, whereas the city report keeps the lines written before its failure.
  EXPECT_LINES(before.constructionLines, {});
  EXPECT_LINES(before.researchLines, {"GREEKS", "  Bronze Working"});

  EXPECT_EQ(FailureOf([&] { return harness.viewer.SelectCity(1); }), "List index out of bounds (2)");
  ViewModel expected = before;
  // The selection moves to Veii before its report is built, so it stays there when the project
  // lookup fails.
  expected.citySelector.selected = 1;
  expected.cityInfoLines = {"OWNER", "  Romans", "PROJECT"};
  ExpectView(harness.View(), expected);
}

TEST(OpenChosenSave, StartsInTheProgramFolderAndOpensOnlyWhatIsConfirmed) {
  ViewerHarness harness(Rules());
  // Reading the settings first settles the program folder in which the dialog starts.
  harness.viewer.ReadSettings();
  EXPECT_EQ(harness.viewer.OpenChosenSave().kind, OutcomeKind::Done);  // cancelled
  ExpectView(harness.View(), ViewModel{});

  harness.prompts.savedGameReplies.push_back(harness.Write("first.sav", FirstGame()));
  EXPECT_EQ(harness.viewer.OpenChosenSave().kind, OutcomeKind::Done);
  ExpectView(harness.View(), FirstGameView());
  // The folder is recorded twice because the cancelled dialog counts too.
  EXPECT_LINES(harness.prompts.savedGameFolders, {harness.State().programFolder, harness.State().programFolder});
  EXPECT_TRUE(harness.prompts.notices.empty());
}

}  // namespace
}  // namespace mirevane
