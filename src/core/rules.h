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

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kBuildingTag = "BLDG";
inline constexpr std::string_view kUnitTypeTag = "PRTO";
inline constexpr std::string_view kTechTag = "TECH";
inline constexpr std::string_view kRaceTag = "RACE";
inline constexpr std::string_view kRaceNameMark = "RACE_";
inline constexpr std::string_view kDifficultyTag = "DIFF";
inline constexpr std::string_view kGovernmentTag = "GOVT";
inline constexpr std::string_view kEraTag = "ERAS";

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
inline constexpr std::int64_t kRaceNameAfterMark = 72;     // race name, 72 bytes after "RACE_"
inline constexpr std::int64_t kLeaderNameBeforeMark = 56;  // leader's name, 56 bytes before "RACE_"
// Conquests RACE data: the civilization's colour numbers, after its names and
// its eight era file names: the default one, and the one it takes when
// another civilization of the game has that.
inline constexpr std::int64_t kRaceDefaultColourAfterMark = 2260;  // int32
inline constexpr std::int64_t kRaceUniqueColourAfterMark = 2264;   // int32
inline constexpr std::int64_t kDifficultyNameOffset = 0;           // 64-byte name in DIFF data
inline constexpr std::int64_t kDifficultyCostFactor = 100;         // int32 in DIFF data: AI production cost factor
inline constexpr std::int64_t kGovernmentNameOffset = 24;          // 64-byte name in GOVT data
inline constexpr std::int64_t kEraNameOffset = 0;                  // 64-byte name in ERAS data
inline constexpr std::int64_t kLongNameWidth = 64;
// Conquests TECH data: the technology's era and the technologies it needs.
inline constexpr std::int64_t kTechEraOffset = 68;            // int32, index into ERAS
inline constexpr std::int64_t kTechPrerequisitesOffset = 84;  // four int32, -1: none
inline constexpr int kTechPrerequisites = 4;
inline constexpr std::int64_t kTechLinksEnd = kTechPrerequisitesOffset + 4 * kTechPrerequisites;
// Conquests BLDG data: the technology a building needs and the one that makes
// it obsolete (TECH indices, -1: none), and its characteristics word.
inline constexpr std::int64_t kBuildingRequiredTechOffset = 216;  // int32
inline constexpr std::int64_t kBuildingObsoleteTechOffset = 220;  // int32
inline constexpr std::int64_t kBuildingTraitsOffset = 236;        // int32, bits below
inline constexpr std::int64_t kBuildingTraitsEnd = kBuildingTraitsOffset + 4;
inline constexpr std::int32_t kGreatWonderBit = 0x4;
inline constexpr std::int32_t kSmallWonderBit = 0x8;

// One rules table. Entry i is the thing a saved game calls number i.
//
// A hostile file may hold one record every 4 bytes, so an entry takes 12
// bytes: its name lies in one buffer the table's names share, and a name
// equal to the one before it is kept once.
class RulesTable {
 public:
  // `section`: the tag of the rules section the table is read from, which a
  // failed lookup names.
  RulesTable() = default;
  explicit RulesTable(std::string_view section) : section_(section) {}

  std::int64_t Count() const { return static_cast<std::int64_t>(entries_.size()); }
  // Fail with "List index out of bounds (%d)" outside 0..Count()-1.
  std::string_view Name(std::int64_t index) const;
  // As the file stores it; a difficulty level's production cost factor; 0
  // for technologies, races, governments and eras.
  std::int32_t Cost(std::int64_t index) const;
  bool Has(std::int64_t index) const { return index >= 0 && index < Count(); }
  // The tag of the section it is read from; empty for a table made otherwise.
  std::string_view Section() const { return section_; }
  // The shields one unit of Cost stands for: 10, but 1 for the unit types of
  // the Conquests edition's rules, which store their costs in shields.
  std::int32_t ShieldsPerCost() const { return shieldsPerCost_; }
  void SetShieldsPerCost(std::int32_t shields) { shieldsPerCost_ = shields; }

  void Clear() { *this = RulesTable{section_}; }
  // Room for `count` entries in all, so that a large table grows only once.
  void Reserve(std::int64_t count) { entries_.reserve(static_cast<std::size_t>(count)); }
  void Append(std::string_view name, std::int32_t cost = 0);

 private:
  struct Entry {
    std::uint32_t nameStartLow = 0;  // the name's first byte in names_: low 32 bits,
    std::uint8_t nameStartHigh = 0;  // and the bits above them
    std::uint8_t nameLength = 0;     // at most kTechNameWidth
    std::int32_t cost = 0;
  };
  static std::size_t NameStart(const Entry& entry) {
    return (std::size_t{entry.nameStartHigh} << 32) | entry.nameStartLow;
  }
  const Entry& At(std::int64_t index) const;

  std::string names_;
  std::vector<Entry> entries_;
  std::int32_t shieldsPerCost_ = 10;
  std::string_view section_;
};

// What the Conquests edition's rules say of one technology besides its name.
struct TechLinks {
  std::int32_t era = -1;                                                       // index into the eras table
  std::array<std::int32_t, kTechPrerequisites> prerequisites{-1, -1, -1, -1};  // -1: none
};

// What the Conquests edition's rules say of one building besides its name and
// cost: whether it is a wonder, and its technologies.
struct BuildingTraits {
  std::int32_t characteristics = 0;  // kGreatWonderBit, kSmallWonderBit, ...
  std::int32_t requiredTech = -1;    // index into the technologies; -1: none
  std::int32_t obsoleteTech = -1;    // the same

  bool GreatWonder() const { return (characteristics & kGreatWonderBit) != 0; }
  bool SmallWonder() const { return (characteristics & kSmallWonderBit) != 0; }
};

struct RulesTables {
  RulesTable buildings{kBuildingTag};
  RulesTable unitTypes{kUnitTypeTag};
  RulesTable techs{kTechTag};
  RulesTable races{kRaceTag};
  // The races' leaders, read only to judge the code page of the game's
  // names (core/game_code_page.h); no report shows them.
  RulesTable leaders;
  // Read for the Conquests edition's games only; the original edition's
  // reports never look at them.
  RulesTable difficulties{kDifficultyTag};  // with the cost factor as cost
  RulesTable governments{kGovernmentTag};
  RulesTable eras{kEraTag};
  // Entry i: technology i's era and prerequisites. It stops at the first TECH
  // record too short to hold them, so it may be shorter than `techs`.
  std::vector<TechLinks> techLinks;
  // Entry i: race i's colour numbers (Conquests); -1 where its record ends
  // before them.
  struct RaceColours {
    std::int32_t usual = -1;
    std::int32_t unique = -1;
  };
  std::vector<RaceColours> raceColours;
  // Entry i: building i's traits, read as techLinks are: it stops at the
  // first BLDG record too short to hold them.
  std::vector<BuildingTraits> buildingTraits;

  // Building i's traits; a building past the entries is no wonder.
  BuildingTraits TraitsOf(std::int64_t building) const {
    if (building < 0 || static_cast<std::size_t>(building) >= buildingTraits.size()) return {};
    return buildingTraits[static_cast<std::size_t>(building)];
  }
};

// The four tables read from the whole rules file. Never fails.
RulesTables BuildRulesTables(std::string_view rulesImage);

}  // namespace mirevane
