/*
 * Reads city ids and rates, the holders of great wonders and one player's small wonders from a
 * save's image. Great wonders sit at an offset computed from the continent and technology counts,
 * while small wonders are reached only by walking the variable-length deal lists behind the LEAD
 * record. Both readers first measure the counts against the room left and then read the arrays
 * without further tests. A failed check gives none for the whole result, not a shorter list.
 */
#include "core/wonders.h"

#include <algorithm>

#include "core/edition.h"

namespace mirevane {

using namespace conquests;

std::optional<std::int32_t> ReadCityId(std::string_view image, Offset cityTag) {
  return ReadInt32(image, cityTag + kCityId);
}

std::optional<CityRate> ReadCityRate(std::string_view image, Offset cityTag) {
  const std::optional<std::int32_t> shields = ReadInt32(image, cityTag + kCityShieldsPerTurn);
  const std::optional<std::int32_t> waste = ReadInt32(image, cityTag + kCityWaste);
  // Both fields are required, since a missing waste taken as 0 would overstate the net shields.
  if (!shields || !waste) return std::nullopt;
  return CityRate{*shields, *waste};
}

std::optional<WonderHolders> ReadWonderHolders(std::string_view image, Offset gameDataStart, std::int64_t techCount,
                                               std::int64_t buildingCount) {
  const std::optional<Offset> world = FindText(image, kWorldTag, gameDataStart);
  if (!world || techCount < 0 || buildingCount < 0) return std::nullopt;
  const std::optional<std::int16_t> continents = ReadInt16(image, *world + kWorldContinents);
  if (!continents || *continents < 0) return std::nullopt;
  const Offset bitmaps = gameDataStart + kGameTechBitmaps + kContinentSize * *continents;
  const Offset end = std::min(*world, static_cast<Offset>(image.size()));
  // Compared by division, so that counts from hostile rules cannot overflow:
  // 4 bytes a technology, then 5 bytes a building.
  if (bitmaps > end || techCount > (end - bitmaps) / kTechBitmapSize) return std::nullopt;
  // With 2 continents, 80 technologies and 70 buildings, the bitmaps start at 856 + 8 = 864, the
  // city ids at 864 + 320 = 1184 and the built flags at 1184 + 280 = 1464.
  const Offset cities = bitmaps + kTechBitmapSize * techCount;
  if (buildingCount > (end - cities) / 5) return std::nullopt;
  const Offset everBuilt = cities + 4 * buildingCount;
  WonderHolders holders;
  holders.city.reserve(static_cast<std::size_t>(buildingCount));
  holders.everBuilt.reserve(static_cast<std::size_t>(buildingCount));
  for (std::int64_t k = 0; k < buildingCount; ++k) {
    holders.city.push_back(*ReadInt32(image, cities + 4 * k));
    holders.everBuilt.push_back(*ReadInt8(image, everBuilt + k) != 0);
  }
  return holders;
}

std::optional<std::vector<std::int32_t>> ReadSmallWonderCities(std::string_view image, Offset leadTag, Offset end,
                                                               std::int64_t buildingCount) {
  // Clamped to the image, so the checks below hold for both limits.
  end = std::min(end, static_cast<Offset>(image.size()));
  if (buildingCount < 0 || leadTag < 0) return std::nullopt;
  Offset at = leadTag + kRecordData + kLeadLength;
  // Each list moves on by at least 4 bytes and must end before `end`.
  for (int list = 0; list < kDealLists; ++list) {
    const std::optional<std::int32_t> count = ReadInt32(image, at);
    // ReadInt32 knows only the image's end, so the count field is also held against `end`. That
    // test comes before the division, which needs the room left to be zero or more.
    if (!count || *count < 0 || at + 4 > end || *count > (end - at - 4) / kDealEntrySize) return std::nullopt;
    // An empty list takes 4 bytes, one with 2 entries 4 + 24 = 28.
    at += 4 + kDealEntrySize * *count;
  }
  // Three int16 entries and one int32: 10 bytes a building.
  const Offset perBuilding = 2 * kPlayerInt16Arrays + 4;
  if (at > end || buildingCount > (end - at) / perBuilding) return std::nullopt;
  // Skips the three int16 arrays; for 70 buildings that is 420 bytes.
  const Offset cities = at + 2 * kPlayerInt16Arrays * buildingCount;
  std::vector<std::int32_t> held;
  held.reserve(static_cast<std::size_t>(buildingCount));
  for (std::int64_t k = 0; k < buildingCount; ++k) held.push_back(*ReadInt32(image, cities + 4 * k));
  return held;
}

}  // namespace mirevane
