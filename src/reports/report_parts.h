// Pieces the reports share: the grouped-report writer of the Research and
// Construction reports, the project text, and the owner's race.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/game_records.h"
#include "core/records.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

// Width of the civilization-name column of a grouped report's working line.
inline constexpr std::int64_t kGroupKeyWidth = 40;
inline constexpr std::string_view kItemIndent = "  ";

// Sorts the working lines with the shared collation, then writes a header
// (the first 40 characters upper-cased and trimmed) wherever those 40
// characters change, exactly and case counting, and one item per line.
void WriteGroupedReport(std::vector<Text>& working, Lines& box, const std::function<Text(const Text& line)>& itemOf);

// "<name> (<stored>/<needed>)": the project of a city, from BuildingTable
// when projectKind is 1, else from UnitTypeTable, with what its owner needs
// (ProductionNeeded). Fails outside the table.
Text ProjectText(const RulesTables& rules, const GameRecords& records, const CityRecord& city);

// The race index of a city's owner. A slot outside 0..31 has no race (-1),
// like a slot without a civilization, so its lookup fails the same way.
std::int32_t RaceOfOwner(const SlotArray& raceOfSlot, std::int32_t ownerSlot);

}  // namespace mirevane
