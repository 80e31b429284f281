/*
 * Lays out cells as aligned text and turns raw save indices into names that can be shown.
 * ProjectOf stores a project's name in the caller's NamePool and keeps only its index, so
 * ProjectText has to be given that same pool. RulesLookups gathers a notice for each index it
 * could not find while the lookups run.
 */
#include "reports/report_parts.h"

#include <algorithm>

#include "core/production.h"

namespace mirevane {

namespace {

constexpr std::string_view kColumnGap = "  ";

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as 1.
std::int64_t DisplayedWidth(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Needs two passes, as no cell can be padded before its column's widest is known. Rows may be
// short; cells beyond the size of `rightAligned` are dropped.
Lines AlignedLines(const std::vector<std::vector<Text>>& rows, const std::vector<bool>& rightAligned) {
  std::vector<std::int64_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayedWidth(row[c]));
    }
  }
  Lines lines;
  for (const auto& row : rows) {
    Text line;
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      if (c > 0) line += kColumnGap;
      const Text padding(static_cast<std::size_t>(widths[c] - DisplayedWidth(row[c])), ' ');
      line += rightAligned[c] ? padding + row[c] : row[c] + padding;
    }
    // For a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::int32_t NamePool::Add(std::string_view name) {
  // The size before the insertion is the position the new name will take: adding "A", "B", "A"
  // gives 0, 1, 0.
  const auto [at, added] = indices_.try_emplace(Text(name), static_cast<std::int32_t>(names_.size()));
  if (added) names_.emplace_back(name);
  return at->second;
}

Project ProjectOf(const RulesTables& rules, const GameRecords& records, const CityRecord& city, NamePool& names) {
  const bool isBuilding = city.projectKind == kProjectIsBuilding;
  const RulesTable& table = isBuilding ? rules.buildings : rules.unitTypes;
  Project project;
  project.name = names.Add(TrimText(table.Name(city.projectIndex)));
  project.isBuilding = isBuilding;
  project.stored = city.productionStored;
  project.cost = ProductionNeeded(rules, records, city.projectKind, city.projectIndex, city.ownerSlot);
  return project;
}

Text ProjectText(const Project& project, const NamePool& names) {
  return names[project.name] + " (" + DecimalText(project.stored) + "/" + DecimalText(project.cost) + ")";
}

std::int32_t RaceOfOwner(const SlotArray& raceOfSlot, std::int32_t ownerSlot) {
  if (ownerSlot < 0 || ownerSlot >= kLeaderSlots) return -1;
  return raceOfSlot[static_cast<std::size_t>(ownerSlot)];
}

Text RulesLookups::Name(const RulesTable& table, std::optional<std::int64_t> index) {
  if (index && table.Has(*index)) return ShownLine(TrimText(table.Name(*index)), codePage_);
  if (index && *index >= 0) {
    Text line = Text(table.Section()) + " section: no entry " + std::to_string(*index) + " (it holds " +
                std::to_string(table.Count()) + ")";
    // The finished line serves as the key for duplicates, so the same index missing from two
    // tables is noted twice.
    if (std::find(outside_.begin(), outside_.end(), line) == outside_.end()) outside_.push_back(std::move(line));
  }
  return Text(kUnknownIndex);
}

}  // namespace mirevane
