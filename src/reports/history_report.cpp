/*
 * Turns the turn-by-turn history held in a game's records into a table of civilizations against
 * turns, and prints it as text for one measure at a time. BuildHistoryEntries copies the turns and
 * derives a column for each slot they list; RenderHistoryLines then asks Value for every cell.
 * Columns stand in ascending slot order, which the binary search in Column relies on. A game
 * without a history passes through as an empty optional and comes out as a single notice line.
 */
#include "reports/history_report.h"

#include <algorithm>
#include <string>

namespace mirevane {
namespace {

constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kTurnHeading = "Turn";
constexpr std::string_view kYearHeading = "Year";

// Every slot that any turn lists, once, in slot order.
std::vector<std::int32_t> SlotsListed(const std::vector<HistoryTurn>& turns) {
  std::vector<std::int32_t> slots;
  for (const HistoryTurn& turn : turns) {
    for (const HistoryValues& values : turn.civilizations) slots.push_back(values.slot);
  }
  // unique drops only neighbouring duplicates, so the sort has to come first: 3, 1, 3 becomes 1,
  // 3, 3 and then 1, 3.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

// A slot missing from the roster still gets a heading: slot 5 becomes "Player 5".
Text NameOfSlot(const CivRoster& civs, std::int32_t slot) {
  for (const CivEntry& civ : civs) {
    if (civ.slot == slot) return UpToFirstNul(civ.name);
  }
  return "Player " + DecimalText(slot);
}

// Width counts bytes, matching the size() that RenderHistoryLines measures with. The check also
// keeps the unsigned subtraction from wrapping; wider text is appended whole.
void PadLeft(Text& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

}  // namespace

// The match is exact and case counts: "score" is found, "Score" gives none.
std::optional<HistoryMeasure> HistoryMeasureNamed(std::string_view name) {
  for (const HistoryMeasureName& entry : kHistoryMeasures) {
    if (entry.name == name) return entry.measure;
  }
  return std::nullopt;
}

std::string_view HistoryMeasureTitle(HistoryMeasure measure) {
  for (const HistoryMeasureName& entry : kHistoryMeasures) {
    if (entry.measure == measure) return entry.title;
  }
  return {};
}

int HistoryEntries::Column(std::int32_t slot) const {
  const auto found = std::lower_bound(civilizations.begin(), civilizations.end(), slot,
                                      [](const HistoryCivilization& civ, std::int32_t s) { return civ.slot < s; });
  // lower_bound stops at the first slot not below the one asked for, so equality must still be
  // checked: with columns for slots 1, 3 and 4, slot 2 lands on 3 and gives -1.
  if (found == civilizations.end() || found->slot != slot) return -1;
  return static_cast<int>(found - civilizations.begin());
}

// Goes from column to slot and then searches the turn, because a turn lists only some of the slots
// and its positions need not match the columns. The -1 that Column returns is accepted and gives
// none.
std::optional<std::int32_t> HistoryEntries::Value(const HistoryTurn& turn, int column, HistoryMeasure measure) const {
  if (column < 0 || static_cast<std::size_t>(column) >= civilizations.size()) return std::nullopt;
  const std::int32_t slot = civilizations[static_cast<std::size_t>(column)].slot;
  for (const HistoryValues& values : turn.civilizations) {
    if (values.slot == slot) return MeasureOf(values, measure);
  }
  return std::nullopt;
}

std::int32_t MeasureOf(const HistoryValues& values, HistoryMeasure measure) {
  switch (measure) {
    case HistoryMeasure::Power:
      return values.power;
    case HistoryMeasure::Culture:
      return values.culture;
    case HistoryMeasure::Score:
      break;
  }
  return values.score;
}

std::optional<HistoryEntries> BuildHistoryEntries(const GameRecords& records, const CivRoster& civs,
                                                  const CodePage& codePage) {
  if (!records.history) return std::nullopt;
  HistoryEntries entries;
  entries.turns = records.history->turns;
  entries.fault = records.history->fault;
  for (const std::int32_t slot : SlotsListed(entries.turns)) {
    const Text name = NameOfSlot(civs, slot);
    // The initializer follows the field order of HistoryCivilization and stops before colour,
    // which keeps its default of -1.
    entries.civilizations.push_back({slot, name, ShownLine(name, codePage), records.game.IsHuman(slot)});
  }
  return entries;
}

Text YearText(std::int32_t year) {
  // Widened before the sign is turned, since negating the lowest 32-bit value would overflow;
  // -4000 gives "4000 BC".
  if (year < 0) return std::to_string(-static_cast<std::int64_t>(year)) + " BC";
  return DecimalText(year) + " AD";
}

Lines RenderHistoryLines(const std::optional<HistoryEntries>& entries, HistoryMeasure measure) {
  if (!entries) return {Text(kNotRecorded)};
  // The cells first, so that each column is as wide as its widest cell.
  const std::size_t columns = 2 + entries->civilizations.size();
  std::vector<std::vector<Text>> rows;
  rows.reserve(entries->turns.size() + 1);
  std::vector<Text> heading = {Text(kTurnHeading), Text(kYearHeading)};
  for (const HistoryCivilization& civ : entries->civilizations) heading.push_back(civ.name);
  rows.push_back(std::move(heading));
  for (const HistoryTurn& turn : entries->turns) {
    std::vector<Text> row = {DecimalText(turn.turn), YearText(turn.year)};
    for (std::size_t c = 0; c < entries->civilizations.size(); ++c) {
      const std::optional<std::int32_t> value = entries->Value(turn, static_cast<int>(c), measure);
      // An absent civilization still adds an empty cell, so every row holds exactly `columns`
      // cells and the loops below can index them unchecked.
      row.push_back(value ? DecimalText(*value) : Text());
    }
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> widths(columns, 0);
  for (const std::vector<Text>& row : rows) {
    for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  Lines lines;
  lines.reserve(rows.size() + 1);
  for (const std::vector<Text>& row : rows) {
    Text line;
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) line += kColumnGap;
      PadLeft(line, row[c], widths[c]);
    }
    // A blank last column leaves no spaces behind.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  // Added after the widths are settled, so a long notice does not stretch a column.
  if (const std::string_view notice = FaultNotice(entries->fault); !notice.empty()) lines.emplace_back(notice);
  return lines;
}

}  // namespace mirevane
