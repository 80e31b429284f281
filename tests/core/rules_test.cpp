#include "core/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "builder/game_builder.h"
#include "core/error.h"
#include "core/game_image.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using namespace std::string_literals;
using build::Bytes;
using build::RulesBuilder;

RulesTables Build(const Image& image) { return BuildRulesTables(image); }

std::vector<Text> Names(const RulesTable& table) {
  std::vector<Text> names;
  for (std::int64_t i = 0; i < table.Count(); ++i) names.emplace_back(table.Name(i));
  return names;
}

TEST(RulesTables, FillFromTheFourSections) {
  const RulesTables tables = Build(RulesBuilder()
                                       .Building("Palace", 10)
                                       .Building("Barracks", -4)
                                       .UnitType("Warriors", 1)
                                       .Tech("Bronze Working")
                                       .Race("Romans")
                                       .Race("Greeks")
                                       .Build());
  EXPECT_EQ(Names(tables.buildings), (std::vector<Text>{"Palace", "Barracks"}));
  EXPECT_EQ(tables.buildings.Cost(1), -4);
  EXPECT_EQ(Names(tables.unitTypes), (std::vector<Text>{"Warriors"}));
  EXPECT_EQ(tables.unitTypes.Cost(0), 1);
  EXPECT_EQ(Names(tables.techs), (std::vector<Text>{"Bronze Working"}));
  EXPECT_EQ(Names(tables.races), (std::vector<Text>{"Romans", "Greeks"}));
}

TEST(RulesTables, LookupOutsideATableFails) {
  const RulesTables tables = Build(RulesBuilder().Race("Romans").Build());
  EXPECT_EQ(tables.races.Name(0), "Romans");
  for (std::int64_t index : {-1LL, 1LL, 2147483647LL}) {
    try {
      tables.races.Name(index);
      ADD_FAILURE() << "no failure for " << index;
    } catch (const ViewerError& failure) {
      EXPECT_EQ(failure.what(), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
}

TEST(RulesTables, MissingSectionLeavesOnlyItsTableEmpty) {
  const RulesTables tables =
      Build(RulesBuilder().Building("Palace", 10).Tech("Alphabet").Race("Romans").WithoutSection("TECH").Build());
  EXPECT_EQ(tables.techs.Count(), 0);
  EXPECT_EQ(tables.buildings.Count(), 1);
  EXPECT_EQ(tables.races.Count(), 1);
}

// Writes a section by hand: tag, count and records of the given data lengths.
Image HandSection(std::string_view tag, std::int32_t count, const std::vector<std::int32_t>& lengths,
                  std::int64_t dataBytes) {
  Bytes out;
  out.Append("BICX");
  out.Append(tag);
  out.Int32(out.Zeros(4), count);
  for (std::int32_t length : lengths) {
    out.Int32(out.Zeros(4), length);
    out.Zeros(dataBytes);
  }
  return out.Data();
}

TEST(RulesTables, RecordCountZeroOrLessReadsNothing) {
  for (std::int32_t count : {0, -1, -2147483647 - 1}) {
    EXPECT_EQ(Build(HandSection("TECH", count, {60}, 60)).techs.Count(), 0) << count;
  }
}

TEST(RulesTables, NegativeDataLengthEndsTheSection) {
  // Without this a count of 2^31 - 1 with a length of -4 would re-read one
  // record two billion times.
  const RulesTables tables = Build(HandSection("TECH", 2147483647, {60, -4}, 60));
  EXPECT_EQ(tables.techs.Count(), 1);
}

TEST(RulesTables, RecordRunningPastTheEndIsReadAndEndsTheSection) {
  // Count 3, but the second record claims more data than the file holds and
  // the third does not exist at all: the second is read, the section ends.
  Image image = HandSection("BLDG", 3, {180, 1000}, 180);
  EXPECT_EQ(Build(image).buildings.Count(), 2);
  // A huge count on a short file stops where the records stop.
  EXPECT_EQ(Build(HandSection("BLDG", 2147483647, {0, 0, 0}, 0)).buildings.Count(), 3);
}

// The second of three buildings declares a data length that runs past the end
// of the file, though its own fields lie inside it.
Image RulesWithOverlongSecondBuilding() {
  Image image = RulesBuilder()
                    .Building("Palace", 10)
                    .Building("Barracks", 4)
                    .Building("Granary", 6)
                    .UnitType("Warriors", 1)
                    .Race("Romans")
                    .Build();
  const Offset second =
      *FindText(image, kBuildingTag, 0) + kSectionFirstRecord + kRecordDataOffset + RulesBuilder::kBuildingDataLength;
  Bytes patch;
  patch.Int32(patch.Zeros(4), 0x7FFFFFFF);
  image.replace(static_cast<std::size_t>(second), 4, patch.Data());
  return image;
}

TEST(RulesTables, RecordWhoseLengthRunsPastTheEndIsListedAndBuilt) {
  const Image rules = RulesWithOverlongSecondBuilding();
  const RulesTables tables = Build(rules);
  EXPECT_EQ(Names(tables.buildings), (std::vector<Text>{"Palace", "Barracks"}));
  EXPECT_EQ(tables.buildings.Cost(1), 4);
  EXPECT_EQ(Names(tables.unitTypes), (std::vector<Text>{"Warriors"}));

  // A city building it shows it, in its own report and in the construction report.
  build::SaveBuilder save;
  save.AddLead({0, -1});
  save.AddCity({.name = "Rome", .productionStored = 7, .projectIndex = 1, .projectKind = build::kProjectIsBuilding});
  test::ViewerHarness harness(rules);
  harness.Open(save.Build());
  EXPECT_EQ(harness.View().constructionLines, (Lines{"ROMANS", "  Rome  Barracks (7/40)"}));
  EXPECT_NE(std::find(harness.View().cityInfoLines.begin(), harness.View().cityInfoLines.end(), "  Barracks (7/40)"),
            harness.View().cityInfoLines.end());
}

TEST(RulesTables, FieldsAreReadAtFixedOffsetsWhateverTheDataLength) {
  // A building record with data length 100: its cost at data offset 144 lies
  // in the next record, which begins 100 bytes after the data start.
  Bytes out;
  const Offset tag = out.Append("BLDG");
  out.Int32(out.Zeros(4), 2);
  const Offset first = out.Zeros(4 + 100);
  out.Int32(first, 100);
  out.Field(first + 4 + kBuildingNameOffset, "Short", kNameWidth);
  const Offset second = out.Zeros(4 + 180);
  out.Int32(second, 180);
  out.Int32(first + 4 + kBuildingCostOffset, 77);  // = second record's data byte 40
  out.Field(second + 4 + kBuildingNameOffset, "Next", kNameWidth);
  ASSERT_EQ(second, tag + 8 + 104);
  const RulesTables tables = Build(out.Data());
  EXPECT_EQ(Names(tables.buildings), (std::vector<Text>{"Short", "Next"}));
  EXPECT_EQ(tables.buildings.Cost(0), 77);
}

TEST(RulesTables, NamesKeepInnerNulsAndFullWidth) {
  const std::string full32(32, 'W');
  const RulesTables tables = Build(RulesBuilder()
                                       .UnitType("  Archer\0\0\0"s, 3)
                                       .UnitType(full32, 1)
                                       .Tech(std::string(20, 'T') + std::string(12, '\0') + "ABCD")
                                       .Build());
  EXPECT_EQ(tables.unitTypes.Name(0), "Archer");
  EXPECT_EQ(tables.unitTypes.Name(1), full32);
  EXPECT_EQ(tables.techs.Name(0), std::string(20, 'T') + std::string(12, '\0') + "ABCD");
}

TEST(RulesTables, RaceNamesAreFoundByText) {
  // Count 2 with three names present: exactly two are taken.
  Image image = RulesBuilder().Race("Romans").Race("Greeks").Race("Aztecs").Build();
  const Offset count = *FindText(image, "RACE", 0) + 4;
  image[static_cast<std::size_t>(count)] = 2;
  EXPECT_EQ(Names(Build(image).races), (std::vector<Text>{"Romans", "Greeks"}));

  // Count 95 reads "_" after the tag: the tag itself then spells "RACE_",
  // but the search starts one byte after it.
  image[static_cast<std::size_t>(count)] = 95;
  EXPECT_EQ(Names(Build(image).races), (std::vector<Text>{"Romans", "Greeks", "Aztecs"}));
}

TEST(RulesTables, RaceMarkCloserThan72BytesIsPassedOver) {
  Bytes out;
  out.Append("RACE");
  out.Int32(out.Zeros(4), 3);
  const Offset first = out.Append("RACE_A");
  out.Append("RACE_B");  // inside the first race's 72 bytes
  out.Zeros(72 - 12);
  out.Field(out.Zeros(32), "Alpha", 32);
  ASSERT_EQ(*FindText(out.Data(), "Alpha", 0), first + 72);
  EXPECT_EQ(Names(Build(out.Data()).races), (std::vector<Text>{"Alpha"}));
}

TEST(RulesTables, FirstOccurrenceOfATagIsTheSection) {
  // "TECH" as a building name comes first in the file and is taken as the
  // section: its "count" is the NUL bytes after it, so no technology is read.
  const RulesTables tables = Build(RulesBuilder().Building("TECH", 1).Tech("Alphabet").Build());
  EXPECT_EQ(tables.techs.Count(), 0);
  EXPECT_EQ(tables.buildings.Count(), 1);
}

TEST(RulesTables, RealRulesFile) {
  const std::string path = MIREVANE_REAL_DATA "/Standard Current.biq";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "real game files not found at " << path;
  const RulesTables tables = Build(ReadGameImage(path));
  EXPECT_EQ(tables.buildings.Count(), 83);
  EXPECT_EQ(tables.unitTypes.Count(), 141);
  EXPECT_EQ(tables.techs.Count(), 83);
  EXPECT_EQ(tables.races.Count(), 32);
  // The leaders, for judging the code page: one per race, the barbarians' empty.
  ASSERT_EQ(tables.leaders.Count(), 32);
  EXPECT_EQ(tables.leaders.Name(0), "");
  EXPECT_EQ(tables.leaders.Name(1), "Caesar");
}

TEST(RulesTables, LeaderNamesLie56BytesBeforeTheRaceMark) {
  Bytes out;
  out.Append("RACE");
  out.Int32(out.Zeros(4), 2);
  out.Append("RACE_TOO_CLOSE");  // its leader's field would begin before the tag: none is read
  out.Zeros(100);
  out.Field(out.Zeros(32), "Caesar", 32);
  out.Field(out.Zeros(24), "Emperor", 24);
  out.Append("RACE_ROMANS");
  out.Zeros(100);
  const RulesTables tables = Build(out.Data());
  EXPECT_EQ(tables.races.Count(), 2);
  EXPECT_EQ(Names(tables.leaders), (std::vector<Text>{"Caesar"}));
}

}  // namespace
}  // namespace mirevane
