// Pieces the reports share: the grouped-report writer of the Research and
// Construction reports, the project text, and the owner's race.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/collation.h"
#include "core/game_records.h"
#include "core/records.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"
#include "reports/entries.h"

namespace mirevane {

// Shown for a report that the game's edition keeps none of.
inline constexpr std::string_view kNotRecorded = "Not recorded for games of this edition";

// Shown for an index outside its rules table.
inline constexpr std::string_view kUnknownIndex = "?";

// Width of the civilization-name column of a grouped report's working line.
inline constexpr std::int64_t kGroupKeyWidth = 40;
inline constexpr std::string_view kItemIndent = "  ";

// A grouped report sorts its entries by their working lines: the
// civilization's name padded to 40 characters, then the rest of the line.
// `entries` come back in that order. Working lines are made as the sort
// asks for them and never all held at once: a sort compares two texts at a
// time, so the two made last are kept.
template <class Entry, class WorkingLine>
std::vector<Entry> InWorkingLineOrder(std::vector<Entry> entries, const WorkingLine& workingLine,
                                      const CodePage& codePage) {
  struct Made {
    std::size_t index = SIZE_MAX;
    Text line;
  };
  std::array<Made, 2> made;
  std::size_t older = 0;  // the slot to fill next
  const auto lineAt = [&](std::size_t i) -> std::string_view {
    for (std::size_t slot = 0; slot < made.size(); ++slot) {
      if (made[slot].index == i) {
        older = 1 - slot;
        return made[slot].line;
      }
    }
    Made& slot = made[older];
    slot = {i, workingLine(entries[i])};
    older = 1 - older;
    return slot.line;
  };
  const std::vector<std::uint32_t> order = SortedOrder(entries.size(), lineAt, codePage);
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (const std::uint32_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

// Writes a header (the first 40 characters of a working line upper-cased and
// trimmed) wherever those 40 characters change, exactly and case counting,
// and one item per entry.
template <class Entry, class WorkingLine, class ItemOf>
Lines GroupedLines(const std::vector<Entry>& entries, const WorkingLine& workingLine, const ItemOf& itemOf,
                   const CodePage& codePage) {
  Lines box;
  // One item per entry and a header per civilization: only the rare game
  // with more headers than leader slots grows the box again.
  box.reserve(entries.size() + kLeaderSlots + 1);
  Text groupKey;
  bool first = true;
  for (const Entry& entry : entries) {
    const Text line = workingLine(entry);
    Text key = LeftText(line, kGroupKeyWidth);
    if (first || key != groupKey) {
      box.push_back(TrimText(UpperText(key, codePage)));
      groupKey = std::move(key);
      first = false;
    }
    box.push_back(itemOf(line));
  }
  return box;
}

// Characters of a UTF-8 text as a page of lines shows them, for aligning
// columns.
std::int64_t DisplayedWidth(std::string_view text);

// Rows of cells as aligned lines: each column as wide as its widest cell in
// displayed characters, two blanks between columns, the columns marked in
// `rightAligned` to the right, trailing blanks cut.
Lines AlignedLines(const std::vector<std::vector<Text>>& rows, const std::vector<bool>& rightAligned);

// The project of a city, from the building table when projectKind is 1, else
// from the unit types, with what its owner needs (ProductionNeeded); its name
// goes into `names`. Fails outside the table.
Project ProjectOf(const RulesTables& rules, const GameRecords& records, const CityRecord& city, NamePool& names);
// "<name> (<stored>/<needed>)".
Text ProjectText(const Project& project, const NamePool& names);

// The names the pages beyond Research, Construction, City Info and Units look
// up in the rules. Those pages never fail: an index outside its table reads
// kUnknownIndex, and each table and index met so is said once, in the order
// met.
class RulesLookups {
 public:
  explicit RulesLookups(const CodePage& codePage) : codePage_(codePage) {}
  // Entry `index` of `table` as UTF-8; kUnknownIndex for none or an index
  // outside the table, noted unless it is negative (the game's "none").
  Text Name(const RulesTable& table, std::optional<std::int64_t> index);
  // "RACE section: no entry 40 (it holds 32)", one line per table and index.
  Lines Outside() const { return outside_; }

 private:
  const CodePage& codePage_;
  Lines outside_;
};

// The race index of a city's owner. A slot outside 0..31 has no race (-1),
// like a slot without a civilization, so its lookup fails the same way.
std::int32_t RaceOfOwner(const SlotArray& raceOfSlot, std::int32_t ownerSlot);

}  // namespace mirevane
