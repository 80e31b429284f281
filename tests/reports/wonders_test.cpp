/*
 * Checks the wonders page from both ends: made-up games whose expected text and entries are
 * written out by hand, and one real save compared with a second reading of its city records. The
 * made-up games go through EntriesOf, which reads the records, picks the rules and builds the
 * entries; WondersLines then turns entries into text. The raw readers of holders and small wonder
 * cities are also called directly with impossible counts. The real game's fixture has to load the
 * image before the records, and both before the rules, since each step reads from the one before.
 */
#include "reports/wonders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/game_image.h"
#include "core/game_records.h"
#include "core/records.h"
#include "core/wonders.h"
#include "support/wonders_game.h"

namespace mirevane {
namespace {

// The default RulesTables means no separate rules file backs up the save, so these tests need
// nothing on disk.
WonderEntries EntriesOf(const Image& image) {
  const GameRecords records = ReadGameRecords(image);
  return BuildWonderEntries(image, records, RulesForSave(image, records.edition, RulesTables{}), CodePage());
}

TEST(Wonders, TheRaceInOrderWithTurnsLeftNeverAndTheLostRace) {
  const WonderEntries entries = EntriesOf(test::WondersGame());
  // Rows that end without a comma are joined by the compiler to the literal after them, so a race
  // note and its row are one element of Lines. Adding the comma would split them and fail the
  // comparison.
  EXPECT_EQ(WondersLines(entries), (Lines{
                                       "GREAT WONDERS BUILT",
                                       "  Wonder               City       Owner   Built by     Year",
                                       "  The Great Library    city gone",
                                       "  The Hanging Gardens  Rome       Romans  Greeks    1000 BC  obsolete",
                                       "GREAT WONDERS IN PROGRESS",
                                       "  Wonder           Civilization  City      Shields  Per turn  Turns left",
                                       "  The Pyramids     Celts         Alesia    200/200         0           1",
                                       "                *  Romans        Rome       50/200        25           6"
                                       "  race being lost: 6 against 1 (Celts, Alesia)",
                                       "                   Greeks        Athens     40/200        10          16",
                                       "                   Greeks        Sparta     10/200         0       never",
                                       "  The Colossus     Gauls         Bibracte    5/200        10          20"
                                       "  out of the game",
                                       "  * the human player's own city",
                                       "GREAT WONDERS NOT STARTED",
                                       "  Wonder          Its technology known by",
                                       "  The Lighthouse  Romans, Greeks",
                                       "SMALL WONDERS",
                                       "  Civilization  Wonder       City",
                                       "  Greeks        Heroic Epic  Athens",
                                   }));
  ASSERT_EQ(entries.inProgress.size(), 5u);
  // Indexes follow the printed order: Alesia 0, Rome 1, Athens 2, Sparta 3, Bibracte 4.
  const WonderRacer& rome = entries.inProgress[1];
  EXPECT_TRUE(rome.human);
  EXPECT_TRUE(rome.raceLost);
  EXPECT_EQ(rome.shieldsPerTurn, 25) << "30 before waste, 5 lost";
  // Part turns round up: Bibracte lacks 195 at 10 a turn, 19.5, and shows 20. A full box still
  // takes one turn, so Alesia shows 1 although it makes nothing.
  EXPECT_EQ(rome.turnsLeft, 6) << "150 missing at 25 a turn";
  // Sparta lacks 190 shields and makes none, so there is no number of turns; the page prints
  // "never".
  EXPECT_EQ(entries.inProgress[3].turnsLeft, std::nullopt);
  // Compares addresses, so the loop must take each racer by reference; a copy would never equal
  // rome.
  for (const WonderRacer& racer : entries.inProgress) EXPECT_EQ(racer.raceLost, &racer == &rome) << racer.city;
  ASSERT_EQ(entries.built.size(), 2u);
  // A wonder whose city no longer exists stays in the list, with no city instead of an empty name.
  EXPECT_EQ(entries.built[0].city, std::nullopt);
  EXPECT_EQ(entries.built[1].builtBy, "Greeks");
  // Years BC are negative; the page prints this one as 1000 BC.
  EXPECT_EQ(entries.built[1].year, -1000);
}

// A tie is not lost; the human player's city that is quickest loses nothing.
TEST(Wonders, ARaceTiedOrLedIsNotLost) {
  // Both amounts give Rome one turn, level with Alesia: at 200 nothing is missing, at 175 the
  // missing 25 is exactly one turn's shields.
  for (const std::int32_t stored : {200, 175}) {
    const WonderEntries entries = EntriesOf(test::WondersGame(stored));
    for (const WonderRacer& racer : entries.inProgress) {
      EXPECT_FALSE(racer.raceLost) << racer.city << " with " << stored << " stored";
      if (racer.human) {
        EXPECT_EQ(racer.turnsLeft, 1);
      }
    }
  }
}

// The players' records of their small wonders are checked against the
// cities' buildings, which win; the deal lists before them are passed over.
TEST(Wonders, SmallWondersAsTheCitiesBuildingsHoldThem) {
  const WonderEntries entries = EntriesOf(test::WondersGame());
  ASSERT_EQ(entries.small.size(), 1u);
  EXPECT_EQ(std::tie(entries.small[0].owner, entries.small[0].wonder, entries.small[0].city),
            std::make_tuple(Text("Greeks"), Text("Heroic Epic"), Text("Athens")));
  // The two records disagree in opposite directions: Rome's claim is dropped from the list, and
  // Athens is listed although the player's record lacks it.
  EXPECT_EQ(entries.disagreements,
            (std::vector<Text>{"Romans, Heroic Epic: the player's record says Rome, the cities' buildings say no "
                               "city; shown as the buildings say",
                               "Greeks, Heroic Epic: the player's record says no city, the cities' buildings say "
                               "Athens; shown as the buildings say"}));
}

// Games the page cannot say everything of still get a line that says why.
TEST(Wonders, GamesWithoutWhatThePageNeedsSaySo) {
  build::SaveBuilder original;
  original.AddLead({.raceIndex = 1});
  const WonderEntries none = EntriesOf(original.Build());
  EXPECT_FALSE(none.recorded);
  EXPECT_EQ(WondersLines(none), Lines{Text(kWondersNotRead)});

  EXPECT_EQ(WondersLines(EntriesOf(test::GameWithoutWonders())), Lines{Text(kNoWondersInRules)});

  // Without the technologies known the GAME record ends before the wonders'
  // cities: the race is still shown.
  const Image game = test::WondersGame();
  // The replacement is as long as the tag, so every other offset in the image stays as it was and
  // only this record can no longer be found.
  const std::size_t world = game.find("WRLD");
  ASSERT_NE(world, std::string::npos);
  Image withoutWorld = game;
  withoutWorld.replace(world, 4, "XXXX");
  const WonderEntries entries = EntriesOf(withoutWorld);
  EXPECT_FALSE(entries.holdersRead);
  EXPECT_EQ(entries.inProgress.size(), 5u);
  const Lines lines = WondersLines(entries);
  // The message stands directly under the first heading, where the table of built wonders would
  // begin.
  EXPECT_EQ(lines[1], "  " + Text(kNoWonderCities));
}

TEST(WonderReads, HostileCountsReadNothing) {
  const Image game = test::WondersGame();
  const GameRecords records = ReadGameRecords(game);
  const Offset start = records.edition.gameDataStart;
  // A count this large must be refused before anything is sized by it. At 2^61, even four bytes an
  // entry make 2^63, one more than a signed 64-bit number holds, so a bounds check that multiplies
  // first could be fooled.
  EXPECT_EQ(ReadWonderHolders(game, start, 2, std::int64_t{1} << 40), std::nullopt);
  EXPECT_EQ(ReadWonderHolders(game, start, -1, 7), std::nullopt);
  EXPECT_EQ(ReadWonderHolders(game, start, std::int64_t{1} << 61, 7), std::nullopt);
  // The same start with fitting counts does read, which shows that the counts alone caused the
  // refusals above.
  ASSERT_TRUE(ReadWonderHolders(game, start, 2, 7).has_value());
  const Offset lead = records.leadTags[2];
  // The next player's tag serves as the end of this player's record.
  EXPECT_EQ(ReadSmallWonderCities(game, lead, records.leadTags[3], std::int64_t{1} << 40), std::nullopt);
  EXPECT_EQ(ReadSmallWonderCities(game, lead, lead + 5600, 7), std::nullopt) << "ends before its arrays";
  // A readable record gives one value for each of the 7 asked for, -1 where no city is named; that
  // differs from nullopt, which means nothing was read.
  EXPECT_EQ(ReadSmallWonderCities(game, lead, records.leadTags[3], 7), std::vector<std::int32_t>(7, -1));
}

// ---- The real game -------------------------------------------------------------

class WondersRealGame : public ::testing::Test {
 protected:
  // A skip here also keeps the test body from running, so the body may rely on all three members
  // being filled.
  void SetUp() override {
    const std::filesystem::path path = std::filesystem::path(MIREVANE_REAL_DATA) / "COTM162_C3C122_01.SAV";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "real game files are absent from " MIREVANE_REAL_DATA;
    image_ = ReadGameImage(path.string());
    records_ = ReadGameRecords(image_);
    rules_ = RulesForSave(image_, records_.edition, RulesTables{});
  }

  // Goes from the player's slot to its LEAD record, then to the race's name. A slot out of range,
  // negative ones included, makes at() throw instead of reading elsewhere.
  Text RaceOf(std::int32_t slot) const {
    return UpToFirstNul(
        rules_.races.Name(ReadLead(image_, records_.leadTags.at(static_cast<std::size_t>(slot))).raceIndex));
  }

  // (wonder, city, owner, builder, year) of every standing wonder of `kind`
  // in the cities' own buildings.
  std::set<std::tuple<Text, Text, Text, Text, std::int32_t>> FromCities(bool great) const {
    // A set, because the cities are walked in file order while the page has its own order; only
    // the contents are compared.
    std::set<std::tuple<Text, Text, Text, Text, std::int32_t>> found;
    for (const Offset tag : records_.cityTags) {
      const CityRecord city = ReadCityRecord(image_, Edition::Conquests, tag);
      const std::optional<Offset> binf = FindCityBuildings(image_, Edition::Conquests, tag);
      // A city without a buildings block adds nothing.
      if (!binf) continue;
      for (std::int64_t k = 0; k < rules_.buildings.Count(); ++k) {
        const BuildingTraits traits = rules_.TraitsOf(k);
        if (!(great ? traits.GreatWonder() : traits.SmallWonder())) continue;
        const std::optional<CityBuilding> entry = ReadCityBuilding(image_, Edition::Conquests, *binf, k);
        if (!entry || !entry->built) continue;
        // Small wonders get an empty builder and year 0, the same fillers the test puts in its own
        // tuples, so that both sets can be compared whole.
        found.emplace(UpToFirstNul(rules_.buildings.Name(k)), city.name, RaceOf(city.ownerSlot),
                      great ? RaceOf(entry->builder) : Text(), great ? entry->builtYear : 0);
      }
    }
    return found;
  }

  // The tags in records_ are offsets into image_, so the two must always come from the same file.
  Image image_;
  GameRecords records_;
  RulesTables rules_;
};

TEST_F(WondersRealGame, BuiltGreatWondersAndSmallWondersAgreeWithTheCitiesBuildings) {
  const WonderEntries entries = BuildWonderEntries(image_, records_, rules_, CodePage());
  ASSERT_TRUE(entries.holdersRead);
  EXPECT_EQ(entries.greatWonders, 29);
  EXPECT_EQ(entries.smallWonders, 11);
  std::set<std::tuple<Text, Text, Text, Text, std::int32_t>> built;
  for (const BuiltWonder& wonder : entries.built) {
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(wonder.city && wonder.owner && wonder.builtBy && wonder.year) << wonder.wonder;
    built.emplace(wonder.wonder, *wonder.city, *wonder.owner, *wonder.builtBy, *wonder.year);
  }
  // Counted on the set, so a wonder listed twice would not raise it.
  EXPECT_EQ(built.size(), 15u);
  EXPECT_EQ(built, FromCities(true));
  // Owner and builder differ here, so a mix-up of the two would show.
  EXPECT_TRUE(built.contains({"The Pyramids", "Madrid", "England", "Spain", -1225}));
  EXPECT_TRUE(entries.inProgress.empty());
  // With no race under way, every great wonder is either built or not started: 15 and 14 make 29.
  EXPECT_EQ(entries.notStarted.size(), 29u - 15u);

  std::set<std::tuple<Text, Text, Text, Text, std::int32_t>> small;
  for (const HeldSmallWonder& held : entries.small) small.emplace(held.wonder, held.city, held.owner, "", 0);
  EXPECT_EQ(small, FromCities(false));
  EXPECT_TRUE(small.contains({"Forbidden Palace", "Madrid", "England", "", 0}));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(entries.disagreements.empty()) << entries.disagreements.front();
}

}  // namespace
}  // namespace mirevane
