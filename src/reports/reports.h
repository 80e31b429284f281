// The four reports. Each reads the image with the records found in it, the
// rules tables and what it is told of the rosters, and gives back its lines. A failure part way (a lookup
// outside a rules table) leaves as Incomplete<Lines> carrying the lines
// written before it, which the list being rebuilt keeps.
#pragma once

#include <array>
#include <string_view>

#include "core/game_records.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

// Level markers of the city info report, indexed by a unit's level.
inline constexpr std::array<std::string_view, 4> LevelMarkers = {" - ", "   ", " + ", " ++"};

// What every civilization of leader slots 1..31 researches, grouped by name.
Lines BuildResearchReport(std::string_view image, const GameRecords& records, const RulesTables& rules);
// What every city builds and how far it has got, grouped by owner's name.
Lines BuildConstructionReport(std::string_view image, const GameRecords& records, const RulesTables& rules,
                              const SlotArray& raceOfSlot);
// Owner, project, units and buildings of the city `chosen` of the city roster.
Lines BuildCityInfoReport(std::string_view image, const GameRecords& records, const RulesTables& rules,
                          const SlotArray& raceOfSlot, const CityRosterEntry& chosen);
// Unit counts by type for leader slot `slot`, the most numerous first.
Lines BuildUnitsReport(const GameRecords& records, const RulesTable& unitTypes, int slot);
// The order of two units-report lines: negative puts a first.
int CompareUnitLines(std::string_view a, std::string_view b);

}  // namespace mirevane
