/*
 * Reads a player's figures from a LEAD record and the technology bitmaps from the game data,
 * directly out of the image bytes. Neither function keeps state: a standing may come back partly
 * filled, while the bitmaps come back whole or not at all.
 */
#include "core/standing.h"

#include <algorithm>

#include "core/edition.h"

namespace mirevane {

using namespace conquests;

PlayerStanding ReadPlayerStanding(std::string_view image, Offset leadTag) {
  PlayerStanding standing;
  const std::optional<std::int32_t> gold = ReadInt32(image, leadTag + kLeadGold);
  const std::optional<std::int32_t> goldMore = ReadInt32(image, leadTag + kLeadGoldMore);
  // Gold stays none unless both parts were read. Widening the first part makes the sum 64-bit, so
  // 2000000000 + 2000000000 gives 4000000000 instead of overflowing an int32.
  if (gold && goldMore) standing.gold = std::int64_t{*gold} + *goldMore;
  standing.government = ReadInt32(image, leadTag + kLeadGovernment);
  standing.era = ReadInt32(image, leadTag + kLeadEra);
  standing.researching = ReadInt32(image, leadTag + kLeadResearchTech);
  standing.units = ReadInt32(image, leadTag + kLeadUnits);
  standing.cities = ReadInt32(image, leadTag + kLeadCities);
  return standing;
}

std::optional<std::vector<std::uint32_t>> ReadTechBitmaps(std::string_view image, Offset gameDataStart,
                                                          std::int64_t techCount) {
  const std::optional<Offset> world = FindText(image, kWorldTag, gameDataStart);
  if (!world || techCount < 0) return std::nullopt;
  const std::optional<std::int16_t> continents = ReadInt16(image, *world + kWorldContinents);
  if (!continents || *continents < 0) return std::nullopt;
  // The continent count moves the bitmaps: by the layout in standing.h, 3 continents put them at
  // 856 + 4 * 3 = 868.
  const Offset start = gameDataStart + kGameTechBitmaps + kContinentSize * *continents;
  const auto size = static_cast<Offset>(image.size());
  // The bitmaps lie inside the GAME record, before WRLD; compared by division
  // so that a count from a hostile rules file cannot overflow.
  const Offset end = std::min(*world, size);
  // This bound is what lets the loop dereference each read unchecked.
  if (start > end || techCount > (end - start) / kTechBitmapSize) return std::nullopt;
  std::vector<std::uint32_t> bitmaps;
  bitmaps.reserve(static_cast<std::size_t>(techCount));
  for (std::int64_t t = 0; t < techCount; ++t) {
    bitmaps.push_back(static_cast<std::uint32_t>(*ReadInt32(image, start + kTechBitmapSize * t)));
  }
  return bitmaps;
}

}  // namespace mirevane
