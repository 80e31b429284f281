// The rules tables: the names (and for buildings and unit types the costs)
// behind the numbers a saved game uses, read from the rules file civ3mod.bic.
//
// Rules file layout, as the viewer reads it. A section is found by the first
// occurrence of its tag anywhere in the file:
//   tag + 0   4 bytes  "BLDG", "PRTO", "TECH" or "RACE"
//   tag + 4   int32    record count
//   tag + 8            first record
// A record is an int32 data length followed by that many data bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kBuildingTag = "BLDG";
inline constexpr std::string_view kUnitTypeTag = "PRTO";
inline constexpr std::string_view kTechTag = "TECH";
inline constexpr std::string_view kRaceTag = "RACE";
inline constexpr std::string_view kRaceNameMark = "RACE_";

inline constexpr std::int64_t kSectionCountOffset = 4;  // int32 record count
inline constexpr std::int64_t kSectionFirstRecord = 8;  // first record
inline constexpr std::int64_t kRecordDataOffset = 4;    // data after the int32 length

inline constexpr std::int64_t kBuildingNameOffset = 64;   // 32-byte name in BLDG data
inline constexpr std::int64_t kBuildingCostOffset = 144;  // int32 cost in BLDG data
inline constexpr std::int64_t kUnitTypeNameOffset = 4;    // 32-byte name in PRTO data
inline constexpr std::int64_t kUnitTypeCostOffset = 80;   // int32 cost in PRTO data
inline constexpr std::int64_t kTechNameOffset = 0;        // 36-byte name in TECH data
inline constexpr std::int64_t kNameWidth = 32;
inline constexpr std::int64_t kTechNameWidth = 36;
inline constexpr std::int64_t kRaceNameAfterMark = 72;  // race name, 72 bytes after "RACE_"

struct RulesEntry {
  Text name;
  std::int32_t cost = 0;  // held as the file stores it; 0 for technologies and races
};

// One rules table. Entry i is the thing a saved game calls number i.
class RulesTable {
 public:
  std::int64_t Count() const { return static_cast<std::int64_t>(entries_.size()); }
  // Fail with "List index out of bounds (%d)" outside 0..Count()-1.
  const Text& Name(std::int64_t index) const { return At(index).name; }
  std::int32_t Cost(std::int64_t index) const { return At(index).cost; }
  bool Has(std::int64_t index) const { return index >= 0 && index < Count(); }

  void Clear() { entries_.clear(); }
  void Append(Text name, std::int32_t cost = 0) { entries_.push_back({std::move(name), cost}); }
  const std::vector<RulesEntry>& Entries() const { return entries_; }

 private:
  const RulesEntry& At(std::int64_t index) const;
  std::vector<RulesEntry> entries_;
};

struct RulesTables {
  RulesTable buildings;  // "BLDG"
  RulesTable unitTypes;  // "PRTO"
  RulesTable techs;      // "TECH"
  RulesTable races;      // "RACE"
};

// The four tables read from the whole rules file. Never fails.
RulesTables BuildRulesTables(std::string_view rulesImage);

}  // namespace mirevane
