/*
 * Builds what the reports read from a rules image and a save image, each step feeding the next:
 * tables, records, then rosters.
 */
#include "support/open_game.h"

namespace mirevane::test {

OpenGame PreparedGame(const Image& rules, const Image& save) {
  OpenGame game;
  game.rules = BuildRulesTables(rules);
  game.saveImage = save;
  game.records = ReadGameRecords(game.saveImage);
  game.civRoster = BuildCivRoster(game.saveImage, game.records, game.rules.races).value;
  // Needs the civilization roster, so it follows that step.
  game.raceOfSlot = RaceOfSlot(game.civRoster);
  game.cityRoster = BuildCityRoster(game.saveImage, game.records, CodePage());
  return game;
}

std::vector<Text> CivNames(const CivRoster& roster) {
  std::vector<Text> names;
  for (const CivEntry& entry : roster) names.push_back(entry.name);
  return names;
}

}  // namespace mirevane::test
