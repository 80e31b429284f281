#include "core/code_page_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/game_builder.h"
#include "core/game_code_page.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "support/code_page_names.h"

namespace mirevane {
namespace {

using namespace std::string_literals;
using namespace test;

std::string_view Judge(const std::vector<std::string>& names) {
  CodePageEvidence evidence;
  for (const std::string& name : names) evidence.Add(name);
  return evidence.Best();
}

// Every script's names, judged together, give their own code page, and
// only theirs.
TEST(CodePageDetection, TheNamesOfAGameTellTheirCodePage) {
  const struct {
    const char* what;
    const std::vector<std::string>& names;
    std::string_view expected;
  } cases[] = {
      {"Chinese, GBK", kGbkNames, kGbk},
      {"Chinese, Big5", kBig5Names, kBig5},
      {"Japanese, Shift_JIS", kShiftJisNames, kShiftJis},
      {"Russian, Windows-1251", kWindows1251Names, kWindows1251},
      {"Western accented names, Windows-1252", kWindows1252Names, "windows-1252"},
  };
  for (const auto& c : cases) EXPECT_EQ(Judge(c.names), c.expected) << c.what;
}

// A handful of Western names among many in ASCII, as most Western games
// have them, stays Windows-1252 whatever they hold; so do plain ASCII
// names and names that give too little to judge by.
TEST(CodePageDetection, Windows1252StaysWithoutClearEvidence) {
  std::vector<std::string> western = {"Rome",
                                      "Athens",
                                      "N\xEEmes",
                                      "K\xF6ln",
                                      "Orl\xE9"
                                      "ans",
                                      "Fran\xE7"
                                      "ais",
                                      "\xC6thelred",
                                      "Stra\xDF"
                                      "burg",
                                      "Caf\xE9 \xC0 la carte"};
  EXPECT_EQ(Judge(western), "windows-1252");
  EXPECT_EQ(Judge({"Rome", "Athens", "Babylon"}), "windows-1252");
  EXPECT_EQ(Judge({}), "windows-1252");
  EXPECT_EQ(Judge({kGbkNames[1]}), "windows-1252") << "one short name decides nothing";
  EXPECT_EQ(Judge({kWindows1251Names[1]}), "windows-1252") << "one short name decides nothing";
  // What follows a NUL is not shown, and not judged.
  std::vector<std::string> hidden;
  for (const std::string& name : kGbkNames) hidden.push_back("Rome\0"s + name);
  EXPECT_EQ(Judge(hidden), "windows-1252");
}

TEST(CodePageDetection, AsciiAmongTheNamesChangesNothing) {
  std::vector<std::string> names = kWindows1251Names;
  for (const char* ascii : {"Barbarians", "Warriors", "Palace", "Bronze Working"}) names.push_back(ascii);
  EXPECT_EQ(Judge(names), kWindows1251);
  CodePageEvidence plain;
  plain.Add("Warriors");
  EXPECT_EQ(plain.NonAsciiBytes(), 0);
  EXPECT_EQ(plain.Costs(), (std::array<std::int64_t, CodePageEvidence::kCandidates>{}));
}

// The game's names: its cities' names and the names of the rules it is read
// with, all of them together.
TEST(GameCodePage, CityAndRulesNamesAreJudgedTogether) {
  build::RulesBuilder rules;
  rules.Building("Palace", 10).UnitType("Warriors", 1).Tech("Alphabet").Race("Barbarians");
  build::SaveBuilder save;
  for (const std::string& name : kGbkNames) save.AddCity({.name = name});
  const Image image = save.Build();
  const GameRecords records = ReadGameRecords(image);
  ASSERT_EQ(records.cityTags.size(), kGbkNames.size());
  EXPECT_EQ(DetectGameCodePage(image, records, BuildRulesTables(rules.Build())), kGbk);

  // The same names in the rules alone, with cities in ASCII.
  build::RulesBuilder chineseRules;
  for (const std::string& name : kGbkNames) chineseRules.Building(name, 1).Race(name);
  const Image asciiCities = build::SaveBuilder().AddCity({.name = "Rome"}).Build();
  EXPECT_EQ(DetectGameCodePage(asciiCities, ReadGameRecords(asciiCities), BuildRulesTables(chineseRules.Build())),
            kGbk);
  EXPECT_EQ(DetectGameCodePage(asciiCities, ReadGameRecords(asciiCities), BuildRulesTables(rules.Build())),
            "windows-1252");
}

}  // namespace
}  // namespace mirevane
