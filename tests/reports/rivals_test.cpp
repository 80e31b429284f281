// The Rivals and Technologies entries and their text reports: builder-made
// Conquests games, the original edition, damaged input and the real game.
#include "reports/rivals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/edition.h"
#include "core/game_image.h"
#include "core/game_records.h"

namespace mirevane {
namespace {

using build::ConquestsSaveBuilder;
using build::RulesBuilder;

// Technologies in rules order: Alphabet (0), Writing (1, needs 0), Philosophy
// (2, Middle Ages, needs 1 and 3), Bronze Working (3), Chivalry (4, an era
// outside the rules).
Image Rules() {
  // The order of these calls fixes the indices. Player records, prerequisites and the expected
  // lists in the tests refer to technologies, races, governments and eras by position, so an entry
  // added in the middle shifts the meaning of each index after it.
  RulesBuilder rules;
  rules.Building("Palace", 100).UnitType("Warriors", 1);
  rules.Tech("Alphabet", {0, {-1, -1, -1, -1}});
  rules.Tech("Writing", {0, {0, -1, -1, -1}});
  // The -1 between 1 and 3 is an empty prerequisite place with a used one after it. Code that
  // stopped at the first -1 would miss Bronze Working.
  rules.Tech("Philosophy", {1, {1, -1, 3, -1}});
  rules.Tech("Bronze Working", {0, {-1, -1, -1, -1}});
  rules.Tech("Chivalry", {5, {-1, -1, -1, -1}});
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Celts");
  rules.Government("Despotism").Government("Monarchy");
  rules.Era("Ancient Times").Era("Middle Ages");
  return rules.Build();
}

// Slot 1 Romans, human; 2 Greeks, at war with the Romans; 3 a race outside
// the rules; 4 Celts, out of the game, whose stale record says at war with
// the Romans; 5 Greeks again, a second human player.
ConquestsSaveBuilder Game() {
  ConquestsSaveBuilder save;
  save.OwnRules(Rules());
  save.Player(0, {.raceIndex = 0});
  // Gold is held in two fields that add up: 100 + 5 gives the 105 the tests expect. The era is
  // left unset and comes out as the first one, Ancient Times.
  save.Player(
      1, {.raceIndex = 1, .researchTech = 2, .gold = 100, .goldMore = 5, .government = 1, .units = 7, .cities = 3});
  // Two kinds of missing index meet here. Researching -1 gives an empty value, while government 9
  // is past the two in the rules and gives "?" plus a line in outsideRules.
  save.Player(2, {.raceIndex = 2, .researchTech = -1, .gold = 40, .government = 9, .era = 1, .units = 12, .cities = 2});
  save.Player(3, {.raceIndex = 7, .researchTech = 0, .gold = -3, .units = 1, .cities = 1});
  // Era -1 is shown as "?" but adds no line to outsideRules, whereas technology 99 does both.
  // Gold, units and cities are left unset and show as 0.
  save.Player(4, {.raceIndex = 3, .researchTech = 99, .era = -1});
  save.Player(5, {.raceIndex = 2, .researchTech = 4, .gold = 40, .units = 2, .cities = 1});
  save.Relation(2, {.other = 1, .atWar = 1}).Relation(1, {.other = 2, .atWar = 1});
  save.Relation(4, {.other = 1, .atWar = 1});
  // Bit n of each mask stands for slot n, counted from the right. 0b100010 marks slots 1 and 5 as
  // human; 0b101111 has bit 4 clear, which is what puts the Celts out of the game although their
  // player record is present.
  save.HumanPlayers(0b100010).InGame(0b101111);
  //              Alphabet     Writing  Philosophy  Bronze  Chivalry
  save.KnownTechs({0b100110, 0b000100, 0b010100, 0b010010, 0b000110});
  return save;
}

// Runs the whole chain from file bytes to entries. The tests use the result after the records and
// rules made here are gone, and often after the image is gone too, so the entries must not point
// into any of them.
RivalsData DataOf(const Image& image, const SlotScores& scores = {}) {
  const GameRecords records = ReadGameRecords(image);
  // The fallback rules are empty, so each name a test sees comes from the rules carried inside the
  // image itself. A save without its own rules would find no names here.
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  return BuildRivalsData(image, records, rules, scores, CodePage());
}

// The result refers into data, so data must be a named object that outlives it. Entries are found
// by slot number because slot 1 sits at position 0 of the list, the barbarians having no entry.
const RivalEntry& Slot(const RivalsData& data, std::int32_t slot) {
  const auto found = std::find_if(data.civilizations.begin(), data.civilizations.end(),
                                  [&](const RivalEntry& e) { return e.slot == slot; });
  // Throwing makes the test fail with a message instead of reading past the end of the list.
  if (found == data.civilizations.end()) throw std::runtime_error("no such slot");
  return *found;
}

std::vector<Text> Names(const RivalsData& data, const std::vector<std::int32_t>& indices) {
  return TechnologyNames(data, indices);
}

TEST(RivalsData, EveryCivilizationsStandingWithUnknownIndicesAsQuestionMarks) {
  SlotScores scores;
  // Only slot 1 is given a score, so the other entries must have an empty score rather than 0; the
  // Greeks are checked for this below.
  scores[1] = 4023;
  const RivalsData data = DataOf(Game().Build().image, scores);
  ASSERT_TRUE(data.recorded);
  ASSERT_TRUE(data.technologiesRead);
  EXPECT_EQ(data.humanSlot, 1) << "the lowest of two human players";
  ASSERT_EQ(data.civilizations.size(), 5u) << "slots 1 to 5, not the barbarians";

  const RivalEntry& romans = Slot(data, 1);
  EXPECT_EQ(romans.civilization, "Romans");
  EXPECT_TRUE(romans.human);
  EXPECT_TRUE(romans.alive);
  EXPECT_EQ(romans.government, "Monarchy");
  EXPECT_EQ(romans.era, "Ancient Times");
  EXPECT_EQ(romans.gold, 105);
  EXPECT_EQ(romans.cities, 3);
  EXPECT_EQ(romans.units, 7);
  EXPECT_EQ(romans.score, 4023);
  EXPECT_EQ(romans.researching, "Philosophy");
  // The extra parentheses around the expected list are needed: the preprocessor would otherwise
  // split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(Names(data, romans.technologies), (std::vector<Text>{"Alphabet", "Bronze Working", "Chivalry"}));
  // The human player's own entry has no trade lists, because both lists describe dealings between
  // that player and somebody else.
  EXPECT_TRUE(romans.canBuy.empty());
  EXPECT_TRUE(romans.canSell.empty());

  const RivalEntry& greeks = Slot(data, 2);
  EXPECT_EQ(greeks.government, "?");
  EXPECT_EQ(greeks.era, "Middle Ages");
  // This asks whether the optional is empty. It differs from the Celts' "?", which is a present
  // value saying that an index could not be named.
  EXPECT_FALSE(greeks.researching) << "-1: researching nothing";
  EXPECT_FALSE(greeks.score);
  EXPECT_EQ(Slot(data, 3).civilization, "?");
  const RivalEntry& celts = Slot(data, 4);
  EXPECT_FALSE(celts.alive);
  EXPECT_EQ(celts.era, "?");
  EXPECT_EQ(celts.researching, "?");
  EXPECT_EQ(Names(data, celts.technologies), (std::vector<Text>{"Philosophy", "Bronze Working"}));
  EXPECT_TRUE(Slot(data, 5).human);
  // Slots 1, 2, 3 and 5. A race that cannot be named does not put slot 3 out of the game.
  EXPECT_EQ(data.Alive().size(), 4u);

  // Grouped by era, rules order inside an era, an unknown era last.
  EXPECT_EQ(data.byEra, (std::vector<std::int32_t>{0, 1, 3, 2, 4}));
  EXPECT_EQ(data.technologies[4].era, "?");
  // Each table and index outside it said once, in the order met; a negative
  // index is the game's "none".
  EXPECT_EQ(data.outsideRules,
            (Lines{"ERAS section: no entry 5 (it holds 2)", "GOVT section: no entry 9 (it holds 2)",
                   "RACE section: no entry 7 (it holds 4)", "TECH section: no entry 99 (it holds 5)"}));
}

TEST(RivalsData, TradeListsNeedThePrerequisitesOfTheBuyer) {
  // Both lists are from the point of view of the lowest human slot, here the Romans: canBuy is
  // what they could get from the entry's civilization, canSell what they could give it. In each
  // direction the receiver must lack the technology and know its prerequisites.
  const RivalsData data = DataOf(Game().Build().image);
  struct Case {
    std::int32_t slot;
    std::vector<Text> canBuy, canSell;
  };
  // Slot 2 knows Writing and Philosophy, which the Romans lack, but only Writing is offered, since
  // Philosophy also needs Writing. Slot 3 knows nothing, so it can take just the Roman
  // technologies without prerequisites, which is all three of them.
  for (const Case& c : {
           // Philosophy: the Romans lack Writing. Writing: they know Alphabet.
           Case{2, {"Writing"}, {"Bronze Working"}}, Case{3, {}, {"Alphabet", "Bronze Working", "Chivalry"}},
           Case{4, {}, {}},                              // out of the game: no trade
           Case{5, {}, {"Bronze Working", "Chivalry"}},  // another human, still a partner
       }) {
    const RivalEntry& entry = Slot(data, c.slot);
    EXPECT_EQ(Names(data, entry.canBuy), c.canBuy) << c.slot;
    EXPECT_EQ(Names(data, entry.canSell), c.canSell) << c.slot;
  }

  // Without a human player there is nobody to trade with.
  const RivalsData noHuman = DataOf(Game().HumanPlayers(0).Build().image);
  EXPECT_FALSE(noHuman.humanSlot);
  for (const RivalEntry& entry : noHuman.civilizations) EXPECT_TRUE(entry.canBuy.empty() && entry.canSell.empty());
}

TEST(RivalsData, ASaveTooShortForTheBitmapsKeepsTheStanding) {
  // A continent count that puts the bitmaps past the GAME record.
  Image image = Game().Build().image;
  const std::size_t world = image.find("WRLD");
  ASSERT_NE(world, std::string::npos);
  // Changing one byte in place leaves each record where it was; only the position worked out from
  // the count moves. That is why the player records still read normally below.
  image[world + 9] = 0x70;
  const RivalsData data = DataOf(image);
  EXPECT_TRUE(data.recorded);
  EXPECT_FALSE(data.technologiesRead);
  ASSERT_EQ(data.civilizations.size(), 5u);
  // Gold is read from the player's own record and does not depend on the bitmaps.
  EXPECT_EQ(Slot(data, 1).gold, 105);
  for (const RivalEntry& entry : data.civilizations) {
    EXPECT_TRUE(entry.technologies.empty() && entry.canBuy.empty() && entry.canSell.empty());
  }
  // The report becomes this single message, rather than a table in which nobody appears to know
  // anything.
  EXPECT_EQ(TechnologiesReport(data), Lines{Text(kNoTechBitmaps)});
}

TEST(RivalsData, TheOriginalEditionRecordsNone) {
  build::SaveBuilder save;
  save.AddLead({-1, -1}).AddLead({0, 0});
  const Image image = save.Build();
  const RivalsData data = BuildRivalsData(image, ReadGameRecords(image), RulesTables{}, {}, CodePage());
  EXPECT_FALSE(data.recorded);
  EXPECT_TRUE(data.civilizations.empty());
  EXPECT_EQ(RivalsReport(data), Lines{Text(kNotRecorded)});
  EXPECT_EQ(TechnologiesReport(data), Lines{Text(kNotRecorded)});
}

TEST(RivalsReports, AlignedColumnsOneLinePerCivilizationAndTechnology) {
  SlotScores scores;
  scores[2] = 77;
  const RivalsData data = DataOf(Game().Build().image, scores);
  // War is blank for the human player and for the Celts, despite their stale record, but "no" for
  // slot 5, the second human. Numbers are aligned to the right, and blanks at the end of a line
  // are dropped, so the Greek line stops at its score.
  EXPECT_EQ(RivalsReport(data),
            (Lines{
                "Civilization  Status  War  Government  Era            Gold  Cities  Units  Score  Researching",
                "Romans        human        Monarchy    Ancient Times   105       3      7         Philosophy",
                "Greeks        rival   yes  ?           Middle Ages      40       2     12     77",
                "?             rival   no   Despotism   Ancient Times    -3       1      1         Alphabet",
                "Celts         out          Despotism   ?                 0       0      0         ?",
                "Greeks        human   no   Despotism   Ancient Times    40       1      2         Chivalry",
            }));
  // The columns are the living civilizations in slot order. The Celts have none, so Philosophy
  // shows a single x though two slots know it. Each living civilization other than the first human
  // then gets two trade lines, with "(none)" for an empty list.
  EXPECT_EQ(TechnologiesReport(data), (Lines{
                                          "Technology      Era            Romans  Greeks  ?  Greeks",
                                          "Alphabet        Ancient Times  x       x          x",
                                          "Writing         Ancient Times          x",
                                          "Bronze Working  Ancient Times  x",
                                          "Philosophy      Middle Ages            x",
                                          "Chivalry        ?              x       x",
                                          "",
                                          "Greeks: Romans could buy  Writing",
                                          "Greeks: Romans could sell Bronze Working",
                                          "?: Romans could buy  (none)",
                                          "?: Romans could sell Alphabet, Bronze Working, Chivalry",
                                          "Greeks: Romans could buy  (none)",
                                          "Greeks: Romans could sell Bronze Working, Chivalry",
                                      }));
}

TEST(RivalsReports, SortingByAnyColumnPutsBlanksFirstAndBreaksTiesBySlot) {
  SlotScores scores;
  scores[2] = 77;
  scores[5] = 12;
  const RivalsData data = DataOf(Game().Build().image, scores);
  const auto order = [&](RivalColumn column) {
    std::vector<std::int32_t> slots;
    std::vector<RivalEntry> rows = data.civilizations;
    // A negative result places a before b. The lambda sorts a copy, so each column starts from the
    // same slot order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const RivalEntry& a, const RivalEntry& b) { return CompareRivals(a, b, column) < 0; });
    for (const RivalEntry& row : rows) slots.push_back(row.slot);
    return slots;
  };
  // As text, 105 would come before 40. As numbers the order is -3, 0, 40, 40, 105, and the two
  // Greek entries with 40 stay in slot order, 2 before 5.
  EXPECT_EQ(order(RivalColumn::Gold), (std::vector<std::int32_t>{3, 4, 2, 5, 1})) << "by value, not by text";
  // Slots 1, 3 and 4 have no score and come first, in slot order; then 12 and 77.
  EXPECT_EQ(order(RivalColumn::Score), (std::vector<std::int32_t>{1, 3, 4, 5, 2}));
  EXPECT_EQ(order(RivalColumn::Civilization), (std::vector<std::int32_t>{3, 4, 2, 5, 1}));
  EXPECT_EQ(order(RivalColumn::Units), (std::vector<std::int32_t>{4, 3, 5, 1, 2}));
}

TEST(RivalsData, DamagedIndicesNeverFail) {
  // Prerequisites outside the technologies, a LEAD cut short, rules without
  // eras or governments at all.
  RulesBuilder rules;
  // 12345 is past the only technology and -7 is a negative other than the usual -1. Neither may be
  // used to look up a technology.
  rules.Building("Palace", 1).Tech("Alphabet", {0, {12345, -7, -1, -1}}).Race("X").Race("Romans");
  ConquestsSaveBuilder builder;
  builder.OwnRules(rules.Build());
  builder.Player(1, {.raceIndex = 1, .government = 3, .era = 2}).Player(2, {.raceIndex = 0});
  // Slot 1 is the human, and only slot 2 knows Alphabet. It would be on offer to slot 1 if its
  // prerequisite 12345 were ignored.
  builder.HumanPlayers(0b10).InGame(0b110).KnownTechs({0b100});
  const build::ConquestsSave save = builder.Build();
  const RivalsData data = DataOf(save.image);
  ASSERT_EQ(data.civilizations.size(), 2u);
  EXPECT_EQ(data.civilizations[0].government, "?");
  EXPECT_EQ(data.civilizations[0].era, "?");
  EXPECT_TRUE(data.civilizations[1].canBuy.empty()) << "a prerequisite outside the table is never known";

  // The last player's record cut after its gold: the rest is blank or "?".
  const std::string_view cut = std::string_view(save.image).substr(0, save.playerLeads[2] + 100);
  const RivalsData partial = DataOf(Image(cut));
  ASSERT_EQ(partial.civilizations.size(), 2u);
  const RivalEntry& last = partial.civilizations[1];
  EXPECT_EQ(last.gold, 0);
  EXPECT_EQ(last.government, "?");
  EXPECT_EQ(last.era, "?");
  // A count that cannot be read is empty, not 0, so it differs from a civilization known to have
  // no cities.
  EXPECT_FALSE(last.cities);
  EXPECT_FALSE(last.researching);
}

class RealGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(folder_)) {
      // A skip in SetUp also keeps the test body from running, so the body can open its files
      // without checking for the folder again.
      GTEST_SKIP() << "real game files are absent from " << folder_.string() << "; test skipped";
    }
  }
  const std::filesystem::path folder_ = MIREVANE_REAL_DATA;
};

TEST_F(RealGame, Cotm162) {
  const Image image = ReadGameImage((folder_ / "COTM162_C3C122_01.SAV").string());
  const RivalsData data = DataOf(image);
  ASSERT_TRUE(data.technologiesRead);
  EXPECT_EQ(data.humanSlot, 1);
  const RivalEntry& england = Slot(data, 1);
  EXPECT_EQ(england.civilization, "England");
  EXPECT_TRUE(england.human);
  EXPECT_EQ(england.government, "Republic");
  EXPECT_EQ(england.era, "Industrial Ages");
  EXPECT_EQ(england.gold, 930);
  EXPECT_EQ(england.cities, 102);
  EXPECT_EQ(england.units, 398);
  EXPECT_EQ(england.technologies.size(), 42u);
  EXPECT_EQ(england.researching, "Industrialization");
  std::vector<Text> alive;
  for (const RivalEntry* civ : data.Alive()) alive.push_back(civ->civilization);
  EXPECT_EQ(alive, (std::vector<Text>{"England", "France", "Japan"}));
  EXPECT_FALSE(Slot(data, 2).alive);
  EXPECT_EQ(Slot(data, 2).civilization, "Spain");
  // The value has three states, so the form of each check matters. Comparing with true or false
  // needs a value to be present, while the plain EXPECT_FALSE for Spain passes because there is
  // none.
  EXPECT_EQ(Slot(data, 6).atWarWithHuman, true) << "England is at war with Japan";
  EXPECT_EQ(Slot(data, 3).atWarWithHuman, false) << "not with France";
  EXPECT_FALSE(Slot(data, 2).atWarWithHuman) << "Spain is out";

  // Each trade list holds what one side knows and the other does not.
  for (const RivalEntry* civ : data.Alive()) {
    // The human entry's lists are empty by rule, so the check for something to sell would fail on
    // it.
    if (civ->human) continue;
    EXPECT_FALSE(civ->canSell.empty()) << civ->civilization;
    for (const std::int32_t t : civ->canBuy) {
      EXPECT_TRUE(std::count(civ->technologies.begin(), civ->technologies.end(), t));
      EXPECT_FALSE(std::count(england.technologies.begin(), england.technologies.end(), t));
    }
    for (const std::int32_t t : civ->canSell) {
      EXPECT_FALSE(std::count(civ->technologies.begin(), civ->technologies.end(), t));
      EXPECT_TRUE(std::count(england.technologies.begin(), england.technologies.end(), t));
    }
  }
  const Lines rivals = RivalsReport(data);
  ASSERT_GE(rivals.size(), 2u);
  EXPECT_EQ(rivals[1].rfind("England", 0), 0u);
  const Lines techs = TechnologiesReport(data);
  // The sum is 89. The rivals are France and Japan, the two living civilizations besides England.
  EXPECT_EQ(techs.size(), 1u + 83u + 1u + 2u * 2u) << "heading, 83 technologies, a gap, two lines per rival";
}

}  // namespace
}  // namespace mirevane
