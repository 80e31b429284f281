#include "core/rosters.h"

#include "core/collation.h"
#include "core/error.h"

namespace mirevane {

CivRoster BuildCivRoster(std::string_view image, const RulesTable& races) {
  return BuildKeepingPart<CivRoster>([&](CivRoster& roster) {
    ScanLeads(image, [&](int slot, Offset tag) {
      const LeadRecord lead = ReadLead(image, tag);
      if (lead.raceIndex < 0) return;
      // May fail: nothing is written for this slot then.
      roster.push_back({races.Name(lead.raceIndex), slot, lead.raceIndex});
    });
  });
}

SlotArray RaceOfSlot(const CivRoster& roster) {
  SlotArray races;
  races.fill(-1);
  for (const CivEntry& entry : roster) races[static_cast<std::size_t>(entry.slot)] = entry.race;
  return races;
}

CityRoster BuildCityRoster(std::string_view image) {
  CityRoster unsorted;
  std::vector<Text> names;
  ScanCities(image, [&](Offset tag) {
    CityRecord city = ReadCity(image, tag);
    names.push_back(city.name);
    unsorted.push_back({std::move(city.name), city.locationKey});
  });
  CityRoster roster;
  roster.reserve(unsorted.size());
  for (std::size_t i : SortedOrder(names)) roster.push_back(std::move(unsorted[i]));
  return roster;
}

std::optional<Offset> FindCityByName(std::string_view image, std::string_view shownName) {
  for (std::optional<Offset> at = FindText(image, shownName, 0); at; at = FindText(image, shownName, *at + 1)) {
    if (*at >= kCityName && BytesAre(image, *at - kCityName, kCityTag)) return *at - kCityName;
  }
  return std::nullopt;
}

}  // namespace mirevane
