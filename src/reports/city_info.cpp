#include <cstdio>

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

void AddUnitLines(const ViewerState& state, std::int32_t cityKey, Lines& box) {
  const RulesTable& types = state.rules.unitTypes;
  ScanUnits(state.saveImage, [&](const UnitRecord& unit) {
    if (unit.locationKey != cityKey) return;  // units of every owner count
    if (types.Has(unit.unitType)) {
      box.push_back(Text(kItemIndent) + types.Name(unit.unitType) + Text(LevelMarker(unit.unitLevel)));
    } else {
      box.push_back(Text(kItemIndent) + "???");
    }
  });
}

// Without a BINF block the heading stands alone. Entries are read for every
// BuildingTable entry; the first one that runs past the end of the image ends
// the list, since every later one lies further out.
void AddBuildingLines(const ViewerState& state, Offset cityTag, Lines& box) {
  const std::string_view image = state.saveImage;
  const std::optional<Offset> binf = FindBinf(image, cityTag);
  if (!binf) return;
  const RulesTable& buildings = state.rules.buildings;
  for (std::int64_t k = 0; k < buildings.Count(); ++k) {
    const std::optional<BuildingEntry> entry = ReadBuildingEntry(image, *binf, k);
    if (!entry) return;
    if (entry->presence > 0) box.push_back(Text(kItemIndent) + buildings.Name(k) + YearText(entry->builtYear));
  }
}

}  // namespace

void BuildCityInfoReport(const ViewerState& state, int position, Lines& cityInfoBox) {
  cityInfoBox.clear();
  if (position < 0 || static_cast<std::size_t>(position) >= state.cityRoster.size()) return;
  const CityRosterEntry& chosen = state.cityRoster[static_cast<std::size_t>(position)];
  const std::optional<Offset> tag = FindCityByName(state.saveImage, UpToFirstNul(chosen.name));
  if (!tag) return;
  const CityRecord city = ReadCity(state.saveImage, *tag);

  cityInfoBox.push_back("OWNER");
  cityInfoBox.push_back(Text(kItemIndent) + state.rules.races.Name(RaceOfOwner(state, city.ownerSlot)));
  cityInfoBox.push_back("PROJECT");
  cityInfoBox.push_back(Text(kItemIndent) + ProjectText(state.rules, city));

  cityInfoBox.push_back("UNITS IN CITY");
  // The chosen entry's own location: two cities of one name share a record
  // above but each lists the units on its own square.
  AddUnitLines(state, chosen.locationKey, cityInfoBox);

  cityInfoBox.push_back("BUILDINGS");
  AddBuildingLines(state, *tag, cityInfoBox);
}

}  // namespace mirevane
