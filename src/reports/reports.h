// The reports' text lines (research, construction, city info, units), written from their entries (entries.h),
// bytes as stored: a window or a terminal shows each through ShownLine.
#pragma once

#include <array>
#include <string_view>

#include "core/code_page.h"
#include "core/text.h"
#include "reports/entries.h"

namespace mirevane {

// Level markers of the city info report, indexed by a unit's level.
inline constexpr std::array<std::string_view, 4> LevelMarkers = {" - ", "   ", " + ", " ++"};

// A header per civilization (its name upper-cased in `codePage`), then one
// item per entry.
Lines ResearchLines(const ResearchEntries& entries, const CodePage& codePage);
// The same, the city names of the items in one column as wide as the longest
// name plus two blanks.
Lines ConstructionLines(const ConstructionEntries& entries, const CodePage& codePage);
// OWNER, PROJECT, UNITS IN CITY and BUILDINGS with their items; as far as
// the entry goes.
Lines CityInfoLines(const CityInfo& info);
// "%4d  <type>" a line.
Lines UnitsLines(const UnitCounts& counts);

// The order of two units-report lines: negative puts a first.
int CompareUnitLines(std::string_view a, std::string_view b);

}  // namespace mirevane
