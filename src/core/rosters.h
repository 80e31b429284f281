// The civilization and city rosters of an open game, and the lookup that ties
// a city chosen by name back to its CITY record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game_records.h"
#include "core/image.h"
#include "core/records.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

// One civilization of the game: a leader slot with a race.
struct CivEntry {
  Text name;               // the race's name in RaceTable
  std::int32_t slot = 0;   // leader slot 0..31
  std::int32_t race = -1;  // index into RaceTable

  bool operator==(const CivEntry&) const = default;
};

// Civilizations in leader-slot order.
using CivRoster = std::vector<CivEntry>;

// The race index of each leader slot; -1 where the slot has no civilization.
using SlotArray = std::array<std::int32_t, kLeaderSlots>;

struct CityRosterEntry {
  Text name;  // cityName, trimmed
  std::int32_t locationKey = 0;

  bool operator==(const CityRosterEntry&) const = default;
};

// Cities sorted by name with the shared collation.
using CityRoster = std::vector<CityRosterEntry>;

// One entry per leader slot 0..31 of `records` with a race. A race index
// outside `races` fails as Incomplete<CivRoster> with "List index out of
// bounds (%d)", carrying the entries of the slots before it.
CivRoster BuildCivRoster(std::string_view image, const GameRecords& records, const RulesTable& races);

// The race of every slot of `roster`; -1 for the others.
SlotArray RaceOfSlot(const CivRoster& roster);

// (name, LocationKey) of every CITY record of `records`, sorted by name.
CityRoster BuildCityRoster(std::string_view image, const GameRecords& records);

// The original edition's lookup of a city by its shown name: the first
// occurrence of the text with "CITY" 384 bytes before it.
std::optional<Offset> FindCityByName(std::string_view image, std::string_view shownName);

}  // namespace mirevane
