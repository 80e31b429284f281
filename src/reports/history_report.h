// The history report: the save's own record of every turn (core/history.h)
// with each civilization named, one line per turn for a chosen measure.
// Names are bytes as stored, like the other reports' lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/history.h"
#include "core/rosters.h"
#include "core/text.h"
#include "reports/report_parts.h"

namespace mirevane {

enum class HistoryMeasure { Score, Power, Culture };

// The measures in the order a selector offers them, with their names as the
// command line takes them.
struct HistoryMeasureName {
  HistoryMeasure measure;
  std::string_view name;   // "score"
  std::string_view title;  // "Score"
};
inline constexpr HistoryMeasureName kHistoryMeasures[] = {
    {HistoryMeasure::Score, "score", "Score"},
    {HistoryMeasure::Power, "power", "Power"},
    {HistoryMeasure::Culture, "culture", "Culture"},
};
std::optional<HistoryMeasure> HistoryMeasureNamed(std::string_view name);
std::string_view HistoryMeasureTitle(HistoryMeasure measure);

// A civilization the record lists in some turn.
struct HistoryCivilization {
  std::int32_t slot = 0;
  Text name;           // the race's name as stored; "Player <slot>" for a slot without a civilization
  Text shownName;      // the same as UTF-8
  bool human = false;  // played by a human
  // Its colour number, as the Map page gives it (reports/world_map.h); -1:
  // none, its line takes a colour by its column.
  int colour = -1;

  bool operator==(const HistoryCivilization&) const = default;
};

struct HistoryEntries {
  // Every slot any turn lists, in slot order: the columns of the report.
  std::vector<HistoryCivilization> civilizations;
  std::vector<HistoryTurn> turns;  // every whole turn, as the save holds them
  HistoryFault fault = HistoryFault::None;

  // The column of `slot`; -1 when no turn lists it.
  int Column(std::int32_t slot) const;
  // The value of `measure` of column `column` in turn `turn`; none when the
  // civilization was out of the game then.
  std::optional<std::int32_t> Value(const HistoryTurn& turn, int column, HistoryMeasure measure) const;

  bool operator==(const HistoryEntries&) const = default;
};

std::int32_t MeasureOf(const HistoryValues& values, HistoryMeasure measure);

// The entries of the open game; none for an edition without a history
// (records.history is none).
std::optional<HistoryEntries> BuildHistoryEntries(const GameRecords& records, const CivRoster& civs,
                                                  const CodePage& codePage);

// "4000 BC", "1230 AD".
Text YearText(std::int32_t year);

// The report's lines: a heading of "Turn", "Year" and the civilizations'
// names, then one line per turn, each column right-aligned; a civilization
// out of the game that turn is left blank. A notice line ends a history that
// stopped early. For no entries: kNotRecorded.
Lines RenderHistoryLines(const std::optional<HistoryEntries>& entries, HistoryMeasure measure);

}  // namespace mirevane
