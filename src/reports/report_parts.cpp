#include "reports/report_parts.h"

#include "core/collation.h"
#include "core/production.h"

namespace mirevane {

// Each working line is let go once its item is written, so that the working
// list and the report are not both held whole.
void WriteGroupedReport(std::vector<Text>& working, Lines& box, const std::function<Text(const Text& line)>& itemOf) {
  SortTexts(working);
  // One item per line and a header per civilization: only the rare game with
  // more headers than leader slots grows the box again.
  box.reserve(box.size() + working.size() + kLeaderSlots + 1);
  Text groupKey;
  bool first = true;
  for (Text& line : working) {
    Text key = LeftText(line, kGroupKeyWidth);
    if (first || key != groupKey) {
      box.push_back(TrimText(UpperText(key)));
      groupKey = std::move(key);
      first = false;
    }
    box.push_back(itemOf(line));
    Text().swap(line);
  }
}

Text ProjectText(const RulesTables& rules, const GameRecords& records, const CityRecord& city) {
  const RulesTable& table = city.projectKind == kProjectIsBuilding ? rules.buildings : rules.unitTypes;
  const Text name = TrimText(table.Name(city.projectIndex));
  const std::int32_t needed = ProductionNeeded(rules, records, city.projectKind, city.projectIndex, city.ownerSlot);
  return name + " (" + DecimalText(city.productionStored) + "/" + DecimalText(needed) + ")";
}

std::int32_t RaceOfOwner(const SlotArray& raceOfSlot, std::int32_t ownerSlot) {
  if (ownerSlot < 0 || ownerSlot >= kLeaderSlots) return -1;
  return raceOfSlot[static_cast<std::size_t>(ownerSlot)];
}

}  // namespace mirevane
