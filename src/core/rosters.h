// The civilization and city rosters of the open game, and the lookup that ties
// a city chosen by name back to its CITY record.
#pragma once

#include <optional>
#include <string_view>

#include "core/image.h"
#include "core/viewer_state.h"

namespace mirevane {

// Clears civRoster and raceOfSlot, then adds one entry per LEAD record of
// slots 0..31 with a race. A race index outside RaceTable fails with
// "List index out of bounds (%d)", keeping what was written before it.
void BuildCivRoster(ViewerState& state);

// Clears cityRoster, appends (name, LocationKey) for every CITY record and
// sorts the roster by name with the shared collation.
void CollectCityRoster(ViewerState& state);

// The CITY record whose name field holds `shownName` (a selector entry, cut at
// its first NUL): the first occurrence of the text with "CITY" 384 bytes
// before it. None for an empty text or when no occurrence qualifies.
std::optional<Offset> FindCityByName(std::string_view image, std::string_view shownName);

}  // namespace mirevane
