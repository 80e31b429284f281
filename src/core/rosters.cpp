#include "core/rosters.h"

#include "core/collation.h"
#include "core/records.h"

namespace mirevane {

void BuildCivRoster(ViewerState& state) {
  state.civRoster.clear();
  state.raceOfSlot = ViewerState::NoRaces();
  ScanLeads(state.saveImage, [&](int slot, Offset tag) {
    const LeadRecord lead = ReadLead(state.saveImage, tag);
    if (lead.raceIndex < 0) return;
    const Text& name = state.rules.races.Name(lead.raceIndex);  // may fail: nothing written for this slot
    const std::size_t entry = state.civRoster.size();
    state.civRoster.push_back(name);
    state.raceOfSlot[static_cast<std::size_t>(slot)] = lead.raceIndex;
    state.slotOfCivEntry[entry] = slot;
  });
}

void CollectCityRoster(ViewerState& state) {
  std::vector<CityRosterEntry> unsorted;
  std::vector<Text> names;
  ScanCities(state.saveImage, [&](Offset tag) {
    CityRecord city = ReadCity(state.saveImage, tag);
    names.push_back(city.name);
    unsorted.push_back({std::move(city.name), city.locationKey});
  });
  state.cityRoster.clear();
  state.cityRoster.reserve(unsorted.size());
  for (std::size_t i : SortedOrder(names)) state.cityRoster.push_back(std::move(unsorted[i]));
}

std::optional<Offset> FindCityByName(std::string_view image, std::string_view shownName) {
  for (std::optional<Offset> at = FindText(image, shownName, 0); at; at = FindText(image, shownName, *at + 1)) {
    if (*at >= kCityName && BytesAre(image, *at - kCityName, kCityTag)) return *at - kCityName;
  }
  return std::nullopt;
}

}  // namespace mirevane
