// The four reports: Research, Construction, City Info and Units. Happy paths
// run through the viewer's open sequence over files in a scratch folder;
// failures and large inputs call the report builders on a prepared state.
#include "reports/reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <string>

#include "builder/game_builder.h"
#include "core/error.h"
#include "core/rosters.h"
#include "support/failure.h"
#include "support/line_assertions.h"
#include "support/open_game.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using build::City;
using build::Lead;
using build::RulesBuilder;
using build::SaveBuilder;
using build::Unit;
using test::FailureOf;
using test::OpenGame;
using test::ViewerHarness;

// Buildings: 0 Palace, 1 Barracks, 2 Granary. Unit types: 0 Warriors,
// 1 Spearman, 2 Settler. Techs: 0 Alphabet, 1 Bronze Working, 2 Currency.
// Races: 0 Romans, 1 Greeks, 2 Carthaginians.
RulesBuilder StandardRules() {
  RulesBuilder rules;
  // The order of these calls sets the indices that the saves below use: the second building is
  // projectIndex 1, the third unit type is unitType 2. Reports print ten times the cost given
  // here, so Barracks at 40 appears as "(x/400)" and Spearman at 2 as "(x/20)". Reordering or
  // inserting entries shifts the expected lines of nearly all tests here.
  rules.Building("Palace", 100).Building("Barracks", 40).Building("Granary", 60);
  rules.UnitType("Warriors", 1).UnitType("Spearman", 2).UnitType("Settler", 3);
  rules.Tech("Alphabet").Tech("Bronze Working").Tech("Currency");
  rules.Race("Romans").Race("Greeks").Race("Carthaginians");
  return rules;
}

// These are positions in the race table, not leader slots. A slot is the position of a Lead in the
// save, and several slots can hold the same race, so ownerSlot and these constants must not be
// mixed.
constexpr int kRomans = 0;
constexpr int kGreeks = 1;
constexpr int kCarthaginians = 2;

// The state right after the rosters of an open: what the reports read.
OpenGame PreparedState(const Image& rules, const Image& save) { return test::PreparedGame(rules, save); }

// The reports as the viewer runs them on an open game, each filling its list
// with the lines of what it built, also when it failed part way.
template <class Entries, class Render>
std::optional<Failure> ShowLines(Partial<Entries> built, Render render, Lines& box) {
  // Rendering comes before the failure is returned, so the list always ends up with what was built
  // up to that point. The assignment replaces old lines, which lets tests prefill the box with
  // "left over" to prove that nothing stale survives.
  box = render(built.value);
  return built.failure;
}
std::optional<Failure> BuildResearchReport(const OpenGame& game, Lines& box) {
  // The game records are read again from saveImage at this call. A test can therefore swap
  // saveImage after the state was prepared and have the report meet bytes that the rosters never
  // saw.
  return ShowLines(
      BuildResearchEntries(game.saveImage, ReadGameRecords(game.saveImage), game.rules, CodePage()),
      [](const ResearchEntries& entries) { return ResearchLines(entries, CodePage()); }, box);
}
std::optional<Failure> BuildConstructionReport(const OpenGame& game, Lines& box) {
  // Unlike the research report this one also needs raceOfSlot, because a city stores its owner's
  // slot and the race must be found through it.
  return ShowLines(
      BuildConstructionEntries(game.saveImage, ReadGameRecords(game.saveImage), game.rules, game.raceOfSlot,
                               CodePage()),
      [](const ConstructionEntries& entries) { return ConstructionLines(entries, CodePage()); }, box);
}
std::optional<Failure> BuildCityInfoReport(const OpenGame& game, int position, Lines& box) {
  // Clearing comes first because the return below skips ShowLines, which otherwise replaces the
  // contents.
  box.clear();
  // A position outside the roster is no failure: the list stays empty and nullopt is returned. The
  // negative check runs before the cast, so only values from zero up are converted to the unsigned
  // type.
  if (position < 0 || static_cast<std::size_t>(position) >= game.cityRoster.size()) return std::nullopt;
  // The roster entry is passed rather than the position, since the report needs both its name, to
  // find the city record, and its location, to find the units standing there.
  return ShowLines(BuildCityInfo(game.saveImage, ReadGameRecords(game.saveImage), game.rules, game.raceOfSlot,
                                 game.cityRoster[static_cast<std::size_t>(position)]),
                   &CityInfoLines, box);
}
void BuildUnitsReport(const OpenGame& game, int slot, Lines& box) {
  // No failure can be reported here, as the counts come back without a Partial around them. Units
  // whose type is not in the table are left out instead of stopping the report.
  box = UnitsLines(BuildUnitCounts(ReadGameRecords(game.saveImage), game.rules.unitTypes, slot));
}

// Leader slots 0..n-1 with the given leads.
SaveBuilder WithLeads(std::initializer_list<Lead> leads) {
  // A lead's place in the list becomes its slot. The first number is the race index and the second
  // the technology being researched; {-1, -1} fills a slot with neither, mostly to keep slot 0 out
  // of the way.
  SaveBuilder save;
  for (const Lead& lead : leads) save.AddLead(lead);
  return save;
}

// ---- Research ------------------------------------------------------------

TEST(ResearchReport, GroupsTechnologiesUnderCivilizationNamesAndNeverShowsSlotZero) {
  ViewerHarness harness(StandardRules().Build());
  // Slot 0 researches Alphabet, which must not appear although slot 1 shares its race. The Greeks
  // come last in the file but first in the report, because groups are sorted by name.
  harness.Open(WithLeads({{kRomans, 0}, {kRomans, 2}, {kGreeks, 1}}).Build());
  EXPECT_LINES(harness.View().researchLines, {"GREEKS", "  Bronze Working", "ROMANS", "  Currency"});
}

// Each case builds rules with the same three technologies, so technology index 3 is the first one
// outside the table. Headers are the race names in capitals.
TEST(ResearchReport, GroupCases) {
  struct Case {
    const char* what;
    std::vector<Text> races;
    std::vector<Lead> leads;  // slot 0 first
    Lines expected;
  };
  // In the case-mix case the sorted run is Alphabet (race 1, "romans"), Bronze Working and
  // Currency (both race 0, "Romans"). Sorting ignores case, but a header is written whenever the
  // exact name changes, so ROMANS appears twice and the last two items share one header.
  const std::vector<Case> cases = {
      {"no LEAD record", {"Romans"}, {}, {}},
      {"only slot 0", {"Romans"}, {{0, 0}}, {}},
      {"missing or out-of-table technology is two blanks and sorts first",
       {"Romans"},
       {{-1, -1}, {0, 2}, {0, -1}, {0, 3}, {0, 0}},
       {"ROMANS", "  ", "  ", "  Alphabet", "  Currency"}},
      {"race-mates with the same technology both show",
       {"Romans"},
       {{-1, -1}, {0, 1}, {0, 1}},
       {"ROMANS", "  Bronze Working", "  Bronze Working"}},
      {"names differing only in case mix in one run and reopen a group at each change",
       {"Romans", "romans"},
       {{-1, -1}, {0, 2}, {1, 0}, {0, 1}},
       {"ROMANS", "  Alphabet", "ROMANS", "  Bronze Working", "  Currency"}},
      {"an empty race name gives an empty header, sorted before letters",
       {"Romans", ""},
       {{-1, -1}, {0, 0}, {1, 1}},
       {"", "  Bronze Working", "ROMANS", "  Alphabet"}},
      {"negative race shows nothing", {"Romans"}, {{-1, -1}, {-1, 0}, {-7, 1}, {0, 2}}, {"ROMANS", "  Currency"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RulesBuilder rules;
    rules.Tech("Alphabet").Tech("Bronze Working").Tech("Currency");
    for (const Text& race : c.races) rules.Race(race);
    SaveBuilder save;
    for (const Lead& lead : c.leads) save.AddLead(lead);
    // The stale line shows that even the cases that expect no output replace the list instead of
    // appending to it.
    Lines box = {"left over"};
    BuildResearchReport(PreparedState(rules.Build(), save.Build()), box);
    EXPECT_LINES(box, c.expected);
  }
}

TEST(ResearchReport, VisitsAtMost31RecordsAfterSlotZeroCountingThoseWithoutARace) {
  // Slot 0 Greeks, slots 1..30 without a race, slot 31 Romans, slot 32 Greeks.
  SaveBuilder save;
  // Slot 0 has a valid race and technology, so its absence from the result comes from its position
  // and not from missing data.
  save.AddLead({kGreeks, 0});
  for (int slot = 1; slot <= 30; ++slot) save.AddLead({-1, -1});
  // This is the 31st record after slot 0: thirty without a race, then this one. If records without
  // a race were not counted, the Greeks in slot 32 would still be reached and "  Currency" would
  // show.
  save.AddLead({kRomans, 1});
  save.AddLead({kGreeks, 2});
  Lines box;
  BuildResearchReport(PreparedState(StandardRules().Build(), save.Build()), box);
  EXPECT_LINES(box, {"ROMANS", "  Bronze Working"});
}

// Slots 0 to 39 all belong to one race, and slot n researches technology n. The report must start
// at T01 and end at T31, which checks both limits in one run.
TEST(ResearchReport, FortyLeadRecordsShowSlotsOneTo31) {
  RulesBuilder rules;
  rules.Race("Greeks");
  SaveBuilder save;
  Lines expected = {"GREEKS"};
  for (int slot = 0; slot < 40; ++slot) {
    char name[8];
    // Two digits with a leading zero make name order equal slot order, so the expected lines can
    // be collected in slot order. "T9" would otherwise sort after "T10".
    std::snprintf(name, sizeof name, "T%02d", slot);
    rules.Tech(name);
    save.AddLead({0, slot});
    if (slot >= 1 && slot <= 31) expected.push_back(std::string("  ") + name);
  }
  ViewerHarness harness(rules.Build());
  harness.Open(save.Build());
  EXPECT_LINES(harness.View().researchLines, expected);
  // The roster has one entry more than the report has items: 32 against 31, since the report
  // passes over slot 0.
  EXPECT_EQ(harness.State().civRoster.size(), 32u);
}

TEST(ResearchReport, RaceOutsideTheTableFailsAndLeavesTheReportEmpty) {
  // The state is prepared from a valid save so that the rosters succeed; the bad save goes in
  // afterwards.
  OpenGame state = PreparedState(StandardRules().Build(), WithLeads({{kRomans, 0}}).Build());
  // The roster stops on such a race first; the report meets it when run alone.
  state.saveImage = WithLeads({{kRomans, 0}, {kGreeks, 0}, {3, 0}}).Build();
  Lines box = {"left over"};
  // The table holds races 0 to 2, so index 3 is the first one past its end, and the message
  // carries that index.
  EXPECT_EQ(FailureOf([&] { return BuildResearchReport(state, box); }), "List index out of bounds (3)");
  // Slot 1 is a valid Greek civilization that comes before the bad slot, yet it is not shown
  // either. A failed research report leaves no partial groups.
  EXPECT_LINES(box, {});
}

TEST(ResearchReport, RulesWithoutTechSectionGiveEmptyItems) {
  RulesBuilder rules = StandardRules();
  // Dropping the section leaves the technologies added by StandardRules out of the image. Indices
  // 0 and 1 then lie outside an empty table and give blank items, while a race outside its table
  // is a failure.
  rules.WithoutSection("TECH");
  ViewerHarness harness(rules.Build());
  harness.Open(WithLeads({{-1, -1}, {kRomans, 0}, {kGreeks, 1}}).Build());
  EXPECT_EQ(harness.State().Rules().techs.Count(), 0);
  EXPECT_LINES(harness.View().researchLines, {"GREEKS", "  ", "ROMANS", "  "});
}

// ---- Construction --------------------------------------------------------

TEST(ConstructionReport, CityColumnIsAsWideAsTheLongestNameOfAllGroups) {
  ViewerHarness harness(StandardRules().Build());
  // Slot 0 is left without a race, so the two cities belong to slots 1 and 2 and to different
  // groups.
  SaveBuilder save = WithLeads({{-1, -1}, {kRomans, -1}, {kCarthaginians, -1}});
  save.AddCity({.name = "Rome",
                .coordA = 1,
                .coordB = 1,
                .ownerSlot = 1,
                .productionStored = 3,
                .projectIndex = 0,
                .projectKind = 0});
  save.AddCity({.name = "Carthage",
                .coordA = 2,
                .coordB = 2,
                .ownerSlot = 2,
                .productionStored = 0,
                .projectIndex = 1,
                .projectKind = 0});
  harness.Open(save.Build());
  // "Carthage" has eight characters, so "Rome" is padded with four blanks and then followed by the
  // two that separate the columns. The width is shared although the two cities stand under
  // different headers.
  EXPECT_LINES(harness.View().constructionLines,
               {"CARTHAGINIANS", "  Carthage  Spearman (0/20)", "ROMANS", "  Rome      Warriors (3/10)"});
}

TEST(ConstructionReport, ProjectsOrderAndSlotZero) {
  ViewerHarness harness(StandardRules().Build());
  // Three slots but two races: the two Roman slots must end up under a single header, because
  // grouping goes by race name and not by slot.
  SaveBuilder save = WithLeads({{kGreeks, -1}, {kRomans, -1}, {kRomans, -1}});
  // Slot 0 is listed here; kinds other than 1 take unit types; slots 1 and 2
  // share a race and so a header, their cities in name order.
  save.AddCity({.name = "Veii", .ownerSlot = 2, .productionStored = -5, .projectIndex = 2, .projectKind = -1});
  save.AddCity({.name = "Athens", .ownerSlot = 0, .productionStored = 7, .projectIndex = 1, .projectKind = 1});
  save.AddCity({.name = "Antium", .ownerSlot = 1, .productionStored = 0, .projectIndex = 0, .projectKind = 2});
  save.AddCity({.name = "Rome", .ownerSlot = 1, .productionStored = 12, .projectIndex = 2, .projectKind = 1});
  // Slot 2 also owns a city called Rome. Both must be listed, each with its own project and stored
  // production, since this report works from the city records and does not look them up by name.
  save.AddCity({.name = "Rome", .ownerSlot = 2, .productionStored = 1, .projectIndex = 0, .projectKind = 1});
  save.AddCity({.name = "Capua", .ownerSlot = 1, .withMarker = false});  // no "CITY$": not a city
  harness.Open(save.Build());
  EXPECT_LINES(harness.View().constructionLines, {
                                                     "GREEKS",
                                                     "  Athens  Barracks (7/400)",
                                                     "ROMANS",
                                                     "  Antium  Warriors (0/10)",
                                                     "  Rome    Granary (12/600)",
                                                     "  Rome    Palace (1/1000)",
                                                     "  Veii    Settler (-5/30)",
                                                 });
}

TEST(ConstructionReport, NamesEmptyOrHoldingNul) {
  struct Case {
    const char* what;
    std::vector<Text> names;
    Lines expected;
  };
  // With all names empty the longest name has length 0, so a line is two blanks of indent, no
  // name, and two blanks of separation. The NUL name needs an explicit length, as a plain literal
  // would stop at the NUL. Its expected line is 24 characters long: 2 + 5 + 2 + 15 for "Warriors
  // (0/10)".
  const std::vector<Case> cases = {
      {"all names empty: four blanks before the project",
       {"", "  "},
       {"ROMANS", "    Warriors (0/10)", "    Warriors (0/10)"}},
      // "Ro\0ma" has five characters, all counted toward the longest name.
      {"a NUL inside a name counts",
       {Text("Ro\0ma", 5), "Rome"},
       {"ROMANS", Text("  Ro\0ma  Warriors (0/10)", 24), "  Rome   Warriors (0/10)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBuilder save = WithLeads({{kRomans, -1}});
    // Project index and kind are left at their defaults, which the expected lines show to be unit
    // type 0, Warriors, with nothing stored.
    for (const Text& name : c.names) save.AddCity({.name = name, .ownerSlot = 0});
    Lines box;
    BuildConstructionReport(PreparedState(StandardRules().Build(), save.Build()), box);
    EXPECT_LINES(box, c.expected);
  }
}

TEST(ConstructionReport, TenTimesTheCostWrapsIn32Bits) {
  RulesBuilder rules;
  // 300000000 * 10 is 3000000000, above the 32-bit maximum of 2147483647. Taking off 2^32 =
  // 4294967296 gives the -1294967296 expected below.
  rules.UnitType("Colossus", 300000000).Race("Romans");
  SaveBuilder save = WithLeads({{0, -1}});
  save.AddCity({.name = "Rome", .ownerSlot = 0, .productionStored = 1});
  Lines box;
  BuildConstructionReport(PreparedState(rules.Build(), save.Build()), box);
  EXPECT_LINES(box, {"ROMANS", "  Rome  Colossus (1/-1294967296)"});
}

TEST(ConstructionReport, LookupFailuresStopTheRunAndLeaveItEmpty) {
  struct Case {
    const char* what;
    City city;
    const char* message;
  };
  // The four owner cases report -1 rather than the slot, because the failing lookup is in the race
  // table and a slot without a usable race counts as race -1. Even slot 1, whose stored race is
  // -5, gives -1. Project lookups use the stored index directly, so their message names it.
  const std::vector<Case> cases = {
      {"owner slot without a civilization", {.name = "Rome", .ownerSlot = 1}, "List index out of bounds (-1)"},
      {"owner slot 32", {.name = "Rome", .ownerSlot = 32}, "List index out of bounds (-1)"},
      {"owner slot byte 255", {.name = "Rome", .ownerSlot = -1}, "List index out of bounds (-1)"},
      {"owner slot -128", {.name = "Rome", .ownerSlot = -128}, "List index out of bounds (-1)"},
      {"building index past the table",
       {.name = "Rome", .projectIndex = 3, .projectKind = 1},
       "List index out of bounds (3)"},
      {"negative unit type index",
       {.name = "Rome", .projectIndex = -1, .projectKind = 0},
       "List index out of bounds (-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBuilder save = WithLeads({{kRomans, -1}, {-5, -1}});  // slot 1: a negative race
    save.AddCity({.name = "Antium", .ownerSlot = 0});         // a good city before the bad one
    save.AddCity(c.city);
    // Preparing the state must succeed for these saves: a city with a bad owner or project is met
    // by the report and does not stop the rosters.
    const OpenGame state = PreparedState(StandardRules().Build(), save.Build());
    Lines box = {"left over"};
    EXPECT_EQ(FailureOf([&] { return BuildConstructionReport(state, box); }), c.message);
    // Antium could have been listed, but the list is empty all the same. City Info differs here
    // and keeps the lines it had written.
    EXPECT_LINES(box, {});
  }
}

// ---- City Info -----------------------------------------------------------

TEST(CityInfoReport, OwnerProjectUnitsAndBuildings) {
  ViewerHarness harness(StandardRules().Build());
  SaveBuilder save = WithLeads({{-1, -1}, {kRomans, -1}, {kGreeks, -1}});
  // Entries in buildings follow the building table, as year and presence. Presence 2 still counts
  // as built, so Barracks shows with year 0 as "0 AD", while the Granary has a year but presence 0
  // and is left out.
  save.AddCity({.name = "Rome",
                .coordA = 5,
                .coordB = 7,
                .ownerSlot = 1,
                .productionStored = 12,
                .projectIndex = 1,
                .projectKind = 1,
                .buildings = {{-3000, 1}, {0, 2}, {1850, 0}}});
  // In file order; every owner's units on the square count.
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 0, .unitLevel = 0});
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 0, .unitLevel = 1});
  save.AddUnit({.coordA = 5, .coordB = 8, .ownerSlot = 1, .unitType = 0, .unitLevel = 1});  // next square
  // This unit belongs to the Greeks in a Roman city. Units are matched by square alone, so it is
  // listed too.
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 2, .unitType = 1, .unitLevel = 2});
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 2, .unitLevel = 3});
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = -1, .unitLevel = 1});
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 3, .unitLevel = 0});
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 0, .unitLevel = 4});   // no marker
  save.AddUnit({.coordA = 5, .coordB = 7, .ownerSlot = 1, .unitType = 1, .unitLevel = -1});  // no marker
  harness.Open(save.Build());
  // Levels 0 to 3 add a marker three characters wide after the name: " - ", blanks, " + " and "
  // ++". Trailing blanks are therefore part of the expected lines. Levels outside that range add
  // nothing, not even blanks.
  EXPECT_LINES(harness.View().cityInfoLines, {
                                                 "OWNER",
                                                 "  Romans",
                                                 "PROJECT",
                                                 "  Barracks (12/400)",
                                                 "UNITS IN CITY",
                                                 "  Warriors - ",
                                                 "  Warriors   ",
                                                 "  Spearman + ",
                                                 "  Settler ++",
                                                 "  ???",
                                                 "  ???",
                                                 "  Warriors",
                                                 "  Spearman",
                                                 "BUILDINGS",
                                                 "  Palace (3000 BC)",
                                                 "  Barracks (0 AD)",
                                             });
}

TEST(CityInfoReport, YearsAndPresence) {
  struct Case {
    build::BuildingState entry;
    Lines buildingLines;
  };
  // Negative years drop their sign and read BC; zero and up read AD. INT32_MIN needs a wider type,
  // since 2147483648 does not fit in 32 bits. Presence must be above zero: 5 shows the building, 0
  // and -1 hide it.
  const std::vector<Case> cases = {
      {{1850, 1}, {"  Palace (1850 AD)"}},
      {{0, 1}, {"  Palace (0 AD)"}},
      {{-1, 5}, {"  Palace (1 BC)"}},
      {{INT32_MIN, 1}, {"  Palace (2147483648 BC)"}},
      {{INT32_MAX, 1}, {"  Palace (2147483647 AD)"}},
      {{-2000, 0}, {}},
      {{-2000, -1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.builtYear);
    SaveBuilder save = WithLeads({{kRomans, -1}});
    save.AddCity({.name = "Rome", .ownerSlot = 0, .buildings = {c.entry}});
    const OpenGame state = PreparedState(StandardRules().Build(), save.Build());
    Lines box;
    BuildCityInfoReport(state, 0, box);
    // All four headings appear even with nothing under them, so "UNITS IN CITY" is followed
    // directly by "BUILDINGS".
    Lines expected = {"OWNER", "  Romans", "PROJECT", "  Warriors (0/10)", "UNITS IN CITY", "BUILDINGS"};
    expected.insert(expected.end(), c.buildingLines.begin(), c.buildingLines.end());
    EXPECT_LINES(box, expected);
  }
}

TEST(CityInfoReport, BuildingsSectionWithoutOwnBlock) {
  const Lines head = {"OWNER", "  Romans", "PROJECT", "  Warriors (0/10)", "UNITS IN CITY", "BUILDINGS"};
  {
    SCOPED_TRACE("no BINF anywhere after the city: the heading alone");
    SaveBuilder save = WithLeads({{kRomans, -1}});
    // Without a BINF block after the city there is nothing to read presence from, and the report
    // ends after its last heading without a failure.
    save.AddCity({.name = "Rome", .ownerSlot = 0, .withBinf = false});
    Lines box;
    BuildCityInfoReport(PreparedState(StandardRules().Build(), save.Build()), 0, box);
    EXPECT_LINES(box, head);
  }
  {
    SCOPED_TRACE("the next city's block is the first BINF after the name");
    SaveBuilder save = WithLeads({{kRomans, -1}});
    save.AddCity({.name = "Rome", .ownerSlot = 0, .withBinf = false});
    // Rome has no block of its own, so the search runs on into Veii's record. Veii's second entry,
    // present since -50, then shows as Barracks in the report on Rome.
    save.AddCity({.name = "Veii", .ownerSlot = 0, .buildings = {{0, 0}, {-50, 1}}});
    Lines box;
    BuildCityInfoReport(PreparedState(StandardRules().Build(), save.Build()), 0, box);
    Lines expected = head;
    expected.push_back("  Barracks (50 BC)");
    EXPECT_LINES(box, expected);
  }
  {
    SCOPED_TRACE("an empty building table");
    RulesBuilder rules;
    rules.UnitType("Warriors", 1).Race("Romans");
    SaveBuilder save = WithLeads({{kRomans, -1}});
    // The save marks one building as present, but the rules name none, so no line is written for
    // it.
    save.AddCity({.name = "Rome", .ownerSlot = 0, .buildings = {{0, 1}}});
    Lines box;
    BuildCityInfoReport(PreparedState(rules.Build(), save.Build()), 0, box);
    EXPECT_LINES(box, head);
  }
}

TEST(CityInfoReport, LookupFailuresKeepTheLinesWrittenSoFar) {
  struct Case {
    const char* what;
    City city;
    Lines lines;
    const char* message;
  };
  // Each heading is written before the lookup for the line below it. A bad owner therefore leaves
  // "OWNER" alone, and a bad project leaves the owner and the "PROJECT" heading. Kinds 0 and 7
  // both mean a unit type; only kind 1 selects a building.
  const std::vector<Case> cases = {
      {"owner slot without a civilization",
       {.name = "Rome", .ownerSlot = 1},
       {"OWNER"},
       "List index out of bounds (-1)"},
      {"owner slot 40", {.name = "Rome", .ownerSlot = 40}, {"OWNER"}, "List index out of bounds (-1)"},
      {"owner slot byte 255", {.name = "Rome", .ownerSlot = -1}, {"OWNER"}, "List index out of bounds (-1)"},
      {"building index past the table",
       {.name = "Rome", .ownerSlot = 0, .projectIndex = 3, .projectKind = 1},
       {"OWNER", "  Romans", "PROJECT"},
       "List index out of bounds (3)"},
      {"unit type index -2",
       {.name = "Rome", .ownerSlot = 0, .projectIndex = -2, .projectKind = 7},
       {"OWNER", "  Romans", "PROJECT"},
       "List index out of bounds (-2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBuilder save = WithLeads({{kRomans, -1}, {-5, -1}});  // slot 1: a negative race
    save.AddCity(c.city);
    const OpenGame state = PreparedState(StandardRules().Build(), save.Build());
    Lines box = {"left over"};
    EXPECT_EQ(FailureOf([&] { return BuildCityInfoReport(state, 0, box); }), c.message);
    // The old line is gone and the partial report stays, in contrast to the research and
    // construction reports, which end up empty on a failure.
    EXPECT_LINES(box, c.lines);
  }
}

// Owner and project of a report, for the lookup cases below.
Lines OwnerAndProject(const Lines& report) {
  // The limit of four is cut to the report's length, so a report that is empty or stopped early is
  // returned whole instead of being read past its end.
  return Lines(report.begin(), report.begin() + std::min<std::ptrdiff_t>(4, std::ssize(report)));
}

// The unit lines of a report: those between "UNITS IN CITY" and "BUILDINGS".
Lines UnitsOf(const Lines& report) {
  const auto from = std::find(report.begin(), report.end(), "UNITS IN CITY");
  const auto to = std::find(report.begin(), report.end(), "BUILDINGS");
  // A missing heading gives a marker line instead of an empty list, so a comparison cannot mistake
  // a broken report for a city without units. The range below relies on the unit heading standing
  // before the building heading.
  if (from == report.end() || to == report.end()) return {"(sections missing)"};
  return Lines(from + 1, to);
}

TEST(CityInfoReport, DuplicateNamesShareTheFirstRecordButListTheirOwnUnits) {
  ViewerHarness harness(StandardRules().Build());
  SaveBuilder save = WithLeads({{-1, -1}, {kRomans, -1}, {kGreeks, -1}});
  save.AddCity({.name = "Rome",
                .coordA = 1,
                .coordB = 1,
                .ownerSlot = 1,
                .productionStored = 2,
                .projectIndex = 0,
                .projectKind = 0,
                .buildings = {{-10, 1}, {0, 0}, {0, 0}}});
  save.AddCity({.name = "Rome",
                .coordA = 2,
                .coordB = 2,
                .ownerSlot = 2,
                .productionStored = 9,
                .projectIndex = 1,
                .projectKind = 1,
                .buildings = {{0, 0}, {20, 1}}});
  save.AddUnit({.coordA = 1, .coordB = 1, .ownerSlot = 1, .unitType = 0, .unitLevel = 0});
  save.AddUnit({.coordA = 2, .coordB = 2, .ownerSlot = 2, .unitType = 1, .unitLevel = 2});
  harness.Open(save.Build());
  ASSERT_EQ(harness.State().cityRoster.size(), 2u);
  // Both roster entries are tried. Owner, project and buildings come from the first Rome in the
  // file for either of them; the units come from the chosen entry's own square.
  for (int position = 0; position < 2; ++position) {
    SCOPED_TRACE(position);
    harness.viewer.SelectCity(position);
    // The two entries have equal names, so the test does not assume which comes first in the
    // roster. It tells them apart by location and picks the expected unit from that.
    const bool atFirstSquare =
        harness.State().cityRoster[static_cast<std::size_t>(position)].locationKey == LocationKey(1, 1);
    const Lines units = atFirstSquare ? Lines{"  Warriors - "} : Lines{"  Spearman + "};
    Lines expected = {"OWNER", "  Romans", "PROJECT", "  Warriors (2/10)", "UNITS IN CITY"};
    expected.insert(expected.end(), units.begin(), units.end());
    // The second Rome's Barracks, built in year 20, must not appear for either position.
    expected.insert(expected.end(), {"BUILDINGS", "  Palace (10 BC)"});
    EXPECT_LINES(harness.View().cityInfoLines, expected);
  }
}

TEST(CityInfoReport, LookupByNameTakesTheFirstRecordWhoseNameBeginsWithIt) {
  struct Case {
    const char* what;
    Text firstName;   // the record earlier in the file, owned by the Greeks
    Text secondName;  // the record later in the file, owned by the Romans
    int position;     // roster position of the second record
    Text shownName;   // what the selector shows for it
  };
  // In the first case the search for "Rome" stops at "Romeo", which stands earlier in the file. In
  // the second the name is cut at its NUL, so the search is for "Ro" and stops at "Rome". The
  // selected city sorts first in the roster both times, hence position 0.
  const std::vector<Case> cases = {
      {"a longer name that begins with it", "Romeo", "Rome", 0, "Rome"},
      {"a name with a NUL is searched up to the NUL", "Rome", Text("Ro\0ma", 5), 0, "Ro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerHarness harness(StandardRules().Build());
    SaveBuilder save = WithLeads({{kRomans, -1}, {kGreeks, -1}});
    save.AddCity({.name = c.firstName, .coordA = 1, .coordB = 1, .ownerSlot = 1, .projectIndex = 1});
    save.AddCity({.name = c.secondName, .coordA = 2, .coordB = 2, .ownerSlot = 0, .projectIndex = 2});
    // The unit stands on the second city's square, so seeing it beside the first record's owner
    // and project shows that the two parts of the report have different sources.
    save.AddUnit({.coordA = 2, .coordB = 2, .ownerSlot = 0, .unitType = 2, .unitLevel = 3});
    harness.Open(save.Build());
    EXPECT_EQ(harness.View().citySelector.items.at(static_cast<std::size_t>(c.position)), c.shownName);
    harness.viewer.SelectCity(c.position);
    const Lines& box = harness.View().cityInfoLines;
    EXPECT_LINES(OwnerAndProject(box), {"OWNER", "  Greeks", "PROJECT", "  Spearman (0/20)"});
    EXPECT_LINES(UnitsOf(box), {"  Settler ++"});  // the chosen entry's own square
  }
}

TEST(CityInfoReport, UnmarkedCityRecordIsFoundByNameButNotListed) {
  ViewerHarness harness(StandardRules().Build());
  SaveBuilder save = WithLeads({{kRomans, -1}, {kGreeks, -1}});
  // The unmarked record must come first in the file: the name lookup takes the first match and
  // does not ask for the marker, whereas the selector and the construction report do.
  save.AddCity({.name = "Rome", .ownerSlot = 1, .projectIndex = 1, .withMarker = false});
  save.AddCity({.name = "Rome", .ownerSlot = 0, .projectIndex = 2});
  harness.Open(save.Build());
  EXPECT_LINES(harness.View().citySelector.items, {"Rome"});
  EXPECT_LINES(harness.View().constructionLines, {"ROMANS", "  Rome  Settler (0/30)"});
  // No city is selected explicitly; opening a save already shows the first roster entry.
  EXPECT_LINES(OwnerAndProject(harness.View().cityInfoLines), {"OWNER", "  Greeks", "PROJECT", "  Spearman (0/20)"});
}

TEST(CityInfoReport, NameEmptyAfterTrimmingShowsNothing) {
  ViewerHarness harness(StandardRules().Build());
  SaveBuilder save = WithLeads({{kRomans, -1}});
  save.AddCity({.name = "Rome", .ownerSlot = 0});
  // Blanks and the tab are trimmed away, leaving an empty name that sorts before "Rome" and is
  // therefore the entry shown on opening.
  save.AddCity({.name = " \t ", .ownerSlot = 0});
  harness.Open(save.Build());
  EXPECT_LINES(harness.View().citySelector.items, {"", "Rome"});
  EXPECT_LINES(harness.View().cityInfoLines, {});
  // Going to Rome and back shows that the empty report is tied to the empty name and that
  // selecting it clears the lines of the city shown before.
  harness.viewer.SelectCity(1);
  EXPECT_LINES(OwnerAndProject(harness.View().cityInfoLines), {"OWNER", "  Romans", "PROJECT", "  Warriors (0/10)"});
  harness.viewer.SelectCity(0);
  EXPECT_LINES(harness.View().cityInfoLines, {});
}

// ---- Units ---------------------------------------------------------------

TEST(UnitsReport, CountsOwnUnitsOfKnownTypesMostNumerousFirst) {
  RulesBuilder rules;
  rules.UnitType("cavalry", 1).UnitType("Archer", 1).UnitType("_Scout", 1).UnitType("Bowman", 1);
  rules.UnitType("Warriors", 1).UnitType("Catapult", 1).Race("Romans");
  SaveBuilder save = WithLeads({{-1, -1}, {0, -1}});
  // Units are counted for slot 1 by default, the one slot here that has a race and so the one
  // whose units the opened viewer shows.
  const auto add = [&](int type, int count, int owner = 1) {
    for (int i = 0; i < count; ++i) save.AddUnit({.ownerSlot = owner, .unitType = type});
  };
  add(0, 2);
  add(1, 2);
  add(2, 2);
  add(3, 2);
  add(4, 3);
  add(5, 4, 0);  // another slot's units do not count
  // Type -1 and type 6 lie just outside the six types. Their five units each would head the list
  // if they were counted.
  add(-1, 5);
  add(6, 5);
  ViewerHarness harness(rules.Build());
  harness.Open(save.Build());
  // Equal counts: names compared byte by byte with a..z folded to capitals,
  // so "cavalry" sorts as "CAVALRY" and "_" (0x5F) after every letter.
  EXPECT_LINES(harness.View().unitsLines,
               {"   3  Warriors", "   2  Archer", "   2  Bowman", "   2  cavalry", "   2  _Scout"});
}

TEST(UnitsReport, FirstFourCharactersOfTheCountDecideFirst) {
  RulesBuilder rules;
  rules.UnitType("Archer", 1).UnitType("Bowman", 1).UnitType("Cannon", 1).UnitType("Dragoon", 1);
  // The save has no leads at all: the unit counts depend on the owner slot alone and need no
  // civilization behind it.
  SaveBuilder save;
  const auto add = [&](int type, int count) {
    for (int i = 0; i < count; ++i) save.AddUnit({.ownerSlot = 3, .unitType = type});
  };
  add(0, 10000);
  add(1, 9999);
  add(2, 1000);
  add(3, 7);
  Lines box = {"left over"};
  BuildUnitsReport(PreparedState(rules.Build(), save.Build()), 3, box);
  // The count is right-aligned in four characters, but 10000 takes five. Its first four, "1000",
  // tie with Cannon's, and the next character decides: a blank sorts before "0", so Cannon comes
  // first. Archer thus ends up third despite having the most units.
  EXPECT_LINES(box, {"9999  Bowman", "1000  Cannon", "10000  Archer", "   7  Dragoon"});
}

TEST(UnitsReport, NoUnitsGivesAnEmptyReport) {
  SaveBuilder save;
  // The single unit belongs to slot 2 while the report is asked for slot 1.
  save.AddUnit({.ownerSlot = 2, .unitType = 0});
  Lines box = {"left over"};
  BuildUnitsReport(PreparedState(StandardRules().Build(), save.Build()), 1, box);
  EXPECT_LINES(box, {});
}

TEST(UnitsReport, CompareUnitLines) {
  struct Case {
    const char* a;
    const char* b;
    int sign;  // of CompareUnitLines(a, b)
  };
  // The first four characters sort downward and the rest upward. In "   7" against "  12" the
  // third character decides, "1" being larger than a blank, so right alignment makes text order
  // agree with number order up to 9999. The byte 0xC9 sorts after "Z" only when bytes are compared
  // as unsigned.
  const Case cases[] = {
      {"   7  Archer", "  12  Archer", 1},    // fewer units after more
      {"9999  Archer", "10000  Archer", -1},  // "9999" > "1000"
      {"1000  Archer", "10000  Archer", -1},  // blank before the fifth digit
      {"   2  archer", "   2  ARCHER", 0},
      {"   2  Archer", "   2  Archers", -1},  // the shorter text is smaller
      {"   2  \xC9lan", "   2  Zulu", 1},     // bytes from 128 up are not folded
      {"12", "   2  Archer", -1},             // a line shorter than four characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    const int result = CompareUnitLines(c.a, c.b);
    // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    // Swapping the arguments must flip the sign, and equal lines must give 0 both ways. Sorting
    // with this comparison depends on that consistency.
    const int reverse = CompareUnitLines(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
  }
}

}  // namespace
}  // namespace mirevane
