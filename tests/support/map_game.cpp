/*
 * Lays out the map tile by tile, then wraps it in a save with four players and one city. Tile and
 * city record are tied only by kRomaId, so a `world` passed in without that id leaves Roma on no
 * tile.
 */
#include "support/map_game.h"

namespace mirevane::test {

build::ConquestsWorld MapGameWorld() {
  build::ConquestsWorld world;
  world.height = kMapGameHeight;
  world.width = kMapGameWidth;
  // Row by row, every other column: tile i at row i / 30, column
  // 2 * (i % 30) + row % 2.
  for (int y = 0; y < kMapGameHeight; ++y) {
    // Column and row share parity, so a place such as (10, 20) matches a tile, while (11, 20)
    // never would.
    for (int x = y % 2; x < kMapGameWidth; x += 2) {
      build::ConquestsTile tile;
      // Bit n is slot n: 0b110 above row 60, 0b100 from there down.
      tile.explored = (y < 60 ? 1u << 1 : 0u) | 1u << 2;
      if (x < 30 && y < 60) {
        tile.terrain = 0x22;  // grassland
        tile.owner = 1;
        tile.continent = 1;
      } else if (x == 40 && y == 100) {
        tile.terrain = 0x52;  // hills over grassland
        tile.owner = 2;
        tile.continent = 2;
      }
      if (x == 10 && y == 20) tile.city = kRomaId;
      world.tiles.push_back(tile);
    }
  }
  return world;
}

build::ConquestsSaveBuilder MapGame(build::ConquestsWorld world) {
  build::ConquestsSaveBuilder save;
  save.Player(0, {0, -1}).Player(1, {1, -1}).Player(2, {2, -1}).Player(3, {3, -1});
  save.HumanPlayers(1u << 1).InGame(0xF);
  save.AddCity({.nameField = build::ConquestsNameField("Roma"), .id = kRomaId, .ownerSlot = 1});
  save.World(std::move(world));
  return save;
}

}  // namespace mirevane::test
