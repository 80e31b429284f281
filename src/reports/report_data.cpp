/*
 * Builds the research, construction, city and unit-count entries from a saved game's bytes, its
 * records and the rules tables. For research and construction, each entry is made together with a
 * working line, and InLineOrder sorts the entries by those lines, which are then dropped. These
 * two and the city's builder fill their result by reference inside BuildKeepingPart, so what was
 * made before a failing lookup is kept. Unit counts need only the records and the unit type table.
 */
#include "reports/report_data.h"

#include <algorithm>
#include <cstdio>

#include "core/collation.h"
#include "core/error.h"
#include "core/production.h"
#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

inline constexpr std::int64_t kCityColumnWidth = 30;  // the construction report's working-line column

// The entries in the order of their working lines, sorted as the grouped
// reports sort theirs.
// Until then they stand in the order of the records, which is what a failure
// part way leaves.
template <class Entry>
std::vector<Entry> InLineOrder(std::vector<Entry>& entries, const std::vector<Text>& working) {
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  // SortedOrder gives positions in `working`, so both vectors must run in parallel: an order of 2,
  // 0, 1 puts the third entry first. Entries are moved out, and the callers overwrite the emptied
  // vector with the result.
  for (const std::size_t i : SortedOrder(working)) sorted.push_back(std::move(entries[i]));
  return sorted;
}

// The same projectIndex means a building or a unit type depending on projectKind, so the table
// must be chosen before the name is looked up.
Project ProjectOf(const RulesTables& rules, const GameRecords& records, const CityRecord& city) {
  const bool isBuilding = city.projectKind == kProjectIsBuilding;
  const RulesTable& table = isBuilding ? rules.buildings : rules.unitTypes;
  Project project;
  project.name = TrimText(table.Name(city.projectIndex));
  project.isBuilding = isBuilding;
  project.stored = city.productionStored;
  project.cost = ProductionNeeded(rules, records, city.projectKind, city.projectIndex, city.ownerSlot);
  return project;
}

}  // namespace

std::vector<ResearchEntry> BuildResearchData(std::string_view image, const GameRecords& records,
                                             const RulesTables& rules) {
  using Entries = std::vector<ResearchEntry>;
  return BuildKeepingPart<Entries>([&](Entries& result) {
    std::vector<Text> working;
    // Starts at 1, so leader slot 0 is never listed.
    for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
      const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
      // A negative race marks a slot without a civilization; skipping it here keeps it from
      // failing the lookup below and ending the build.
      if (lead.raceIndex < 0) continue;
      ResearchEntry entry;
      entry.civilization = rules.races.Name(lead.raceIndex);
      Text line = PadRight(entry.civilization, kGroupKeyWidth);
      // Unlike the race, an index outside the technology table is no failure: technology stays
      // none and the working line ends after the padded name.
      if (rules.techs.Has(lead.researchTech)) {
        entry.technology = rules.techs.Name(lead.researchTech);
        line += *entry.technology;
      }
      // Both pushes come after the lookups, so a failing one leaves no half-made entry behind.
      working.push_back(std::move(line));
      result.push_back(std::move(entry));
    }
    result = InLineOrder(result, working);
  });
}

std::vector<ConstructionEntry> BuildConstructionData(std::string_view image, const GameRecords& records,
                                                     const RulesTables& rules, const SlotArray& raceOfSlot) {
  using Entries = std::vector<ConstructionEntry>;
  return BuildKeepingPart<Entries>([&](Entries& result) {
    std::vector<Text> working;
    for (const Offset tag : records.cityTags) {
      const CityRecord city = ReadCityRecord(image, records.edition.kind, tag);
      ConstructionEntry entry;
      entry.civilization = rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot));
      entry.city = city.name;
      entry.project = ProjectOf(rules, records, city);
      // The padding makes the sort go by civilization, then city, then project: for names that
      // fit, the city starts at character 40 and the project at 70.
      working.push_back(PadRight(entry.civilization, kGroupKeyWidth) + PadRight(city.name, kCityColumnWidth) +
                        ProjectText(rules, records, city));
      result.push_back(std::move(entry));
    }
    result = InLineOrder(result, working);
  });
}

CityInfo BuildCityInfoData(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const SlotArray& raceOfSlot, const CityRosterEntry& chosen) {
  const Edition edition = records.edition.kind;
  return BuildKeepingPart<CityInfo>([&](CityInfo& info) {
    const std::optional<Offset> tag = FindCityTagByName(image, edition, UpToFirstNul(chosen.name));
    // Leaves `found` false and the other fields at their defaults.
    if (!tag) return;
    const CityRecord city = ReadCityRecord(image, edition, *tag);
    // Set before the lookups that can fail, so a partial result still tells a city that was found
    // from one that was not.
    info.found = true;
    info.owner = rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot));
    info.project = ProjectOf(rules, records, city);
    for (const UnitRecord& unit : records.units) {
      // Units are matched by the roster entry's location key, whereas the city record above was
      // found by name.
      if (unit.locationKey != chosen.locationKey) continue;
      CityUnit entry;
      // A type outside the table leaves `type` none, but the unit is still listed with its level.
      if (rules.unitTypes.Has(unit.unitType)) entry.type = rules.unitTypes.Name(unit.unitType);
      entry.level = unit.unitLevel;
      info.units.push_back(std::move(entry));
    }
    const std::optional<Offset> binf = FindCityBuildings(image, edition, *tag);
    if (!binf) return;
    // k numbers both the rules' buildings and the city's own building entries. The first entry
    // that cannot be read ends the list, keeping the buildings gathered so far.
    for (std::int64_t k = 0; k < rules.buildings.Count(); ++k) {
      const std::optional<CityBuilding> entry = ReadCityBuilding(image, edition, *binf, k);
      if (!entry) return;
      if (entry->built) info.buildings.push_back({Text(rules.buildings.Name(k)), entry->builtYear});
    }
  });
}

std::vector<UnitCount> BuildUnitsData(const GameRecords& records, const RulesTable& unitTypes, int slot) {
  std::vector<std::int32_t> counts(static_cast<std::size_t>(unitTypes.Count()), 0);
  for (const UnitRecord& unit : records.units) {
    // Has guards the index into `counts`; units of a type outside the table are left out of the
    // totals.
    if (unit.ownerSlot == slot && unitTypes.Has(unit.unitType)) ++counts[static_cast<std::size_t>(unit.unitType)];
  }
  std::vector<UnitCount> result;
  for (std::size_t type = 0; type < counts.size(); ++type) {
    if (counts[type] > 0) result.push_back({Text(unitTypes.Name(static_cast<std::int64_t>(type))), counts[type]});
  }
  // The report's own order: the count as "%4d" text, then the name.
  const auto line = [](const UnitCount& entry) {
    char count[24];
    // Padding to four places lines the digits up for a text comparison: 7 gives "   7  " and 12
    // gives "  12  ". The buffer holds any 32-bit count.
    std::snprintf(count, sizeof count, "%4d  ", entry.count);
    return count + entry.type;
  };
  std::sort(result.begin(), result.end(),
            [&](const UnitCount& a, const UnitCount& b) { return CompareUnitLines(line(a), line(b)) < 0; });
  return result;
}

}  // namespace mirevane
