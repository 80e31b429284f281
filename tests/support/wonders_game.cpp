/*
 * Assembles a whole save image in memory, with its rules embedded, so a test needs no real game
 * files. Both public functions go through Game, which first embeds the image made by Rules and
 * then adds the players, the wonder tables and the cities. The order in which Rules adds
 * buildings, technologies and races fixes the indices that Game and the header's constants use, so
 * a new entry belongs at the end of its list.
 */
#include "support/wonders_game.h"

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"

namespace mirevane::test {
namespace {

constexpr std::int32_t kGreat = 4;  // the characteristics bit of a great wonder
constexpr std::int32_t kSmall = 8;  // of a small wonder

Image Rules(bool wonders) {
  build::RulesBuilder rules;
  rules.ConquestsEdition();
  // Adds the building either way, so that indices, names and costs stay the same when the wonder
  // traits are dropped.
  const auto wonder = [&](Text name, std::int32_t cost, build::BuildingTraitSpec traits) {
    if (wonders) {
      rules.Building(std::move(name), cost, traits);
    } else {
      rules.Building(std::move(name), cost, {});
    }
  };
  rules.Building("Palace", 10, {});
  wonder("The Pyramids", 20, {kGreat, 0, -1});
  wonder("The Colossus", 20, {kGreat, -1, -1});
  wonder("Heroic Epic", 10, {kSmall, -1, -1});
  wonder("The Great Library", 30, {kGreat, 1, -1});
  wonder("The Hanging Gardens", 30, {kGreat, -1, 0});
  wonder("The Lighthouse", 20, {kGreat, 0, -1});
  rules.UnitType("Warriors", 10);
  rules.Tech("Bronze Working").Tech("Alphabet");
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Celts").Race("Gauls");
  return rules.Build();
}

build::ConquestsCity City(std::string_view name, std::int8_t owner, std::int32_t project, std::int32_t stored,
                          std::int32_t shields, std::int32_t waste) {
  build::ConquestsCity city;
  city.nameField = build::ConquestsNameField(name);
  city.ownerSlot = owner;
  city.projectKind = 1;
  city.projectIndex = project;
  city.productionStored = stored;
  city.shieldsPerTurn = shields;
  city.waste = waste;
  // One slot for each building of Rules: the Palace and the six wonders.
  city.buildings.resize(7);
  city.standing = build::StandingBits({});
  return city;
}

Image Game(bool wonders, std::int32_t romeStored) {
  build::ConquestsSaveBuilder save;
  save.OwnRules(Rules(wonders));
  save.Player(0, {.raceIndex = 0});
  std::vector<std::int32_t> romanSmall(7, -1);
  romanSmall[kHeroicEpic] = 0;  // Rome, whose buildings hold no Heroic Epic
  save.Player(1, {.raceIndex = 1, .smallWonderCities = romanSmall, .firstDealEntries = 2});
  save.Player(2, {.raceIndex = 2, .smallWonderCities = std::vector<std::int32_t>(7, -1)});
  save.Player(3, {.raceIndex = 3, .smallWonderCities = std::vector<std::int32_t>(7, -1)});
  save.Player(4, {.raceIndex = 4});
  // Bit n stands for slot n: 0b01111 leaves slot 4 out of the game, and 0b10110 gives Bronze
  // Working to slots 1, 2 and 4.
  save.HumanPlayers(1u << 1).InGame(0b01111);
  //               Bronze Working  Alphabet
  save.KnownTechs({0b10110, 0b10000});
  //                 Palace Pyramids Colossus Epic Library Gardens Lighthouse
  save.GreatWonders({-1, -1, -1, -1, 77, 0, -1}, {0, 0, 0, 0, 1, 1, 0});
  // With 50 stored and 30 - 5 = 25 shields net, the 200 needed are reached in (200 - 50) / 25 = 6
  // turns.
  build::ConquestsCity rome = City("Rome", 1, kPyramids, romeStored, 30, 5);
  rome.buildings[5] = {-1000, 2};
  rome.standing = build::StandingBits({5});
  save.AddCity(rome);
  build::ConquestsCity athens = City("Athens", 2, kPyramids, 40, 12, 2);
  athens.buildings[kHeroicEpic] = {-900, 2};
  athens.standing = build::StandingBits({kHeroicEpic});
  save.AddCity(athens);
  save.AddCity(City("Sparta", 2, kPyramids, 10, 3, 3));
  save.AddCity(City("Alesia", 3, kPyramids, 200, 0, 0));
  save.AddCity(City("Bibracte", 4, 2, 5, 10, 0));
  return save.Build().image;
}

}  // namespace

Image WondersGame(std::int32_t romeStored) { return Game(true, romeStored); }
Image GameWithoutWonders() { return Game(false, 50); }

}  // namespace mirevane::test
