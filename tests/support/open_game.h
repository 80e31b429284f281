// What the reports read, as a viewer holds it right after opening a game.
#pragma once

#include <vector>

#include "core/game_records.h"
#include "core/image.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane::test {

struct OpenGame {
  Image saveImage;
  GameRecords records;
  RulesTables rules;
  CivRoster civRoster;
  SlotArray raceOfSlot = RaceOfSlot({});
  CityRoster cityRoster;
};

// The rules tables from `rules`, then the rosters of `save`.
OpenGame PreparedGame(const Image& rules, const Image& save);

// The names of a civilization roster, in its order.
std::vector<Text> CivNames(const CivRoster& roster);

// Every slot without a race.
inline SlotArray NoRaces() { return RaceOfSlot({}); }

}  // namespace mirevane::test
