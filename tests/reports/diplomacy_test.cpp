// The Diplomacy entries and their text report: a builder-made Conquests game
// with every kind of fact, the original edition, records cut short and the
// real game.
#include "reports/diplomacy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/game_image.h"
#include "core/game_records.h"
#include "reports/rivals.h"
#include "support/diplomacy_game.h"

namespace mirevane {
namespace {

// Takes an image through the whole chain: records, then the rules that go with the save, then the
// entries. The fallback rules are empty tables, so names can come only from the save itself.
DiplomacyEntries EntriesOf(const Image& image) {
  const GameRecords records = ReadGameRecords(image);
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  return BuildDiplomacy(image, records, rules, CodePage());
}

// The pair of slots a and b, a the lower.
const DiplomacyPair& ThePair(const DiplomacyEntries& entries, std::int32_t a, std::int32_t b) {
  // Throws on a missing pair, so the tests can use the result without a null check; GoogleTest
  // reports the exception as a failure of that test. The order check matters because the
  // two-element arrays of a pair are read by position. The reference points into the entries,
  // which have to outlive it.
  const DiplomacyPair* pair = PairOf(entries, a, b);
  if (pair == nullptr || pair->players[0] != a) throw std::runtime_error("no such pair");
  return *pair;
}

// The game has one pair for each kind of relation: 1 and 2 are at peace, 1 and 3 at war, 2 and 3
// allied, and slot 4 has met nobody.
TEST(DiplomacyEntries, EveryPairOfLivingCivilizationsWithItsFacts) {
  const DiplomacyEntries entries = EntriesOf(test::DiplomacyGame());
  ASSERT_TRUE(entries.recorded);
  std::vector<std::int32_t> slots;
  for (const DiplomacyCivilization& civ : entries.civilizations) slots.push_back(civ.slot);
  EXPECT_EQ(slots, (std::vector<std::int32_t>{1, 2, 3, 4}))
      << "no barbarians, no civilization out of the game, no empty slot";
  std::vector<std::array<std::int32_t, 2>> pairs;
  for (const DiplomacyPair& pair : entries.pairs) pairs.push_back(pair.players);
  // Four civilizations give 4 * 3 / 2 = 6 pairs, the lower slot first in each and the pairs in
  // rising order.
  EXPECT_EQ(pairs, (std::vector<std::array<std::int32_t, 2>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));

  const DiplomacyPair& friends = ThePair(entries, 1, 2);
  // The literal is split after \xA7 because a hex escape takes in all the hex digits that follow,
  // and the "a" of "ais" is one.
  EXPECT_EQ(friends.civilizations, (std::array<Text, 2>{"Romans",
                                                        "Fran\xC3\xA7"
                                                        "ais"}))
      << "UTF-8";
  EXPECT_TRUE(friends.contact);
  EXPECT_FALSE(friends.war);
  EXPECT_TRUE(friends.peaceTreaty);
  EXPECT_TRUE(friends.rightOfPassage);
  EXPECT_FALSE(friends.mutualProtection);
  // Position 0 is what the lower slot has with the other, position 1 the reverse: the Romans have
  // an embassy, their partner has none.
  EXPECT_EQ(friends.embassies, (std::array<bool, 2>{true, false}));
  // Position tells who pays: the Romans nothing, the other side 3 gold per turn.
  EXPECT_EQ(friends.goldPerTurn, (std::array<std::int32_t, 2>{0, 3}));
  EXPECT_FALSE(friends.embargo);
  EXPECT_TRUE(friends.disagreements.empty());

  const DiplomacyPair& enemies = ThePair(entries, 1, 3);
  // War counts as soon as either record has it, so contradictory records still give one answer.
  // The contradiction is kept beside it as a disagreement.
  EXPECT_TRUE(enemies.war) << "set in one record of the two";
  EXPECT_TRUE(enemies.embargo);
  ASSERT_EQ(enemies.disagreements.size(), 1u);
  EXPECT_EQ(enemies.disagreements[0].fact, "at war");
  // False means that the record of the lower slot, the Romans, lacks the war and that of the Celts
  // has it.
  EXPECT_FALSE(enemies.disagreements[0].firstSaysSet);

  const DiplomacyPair& allies = ThePair(entries, 2, 3);
  EXPECT_TRUE(allies.mutualProtection);
  // Names the third party, which is not a member of this pair.
  EXPECT_EQ(allies.alliedAgainst, std::vector<Text>{"Romans"});
  EXPECT_TRUE(allies.disagreements.empty());

  EXPECT_FALSE(ThePair(entries, 1, 4).contact);
  // One letter has to stand for several facts. The first pair has peace and a right of passage and
  // shows R; the allies have peace and mutual protection and show M. A pair without contact shows
  // a dash.
  EXPECT_EQ(RelationLetter(friends), 'R');
  EXPECT_EQ(RelationLetter(enemies), 'W');
  EXPECT_EQ(RelationLetter(allies), 'M');
  EXPECT_EQ(RelationLetter(ThePair(entries, 1, 4)), '-');
}

TEST(DiplomacyReport, MatrixFactsAndEveryPairAligned) {
  const DiplomacyEntries entries = EntriesOf(test::DiplomacyGame());
  const Text fr =
      "Fran\xC3\xA7"
      "ais";
  // The report has three parts: the matrix, the lists by relation, and one block for each pair.
  // Widths count characters, not bytes: the French name takes nine bytes in UTF-8 but eight
  // columns, and counting bytes would shift its row. Embargo and "Allied against" appear only in
  // pairs that have them. The latter is the longest label, so its block sets all values one column
  // further right, at 16 instead of 15.
  EXPECT_EQ(DiplomacyReport(entries), (Lines{
                                          Text(kDiplomacyLegend),
                                          "Civilization    Romans  " + fr + "  Celts  Gauls",
                                          "Romans (human)          R         W      -",
                                          fr + "        R                 M      -",
                                          "Celts           W       M                -",
                                          "Gauls           -       -         -",
                                          "",
                                          "At war",
                                          "  Romans - Celts",
                                          "Bound to defend each other",
                                          "  " + fr + " - Celts",
                                          "Not met",
                                          "  Romans - Gauls",
                                          "  " + fr + " - Gauls",
                                          "  Celts - Gauls",
                                          "",
                                          "Romans - " + fr,
                                          "  Contact        yes",
                                          "  At war         no",
                                          "  Treaties       peace, right of passage",
                                          "  Embassies      Romans with " + fr + ": yes, " + fr + " with Romans: no",
                                          "  Gold per turn  Romans pays 0, " + fr + " pays 3",
                                          "",
                                          "Romans - Celts",
                                          "  Contact        yes",
                                          "  At war         yes",
                                          "  Treaties       (none)",
                                          "  Embassies      Romans with Celts: no, Celts with Romans: no",
                                          "  Gold per turn  Romans pays 0, Celts pays 0",
                                          "  Embargo        yes",
                                          "",
                                          "Romans - Gauls",
                                          "  Contact        no",
                                          "  At war         no",
                                          "  Treaties       (none)",
                                          "  Embassies      Romans with Gauls: no, Gauls with Romans: no",
                                          "  Gold per turn  Romans pays 0, Gauls pays 0",
                                          "",
                                          fr + " - Celts",
                                          "  Contact         yes",
                                          "  At war          no",
                                          "  Treaties        peace, mutual protection",
                                          "  Embassies       " + fr + " with Celts: no, Celts with " + fr + ": no",
                                          "  Gold per turn   " + fr + " pays 0, Celts pays 0",
                                          "  Allied against  Romans",
                                          "",
                                          fr + " - Gauls",
                                          "  Contact        no",
                                          "  At war         no",
                                          "  Treaties       (none)",
                                          "  Embassies      " + fr + " with Gauls: no, Gauls with " + fr + ": no",
                                          "  Gold per turn  " + fr + " pays 0, Gauls pays 0",
                                          "",
                                          "Celts - Gauls",
                                          "  Contact        no",
                                          "  At war         no",
                                          "  Treaties       (none)",
                                          "  Embassies      Celts with Gauls: no, Gauls with Celts: no",
                                          "  Gold per turn  Celts pays 0, Gauls pays 0",
                                      }));
  // The matrix shows the war without a remark, so the contradiction between the records is told
  // separately, in a line naming both sides.
  EXPECT_EQ(DiplomacyDisagreementLines(entries),
            Lines{"Romans - Celts: at war: set in the record of Celts, not in that of Romans; shown as set"});
}

TEST(DiplomacyEntries, TheOriginalEditionIsNotRead) {
  build::SaveBuilder save;
  // Two leads are present, so the missing entries come from the edition and not from a save
  // without civilizations.
  save.AddLead({-1, -1}).AddLead({0, 1});
  const DiplomacyEntries entries = EntriesOf(save.Build());
  EXPECT_FALSE(entries.recorded);
  EXPECT_EQ(DiplomacyReport(entries), Lines{Text(kDiplomacyNotRead)});
}

// A record cut inside its dealings leaves its civilization out; nothing is
// read past the end.
TEST(DiplomacyEntries, ARecordCutShortLeavesItsCivilizationOut) {
  build::ConquestsSaveBuilder builder;
  for (int slot = 1; slot <= 3; ++slot) builder.Player(slot, {.raceIndex = 0});
  // Bits 1 to 3 of the mask put slots 1, 2 and 3 in the game. Both records of the first two state
  // the war, so cutting the third cannot change that pair.
  builder.InGame(0b1110).Relation(1, {.other = 2, .atWar = 1}).Relation(2, {.other = 1, .atWar = 1});
  const build::ConquestsSave save = builder.Build();
  // The cuts fall at three depths of slot 3's record: one byte before the end of what is read,
  // further inside, and near its start. The records of slots 1 and 2 lie before all of them.
  for (const Offset cut : {save.playerLeads[3] + 4251, save.playerLeads[3] + 3400, save.playerLeads[3] + 100}) {
    SCOPED_TRACE(cut);
    const DiplomacyEntries entries = EntriesOf(Image(std::string_view(save.image).substr(0, cut)));
    // Without slot 3 the three pairs shrink to the one of slots 1 and 2. Asserted, because the
    // next line reads element 0.
    ASSERT_EQ(entries.pairs.size(), 1u);
    EXPECT_TRUE(entries.pairs[0].war);
    EXPECT_FALSE(DiplomacyReport(entries).empty());
  }
  // The whole image gives 3 * 2 / 2 = 3 pairs. A cut 4252 bytes into the record still keeps offset
  // 4251, the last one needed, while the cut at 4251 above loses it.
  EXPECT_EQ(EntriesOf(save.image).pairs.size(), 3u);
  EXPECT_EQ(EntriesOf(Image(std::string_view(save.image).substr(0, save.playerLeads[3] + 4252))).pairs.size(), 3u)
      << "the last byte of the embargoes is the last one read";
}

class RealGame : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without the game files reports
  // a skipped test and not a failure.
  void SetUp() override {
    if (!std::filesystem::is_directory(folder_)) {
      GTEST_SKIP() << "real game files are absent from " << folder_.string() << "; test skipped";
    }
  }
  const std::filesystem::path folder_ = MIREVANE_REAL_DATA;
};

TEST_F(RealGame, Cotm162) {
  // Slots need not be consecutive in a real game: the three civilizations sit in slots 1, 3 and 6,
  // and the pairs are looked up by slot, not by list position.
  const Image image = ReadGameImage((folder_ / "COTM162_C3C122_01.SAV").string());
  const DiplomacyEntries entries = EntriesOf(image);
  std::vector<Text> names;
  for (const DiplomacyCivilization& civ : entries.civilizations) names.push_back(civ.name);
  EXPECT_EQ(names, (std::vector<Text>{"England", "France", "Japan"}));
  ASSERT_EQ(entries.pairs.size(), 3u);
  const DiplomacyPair& englandFrance = ThePair(entries, 1, 3);
  EXPECT_TRUE(englandFrance.contact);
  EXPECT_FALSE(englandFrance.war);
  // The amount stands in position 1, that of the higher slot, so France in slot 3 is the payer.
  EXPECT_EQ(englandFrance.goldPerTurn, (std::array<std::int32_t, 2>{0, 2})) << "France pays England 2 gold per turn";
  const DiplomacyPair& englandJapan = ThePair(entries, 1, 6);
  EXPECT_TRUE(englandJapan.war);
  EXPECT_FALSE(ThePair(entries, 3, 6).contact) << "France and Japan have not met";
  for (const DiplomacyPair& pair : entries.pairs) {
    EXPECT_FALSE(pair.peaceTreaty || pair.rightOfPassage || pair.mutualProtection) << "no treaty";
    EXPECT_TRUE(pair.disagreements.empty()) << "both records agree";
  }
}

}  // namespace
}  // namespace mirevane
