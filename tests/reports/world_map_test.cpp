// The world map of a Conquests save: where each tile lies, what the map
// report makes of it, what a damaged map gives; and the real game's map.
#include "reports/world_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/game_image.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "core/wonders.h"
#include "support/map_game.h"

namespace mirevane {
namespace {

RulesTables MapRules() {
  build::RulesBuilder rules;
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Gauls");
  return BuildRulesTables(rules.Build());
}

MapEntries EntriesOf(const Image& image, const RulesTables& rules = MapRules()) {
  return BuildMapEntries(image, ReadGameRecords(image), rules, CodePage());
}

TEST(WorldMap, TilesLieOnTheDiamondGridTallerThanWide) {
  const MapEntries entries = EntriesOf(test::MapGame().Build().image);
  ASSERT_TRUE(entries.Read()) << (entries.failure ? entries.failure->Shown() : "");
  const WorldMap& map = entries.map;
  EXPECT_EQ(map.width, test::kMapGameWidth);
  EXPECT_EQ(map.height, test::kMapGameHeight);
  EXPECT_EQ(map.tiles.size(), 30u * 120u);
  // Tile 31 is the second of row 1, which starts at column 1.
  EXPECT_EQ(map.RowOf(31), 1);
  EXPECT_EQ(map.ColumnOf(31), 3);
  ASSERT_NE(map.At(40, 100), nullptr);
  EXPECT_EQ(map.At(40, 100)->owner, 2);
  EXPECT_EQ(map.At(40, 100)->TerrainType(), static_cast<int>(Terrain::Hills));
  EXPECT_EQ(map.At(41, 100), nullptr) << "between the diamonds";
  EXPECT_EQ(map.At(60, 0), nullptr);
  EXPECT_FALSE(map.At(29, 59)->Water());
  EXPECT_TRUE(map.At(31, 59)->Water());
  EXPECT_TRUE(map.At(10, 10)->ExploredBy(1));
  EXPECT_FALSE(map.At(10, 70)->ExploredBy(1));

  ASSERT_EQ(entries.cities.size(), 1u);
  EXPECT_EQ(entries.cities[0].name, "Roma");
  EXPECT_EQ(entries.cities[0].x, 10);
  EXPECT_EQ(entries.cities[0].y, 20);
  EXPECT_EQ(entries.human, 1);
  ASSERT_EQ(entries.players.size(), 3u);
  EXPECT_EQ(entries.players[1].civilization, "Greeks");
}

TEST(WorldMap, TheTextMapKeepsTheWorldsShapeAndNamesItsLetters) {
  const Lines lines = MapLines(EntriesOf(test::MapGame().Build().image), 80);
  // 60 columns fit in 80; a character takes four rows: 30 lines of map.
  const auto blank = std::find(lines.begin(), lines.end(), "");
  ASSERT_NE(blank, lines.end());
  ASSERT_EQ(blank - lines.begin(), 30);
  EXPECT_EQ(lines[0], Text(30, 'r') + Text(30, ' ')) << "every line as wide as the map";
  EXPECT_EQ(lines[5].substr(8, 4), "rrRr") << "Roma, column 10 of row 20";
  EXPECT_EQ(lines[25].find('g'), 40u) << "the Greek hill, row 100";
  EXPECT_EQ(std::vector<Text>(blank + 1, lines.end()),
            (Lines{"Civilizations (capital letter: a city; small letter: territory):", "  R r  Romans (human)",
                   "  G g  Greeks", "Terrain:", "  ' '  ocean"}));
  // Narrower: no line past the width asked.
  for (const Text& line : MapLines(EntriesOf(test::MapGame().Build().image), 20)) {
    if (line.empty()) break;
    EXPECT_LE(line.size(), 20u);
  }
}

TEST(WorldMap, LettersAreDistinctWhereNamesShareAnInitial) {
  build::RulesBuilder rules;
  rules.Race("Barbarians").Race("Greeks").Race("Germans").Race("Gauls");
  const MapEntries entries = EntriesOf(test::MapGame().Build().image, BuildRulesTables(rules.Build()));
  ASSERT_EQ(entries.players.size(), 3u);
  EXPECT_EQ(entries.players[0].letter, 'G');
  EXPECT_EQ(entries.players[1].letter, 'E');
  EXPECT_EQ(entries.players[2].letter, 'A');
}

// A damaged map is a message, whatever it claims.
TEST(WorldMap, ADamagedMapIsAMessage) {
  build::ConquestsWorld huge = test::MapGameWorld();
  huge.width = huge.height = 100000;
  build::ConquestsWorld odd = test::MapGameWorld();
  odd.width = 61;
  build::ConquestsWorld misplaced = test::MapGameWorld();
  misplaced.misplacedTile = 1234;
  const build::ConquestsSave whole = test::MapGame().Build();
  Image cut = whole.image;
  cut.resize(static_cast<std::size_t>(whole.firstTile + 212 * 100));
  const struct {
    const char* what;
    Image image;
    std::string place;  // the record the failure names
    std::string failure;
  } cases[] = {
      {"huge", test::MapGame(huge).Build().image, "WRLD record",
       "the world map claims 100000 by 100000 tiles, a size the game never makes"},
      {"odd width", test::MapGame(odd).Build().image, "WRLD record",
       "the world map claims 61 by 120 tiles, a size the game never makes"},
      {"misplaced", test::MapGame(misplaced).Build().image, "TILE record 1234",
       "the world map's tile 1234 is not where it should be"},
      {"cut", cut, "TILE record 0", "the world map's 3600 tiles run past the end of the file"},
  };
  for (const auto& c : cases) {
    const MapEntries entries = EntriesOf(c.image);
    EXPECT_TRUE(entries.recorded) << c.what;
    ASSERT_TRUE(entries.failure) << c.what;
    EXPECT_EQ(entries.failure->place, c.place) << c.what;
    EXPECT_EQ(entries.failure->message, c.failure) << c.what;
    EXPECT_EQ(MapLines(entries, 80), Lines{"The map cannot be shown: " + c.failure}) << c.what;
  }
  // The misplaced tile's place is the byte its tag should stand at: 212
  // bytes a tile from the first.
  EXPECT_EQ(EntriesOf(test::MapGame(misplaced).Build().image).failure->at,
            test::MapGame(misplaced).Build().firstTile + 212 * 1234);
  // A save without the world's records holds no map: no failure.
  const MapEntries none = EntriesOf(build::ConquestsSaveBuilder().Player(1, {1, -1}).Build().image);
  EXPECT_TRUE(none.absent);
  EXPECT_FALSE(none.failure);
  EXPECT_EQ(MapLines(none, 80), Lines{Text(kNoMapHeld)});
  // A game of the original edition is not read for the map.
  const Image original = build::SaveBuilder().Build();
  EXPECT_EQ(MapLines(EntriesOf(original), 80), Lines{Text(kMapNotRead)});
}

// The real game of the Complete edition, when the real files are there.
TEST(WorldMap, TheRealGamesCitiesStandOnTheirTilesInTheirOwnersTerritory) {
  const std::filesystem::path folder = MIREVANE_REAL_DATA;
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "real game files are absent from " << folder.string();
  const Image image = ReadGameImage((folder / "COTM162_C3C122_01.SAV").string());
  const Image rulesImage = ReadGameImage((folder / "Standard Current.biq").string());
  const GameRecords records = ReadGameRecords(image);
  const RulesTables rules = RulesForSave(image, records.edition, BuildRulesTables(rulesImage));
  const MapEntries entries = BuildMapEntries(image, records, rules, CodePage());
  ASSERT_TRUE(entries.Read()) << (entries.failure ? entries.failure->Shown() : "");
  const WorldMap& map = entries.map;
  EXPECT_EQ(map.tiles.size(), static_cast<std::size_t>(map.width / 2 * map.height));
  // Every city record of the game stands on a tile that names it.
  EXPECT_EQ(entries.cities.size(), records.cityTags.size());
  for (const MapCity& city : entries.cities) {
    const MapTile* tile = map.At(city.x, city.y);
    ASSERT_NE(tile, nullptr) << city.name;
    EXPECT_EQ(tile->city, city.id) << city.name;
    EXPECT_EQ(tile->owner, city.owner) << city.name;
    EXPECT_FALSE(tile->Water()) << city.name;
  }
  // A continent is all land or all water.
  std::map<int, bool> water;
  for (const MapTile& tile : map.tiles) {
    const auto [place, added] = water.try_emplace(tile.continent, tile.Water());
    EXPECT_EQ(place->second, tile.Water()) << "continent " << tile.continent;
  }
  // England, the human player, holds most of the land that anyone holds.
  ASSERT_GE(entries.human, 0);
  EXPECT_EQ(entries.PlayerAt(entries.human)->civilization, "England");
  std::map<int, int> land;
  for (const MapTile& tile : map.tiles) {
    if (!tile.Water() && tile.owner > 0) ++land[tile.owner];
  }
  int held = 0;
  for (const auto& [owner, count] : land) held += count;
  EXPECT_GT(2 * land[entries.human], held);
}

}  // namespace
}  // namespace mirevane
