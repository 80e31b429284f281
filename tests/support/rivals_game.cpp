/*
 * Builds a save that carries its own rules, then reads it back through the record and rules
 * readers to make the Rivals data, so the result depends on those readers as well as on
 * BuildRivalsData.
 */
#include "support/rivals_game.h"

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/game_image.h"
#include "core/game_records.h"

namespace mirevane::test {

RivalsData RivalsGame(std::int32_t romanGold, std::uint32_t humans) {
  build::RulesBuilder rules;
  rules.Building("Palace", 1).UnitType("Warriors", 1);
  // Technologies are referred to by their order here: Writing's 0 is Alphabet, and -1 leaves a
  // place empty. The leading number is the era, also by order.
  rules.Tech("Alphabet", {0, {-1, -1, -1, -1}}).Tech("Writing", {0, {0, -1, -1, -1}});
  rules.Tech("Currency", {1, {-1, -1, -1, -1}});
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Celts").Race("Gauls");
  rules.Government("Despotism").Government("Monarchy");
  rules.Era("Ancient Times").Era("Middle Ages");
  build::ConquestsSaveBuilder save;
  save.OwnRules(rules.Build());
  save.Player(0, {.raceIndex = 0});
  save.Player(1, {.raceIndex = 1, .researchTech = 2, .gold = romanGold, .government = 1, .units = 7, .cities = 3});
  save.Player(2, {.raceIndex = 2, .gold = 9, .units = 30, .cities = 2});
  save.Player(3, {.raceIndex = 3, .gold = 0});
  save.Player(4, {.raceIndex = 4, .gold = 1000, .units = 4, .cities = 1});
  // Bit n is slot n in these bitmaps: 0b10111 leaves out slot 3, and below, 0b10010 gives Currency
  // to slots 1 and 4.
  save.HumanPlayers(humans).InGame(0b10111);
  //               Alphabet  Writing  Currency
  save.KnownTechs({0b11110, 0b00100, 0b10010});
  const Image image = save.Build().image;
  const GameRecords records = ReadGameRecords(image);
  return BuildRivalsData(image, records, RulesForSave(image, records.edition, RulesTables{}), {}, CodePage());
}

}  // namespace mirevane::test
