// Builds rules files and saved games byte by byte, each record's fields placed
// at the offsets the viewer reads them from. Tests, the sample generator, the
// benchmarks and the fuzz seeds make their files with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/image.h"
#include "core/text.h"

namespace mirevane::build {

// A growing byte string with little-endian writes at any offset.
class Bytes {
 public:
  Offset Size() const { return static_cast<Offset>(bytes_.size()); }
  // Appends `count` zero bytes; returns the offset of the first.
  Offset Zeros(std::int64_t count);
  // Appends the text as it stands; returns its offset.
  Offset Append(std::string_view text);
  void Int32(Offset at, std::int32_t value);
  void Int16(Offset at, std::int16_t value);
  void Int8(Offset at, std::int8_t value);
  // Writes `text` into the `width`-byte field at `at` (NUL-filled, cut at width).
  void Field(Offset at, std::string_view text, std::int64_t width);
  const Image& Data() const { return bytes_; }

 private:
  void Grow(Offset end);
  Image bytes_;
};

// ---- Rules file ----------------------------------------------------------

// A Conquests technology's era and the technologies it needs.
struct TechLinkSpec {
  std::int32_t era = 0;
  std::array<std::int32_t, 4> prerequisites{-1, -1, -1, -1};  // -1: none
};

// A Conquests building's traits: its characteristics word (4: great wonder,
// 8: small wonder), the technology it needs and the one that makes it
// obsolete (-1: none).
struct BuildingTraitSpec {
  std::int32_t characteristics = 0;
  std::int32_t requiredTech = -1;
  std::int32_t obsoleteTech = -1;
};

struct NamedCost {
  Text name{};
  std::int32_t cost = 0;
};

// A rules file: "BICX" header, then the BLDG, PRTO, TECH and RACE sections
// in that order, each with its true record count.
class RulesBuilder {
 public:
  // Record data lengths; the game's own are longer, the viewer reads no further.
  static constexpr std::int32_t kBuildingDataLength = 180;    // name at 64, cost at 144
  static constexpr std::int32_t kUnitTypeDataLength = 100;    // name at 4, cost at 80
  static constexpr std::int32_t kTechDataLength = 60;         // name at 0, 36 bytes
  static constexpr std::int32_t kRaceDataLength = 160;        // "RACE_" at 8, name 72 after it
  static constexpr std::int32_t kLinkedTechDataLength = 104;  // era at 68, prerequisites at 84..96
  static constexpr std::int32_t kGovernmentDataLength = 120;  // name at 24, 64 bytes
  static constexpr std::int32_t kEraDataLength = 80;          // name at 0, 64 bytes
  static constexpr std::int32_t kTraitBuildingDataLength = 268;  // the game's: technologies at 216, 220, traits at 236

  RulesBuilder& Building(Text name, std::int32_t cost);
  // A building with its traits: once one is added, every BLDG record is
  // written kTraitBuildingDataLength long.
  RulesBuilder& Building(Text name, std::int32_t cost, const BuildingTraitSpec& traits);
  RulesBuilder& UnitType(Text name, std::int32_t cost);
  RulesBuilder& Tech(Text name);
  // A technology with its era and prerequisites: once one is added, every
  // TECH record is written kLinkedTechDataLength long.
  RulesBuilder& Tech(Text name, const TechLinkSpec& links);
  RulesBuilder& Race(Text name);
  // A difficulty level of a DIFF section (written only when a level is
  // given): its name and its production cost factor, in tenths.
  RulesBuilder& Difficulty(Text name, std::int32_t costFactor);
  // The header of the Conquests edition's rules: "VER#" with major version 12.
  RulesBuilder& ConquestsEdition();
  // A "VER#" header with this version (ConquestsEdition's is 12.8); the
  // sections are read as the Conquests edition's only for major version 12.
  RulesBuilder& FormatVersion(std::int32_t major, std::int32_t minor);
  // GOVT and ERAS sections, written only when they have records.
  RulesBuilder& Government(Text name);
  RulesBuilder& Era(Text name);
  // Leaves a section out altogether: no tag, no count.
  RulesBuilder& WithoutSection(std::string_view tag);
  Image Build() const;

 private:
  std::vector<NamedCost> buildings_, unitTypes_, difficulties_;
  bool versioned_ = false;
  std::int32_t major_ = 12, minor_ = 8;
  std::vector<Text> techs_, races_, governments_, eras_;
  std::vector<TechLinkSpec> techLinks_;
  bool linkedTechs_ = false;
  std::vector<BuildingTraitSpec> buildingTraits_;
  bool buildingTraitsWritten_ = false;
  std::vector<std::string> omitted_;
};

// ---- Saved game ----------------------------------------------------------

inline constexpr std::int32_t kLeaderSlots = 32;       // LEAD records the viewer reads
inline constexpr std::int32_t kProjectIsBuilding = 1;  // City::projectKind of a building

struct Lead {
  std::int32_t raceIndex = -1;     // index into RaceTable, < 0: no civilization
  std::int32_t researchTech = -1;  // index into TechTable
};

struct BuildingState {
  std::int32_t builtYear = 0;  // < 0: BC
  std::int32_t presence = 0;   // > 0: built
};

struct City {
  Text name{};
  std::int16_t coordA = 0;
  std::int16_t coordB = 0;
  std::int8_t ownerSlot = 0;
  std::int32_t productionStored = 0;
  std::int32_t projectIndex = 0;
  std::int32_t projectKind = 0;            // 1: building, else unit type
  bool withMarker = true;                  // "CITY$" at tag + 168
  bool withBinf = true;                    // a BINF block right after the record
  std::vector<BuildingState> buildings{};  // BINF entries 0, 1, ...
};

struct Unit {
  std::int32_t coordA = 0;
  std::int32_t coordB = 0;
  std::int32_t ownerSlot = 0;
  std::int32_t unitType = 0;
  std::int32_t unitLevel = 1;
};

// A saved game: "CIV3" header, then the records in the order they are added.
class SaveBuilder {
 public:
  static constexpr std::int64_t kHeaderLength = 32;
  static constexpr std::int64_t kLeadLength = 240;  // researchTech at 232
  static constexpr std::int64_t kCityLength = 420;  // name at 384, 28 bytes
  static constexpr std::int64_t kUnitLength = 52;   // unitLevel at 44
  // Bytes of a BINF block with `entries` entries: tag, 8 bytes, 12 per entry.
  static constexpr std::int64_t BinfLength(std::int64_t entries) { return 12 + 12 * entries; }

  SaveBuilder& AddLead(const Lead& lead);
  SaveBuilder& AddCity(const City& city);
  SaveBuilder& AddUnit(const Unit& unit);
  SaveBuilder& AddRaw(std::string_view bytes);
  // The offset the next record will start at.
  Offset Next() const { return bytes_.Size(); }
  Image Build() const { return bytes_.Data(); }

  SaveBuilder();

 private:
  Bytes bytes_;
};

}  // namespace mirevane::build
