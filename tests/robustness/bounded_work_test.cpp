// Hand-made worst cases for the work and memory a file can cause: counts of
// 2^31 - 1, records packed as tightly as their tags allow, a building block
// that claims more entries than the file holds. Whatever a file claims, what
// the viewer builds from it is bounded by what the file holds: no table, roster
// or report grows past the records that fit in the bytes, and every command
// allocates at most a fixed multiple of the bytes it reads.
//
// Allocations are counted through the allocation counter's operator new.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "core/error.h"
#include "core/records.h"
#include "core/rules.h"
#include "measure/allocation_counter.h"
#include "reports/reports.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using build::Bytes;
using test::ViewerHarness;

// The most a command may allocate per byte of the files it reads, with a
// fixed allowance for the collator and the like. The tightest packings below
// hold one roster or table entry per 4 to 8 bytes, so entries share their
// names and sort keys, and a report lets each working line go as it writes it.
constexpr std::int64_t kBytesPerFileByte = 12;
constexpr std::int64_t kFixedAllowance = std::int64_t{1} << 20;
constexpr std::int32_t kLargestCount = 0x7FFFFFFF;

// The most the command allocated at any moment beyond what was held before it.
std::int64_t PeakAllocation(const std::function<void()>& command) {
  // A failure ends a command part way; what it built so far still counts.
  measure::StartPeak();
  command();
  return measure::PeakSinceStart();
}

void ExpectBounded(std::int64_t peak, std::int64_t fileBytes) {
  EXPECT_LE(peak, kBytesPerFileByte * fileBytes + kFixedAllowance)
      << peak << " bytes allocated for " << fileBytes << " bytes of files";
}

// The BLDG, PRTO and TECH sections all claim 2^31 - 1 records, and their first
// records lead all three into one run of records with no data: each takes 4 bytes.
Image SharedEmptyRecords(std::int64_t records) {
  Bytes rules;
  rules.Append(kBuildingTag);
  rules.Int32(rules.Zeros(4), kLargestCount);
  rules.Int32(rules.Zeros(4), 24);  // data: the next two sections' heads
  rules.Append(kUnitTypeTag);
  rules.Int32(rules.Zeros(4), kLargestCount);
  rules.Int32(rules.Zeros(4), 12);
  rules.Append(kTechTag);
  rules.Int32(rules.Zeros(4), kLargestCount);
  rules.Int32(rules.Zeros(4), 0);
  rules.Zeros(4 * records);
  return rules.Data();
}

// Cities as tightly as their marker allows: "CITY$" and three NULs, over and
// over, is a CITY record every 8 bytes whose marker is the 21st record after it.
Image PackedCities(std::int64_t cities) {
  Bytes save;
  save.Append("CIV3");
  for (std::int64_t i = 0; i < cities; ++i) save.Append(std::string_view("CITY$\0\0\0", 8));
  save.Zeros(kCityName + kCityNameWidth);
  return save.Data();
}

// Every 24 bytes a city owned by leader slot 1, building unit type 36.
Image PackedBuildingCities(std::int64_t cities) {
  build::SaveBuilder save;
  save.AddLead({0, 0}).AddLead({1, 0});
  Bytes record;
  record.Append(kCityMarker);
  record.Int8(kCityOwnerSlot, 1);
  record.Int32(kCityProductionStored - 24, 5);  // 44 lies 20 bytes into the next record
  record.Zeros(24 - record.Size());
  for (std::int64_t i = 0; i < cities; ++i) save.AddRaw(record.Data());
  save.AddRaw(std::string(kCityName + kCityNameWidth, '\0'));
  return save.Build();
}

// Rules whose unit types reach index 36, so that packed cities have a project.
Image RulesWithUnitTypes(int count) {
  build::RulesBuilder rules;
  rules.Building("Palace", 10).Tech("Alphabet").Race("Barbarians").Race("Romans");
  for (int i = 0; i < count; ++i) rules.UnitType("Unit type number " + std::to_string(i), i);
  return rules.Build();
}

TEST(BoundedWork, SectionsClaimingEveryRecordHoldOnlyWhatFits) {
  constexpr std::int64_t kRecords = 100000;
  const Image rules = SharedEmptyRecords(kRecords);
  ViewerHarness harness(build::SampleRules());
  const Text path = harness.Write("claiming.bic", rules);
  ExpectBounded(PeakAllocation([&] { harness.viewer.LoadRules(path); }), static_cast<std::int64_t>(rules.size()));
  const RulesTables& tables = harness.State().Rules();
  // The first record of each section, then every 4 bytes of the shared run.
  EXPECT_EQ(tables.buildings.Count(), kRecords + 1);
  EXPECT_EQ(tables.unitTypes.Count(), kRecords + 1);
  EXPECT_EQ(tables.techs.Count(), kRecords + 1);
  EXPECT_EQ(tables.races.Count(), 0);
}

TEST(BoundedWork, RaceMarksPackedTogetherGiveOneRaceEvery72Bytes) {
  Bytes rules;
  rules.Append(kRaceTag);
  rules.Int32(rules.Zeros(4), kLargestCount);
  for (int i = 0; i < 100000; ++i) rules.Append(kRaceNameMark);
  RulesTables tables;
  ExpectBounded(PeakAllocation([&] { tables = BuildRulesTables(rules.Data()); }), rules.Size());
  EXPECT_LE(tables.races.Count(), rules.Size() / kRaceNameAfterMark + 1);
  EXPECT_GT(tables.races.Count(), rules.Size() / (kRaceNameAfterMark + 5) - 1);
}

TEST(BoundedWork, CitiesPackedEveryEightBytes) {
  constexpr std::int64_t kCities = 50000;
  const Image save = PackedCities(kCities);
  ViewerHarness harness(build::SampleRules());
  const Text path = harness.Write("cities.sav", save);
  // The roster is built, then the first city's project lies outside the rules.
  ExpectBounded(PeakAllocation([&] { harness.viewer.OpenSave(path); }), static_cast<std::int64_t>(save.size()));
  // The last 21 occurrences find no marker 168 bytes on.
  EXPECT_EQ(harness.State().cityRoster.size(), static_cast<std::size_t>(kCities - kCityMarkerOffset / 8));
}

TEST(BoundedWork, CitiesPackedEvery24BytesAllBuilding) {
  constexpr std::int64_t kCities = 20000;
  const Image rules = RulesWithUnitTypes(40);
  const Image save = PackedBuildingCities(kCities);
  ViewerHarness harness(rules);
  const Text path = harness.Write("cities.sav", save);
  ExpectBounded(PeakAllocation([&] { harness.viewer.OpenSave(path); }), static_cast<std::int64_t>(save.size()));
  // A heading for the Romans, then one line per city; the last 7 occurrences
  // find no marker 168 bytes on.
  const Lines box = ConstructionLines(harness.View().entries.construction, CodePage());
  ASSERT_EQ(box.size(), static_cast<std::size_t>(1 + kCities - kCityMarkerOffset / 24));
  EXPECT_EQ(harness.View().constructionLines.back(), "  CITY$") << "shown up to the first NUL";
  EXPECT_EQ(box[0], "ROMANS");
  // Each name runs on into the next record.
  const Text name = Text("CITY$") + Text(11, '\0') + Text("\x01\0\0\0\x05\0\0\0CITY", 12);
  EXPECT_EQ(box.back(), "  " + name + "  Unit type number 36 (5/360)");
}

TEST(BoundedWork, UnitsPackedEvery12BytesIntoOneCity) {
  constexpr std::int64_t kUnits = 50000;
  // A unit every 12 bytes: its coordinates are "UNIT" and 0, its type 0 and
  // its level 1; the city's coordinates give the same location key.
  const std::int32_t unitKey = LocationKey(*ReadInt32("UNIT", 0), 0);
  build::SaveBuilder save;
  save.AddLead({1, -1});
  save.AddCity({.name = "Rome",
                .coordA = static_cast<std::int16_t>(static_cast<std::uint32_t>(unitKey) >> 16),
                .coordB = static_cast<std::int16_t>(unitKey & 0xFFFF),
                .withBinf = false});
  Bytes unit;
  unit.Append(kUnitTag);
  unit.Int32(4, 0);
  unit.Int32(8, 1);
  for (std::int64_t i = 0; i < kUnits; ++i) save.AddRaw(unit.Data());
  save.AddRaw(std::string(kUnitRecordEnd, '\0'));
  const Image bytes = save.Build();
  ViewerHarness harness(build::SampleRules());
  const Text path = harness.Write("units.sav", bytes);
  ExpectBounded(PeakAllocation([&] { harness.viewer.OpenSave(path); }), static_cast<std::int64_t>(bytes.size()));
  const Lines& info = harness.View().cityInfoLines;
  // Four lines of owner and project, a heading, every unit but the last (whose
  // coordinates lie in the padding), and the heading of the buildings.
  ASSERT_EQ(info.size(), static_cast<std::size_t>(kUnits + 5));
  EXPECT_EQ(info[5], "  Warriors   ");
  EXPECT_EQ(harness.View().unitsLines, Lines{"50000  Warriors"});
}

TEST(BoundedWork, BuildingBlockIsReadOnlyUpToTheEndOfTheFile) {
  // 30000 buildings in the rules; the city's block holds 100 of them.
  build::RulesBuilder rules;
  rules.UnitType("Warriors", 1).Race("Romans");
  for (int i = 0; i < 30000; ++i) rules.Building("Building " + std::to_string(i), 1);
  std::vector<build::BuildingState> present(100, {-3000, 1});
  build::SaveBuilder save;
  save.AddLead({0, -1});
  save.AddCity({.name = "Rome", .buildings = present});
  ViewerHarness harness(rules.Build());
  const Image bytes = save.Build();
  const Text path = harness.Write("rome.sav", bytes);
  ExpectBounded(PeakAllocation([&] { harness.viewer.OpenSave(path); }), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(harness.View().cityInfoLines.size(), 6u + 100u);
  EXPECT_EQ(harness.View().cityInfoLines.back(), "  Building 99 (3000 BC)");
}

TEST(BoundedWork, LeadTagsPackedTogetherFillOnly32Slots) {
  build::SaveBuilder save;
  for (int i = 0; i < 100000; ++i) save.AddRaw(kLeadTag);
  ViewerHarness harness(build::SampleRules());
  const Image bytes = save.Build();
  const Text path = harness.Write("leads.sav", bytes);
  std::string failure;
  const std::int64_t peak = PeakAllocation([&] { failure = ErrorOf(harness.viewer.OpenSave(path)).value_or(""); });
  ExpectBounded(peak, static_cast<std::int64_t>(bytes.size()));
  // The race index of the first slot reads "LEAD".
  EXPECT_EQ(failure, "List index out of bounds (" + std::to_string(*ReadInt32("LEAD", 0)) + ")");
}

}  // namespace
}  // namespace mirevane
