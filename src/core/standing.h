// A Conquests player's standing as its LEAD record holds it, and which
// technologies every player knows, from the bitmaps of the GAME record.
//
//   LEAD + 48, + 52   int32 each, the player's gold is their sum
//   LEAD + 140        int32 government, index into the rules' GOVT records
//   LEAD + 224        int32 era, index into the rules' ERAS records
//   LEAD + 232        int32 technology under research, -1: none
//   LEAD + 376        int32 units
//   LEAD + 384        int32 cities
//   WRLD + 8          int16 C, the number of continents (the first WRLD after GAME)
//   GAME + 856 + 4 C  one uint32 per TECH record of the rules, bit k: player k knows it
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/image.h"

namespace mirevane {

// Each field is none when it lies past the end of the image.
struct PlayerStanding {
  std::optional<std::int64_t> gold;
  std::optional<std::int32_t> government;
  std::optional<std::int32_t> era;
  std::optional<std::int32_t> researching;  // -1: none
  std::optional<std::int32_t> units;
  std::optional<std::int32_t> cities;
};

// The standing held by the Conquests LEAD record at `leadTag`.
PlayerStanding ReadPlayerStanding(std::string_view image, Offset leadTag);

// Entry t: the players who know technology t, bit k for player k. None when
// the game data holds no WRLD record, its continent count is negative, or the
// `techCount` bitmaps run past the WRLD tag (they lie inside the GAME record)
// or past the end of the image.
std::optional<std::vector<std::uint32_t>> ReadTechBitmaps(std::string_view image, Offset gameDataStart,
                                                          std::int64_t techCount);

}  // namespace mirevane
