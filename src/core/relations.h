// What a Conquests player's LEAD record says of its dealings with each other
// player: one entry per player slot k in each array (see core/edition.h).
//
//   LEAD + 3356   uint8[32]  at war with k (both records of a pair hold it)
//   LEAD + 3388   uint8[32]  this player has an embassy with k (one-sided)
//   LEAD + 3612   int32[32]  gold per turn this player pays k
//   LEAD + 3740   int32[32]  bit 0: has met k
//   LEAD + 3868   int32[32]  treaties with k: bit 0 peace, bit 1 right of
//                            passage, bit 2 mutual protection
//   LEAD + 3996   int32[32]  bit j: allied with player j against k
//   LEAD + 4124   int32[32]  nonzero: a trade embargo against k
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/image.h"
#include "core/records.h"

namespace mirevane {

struct PlayerRelations {
  std::array<bool, kLeaderSlots> atWar{};
  std::array<bool, kLeaderSlots> embassy{};
  std::array<std::int32_t, kLeaderSlots> goldPaid{};
  std::array<bool, kLeaderSlots> met{};
  std::array<bool, kLeaderSlots> peace{};
  std::array<bool, kLeaderSlots> rightOfPassage{};
  std::array<bool, kLeaderSlots> mutualProtection{};
  std::array<std::uint32_t, kLeaderSlots> alliedAgainst{};  // entry k, bit j: allied with j against k
  std::array<bool, kLeaderSlots> embargo{};
};

// The relations held by the Conquests LEAD record at `leadTag`; none when
// the arrays run past the end of the image.
std::optional<PlayerRelations> ReadPlayerRelations(std::string_view image, Offset leadTag);

}  // namespace mirevane
