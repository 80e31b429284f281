// Writes the seed inputs of the fuzz targets, each a small game file made with
// the game-file builder, into FOLDER/<target>/:
//   mirevane-fuzz-seeds FOLDER
// The seeds give the fuzzer well-formed records to mutate from: the sample
// game, and small files that reach the odd corners of the formats.
//   mirevane-fuzz-seeds --expand FOLDER FILE...
// writes each saved game FILE into FOLDER expanded, as the viewer reads it,
// for the target that mutates whole games (a compressed stream mutated is
// mostly refused before a record is read). A FILE that is no saved game is
// passed over with a word.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "builder/conquests_builder.h"
#include "builder/file_output.h"
#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "core/game_image.h"
#include "fuzz_support.h"

namespace {

using namespace mirevane;
using namespace mirevane::build;
namespace fs = std::filesystem;

struct Seed {
  std::string target;
  std::string name;
  Image bytes;
};

RulesBuilder SmallRules() {
  RulesBuilder rules;
  rules.Building("Palace", 10).Building(Text("Tem\0ple", 7), 4);
  rules.UnitType("Warriors", 1).UnitType("  Settlers  ", 3);
  rules.Tech("Alphabet").Tech(Text(20, 'T') + Text(11, '\0') + "Tail");
  rules.Race("Barbarians").Race("Romans").Race("Greeks");
  return rules;
}

// Slot 0 barbarians, slots 1 and 2 civilizations; a city of each kind, a city
// without a marker and one without a building block, units in and out of cities.
Image SmallSave() {
  SaveBuilder save;
  save.AddLead({0, -1}).AddLead({1, 0}).AddLead({2, 1}).AddLead({-1, 0});
  save.AddCity({.name = "Rome",
                .coordA = 1,
                .coordB = 2,
                .ownerSlot = 1,
                .productionStored = 5,
                .projectIndex = 1,
                .projectKind = 1,
                .buildings = {{-3000, 1}, {1850, 1}}});
  save.AddCity({.name = "Athens", .coordA = -1, .coordB = -1, .ownerSlot = 2, .projectIndex = 1});
  save.AddCity({.name = "Nowhere", .withMarker = false});
  save.AddCity({.name = Text("Sp\0arta", 7), .coordA = 5, .coordB = 7, .ownerSlot = 2, .withBinf = false});
  save.AddUnit({.coordA = 1, .coordB = 2, .ownerSlot = 1, .unitType = 0, .unitLevel = 3});
  save.AddUnit({.coordA = 0x10005, .coordB = 7, .ownerSlot = 2, .unitType = 1, .unitLevel = 0});
  save.AddUnit({.coordA = 9, .coordB = 9, .ownerSlot = 2, .unitType = 1, .unitLevel = 7});
  return save.Build();
}

// More LEAD occurrences than there are leader slots.
Image ManyLeads() {
  SaveBuilder save;
  for (int slot = 0; slot < 40; ++slot) save.AddLead({slot % 6, slot % 12});
  save.AddCity({.name = "Rome", .ownerSlot = 39});
  return save.Build();
}

// A section that claims far more records than it holds.
Image ClaimingRules() {
  Image rules = SmallRules().Build();
  Bytes counts;
  counts.Append(rules);
  const auto at = rules.find("PRTO");
  counts.Int32(static_cast<Offset>(at) + 4, 0x7FFFFFFF);
  return counts.Data();
}

// A Conquests game with victory locations whose history has two turns, the
// second without slot 2, which left the game.
ConquestsSave HistorySave() {
  return ConquestsSaveBuilder()
      .Player(1, {1, 0})
      .Player(2, {2, 1})
      .Options(32)
      .HumanPlayers(1u << 1)
      .History(0x6, {{0, -4000, {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}}, {1, -3950, {{1, 700, 70, 7, 1}}}})
      .Build();
}

// The input of history_fuzz: a flag byte (1: victory points) and the record
// after its tag.
std::string HistoryInput(const ConquestsSave& save, char flag) {
  return flag + save.image.substr(static_cast<std::size_t>(save.history) + 4);
}

// A Conquests game with its own rules, its players' standing, the
// technologies they know and their dealings with each other.
Image RivalsSave() {
  RulesBuilder rules;
  rules.Building("Palace", 10).UnitType("Warriors", 1);
  rules.Tech("Alphabet", {0, {-1, -1, -1, -1}}).Tech("Writing", {0, {0, -1, -1, -1}});
  rules.Tech("Philosophy", {1, {1, 5, -1, -1}});
  rules.Race("Barbarians").Race("Romans").Race("Greeks");
  rules.Government("Despotism").Government("Monarchy");
  rules.Era("Ancient Times").Era("Middle Ages");
  ConquestsSaveBuilder save;
  save.OwnRules(rules.Build());
  save.Player(0, {.raceIndex = 0});
  save.Player(1, {.raceIndex = 1, .researchTech = 2, .gold = 9, .government = 1, .units = 3, .cities = 1});
  save.Player(2, {.raceIndex = 2, .researchTech = 7, .era = 4, .units = 2, .cities = 2});
  save.Relation(0, {.other = 1, .atWar = 1}).Relation(0, {.other = 2, .atWar = 1});
  save.Relation(1, {.other = 0, .atWar = 1});
  save.Relation(1, {.other = 2, .embassy = 1, .contact = 1, .treaties = 0b111, .alliedAgainst = 0b100, .embargo = 1});
  save.Relation(2, {.other = 1, .goldPaid = 4, .contact = 1, .treaties = 0b011, .alliedAgainst = 0b10});
  save.HumanPlayers(0b10).InGame(0b111).KnownTechs({0b110, 0b100, 0b10}, 2);
  return save.Build().image;
}

std::string Joined(const Image& rules, const Image& save) { return rules + std::string(fuzz::kSplitMark) + save; }

std::vector<Seed> Seeds() {
  const Image sampleRules = SampleRules();
  const Image sampleSave = SampleSave(0);
  const Image smallRules = SmallRules().Build();
  const Image smallSave = SmallSave();
  return {
      {"rules_fuzz", "sample.bic", sampleRules},
      {"rules_fuzz", "small.bic", smallRules},
      {"rules_fuzz", "no_tech.bic", SmallRules().WithoutSection("TECH").Build()},
      {"rules_fuzz", "claiming.bic", ClaimingRules()},
      {"save_fuzz", "sample.sav", sampleSave},
      {"save_fuzz", "small.sav", smallSave},
      {"save_fuzz", "many_leads.sav", ManyLeads()},
      {"save_fuzz", "rivals.sav", RivalsSave()},
      {"rivals_fuzz", "rivals.sav", RivalsSave()},
      {"rivals_fuzz", "sample.sav", sampleSave},
      {"rules_save_fuzz", "sample", Joined(sampleRules, SampleSave(2))},
      {"rules_save_fuzz", "small", Joined(smallRules, smallSave)},
      {"rules_save_fuzz", "claiming", Joined(ClaimingRules(), ManyLeads())},
      {"save_fuzz", "conquests_history.sav", HistorySave().image},
      {"game_fuzz", "rivals.sav", RivalsSave()},
      {"game_fuzz", "conquests_history.sav", HistorySave().image},
      {"game_fuzz", "small.sav", smallSave},
      {"history_fuzz", "two_turns", HistoryInput(HistorySave(), 1)},
      {"history_fuzz", "without_victory_points", HistoryInput(HistorySave(), 0)},
      {"settings_fuzz", "both.ini", "[Paths]\r\nCIV3PROGRAM=C:\\Games\\Civ3\\\r\nCIV3AUTOSAVES=D:\\Auto\\\r\n"},
      {"settings_fuzz", "odd.ini",
       "\xEF\xBB\xBF; comment\n[other]\nCIV3PROGRAM=no\n[ paths ]\n  civ3program = \"/opt/civ3/\"  \n"
       "CIV3AUTOSAVES=\n[Paths]\nCIV3AUTOSAVES=late\n"},
  };
}

}  // namespace

int Expand(const fs::path& folder, const std::vector<std::string>& files) {
  std::error_code error;
  fs::create_directories(folder, error);
  for (const std::string& file : files) {
    std::string extension = fs::path(file).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".sav") continue;
    try {
      const Image image = ReadGameImage(file);
      if (!build::WriteBytes(folder / fs::path(file).filename(), image)) {
        std::cerr << "mirevane-fuzz-seeds: cannot write into " << folder << "\n";
        return 1;
      }
    } catch (const ViewerError& failure) {
      std::cerr << "mirevane-fuzz-seeds: " << file << " passed over: " << failure.what() << "\n";
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--expand") {
    return Expand(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  }
  if (argc != 2) {
    std::cerr << "usage: mirevane-fuzz-seeds FOLDER\n       mirevane-fuzz-seeds --expand FOLDER FILE...\n";
    return 2;
  }
  const fs::path folder = argv[1];
  for (const Seed& seed : Seeds()) {
    std::error_code error;
    fs::create_directories(folder / seed.target, error);
    if (error || !build::WriteBytes(folder / seed.target / seed.name, seed.bytes)) {
      std::cerr << "mirevane-fuzz-seeds: cannot write " << (folder / seed.target / seed.name) << "\n";
      return 1;
    }
  }
  return 0;
}
