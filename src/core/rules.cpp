#include "core/rules.h"

#include <optional>

#include "core/edition.h"
#include "core/error.h"
#include "core/image.h"

namespace mirevane {
namespace {

// Where a section's fields lie inside its record data.
struct SectionLayout {
  std::string_view tag;
  std::int64_t nameOffset;
  std::int64_t nameWidth;
  std::optional<std::int64_t> costOffset;  // none: the section has no cost
};

constexpr SectionLayout kBuildings{kBuildingTag, kBuildingNameOffset, kNameWidth, kBuildingCostOffset};
constexpr SectionLayout kUnitTypes{kUnitTypeTag, kUnitTypeNameOffset, kNameWidth, kUnitTypeCostOffset};
constexpr SectionLayout kTechs{kTechTag, kTechNameOffset, kTechNameWidth, std::nullopt};
constexpr SectionLayout kDifficulties{kDifficultyTag, kDifficultyNameOffset, kLongNameWidth, kDifficultyCostFactor};
constexpr SectionLayout kGovernments{kGovernmentTag, kGovernmentNameOffset, kLongNameWidth, std::nullopt};
constexpr SectionLayout kEras{kEraTag, kEraNameOffset, kLongNameWidth, std::nullopt};

// The record count of the section whose tag is at `tag`; 0 when it lies past the end.
std::int64_t RecordCount(std::string_view image, Offset tag) {
  return ReadInt32(image, tag + kSectionCountOffset).value_or(0);
}

// Reads the records of one fixed-layout section into `table`.
//
// A record ends its section, adding nothing, when its data length lies past
// the end of the image or is negative. The negative length is the important
// one: without it a count of 2^31 with a length of -4 would append one entry
// two billion times. A record whose data length runs past the end is still
// read, since its fields lie at fixed offsets whatever the length, and ends
// the section: there is no next record. Every record that is read moves at
// least 4 bytes on, so the work is bounded by the image size. A cost that lies
// past the end of the image reads as 0; names are cut at the end and are empty
// when they begin past it.
//
// The records are walked twice, first only to count them, so that the table
// takes its room once.
void ReadSection(std::string_view image, const SectionLayout& layout, RulesTable& table) {
  const std::optional<Offset> tag = FindText(image, layout.tag, 0);
  if (!tag) return;
  const std::int64_t count = RecordCount(image, *tag);
  const auto size = static_cast<Offset>(image.size());
  // Visits the data start of every record read.
  const auto walk = [&](const auto& visit) {
    Offset record = *tag + kSectionFirstRecord;
    for (std::int64_t i = 0; i < count; ++i) {
      const std::optional<std::int32_t> length = ReadInt32(image, record);
      if (!length || *length < 0) return;
      const Offset data = record + kRecordDataOffset;
      visit(data);
      if (*length > size - data) return;  // the data runs past the end: no next record
      record = data + *length;
    }
  };
  std::int64_t records = 0;
  walk([&](Offset) { ++records; });
  table.Reserve(table.Count() + records);
  walk([&](Offset data) {
    std::int32_t cost = 0;
    if (layout.costOffset) cost = ReadInt32(image, data + *layout.costOffset).value_or(0);
    table.Append(FixedText(image, data + layout.nameOffset, layout.nameWidth), cost);
  });
}

// Calls read(data) for every record of the section at `tag` whose data is at
// least `minLength` bytes, in order up to the first that is not: each call
// is given that much of the image, so a hostile section cannot make many.
template <class Read>
void ReadLongRecords(std::string_view image, std::string_view tag, std::int64_t minLength, Read read) {
  const std::optional<Offset> at = FindText(image, tag, 0);
  if (!at) return;
  const std::int64_t count = RecordCount(image, *at);
  const auto size = static_cast<Offset>(image.size());
  Offset record = *at + kSectionFirstRecord;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::optional<std::int32_t> length = ReadInt32(image, record);
    const Offset data = record + kRecordDataOffset;
    if (!length || *length < minLength || *length > size - data) return;
    read(data);
    record = data + *length;
  }
}

// The era and prerequisites of every TECH record long enough to hold them.
void ReadTechLinks(std::string_view image, std::vector<TechLinks>& links) {
  ReadLongRecords(image, kTechTag, kTechLinksEnd, [&](Offset data) {
    TechLinks entry;
    entry.era = ReadInt32(image, data + kTechEraOffset).value_or(-1);
    for (int k = 0; k < kTechPrerequisites; ++k) {
      entry.prerequisites[static_cast<std::size_t>(k)] =
          ReadInt32(image, data + kTechPrerequisitesOffset + 4 * k).value_or(-1);
    }
    links.push_back(entry);
  });
}

// The traits of every BLDG record long enough to hold them.
void ReadBuildingTraits(std::string_view image, std::vector<BuildingTraits>& traits) {
  ReadLongRecords(image, kBuildingTag, kBuildingTraitsEnd, [&](Offset data) {
    BuildingTraits entry;
    entry.characteristics = ReadInt32(image, data + kBuildingTraitsOffset).value_or(0);
    entry.requiredTech = ReadInt32(image, data + kBuildingRequiredTechOffset).value_or(-1);
    entry.obsoleteTech = ReadInt32(image, data + kBuildingObsoleteTechOffset).value_or(-1);
    traits.push_back(entry);
  });
}

// Race names are found by text: each race record holds "RACE_", and the name
// is the 32-byte field 72 bytes after it. Each further search starts at the
// previous name field, so a "RACE_" closer than 72 bytes after the previous
// one is never taken as the next race. Returns the marks, one per race found.
std::vector<Offset> RaceMarks(std::string_view image) {
  std::vector<Offset> marks;
  const std::optional<Offset> tag = FindText(image, kRaceTag, 0);
  if (!tag) return marks;
  const std::int64_t count = RecordCount(image, *tag);
  Offset search = *tag + 1;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::optional<Offset> mark = FindText(image, kRaceNameMark, search);
    if (!mark) break;
    marks.push_back(*mark);
    search = *mark + kRaceNameAfterMark;
  }
  return marks;
}

// The races' names, and their leaders' names, 56 bytes before "RACE_", where
// they lie after the tag.
void ReadRaces(std::string_view image, RulesTable& table, RulesTable& leaders) {
  const std::optional<Offset> tag = FindText(image, kRaceTag, 0);
  for (const Offset mark : RaceMarks(image)) {
    table.Append(FixedText(image, mark + kRaceNameAfterMark, kNameWidth));
    if (mark - kLeaderNameBeforeMark > *tag) leaders.Append(FixedText(image, mark - kLeaderNameBeforeMark, kNameWidth));
  }
}

// Each race's colour numbers, beside its name.
void ReadRaceColours(std::string_view image, std::vector<RulesTables::RaceColours>& colours) {
  for (const Offset mark : RaceMarks(image)) {
    colours.push_back({ReadInt32(image, mark + kRaceDefaultColourAfterMark).value_or(-1),
                       ReadInt32(image, mark + kRaceUniqueColourAfterMark).value_or(-1)});
  }
}

}  // namespace

const RulesTable::Entry& RulesTable::At(std::int64_t index) const {
  if (!Has(index)) FailListIndex(index, section_);
  return entries_[static_cast<std::size_t>(index)];
}

std::string_view RulesTable::Name(std::int64_t index) const {
  const Entry& entry = At(index);
  return std::string_view(names_).substr(NameStart(entry), entry.nameLength);
}

std::int32_t RulesTable::Cost(std::int64_t index) const { return At(index).cost; }

void RulesTable::Append(std::string_view name, std::int32_t cost) {
  std::size_t start = names_.size();
  if (!entries_.empty() && Name(Count() - 1) == name) {
    start = NameStart(entries_.back());
  } else {
    names_.append(name);
  }
  entries_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint8_t>(start >> 32),
                      static_cast<std::uint8_t>(name.size()), cost});
}

RulesTables BuildRulesTables(std::string_view rulesImage) {
  RulesTables tables;
  const bool conquests = DetectRulesEdition(rulesImage) == Edition::Conquests;
  ReadSection(rulesImage, kBuildings, tables.buildings);
  ReadSection(rulesImage, kUnitTypes, tables.unitTypes);
  // A technology's name field is 32 bytes in the Conquests edition's rules,
  // and other text follows it.
  SectionLayout techs = kTechs;
  if (conquests) techs.nameWidth = conquests::kTechNameWidth;
  ReadSection(rulesImage, techs, tables.techs);
  ReadRaces(rulesImage, tables.races, tables.leaders);
  if (conquests) {
    tables.unitTypes.SetShieldsPerCost(1);
    ReadSection(rulesImage, kDifficulties, tables.difficulties);
    ReadSection(rulesImage, kGovernments, tables.governments);
    ReadSection(rulesImage, kEras, tables.eras);
    ReadTechLinks(rulesImage, tables.techLinks);
    ReadBuildingTraits(rulesImage, tables.buildingTraits);
    ReadRaceColours(rulesImage, tables.raceColours);
  }
  return tables;
}

}  // namespace mirevane
