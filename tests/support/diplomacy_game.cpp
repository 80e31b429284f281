/*
 * Builds an in-memory saved game that carries its own rules and whose relation records are written
 * one direction at a time, so the two sides of a pair can disagree.
 */
#include "support/diplomacy_game.h"

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"

namespace mirevane::test {

Image DiplomacyGame() {
  build::RulesBuilder rules;
  rules.Building("Palace", 1).UnitType("Warriors", 1).Tech("Alphabet", {0, {-1, -1, -1, -1}});
  // The order sets each race's index, which the slot loop reuses as raceIndex. The split literal
  // stops \xE7 from taking the "a" as another hex digit.
  rules.Race("Barbarians")
      .Race("Romans")
      .Race(
          "Fran\xE7"
          "ais")
      .Race("Celts")
      .Race("Gauls")
      .Race("Huns");
  rules.Government("Despotism").Era("Ancient Times");
  build::ConquestsSaveBuilder save;
  save.OwnRules(rules.Build());
  for (int slot = 0; slot <= 5; ++slot) save.Player(slot, {.raceIndex = slot});
  // Bit 5 is clear in the second mask, so player 5 has a record and relations without being in the
  // game.
  save.HumanPlayers(0b10).InGame(0b1011111);
  constexpr std::int32_t kMet = 1 | 0x1C;  // bit 0; the other bits are the game's own
  constexpr std::int32_t kPeace = 1, kPassage = 2, kProtection = 4;
  for (int other = 1; other < 32; ++other) save.Relation(0, {.other = other, .atWar = 1});
  // Entry k of allied against, bit j: allied with player j against player k.
  save.Relation(1, {.other = 2, .embassy = 1, .contact = kMet, .treaties = kPeace | kPassage});
  // Bit 3 here and bit 2 in player 3's record for player 1 pair up: 2 and 3 are allied against 1.
  save.Relation(2,
                {.other = 1, .goldPaid = 3, .contact = kMet, .treaties = kPeace | kPassage, .alliedAgainst = 1u << 3});
  save.Relation(1, {.other = 3, .contact = kMet});
  // War from one side only: player 1's record for 3 leaves atWar unset.
  save.Relation(3, {.other = 1, .atWar = 1, .contact = kMet, .alliedAgainst = 1u << 2, .embargo = 1});
  save.Relation(2, {.other = 3, .contact = kMet, .treaties = kPeace | kProtection});
  save.Relation(3, {.other = 2, .contact = kMet, .treaties = kPeace | kProtection});
  save.Relation(1, {.other = 5, .atWar = 1, .contact = kMet});
  save.Relation(5, {.other = 1, .atWar = 1, .contact = kMet});
  return save.Build().image;
}

}  // namespace mirevane::test
