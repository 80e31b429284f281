/*
 * Each test lays out a save image byte by byte with SaveBuilder and then reads it back through the
 * scanners and record readers. A scan reports the offset of a tag or, for units, a decoded record.
 * That offset is what ReadLead, ReadCity and FindBinf start from, and the offset FindBinf returns
 * leads on to ReadCityBuilding. The tests concentrate on the edges: tag text inside other data,
 * fields cut off by the end of the image, and coordinates that wrap.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include "builder/game_builder.h"
#include "core/game_records.h"

namespace mirevane {
namespace {

using build::SaveBuilder;

// Keeps the tags in the order the scan reports them. Callers index the result with at(), so a city
// that was not found throws instead of reading past the vector.
std::vector<Offset> CityTags(const Image& image) {
  std::vector<Offset> tags;
  ScanCities(image, [&](Offset tag) { tags.push_back(tag); });
  return tags;
}

TEST(LocationKey, ShiftsAndWrapsIn32Bits) {
  EXPECT_EQ(LocationKey(5, 7), 5 * 65536 + 7);
  EXPECT_EQ(LocationKey(5, -1), 5 * 65536 - 1);
  // Different coordinate pairs can share a key: 4 * 65536 + 65535 and 5 * 65536 - 1 are both
  // 327679.
  EXPECT_EQ(LocationKey(4, 65535), LocationKey(5, -1));
  EXPECT_EQ(LocationKey(65536 + 5, 7), LocationKey(5, 7));  // high bits of coordA are lost
  EXPECT_EQ(LocationKey(32767, 65535), 2147483647);
  // 32767 * 65536 + 65536 is 2147483648, one more than an int32 holds. The expected minimum is
  // written as a subtraction because its positive part would not fit an int literal.
  EXPECT_EQ(LocationKey(32767, 65536), -2147483647 - 1);  // the sum wraps
}

TEST(LeadScan, CountsEveryOccurrenceUpToSlot31) {
  SaveBuilder save;
  // Lead i has race i, so comparing the race with the slot also proves that slots are numbered in
  // file order.
  for (int i = 0; i < 40; ++i) save.AddLead({i, i + 100});
  const Image image = save.Build();
  std::vector<int> slots;
  ScanLeads(image, [&](int slot, Offset tag) {
    EXPECT_EQ(ReadLead(image, tag).raceIndex, slot);
    slots.push_back(slot);
  });
  ASSERT_EQ(slots.size(), 32u);
  EXPECT_EQ(slots.back(), 31);
}

TEST(LeadScan, TextInsideOtherDataTakesASlot) {
  SaveBuilder save;
  save.AddLead({3, 1});
  save.AddRaw("xxLEADxx");
  save.AddLead({4, 2});
  const Image image = save.Build();
  std::vector<std::int32_t> races;
  ScanLeads(image, [&](int, Offset tag) { races.push_back(ReadLead(image, tag).raceIndex); });
  // The stray text takes slot 1 and pushes the second real lead to slot 2. Its own race is
  // whatever bytes follow the text, so races[1] is not checked.
  ASSERT_EQ(races.size(), 3u);
  EXPECT_EQ(races[0], 3);
  EXPECT_EQ(races[2], 4);
}

TEST(LeadScan, FieldsPastTheEndMeanNoRaceAndNoTechnology) {
  const Image image = "xxLEAD\x01";
  const LeadRecord lead = ReadLead(image, 2);
  EXPECT_EQ(lead.raceIndex, -1);
  EXPECT_EQ(lead.researchTech, -1);
}

TEST(CityScan, TakesOnlyOccurrencesWithTheMarker) {
  SaveBuilder save;
  const Offset first = save.Next();
  save.AddCity({.name = "Rome"});
  save.AddCity({.name = "NoMarker", .withMarker = false});
  // The marker text directly after the tag does not count; it has to stand at kCityMarkerOffset.
  save.AddRaw("CITYcity$");
  const Offset last = save.Next();
  save.AddCity({.name = "Antium"});
  const Image image = save.Build();
  EXPECT_EQ(CityTags(image), (std::vector<Offset>{first, last}));
}

TEST(CityScan, MarkerInOtherLetterCaseOrCutByTheEndIsNoCity) {
  SaveBuilder save;
  save.AddCity({.name = "Rome", .withBinf = false});
  Image image = save.Build();
  const Offset tag = SaveBuilder::kHeaderLength;
  image.replace(static_cast<std::size_t>(tag + kCityMarkerOffset), 5, "City$");
  EXPECT_TRUE(CityTags(image).empty());
  // A CITY text whose marker would lie past the end of the image.
  EXPECT_TRUE(CityTags(Image(160, '\0') + "CITY" + Image(168, '\0') + "CITY").empty());
}

TEST(CityScan, ReadsTheFieldsOfARecord) {
  SaveBuilder save;
  save.AddCity({.name = "Carthage",
                .coordA = 5,
                .coordB = -1,
                .ownerSlot = -1,
                .productionStored = -5,
                .projectIndex = 7,
                .projectKind = 1});
  const Image image = save.Build();
  const CityRecord city = ReadCity(image, CityTags(image).at(0));
  EXPECT_EQ(city.name, "Carthage");
  EXPECT_EQ(city.locationKey, LocationKey(5, -1));
  EXPECT_EQ(city.ownerSlot, -1);  // byte 255
  EXPECT_EQ(city.productionStored, -5);
  EXPECT_EQ(city.projectIndex, 7);
  EXPECT_EQ(city.projectKind, 1);
}

TEST(UnitScan, SkipsARecordThatRunsPastTheEnd) {
  SaveBuilder save;
  save.AddUnit({.coordA = 4, .coordB = 65535, .ownerSlot = 2, .unitType = 3, .unitLevel = 0});
  Image image = save.Build();
  image += "UNIT" + Image(40, '\0');  // 44 bytes: unitLevel at 44 is missing
  std::vector<UnitRecord> units;
  ScanUnits(image, [&](const UnitRecord& unit) { units.push_back(unit); });
  ASSERT_EQ(units.size(), 1u);
  // 4 * 65536 + 65535 gives the same key as (5, -1).
  EXPECT_EQ(units[0].locationKey, LocationKey(5, -1));
  EXPECT_EQ(units[0].ownerSlot, 2);
  EXPECT_EQ(units[0].unitType, 3);
  EXPECT_EQ(units[0].unitLevel, 0);
}

TEST(Binf, IsTheFirstBlockFromTheCityName) {
  SaveBuilder save;
  save.AddCity({.name = "Rome", .buildings = {{-2000, 1}, {0, 0}, {1850, 5}}});
  const Image image = save.Build();
  const Offset tag = CityTags(image).at(0);
  const std::optional<Offset> binf = FindBinf(image, tag);
  ASSERT_TRUE(binf);
  EXPECT_EQ(ReadCityBuilding(image, Edition::Original, *binf, 0)->builtYear, -2000);
  EXPECT_TRUE(ReadCityBuilding(image, Edition::Original, *binf, 0)->built);
  // The second number of an entry tells whether the building stands: 0 reads as not built, while 1
  // and 5 both read as built.
  EXPECT_FALSE(ReadCityBuilding(image, Edition::Original, *binf, 1)->built);
  EXPECT_EQ(ReadCityBuilding(image, Edition::Original, *binf, 2)->builtYear, 1850);
  EXPECT_TRUE(ReadCityBuilding(image, Edition::Original, *binf, 2)->built);
  // Entries past the block are read from the bytes that follow; past the end
  // of the image they are absent.
  EXPECT_EQ(ReadCityBuilding(image, Edition::Original, *binf, 3).has_value(), false);
  // Twelve more bytes at the end are enough for entry 3 to be read. The earlier offset still
  // holds, since nothing before it moved.
  save.AddRaw(std::string(12, '\0'));
  EXPECT_TRUE(ReadCityBuilding(save.Build(), Edition::Original, *binf, 3));
}

TEST(Binf, MissingWhenNoTextFollowsTheName) {
  SaveBuilder save;
  save.AddCity({.name = "Rome", .buildings = {{1, 1}}});
  // The city without a block has to come last: the search runs forward from the name, so the block
  // of the city before it is not taken.
  save.AddCity({.name = "Last", .withBinf = false});
  const Image image = save.Build();
  const std::vector<Offset> tags = CityTags(image);
  EXPECT_TRUE(FindBinf(image, tags.at(0)));
  EXPECT_FALSE(FindBinf(image, tags.at(1)));
}

}  // namespace
}  // namespace mirevane
