// The history report and the JSON members of mirevane-report, run in-process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/report_cli.h"
#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "reports/history_report.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using build::ConquestsSaveBuilder;
using build::RulesBuilder;
using Json = nlohmann::json;

// The status starts at -1, so an outcome that no run has filled cannot pass for success.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Slot 1 Romans (human), slot 2 Greeks, who leave the game after turn 1, and
// "N\xEEmes" for slot 3, a Windows-1252 name.
Image Game(std::uint8_t options = 0) {
  // Each inner list reads slot, power, score, culture, victory points: {2, 547, 48, 2, 7} is the
  // Greeks in turn 1 with power 547 and score 48. BC years are negative, so -3950 prints as 3950
  // BC. Turn 2 has no entry for slot 2, which gives the tests a civilization that drops out.
  return ConquestsSaveBuilder()
      .Player(1, {0, -1})
      .Player(2, {1, -1})
      .Player(3, {2, -1})
      .Options(options)
      .HumanPlayers(1u << 1)
      .History(0xE, {{0, -4000, {{1, 0, 0, 0, 3}, {2, 0, 0, 0, 4}, {3, 0, 0, 0, 5}}},
                     {1, -3950, {{1, 627, 50, 1, 6}, {2, 547, 48, 2, 7}, {3, 12, 1, 0, 8}}},
                     {2, 1230, {{1, 87952, 4023, 12625, 9}, {3, 13, 2, 1, 10}}}})
      .Build()
      .image;
}

class HistoryCli : public ::testing::Test {
 protected:
  void SetUp() override {
    RulesBuilder rules;
    // The order matters: the players above refer to their races by position from 0, so slot 1 with
    // 0 is the Romans.
    rules.Race("Romans").Race("Greeks").Race("N\xEEmes");
    rulesPath_ = folder_.WriteFile("civ3mod.bic", rules.Build());
  }

  // Writes the save, runs the report code in this process and catches both streams. An empty
  // `rulesPath` means the rules SetUp wrote.
  Outcome Report(const Image& save, std::vector<std::string> args, const Text& rulesPath = {}) const {
    // These go in front of the test's own arguments, so a case can end in an option that lacks its
    // value.
    args.insert(args.begin(),
                {"--rules", rulesPath.empty() ? rulesPath_ : rulesPath, "--save", folder_.WriteFile("game.sav", save)});
    Outcome run;
    std::ostringstream out, err;
    run.status = RunReportCli(args, folder_.PathOf("bin/mirevane-report"), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  test::ScratchFolder folder_;
  Text rulesPath_;
};

TEST_F(HistoryCli, OneLinePerTurnForTheMeasureAsked) {
  const Outcome score = Report(Game(), {"history"});
  EXPECT_EQ(score.status, 0) << score.err;
  // The Greeks' missing turn is a blank cell, unlike the 0 of a civilization still in play. The
  // name's byte EE comes out as C3 AE in UTF-8 and still counts as one column.
  EXPECT_EQ(score.out,
            "Turn     Year  Romans  Greeks  N\xC3\xAEmes\n"
            "   0  4000 BC       0       0      0\n"
            "   1  3950 BC      50      48      1\n"
            "   2  1230 AD    4023              2\n");
  const Outcome power = Report(Game(), {"--measure", "power", "history"});
  EXPECT_EQ(power.out,
            "Turn     Year  Romans  Greeks  N\xC3\xAEmes\n"
            "   0  4000 BC       0       0      0\n"
            "   1  3950 BC     627     547     12\n"
            "   2  1230 AD   87952             13\n");
  EXPECT_NE(Report(Game(), {"--measure", "culture", "history"}).out.find("   2  1230 AD   12625              1\n"),
            std::string::npos);
  // Not one of the default reports.
  EXPECT_EQ(Report(Game(), {}).out.find("[History]"), std::string::npos);
  // An unknown measure and an option without its value: both end with status 2, no report and a
  // message that names the option.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--measure", "gold", "history"}, std::vector<std::string>{"history", "--measure"}}) {
    const Outcome run = Report(Game(), wrong);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--measure"), std::string::npos);
  }
}

TEST_F(HistoryCli, JsonHasEveryTurnWithTheCivilizationsInTheSavesOrder) {
  const Json document = Json::parse(Report(Game(), {"--json"}).out);
  ASSERT_TRUE(document["history"].is_array());
  // Stops the test here if a turn is missing, since reading index 2 below would then be invalid.
  ASSERT_EQ(document["history"].size(), 3u);
  const Json& last = document["history"][2];
  EXPECT_EQ(last["turn"], 2);
  EXPECT_EQ(last["year"], 1230);
  // The whole array is compared, so a null entry for the Greeks or an extra victoryPoints member
  // would fail.
  const Json expected = Json::parse(R"([
      {"civilization": "Romans", "power": 87952, "score": 4023, "culture": 12625},
      {"civilization": "N\u00eemes", "power": 13, "score": 2, "culture": 1}])");
  EXPECT_EQ(last["civilizations"], expected);
  EXPECT_EQ(document["history"][0]["year"], -4000);
  EXPECT_TRUE(document["historyNotice"].is_null());

  // With victory locations each civilization has its victory points.
  const Json victory = Json::parse(Report(Game(32), {"--json"}).out);
  // Turn 1, second civilization: the last number of {2, 547, 48, 2, 7}.
  EXPECT_EQ(victory["history"][1]["civilizations"][1]["victoryPoints"], 7);
  EXPECT_FALSE(document["history"][1]["civilizations"][1].contains("victoryPoints"));
}

TEST_F(HistoryCli, AShortenedHistoryAndOtherEditions) {
  Image cut = Game();
  cut.resize(cut.rfind("TUTR") - 4);  // the last turn's last culture value cut short
  const Outcome text = Report(cut, {"history"});
  // Turn 2 is dropped whole, although just its end is cut off, and the notice follows the turns
  // that could be read.
  EXPECT_EQ(text.out,
            "Turn     Year  Romans  Greeks  N\xC3\xAEmes\n"
            "   0  4000 BC       0       0      0\n"
            "   1  3950 BC      50      48      1\n" +
                std::string(FaultNotice(HistoryFault::CivilizationCountPastImage)) + "\n");
  const Json document = Json::parse(Report(cut, {"--json"}).out);
  EXPECT_EQ(document["history"].size(), 2u);
  EXPECT_EQ(document["historyNotice"], FaultNotice(HistoryFault::CivilizationCountPastImage));

  const Text sampleRules = folder_.WriteFile("sample.bic", build::SampleRules());
  const Json original = Json::parse(Report(build::SampleSave(0), {"--json"}, sampleRules).out);
  // A null member and a missing one are different results: here `history` must be present, with
  // null as its value.
  EXPECT_FALSE(original.contains("error"));
  EXPECT_TRUE(original.contains("history"));
  EXPECT_TRUE(original["history"].is_null());
  EXPECT_TRUE(original["historyNotice"].is_null());
  EXPECT_EQ(Report(build::SampleSave(0), {"history"}, sampleRules).out, std::string(kNotRecorded) + "\n");
}

}  // namespace
}  // namespace mirevane
