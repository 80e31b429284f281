/*
 * Turns the tags collected in the game records into two rosters. Civilizations stay in slot order,
 * and slots without a race are skipped. Cities are appended in record order, then permuted once by
 * name; their text stays put in the shared buffer.
 */
#include "core/rosters.h"

#include "core/collation.h"
#include "core/error.h"

namespace mirevane {

Partial<CivRoster> BuildCivRoster(std::string_view image, const GameRecords& records, const RulesTable& races) {
  return BuildPartial<CivRoster>([&](CivRoster& roster) {
    for (std::size_t slot = 0; slot < records.leadTags.size(); ++slot) {
      const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
      // Skipped slots leave no gap, so an entry's position may differ from its slot.
      if (lead.raceIndex < 0) continue;
      // May fail: nothing is written for this slot then.
      roster.push_back({Text(races.Name(lead.raceIndex)), static_cast<std::int32_t>(slot), lead.raceIndex});
    }
  });
}

SlotArray RaceOfSlot(const CivRoster& roster) {
  SlotArray races;
  races.fill(-1);
  for (const CivEntry& entry : roster) races[static_cast<std::size_t>(entry.slot)] = entry.race;
  return races;
}

CityRosterEntry CityRoster::operator[](std::size_t index) const {
  const City& city = cities_[index];
  // The view points into names_, so a later Append may invalidate it.
  return {std::string_view(names_).substr(city.nameStart, city.nameLength), city.locationKey};
}

void CityRoster::Append(std::string_view name, std::int32_t locationKey) {
  // Two "Rome" in a row as first cities both start at 0, and names_ stays 4 bytes long.
  const std::size_t start =
      !cities_.empty() && (*this)[cities_.size() - 1].name == name ? cities_.back().nameStart : names_.size();
  if (start == names_.size()) names_.append(name);
  cities_.push_back({start, static_cast<std::uint32_t>(name.size()), locationKey});
}

void CityRoster::Reorder(const std::vector<std::uint32_t>& order) {
  std::vector<City> sorted;
  sorted.reserve(order.size());
  // order[k] is the old index of the city placed at k: {2, 0, 1} puts old city 2 first.
  for (const std::uint32_t i : order) sorted.push_back(cities_[i]);
  cities_ = std::move(sorted);
}

CityRoster BuildCityRoster(std::string_view image, const GameRecords& records, const CodePage& codePage) {
  CityRoster roster;
  for (const Offset tag : records.cityTags) {
    const CityRecord city = ReadCityRecord(image, records.edition.kind, tag);
    roster.Append(city.name, city.locationKey);
  }
  roster.Reorder(SortedOrder(
      roster.size(), [&](std::size_t i) { return roster[i].name; }, codePage));
  return roster;
}

}  // namespace mirevane
