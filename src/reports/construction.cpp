#include <algorithm>

#include "core/error.h"
#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

inline constexpr std::int64_t kCityColumnWidth = 30;  // characters 41..70 of a working line
inline constexpr std::int64_t kCityColumnGap = 2;     // blanks after the longest city name

}  // namespace

// Working line: owner's civilization padded to 40, city name padded to 30,
// project text. Items put the city names in one column as wide as the longest
// name of the whole report plus two blanks.
Lines BuildConstructionReport(std::string_view image, const GameRecords& records, const RulesTables& rules,
                              const SlotArray& raceOfSlot) {
  return BuildKeepingPart<Lines>([&](Lines& constructionLines) {
    std::vector<Text> working;
    std::int64_t longest = 0;
    for (const Offset tag : records.cityTags) {
      const CityRecord city = ReadCityRecord(image, records.edition.kind, tag);
      Text line = PadRight(rules.races.Name(RaceOfOwner(raceOfSlot, city.ownerSlot)), kGroupKeyWidth);
      longest = std::max<std::int64_t>(longest, static_cast<std::int64_t>(city.name.size()));
      line += PadRight(city.name, kCityColumnWidth);
      line += ProjectText(rules, records, city);
      working.push_back(std::move(line));
    }
    const std::int64_t cityStart = kGroupKeyWidth + 1;
    const std::int64_t projectStart = cityStart + kCityColumnWidth;
    WriteGroupedReport(working, constructionLines, [&](const Text& line) {
      const Text city = TrimText(CharactersAtoB(line, cityStart, projectStart - 1));
      return Text(kItemIndent) + PadRight(city, longest + kCityColumnGap) + TextFrom(line, projectStart);
    });
  });
}

}  // namespace mirevane
