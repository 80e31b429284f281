#include "core/records.h"
#include "core/rosters.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

// A level outside 0..3 gets no marker: the unit shows with its name alone.
std::string_view LevelMarker(std::int32_t level) {
  if (level < 0 || level >= static_cast<std::int32_t>(LevelMarkers.size())) return {};
  return LevelMarkers[static_cast<std::size_t>(level)];
}

// " (1850 AD)" or " (3000 BC)".
Text YearText(std::int32_t builtYear) {
  const std::int64_t year = builtYear;
  if (year >= 0) return " (" + std::to_string(year) + " AD)";
  return " (" + std::to_string(-year) + " BC)";
}

// Units of every owner on the chosen entry's own square: two cities of one
// name share a record but each lists the units on its own square.
std::vector<CityUnit> UnitsAt(const GameRecords& records, const RulesTable& types, std::int32_t locationKey,
                              NamePool& names) {
  std::vector<CityUnit> units;
  for (const UnitRecord& unit : records.units) {
    if (unit.locationKey != locationKey) continue;
    CityUnit entry;
    if (types.Has(unit.unitType)) entry.type = names.Add(types.Name(unit.unitType));
    entry.level = unit.unitLevel;
    units.push_back(std::move(entry));
  }
  return units;
}

// Without a BINF block the list is empty. Entries are read for every building
// of the table; the first one that runs past the end of the image ends the
// list, since every later one lies further out.
std::vector<BuildingBuilt> BuildingsOf(std::string_view image, Edition edition, const RulesTable& buildings,
                                       Offset cityTag) {
  std::vector<BuildingBuilt> built;
  const std::optional<Offset> binf = FindCityBuildings(image, edition, cityTag);
  if (!binf) return built;
  for (std::int64_t k = 0; k < buildings.Count(); ++k) {
    const std::optional<CityBuilding> entry = ReadCityBuilding(image, edition, *binf, k);
    if (!entry) break;
    if (entry->built) built.push_back({Text(buildings.Name(k)), entry->builtYear});
  }
  return built;
}

}  // namespace

Partial<CityInfo> BuildCityInfo(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                const SlotArray& raceOfSlot, const CityRosterEntry& chosen) {
  const Edition edition = records.edition.kind;
  return BuildPartial<CityInfo>([&](CityInfo& info) {
    const std::optional<Offset> tag = FindCityTagByName(image, edition, UpToFirstNul(chosen.name));
    if (!tag) return;
    const CityRecord city = ReadCityRecord(image, edition, *tag);
    info.found = true;
    info.owner = Text(rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot)));
    info.project = ProjectOf(rules, records, city, info.names);
    info.units = UnitsAt(records, rules.unitTypes, chosen.locationKey, info.names);
    info.buildings = BuildingsOf(image, edition, rules.buildings, *tag);
  });
}

Lines CityInfoLines(const CityInfo& info) {
  Lines lines;
  if (!info.found) return lines;
  lines.push_back("OWNER");
  if (!info.owner) return lines;
  lines.push_back(Text(kItemIndent) + *info.owner);
  lines.push_back("PROJECT");
  if (!info.project) return lines;
  lines.push_back(Text(kItemIndent) + ProjectText(*info.project, info.names));
  lines.push_back("UNITS IN CITY");
  for (const CityUnit& unit : info.units) {
    const bool known = unit.type != kUnknownUnitType;
    lines.push_back(Text(kItemIndent) + (known ? info.names[unit.type] + Text(LevelMarker(unit.level)) : Text("???")));
  }
  lines.push_back("BUILDINGS");
  for (const BuildingBuilt& building : info.buildings) {
    lines.push_back(Text(kItemIndent) + building.name + YearText(building.year));
  }
  return lines;
}

}  // namespace mirevane
