// What a city's project needs: the edition's units of cost, the computer
// players' difficulty factor and accelerated production.
#include "core/production.h"

#include <gtest/gtest.h>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/error.h"
#include "core/game_records.h"
#include "core/rules.h"

namespace mirevane {
namespace {

using build::ConquestsSaveBuilder;
using build::RulesBuilder;

// Conquests rules: Temple 6 (tens), Palace 10 (tens); Warrior 10 and Worker 7
// (shields), a free unit type of cost 0; the standard difficulty levels.
RulesBuilder ConquestsRules() {
  RulesBuilder rules;
  rules.ConquestsEdition();
  rules.Building("Temple", 6).Building("Palace", 10);
  rules.UnitType("Warrior", 10).UnitType("Worker", 7).UnitType("Leader", 0);
  rules.Race("Barbarians").Race("English").Race("French");
  for (const auto& [name, factor] : {std::pair{"Chieftain", 20},
                                     {"Warlord", 12},
                                     {"Regent", 10},
                                     {"Monarch", 9},
                                     {"Emperor", 8},
                                     {"Demigod", 7},
                                     {"Deity", 6},
                                     {"Sid", 4}}) {
    rules.Difficulty(name, factor);
  }
  return rules;
}

constexpr std::int32_t kBuilding = 1;
constexpr std::int32_t kUnit = 0;

TEST(ProductionNeeded, ConquestsPricesByOwnerDifficultyAndOptions) {
  const RulesTables rules = BuildRulesTables(ConquestsRules().Build());
  struct Case {
    const char* what;
    std::int32_t difficulty;
    std::uint8_t options;
    std::int32_t owner;  // slot 1 is the human player
    std::int32_t kind, index;
    std::int32_t needed;
  } cases[] = {
      {"human Temple: cost in tens", 6, 0, 1, kBuilding, 0, 60},
      {"human Worker: cost in shields", 6, 0, 1, kUnit, 1, 7},
      {"Deity AI Temple: 6 x 6", 6, 0, 2, kBuilding, 0, 36},
      {"Deity AI Warrior: 10 x 6 / 10", 6, 0, 2, kUnit, 0, 6},
      {"Deity AI Worker: 7 x 6 / 10 rounds down", 6, 0, 2, kUnit, 1, 4},
      {"Emperor AI Palace: 10 x 8", 4, 0, 2, kBuilding, 1, 80},
      {"Chieftain AI pays more: 6 x 20", 0, 0, 2, kBuilding, 0, 120},
      {"Sid AI Worker: 7 x 4 / 10", 7, 0, 2, kUnit, 1, 2},
      {"a unit needs at least one shield", 7, 0, 2, kUnit, 2, 1},
      {"also the human's", 7, 0, 1, kUnit, 2, 1},
      {"barbarians pay as computer players", 6, 0, 0, kBuilding, 0, 36},
      {"accelerated: human Temple halved", 6, 2, 1, kBuilding, 0, 30},
      {"accelerated: human Worker 7 / 2 rounds down", 6, 2, 1, kUnit, 1, 3},
      {"accelerated: Monarch AI Temple 6 x 9 / 2", 3, 2, 2, kBuilding, 0, 27},
      {"accelerated with other options set", 6, 2 | 32 | 128, 2, kUnit, 0, 3},
      {"a level outside the rules: the human price", 8, 0, 2, kBuilding, 0, 60},
      {"a negative level: the human price", -1, 0, 2, kUnit, 0, 10},
      {"an owner outside the slots is a computer player", 6, 0, 40, kBuilding, 0, 36},
  };
  for (const Case& c : cases) {
    ConquestsSaveBuilder save;
    save.Difficulty(c.difficulty).Options(c.options).HumanPlayers(0b10);
    const GameRecords records = ReadGameRecords(save.Build().image);
    EXPECT_EQ(ProductionNeeded(rules, records, c.kind, c.index, c.owner), c.needed) << c.what;
  }
}

TEST(ProductionNeeded, OriginalGamesNeedTenTimesTheCostWhoeverBuilds) {
  RulesBuilder builder;
  builder.Building("Temple", 6).UnitType("Warriors", 1).UnitType("Huge", 0x20000000).Difficulty("Deity", 6);
  const RulesTables rules = BuildRulesTables(builder.Build());
  build::SaveBuilder save;
  save.AddLead({0, -1}).AddLead({0, -1});
  const GameRecords records = ReadGameRecords(save.Build());
  for (const std::int32_t owner : {0, 1, 2}) {
    EXPECT_EQ(ProductionNeeded(rules, records, kBuilding, 0, owner), 60);
    EXPECT_EQ(ProductionNeeded(rules, records, 2, 0, owner), 10) << "any kind but 1 is a unit type";
  }
  EXPECT_EQ(ProductionNeeded(rules, records, kUnit, 1, 1), 0x40000000) << "ten times the cost wraps in 32 bits";
}

TEST(ProductionNeeded, ConquestsRulesOfTheOriginalKindKeepTheirUnitsInTens) {
  // A Conquests game read with rules of the original edition: their unit
  // costs are in tens.
  RulesBuilder builder;
  builder.Building("Temple", 6).UnitType("Warriors", 1);
  const RulesTables rules = BuildRulesTables(builder.Build());
  const GameRecords records = ReadGameRecords(ConquestsSaveBuilder().HumanPlayers(0b10).Build().image);
  EXPECT_EQ(ProductionNeeded(rules, records, kUnit, 0, 1), 10);
  EXPECT_EQ(ProductionNeeded(rules, records, kBuilding, 0, 1), 60);
}

TEST(ProductionNeeded, AProjectOutsideItsTableFails) {
  const RulesTables rules = BuildRulesTables(ConquestsRules().Build());
  const GameRecords records = ReadGameRecords(ConquestsSaveBuilder().Build().image);
  for (const auto& [kind, index] : {std::pair{kBuilding, 2}, {kUnit, 3}, {kUnit, -1}}) {
    try {
      ProductionNeeded(rules, records, kind, index, 1);
      ADD_FAILURE() << "no failure for " << index;
    } catch (const ViewerError& failure) {
      EXPECT_EQ(std::string(failure.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

// Turns left for stored shields, shields needed and the net rate; none where
// the project never completes.
TEST(TurnsLeft, RoundsUpAndNeverWithoutARateOrAPrice) {
  struct Case {
    std::int32_t stored, needed, net;
    std::optional<std::int32_t> turns;
  };
  const Case cases[] = {
      {50, 200, 25, 6},                      // 150 missing at 25 a turn
      {51, 200, 25, 6},                      // rounded up
      {49, 200, 25, 7},                      // rounded up
      {200, 200, 0, 1},                      // enough stored already
      {250, 200, -3, 1},                     // the same, whatever the rate
      {10, 200, 0, std::nullopt},            // no rate
      {10, 200, -5, std::nullopt},           // waste beyond the shields
      {0, 0, 10, std::nullopt},              // Wealth: needs nothing
      {5, 0, 10, std::nullopt},              // the same with shields stored
      {INT32_MIN, INT32_MAX, 1, INT32_MAX},  // more turns than an int32 holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnsLeft(c.stored, c.needed, c.net), c.turns) << c.stored << "/" << c.needed << " at " << c.net;
  }
}

}  // namespace
}  // namespace mirevane
