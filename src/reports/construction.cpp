#include <algorithm>

#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

inline constexpr std::int64_t kCityColumnWidth = 30;  // characters 41..70 of a working line
inline constexpr std::int64_t kCityColumnGap = 2;     // blanks after the longest city name

// The owner's civilization padded to 40, the city name padded to 30, then
// the project text.
Text ConstructionWorkingLine(const NamePool& names, const ConstructionEntry& entry) {
  return PadRight(names[entry.civilization], kGroupKeyWidth) + PadRight(entry.city, kCityColumnWidth) +
         ProjectText(entry.project, names);
}

}  // namespace

Partial<ConstructionEntries> BuildConstructionEntries(std::string_view image, const GameRecords& records,
                                                      const RulesTables& rules, const SlotArray& raceOfSlot,
                                                      const CodePage& codePage) {
  return BuildPartial<ConstructionEntries>([&](ConstructionEntries& sorted) {
    ConstructionEntries entries;
    for (const Offset tag : records.cityTags) {
      const CityRecord city = ReadCityRecord(image, records.edition.kind, tag);
      ConstructionEntry entry;
      entry.civilization = entries.names.Add(rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot)));
      entry.city = city.name;
      entry.project = ProjectOf(rules, records, city, entries.names);
      if (records.edition.kind == Edition::Conquests) entry.rate = ReadCityRate(image, tag);
      entries.items.push_back(std::move(entry));
    }
    const auto workingLine = [&](const ConstructionEntry& entry) {
      return ConstructionWorkingLine(entries.names, entry);
    };
    entries.items = InWorkingLineOrder(std::move(entries.items), workingLine, codePage);
    sorted = std::move(entries);
  });
}

// Items put the city names in one column as wide as the longest name of the
// whole report plus two blanks.
Lines ConstructionLines(const ConstructionEntries& entries, const CodePage& codePage) {
  std::int64_t longest = 0;
  for (const ConstructionEntry& entry : entries.items) {
    longest = std::max<std::int64_t>(longest, static_cast<std::int64_t>(entry.city.size()));
  }
  const std::int64_t cityStart = kGroupKeyWidth + 1;
  const std::int64_t projectStart = cityStart + kCityColumnWidth;
  return GroupedLines(
      entries.items, [&](const ConstructionEntry& entry) { return ConstructionWorkingLine(entries.names, entry); },
      [&](const Text& line) {
        const Text city = TrimText(CharactersAtoB(line, cityStart, projectStart - 1));
        return Text(kItemIndent) + PadRight(city, longest + kCityColumnGap) + TextFrom(line, projectStart);
      },
      codePage);
}

}  // namespace mirevane
