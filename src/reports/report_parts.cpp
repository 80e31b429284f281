#include "reports/report_parts.h"

#include "core/production.h"

namespace mirevane {

std::int32_t NamePool::Add(std::string_view name) {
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

}  // namespace mirevane
