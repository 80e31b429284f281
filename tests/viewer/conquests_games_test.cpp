// Games of the Conquests edition (Complete, 1.22) through the whole viewer:
// the records found the edition's way, the save's own rules, the default
// rules of the edition, and the game's code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/cp1252.h"
#include "core/game_image.h"
#include "reports/reports.h"
#include "support/code_page_names.h"
#include "support/line_assertions.h"
#include "support/native_path.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using namespace std::string_literals;
using build::ConquestsCity;
using build::ConquestsSaveBuilder;
using build::ConquestsUnit;
using build::RulesBuilder;
using build::StrayUnit;
using test::ViewerHarness;

// The rules file the viewer was started with.
RulesBuilder DefaultRules() {
  RulesBuilder rules;
  rules.Building("Palace", 100).Building("Barracks", 40).Building("Granary", 60);
  rules.UnitType("Warriors", 1).UnitType("Settler", 3);
  rules.Tech("Alphabet").Tech("Bronze Working");
  rules.Race("Romans").Race("Greeks").Race("Babylonians");
  return rules;
}

// A scenario's own rules, other names at the same numbers. The save's rules
// block is of the Conquests edition: unit costs in shields.
RulesBuilder ScenarioRules() {
  RulesBuilder rules;
  rules.Building("Keep", 10).Building("Stable", 20).Building("Mill", 30);
  rules.UnitType("Archer", 20).UnitType("Knight", 40);
  rules.Tech("Feudalism").Tech("Chivalry");
  rules.Race("English").Race("French").Race("Vikings");
  return rules;
}

// Players 1 and 2 (races 1 and 2) with two cities each, units on them and
// stray UNIT texts after the run; one city has a stale BINF copy, one a name
// with left-overs that hold another city's name. Slot 0 has race 0.
ConquestsSaveBuilder TwoRealms() {
  ConquestsSaveBuilder save;
  save.Player(0, {0, -1}).Player(1, {1, 0}).Player(2, {2, 1});
  save.AddUnit({.coordA = 3, .coordB = 4, .ownerSlot = 1, .unitType = 0, .unitLevel = 2});
  save.AddUnit({.coordA = 3, .coordB = 4, .ownerSlot = 1, .unitType = 1, .unitLevel = 1, .withIdls = false});
  save.AddUnit({.coordA = 9, .coordB = 9, .ownerSlot = 2, .unitType = 1, .unitLevel = 0});
  save.AddUnit({.coordA = 7, .coordB = 1, .ownerSlot = 1, .unitType = 0, .unitLevel = 3});
  save.TextAfterUnits(StrayUnit(1) + StrayUnit(2));
  save.AddCity({.nameField = build::ConquestsNameField("York", "Yorktown"),
                .coordA = 3,
                .coordB = 4,
                .ownerSlot = 1,
                .productionStored = 7,
                .projectIndex = 1,
                .projectKind = 1,
                .buildings = {{-2000, 1}, {-1, -1}, {1250, 0}}});
  save.AddCity({.nameField = build::ConquestsNameField("Yorktown"),
                .coordA = 7,
                .coordB = 1,
                .ownerSlot = 1,
                .productionStored = 3,
                .projectIndex = 0,
                .projectKind = 0,
                .staleBinf = true,
                .buildings = {{-1, -1}, {1500, 1}}});
  save.AddCity({.nameField = build::ConquestsNameField("Babylon", "ia"),
                .coordA = 9,
                .coordB = 9,
                .ownerSlot = 2,
                .productionStored = 0,
                .projectIndex = 1,
                .projectKind = 0,
                .citizens = 3});
  return save;
}

// Every report of a game, as the command line prints them, for comparing.
struct AllReports {
  Lines research, construction, cities, civs;
  std::vector<Lines> cityInfo, units;
};

AllReports Everything(ViewerHarness& harness) {
  AllReports all;
  const ViewModel& view = harness.View();
  all.research = view.researchLines;
  all.construction = view.constructionLines;
  all.cities = view.citySelector.items;
  all.civs = view.civSelector.items;
  for (int i = 0; i < static_cast<int>(all.cities.size()); ++i) {
    harness.viewer.SelectCity(i);
    all.cityInfo.push_back(view.cityInfoLines);
  }
  for (int i = 0; i < static_cast<int>(all.civs.size()); ++i) {
    harness.viewer.SelectCivilization(i);
    all.units.push_back(view.unitsLines);
  }
  return all;
}

TEST(ConquestsGame, ReportsReadTheRecordsOfTheEdition) {
  ViewerHarness harness(DefaultRules().Build());
  harness.Open(TwoRealms().Build().image, "Autosave 1500 AD.SAV");
  const AllReports all = Everything(harness);
  EXPECT_EQ(harness.View().rulesInUse, "Rules: as loaded");
  EXPECT_LINES(all.research, {"BABYLONIANS", "  Bronze Working", "GREEKS", "  Alphabet"});
  EXPECT_LINES(all.construction, {"BABYLONIANS", "  Babylon   Settler (0/30)", "GREEKS", "  York      Barracks (7/400)",
                                  "  Yorktown  Warriors (3/10)"});
  EXPECT_LINES(all.cities, {"Babylon", "York", "Yorktown"});
  EXPECT_LINES(all.civs, {"Romans", "Greeks", "Babylonians"});
  ASSERT_EQ(all.cityInfo.size(), 3u);
  EXPECT_LINES(all.cityInfo[0],
               {"OWNER", "  Babylonians", "PROJECT", "  Settler (0/30)", "UNITS IN CITY", "  Settler - ", "BUILDINGS"});
  // York: the real BINF block after the citizens; built by player 0 counts.
  EXPECT_LINES(all.cityInfo[1], {"OWNER", "  Greeks", "PROJECT", "  Barracks (7/400)", "UNITS IN CITY", "  Warriors + ",
                                 "  Settler   ", "BUILDINGS", "  Palace (2000 BC)", "  Granary (1250 AD)"});
  // Yorktown, whose name also stands in York's left-overs, and whose first
  // BINF text is a stale copy.
  EXPECT_LINES(all.cityInfo[2], {"OWNER", "  Greeks", "PROJECT", "  Warriors (3/10)", "UNITS IN CITY", "  Warriors ++",
                                 "BUILDINGS", "  Barracks (1500 AD)"});
  ASSERT_EQ(all.units.size(), 3u);
  EXPECT_LINES(all.units[0], {});
  EXPECT_LINES(all.units[1], {"   2  Warriors", "   1  Settler"});  // the stray UNIT texts count for nobody
  EXPECT_LINES(all.units[2], {"   1  Settler"});
}

TEST(ConquestsGame, AScenarioIsReadWithItsOwnRulesAndItsPlayersNotItsRulesLead) {
  ViewerHarness harness(DefaultRules().Build());
  harness.Open(TwoRealms().OwnRules(ScenarioRules().Build()).ScenarioLead().Build().image, "scenario.sav");
  EXPECT_EQ(harness.View().rulesInUse, "Rules: the saved game's own");
  EXPECT_LINES(harness.View().researchLines, {"FRENCH", "  Feudalism", "VIKINGS", "  Chivalry"});
  EXPECT_LINES(harness.View().constructionLines, {"FRENCH", "  York      Stable (7/200)", "  Yorktown  Archer (3/20)",
                                                  "VIKINGS", "  Babylon   Knight (0/40)"});
  EXPECT_LINES(harness.View().civSelector.items, {"English", "French", "Vikings"});
  // The next save without rules of its own is read with the rules file again.
  harness.Open(TwoRealms().Build().image, "plain.sav");
  EXPECT_LINES(harness.View().civSelector.items, {"Romans", "Greeks", "Babylonians"});
}

// A Deity game with its own rules: the human player (slot 1) pays the rules'
// price, the computer player (slot 2) the Deity price; City Info lists the
// buildings that stand now.
TEST(ConquestsGame, EachCityShowsWhatItsOwnerNeedsAndTheBuildingsItHasNow) {
  RulesBuilder rules;
  rules.Building("Palace", 10).Building("Temple", 6).Building("Marketplace", 10);
  rules.UnitType("Warrior", 10).UnitType("Worker", 7);
  rules.Tech("Alphabet").Race("Barbarians").Race("English").Race("French");
  rules.Difficulty("Regent", 10).Difficulty("Deity", 6);
  const auto city = [](const char* name, std::int8_t owner, std::int32_t stored, std::int32_t kind,
                       std::int32_t index) {
    return ConquestsCity{.nameField = build::ConquestsNameField(name),
                         .coordA = static_cast<std::int16_t>(name[0]),
                         .ownerSlot = owner,
                         .productionStored = stored,
                         .projectIndex = index,
                         .projectKind = kind};
  };
  ConquestsSaveBuilder save;
  save.OwnRules(rules.Build()).Difficulty(1).HumanPlayers(0b10);
  save.Player(0, {0, -1}).Player(1, {1, 0}).Player(2, {2, 0});
  save.AddCity(city("London", 1, 7, 0, 1));
  save.AddCity(city("Nottingham", 1, 40, 1, 2));
  // Paris, England's capital once: its Palace entry stays, the bit is gone;
  // its Temple was sold.
  ConquestsCity paris = city("Paris", 1, 0, 0, 0);
  paris.buildings = {{-4000, 2}, {-1200, 2}, {1000, 1}};
  paris.standing = build::StandingBits({2});
  save.AddCity(paris);
  save.AddCity(city("Lyon", 2, 54, 1, 2));
  save.AddCity(city("Orleans", 2, 5, 0, 1));
  ConquestsCity rouen = city("Rouen", 2, 3, 0, 0);
  rouen.buildings = {{-4000, 2}, {-900, 2}};  // no BITM block: the entries alone
  save.AddCity(rouen);

  ViewerHarness harness(DefaultRules().Build());
  harness.Open(save.Build().image, "deity.sav");
  EXPECT_LINES(
      harness.View().constructionLines,
      {"ENGLISH", "  London      Worker (7/7)", "  Nottingham  Marketplace (40/100)", "  Paris       Warrior (0/10)",
       "FRENCH", "  Lyon        Marketplace (54/60)", "  Orleans     Worker (5/4)", "  Rouen       Warrior (3/6)"});
  const AllReports all = Everything(harness);
  ASSERT_EQ(all.cities, (Lines{"London", "Lyon", "Nottingham", "Orleans", "Paris", "Rouen"}));
  EXPECT_LINES(all.cityInfo[1],
               {"OWNER", "  French", "PROJECT", "  Marketplace (54/60)", "UNITS IN CITY", "BUILDINGS"});
  EXPECT_LINES(all.cityInfo[4], {"OWNER", "  English", "PROJECT", "  Warrior (0/10)", "UNITS IN CITY", "BUILDINGS",
                                 "  Marketplace (1000 AD)"});
  EXPECT_LINES(all.cityInfo[5], {"OWNER", "  French", "PROJECT", "  Warrior (3/6)", "UNITS IN CITY", "BUILDINGS",
                                 "  Palace (4000 BC)", "  Temple (900 BC)"});

  // Accelerated production halves every price.
  harness.Open(save.Options(2).Build().image, "fast.sav");
  EXPECT_LINES(
      harness.View().constructionLines,
      {"ENGLISH", "  London      Worker (7/3)", "  Nottingham  Marketplace (40/50)", "  Paris       Warrior (0/5)",
       "FRENCH", "  Lyon        Marketplace (54/30)", "  Orleans     Worker (5/2)", "  Rouen       Warrior (3/3)"});
}

TEST(ConquestsGame, OriginalGamesKeepTheirReadingBesideConquestsOnes) {
  build::SaveBuilder original;
  original.AddLead({0, -1}).AddLead({1, 1});
  original.AddCity({.name = "Rome", .ownerSlot = 1, .projectIndex = 2, .projectKind = 1});
  ViewerHarness harness(DefaultRules().Build());
  harness.Open(original.Build(), "old.sav");
  const Lines before = harness.View().constructionLines;
  harness.Open(TwoRealms().OwnRules(ScenarioRules().Build()).Build().image, "new.sav");
  harness.Open(original.Build(), "old.sav");
  EXPECT_EQ(harness.View().constructionLines, before);
  EXPECT_LINES(before, {"GREEKS", "  Rome  Granary (0/600)"});
}

// A saved game of a format version the viewer was not made for is refused,
// not read as another; the open game stays.
TEST(ConquestsGame, AGameOfAnUnknownFormatVersionIsRefused) {
  ViewerHarness harness(DefaultRules().Build());
  harness.Open(TwoRealms().Build().image, "known.sav");
  const ViewModel before = harness.View();
  const build::ConquestsSave odd = TwoRealms().VersionMajor(99).Build();
  const std::string failure = ErrorOf(harness.Open(odd.image, "odd.sav")).value_or("");
  EXPECT_EQ(failure,
            "odd.sav is of format version 99.8, which this viewer cannot read: it reads versions 2 to 4 (the original "
            "edition), 11 (Play the World) and 12 (Conquests)");
  EXPECT_EQ(harness.View().heading, before.heading);
  EXPECT_EQ(harness.View().constructionLines, before.constructionLines);
  EXPECT_EQ(harness.State().savePath, "known.sav");
  EXPECT_EQ(harness.State().records.edition.kind, Edition::Conquests);
}

// A program folder of the Complete edition: civ3mod.bic beside the Conquests
// folder with its own default rules, names in other letter cases.
class ConquestsDefaultRules : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.folder.WriteFile("civ3mod.bic", DefaultRules().Build());
    harness_.folder.WriteFile("CONQUESTS/Conquests.BIQ", ScenarioRules().Build());
    harness_.viewer.ReadSettings();
    ASSERT_EQ(harness_.viewer.LocateAndLoadRules().kind, OutcomeKind::Done);
  }
  ViewerHarness harness_{RulesBuilder().Build()};
};

TEST_F(ConquestsDefaultRules, ConquestsGamesUseThemAndOriginalGamesTheRulesFile) {
  harness_.Open(TwoRealms().Build().image, "conquests.sav");
  const Text expectedRules = "Rules: " + test::Native(harness_.folder.PathOf("CONQUESTS/Conquests.BIQ"));
#if defined(_WIN32)
  // Windows opens the file under the name asked for, whatever its letter case on the disk.
  EXPECT_TRUE(SameIgnoringAsciiCase(harness_.View().rulesInUse, expectedRules)) << harness_.View().rulesInUse;
#else
  EXPECT_EQ(harness_.View().rulesInUse, expectedRules);
#endif
  EXPECT_LINES(harness_.View().civSelector.items, {"English", "French", "Vikings"});

  build::SaveBuilder original;
  original.AddLead({2, 0});
  harness_.Open(original.Build(), "original.sav");
  EXPECT_EQ(harness_.View().rulesInUse, "Rules: " + harness_.folder.PathOf("civ3mod.bic"));
  EXPECT_LINES(harness_.View().civSelector.items, {"Babylonians"});
}

// The game's code page, which each viewer holds for the game it reads: a
// Chinese game writes GBK.
TEST(GameCodePage, GbkNamesAreShownAndUpperCasedAsCharacters) {
  // "北京" (Beijing) and a race name whose second GBK byte is 'a' (0x61):
  // 0xB0 0x61 is one character, which the Windows-1252 table would change.
  const std::string beijing = "\xB1\xB1\xBE\xA9";
  const std::string race = "\xB0\x61\xD6\xDE";
  RulesBuilder rules;
  rules.Building("Palace", 1).UnitType("Worker", 1).Tech("Alphabet").Race("Han").Race(race);
  ConquestsSaveBuilder save;
  save.Player(0, {0, -1}).Player(1, {1, 0});
  save.AddCity({.nameField = build::ConquestsNameField(beijing, "xyz"), .ownerSlot = 1});
  const Image bytes = save.Build().image;

  ViewerHarness chinese(rules.Build());
  ViewerHarness western(rules.Build());
  ASSERT_TRUE(chinese.viewer.UseCodePage("gbk"));
  EXPECT_FALSE(chinese.viewer.UseCodePage("no-such-code-page"));
  chinese.Open(bytes, "gbk.sav");
  western.Open(bytes, "gbk.sav");

  ASSERT_EQ(chinese.View().citySelector.items.size(), 1u);
  EXPECT_EQ(chinese.View().citySelector.items[0], "\xE5\x8C\x97\xE4\xBA\xAC");  // 北京 in UTF-8
  const std::optional<CodePage> gbk = CodePage::Named("GBK");
  ASSERT_TRUE(gbk);
  ASSERT_FALSE(chinese.View().researchLines.empty());
  EXPECT_EQ(chinese.View().researchLines[0], GameTextToUtf8(race, *gbk)) << "a heading keeps the GBK character whole";
  EXPECT_EQ(ResearchLines(chinese.View().entries.research, *gbk)[0], race) << "the stored bytes, for --raw";

  // The other viewer reads the same bytes as Windows-1252, byte by byte.
  ASSERT_FALSE(western.View().researchLines.empty());
  EXPECT_EQ(western.View().researchLines[0], Cp1252ToUtf8("\xB0\x41\xD6\xDE"));
  EXPECT_EQ(UpperText(race, CodePage()), "\xB0\x41\xD6\xDE") << "Windows-1252 upper-cases byte by byte, as before";
}

// A code page that reads some ASCII byte as another character (IBM's PC code
// pages swap DEL and SUB) shows even a line of ASCII alone as it reads it.
TEST(GameCodePage, ALineOfAsciiIsShownAsTheCodePageReadsIt) {
  const std::string race = "DEL\x7F";  // upper case already, as the research list heads it
  RulesBuilder rules;
  rules.Building("Palace", 1).UnitType("Worker", 1).Tech("Alphabet").Race("Han").Race(race);
  ConquestsSaveBuilder save;
  save.Player(0, {0, -1}).Player(1, {1, 0});
  save.AddCity({.nameField = build::ConquestsNameField("Rome"), .ownerSlot = 1});
  for (const char* chosen : {"windows-1252", "ibm-437"}) {
    const std::optional<CodePage> codePage = CodePage::Named(chosen);
    if (!codePage) continue;  // a platform without that converter
    ViewerHarness harness(rules.Build());
    ASSERT_TRUE(harness.viewer.UseCodePage(chosen));
    harness.Open(save.Build().image, "game.sav");
    ASSERT_FALSE(harness.View().researchLines.empty()) << chosen;
    EXPECT_EQ(harness.View().researchLines[0], GameTextToUtf8(race, *codePage)) << chosen;
  }
}

// Without a code page named, each game opened is read in the one its own
// names show; a setting always wins.
TEST(GameCodePage, EachGameIsReadInTheCodePageItsNamesShow) {
  RulesBuilder rules;
  rules.Building("Palace", 1).UnitType("Warriors", 1).Tech("Alphabet").Race("Barbarians").Race("Others");
  const auto game = [](const std::vector<std::string>& names) {
    build::SaveBuilder save;
    save.AddLead({0, -1}).AddLead({1, 0});
    for (const std::string& name : names) save.AddCity({.name = name, .ownerSlot = 1});
    return save.Build();
  };
  const auto shows = [](const ViewerHarness& harness, const std::string& utf8) {
    const std::vector<Text>& items = harness.View().citySelector.items;
    return std::find(items.begin(), items.end(), utf8) != items.end();
  };
  ViewerHarness harness(rules.Build());
  const struct {
    const char* what;
    const std::vector<std::string>& names;
    std::string_view codePage;
    std::string shown;  // one of the names in UTF-8
  } games[] = {
      {"Chinese", test::kGbkNames, "gbk", "\xE5\x8C\x97\xE4\xBA\xAC"},  // 北京
      {"Russian", test::kWindows1251Names, "windows-1251",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},                 // Москва
      {"Western", test::kWindows1252Names, "windows-1252", "K\xC3\xB6ln"},  // Köln
      {"plain ASCII", {"Rome", "Athens"}, "windows-1252", "Athens"},
      {"Chinese again", test::kGbkNames, "gbk", "\xE5\x8C\x97\xE4\xBA\xAC"},
  };
  for (const auto& g : games) {
    harness.Open(game(g.names), "game.sav");
    EXPECT_EQ(harness.State().codePageName, g.codePage) << g.what;
    EXPECT_EQ(harness.State().codePageChoice, CodePageChoice::Detected) << g.what;
    EXPECT_EQ(harness.View().codePageInUse, "Code page: " + Text(g.codePage) + ", judged from the game's names");
    EXPECT_TRUE(shows(harness, g.shown)) << g.what;
    EXPECT_EQ(HeadingToolTip(harness.View()),
              "Rules: as loaded\nCode page: " + Text(g.codePage) + ", judged from the game's names");
  }

  ViewerHarness western(rules.Build());
  ASSERT_TRUE(western.viewer.UseCodePage("windows-1252", CodePageChoice::Setting));
  western.Open(game(test::kGbkNames), "game.sav");
  EXPECT_EQ(western.State().codePageName, "windows-1252");
  EXPECT_EQ(western.View().codePageInUse, "Code page: windows-1252, as the settings file says");
  EXPECT_TRUE(shows(western, Cp1252ToUtf8(test::kGbkNames[1])));
  ViewerHarness russian(rules.Build());
  ASSERT_TRUE(russian.viewer.UseCodePage("windows-1251"));
  russian.Open(game(test::kWindows1252Names), "game.sav");
  EXPECT_EQ(russian.View().codePageInUse, "Code page: windows-1251, as the command line says");

  // Names in plain ASCII read the same whatever is chosen.
  for (const char* chosen : {"windows-1252", "windows-1251", "gbk", "big5", "shift_jis"}) {
    ViewerHarness plain(rules.Build());
    ASSERT_TRUE(plain.viewer.UseCodePage(chosen)) << chosen;
    plain.Open(game({"Rome", "Athens"}), "game.sav");
    EXPECT_EQ(plain.View().citySelector.items, (std::vector<Text>{"Athens", "Rome"})) << chosen;
  }
}

// The real saved game of the Complete edition, when the real files are there.
class RealConquestsGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path folder = MIREVANE_REAL_DATA;
    if (!std::filesystem::is_directory(folder)) {
      GTEST_SKIP() << "real game files are absent from " << folder.string() << "; test skipped";
    }
    rulesPath_ = (folder / "Standard Current.biq").string();
    savePath_ = (folder / "COTM162_C3C122_01.SAV").string();
  }
  Text rulesPath_, savePath_;
};

int CountOf(const Lines& unitLines) {
  return std::accumulate(unitLines.begin(), unitLines.end(), 0,
                         [](int sum, const Text& line) { return sum + std::stoi(line.substr(0, 4)); });
}

TEST_F(RealConquestsGame, EveryReportShowsTheRealGame) {
  ViewerHarness harness(ReadWholeFile(rulesPath_));
  harness.viewer.OpenSave(savePath_);
  const ViewModel& view = harness.View();
  EXPECT_EQ(view.heading, "COTM162_C3C122_01");
  EXPECT_EQ(view.rulesInUse, "Rules: the saved game's own");

  // Research: England researches Industrialization.
  const auto england = std::find(view.researchLines.begin(), view.researchLines.end(), "ENGLAND");
  ASSERT_NE(england, view.researchLines.end());
  EXPECT_EQ(*(england + 1), "  Industrialization");

  // 118 cities with their own names, none the nested "CITY" text.
  ASSERT_EQ(view.citySelector.items.size(), 118u);
  for (const Text& name : view.citySelector.items) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find("CITY"), Text::npos) << name;
  }
  EXPECT_NE(std::find(view.citySelector.items.begin(), view.citySelector.items.end(), "Canterbury"),
            view.citySelector.items.end());

  // Construction: every city under its real owner, none under the barbarians.
  int cityLines = 0;
  for (const Text& line : view.constructionLines) {
    if (line.rfind("  ", 0) == 0) ++cityLines;
    EXPECT_NE(line, "A BARBARIAN CHIEFDOM");
  }
  EXPECT_EQ(cityLines, 118);

  // Units: England (the second civilization) fields 398 units, 240 Workers.
  ASSERT_GE(view.civSelector.items.size(), 2u);
  EXPECT_EQ(view.civSelector.items[1], "England");
  harness.viewer.SelectCivilization(1);
  EXPECT_EQ(CountOf(view.unitsLines), 398);
  ASSERT_FALSE(view.unitsLines.empty());
  EXPECT_EQ(view.unitsLines[0], " 240  Worker");

  // Construction: every project at its owner's price. England, the human
  // player, pays the rules' price, its units in shields; the computer players
  // pay the Deity price. No city has stored what its project needs (Wealth,
  // which costs nothing, shows 0/0).
  EXPECT_NE(
      std::find(view.constructionLines.begin(), view.constructionLines.end(), "  Ancyra             Worker (7/10)"),
      view.constructionLines.end());
  for (const Text& line : view.constructionLines) {
    if (line.rfind("  ", 0) != 0) continue;
    const std::size_t open = line.rfind('('), slash = line.rfind('/');
    const int stored = std::stoi(line.substr(open + 1)), needed = std::stoi(line.substr(slash + 1));
    if (line.find("Wealth (") != Text::npos) {
      EXPECT_EQ(needed, 0) << line;
      continue;
    }
    EXPECT_LT(stored, needed) << line;
  }
  EXPECT_NE(std::find(view.constructionLines.begin(), view.constructionLines.end(),
                      "  Satsuma            Marketplace (54/60)"),
            view.constructionLines.end())
      << "Japan's Marketplace at the Deity price, 10 x 6";

  // City Info: one Palace per civilization in the whole game.
  std::map<Text, int> palaces;
  for (int i = 0; i < static_cast<int>(view.citySelector.items.size()); ++i) {
    harness.viewer.SelectCity(i);
    for (const Text& line : view.cityInfoLines) {
      if (line.rfind("  Palace (", 0) == 0) ++palaces[view.cityInfoLines[1]];
    }
  }
  EXPECT_EQ(palaces.size(), 3u);
  for (const auto& [owner, count] : palaces) EXPECT_EQ(count, 1) << owner;

  // City Info of each picked city shows that city: its project is the one
  // the Construction report gives it.
  for (int i : {0, 17, 117}) {
    harness.viewer.SelectCity(i);
    const Text& name = view.citySelector.items[static_cast<std::size_t>(i)];
    ASSERT_GE(view.cityInfoLines.size(), 4u) << name;
    const Text project = view.cityInfoLines[3].substr(2);
    const auto line = std::find_if(view.constructionLines.begin(), view.constructionLines.end(),
                                   [&](const Text& l) { return l.rfind("  " + name + " ", 0) == 0; });
    ASSERT_NE(line, view.constructionLines.end()) << name;
    EXPECT_EQ(TrimText(line->substr(2 + name.size())), project) << name;
  }
}

}  // namespace
}  // namespace mirevane
