// The largest map the game makes (362 by 362), for the map's benchmarks:
// every terrain, eight civilizations' territory, a third of it unexplored by
// the human player, and 500 cities.
#pragma once

#include "reports/world_map.h"

namespace mirevane::bench {

inline MapEntries LargestMap() {
  MapEntries entries;
  entries.recorded = true;
  entries.map.width = kLargestMapSide;
  entries.map.height = kLargestMapSide;
  entries.map.tiles.resize(static_cast<std::size_t>(kLargestMapSide / 2) * kLargestMapSide);
  for (std::size_t i = 0; i < entries.map.tiles.size(); ++i) {
    MapTile& tile = entries.map.tiles[i];
    tile.terrain = static_cast<std::uint8_t>((i % kTerrainTypes) << 4);
    tile.owner = static_cast<std::int8_t>(i % 9);
    tile.explored = i % 3 == 0 ? 0u : 2u;
  }
  for (int slot = 1; slot < 9; ++slot) entries.players.push_back({slot, "Civilization", slot == 1, slot, 'A'});
  for (int c = 0; c < 500; ++c) {
    const int y = (c * 13) % 360;
    entries.cities.push_back({c, (c * 14) % 360 + y % 2, y, "City", 1 + c % 8, c % 20});
  }
  entries.human = 1;
  return entries;
}

}  // namespace mirevane::bench
