#include "builder/game_builder.h"

#include <algorithm>

#include "core/records.h"
#include "core/rules.h"

namespace mirevane::build {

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

// Offset of "RACE_" in a race record's data; the name follows 72 bytes later.
constexpr Offset kRaceMarkInData = 8;

// Writes a section: tag, record count, then one record per entry, each an
// int32 data length and `dataLength` data bytes filled by `fill`.
template <class Entry, class Fill>
void Section(Bytes& out, std::string_view tag, const std::vector<Entry>& entries, std::int32_t dataLength,
             Fill fill) {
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
  return *this;
}
RulesBuilder& RulesBuilder::UnitType(Text name, std::int32_t cost) {
  unitTypes_.push_back({std::move(name), cost});
  return *this;
}
RulesBuilder& RulesBuilder::Tech(Text name) {
  techs_.push_back(std::move(name));
  return *this;
}
RulesBuilder& RulesBuilder::Race(Text name) {
  races_.push_back(std::move(name));
  return *this;
}
RulesBuilder& RulesBuilder::WithoutSection(std::string_view tag) {
  omitted_.emplace_back(tag);
  return *this;
}

Image RulesBuilder::Build() const {
  Bytes out;
  out.Append("BICX");
  out.Zeros(12);
  const auto wanted = [&](std::string_view tag) {
    return std::find(omitted_.begin(), omitted_.end(), tag) == omitted_.end();
  };
  if (wanted(kBuildingTag)) {
    Section(out, kBuildingTag, buildings_, kBuildingDataLength, [&](Offset data, const NamedCost& b) {
      out.Field(data + kBuildingNameOffset, b.name, kNameWidth);
      out.Int32(data + kBuildingCostOffset, b.cost);
    });
  }
  if (wanted(kUnitTypeTag)) {
    Section(out, kUnitTypeTag, unitTypes_, kUnitTypeDataLength, [&](Offset data, const NamedCost& u) {
      out.Field(data + kUnitTypeNameOffset, u.name, kNameWidth);
      out.Int32(data + kUnitTypeCostOffset, u.cost);
    });
  }
  if (wanted(kTechTag)) {
    Section(out, kTechTag, techs_, kTechDataLength,
            [&](Offset data, const Text& name) { out.Field(data + kTechNameOffset, name, kTechNameWidth); });
  }
  if (wanted(kRaceTag)) {
    Section(out, kRaceTag, races_, kRaceDataLength, [&](Offset data, const Text& name) {
      out.Field(data + kRaceMarkInData, "RACE_" + UpperText(name), kNameWidth);
      out.Field(data + kRaceMarkInData + kRaceNameAfterMark, name, kNameWidth);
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
  bytes_.Int32(tag + kLeadRaceIndex, lead.raceIndex);
  bytes_.Int32(tag + kLeadResearchTech, lead.researchTech);
  return *this;
}

SaveBuilder& SaveBuilder::AddCity(const City& city) {
  const Offset tag = bytes_.Zeros(kCityLength);
  bytes_.Field(tag, kCityTag, 4);
  bytes_.Int16(tag + kCityCoordA, city.coordA);
  bytes_.Int16(tag + kCityCoordB, city.coordB);
  bytes_.Int8(tag + kCityOwnerSlot, city.ownerSlot);
  bytes_.Int32(tag + kCityProductionStored, city.productionStored);
  bytes_.Int32(tag + kCityProjectIndex, city.projectIndex);
  bytes_.Int32(tag + kCityProjectKind, city.projectKind);
  if (city.withMarker) bytes_.Field(tag + kCityMarkerOffset, kCityMarker, 5);
  bytes_.Field(tag + kCityName, city.name, kCityNameWidth);
  if (city.withBinf) {
    const Offset binf = bytes_.Zeros(kBinfFirstEntry + kBinfEntrySize * static_cast<Offset>(city.buildings.size()));
    bytes_.Field(binf, kBinfTag, 4);
    for (std::size_t k = 0; k < city.buildings.size(); ++k) {
      const Offset entry = binf + kBinfFirstEntry + kBinfEntrySize * static_cast<Offset>(k);
      bytes_.Int32(entry + kBinfBuiltYear, city.buildings[k].builtYear);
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
  bytes_.Int32(tag + kUnitOwnerSlot, unit.ownerSlot);
  bytes_.Int32(tag + kUnitType, unit.unitType);
  bytes_.Int32(tag + kUnitLevel, unit.unitLevel);
  return *this;
}

SaveBuilder& SaveBuilder::AddRaw(std::string_view bytes) {
  bytes_.Append(bytes);
  return *this;
}

}  // namespace mirevane::build
