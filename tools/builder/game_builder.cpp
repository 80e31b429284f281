#include "builder/game_builder.h"

#include <algorithm>

namespace mirevane::build {
namespace {

// The file formats as the builder writes them. The numbers are written out
// here rather than taken from the reader, so that the two check each other.

// Rules file: a section is its tag, an int32 record count, then records of an
// int32 data length followed by the data.
constexpr std::string_view kBuildingTag = "BLDG";
constexpr std::string_view kUnitTypeTag = "PRTO";
constexpr std::string_view kTechTag = "TECH";
constexpr std::string_view kRaceTag = "RACE";
constexpr Offset kBuildingName = 64;   // BLDG data: 32-byte name
constexpr Offset kBuildingCost = 144;  // BLDG data: int32 cost
constexpr Offset kBuildingRequiredTech = 216;  // Conquests BLDG data: int32 technology needed
constexpr Offset kBuildingObsoleteTech = 220;  // Conquests BLDG data: int32 technology making it obsolete
constexpr Offset kBuildingTraits = 236;        // Conquests BLDG data: int32 characteristics
constexpr Offset kUnitTypeName = 4;    // PRTO data: 32-byte name
constexpr Offset kUnitTypeCost = 80;   // PRTO data: int32 cost
constexpr Offset kTechName = 0;        // TECH data: 36-byte name
constexpr Offset kTechEra = 68;        // Conquests TECH data: int32 era
constexpr Offset kTechNeeds = 84;      // Conquests TECH data: four int32 prerequisites
constexpr std::string_view kGovernmentTag = "GOVT";
constexpr Offset kGovernmentName = 24;  // GOVT data: 64-byte name
constexpr std::string_view kEraTag = "ERAS";
constexpr Offset kEraName = 0;  // ERAS data: 64-byte name
constexpr std::int64_t kLongNameWidth = 64;
constexpr Offset kRaceMark = 8;       // RACE data: "RACE_" and the upper-cased name
constexpr Offset kRaceName = 8 + 72;  // RACE data: 32-byte name, 72 bytes after "RACE_"
constexpr std::int64_t kNameWidth = 32;
constexpr std::int64_t kTechNameWidth = 36;

// Saved game: records found by their tags, fields at offsets from the tag.
constexpr std::string_view kLeadTag = "LEAD";
constexpr Offset kLeadRace = 12;       // int32 race index
constexpr Offset kLeadResearch = 232;  // int32 technology under research
constexpr std::string_view kCityTag = "CITY";
constexpr Offset kCityCoordA = 12;       // int16
constexpr Offset kCityCoordB = 14;       // int16
constexpr Offset kCityOwner = 16;        // int8 leader slot
constexpr Offset kCityStored = 44;       // int32 production stored
constexpr Offset kCityProject = 52;      // int32 building or unit type
constexpr Offset kCityProjectKind = 56;  // int32, 1: building
constexpr Offset kCityMarker = 168;      // "CITY$"
constexpr Offset kCityName = 384;        // 28-byte name
constexpr std::int64_t kCityNameWidth = 28;
constexpr std::string_view kBinfTag = "BINF";
constexpr Offset kBinfFirstEntry = 12;  // entry k at 12 + 12 k
constexpr Offset kBinfEntrySize = 12;
constexpr Offset kBinfYear = 0;      // int32 in an entry
constexpr Offset kBinfPresence = 4;  // int32 in an entry
constexpr std::string_view kUnitTag = "UNIT";
constexpr Offset kUnitCoordA = 12;  // int32
constexpr Offset kUnitCoordB = 16;  // int32
constexpr Offset kUnitOwner = 28;   // int32 leader slot
constexpr Offset kUnitType = 40;    // int32 unit type
constexpr Offset kUnitLevel = 44;   // int32 experience level

}  // namespace

void Bytes::Grow(Offset end) {
  if (end > Size()) bytes_.resize(static_cast<std::size_t>(end), '\0');
}

Offset Bytes::Zeros(std::int64_t count) {
  const Offset at = Size();
  Grow(at + count);
  return at;
}

Offset Bytes::Append(std::string_view text) {
  const Offset at = Size();
  bytes_.append(text);
  return at;
}

void Bytes::Int32(Offset at, std::int32_t value) {
  Grow(at + 4);
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[static_cast<std::size_t>(at + i)] = static_cast<char>(bits >> (8 * i));
}

void Bytes::Int16(Offset at, std::int16_t value) {
  Grow(at + 2);
  const auto bits = static_cast<std::uint16_t>(value);
  bytes_[static_cast<std::size_t>(at)] = static_cast<char>(bits & 0xFF);
  bytes_[static_cast<std::size_t>(at + 1)] = static_cast<char>(bits >> 8);
}

void Bytes::Int8(Offset at, std::int8_t value) {
  Grow(at + 1);
  bytes_[static_cast<std::size_t>(at)] = static_cast<char>(value);
}

void Bytes::Field(Offset at, std::string_view text, std::int64_t width) {
  Grow(at + width);
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
  std::copy_n(text.data(), n, bytes_.begin() + at);
  std::fill(bytes_.begin() + at + static_cast<Offset>(n), bytes_.begin() + at + width, '\0');
}

// ---- Rules file ----------------------------------------------------------

namespace {

// Writes a section: tag, record count, then one record per entry, each an
// int32 data length and `dataLength` data bytes filled by `fill`.
template <class Entry, class Fill>
void Section(Bytes& out, std::string_view tag, const std::vector<Entry>& entries, std::int32_t dataLength, Fill fill) {
  out.Append(tag);
  out.Int32(out.Zeros(4), static_cast<std::int32_t>(entries.size()));
  for (const Entry& entry : entries) {
    out.Int32(out.Zeros(4), dataLength);
    fill(out.Zeros(dataLength), entry);
  }
}

}  // namespace

RulesBuilder& RulesBuilder::Building(Text name, std::int32_t cost) {
  buildings_.push_back({std::move(name), cost});
  buildingTraits_.emplace_back();
  return *this;
}
RulesBuilder& RulesBuilder::Building(Text name, std::int32_t cost, const BuildingTraitSpec& traits) {
  buildings_.push_back({std::move(name), cost});
  buildingTraits_.push_back(traits);
  buildingTraitsWritten_ = true;
  return *this;
}
RulesBuilder& RulesBuilder::UnitType(Text name, std::int32_t cost) {
  unitTypes_.push_back({std::move(name), cost});
  return *this;
}
RulesBuilder& RulesBuilder::Tech(Text name) {
  techs_.push_back(std::move(name));
  techLinks_.emplace_back();
  return *this;
}
RulesBuilder& RulesBuilder::Tech(Text name, const TechLinkSpec& links) {
  techs_.push_back(std::move(name));
  techLinks_.push_back(links);
  linkedTechs_ = true;
  return *this;
}
RulesBuilder& RulesBuilder::Government(Text name) {
  governments_.push_back(std::move(name));
  return *this;
}
RulesBuilder& RulesBuilder::Era(Text name) {
  eras_.push_back(std::move(name));
  return *this;
}
RulesBuilder& RulesBuilder::Race(Text name) {
  races_.push_back(std::move(name));
  return *this;
}
RulesBuilder& RulesBuilder::Difficulty(Text name, std::int32_t costFactor) {
  difficulties_.push_back({std::move(name), costFactor});
  return *this;
}
RulesBuilder& RulesBuilder::ConquestsEdition() { return FormatVersion(12, 8); }
RulesBuilder& RulesBuilder::FormatVersion(std::int32_t major, std::int32_t minor) {
  versioned_ = true;
  major_ = major;
  minor_ = minor;
  return *this;
}
RulesBuilder& RulesBuilder::WithoutSection(std::string_view tag) {
  omitted_.emplace_back(tag);
  return *this;
}

Image RulesBuilder::Build() const {
  Bytes out;
  out.Append("BICX");
  if (versioned_) {
    out.Append("VER#");            // + 4: version section
    out.Int32(out.Zeros(4), 1);    // + 8: one record
    out.Int32(out.Zeros(4), 720);  // + 12: its length
    out.Zeros(8);
    out.Int32(out.Zeros(4), major_);  // + 24: major version
    out.Int32(out.Zeros(4), minor_);  // + 28: minor version
  } else {
    out.Zeros(12);
  }
  const auto wanted = [&](std::string_view tag) {
    return std::find(omitted_.begin(), omitted_.end(), tag) == omitted_.end();
  };
  if (wanted(kBuildingTag)) {
    std::size_t next = 0;
    const std::int32_t length = buildingTraitsWritten_ ? kTraitBuildingDataLength : kBuildingDataLength;
    Section(out, kBuildingTag, buildings_, length, [&](Offset data, const NamedCost& b) {
      out.Field(data + kBuildingName, b.name, kNameWidth);
      out.Int32(data + kBuildingCost, b.cost);
      const BuildingTraitSpec& traits = buildingTraits_[next++];
      if (!buildingTraitsWritten_) return;
      out.Int32(data + kBuildingRequiredTech, traits.requiredTech);
      out.Int32(data + kBuildingObsoleteTech, traits.obsoleteTech);
      out.Int32(data + kBuildingTraits, traits.characteristics);
    });
  }
  if (wanted(kUnitTypeTag)) {
    Section(out, kUnitTypeTag, unitTypes_, kUnitTypeDataLength, [&](Offset data, const NamedCost& u) {
      out.Field(data + kUnitTypeName, u.name, kNameWidth);
      out.Int32(data + kUnitTypeCost, u.cost);
    });
  }
  if (wanted(kTechTag)) {
    std::size_t next = 0;
    Section(out, kTechTag, techs_, linkedTechs_ ? kLinkedTechDataLength : kTechDataLength,
            [&](Offset data, const Text& name) {
              out.Field(data + kTechName, name, kTechNameWidth);
              if (!linkedTechs_) return;
              const TechLinkSpec& links = techLinks_[next++];
              out.Int32(data + kTechEra, links.era);
              for (std::size_t k = 0; k < links.prerequisites.size(); ++k) {
                out.Int32(data + kTechNeeds + 4 * static_cast<Offset>(k), links.prerequisites[k]);
              }
            });
  }
  if (!governments_.empty()) {
    Section(out, kGovernmentTag, governments_, kGovernmentDataLength,
            [&](Offset data, const Text& name) { out.Field(data + kGovernmentName, name, kLongNameWidth); });
  }
  if (!eras_.empty()) {
    Section(out, kEraTag, eras_, kEraDataLength,
            [&](Offset data, const Text& name) { out.Field(data + kEraName, name, kLongNameWidth); });
  }
  if (wanted(kRaceTag)) {
    Section(out, kRaceTag, races_, kRaceDataLength, [&](Offset data, const Text& name) {
      out.Field(data + kRaceMark, "RACE_" + UpperBytes(name), kNameWidth);
      out.Field(data + kRaceName, name, kNameWidth);
    });
  }
  if (!difficulties_.empty()) {
    Section(out, "DIFF", difficulties_, 128, [&](Offset data, const NamedCost& d) {
      out.Field(data, d.name, 64);    // name
      out.Int32(data + 100, d.cost);  // production cost factor
    });
  }
  out.Append("GAME");
  return out.Data();
}

// ---- Saved game ----------------------------------------------------------

SaveBuilder::SaveBuilder() {
  bytes_.Append("CIV3");
  bytes_.Zeros(kHeaderLength - 4);
}

SaveBuilder& SaveBuilder::AddLead(const Lead& lead) {
  const Offset tag = bytes_.Zeros(kLeadLength);
  bytes_.Field(tag, kLeadTag, 4);
  bytes_.Int32(tag + kLeadRace, lead.raceIndex);
  bytes_.Int32(tag + kLeadResearch, lead.researchTech);
  return *this;
}

SaveBuilder& SaveBuilder::AddCity(const City& city) {
  const Offset tag = bytes_.Zeros(kCityLength);
  bytes_.Field(tag, kCityTag, 4);
  bytes_.Int16(tag + kCityCoordA, city.coordA);
  bytes_.Int16(tag + kCityCoordB, city.coordB);
  bytes_.Int8(tag + kCityOwner, city.ownerSlot);
  bytes_.Int32(tag + kCityStored, city.productionStored);
  bytes_.Int32(tag + kCityProject, city.projectIndex);
  bytes_.Int32(tag + kCityProjectKind, city.projectKind);
  if (city.withMarker) bytes_.Field(tag + kCityMarker, "CITY$", 5);
  bytes_.Field(tag + kCityName, city.name, kCityNameWidth);
  if (city.withBinf) {
    const Offset binf = bytes_.Zeros(BinfLength(static_cast<Offset>(city.buildings.size())));
    bytes_.Field(binf, kBinfTag, 4);
    for (std::size_t k = 0; k < city.buildings.size(); ++k) {
      const Offset entry = binf + kBinfFirstEntry + kBinfEntrySize * static_cast<Offset>(k);
      bytes_.Int32(entry + kBinfYear, city.buildings[k].builtYear);
      bytes_.Int32(entry + kBinfPresence, city.buildings[k].presence);
    }
  }
  return *this;
}

SaveBuilder& SaveBuilder::AddUnit(const Unit& unit) {
  const Offset tag = bytes_.Zeros(kUnitLength);
  bytes_.Field(tag, kUnitTag, 4);
  bytes_.Int32(tag + kUnitCoordA, unit.coordA);
  bytes_.Int32(tag + kUnitCoordB, unit.coordB);
  bytes_.Int32(tag + kUnitOwner, unit.ownerSlot);
  bytes_.Int32(tag + kUnitType, unit.unitType);
  bytes_.Int32(tag + kUnitLevel, unit.unitLevel);
  return *this;
}

SaveBuilder& SaveBuilder::AddRaw(std::string_view bytes) {
  bytes_.Append(bytes);
  return *this;
}

}  // namespace mirevane::build
