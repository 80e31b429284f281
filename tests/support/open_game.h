// What the reports read, as a viewer holds it right after opening a game, and
// stand-ins for the viewer's way of filling a list from a build that may fail
// part way.
#pragma once

#include <vector>

#include "core/error.h"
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

// `target` = build(); a failure part way leaves the part built in `target`
// and goes on, as the viewer's lists keep it.
template <class T, class Build>
void FillKeepingPart(T& target, Build&& build) {
  try {
    target = build();
  } catch (Incomplete<T>& failure) {
    target = std::move(failure.soFar);
    throw;
  }
}

}  // namespace mirevane::test
