#include "core/relations.h"

#include "core/edition.h"

namespace mirevane {

using namespace conquests;

namespace {

constexpr Offset kInt32Size = 4;

// Entry k of the uint8 array at `array`, for a record known to hold it.
bool ByteSet(std::string_view image, Offset array, int k) { return ReadInt8(image, array + k).value_or(0) != 0; }

std::int32_t Int32At(std::string_view image, Offset array, int k) {
  return ReadInt32(image, array + kInt32Size * k).value_or(0);
}

}  // namespace

std::optional<PlayerRelations> ReadPlayerRelations(std::string_view image, Offset leadTag) {
  // The embargoes are the last of the arrays: when their last entry is in
  // the image, every other entry is too.
  if (!ReadInt32(image, leadTag + kLeadEmbargoes + kInt32Size * (kLeaderSlots - 1))) return std::nullopt;
  PlayerRelations relations;
  for (int k = 0; k < kLeaderSlots; ++k) {
    const auto entry = static_cast<std::size_t>(k);
    relations.atWar[entry] = ByteSet(image, leadTag + kLeadAtWar, k);
    relations.embassy[entry] = ByteSet(image, leadTag + kLeadEmbassies, k);
    relations.goldPaid[entry] = Int32At(image, leadTag + kLeadGoldPaid, k);
    relations.met[entry] = (Int32At(image, leadTag + kLeadContact, k) & kContactMet) != 0;
    const std::int32_t treaties = Int32At(image, leadTag + kLeadTreaties, k);
    relations.peace[entry] = (treaties & kTreatyPeace) != 0;
    relations.rightOfPassage[entry] = (treaties & kTreatyRightOfPassage) != 0;
    relations.mutualProtection[entry] = (treaties & kTreatyMutualProtection) != 0;
    relations.alliedAgainst[entry] = static_cast<std::uint32_t>(Int32At(image, leadTag + kLeadAlliances, k));
    relations.embargo[entry] = Int32At(image, leadTag + kLeadEmbargoes, k) != 0;
  }
  return relations;
}

}  // namespace mirevane
