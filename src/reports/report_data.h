// The reports as data: the same entries the report lines show, in the same
// order, with their parts apart (names, numbers, kinds) for front ends that
// hand them on to other programs. Names are bytes as stored, like the lines.
// A failure part way (a lookup outside a rules table) leaves as
// Incomplete<...> with the entries made before it, as the lines do.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game_records.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

struct ResearchEntry {
  Text civilization;
  std::optional<Text> technology;  // none when the index is outside TechTable
};

struct Project {
  Text name;                // trimmed, as the line shows it
  bool isBuilding = false;  // else a unit type
  std::int32_t stored = 0;  // production stored
  std::int32_t cost = 0;    // ten times the table's cost, as the line shows it
};

struct ConstructionEntry {
  Text civilization;
  Text city;
  Project project;
};

struct CityUnit {
  std::optional<Text> type;  // none where the line shows "???"
  std::int32_t level = 0;
};

struct BuildingBuilt {
  Text name;
  std::int32_t year = 0;  // negative: before Christ
};

struct CityInfo {
  bool found = false;  // the city's record was found
  Text owner;
  Project project;
  std::vector<CityUnit> units;
  std::vector<BuildingBuilt> buildings;
};

struct UnitCount {
  Text type;
  std::int32_t count = 0;
};

std::vector<ResearchEntry> BuildResearchData(std::string_view image, const GameRecords& records,
                                             const RulesTables& rules);
std::vector<ConstructionEntry> BuildConstructionData(std::string_view image, const GameRecords& records,
                                                     const RulesTables& rules, const SlotArray& raceOfSlot);
CityInfo BuildCityInfoData(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const SlotArray& raceOfSlot, const CityRosterEntry& chosen);
std::vector<UnitCount> BuildUnitsData(const GameRecords& records, const RulesTable& unitTypes, int slot);

}  // namespace mirevane
