#include "core/rosters.h"

#include <gtest/gtest.h>

#include "builder/game_builder.h"
#include "core/collation.h"
#include "core/error.h"
#include "support/open_game.h"

namespace mirevane {
namespace {

using namespace std::string_literals;
using build::RulesBuilder;
using build::SaveBuilder;

// A game's image and rules before its rosters are built; the roster fields
// hold what an earlier game left.
struct State {
  Image saveImage;
  RulesTables rules;
  std::vector<Text> civRoster;
  std::vector<std::int32_t> slotOfCivEntry;
  SlotArray raceOfSlot = test::NoRaces();
  CityRoster cityRoster;
};

// The races are named Race0, Race1 and so on, so a name in a roster shows which index was looked
// up. With the default of six, 5 is the last valid race index and 6 the first outside the table.
State StateWith(const Image& save, int races = 6) {
  State state;
  RulesBuilder rules;
  for (int i = 0; i < races; ++i) rules.Race("Race" + std::to_string(i));
  state.rules = BuildRulesTables(rules.Build());
  state.saveImage = save;
  return state;
}

// Builds the civilization roster into the three views the tests check; a
// failure part way leaves what came before it.
// Returns the failure's text; empty when there was none.
std::string BuildCivRoster(State& state) {
  const Partial<CivRoster> built =
      mirevane::BuildCivRoster(state.saveImage, ReadGameRecords(state.saveImage), state.rules.races);
  state.civRoster = test::CivNames(built.value);
  state.slotOfCivEntry.clear();
  for (const CivEntry& entry : built.value) state.slotOfCivEntry.push_back(entry.slot);
  state.raceOfSlot = RaceOfSlot(built.value);
  return built.failure ? built.failure->Shown() : std::string();
}

void CollectCityRoster(State& state) {
  state.cityRoster = BuildCityRoster(state.saveImage, ReadGameRecords(state.saveImage), CodePage());
}

std::vector<Text> RosterNames(const State& state) {
  std::vector<Text> names;
  for (const CityRosterEntry& entry : state.cityRoster) names.emplace_back(entry.name);
  return names;
}

TEST(CivRoster, MapsSlotsWithARaceInSlotOrder) {
  State state = StateWith(SaveBuilder().AddLead({-1}).AddLead({3}).AddLead({-7}).AddLead({3}).Build());
  state.raceOfSlot[5] = 2;  // left over from an earlier game
  // Slots 0 and 2 hold negative races and get no entry. Slots 1 and 3 share race 3 and get one
  // each, so an entry's position differs from its slot: entry 0 is slot 1 and entry 1 is slot 3.
  BuildCivRoster(state);
  EXPECT_EQ(state.civRoster, (std::vector<Text>{"Race3", "Race3"}));
  EXPECT_EQ(state.slotOfCivEntry[0], 1);
  EXPECT_EQ(state.slotOfCivEntry[1], 3);
  SlotArray expected = test::NoRaces();
  expected[1] = 3;
  expected[3] = 3;
  // Comparing the whole array also proves that the value left in slot 5 is gone.
  EXPECT_EQ(state.raceOfSlot, expected);
}

TEST(CivRoster, ReadsOnlyTheFirst32Slots) {
  SaveBuilder save;
  // The remainder keeps each race inside the six-name table, so that only the slot limit can end
  // the roster.
  for (int i = 0; i < 33; ++i) save.AddLead({i % 6});
  State state = StateWith(save.Build());
  BuildCivRoster(state);
  EXPECT_EQ(state.civRoster.size(), 32u);
  EXPECT_EQ(state.slotOfCivEntry[31], 31);
}

TEST(CivRoster, RaceOutsideTheTableStopsTheBuildKeepingWhatCameBefore) {
  State state = StateWith(SaveBuilder().AddLead({1}).AddLead({6}).AddLead({2}).Build());
  EXPECT_EQ(BuildCivRoster(state), "List index out of bounds (6)");
  EXPECT_EQ(state.civRoster, (std::vector<Text>{"Race1"}));
  EXPECT_EQ(state.raceOfSlot[0], 1);
  EXPECT_EQ(state.raceOfSlot[1], -1);
  EXPECT_EQ(state.raceOfSlot[2], -1);
}

// -1 when SortedOrder puts `a` strictly first in both orders of input, 1 when
// `b` is, 0 when the order follows the input (equal texts).
int SortKeyOrder(const Text& a, const Text& b) {
  // The results are positions in the input, so `a` is 0 in the first call but 1 in the second.
  // Equal texts keep their input order: both calls then put position 0 first, and neither
  // condition below holds.
  const std::vector<std::size_t> ab = SortedOrder({a, b}, CodePage());
  const std::vector<std::size_t> ba = SortedOrder({b, a}, CodePage());
  if (ab[0] == 0 && ba[0] == 1) return -1;
  if (ab[0] == 1 && ba[0] == 0) return 1;
  return 0;
}

TEST(CityRoster, SortsByNameIgnoringCaseAndKeepsDuplicates) {
  SaveBuilder save;
  for (const char* name : {"rome", "Athens", "", "Rome", "athens", "Babylon", "Athens"}) save.AddCity({.name = name});
  State state = StateWith(save.Build());
  CollectCityRoster(state);
  const std::vector<Text> names = RosterNames(state);
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[0], "");  // an empty name sorts first
  // The three spellings compare as equal, so the check folds case and leaves their order among
  // themselves open.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(UpperText(names[static_cast<std::size_t>(i)], CodePage()), "ATHENS");
  EXPECT_EQ(names[4], "Babylon");
  EXPECT_EQ(UpperText(names[5], CodePage()), "ROME");
  EXPECT_EQ(UpperText(names[6], CodePage()), "ROME");
}

TEST(CityRoster, KeysMoveWithTheirNames) {
  State state = StateWith(SaveBuilder()
                              .AddCity({.name = "Zama", .coordA = 1, .coordB = 2})
                              .AddCity({.name = "Alesia", .coordA = 3, .coordB = -4})
                              .Build());
  CollectCityRoster(state);
  ASSERT_EQ(state.cityRoster.size(), 2u);
  // Zama was added first but sorts second; keys left in file order would end up on the wrong
  // names.
  EXPECT_EQ(state.cityRoster[0].name, "Alesia");
  EXPECT_EQ(state.cityRoster[0].locationKey, LocationKey(3, -4));
  EXPECT_EQ(state.cityRoster[1].locationKey, LocationKey(1, 2));
}

TEST(Collation, IgnoresCaseButNotLettersOrAccents) {
  EXPECT_EQ(CompareTexts("rome", "ROME", CodePage()), 0);
  EXPECT_LT(CompareTexts("Athens", "babylon", CodePage()), 0);
  EXPECT_LT(CompareTexts("Rome", "Rome ", CodePage()), 0);  // a line sorts before a longer one it begins
  // The accented letter is one byte, and the escape ends before "l", which is no hex digit. Only
  // inequality is required, not which name comes first.
  EXPECT_NE(CompareTexts("Koln", "K\xF6ln", CodePage()), 0);
  EXPECT_LT(CompareTexts("", "0", CodePage()), 0);
}

// Hyphens and apostrophes weigh nothing; blanks do, and sort before letters.
// Windows' own comparison weighs hyphens and apostrophes only where the
// texts are otherwise equal: there such pairs are ordered, not equal.
TEST(Collation, IgnoresHyphensAndApostrophesButNotBlanks) {
  // With hyphens and apostrophes dropped, "Co-op" reads "Coop" and follows "Cob" because o follows
  // b. "Ur     -" keeps its blanks and so follows "Ur-", which reads "Ur".
  const struct {
    const char* first;
    const char* second;
    int order;         // sign of CompareTexts(first, second)
    int windowsOrder;  // the same by CompareStringA
  } cases[] = {
      {"Cob", "Co-op", -1, -1},  {"Xia", "Xi'an", -1, -1},       {"coop", "Co-op", 0, -1},
      {"Xian", "xi'an", 0, -1},  {"O'Neil", "Oa", 1, 1},         {"Pi-Ramesses", "Pir", 1, 1},
      {"-'-", "", 0, 1},         {"New York", "Newark", -1, -1}, {"A B", "AB", -1, -1},
      {"Rome", "Rome ", -1, -1}, {"Rome  x", "Rome x", -1, -1},  {"Ur     -", "Ur-", 1, 1},
  };
  for (const auto& c : cases) {
#if defined(_WIN32)
    const int order = c.windowsOrder;
#else
    const int order = c.order;
#endif
    const int got = CompareTexts(c.first, c.second, CodePage());
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before the comparison.
    EXPECT_EQ((got > 0) - (got < 0), order) << c.first << " vs " << c.second;
    EXPECT_EQ(SortKeyOrder(c.first, c.second), order) << c.first << " vs " << c.second;
  }
}

TEST(CityRoster, SortsWithHyphensAndApostrophesIgnored) {
  SaveBuilder save;
  for (const char* name : {"Xi'an", "Co-op", "Xia", "Cob", "Co op"}) save.AddCity({.name = name});
  State state = StateWith(save.Build());
  CollectCityRoster(state);
  // The names order as "Co op", "Cob", "Coop", "Xia", "Xian". No two are equal without their
  // marks, so the same order is expected on Windows and elsewhere.
  EXPECT_EQ(RosterNames(state), (std::vector<Text>{"Co op", "Cob", "Co-op", "Xia", "Xi'an"}));
}

TEST(CityLookup, FindsTheNameWithCityTag384BytesBefore) {
  const auto findCity = [](const Image& image, std::string_view name) {
    return FindCityTagByName(image, Edition::Original, name);
  };
  SaveBuilder save;
  // This text contains the name but has no CITY tag at the required distance before it, so the
  // search has to go past it.
  save.AddRaw("Rome is mentioned first");
  const Offset longer = save.Next();
  save.AddCity({.name = "Romeo"});
  const Offset rome = save.Next();
  save.AddCity({.name = "Rome"});
  const Image image = save.Build();
  // The longer name comes first in the file, so it answers for "Rome" too.
  EXPECT_EQ(findCity(image, "Rome"), longer);
  EXPECT_EQ(findCity(image, "Romeo"), longer);
  EXPECT_EQ(findCity(image, "Rom"), longer);
  EXPECT_NE(findCity(image, "Rome"), rome);
  EXPECT_EQ(findCity(image, "Carthage"), std::nullopt);
  EXPECT_EQ(findCity(image, ""), std::nullopt);
}

TEST(CityLookup, NameWithNulIsSearchedUpToTheNul) {
  const Image image = SaveBuilder().AddCity({.name = "Ur\0k"s}).Build();
  State state = StateWith(image);
  CollectCityRoster(state);
  ASSERT_EQ(state.cityRoster.size(), 1u);
  EXPECT_EQ(state.cityRoster[0].name, "Ur\0k"s);
  // The roster keeps all four characters of the name, but the lookup gets only "Ur". The sole city
  // starts directly after the header, which gives the expected offset.
  EXPECT_EQ(FindCityTagByName(image, Edition::Original, UpToFirstNul(state.cityRoster[0].name)),
            SaveBuilder::kHeaderLength);
}

}  // namespace
}  // namespace mirevane
