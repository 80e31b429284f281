/*
 * Turns the bytes of a "HIST" record into a History and answers questions about it. ReadHistory
 * locates the tag and hands over to ReadHistoryAt, which walks the turns front to back, since a
 * turn's start is known only from the size of the one before it. Bad input is reported through the
 * fault field, next to the turns read so far. LastScore and FaultNotice work on that result alone
 * and need no image.
 */
#include "core/history.h"

namespace mirevane {
namespace {

using namespace conquests;

// The int32 at `at`, known to lie inside the image.
std::int32_t Int32In(std::string_view image, Offset at) { return ReadInt32(image, at).value_or(0); }

}  // namespace

// `victoryPoints` sets the stride: with the wrong value every turn after the first non-empty one
// is read from the wrong place.
History ReadHistoryAt(std::string_view image, Offset tag, bool victoryPoints) {
  History history;
  if (!BytesAre(image, tag, kHistTag)) {
    history.fault = HistoryFault::NoRecord;
    return history;
  }
  const std::optional<std::int32_t> count = ReadInt32(image, tag + kHistTurnCount);
  const std::optional<std::int32_t> slots = ReadInt32(image, tag + kHistSlotBitmap);
  // Both fields must be present before either is stored, so a cut header leaves the counts at 0.
  if (!count || !slots) {
    history.fault = HistoryFault::TurnCountPastImage;
    return history;
  }
  history.announcedTurns = *count;
  history.slots = static_cast<std::uint32_t>(*slots);
  if (*count < 0) {
    history.fault = HistoryFault::TurnCountNegative;
    return history;
  }
  const auto size = static_cast<Offset>(image.size());
  const Offset columns = victoryPoints ? kHistColumnsWithVictoryPoints : kHistColumns;
  Offset at = tag + kHistFirstTurn;
  // Each turn moves on by at least its 12-byte header inside the image, so
  // the loop ends within size / 12 turns whatever the count says.
  for (std::int32_t t = 0; t < *count; ++t) {
    if (at > size || size - at < kHistTurnHeader) {
      history.fault = HistoryFault::TurnCountPastImage;
      break;
    }
    const std::int32_t n = Int32In(image, at + kHistTurnCivilizations);
    if (n < 0) {
      history.fault = HistoryFault::CivilizationCountNegative;
      break;
    }
    // Checked before the resize below, so a turn allocates at most 32 entries.
    if (n > kHistMaxCivilizations) {
      history.fault = HistoryFault::CivilizationCountTooLarge;
      break;
    }
    const Offset column = 4 * static_cast<Offset>(n);
    // The header check above keeps the left side from going negative. Once this passes, every cell
    // read below lies inside the image.
    if (size - at - kHistTurnHeader < columns * column) {
      history.fault = HistoryFault::CivilizationCountPastImage;
      break;
    }
    HistoryTurn turn;
    turn.turn = Int32In(image, at + kHistTurnNumber);
    turn.year = Int32In(image, at + kHistTurnYear);
    turn.civilizations.resize(static_cast<std::size_t>(n));
    const Offset first = at + kHistTurnHeader;
    for (std::int32_t i = 0; i < n; ++i) {
      HistoryValues& values = turn.civilizations[static_cast<std::size_t>(i)];
      // Values are stored column by column. With n = 3, civilization 1 has its slot at first + 4,
      // power at + 16, score at + 28 and culture at + 40.
      const Offset cell = first + 4 * static_cast<Offset>(i);
      values.slot = Int32In(image, cell);
      values.power = Int32In(image, cell + column);
      values.score = Int32In(image, cell + 2 * column);
      values.culture = Int32In(image, cell + 3 * column);
      if (victoryPoints) values.victoryPoints = Int32In(image, cell + 4 * column);
    }
    history.turns.push_back(std::move(turn));
    // With n = 3 and four columns the next turn starts 12 + 48 = 60 bytes after this one.
    at = first + columns * column;
  }
  return history;
}

// Only the first tag is tried; a fault there does not move the search on to a later one.
History ReadHistory(std::string_view image, Offset from, bool victoryPoints) {
  const std::optional<Offset> tag = FindText(image, kHistTag, from);
  if (!tag) {
    History none;
    none.fault = HistoryFault::NoRecord;
    return none;
  }
  return ReadHistoryAt(image, *tag, victoryPoints);
}

std::optional<std::int32_t> LastScore(const History& history, std::int32_t slot) {
  // Searching backwards finds a civilization that left the game in its last listed turn. If a turn
  // lists a slot twice, the first entry counts.
  for (auto turn = history.turns.rbegin(); turn != history.turns.rend(); ++turn) {
    for (const HistoryValues& values : turn->civilizations) {
      if (values.slot == slot) return values.score;
    }
  }
  return std::nullopt;
}

// The views point at string literals, so they stay valid after the call.
std::string_view FaultNotice(HistoryFault fault) {
  switch (fault) {
    case HistoryFault::None:
      return {};
    case HistoryFault::NoRecord:
      return "The save holds no history of its turns.";
    case HistoryFault::TurnCountNegative:
      return "The history's turn count is negative; no turn is shown.";
    case HistoryFault::TurnCountPastImage:
      return "The history runs past the end of the save; it ends at the last whole turn.";
    case HistoryFault::CivilizationCountNegative:
      return "A turn of the history has a negative civilization count; the history ends at the turn before it.";
    case HistoryFault::CivilizationCountTooLarge:
      return "A turn of the history lists more civilizations than there are players; the history ends at the turn "
             "before it.";
    case HistoryFault::CivilizationCountPastImage:
      return "A turn of the history runs past the end of the save; the history ends at the last whole turn.";
  }
  return {};
}

}  // namespace mirevane
