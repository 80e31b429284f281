// The Rivals and Technologies reports of a Conquests game: every
// civilization's standing (government, era, gold, cities, units, score,
// research), which technologies each one knows, and what each rival and the
// human player could trade. Built once per open as entries; the text reports,
// the JSON and both windows' pages are made from the same entries. Every text
// in them is UTF-8, ready to show.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/records.h"
#include "core/rules.h"
#include "core/text.h"
#include "reports/report_parts.h"

namespace mirevane {

// The mark of a technology a civilization knows, in the grid.
inline constexpr std::string_view kKnownMark = "x";
// Said in place of the trade lists when no player is human.
inline constexpr std::string_view kNoHumanPlayer = "No human player: no trade lists";
inline constexpr std::string_view kNoTechBitmaps =
    "The saved game ends before the technologies known: they are not shown";

// Each civilization's score by player slot, from the game's history; none
// where it holds none.
using SlotScores = std::array<std::optional<std::int32_t>, kLeaderSlots>;

struct RivalEntry {
  std::int32_t slot = 0;
  Text civilization;   // "?" when the race lies outside the rules
  bool alive = false;  // still in the game
  bool human = false;
  // Whether the human player is at war with it, as either record says; none
  // for the human player itself, a civilization out of the game, a game
  // without a human player, or records cut short.
  std::optional<bool> atWarWithHuman;
  Text government;  // "?" outside the rules' governments
  Text era;         // "?" outside the rules' eras
  std::optional<std::int64_t> gold;
  std::optional<std::int32_t> cities;
  std::optional<std::int32_t> units;
  std::optional<std::int32_t> score;
  std::optional<Text> researching;  // none: nothing; "?" outside the rules' technologies
  // Indices into RivalsData::technologies, in rules order.
  std::vector<std::int32_t> technologies;
  std::vector<std::int32_t> canBuy;   // the human player could buy them from this civilization
  std::vector<std::int32_t> canSell;  // the human player could sell them to it
};

struct TechnologyEntry {
  Text name;
  std::int32_t eraIndex = -1;
  Text era;                   // "?" outside the rules' eras
  std::uint32_t knownBy = 0;  // bit k: player k knows it
};

struct RivalsData {
  bool recorded = false;                      // false: the game's edition keeps none of this
  bool technologiesRead = false;              // false: the save ends before the technology bitmaps
  std::optional<std::int32_t> humanSlot;      // the lowest human player's slot
  std::vector<RivalEntry> civilizations;      // player slots 1..31 with a race, in slot order
  std::vector<TechnologyEntry> technologies;  // rules order
  std::vector<std::int32_t> byEra;            // technology indices in rules order, grouped by era
  Lines outsideRules;                         // the indices outside their rules tables, once each

  // The civilizations still in the game, in slot order.
  std::vector<const RivalEntry*> Alive() const;
};

// Never fails: lookups outside the rules give "?" (RulesLookups).
// Names are UTF-8 from `codePage`.
RivalsData BuildRivalsData(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const SlotScores& scores, const CodePage& codePage);

// The cells of a civilization's row, in the order of kRivalColumns.
inline constexpr int kRivalColumnCount = 10;
enum class RivalColumn { Civilization, Status, War, Government, Era, Gold, Cities, Units, Score, Researching };
struct ColumnHead {
  std::string_view title;
  bool numeric;  // right-aligned, sorted by value
};
inline constexpr std::array<ColumnHead, kRivalColumnCount> kRivalColumns = {{
    {"Civilization", false},
    {"Status", false},
    {"War", false},
    {"Government", false},
    {"Era", false},
    {"Gold", true},
    {"Cities", true},
    {"Units", true},
    {"Score", true},
    {"Researching", false},
}};
std::array<Text, kRivalColumnCount> RivalCells(const RivalEntry& entry);
// The order of two rows by one column: negative puts a first. Blank numbers
// come before all others; ties go by slot.
int CompareRivals(const RivalEntry& a, const RivalEntry& b, RivalColumn column);

// The names of the technologies `indices` names.
std::vector<Text> TechnologyNames(const RivalsData& data, const std::vector<std::int32_t>& indices);

// The text reports: aligned columns, one line per civilization; one line per
// technology (grouped by era) with a column for every civilization still in
// the game, then the trade lists of every rival.
// The technologies against the civilizations still in the game: the column
// titles (technology, era, then each civilization), one row per technology
// grouped by era with kKnownMark where that civilization knows it, and the
// column of the human player. For a game whose technologies were read.
struct TechnologyGrid {
  std::vector<Text> columns;
  std::vector<std::vector<Text>> rows;
  std::optional<std::size_t> humanColumn;
};
TechnologyGrid MakeTechnologyGrid(const RivalsData& data);
// The human player's entry; none when no player is human.
const RivalEntry* HumanEntry(const RivalsData& data);

Lines RivalsReport(const RivalsData& data);
Lines TechnologiesReport(const RivalsData& data);

}  // namespace mirevane
