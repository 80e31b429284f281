// The map report and the JSON member "map" of mirevane-report, run
// in-process; a damaged map fails those alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/report_cli.h"
#include "builder/game_builder.h"
#include "support/map_game.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using Json = nlohmann::json;

// Runs the report command line inside the test process on generated Conquests games and checks the
// map as text, as JSON and when its data is damaged. The fixture writes one rules file before each
// test; every report then writes its save to the same path and keeps that path, so a test can
// build the expected message only after its first run.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class MapCli : public ::testing::Test {
 protected:
  void SetUp() override {
    build::RulesBuilder rules;
    rules.Building("Palace", 1).UnitType("Warriors", 1).Tech("Alphabet");
    rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Gauls");
    rulesPath_ = folder_.WriteFile("civ3mod.bic", rules.Build());
  }

  Outcome Report(const Image& save, std::vector<std::string> args) const {
    savePath_ = folder_.WriteFile("game.sav", save);
    args.insert(args.begin(), {"--rules", rulesPath_, "--save", savePath_});
    Outcome run;
    std::ostringstream out, err;
    run.status = RunReportCli(args, folder_.PathOf("bin/mirevane-report"), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  test::ScratchFolder folder_;
  Text rulesPath_;
  // Set by Report, a const method, hence mutable; empty until the first run.
  mutable Text savePath_;
};

TEST_F(MapCli, TheMapAsTextNoWiderThanAskedAndAsJson) {
  const Image game = test::MapGame().Build().image;
  const Outcome narrow = Report(game, {"--width", "20", "map"});
  ASSERT_EQ(narrow.status, 0) << narrow.err;
  std::istringstream lines(narrow.out);
  std::string line;
  std::getline(lines, line);
  // The ten letters stand for columns 0 to 29, the ten blanks for columns 30 to 59.
  EXPECT_EQ(line, "rrrrrrrrrr          ") << "60 columns in 20 characters, three to each";
  EXPECT_NE(narrow.out.find("  R r  Romans (human)"), std::string::npos);

  const Outcome wrong = Report(game, {"--width", "9", "map"});
  EXPECT_EQ(wrong.status, 2);

  const Outcome json = Report(game, {"--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const Json map = Json::parse(json.out)["map"];
  EXPECT_EQ(map["width"], 60);
  EXPECT_EQ(map["height"], 120);
  ASSERT_EQ(map["terrain"].size(), 120u);
  EXPECT_EQ(map["terrain"][0], std::string(15, '2') + std::string(15, 'd')) << "grassland, then ocean";
  // A row holds every second column, so 60 columns give 30 characters and column 40 is at index 40
  // / 2 = 20.
  EXPECT_EQ(map["terrain"][100].get<std::string>()[20], '5') << "the Greek hill at column 40";
  EXPECT_EQ(map["owners"][100][20], 2);
  EXPECT_EQ(map["explored"][0], std::string(30, '1'));
  EXPECT_EQ(map["explored"][60], std::string(30, '0'));
  EXPECT_EQ(map["players"]["1"], "Romans");
  EXPECT_EQ(map["cities"], Json::parse(R"([{"id":7,"x":10,"y":20,"name":"Roma","owner":1,"size":1}])"));
}

TEST_F(MapCli, ADamagedMapFailsTheMapAloneNamingTheFile) {
  // Only the claimed size changes; the rest is the sound world of the other test.
  build::ConquestsWorld huge = test::MapGameWorld();
  huge.width = huge.height = 100000;
  const Image game = test::MapGame(huge).Build().image;
  const Outcome map = Report(game, {"map"});
  EXPECT_EQ(map.status, 1);
  // The file, the record that says so and where it stands, and why.
  const std::string named = "mirevane-report: " + savePath_ + ": WRLD record at byte ";
  const std::string why =
      ": the map cannot be read: the world map claims 100000 by 100000 tiles, a size the game never makes\n";
  // The byte position between the two parts is left open, so a change in the builder's layout does
  // not break the test.
  EXPECT_TRUE(map.err.starts_with(named) && map.err.ends_with(why)) << map.err;
  const Outcome json = Report(game, {"--json"});
  EXPECT_EQ(json.status, 1);
  // Both runs write the same save path, so the two messages can be compared whole.
  EXPECT_EQ(json.err, map.err);
  const Json document = Json::parse(json.out);
  EXPECT_TRUE(document["map"].is_null());
  EXPECT_FALSE(document["research"].empty()) << "the other members as before";

  // Reports that do not need the map must neither fail nor mention it.
  const Outcome others = Report(game, {"research", "cities", "wonders"});
  EXPECT_EQ(others.status, 0) << others.err;
  EXPECT_EQ(others.err, "");
}

TEST_F(MapCli, AGameOfTheOriginalEditionHasNoMap) {
  const Outcome text = Report(build::SaveBuilder().Build(), {"map"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "The saved games of this edition are not read for the map\n");
  const Outcome json = Report(build::SaveBuilder().Build(), {"--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  // The member is null here as it is for a damaged map; the exit status, 0 against 1, tells the
  // two apart.
  EXPECT_TRUE(Json::parse(json.out)["map"].is_null());
}

}  // namespace
}  // namespace mirevane
