// Where a Conquests save keeps its wonders, and how fast a city works.
//
//   GAME + 856 + 4 C + 4 T   after the T technology bitmaps (core/standing.h):
//                            one int32 per building of the rules, the id of
//                            the city that holds that great wonder (-1: none),
//                            then one byte per building, not 0 when the
//                            wonder was ever built
//   CITY + 8                 int32, the city's id
//   CITY + 364               int32, shields a turn before waste
//   CITY + 496               int32, shields a turn lost to waste
//   after a player's LEAD record (8 + 5532 bytes): 32 deal lists, each an
//                            int32 count n and n entries of 12 bytes; then,
//                            for a player with a race, three int16 arrays of
//                            one entry per building, and an int32 array of
//                            one city id per building: the city holding that
//                            small wonder (-1: none)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/image.h"

namespace mirevane {

inline constexpr std::int32_t kNoCity = -1;
inline constexpr int kDealLists = 32;
inline constexpr Offset kDealEntrySize = 12;
inline constexpr int kPlayerInt16Arrays = 3;

// A city's production a turn.
struct CityRate {
  std::int32_t shields = 0;  // before waste
  std::int32_t waste = 0;

  // Shields a turn that reach the project, in wrapping 32-bit arithmetic.
  std::int32_t Net() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(shields) - static_cast<std::uint32_t>(waste));
  }
  bool operator==(const CityRate&) const = default;
};

// The id of the Conquests CITY record at `cityTag`; none past the end.
std::optional<std::int32_t> ReadCityId(std::string_view image, Offset cityTag);
// Its rate; none when a field lies past the end of the image.
std::optional<CityRate> ReadCityRate(std::string_view image, Offset cityTag);

// The great wonders' cities and whether each was ever built; entry k for
// building k of the rules.
struct WonderHolders {
  std::vector<std::int32_t> city;  // kNoCity: none
  std::vector<bool> everBuilt;
};

// None when the game data holds no WRLD record or the arrays for
// `buildingCount` buildings after `techCount` bitmaps run past the WRLD tag
// (they lie inside the GAME record) or past the end of the image.
std::optional<WonderHolders> ReadWonderHolders(std::string_view image, Offset gameDataStart, std::int64_t techCount,
                                               std::int64_t buildingCount);

// Entry k: the city holding small wonder k for the player whose LEAD record
// is at `leadTag`. None when the deal lists or the arrays run past `end` (the
// next player's LEAD, or the end of the image) or a count is negative.
std::optional<std::vector<std::int32_t>> ReadSmallWonderCities(std::string_view image, Offset leadTag, Offset end,
                                                               std::int64_t buildingCount);

}  // namespace mirevane
