/*
 * Checks that a save's edition decides where its records are found and how they are read. Most
 * tests build an image with a builder that also returns the offsets it wrote to, run detection and
 * the readers over that image, and compare the two. The whole-image scans (ScanLeads, ScanCities,
 * ScanUnits, FindBinf) serve as the yardstick: original images must read exactly as they do, while
 * Conquests images carry stray tags that mislead them. The edition comes from DetectSaveEdition
 * first, because the city, building and rules readers take it as an argument. The last group reads
 * real game files and skips itself where they are absent.
 */
#include "core/edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "builder/large_game.h"
#include "builder/sample_game.h"
#include "core/game_image.h"
#include "core/game_records.h"
#include "core/records.h"
#include "core/rosters.h"

namespace mirevane {
namespace {

using namespace std::string_literals;
using build::ConquestsBuilding;
using build::ConquestsCity;
using build::ConquestsPlayer;
using build::ConquestsSave;
using build::ConquestsSaveBuilder;
using build::ConquestsUnit;
using build::RulesBuilder;
using build::SaveBuilder;
using build::StrayUnit;

// The tuple gives element-wise equality, so units can be compared and printed by the test macros.
// A member left out here would go unchecked in every test that compares units through Fields.
auto Fields(const UnitRecord& unit) {
  return std::make_tuple(unit.locationKey, unit.ownerSlot, unit.unitType, unit.unitLevel);
}

// Keeps the order of the units, so comparing two results checks their number and sequence as well
// as their values.
std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> Fields(
    const std::vector<UnitRecord>& units) {
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>> fields;
  for (const UnitRecord& unit : units) fields.push_back(Fields(unit));
  return fields;
}

// Lists the names in index order, so one comparison checks count, order and text together. An
// empty table gives an empty list.
std::vector<Text> Names(const RulesTable& table) {
  std::vector<Text> names;
  for (std::int64_t i = 0; i < table.Count(); ++i) names.emplace_back(table.Name(i));
  return names;
}

// ---- Telling the editions apart ------------------------------------------------

TEST(SaveEdition, ConquestsOnlyWhenHeaderRulesBlockAndGameDataAgree) {
  // The unaltered image that every broken variant below is derived from or measured against; it
  // has to be recognised first, or the refusals would prove nothing.
  const ConquestsSave plain = ConquestsSaveBuilder().Build();
  const SaveEdition found = DetectSaveEdition(plain.image);
  EXPECT_EQ(found.kind, Edition::Conquests);
  // The literal pins the offset independently of the builder: if builder and detector moved
  // together, the comparison with plain.rulesStart would still hold and only this line would fail.
  EXPECT_EQ(found.rulesStart, 562);
  EXPECT_EQ(found.rulesStart, plain.rulesStart);
  EXPECT_EQ(found.gameDataStart, plain.gameDataStart);
  // BICX is accepted as a block tag too, whereas BICZ in the table below is not, so the tag is
  // matched against known values and not by its first three letters.
  EXPECT_EQ(DetectSaveEdition(ConquestsSaveBuilder().RulesBlockTag("BICX").Build().image).kind, Edition::Conquests);

  std::string hostileHeader = plain.image;
  hostileHeader[34] = hostileHeader[35] = hostileHeader[36] = hostileHeader[37] = '\xFF';  // header length -1
  std::string hugeBlock = plain.image;
  // As the top byte of a little-endian length, 0x7F makes it at least 0x7F000000, or
  // 2,130,706,432: still positive, so a check for negative lengths alone would let it through.
  hugeBlock[41] = '\x7F';  // block length beyond the image
  // Most cases spoil one condition and leave the others whole, so a failure names the check that
  // was lost. The cut at 40 bytes keeps the header length in bytes 34 to 37 but ends before byte
  // 41 of the block length; the cut at GAME keeps three of the tag's four letters.
  const struct {
    const char* what;
    std::string image;
  } originals[] = {
      {"empty", ""},
      {"the sample game", build::SampleSave(0)},
      {"rules file", RulesBuilder().Build()},
      {"earlier version", ConquestsSaveBuilder().VersionMajor(11).Build().image},
      {"other block tag", ConquestsSaveBuilder().RulesBlockTag("BICZ").Build().image},
      {"GAME elsewhere", ConquestsSaveBuilder().MisplaceGameData(4).Build().image},
      {"GAME before", ConquestsSaveBuilder().MisplaceGameData(-4).Build().image},
      {"negative header length", hostileHeader},
      {"block past the end", hugeBlock},
      {"cut in the header", plain.image.substr(0, 40)},
      {"cut before GAME", plain.image.substr(0, static_cast<std::size_t>(plain.gameDataStart) + 3)},
      {"not CIV3", "CIV4" + plain.image.substr(4)},
  };
  // A refusal gives 0 for both offsets, even where the rules block was in order and only GAME was
  // out of place, so no half-found position reaches a caller.
  for (const auto& c : originals) {
    const SaveEdition edition = DetectSaveEdition(c.image);
    EXPECT_EQ(edition.kind, Edition::Original) << c.what;
    EXPECT_EQ(edition.rulesStart, 0) << c.what;
    EXPECT_EQ(edition.gameDataStart, 0) << c.what;
  }
}

// Offsets count from the city's tag. The Conquests name lies 8 bytes further on and its field is 4
// bytes shorter, so using the wrong layout yields wrong text rather than an error. These values
// must not drift when one edition's layout is changed.
TEST(SaveEdition, LayoutsKeepTheOriginalOffsets) {
  EXPECT_EQ(LayoutOf(Edition::Original).cityName, 384);
  EXPECT_EQ(LayoutOf(Edition::Original).cityNameWidth, 28);
  EXPECT_FALSE(LayoutOf(Edition::Original).cityNameEndsAtNul);
  EXPECT_EQ(LayoutOf(Edition::Original).binfPresence, 4);
  EXPECT_EQ(LayoutOf(Edition::Conquests).cityName, 392);
  EXPECT_EQ(LayoutOf(Edition::Conquests).cityNameWidth, 24);
}

// ---- Conquests records -------------------------------------------------------

TEST(ConquestsRecords, PlayersAreTheNumberedLeadsOfTheGameData) {
  // A LEAD counts as a player's only if its length and its number both fit and it comes in turn.
  // The image therefore holds a LEAD ahead of the game data, two strays before the players and one
  // among them.
  ConquestsSaveBuilder builder;
  builder.ScenarioLead();
  // Stray LEAD texts in the game data: the right length with a wrong number,
  // and number 0 with a wrong length.
  std::string strays =
      "LEAD" + "\x9C\x15\x00\x00"s + "\x07\x00\x00\x00"s + "LEAD" + "\x10\x00\x00\x00"s + "\x00\x00\x00\x00"s;
  // Number 5 also belongs to a real player, so a right length and a plausible number are not
  // enough to accept this stray. The s suffix keeps the NUL bytes; a plain literal would end at
  // the first of them.
  builder.TextBeforePlayers(strays).TextAmongPlayers("LEAD" + "\x9C\x15\x00\x00"s + "\x05\x00\x00\x00"s);
  // Slots 0, 4, 8 and so on get race -1. Such a slot still has its LEAD and must stay in the list,
  // or the index into leadTags would no longer be the slot number. Adding 100 keeps the tech apart
  // from the race, so mixed-up fields show.
  for (int slot = 0; slot < 32; ++slot) builder.Player(slot, {slot % 4 == 0 ? -1 : slot, slot + 100});
  const ConquestsSave save = builder.Build();
  const GameRecords records = ReadGameRecords(save.image);
  ASSERT_EQ(records.edition.kind, Edition::Conquests);
  EXPECT_EQ(records.leadTags, save.playerLeads);
  for (int slot = 0; slot < 32; ++slot) {
    const LeadRecord lead = ReadLead(save.image, records.leadTags[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(lead.raceIndex, slot % 4 == 0 ? -1 : slot);
    EXPECT_EQ(lead.researchTech, slot + 100);
  }
  // Today's scan would take the scenario's LEAD as slot 0 and shift every player.
  std::vector<Offset> scanned;
  ScanLeads(save.image, [&](int, Offset tag) { scanned.push_back(tag); });
  // Proves that the planted tags do mislead a plain scan; without this the equality above could
  // hold for an image that tests nothing.
  EXPECT_NE(scanned, save.playerLeads);
}

TEST(ConquestsRecords, LeadsOfACutImageEndAtTheLastWholeNumber) {
  const ConquestsSave save = ConquestsSaveBuilder().Build();
  // Tag and length fill bytes 0 to 7 and the number bytes 8 to 11, so keeping 9 bytes leaves one
  // byte of the number. Players 0 to 9 remain, and the list ends there without a guess at the
  // tenth.
  const auto cut = static_cast<std::size_t>(save.playerLeads[10] + 9);  // player 10's number cut off
  const GameRecords records = ReadGameRecords(save.image.substr(0, cut));
  ASSERT_EQ(records.edition.kind, Edition::Conquests);
  EXPECT_EQ(records.leadTags, std::vector<Offset>(save.playerLeads.begin(), save.playerLeads.begin() + 10));
}

// Every member depends on i, so a skipped or repeated unit shows in the comparison. Even units
// carry the optional part and odd ones do not, so the run mixes both kinds of record. The formulas
// must stay in step with Expected.
ConquestsSaveBuilder WithUnits(int n) {
  ConquestsSaveBuilder builder;
  for (int i = 0; i < n; ++i) {
    builder.AddUnit({i, i + 1, i % 3, 10 + i, i % 4, /*withIdls=*/i % 2 == 0});
  }
  return builder;
}

// What WithUnits(n) should read back as. Unit 4, for example, stands at (4, 5), belongs to slot 1,
// has type 14 and level 0.
std::vector<UnitRecord> Expected(int n) {
  std::vector<UnitRecord> units;
  for (int i = 0; i < n; ++i) units.push_back({LocationKey(i, i + 1), i % 3, 10 + i, i % 4});
  return units;
}

// Only the run that follows the players holds units. Copies before, among and after them look
// alike byte for byte, so position and count must tell them apart, not the tag.
TEST(ConquestsRecords, UnitsAreOneRunAfterThePlayers) {
  ConquestsSaveBuilder builder = WithUnits(5);
  builder.TextBeforePlayers(StrayUnit(6756080) + "in game text: UNIT")
      .TextAmongPlayers(StrayUnit(3))
      .TextAfterUnits(StrayUnit(6756080) + StrayUnit(2));
  builder.AddCity({build::ConquestsNameField("Oxford")});
  const ConquestsSave save = builder.Build();
  const GameRecords records = ReadGameRecords(save.image);
  EXPECT_EQ(Fields(records.units), Fields(Expected(5)));
  std::int64_t scanned = 0;
  ScanUnits(save.image, [&](const UnitRecord&) { ++scanned; });
  // The five strays are two before the players (one a bare UNIT in text), one among them and two
  // after the run.
  EXPECT_EQ(scanned, 5 + 5);  // today's scan counts the strays too
}

// The stored count is an upper limit, not a promise: reading stops at whichever comes first, the
// count or something that is no unit.
TEST(ConquestsRecords, UnitRunKeepsToItsCountAndStopsAtTheFirstBreak) {
  const std::string strayAfter = StrayUnit(6756080);
  const struct {
    const char* what;
    std::int32_t count;
    int expected;
  } cases[] = {
      {"fewer than written", 3, 3},
      {"none", 0, 0},
      {"negative", -5, 0},
      {"more than written: stray copy after the run is read, then the city ends it", 9, 6},
      {"hostile", 0x7FFFFFFF, 6},
  };
  // With a count of 9 the stray right behind the run cannot be told from a sixth unit, so it is
  // read, and the city after it ends the run. The count 0x7FFFFFFF gives the same six, and a
  // negative count reads as none.
  for (const auto& c : cases) {
    ConquestsSaveBuilder builder = WithUnits(5);
    builder.TextAfterUnits(strayAfter).AddCity({build::ConquestsNameField("Oxford")}).UnitCount(c.count);
    const GameRecords records = ReadGameRecords(builder.Build().image);
    ASSERT_EQ(records.units.size(), static_cast<std::size_t>(c.expected)) << c.what;
    // Expected knows only the five units written, so the sixth, the stray, is counted above but
    // its fields are not compared.
    const int whole = std::min(c.expected, 5);
    EXPECT_EQ(Fields(std::vector<UnitRecord>(records.units.begin(), records.units.begin() + whole)),
              Fields(Expected(whole)))
        << c.what;
  }
}

// A unit cut short is dropped whole instead of being returned with part of its fields, and the
// units before it are kept.
TEST(ConquestsRecords, UnitRunOfACutImageHoldsTheWholeRecords) {
  const ConquestsSave save = WithUnits(5).Build();
  for (std::size_t unit = 0; unit < 5; ++unit) {
    // The cuts fall right behind the tag, early in the record and far into it; even with 479 bytes
    // present the record is not yet whole. With unit 2 cut at any of them, units 0 and 1 come
    // back.
    for (const Offset past : {Offset{4}, Offset{40}, Offset{479}}) {
      const std::string cut = save.image.substr(0, static_cast<std::size_t>(save.units[unit] + past));
      const GameRecords records = ReadGameRecords(cut);
      EXPECT_EQ(Fields(records.units), Fields(Expected(static_cast<int>(unit)))) << unit << " " << past;
    }
  }
}

// The name stops at the first NUL or at the end of the field, and blanks around it are dropped.
TEST(ConquestsRecords, CityNameEndsAtItsFirstNul) {
  // Bytes behind the first NUL are left over from older names and must not show, even when the
  // name itself is empty. The 24-letter case fills the field with no NUL at all, so the width has
  // to end it. Bytes above 0x7F pass through unconverted.
  const struct {
    std::string field;
    Text name;
  } cases[] = {
      {build::ConquestsNameField("Oxford", "rdshire"), "Oxford"},
      {build::ConquestsNameField("York", "\0\0New York"s), "York"},
      {build::ConquestsNameField("  Bath "), "Bath"},
      {build::ConquestsNameField("", "Leftover"), ""},
      {"Twenty-four letters long", "Twenty-four letters long"},
      {build::ConquestsNameField("Caf\xE9 \xC0 la carte"), "Caf\xE9 \xC0 la carte"},
  };
  ConquestsSaveBuilder builder;
  for (const auto& c : cases) builder.AddCity({c.field});
  const ConquestsSave save = builder.Build();
  const GameRecords records = ReadGameRecords(save.image);
  ASSERT_EQ(records.cityTags, save.cities);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CityName(save.image, Edition::Conquests, save.cities[i]), cases[i].name) << i;
    EXPECT_EQ(ReadCityRecord(save.image, Edition::Conquests, save.cities[i]).name, cases[i].name) << i;
    // Read the original way, the name field is the nested "CITY" tag.
    EXPECT_EQ(ReadCity(save.image, save.cities[i]).name.substr(0, 4), "CITY") << i;
  }
}

TEST(ConquestsRecords, CityFieldsAreReadAsInTheOriginalEdition) {
  ConquestsCity city{build::ConquestsNameField("Leeds")};
  city.coordA = 5;
  // The -1 values must keep their sign through reading and through LocationKey. Stored production,
  // project index and project kind all differ, so reading one in place of another would show.
  city.coordB = -1;
  city.ownerSlot = -1;
  city.productionStored = 77;
  city.projectIndex = 12;
  city.projectKind = 1;
  const ConquestsSave save = ConquestsSaveBuilder().AddCity(city).Build();
  const CityRecord read = ReadCityRecord(save.image, Edition::Conquests, save.cities[0]);
  EXPECT_EQ(read.locationKey, LocationKey(5, -1));
  EXPECT_EQ(read.ownerSlot, -1);
  EXPECT_EQ(read.productionStored, 77);
  EXPECT_EQ(read.projectIndex, 12);
  EXPECT_EQ(read.projectKind, 1);
  EXPECT_EQ(read.name, "Leeds");
}

// A hit on the text is only a candidate: the search must go on until one has the city's tag at the
// right distance before it. Oxford appears twice before its true place.
TEST(ConquestsRecords, LookupByNameFindsTheCityWhoseNameStartsThere) {
  // "Oxford" first stands in York's left-overs and in game text; neither has
  // "CITY" 392 bytes before it.
  ConquestsSaveBuilder builder;
  builder.TextBeforePlayers("Oxford York");
  builder.AddCity({build::ConquestsNameField("York", "Oxford")});
  builder.AddCity({build::ConquestsNameField("Oxford", "shire")});
  builder.AddCity({build::ConquestsNameField("Leeds")});
  const ConquestsSave save = builder.Build();
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Conquests, "York"), save.cities[0]);
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Conquests, "Oxford"), save.cities[1]);
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Conquests, "Leeds"), save.cities[2]);
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Conquests, "Bath"), std::nullopt);
  // An empty text matches at every position, so it has to be turned away and not answered with the
  // first city.
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Conquests, ""), std::nullopt);
  // Today's test, "CITY" 384 bytes before the name, finds none of them.
  EXPECT_EQ(FindCityTagByName(save.image, Edition::Original, "Oxford"), std::nullopt);
}

// The building block is reached by stepping over the citizens one by one, not by searching for its
// tag, because an older copy can stand earlier in the same city.
TEST(ConquestsRecords, BuildingsComeFromTheBlockAfterTheCitizens) {
  ConquestsCity oxford{build::ConquestsNameField("Oxford")};
  oxford.citizens = 3;
  oxford.staleBinf = true;
  // Each pair is a year and the slot that built it, with -1 for nobody. Slot 0 is a real builder,
  // so the third entry counts as built, and a test for values above 0 would lose it.
  oxford.buildings = {{-4000, 1}, {0, -1}, {1220, 0}, {-150, 9}};
  ConquestsCity hamlet{build::ConquestsNameField("Hamlet")};
  // With no citizens to step over, the walk must land on the building block at once.
  hamlet.citizens = 0;
  hamlet.buildings = {{0, -1}, {10, 2}};
  const ConquestsSave save = ConquestsSaveBuilder().AddCity(oxford).AddCity(hamlet).Build();
  ASSERT_EQ(save.staleBinfs.size(), 1u);
  EXPECT_EQ(FindBinf(save.image, save.cities[0]), save.staleBinfs[0]);  // today's lookup takes the stale copy

  EXPECT_EQ(FindCityBuildings(save.image, Edition::Conquests, save.cities[0]), save.binfs[0]);
  EXPECT_EQ(FindCityBuildings(save.image, Edition::Conquests, save.cities[1]), save.binfs[1]);
  // The fallback pair keeps a missing entry from being dereferenced. EXPECT is used since ASSERT
  // needs a function that returns void.
  const auto entry = [&](std::size_t city, std::int64_t k) {
    const std::optional<CityBuilding> read = ReadCityBuilding(save.image, Edition::Conquests, save.binfs[city], k);
    EXPECT_TRUE(read.has_value());
    return read ? std::make_pair(read->builtYear, read->built) : std::make_pair(0, false);
  };
  EXPECT_EQ(entry(0, 0), std::make_pair(-4000, true));
  EXPECT_EQ(entry(0, 1), std::make_pair(0, false));
  EXPECT_EQ(entry(0, 2), std::make_pair(1220, true));  // built by player 0
  EXPECT_EQ(entry(0, 3), std::make_pair(-150, true));
  EXPECT_EQ(entry(1, 1), std::make_pair(10, true));
  EXPECT_EQ(ReadCityBuilding(save.image, Edition::Conquests, save.binfs[1], 1'000'000), std::nullopt);
  EXPECT_EQ(ReadCityBuilding(save.image, Edition::Conquests, save.binfs[1], -1), std::nullopt);
  // An entry takes 12 bytes, so 2^62 entries would overflow a 64-bit offset, and a wrapped sum
  // could land back inside the image. The index has to be checked before it is multiplied.
  EXPECT_EQ(ReadCityBuilding(save.image, Edition::Conquests, save.binfs[1], std::int64_t{1} << 62), std::nullopt);
}

// A building stands in the city while its BITM bit is set: one sold,
// destroyed or lost with the city keeps its BINF entry but loses the bit.
TEST(ConquestsRecords, BuildingsStandWhileTheirBitIsSet) {
  // Asks for 12 buildings although the city has 10 entries, so indexes 10 and 11 check that bytes
  // behind the block are not taken for standing buildings.
  const auto built = [](const ConquestsCity& city) {
    const ConquestsSave save = ConquestsSaveBuilder().AddCity(city).Build();
    std::vector<int> standing;
    for (std::int64_t k = 0; k < 12; ++k) {
      const std::optional<CityBuilding> read = ReadCityBuilding(save.image, Edition::Conquests, save.binfs[0], k);
      if (read && read->built) standing.push_back(static_cast<int>(k));
    }
    return standing;
  };
  ConquestsCity city{build::ConquestsNameField("London")};
  // Entries 0..9: built by someone except 1 and 5.
  for (int k = 0; k < 10; ++k) city.buildings.push_back({-1000 + k, k == 1 || k == 5 ? -1 : 1});

  EXPECT_EQ(built(city), (std::vector<int>{0, 2, 3, 4, 6, 7, 8, 9})) << "no BITM block: the entries alone";
  // Both conditions are needed: building 1 has its bit but no builder, building 2 has a builder
  // but no bit, and only 0, 3 and 9 have both.
  city.standing = build::StandingBits({0, 1, 3, 9});
  EXPECT_EQ(built(city), (std::vector<int>{0, 3, 9})) << "a bit without an entry adds nothing";
  city.standing = std::string(1, '\xFF');  // a one-byte block: buildings 8 and on have no bit
  EXPECT_EQ(built(city), (std::vector<int>{0, 2, 3, 4, 6, 7}));
  // A block of length zero is not the same as no block. Without one the entries decide and eight
  // buildings stand; with an empty one every bit is missing and none do.
  city.standing = std::string();
  EXPECT_EQ(built(city), std::vector<int>{}) << "an empty block: nothing stands";

  // A block whose length runs past the end of the image: bits past the end are clear.
  ConquestsSave cut = ConquestsSaveBuilder().AddCity(city).Build();
  // Tag, length and entry count take 12 bytes, then come ten entries of 12 bytes each, so the
  // bits' block starts 132 bytes after the BINF tag. The assertion below stops the test if that
  // sum no longer holds.
  const Offset bitm = cut.binfs[0] + 12 + 12 * 10;
  ASSERT_EQ(cut.image.substr(static_cast<std::size_t>(bitm), 4), "BITM");
  // The block's tag and length take 8 bytes, so 9 leave exactly one byte of bits, whatever length
  // is claimed.
  cut.image.resize(static_cast<std::size_t>(bitm + 9));
  cut.image[static_cast<std::size_t>(bitm + 4)] = 100;   // 100 bytes said, 1 there
  cut.image[static_cast<std::size_t>(bitm + 8)] = 0x05;  // buildings 0 and 2
  for (std::int64_t k = 0; k < 10; ++k) {
    const std::optional<CityBuilding> read = ReadCityBuilding(cut.image, Edition::Conquests, cut.binfs[0], k);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->built, k == 0 || k == 2) << k;
  }
}

TEST(ConquestsRecords, GameSettingsComeFromTheGameRecord) {
  // The human players are a bit mask by slot: 0b1010 sets bits 1 and 3.
  const ConquestsSave save = ConquestsSaveBuilder().Options(2 | 128).Difficulty(6).HumanPlayers(0b1010).Build();
  const GameSettings game = ReadGameRecords(save.image).game;
  EXPECT_TRUE(game.Has(conquests::kOptionAcceleratedProduction));
  EXPECT_FALSE(game.Has(conquests::kOptionVictoryLocations));
  EXPECT_EQ(game.difficulty, 6);
  EXPECT_TRUE(game.IsHuman(1));
  EXPECT_TRUE(game.IsHuman(3));
  // Slot 31 is the last bit of the mask. 32 and -1 lie outside it and must be refused before any
  // shift, since shifting a 32-bit value by either is undefined.
  for (const int slot : {0, 2, 31, 32, -1}) EXPECT_FALSE(game.IsHuman(slot)) << slot;
  // A game record cut short: what lies past the end reads as none.
  const GameSettings cut =
      ReadGameSettings(save.image.substr(0, static_cast<std::size_t>(save.gameDataStart + 20)), save.gameDataStart);
  // The options lie within the 20 bytes kept. Difficulty becomes nullopt and not 0, because 0 is a
  // level of its own, while an empty mask simply means that no slot is human.
  EXPECT_TRUE(cut.Has(conquests::kOptionAcceleratedProduction));
  EXPECT_EQ(cut.difficulty, std::nullopt);
  EXPECT_EQ(cut.humanPlayers, 0u);
  EXPECT_EQ(ReadGameRecords(build::SaveBuilder().Build()).game.difficulty, std::nullopt) << "original edition";
}

// If the walk over the citizens cannot be finished, the lookup gives nothing; it does not fall
// back to searching for a tag, which could find an older copy.
TEST(ConquestsRecords, BrokenCitizensMeanNoBuildings) {
  ConquestsCity city{build::ConquestsNameField("Oxford")};
  city.citizens = 2;
  city.buildings = {{-4000, 1}};
  const ConquestsSave save = ConquestsSaveBuilder().AddCity(city).Build();
  const Offset tag = save.cities[0];
  // Writes the value in little-endian order into a fresh copy, so each case has one fault and
  // leaves the others' image untouched.
  const auto withInt32 = [&](Offset at, std::int32_t value) {
    std::string image = save.image;
    for (int i = 0; i < 4; ++i) image[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (8 * i));
    return image;
  };
  // The count stands at 552 and the first citizen at 556, with its length 4 bytes on. A length of
  // -8 would cancel the 8 bytes of tag and length, so a walk that added it unchecked would stay in
  // place. The cut at 554 keeps two of the count's four bytes.
  const struct {
    const char* what;
    std::string image;
  } cases[] = {
      {"one citizen more than written", withInt32(tag + 552, 3)},
      {"hostile citizen count", withInt32(tag + 552, 0x7FFFFFFF)},
      {"negative citizen count", withInt32(tag + 552, -1)},
      {"negative citizen length", withInt32(tag + 556 + 4, -8)},
      {"citizen length past the end", withInt32(tag + 556 + 4, 0x7FFFFFFF)},
      {"no POPD", withInt32(tag + 540, 0)},
      {"cut before BINF", save.image.substr(0, static_cast<std::size_t>(save.binfs[0] + 3))},
      {"cut in the count", save.image.substr(0, static_cast<std::size_t>(tag + 554))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindCityBuildings(c.image, Edition::Conquests, tag), std::nullopt) << c.what;
  }
}

// ---- Rules carried by the save ---------------------------------------------------

RulesTables DefaultRules() {
  return BuildRulesTables(RulesBuilder()
                              .Building("Default Palace", 10)
                              .UnitType("Default Warrior", 1)
                              .Tech("Default Tech")
                              .Race("Default Race")
                              .Build());
}

TEST(SaveRules, OwnRulesBlockIsUsedWhenItHoldsBuildings) {
  // No name here occurs in DefaultRules, so a table filled from the wrong source is seen at once.
  const Image own = RulesBuilder()
                        .Building("Palace", 100)
                        .Building("Barracks", 40)
                        .UnitType("Worker", 30)
                        .Tech("Industrialization")
                        .Race("English")
                        .Race("Romans")
                        .Build();
  // The game data holds section tags as plain bytes; they are never read.
  const ConquestsSave save =
      ConquestsSaveBuilder().OwnRules(own).ScenarioLead().TextBeforePlayers("BLDG PRTO TECH RACE_").Build();
  const SaveEdition edition = DetectSaveEdition(save.image);
  const std::optional<std::string_view> block = SaveRulesBlock(save.image, edition);
  ASSERT_TRUE(block.has_value());
  // The block is a view into the image, not a copy, so the image must outlive it. It reaches from
  // the start of the rules right up to the game data.
  EXPECT_EQ(block->data(), save.image.data() + save.rulesStart);
  EXPECT_EQ(static_cast<Offset>(block->size()), save.gameDataStart - save.rulesStart);

  const RulesTables tables = RulesForSave(save.image, edition, DefaultRules());
  EXPECT_EQ(Names(tables.buildings), (std::vector<Text>{"Palace", "Barracks"}));
  EXPECT_EQ(tables.buildings.Cost(1), 40);
  EXPECT_EQ(Names(tables.unitTypes), (std::vector<Text>{"Worker"}));
  EXPECT_EQ(Names(tables.techs), (std::vector<Text>{"Industrialization"}));
  EXPECT_EQ(Names(tables.races), (std::vector<Text>{"English", "Romans"}));
}

TEST(SaveRules, DefaultsWhereTheSaveHasNoRulesOrNoSuchSection) {
  const RulesTables defaults = DefaultRules();
  // No rules block of its own; the game data holds every tag as plain bytes.
  const ConquestsSave plain = ConquestsSaveBuilder().TextBeforePlayers("BLDG PRTO TECH RACE_").Build();
  // Being a Conquests save does not mean having rules: the edition is recognised here, yet no
  // block comes back, and the tags in the game data must not be mistaken for sections.
  EXPECT_EQ(SaveRulesBlock(plain.image, DetectSaveEdition(plain.image)), std::nullopt);
  const RulesTables forPlain = RulesForSave(plain.image, DetectSaveEdition(plain.image), defaults);
  EXPECT_EQ(Names(forPlain.buildings), Names(defaults.buildings));
  EXPECT_EQ(Names(forPlain.races), Names(defaults.races));

  // Own buildings only: the other three tables are the defaults.
  const ConquestsSave partial = ConquestsSaveBuilder()
                                    .OwnRules(RulesBuilder()
                                                  .Building("Palace", 100)
                                                  .WithoutSection("PRTO")
                                                  .WithoutSection("TECH")
                                                  .WithoutSection("RACE")
                                                  .Build())
                                    .Build();
  // The fallback works table by table, so one result can mix the save's buildings with default
  // units, techs and races.
  const RulesTables forPartial = RulesForSave(partial.image, DetectSaveEdition(partial.image), defaults);
  EXPECT_EQ(Names(forPartial.buildings), (std::vector<Text>{"Palace"}));
  EXPECT_EQ(Names(forPartial.unitTypes), Names(defaults.unitTypes));
  EXPECT_EQ(Names(forPartial.techs), Names(defaults.techs));
  EXPECT_EQ(Names(forPartial.races), Names(defaults.races));

  // The original edition never carries rules.
  const Image sample = build::SampleSave(0);
  EXPECT_EQ(SaveRulesBlock(sample, DetectSaveEdition(sample)), std::nullopt);
  EXPECT_EQ(Names(RulesForSave(sample, DetectSaveEdition(sample), defaults).techs), Names(defaults.techs));
  // An edition that does not fit the image gives no block rather than a read outside it.
  EXPECT_EQ(SaveRulesBlock(sample, SaveEdition{Edition::Conquests, 10, 1 << 30}), std::nullopt);
}

// ---- The original edition reads exactly as today ------------------------------

void ExpectTodaysReading(const Image& image, const RulesTable& buildings) {
  // Reads one image twice, by edition and by the plain scans, and demands equal results, so any
  // image can be passed in without stating what it should contain.
  const GameRecords records = ReadGameRecords(image);
  ASSERT_EQ(records.edition.kind, Edition::Original);
  std::vector<Offset> leads, cities;
  std::vector<UnitRecord> units;
  ScanLeads(image, [&](int slot, Offset tag) {
    // The scan numbers its leads from 0 without gaps, which is what lets the position in the list
    // stand for the slot.
    EXPECT_EQ(slot, static_cast<int>(leads.size()));
    leads.push_back(tag);
  });
  ScanCities(image, [&](Offset tag) { cities.push_back(tag); });
  ScanUnits(image, [&](const UnitRecord& unit) { units.push_back(unit); });
  EXPECT_EQ(records.leadTags, leads);
  EXPECT_EQ(records.cityTags, cities);
  EXPECT_EQ(Fields(records.units), Fields(units));
  for (const Offset tag : cities) {
    const CityRecord today = ReadCity(image, tag);
    EXPECT_EQ(CityName(image, Edition::Original, tag), today.name);
    EXPECT_EQ(ReadCityRecord(image, Edition::Original, tag).name, today.name);
    const std::optional<Offset> binf = FindBinf(image, tag);
    // Compares the optionals themselves, so a city without a block must be without one in both
    // ways of reading. Nothing is left to compare for it after that.
    ASSERT_EQ(FindCityBuildings(image, Edition::Original, tag), binf);
    if (!binf) continue;
    // The entries as the BINF block lays them out: year, then presence.
    for (std::int64_t k = 0; k < buildings.Count(); ++k) {
      const Offset entry = *binf + kBinfFirstEntry + kBinfEntrySize * k;
      const std::optional<std::int32_t> year = ReadInt32(image, entry + kBinfBuiltYear);
      const std::optional<std::int32_t> presence = ReadInt32(image, entry + kBinfPresence);
      const std::optional<CityBuilding> read = ReadCityBuilding(image, Edition::Original, *binf, k);
      // An entry exists exactly when both its numbers lie inside the image; one of them alone is
      // not enough. Entries further on lie further out, so the loop ends at the first one missing.
      ASSERT_EQ(read.has_value(), year && presence) << k;
      if (!read) break;
      EXPECT_EQ(read->builtYear, *year);
      // In this edition the number is a presence value, and 0 or less means not built. In a
      // Conquests save the same test would lose what slot 0 has built.
      EXPECT_EQ(read->built, *presence > 0);
    }
  }
}

TEST(OriginalEdition, RecordsAreThoseOfTodaysScans) {
  const RulesTables sampleRules = BuildRulesTables(build::SampleRules());
  for (int turn = 0; turn < 4; ++turn) ExpectTodaysReading(build::SampleSave(turn), sampleRules.buildings);

  const RulesTables largeRules = BuildRulesTables(build::LargeRules());
  ExpectTodaysReading(build::LargeSave(1 << 20), largeRules.buildings);

  // Stray tags, 40 LEADs, a city without marker, a cut unit and cut BINF.
  SaveBuilder odd;
  for (int i = 0; i < 40; ++i) odd.AddLead({i % 5, i});
  odd.AddRaw("xxUNITxxLEADxxCITYxxBINF");
  // The NUL inside the name matters because original names do not end there: the letters behind it
  // belong to what both readers must return. The entries with 0 and -3 are the ones that must read
  // as not built.
  odd.AddCity({"Roma\0ttt"s, 1, 2, 3, 4, 5, 1, true, true, {{-2000, 1}, {100, 0}, {5, -3}}});
  odd.AddCity({"Hidden", 1, 2, 3, 4, 5, 1, false});
  odd.AddUnit({1, 2, 3, 4, 5});
  odd.AddCity({"Antium", 3, 4, 5, 0, 0, 0, true, true, {{1, 1}}});
  const Image image = odd.Build();
  ExpectTodaysReading(image, sampleRules.buildings);
  // Cuts the tail at 86 lengths. A step of 7 shares no factor with 4, so the cuts fall at every
  // position within the four-byte numbers. The image must be longer than 600 bytes, as the
  // subtraction is unsigned.
  for (std::size_t cut = image.size() - 600; cut < image.size(); cut += 7) {
    ExpectTodaysReading(image.substr(0, cut), sampleRules.buildings);
  }
}

// ---- The real files ------------------------------------------------------------

const std::filesystem::path kRealData = MIREVANE_REAL_DATA;
// MIREVANE_REAL_DATA has to be a string literal, because it is joined to its neighbours at compile
// time.
constexpr const char* kNoRealData = "real game files are absent from " MIREVANE_REAL_DATA "; test skipped";

TEST(RealConquestsFiles, RulesFileReadsAtTodaysOffsets) {
  const std::filesystem::path path = kRealData / "Standard Current.biq";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << kNoRealData;
  const Image image = ReadGameImage(path.string());
  EXPECT_EQ(DetectRulesEdition(image), Edition::Conquests);
  // The rules file has its own detection; the save detection must refuse it although the same kind
  // of rules also occur inside a save.
  EXPECT_EQ(DetectSaveEdition(image).kind, Edition::Original);  // a rules file is no save
  const RulesTables tables = BuildRulesTables(image);
  EXPECT_EQ(tables.buildings.Count(), 83);
  EXPECT_EQ(tables.unitTypes.Count(), 141);
  EXPECT_EQ(tables.techs.Count(), 83);
  EXPECT_EQ(tables.races.Count(), 32);
  // Table names may hold bytes behind the first NUL, so they are cut there before being compared
  // with plain text.
  EXPECT_EQ(UpToFirstNul(tables.techs.Name(47)), "Industrialization");
  EXPECT_EQ(DetectRulesEdition(RulesBuilder().Build()), Edition::Original);
  const std::filesystem::path compressed = kRealData / "5 Mesoamerica.biq";
  if (std::filesystem::exists(compressed)) {
    EXPECT_EQ(DetectRulesEdition(ReadGameImage(compressed.string())), Edition::Conquests);
  }
}

// Loads the save once for the whole group. The tests share that image and take it by const
// reference, so none can change what the next one reads.
class RealConquestsSave : public ::testing::Test {
 protected:
  // Without the file the pointer stays null, which is the sign SetUp looks for.
  static void SetUpTestSuite() {
    const std::filesystem::path path = kRealData / "COTM162_C3C122_01.SAV";
    if (!std::filesystem::exists(path)) return;
    image_ = new Image(ReadGameImage(path.string()));
  }
  static void TearDownTestSuite() {
    delete image_;
    // Cleared so that a second run of the group in the same process does not find a dangling
    // pointer.
    image_ = nullptr;
  }
  void SetUp() override {
    // A skip here keeps the test body from running, which is why the bodies dereference image_
    // without a check.
    if (image_ == nullptr) GTEST_SKIP() << kNoRealData;
  }
  static Image* image_;
};
Image* RealConquestsSave::image_ = nullptr;

TEST_F(RealConquestsSave, IsConquestsWithItsOwnRules) {
  const Image& image = *image_;
  // Ties the numbers that follow to one exact file; with another size they would mean nothing, so
  // the test stops here.
  ASSERT_EQ(image.size(), 2'664'877u);
  const SaveEdition edition = DetectSaveEdition(image);
  ASSERT_EQ(edition.kind, Edition::Conquests);
  EXPECT_EQ(edition.rulesStart, 562);
  EXPECT_EQ(edition.gameDataStart, 214'700);
  const std::optional<std::string_view> block = SaveRulesBlock(image, edition);
  ASSERT_TRUE(block.has_value());
  // With empty defaults, whatever the tables hold must have come from the save itself.
  const RulesTables own = RulesForSave(image, edition, RulesTables{});
  EXPECT_EQ(own.buildings.Count(), 83);
  EXPECT_EQ(own.unitTypes.Count(), 142);
  EXPECT_EQ(own.techs.Count(), 83);
  EXPECT_EQ(own.races.Count(), 32);
  EXPECT_EQ(UpToFirstNul(own.races.Name(0)), "A Barbarian Chiefdom");
  EXPECT_EQ(UpToFirstNul(own.techs.Name(47)), "Industrialization");
}

TEST_F(RealConquestsSave, EnglandResearchesIndustrializationAndFields398Units) {
  const Image& image = *image_;
  const GameRecords records = ReadGameRecords(image);
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  ASSERT_EQ(records.leadTags.size(), 32u);
  // The index is the slot, so this is player 1. The race is checked to exist before its name is
  // looked up.
  const LeadRecord england = ReadLead(image, records.leadTags[1]);
  ASSERT_TRUE(rules.races.Has(england.raceIndex));
  EXPECT_EQ(UpToFirstNul(rules.races.Name(england.raceIndex)), "England");
  EXPECT_EQ(england.researchTech, 47);
  EXPECT_EQ(UpToFirstNul(rules.techs.Name(england.researchTech)), "Industrialization");

  EXPECT_EQ(records.units.size(), 724u);
  int ofEngland = 0;
  int workers = 0;
  for (const UnitRecord& unit : records.units) {
    // Every unit of the run must name a known type and a valid owner. A run that slipped by even a
    // few bytes would break this long before the totals were compared.
    ASSERT_TRUE(rules.unitTypes.Has(unit.unitType));
    ASSERT_GE(unit.ownerSlot, 0);
    ASSERT_LT(unit.ownerSlot, 32);
    if (unit.ownerSlot != 1) continue;
    ++ofEngland;
    if (UpToFirstNul(rules.unitTypes.Name(unit.unitType)) == "Worker") ++workers;
  }
  EXPECT_EQ(ofEngland, 398);
  EXPECT_EQ(workers, 240);
}

TEST_F(RealConquestsSave, Has118CitiesWithRealNamesFoundAgainByName) {
  const Image& image = *image_;
  const GameRecords records = ReadGameRecords(image);
  ASSERT_EQ(records.cityTags.size(), 118u);
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  int withLeftovers = 0;
  for (const Offset tag : records.cityTags) {
    EXPECT_EQ(ReadInt32(image, tag + 4), 136);
    const Text name = CityName(image, Edition::Conquests, tag);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), Text::npos) << name;
    EXPECT_NE(name.substr(0, 4), "CITY");
    // Looks at the raw field because CityName has already dropped what is counted here: a byte
    // other than NUL behind the first NUL. A full field without a NUL is not counted, as the
    // second search then starts past the end.
    const std::string_view field = std::string_view(image).substr(static_cast<std::size_t>(tag + 392), 24);
    if (field.find_first_not_of('\0', field.find('\0')) != std::string_view::npos) ++withLeftovers;
    // Searching for the name must lead back to the same tag, which also shows that no earlier city
    // answers to it.
    EXPECT_EQ(FindCityTagByName(image, Edition::Conquests, name), tag) << name;
    const CityRecord city = ReadCityRecord(image, Edition::Conquests, tag);
    EXPECT_GE(city.ownerSlot, 0);
    EXPECT_LT(city.ownerSlot, 32);
    const std::optional<Offset> binf = FindCityBuildings(image, Edition::Conquests, tag);
    ASSERT_TRUE(binf.has_value()) << name;
    EXPECT_EQ(ReadInt32(image, *binf + 8), rules.buildings.Count()) << name;  // the block's own entry count
  }
  EXPECT_EQ(withLeftovers, 95);
}

// A Deity game of one human player, England (slot 1); the rules' levels are
// the standard ones. Of the 663 buildings the BINF entries name, 247 are
// gone; one Palace stands per civilization.
TEST_F(RealConquestsSave, DeityGameWithOnePalacePerCivilization) {
  const Image& image = *image_;
  const GameRecords records = ReadGameRecords(image);
  EXPECT_EQ(records.game.difficulty, 6);
  // Bit 1 alone is set, so slot 1 is the one human player.
  EXPECT_EQ(records.game.humanPlayers, 0b10u);
  EXPECT_FALSE(records.game.Has(conquests::kOptionAcceleratedProduction));
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  ASSERT_EQ(rules.difficulties.Count(), 8);
  EXPECT_EQ(UpToFirstNul(rules.difficulties.Name(6)), "Deity");
  EXPECT_EQ(rules.difficulties.Cost(6), 6);
  EXPECT_EQ(rules.difficulties.Cost(0), 20);
  // The factor differs between the tables, so costs of units and buildings can be compared only
  // after each is multiplied by its own.
  EXPECT_EQ(rules.unitTypes.ShieldsPerCost(), 1);
  EXPECT_EQ(rules.buildings.ShieldsPerCost(), 10);

  int named = 0, standing = 0;
  std::map<std::int32_t, int> palacesByOwner;
  for (const Offset tag : records.cityTags) {
    const std::optional<Offset> binf = FindCityBuildings(image, Edition::Conquests, tag);
    ASSERT_TRUE(binf.has_value());
    for (std::int64_t k = 0; k < rules.buildings.Count(); ++k) {
      // Read straight from the bytes, so the count does not depend on the reader under test. Entry
      // 3, for example, has its builder at 12 + 36 + 4 = 52 bytes behind the tag. An unreadable
      // number counts as no builder.
      const std::int32_t builder = ReadInt32(image, *binf + 12 + 12 * k + 4).value_or(-1);
      if (builder != -1) ++named;
      const std::optional<CityBuilding> read = ReadCityBuilding(image, Edition::Conquests, *binf, k);
      ASSERT_TRUE(read.has_value());
      if (!read->built) continue;
      ++standing;
      if (UpToFirstNul(rules.buildings.Name(k)) == "Palace")
        ++palacesByOwner[ReadCityRecord(image, Edition::Conquests, tag).ownerSlot];
    }
  }
  EXPECT_EQ(named, 663);
  EXPECT_EQ(standing, 663 - 247);
  // The loop below would pass on an empty map without checking anything.
  EXPECT_FALSE(palacesByOwner.empty());
  for (const auto& [owner, palaces] : palacesByOwner) EXPECT_EQ(palaces, 1) << "player " << owner;
}

TEST_F(RealConquestsSave, OxfordsFirstBinfIsAStaleCopy) {
  const Image& image = *image_;
  const GameRecords records = ReadGameRecords(image);
  int stale = 0;
  for (const Offset tag : records.cityTags) {
    // The two lookups differ only where an older copy stands before the true block, so each
    // difference counts as one such copy.
    if (FindBinf(image, tag) != FindCityBuildings(image, Edition::Conquests, tag)) {
      ++stale;
      EXPECT_EQ(CityName(image, Edition::Conquests, tag), "Oxford");
    }
  }
  EXPECT_EQ(stale, 1);
}

TEST_F(RealConquestsSave, ItsOwnRulesNameUnitsUnlikeTheStandardRules) {
  const std::filesystem::path path = kRealData / "Standard Current.biq";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << kNoRealData;
  // The image is a temporary that ends with this statement, while the names are read further down,
  // so the tables must keep their own text.
  const RulesTables standard = BuildRulesTables(ReadGameImage(path.string()));
  const Image& image = *image_;
  const GameRecords records = ReadGameRecords(image);
  const RulesTables own = RulesForSave(image, records.edition, standard);
  int renamed = 0;
  for (const UnitRecord& unit : records.units) {
    const RulesTable& types = standard.unitTypes;
    // The standard table has 141 types and the save's own has 142, so Has must come first; a type
    // missing from the standard rules counts as renamed. The total is of units, not of types.
    if (!types.Has(unit.unitType) || types.Name(unit.unitType) != own.unitTypes.Name(unit.unitType)) ++renamed;
  }
  EXPECT_EQ(renamed, 79);
  int otherProject = 0;
  for (const Offset tag : records.cityTags) {
    const CityRecord city = ReadCityRecord(image, Edition::Conquests, tag);
    // The project index means nothing by itself: the kind says whether it points into the
    // buildings or the unit types, and both rule sets must be asked for the same one.
    const bool building = city.projectKind == kProjectIsBuilding;
    const RulesTable& theirs = building ? standard.buildings : standard.unitTypes;
    const RulesTable& ours = building ? own.buildings : own.unitTypes;
    ASSERT_TRUE(ours.Has(city.projectIndex));
    if (!theirs.Has(city.projectIndex) || theirs.Name(city.projectIndex) != ours.Name(city.projectIndex))
      ++otherProject;
  }
  EXPECT_EQ(otherProject, 32);
}

}  // namespace
}  // namespace mirevane
