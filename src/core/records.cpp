#include "core/records.h"

namespace mirevane {

std::int32_t LocationKey(std::int32_t coordA, std::int32_t coordB) {
  // Unsigned arithmetic: the bits shifted out are lost and the sum wraps.
  const std::uint32_t key = (static_cast<std::uint32_t>(coordA) << 16) + static_cast<std::uint32_t>(coordB);
  return static_cast<std::int32_t>(key);
}

// A LEAD occurrence near the end of the image: a race index past the end
// means no civilization, a research index past the end no technology.
LeadRecord ReadLead(std::string_view image, Offset tag) {
  LeadRecord lead;
  lead.raceIndex = ReadInt32(image, tag + kLeadRaceIndex).value_or(-1);
  lead.researchTech = ReadInt32(image, tag + kLeadResearchTech).value_or(-1);
  return lead;
}

bool IsCityRecord(std::string_view image, Offset tag) { return BytesAre(image, tag + kCityMarkerOffset, kCityMarker); }

CityRecord ReadCity(std::string_view image, Offset tag) {
  // The marker at tag + 168 lies inside the image, so every integer field
  // below it does too; value_or only guards a caller that skipped the test.
  CityRecord city;
  city.locationKey =
      LocationKey(ReadInt16(image, tag + kCityCoordA).value_or(0), ReadInt16(image, tag + kCityCoordB).value_or(0));
  city.ownerSlot = ReadInt8(image, tag + kCityOwnerSlot).value_or(-1);
  city.productionStored = ReadInt32(image, tag + kCityProductionStored).value_or(0);
  city.projectIndex = ReadInt32(image, tag + kCityProjectIndex).value_or(0);
  city.projectKind = ReadInt32(image, tag + kCityProjectKind).value_or(0);
  city.name = FixedText(image, tag + kCityName, kCityNameWidth);
  return city;
}

std::optional<UnitRecord> ReadUnit(std::string_view image, Offset tag) {
  if (tag < 0 || static_cast<std::uint64_t>(tag) + kUnitRecordEnd > image.size()) return std::nullopt;
  UnitRecord unit;
  unit.locationKey = LocationKey(*ReadInt32(image, tag + kUnitCoordA), *ReadInt32(image, tag + kUnitCoordB));
  unit.ownerSlot = *ReadInt32(image, tag + kUnitOwnerSlot);
  unit.unitType = *ReadInt32(image, tag + kUnitType);
  unit.unitLevel = *ReadInt32(image, tag + kUnitLevel);
  return unit;
}

std::optional<Offset> FindBinf(std::string_view image, Offset cityTag) {
  return FindText(image, kBinfTag, cityTag + kCityName);
}

}  // namespace mirevane
