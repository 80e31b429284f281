/*
 * Checks how the turn-by-turn history of a save is read and what is kept when the record is
 * damaged. ThreeTurns gives the turns, ConquestsSaveBuilder writes them into a save, and Expected
 * converts the same data into the HistoryTurn values the reader must return. Tests go through
 * ReadGameRecords when finding the record matters, and call ReadHistoryAt at the offset the
 * builder reports when damage inside the record matters. A fault is reported beside the turns that
 * could still be read whole, not instead of them.
 */
#include "core/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builder/conquests_builder.h"
#include "builder/sample_game.h"
#include "core/game_image.h"
#include "core/game_records.h"

namespace mirevane {
namespace {

using build::ConquestsCity;
using build::ConquestsHistoryTurn;
using build::ConquestsHistoryValues;
using build::ConquestsSave;
using build::ConquestsSaveBuilder;

// Three turns of four civilizations; slot 4 leaves the game after turn 1.
std::vector<ConquestsHistoryTurn> ThreeTurns() {
  // A turn is given as number, year and civilizations; a civilization as slot, power, score,
  // culture and victory points. From turn 1 on the last four differ within a civilization, so two
  // swapped fields show.
  return {
      {0, -4000, {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}},
      {1, -3950, {{1, 700, 70, 1, 2}, {2, 710, 71, 2, 3}, {3, 720, 72, 3, 4}, {4, 730, 73, 4, 5}}},
      {2, -3900, {{1, 900, 90, 5, 6}, {2, 910, 91, 6, 7}, {3, 920, 92, 7, 8}}},
  };
}

HistoryValues Values(const ConquestsHistoryValues& built, bool victoryPoints) {
  HistoryValues values{built.slot, built.power, built.score, built.culture, std::nullopt};
  // Without the option the field stays nullopt, which does not compare equal to 0 points.
  if (victoryPoints) values.victoryPoints = built.victoryPoints;
  return values;
}

std::vector<HistoryTurn> Expected(const std::vector<ConquestsHistoryTurn>& built, bool victoryPoints) {
  std::vector<HistoryTurn> turns;
  for (const ConquestsHistoryTurn& turn : built) {
    HistoryTurn expected{turn.turn, turn.year, {}};
    for (const ConquestsHistoryValues& civ : turn.civilizations) {
      expected.civilizations.push_back(Values(civ, victoryPoints));
    }
    turns.push_back(expected);
  }
  return turns;
}

// A save with a city named like the tag, so that a search from the start of
// the game data would find the wrong "HIST".
ConquestsSave SaveWithHistory(std::uint8_t options, std::vector<ConquestsHistoryTurn> turns) {
  ConquestsCity city;
  city.nameField = build::ConquestsNameField("HISTORIA");
  // 0x1E has bits 1 to 4 set, one for each slot in ThreeTurns.
  return ConquestsSaveBuilder().Options(options).AddCity(city).History(0x1E, std::move(turns)).Build();
}

TEST(History, EveryTurnWithTheCivilizationsStillInTheGame) {
  for (const bool victoryPoints : {false, true}) {
    SCOPED_TRACE(victoryPoints ? "with victory locations" : "without victory locations");
    // Option value 33 adds the bit 32 that goes with victory points in the record; 1 alone leaves
    // them out, so another set option must not be mistaken for it.
    const ConquestsSave save = SaveWithHistory(victoryPoints ? 32 + 1 : 1, ThreeTurns());
    const GameRecords records = ReadGameRecords(save.image);
    ASSERT_TRUE(records.history.has_value());
    const History& history = *records.history;
    EXPECT_EQ(history.fault, HistoryFault::None);
    EXPECT_EQ(history.slots, 0x1Eu);
    EXPECT_EQ(history.announcedTurns, 3);
    EXPECT_EQ(history.turns, Expected(ThreeTurns(), victoryPoints));
  }
}

// Slot 1 scores 90 in turn 2. Slot 4 is missing there, so its score comes from turn 1, which gives
// 73. A slot that is never listed and an empty history give no value rather than 0.
TEST(History, LastScoreIsFromTheLastTurnThatListsTheSlot) {
  const History history = *ReadGameRecords(SaveWithHistory(0, ThreeTurns()).image).history;
  EXPECT_EQ(LastScore(history, 1), 90);
  EXPECT_EQ(LastScore(history, 4), 73) << "slot 4 left the game after turn 1";
  EXPECT_EQ(LastScore(history, 5), std::nullopt);
  EXPECT_EQ(LastScore(History{}, 1), std::nullopt);
}

// The first save gives no History at all, while a Conquests save without the tag gives an empty
// one that carries NoRecord, so the two cases can be told apart.
TEST(History, NoneForTheOriginalEditionAndNoRecordWithoutTheTag) {
  EXPECT_FALSE(ReadGameRecords(build::SampleSave(0)).history.has_value());
  const GameRecords records = ReadGameRecords(ConquestsSaveBuilder().Build().image);
  ASSERT_TRUE(records.history.has_value());
  EXPECT_EQ(records.history->fault, HistoryFault::NoRecord);
  EXPECT_TRUE(records.history->turns.empty());
}

// Bad counts end the history at the last whole turn before them.
TEST(History, BadCountsEndAtTheLastWholeTurn) {
  // When set, turnCount overwrites the announced number of turns. A badTurn from 0 up picks the
  // turn whose civilization count is overwritten with civilizationCount, which is otherwise
  // unused.
  struct Case {
    const char* name;
    std::optional<std::int32_t> turnCount;
    int badTurn;  // -1: none
    std::int32_t civilizationCount;
    std::size_t turnsKept;
    HistoryFault fault;
  };
  // An announced 2 is obeyed without a fault though a third turn follows. 33 civilizations would
  // run past the image too, yet the fault is CivilizationCountTooLarge, so the range is tested
  // before the room. 30 passes the range but needs 30 * 16 = 480 bytes where turn 2 has 3 * 16 =
  // 48.
  const Case cases[] = {
      {"negative turn count", -1, -1, 0, 0, HistoryFault::TurnCountNegative},
      {"turn count past the image", 1000000, -1, 0, 3, HistoryFault::TurnCountPastImage},
      {"largest turn count", 0x7FFFFFFF, -1, 0, 3, HistoryFault::TurnCountPastImage},
      {"fewer turns announced", 2, -1, 0, 2, HistoryFault::None},
      {"negative civilization count", std::nullopt, 2, -1, 2, HistoryFault::CivilizationCountNegative},
      {"more civilizations than slots", std::nullopt, 1, 33, 1, HistoryFault::CivilizationCountTooLarge},
      {"civilization count past the image", std::nullopt, 2, 30, 2, HistoryFault::CivilizationCountPastImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ConquestsHistoryTurn> turns = ThreeTurns();
    if (c.badTurn >= 0) turns[static_cast<std::size_t>(c.badTurn)].countField = c.civilizationCount;
    ConquestsSaveBuilder builder;
    builder.History(0x1E, turns);
    if (c.turnCount) builder.HistoryTurnCount(*c.turnCount);
    ConquestsSave save = builder.Build();
    // A count that runs past the record runs past the image: the record is
    // the last thing in it.
    save.image.resize(save.image.rfind("TUTR"));
    const History history = ReadHistoryAt(save.image, save.history, false);
    EXPECT_EQ(history.fault, c.fault);
    // The altered count needs no undoing, as it sits in a turn dropped here: badTurn 1 with
    // turnsKept 1 leaves turn 0 alone.
    turns.resize(c.turnsKept);
    EXPECT_EQ(history.turns, Expected(turns, false));
    EXPECT_EQ(history.fault == HistoryFault::None, FaultNotice(history.fault).empty());
  }
}

// An image cut anywhere inside the record keeps the whole turns before the cut.
TEST(History, AnImageCutAnywhereKeepsTheWholeTurnsBeforeTheCut) {
  const ConquestsSave save = ConquestsSaveBuilder().History(0x1E, ThreeTurns()).Build();
  const std::vector<HistoryTurn> all = Expected(ThreeTurns(), false);
  // Turn k ends at 12 + 12 (k + 1) + 16 (civilizations in turns 0..k).
  const Offset ends[] = {12 + 12 + 64, 12 + 24 + 128, 12 + 36 + 176};
  // The ends are 88, 164 and 224. The loop includes 224, the one cut that loses nothing.
  for (Offset cut = 0; cut <= ends[2]; ++cut) {
    const std::string_view image = std::string_view(save.image).substr(0, static_cast<std::size_t>(save.history + cut));
    const History history = ReadHistoryAt(image, save.history, false);
    // A turn counts once its last byte is in: a cut at 163 keeps one turn, a cut at 164 two.
    std::size_t whole = 0;
    while (whole < 3 && ends[whole] <= cut) ++whole;
    ASSERT_EQ(history.turns.size(), whole) << "cut at +" << cut;
    EXPECT_TRUE(std::equal(history.turns.begin(), history.turns.end(), all.begin())) << "cut at +" << cut;
    // Fewer than 4 bytes do not hold the whole tag, so no record is found. A later cut exactly at
    // the end of turn 0 or 1 is still a fault, since three turns are announced.
    if (cut < 4) {
      EXPECT_EQ(history.fault, HistoryFault::NoRecord);
    } else if (cut < ends[2]) {
      EXPECT_NE(history.fault, HistoryFault::None) << "cut at +" << cut;
    } else {
      EXPECT_EQ(history.fault, HistoryFault::None);
    }
  }
}

TEST(History, RealGameFromFourThousandBcToTwelveThirtyAd) {
  const std::filesystem::path save = std::filesystem::path(MIREVANE_REAL_DATA) / "COTM162_C3C122_01.SAV";
  if (!std::filesystem::is_regular_file(save)) GTEST_SKIP() << save.string() << " is absent; test skipped";
  const Image image = ReadGameImage(save.string());
  const GameRecords records = ReadGameRecords(image);
  ASSERT_TRUE(records.history.has_value());
  const History& history = *records.history;
  EXPECT_EQ(history.fault, HistoryFault::None);
  EXPECT_EQ(history.slots, 0x3FEu) << "slots 1 to 9";
  // Asserted, not just expected, because front() and back() below are undefined on an empty
  // vector.
  ASSERT_EQ(history.turns.size(), 239u);

  const HistoryTurn& first = history.turns.front();
  EXPECT_EQ(first.turn, 0);
  EXPECT_EQ(first.year, -4000);
  ASSERT_EQ(first.civilizations.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(first.civilizations[i], (HistoryValues{static_cast<std::int32_t>(i + 1), 0, 0, 0, std::nullopt}));
  }

  const HistoryTurn& last = history.turns.back();
  EXPECT_EQ(last.turn, 238);
  EXPECT_EQ(last.year, 1230);
  // Three of the nine starting slots are still listed; the others are absent, not present with
  // zeros.
  const std::vector<HistoryValues> expected = {
      {1, 87952, 4023, 12625, std::nullopt},  // England, the human player
      {3, 5353, 1604, 12327, std::nullopt},
      {6, 7391, 1405, 6376, std::nullopt},
  };
  EXPECT_EQ(last.civilizations, expected);
  EXPECT_EQ(LastScore(history, 1), 4023);
}

}  // namespace
}  // namespace mirevane
