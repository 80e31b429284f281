// The four reports. Each clears its list and writes its lines into it; the
// image and tables are read only through the core's operations.
#pragma once

#include <array>
#include <string_view>

#include "core/view_model.h"
#include "core/viewer_state.h"

namespace mirevane {

// Level markers of the city info report, indexed by a unit's level.
inline constexpr std::array<std::string_view, 4> LevelMarkers = {" - ", "   ", " + ", " ++"};

// What every civilization of leader slots 1..31 researches, grouped by name.
void BuildResearchReport(const ViewerState& state, Lines& researchBox);
// What every city builds and how far it has got, grouped by owner's name.
void BuildConstructionReport(const ViewerState& state, Lines& cityBuildBox);
// Owner, project, units and buildings of cityRoster entry `position`.
void BuildCityInfoReport(const ViewerState& state, int position, Lines& cityInfoBox);
// Unit counts by type for leader slot `slot`, the most numerous first.
void BuildUnitsReport(const ViewerState& state, int slot, Lines& walkBox);
// The order of two units-report lines: negative puts a first.
int CompareUnitLines(std::string_view a, std::string_view b);

}  // namespace mirevane
