// A Conquests player's standing from its LEAD record, the technologies known
// from the GAME record's bitmaps, and the technologies' eras and
// prerequisites from the rules.
#include "core/standing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/edition.h"
#include "core/game_image.h"
#include "core/game_records.h"
#include "core/rules.h"

namespace mirevane {
namespace {

using build::ConquestsSaveBuilder;
using build::RulesBuilder;

// Each technology is given an era and four prerequisite places, where -1 is an empty place and
// other values are positions in the technology table: Writing needs 0, Alphabet. Philosophy has a
// gap between its prerequisites and also names 7, which lies outside this table of three, to show
// that the values are read as stored.
RulesBuilder LinkedRules() {
  RulesBuilder rules;
  rules.Building("Palace", 100).UnitType("Warriors", 1);
  rules.Tech("Alphabet", {0, {-1, -1, -1, -1}});
  rules.Tech("Writing", {0, {0, -1, -1, -1}});
  rules.Tech("Philosophy", {1, {1, 0, -1, 7}});
  rules.Race("Romans").Race("Greeks");
  rules.Government("Despotism").Government("Monarchy");
  rules.Era("Ancient Times").Era("Middle Ages");
  return rules;
}

TEST(PlayerStanding, EveryFieldOfTheLeadRecord) {
  ConquestsSaveBuilder builder;
  builder.Player(1, {.raceIndex = 1,
                     .researchTech = 2,
                     .gold = 2000000000,
                     .goldMore = 500000000,
                     .government = 1,
                     .era = 3,
                     .units = 398,
                     .cities = 102});
  const build::ConquestsSave save = builder.Build();
  const PlayerStanding standing = ReadPlayerStanding(save.image, save.playerLeads[1]);
  // 2000000000 + 500000000 is above the int32 maximum of 2147483647, so the sum has to be formed
  // in 64 bits.
  EXPECT_EQ(standing.gold, 2500000000LL) << "the two gold words add up without overflow";
  EXPECT_EQ(standing.government, 1);
  EXPECT_EQ(standing.era, 3);
  EXPECT_EQ(standing.researching, 2);
  EXPECT_EQ(standing.units, 398);
  EXPECT_EQ(standing.cities, 102);

  // A record cut short: the fields past the end are none, those before stay.
  const std::string_view cut = std::string_view(save.image).substr(0, save.playerLeads[1] + 230);
  // The view still begins at the start of the image, so the same lead offset applies. Gold and era
  // lie within the record's first 230 bytes; the researched technology and the two counts do not.
  const PlayerStanding partial = ReadPlayerStanding(cut, save.playerLeads[1]);
  EXPECT_EQ(partial.gold, 2500000000LL);
  EXPECT_EQ(partial.era, 3);
  EXPECT_FALSE(partial.researching);
  EXPECT_FALSE(partial.units);
  EXPECT_FALSE(partial.cities);
}

TEST(TechBitmaps, OneWordPerTechnologyAfterTheContinents) {
  for (const std::int16_t continents : {0, 3, 250}) {
    ConquestsSaveBuilder builder;
    // Each word belongs to one technology and each bit to one player slot: 0x2 is slot 1 alone,
    // 0x6 is slots 1 and 2, and 0x80000000 is slot 31. The continent count varies because it
    // shifts the place where the words begin.
    builder.KnownTechs({0x2, 0x6, 0x80000000u}, continents);
    const build::ConquestsSave save = builder.Build();
    const auto known = ReadTechBitmaps(save.image, save.gameDataStart, 3);
    ASSERT_TRUE(known) << continents;
    EXPECT_EQ(*known, (std::vector<std::uint32_t>{0x2, 0x6, 0x80000000u})) << continents;
    // Asking for no technologies succeeds with an empty list, which is different from the missing
    // result of a failed read.
    EXPECT_EQ(ReadTechBitmaps(save.image, save.gameDataStart, 0), std::vector<std::uint32_t>{});
  }
}

TEST(TechBitmaps, NoneWhenTheyCannotBeRead) {
  ConquestsSaveBuilder builder;
  builder.KnownTechs({1, 2, 3}, 2);
  const build::ConquestsSave save = builder.Build();
  const std::string_view image = save.image;

  // The image cut one byte before the last bitmap ends.
  EXPECT_FALSE(ReadTechBitmaps(image.substr(0, save.techBitmaps + 11), save.gameDataStart, 3));
  // More technologies than the GAME record holds before WRLD.
  EXPECT_TRUE(ReadTechBitmaps(image, save.gameDataStart, 7));
  // Only three words were set, yet seven can be read: the limit is where WRLD begins, not how many
  // were written. An eighth word would reach into that record.
  EXPECT_FALSE(ReadTechBitmaps(image, save.gameDataStart, 8));
  // No WRLD record after the game data.
  EXPECT_FALSE(ReadTechBitmaps(ConquestsSaveBuilder().Build().image, save.gameDataStart, 3));
  // More technologies than the image holds words for, also absurdly many.
  EXPECT_FALSE(ReadTechBitmaps(image, save.gameDataStart, static_cast<std::int64_t>(image.size())));
  // Four bytes for each of 2^62 technologies make 2^64, which wraps to zero in 64 bits and would
  // seem to fit. The count itself therefore has to be bounded.
  EXPECT_FALSE(ReadTechBitmaps(image, save.gameDataStart, std::int64_t{1} << 62));
  // A negative count is a failed read, unlike zero.
  EXPECT_FALSE(ReadTechBitmaps(image, save.gameDataStart, -1));

  // A negative continent count, and one that puts the bitmaps past WRLD.
  for (const std::int16_t continents : {-1, 32767}) {
    // Works on a copy, so each count is patched into an unchanged image. The 16-bit count is
    // stored low byte first, 8 bytes after the start of the WRLD tag: 32767 becomes FF 7F and -1
    // becomes FF FF.
    Image changed = save.image;
    const std::size_t world = changed.find("WRLD");
    ASSERT_NE(world, std::string::npos);
    changed[world + 8] = static_cast<char>(continents & 0xFF);
    changed[world + 9] = static_cast<char>((continents >> 8) & 0xFF);
    EXPECT_FALSE(ReadTechBitmaps(changed, save.gameDataStart, 3)) << continents;
  }
}

TEST(TechLinks, ConquestsRulesGiveEachTechnologysEraAndPrerequisites) {
  ConquestsSaveBuilder builder;
  builder.OwnRules(LinkedRules().Build());
  const build::ConquestsSave save = builder.Build();
  const SaveEdition edition = DetectSaveEdition(save.image);
  // The defaults are empty, so whatever the tables hold must come from the rules inside the save.
  const RulesTables rules = RulesForSave(save.image, edition, RulesTables{});
  ASSERT_EQ(rules.techs.Count(), 3);
  // Links are matched to technologies by position, so there has to be one for each technology.
  ASSERT_EQ(rules.techLinks.size(), 3u);
  EXPECT_EQ(rules.techLinks[0].era, 0);
  EXPECT_EQ(rules.techLinks[0].prerequisites, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(rules.techLinks[2].era, 1);
  EXPECT_EQ(rules.techLinks[2].prerequisites, (std::array<std::int32_t, 4>{1, 0, -1, 7}));
  ASSERT_EQ(rules.governments.Count(), 2);
  EXPECT_EQ(rules.governments.Name(1), "Monarchy");
  EXPECT_EQ(rules.eras.Name(1), "Middle Ages");

  // The original edition's rules file, and TECH records too short for the
  // links: none read.
  EXPECT_TRUE(BuildRulesTables(LinkedRules().Build()).techLinks.empty());
  ConquestsSaveBuilder shortTechs;
  RulesBuilder plain;
  // Technologies added without links produce the short records. Their names are still read, and
  // the link list stays empty rather than holding partial entries.
  plain.Building("Palace", 1).Tech("Alphabet").Tech("Writing");
  shortTechs.OwnRules(plain.Build());
  const build::ConquestsSave shortSave = shortTechs.Build();
  const RulesTables shortRules = RulesForSave(shortSave.image, DetectSaveEdition(shortSave.image), RulesTables{});
  EXPECT_EQ(shortRules.techs.Count(), 2);
  EXPECT_TRUE(shortRules.techLinks.empty());
}

TEST(TechLinks, ASaveWithoutItsOwnTechnologiesTakesTheDefaultsLinks) {
  ConquestsSaveBuilder builder;
  RulesBuilder own;
  // The save has rules of its own but no technology section, which makes the technologies fall
  // back to the defaults.
  own.Building("Keep", 10).WithoutSection("TECH");
  builder.OwnRules(own.Build());
  const build::ConquestsSave save = builder.Build();
  ConquestsSaveBuilder defaultsSave;
  defaultsSave.OwnRules(LinkedRules().Build());
  const build::ConquestsSave withDefaults = defaultsSave.Build();
  // The defaults are read out of a second save because the same builder's rules, read directly as
  // a file, yield no links.
  const RulesTables defaults = RulesForSave(withDefaults.image, DetectSaveEdition(withDefaults.image), RulesTables{});
  const RulesTables rules = RulesForSave(save.image, DetectSaveEdition(save.image), defaults);
  EXPECT_EQ(rules.techs.Count(), 3);
  // The links have to come from the same source as the names. Prerequisites are positions in that
  // table and would point at other technologies if the two were mixed.
  ASSERT_EQ(rules.techLinks.size(), 3u);
  EXPECT_EQ(rules.techLinks[1].prerequisites[0], 0);
}

// The real files, when they are there.
class RealFiles : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so the bodies can open their files without
  // checking for the folder again.
  void SetUp() override {
    if (!std::filesystem::is_directory(folder_)) {
      GTEST_SKIP() << "real game files are absent from " << folder_.string() << "; test skipped";
    }
  }
  const std::filesystem::path folder_ = MIREVANE_REAL_DATA;
};

TEST_F(RealFiles, TheStandardRulesLinkTheirTechnologies) {
  const Image image = ReadGameImage((folder_ / "Standard Current.biq").string());
  const RulesTables rules = BuildRulesTables(image);
  ASSERT_EQ(rules.techs.Count(), 83);
  ASSERT_EQ(rules.techLinks.size(), 83u);
  ASSERT_EQ(rules.eras.Count(), 4);
  struct Case {
    std::int64_t tech;
    std::string_view name;
    std::int32_t era;
    std::array<std::int32_t, 4> needs;
  };
  // Each element spells out Case because the loop needs a list whose element type can be deduced.
  // The numbers in `needs` are table positions, with -1 filling the unused places.
  for (const Case& c :
       {Case{0, "Bronze Working", 0, {-1, -1, -1, -1}}, Case{80, "Integrated Defense", 3, {70, 74, 78, -1}},
        Case{81, "Ironclads", 2, {44, -1, -1, -1}}, Case{82, "Fascism", 2, {43, -1, -1, -1}}}) {
    EXPECT_EQ(rules.techs.Name(c.tech), c.name);
    EXPECT_EQ(rules.techLinks[static_cast<std::size_t>(c.tech)].era, c.era) << c.name;
    EXPECT_EQ(rules.techLinks[static_cast<std::size_t>(c.tech)].prerequisites, c.needs) << c.name;
  }
  // Every prerequisite names a technology of an era no later than its own.
  for (std::size_t t = 0; t < rules.techLinks.size(); ++t) {
    for (const std::int32_t needed : rules.techLinks[t].prerequisites) {
      if (needed == -1) continue;
      // Checked before the value is used as an index below. The link list was found to be as long
      // as the technology table, so a position valid in one is valid in the other.
      ASSERT_TRUE(rules.techs.Has(needed)) << t;
      EXPECT_LE(rules.techLinks[static_cast<std::size_t>(needed)].era, rules.techLinks[t].era) << t;
    }
  }
}

TEST_F(RealFiles, Cotm162EnglandsStandingAndTechnologies) {
  const Image image = ReadGameImage((folder_ / "COTM162_C3C122_01.SAV").string());
  const GameRecords records = ReadGameRecords(image);
  ASSERT_EQ(records.edition.kind, Edition::Conquests);
  // Slot 1 is read next, so at least two leads must have been found.
  ASSERT_GE(records.leadTags.size(), 2u);
  const PlayerStanding england = ReadPlayerStanding(image, records.leadTags[1]);
  EXPECT_EQ(england.gold, 930);
  EXPECT_EQ(england.government, 4);  // Republic
  EXPECT_EQ(england.era, 2);         // Industrial Ages
  EXPECT_EQ(england.units, 398);
  EXPECT_EQ(england.cities, 102);
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  // The number of words to read comes from the save's own rules, so those have to be loaded first.
  const auto known = ReadTechBitmaps(image, records.edition.gameDataStart, rules.techs.Count());
  ASSERT_TRUE(known);
  ASSERT_EQ(known->size(), 83u);
  int englandKnows = 0;
  // Bit 1 of each word stands for player slot 1, the same slot whose lead was read above. Adding
  // that bit over the words counts the technologies this player knows.
  for (const std::uint32_t bits : *known) englandKnows += (bits >> 1) & 1u;
  EXPECT_EQ(englandKnows, 42);
  // Bit 0 belongs to slot 0, the barbarians; the check looks at the first technology.
  EXPECT_EQ((*known)[0] & 1u, 0u) << "the barbarians know nothing";
}

}  // namespace
}  // namespace mirevane
