/*
 * Counts one player's units by type and prints a line per type, highest count first, then by name.
 * BuildUnitCounts sorts the entries by the very lines UnitsLines later makes from them, through
 * CountLine and CompareUnitLines, so the printed order follows from the text layout.
 */
#include <algorithm>
#include <cstdio>

#include "core/records.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

inline constexpr std::size_t kCountWidth = 4;  // "%4d": the part compared first

// Bytewise, a..z folded to A..Z, the shorter text smaller on a tie.
int CompareFolded(std::string_view a, std::string_view b) {
  const auto fold = [](char c) {
    // Going through unsigned char puts bytes above 127 after the ASCII ones, whether or not plain
    // char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : static_cast<int>(byte);
  };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = fold(a[i]);
    const int y = fold(b[i]);
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

Text CountLine(std::int32_t count, std::string_view name) {
  // The longest number, -2147483648, takes 11 characters, which with two blanks and the terminator
  // makes 14.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%4d  ", count);
  return Text(buffer).append(name);
}

}  // namespace

int CompareUnitLines(std::string_view a, std::string_view b) {
  const int counts = CompareFolded(a.substr(0, kCountWidth), b.substr(0, kCountWidth));
  // Negated to put larger counts first: "  12" against "   3" differs at the third character, '1'
  // above the blank, so 12 leads.
  if (counts != 0) return -counts;
  const auto rest = [](std::string_view line) {
    return line.size() > kCountWidth ? line.substr(kCountWidth) : std::string_view();
  };
  return CompareFolded(rest(a), rest(b));
}

UnitCounts BuildUnitCounts(const GameRecords& records, const RulesTable& types, int slot) {
  std::vector<std::int32_t> counts(static_cast<std::size_t>(types.Count()), 0);
  for (const UnitRecord& unit : records.units) {
    if (unit.ownerSlot == slot && types.Has(unit.unitType)) ++counts[static_cast<std::size_t>(unit.unitType)];
  }
  UnitCounts entries;
  for (std::size_t type = 0; type < counts.size(); ++type) {
    // Types the player has no unit of get no entry.
    if (counts[type] > 0) entries.push_back({Text(types.Name(static_cast<std::int64_t>(type))), counts[type]});
  }
  // The order of the lines the entries make.
  std::sort(entries.begin(), entries.end(), [](const UnitCount& a, const UnitCount& b) {
    return CompareUnitLines(CountLine(a.count, a.type), CountLine(b.count, b.type)) < 0;
  });
  return entries;
}

Lines UnitsLines(const UnitCounts& counts) {
  Lines lines;
  lines.reserve(counts.size());
  for (const UnitCount& entry : counts) lines.push_back(CountLine(entry.count, entry.type));
  return lines;
}

}  // namespace mirevane
