/*
 * Checks how the format version is taken from the bytes of rules files and saves, which versions
 * are accepted, and when a rules file counts as holding no rules. Most tests build their images in
 * memory, so one section or version can be changed at a time. The last test reads real game files
 * from a folder set at build time and is skipped where that folder is absent.
 */
#include "core/file_format.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/game_image.h"
#include "core/rules.h"

namespace mirevane {
namespace {

using build::ConquestsSaveBuilder;
using build::RulesBuilder;

const std::filesystem::path kRealData = MIREVANE_REAL_DATA;

// The message of the refusal `check` ends with; empty when it ends without one.
template <class Check>
std::string RefusalOf(Check&& check) {
  try {
    check();
  } catch (const ViewerError& error) {
    // A ViewerError of another kind also ends in the empty text, so an empty result proves only
    // that nothing was refused. Exceptions of other types pass through and fail the test.
    if (error.TheFailure().kind == Failure::Kind::Refused) return error.what();
  }
  return {};
}

TEST(FormatVersion, ReadFromTheVersionSectionOfRulesFilesAndSaves) {
  EXPECT_EQ(RulesFileVersion(RulesBuilder().ConquestsEdition().Build()), (FormatVersion{12, 8}));
  EXPECT_EQ(RulesFileVersion(RulesBuilder().FormatVersion(3, 1).Build()), (FormatVersion{3, 1}));
  EXPECT_EQ(RulesFileVersion(RulesBuilder().Building("Palace", 1).Build()), std::nullopt)
      << "the generated rules files have no VER# section";
  EXPECT_EQ(RulesFileVersion(""), std::nullopt);
  EXPECT_EQ(RulesFileVersion(RulesBuilder().ConquestsEdition().Build().substr(0, 26)), std::nullopt) << "cut short";

  EXPECT_EQ(SaveFileVersion(ConquestsSaveBuilder().Build().image)->major, 12);
  EXPECT_EQ(SaveFileVersion(ConquestsSaveBuilder().VersionMajor(99).Build().image)->major, 99);
  EXPECT_EQ(SaveFileVersion(build::SaveBuilder().AddLead({}).Build()), std::nullopt);
}

TEST(FormatVersion, OnlyTheKnownMajorVersionsAreRead) {
  for (const std::int32_t major : {2, 3, 4, 11, 12}) EXPECT_TRUE(IsKnownFormatVersion({major, 0})) << major;
  // The values next to the accepted ranges matter most: 1 and 5 enclose 2 to 4, while 10 and 13
  // enclose 11 and 12.
  for (const std::int32_t major : {-1, 0, 1, 5, 10, 13, 99}) EXPECT_FALSE(IsKnownFormatVersion({major, 0})) << major;

  EXPECT_EQ(RefusalOf([] {
              CheckFormatVersion(FormatVersion{99, 3}, "/games/odd.biq");
            }),
            "/games/odd.biq is of format version 99.3, which this viewer cannot read: it reads versions 2 to 4 (the "
            "original edition), 11 (Play the World) and 12 (Conquests)");
  EXPECT_EQ(RefusalOf([] { CheckFormatVersion(FormatVersion{11, 0}, "ptw.bic"); }), "");
  // A missing version is not refused, so rules files without a VER# section stay readable.
  EXPECT_EQ(RefusalOf([] { CheckFormatVersion(std::nullopt, "old.bic"); }), "");
}

TEST(RulesFileContent, AFileWithNoneOfTheFourSectionsHoldsNoRules) {
  RulesBuilder mapOnly;
  mapOnly.ConquestsEdition();
  for (std::string_view tag : {kBuildingTag, kUnitTypeTag, kTechTag, kRaceTag}) mapOnly.WithoutSection(tag);
  // The appended WCHR and WMAP sections show that other content does not make an image a rules
  // file.
  EXPECT_TRUE(HoldsNoRules(mapOnly.Build() + "WCHR" + std::string(40, '\0') + "WMAP" + std::string(80, '\0')));
  EXPECT_TRUE(HoldsNoRules(""));
  // One section is enough to be a rules file.
  for (std::string_view kept : {kBuildingTag, kUnitTypeTag, kTechTag, kRaceTag}) {
    // A fresh builder is needed for each kept tag, because removed sections stay removed in the
    // builder.
    RulesBuilder one;
    for (std::string_view tag : {kBuildingTag, kUnitTypeTag, kTechTag, kRaceTag}) {
      if (tag != kept) one.WithoutSection(tag);
    }
    EXPECT_FALSE(HoldsNoRules(one.Build())) << kept;
  }
  EXPECT_EQ(NoRulesMessage("C:\\Scenarios\\Map.bic"),
            "C:\\Scenarios\\Map.bic holds no rules: none of the sections BLDG, PRTO, TECH and RACE is in it (a "
            "scenario's map alone, for example)");
}

// The real files say what the known versions are.
TEST(FormatVersion, TheRealFilesAreOfKnownVersions) {
  if (!std::filesystem::is_directory(kRealData)) {
    GTEST_SKIP() << "real game files are absent from " << kRealData.string() << "; test skipped";
  }
  for (const char* file : {"Standard Current.biq", "5 Mesoamerica.biq"}) {
    const Image image = ReadGameImage((kRealData / file).string());
    const std::optional<FormatVersion> version = RulesFileVersion(image);
    // Stops the test here when there is no version, since the next line dereferences it.
    ASSERT_TRUE(version) << file;
    EXPECT_EQ(version->major, 12) << file;
    EXPECT_FALSE(HoldsNoRules(image)) << file;
  }
  const std::optional<FormatVersion> save =
      SaveFileVersion(ReadGameImage((kRealData / "COTM162_C3C122_01.SAV").string()));
  ASSERT_TRUE(save);
  EXPECT_EQ(save->major, 12);
}

}  // namespace
}  // namespace mirevane
