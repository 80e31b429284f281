// The reports of lines as entries: what each line of a report stands for, with
// its parts apart (names, numbers, kinds), in the order the report shows
// them. A report is built once as entries; its text lines (reports.h) and
// the JSON document are both written from them. Names are bytes as stored.
// A build that fails part way (a lookup outside a rules table) gives back
// what it made and the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/code_page.h"
#include "core/error.h"
#include "core/game_records.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"
#include "core/wonders.h"

namespace mirevane {

struct ResearchEntry {
  Text civilization;
  std::optional<Text> technology;  // none when the index is outside the technology table

  bool operator==(const ResearchEntry&) const = default;
};
using ResearchEntries = std::vector<ResearchEntry>;

// Names that many entries share, each held once: a game of thousands of
// cities names a few dozen civilizations, projects and unit types.
class NamePool {
 public:
  // The index of `name`, added when new.
  std::int32_t Add(std::string_view name);
  const Text& operator[](std::int32_t index) const { return names_[static_cast<std::size_t>(index)]; }

  bool operator==(const NamePool& other) const { return names_ == other.names_; }

 private:
  std::vector<Text> names_;
  std::unordered_map<Text, std::int32_t> indices_;
};

struct Project {
  std::int32_t name = 0;    // in the entries' names: trimmed, as the line shows it
  bool isBuilding = false;  // else a unit type
  std::int32_t stored = 0;  // production stored
  std::int32_t cost = 0;    // the production needed by the city's owner

  bool operator==(const Project&) const = default;
};

struct ConstructionEntry {
  std::int32_t civilization = 0;  // the city owner's, in the entries' names
  Text city;                      // the name field as stored
  Project project;
  // The city's shields a turn (Conquests only; none also when its record
  // ends before them).
  std::optional<CityRate> rate;

  bool operator==(const ConstructionEntry&) const = default;
};
struct ConstructionEntries {
  NamePool names;
  std::vector<ConstructionEntry> items;

  bool operator==(const ConstructionEntries&) const = default;
};

inline constexpr std::int32_t kUnknownUnitType = -1;

struct CityUnit {
  std::int32_t type = kUnknownUnitType;  // in the city's names; kUnknownUnitType where the line shows "???"
  std::int32_t level = 0;

  bool operator==(const CityUnit&) const = default;
};

struct BuildingBuilt {
  Text name;
  std::int32_t year = 0;  // negative: before Christ

  bool operator==(const BuildingBuilt&) const = default;
};

// The chosen city. Each part is there once read: a failure part way leaves
// the later parts out.
struct CityInfo {
  bool found = false;  // the city's record was found
  NamePool names;      // of its project and its units' types
  std::optional<Text> owner;
  std::optional<Project> project;
  std::vector<CityUnit> units;
  std::vector<BuildingBuilt> buildings;

  bool operator==(const CityInfo&) const = default;
};

struct UnitCount {
  Text type;
  std::int32_t count = 0;

  bool operator==(const UnitCount&) const = default;
};
using UnitCounts = std::vector<UnitCount>;

// What every civilization of leader slots 1..31 researches, sorted as the
// report groups them. A failure part way leaves none: the report shows
// nothing of a list it could not sort.
Partial<ResearchEntries> BuildResearchEntries(std::string_view image, const GameRecords& records,
                                              const RulesTables& rules, const CodePage& codePage);
// What every city builds and how far it has got, sorted as the report groups
// them; none after a failure part way.
Partial<ConstructionEntries> BuildConstructionEntries(std::string_view image, const GameRecords& records,
                                                      const RulesTables& rules, const SlotArray& raceOfSlot,
                                                      const CodePage& codePage);
// Owner, project, units and buildings of the city `chosen` of the city roster.
Partial<CityInfo> BuildCityInfo(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                const SlotArray& raceOfSlot, const CityRosterEntry& chosen);
// Unit counts by type for leader slot `slot`, the most numerous first.
UnitCounts BuildUnitCounts(const GameRecords& records, const RulesTable& unitTypes, int slot);

// The entries of the reports of lines of the open game.
struct ReportEntries {
  ResearchEntries research;
  ConstructionEntries construction;
  CityInfo cityInfo;
  UnitCounts units;

  bool operator==(const ReportEntries&) const = default;
};

}  // namespace mirevane
