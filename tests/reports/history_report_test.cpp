/*
 * Checks how a game's recorded history becomes a table with one row per turn and one column per
 * civilization. A builder writes the turns into a save image, EntriesOf reads them back and joins
 * them with a roster, and RenderHistoryLines prints one measure at a time. A civilization that
 * leaves keeps its column and gets blanks from then on. A damaged history keeps its whole turns
 * and ends in a notice, while an edition without history gives no entries at all.
 */
#include "reports/history_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "builder/conquests_builder.h"
#include "builder/sample_game.h"
#include "core/game_records.h"

namespace mirevane {
namespace {

using build::ConquestsHistoryTurn;
using build::ConquestsSave;
using build::ConquestsSaveBuilder;

// England (slot 1, human), France (3), Zulus (4, leaves after turn 1) and a
// slot 7 the roster does not know; France leaves after turn 2.
std::vector<ConquestsHistoryTurn> FourTurns() {
  // A turn holds its number, its year and one group per civilization: slot, power, score and
  // culture. A slot is out of the game once its group is missing.
  return {
      {0, -4000, {{1, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {7, 0, 0, 0}}},
      {1, -3950, {{1, 700, 70, 7}, {3, 800, 1234, 8}, {4, 900, 73, 9}, {7, 50, 5, 1}}},
      {2, -3900, {{1, 710, 90, 17}, {3, 810, 91, 18}, {7, 51, 6, 2}}},
      {3, -3850, {{1, 720, 95, 27}}},
  };
}

// Slot 7 is left out on purpose, so its name has to be made from the number: "Player 7".
const CivRoster kCivs = {{"England", 1, 0}, {"France", 3, 1}, {"Zulus", 4, 2}};

std::optional<HistoryEntries> EntriesOf(const ConquestsSave& save) {
  return BuildHistoryEntries(ReadGameRecords(save.image), kCivs, CodePage());
}

TEST(HistoryReport, EntriesNameEverySlotAndMarkTheHuman) {
  const auto entries = EntriesOf(ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0x9A, FourTurns()).Build());
  ASSERT_TRUE(entries.has_value());
  const std::vector<HistoryCivilization> expected = {{1, "England", "England", true},
                                                     {3, "France", "France", false},
                                                     {4, "Zulus", "Zulus", false},
                                                     {7, "Player 7", "Player 7", false}};
  EXPECT_EQ(entries->civilizations, expected);
  EXPECT_EQ(entries->turns.size(), 4u);
  // A column is a position among the civilizations found, not a slot: slot 4 comes third and gives
  // 2, and the unused slot 5 gives -1.
  EXPECT_EQ(entries->Column(4), 2);
  EXPECT_EQ(entries->Column(5), -1);
  EXPECT_EQ(entries->Value(entries->turns[1], 2, HistoryMeasure::Power), 900);
  // A missing group gives nullopt and not 0, which turn 0 shows to be a real value.
  EXPECT_EQ(entries->Value(entries->turns[2], 2, HistoryMeasure::Power), std::nullopt) << "the Zulus left";
}

TEST(HistoryReport, OneLinePerTurnWithBlanksForCivilizationsOutOfTheGame) {
  const auto entries = EntriesOf(ConquestsSaveBuilder().History(0x9A, FourTurns()).Build());
  // Columns are right-aligned under their names. The Zulus' gap in turn 2 is filled with blanks
  // because slot 7 follows, while turn 3 ends after England's 95 without trailing blanks.
  const Lines score = {
      "Turn     Year  England  France  Zulus  Player 7",
      "   0  4000 BC        0       0      0         0",
      "   1  3950 BC       70    1234     73         5",
      "   2  3900 BC       90      91                6",
      "   3  3850 BC       95",
  };
  EXPECT_EQ(RenderHistoryLines(entries, HistoryMeasure::Score), score);
  const Lines power = RenderHistoryLines(entries, HistoryMeasure::Power);
  ASSERT_EQ(power.size(), 5u);
  EXPECT_EQ(power[2], "   1  3950 BC      700     800    900        50");
  const Lines culture = RenderHistoryLines(entries, HistoryMeasure::Culture);
  EXPECT_EQ(culture[3], "   2  3900 BC       17      18                2");
}

TEST(HistoryReport, AHistoryThatStopsEarlySaysSoAfterItsLastWholeTurn) {
  // The whole part is 12 + 2 * (12 + 64) = 164 bytes; the 20 more reach into turn 2 but do not
  // complete it.
  ConquestsSave save = ConquestsSaveBuilder().History(0x9A, FourTurns()).Build();
  // Cut inside turn 2: turns 0 and 1 are whole.
  save.image.resize(static_cast<std::size_t>(save.history + 12 + 2 * (12 + 64) + 20));
  const Lines lines = RenderHistoryLines(EntriesOf(save), HistoryMeasure::Score);
  // The heading, turns 0 and 1, and the notice make four lines; nothing of the broken turn is
  // shown.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "   1  3950 BC       70    1234     73         5");
  EXPECT_EQ(lines[3], FaultNotice(HistoryFault::CivilizationCountPastImage));
}

TEST(HistoryReport, OtherEditionsAreNotRecorded) {
  const std::optional<HistoryEntries> none =
      BuildHistoryEntries(ReadGameRecords(build::SampleSave(0)), kCivs, CodePage());
  EXPECT_FALSE(none.has_value());
  EXPECT_EQ(RenderHistoryLines(none, HistoryMeasure::Score), Lines{Text(kNotRecorded)});
}

TEST(HistoryReport, YearsAndMeasureNames) {
  // Year 0 counts as AD. INT32_MIN is there because its magnitude, 2147483648, does not fit in 32
  // signed bits, so the sign cannot simply be flipped in that type.
  const std::pair<std::int32_t, const char*> years[] = {
      {-4000, "4000 BC"}, {-1, "1 BC"}, {0, "0 AD"}, {1230, "1230 AD"}, {INT32_MIN, "2147483648 BC"}};
  for (const auto& [year, text] : years) EXPECT_EQ(YearText(year), text);
  EXPECT_EQ(HistoryMeasureNamed("power"), HistoryMeasure::Power);
  EXPECT_EQ(HistoryMeasureNamed("culture"), HistoryMeasure::Culture);
  // The names are matched as written: with a capital letter, "Score" names no measure.
  EXPECT_EQ(HistoryMeasureNamed("Score"), std::nullopt);
}

}  // namespace
}  // namespace mirevane
