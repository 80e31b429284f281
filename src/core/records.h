// The saved-game records the viewer reads: LEAD, CITY, UNIT and a city's BINF
// block. A record is found by searching the image for its tag; its fields lie
// at fixed offsets from the tag's first byte. Integers are little-endian and
// signed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/image.h"
#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kLeadTag = "LEAD";
inline constexpr std::string_view kCityTag = "CITY";
inline constexpr std::string_view kUnitTag = "UNIT";
inline constexpr std::string_view kBinfTag = "BINF";
inline constexpr std::string_view kCityMarker = "CITY$";

// LEAD record
inline constexpr Offset kLeadRaceIndex = 12;      // int32, index into RaceTable; < 0: no civilization
inline constexpr Offset kLeadResearchTech = 232;  // int32, index into TechTable
// CITY record
inline constexpr Offset kCityCoordA = 12;            // int16
inline constexpr Offset kCityCoordB = 14;            // int16
inline constexpr Offset kCityOwnerSlot = 16;         // int8, leader slot of the owner
inline constexpr Offset kCityProductionStored = 44;  // int32
inline constexpr Offset kCityProjectIndex = 52;      // int32
inline constexpr Offset kCityProjectKind = 56;       // int32, 1: building, else unit type
inline constexpr Offset kCityMarkerOffset = 168;     // 5 bytes "CITY$"
inline constexpr Offset kCityName = 384;             // 28-byte name
inline constexpr std::int64_t kCityNameWidth = 28;
inline constexpr std::int32_t kProjectIsBuilding = 1;
// UNIT record
inline constexpr Offset kUnitCoordA = 12;     // int32
inline constexpr Offset kUnitCoordB = 16;     // int32
inline constexpr Offset kUnitOwnerSlot = 28;  // int32
inline constexpr Offset kUnitType = 40;       // int32, index into UnitTypeTable
inline constexpr Offset kUnitLevel = 44;      // int32, index into LevelMarkers
inline constexpr Offset kUnitRecordEnd = 48;  // one past the last byte read
// BINF block
inline constexpr Offset kBinfFirstEntry = 12;  // entry k at 12 + 12 k
inline constexpr Offset kBinfEntrySize = 12;
inline constexpr Offset kBinfBuiltYear = 0;  // int32 in an entry; < 0: year BC
inline constexpr Offset kBinfPresence = 4;   // int32 in an entry; > 0: built

// Only the first 32 LEAD occurrences are leader slots.
inline constexpr int kLeaderSlots = 32;

// (coordA << 16) + coordB in wrapping 32-bit arithmetic.
std::int32_t LocationKey(std::int32_t coordA, std::int32_t coordB);

struct LeadRecord {
  std::int32_t raceIndex = -1;     // -1 also when the field lies past the end
  std::int32_t researchTech = -1;  // -1 (no technology) when past the end
};

struct CityRecord {
  std::int32_t locationKey = 0;
  std::int32_t ownerSlot = 0;
  std::int32_t productionStored = 0;
  std::int32_t projectIndex = 0;
  std::int32_t projectKind = 0;
  Text name;
};

struct UnitRecord {
  std::int32_t locationKey = 0;
  std::int32_t ownerSlot = 0;
  std::int32_t unitType = 0;
  std::int32_t unitLevel = 0;
};

LeadRecord ReadLead(std::string_view image, Offset tag);
// Valid for a tag the CITY scan accepted: its marker lies inside the image, so
// every integer field before it does too.
CityRecord ReadCity(std::string_view image, Offset tag);
// None when the record runs past the end of the image: such a unit is not counted.
std::optional<UnitRecord> ReadUnit(std::string_view image, Offset tag);
// True when the CITY occurrence at `tag` carries the "CITY$" marker.
bool IsCityRecord(std::string_view image, Offset tag);

// The BINF block of the city whose tag is `cityTag`: the first "BINF" at or
// after its name field; none when there is no such text.
std::optional<Offset> FindBinf(std::string_view image, Offset cityTag);

// The scans. Each visits tag positions in increasing order.
// LEAD: every occurrence (next search from tag + 1), slots 0..31 only;
// visit(slot, tag).
template <class Visit>
void ScanLeads(std::string_view image, Visit&& visit) {
  std::optional<Offset> at = FindText(image, kLeadTag, 0);
  for (int slot = 0; at; ++slot) {
    visit(slot, *at);
    // No search after slot 31: it would run on to the end of the image for an
    // occurrence that is never read.
    if (slot + 1 == kLeaderSlots) break;
    at = FindText(image, kLeadTag, *at + 1);
  }
}

// CITY: occurrences with the "CITY$" marker (next search from tag + 4); visit(tag).
template <class Visit>
void ScanCities(std::string_view image, Visit&& visit) {
  for (std::optional<Offset> at = FindText(image, kCityTag, 0); at;
       at = FindText(image, kCityTag, *at + static_cast<Offset>(kCityTag.size()))) {
    if (IsCityRecord(image, *at)) visit(*at);
  }
}

// UNIT: every occurrence (next search from tag + 4) whose fields lie inside the
// image; visit(const UnitRecord&).
template <class Visit>
void ScanUnits(std::string_view image, Visit&& visit) {
  for (std::optional<Offset> at = FindText(image, kUnitTag, 0); at;
       at = FindText(image, kUnitTag, *at + static_cast<Offset>(kUnitTag.size()))) {
    if (std::optional<UnitRecord> unit = ReadUnit(image, *at)) visit(*unit);
  }
}

}  // namespace mirevane
