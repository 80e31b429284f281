#include "core/rosters.h"

#include "core/collation.h"
#include "core/error.h"

namespace mirevane {

CivRoster BuildCivRoster(std::string_view image, const GameRecords& records, const RulesTable& races) {
  return BuildKeepingPart<CivRoster>([&](CivRoster& roster) {
    for (std::size_t slot = 0; slot < records.leadTags.size(); ++slot) {
      const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
      if (lead.raceIndex < 0) continue;
      // May fail: nothing is written for this slot then.
      roster.push_back({races.Name(lead.raceIndex), static_cast<std::int32_t>(slot), lead.raceIndex});
    }
  });
}

SlotArray RaceOfSlot(const CivRoster& roster) {
  SlotArray races;
  races.fill(-1);
  for (const CivEntry& entry : roster) races[static_cast<std::size_t>(entry.slot)] = entry.race;
  return races;
}

CityRoster BuildCityRoster(std::string_view image, const GameRecords& records) {
  CityRoster unsorted;
  std::vector<Text> names;
  for (const Offset tag : records.cityTags) {
    CityRecord city = ReadCityRecord(image, records.edition.kind, tag);
    names.push_back(city.name);
    unsorted.push_back({std::move(city.name), city.locationKey});
  }
  CityRoster roster;
  roster.reserve(unsorted.size());
  for (std::size_t i : SortedOrder(names)) roster.push_back(std::move(unsorted[i]));
  return roster;
}

std::optional<Offset> FindCityByName(std::string_view image, std::string_view shownName) {
  return FindCityTagByName(image, Edition::Original, shownName);
}

}  // namespace mirevane
