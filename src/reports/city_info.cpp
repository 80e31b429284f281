#include <cstdio>

#include "core/error.h"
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

void AddUnitLines(const GameRecords& records, const RulesTable& types, std::int32_t cityKey, Lines& box) {
  for (const UnitRecord& unit : records.units) {
    if (unit.locationKey != cityKey) continue;  // units of every owner count
    if (types.Has(unit.unitType)) {
      box.push_back(Text(kItemIndent) + Text(types.Name(unit.unitType)) + Text(LevelMarker(unit.unitLevel)));
    } else {
      box.push_back(Text(kItemIndent) + "???");
    }
  }
}

// Without a BINF block the heading stands alone. Entries are read for every
// BuildingTable entry; the first one that runs past the end of the image ends
// the list, since every later one lies further out.
void AddBuildingLines(std::string_view image, Edition edition, const RulesTable& buildings, Offset cityTag,
                      Lines& box) {
  const std::optional<Offset> binf = FindCityBuildings(image, edition, cityTag);
  if (!binf) return;
  for (std::int64_t k = 0; k < buildings.Count(); ++k) {
    const std::optional<CityBuilding> entry = ReadCityBuilding(image, edition, *binf, k);
    if (!entry) return;
    if (entry->built) box.push_back(Text(kItemIndent) + Text(buildings.Name(k)) + YearText(entry->builtYear));
  }
}

}  // namespace

Lines BuildCityInfoReport(std::string_view image, const GameRecords& records, const RulesTables& rules,
                          const SlotArray& raceOfSlot, const CityRosterEntry& chosen) {
  const Edition edition = records.edition.kind;
  return BuildKeepingPart<Lines>([&](Lines& cityInfoLines) {
    const std::optional<Offset> tag = FindCityTagByName(image, edition, UpToFirstNul(chosen.name));
    if (!tag) return;
    const CityRecord city = ReadCityRecord(image, edition, *tag);

    cityInfoLines.push_back("OWNER");
    cityInfoLines.push_back(Text(kItemIndent) + Text(rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot))));
    cityInfoLines.push_back("PROJECT");
    cityInfoLines.push_back(Text(kItemIndent) + ProjectText(rules, records, city));

    cityInfoLines.push_back("UNITS IN CITY");
    // The chosen entry's own location: two cities of one name share a record
    // above but each lists the units on its own square.
    AddUnitLines(records, rules.unitTypes, chosen.locationKey, cityInfoLines);

    cityInfoLines.push_back("BUILDINGS");
    AddBuildingLines(image, edition, rules.buildings, *tag, cityInfoLines);
  });
}

}  // namespace mirevane
