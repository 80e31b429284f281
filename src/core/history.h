// The save's own record of every turn (Conquests edition): each
// civilization's power, score and culture since the first turn, the data the
// game draws its end-of-game chart from.
//
// Layout, from the first byte of the "HIST" tag (little-endian, signed):
//   +4   int32 T, the number of turns recorded
//   +8   uint32, bit k: player slot k has a civilization in the record
//   +12  T turns, one after the other:
//          int32 turn number, int32 year (< 0: before Christ),
//          int32 n, the civilizations still in the game that turn,
//          n int32 player slots, n int32 power values, n int32 scores,
//          n int32 culture values, and n int32 victory points only when the
//          game is played with victory locations (GAME options bit 32)
// A civilization that leaves the game is missing from the later turns.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/image.h"

namespace mirevane {

namespace conquests {
inline constexpr std::string_view kHistTag = "HIST";
inline constexpr Offset kHistTurnCount = 4;   // int32
inline constexpr Offset kHistSlotBitmap = 8;  // uint32
inline constexpr Offset kHistFirstTurn = 12;
// A turn: its header, then `n` int32 in each of its columns.
inline constexpr Offset kHistTurnNumber = 0;         // int32
inline constexpr Offset kHistTurnYear = 4;           // int32
inline constexpr Offset kHistTurnCivilizations = 8;  // int32 n
inline constexpr Offset kHistTurnHeader = 12;
inline constexpr int kHistColumns = 4;                     // slots, power, score, culture
inline constexpr int kHistColumnsWithVictoryPoints = 5;    // and victory points
inline constexpr std::int64_t kHistMaxCivilizations = 32;  // one per player slot
}  // namespace conquests

// One civilization's values in one turn.
struct HistoryValues {
  std::int32_t slot = 0;  // the player slot as stored: it need not hold a civilization
  std::int32_t power = 0;
  std::int32_t score = 0;
  std::int32_t culture = 0;
  std::optional<std::int32_t> victoryPoints;  // only in games with victory locations

  bool operator==(const HistoryValues&) const = default;
};

struct HistoryTurn {
  std::int32_t turn = 0;
  std::int32_t year = 0;                     // < 0: before Christ
  std::vector<HistoryValues> civilizations;  // in the save's order

  bool operator==(const HistoryTurn&) const = default;
};

// Why the record ended before the number of turns it announces.
enum class HistoryFault {
  None,
  NoRecord,                    // the game data holds no "HIST"
  TurnCountNegative,           // the turn count is below 0
  TurnCountPastImage,          // the image ends before the announced turns do
  CivilizationCountNegative,   // a turn's civilization count is below 0
  CivilizationCountTooLarge,   // a turn names more civilizations than there are player slots
  CivilizationCountPastImage,  // a turn's columns run past the end of the image
};

struct History {
  std::uint32_t slots = 0;          // bit k: slot k has a civilization in the record
  std::int32_t announcedTurns = 0;  // the turn count as stored
  std::vector<HistoryTurn> turns;   // every whole turn, in the save's order
  HistoryFault fault = HistoryFault::None;

  bool operator==(const History&) const = default;
};

// The record whose "HIST" tag lies at `tag`. Reads every whole turn up to the
// first fault; never reads outside the image, and its work is bounded by the
// image size whatever the counts say.
History ReadHistoryAt(std::string_view image, Offset tag, bool victoryPoints);

// The first "HIST" at or after `from`, read as above; a History with
// HistoryFault::NoRecord when there is none.
History ReadHistory(std::string_view image, Offset from, bool victoryPoints);

// The last score the record holds for `slot`: from the last turn that lists
// it. None when no turn does.
std::optional<std::int32_t> LastScore(const History& history, std::int32_t slot);

// A fault as a sentence for the page and the report, empty for none.
std::string_view FaultNotice(HistoryFault fault);

}  // namespace mirevane
