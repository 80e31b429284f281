// The world map of a Conquests save: every tile, as the game data holds it.
//
// After the GAME record stand three WRLD records, one after the other:
//   WRLD #1                  int16 at + 8: the continent count (core/standing.h)
//   WRLD #2 (data 164 bytes) int32 at + 12: the map's height in rows,
//                            int32 at + 32: its width in columns
//   WRLD #3 (data 52 bytes)  then, at its tag + 60, the tiles
// A tile is 212 bytes: four "TILE" parts (data 36, 12, 4 and 128 bytes).
// There are width / 2 * height tiles, row by row: the map is a diamond grid
// in which a row holds every other column, so tile i lies at row
// y = i / (width / 2) and column x = 2 * (i mod (width / 2)) + (y mod 2).
// In a tile, from its first tag:
//   + 8   uint8   rivers
//   + 9   int8    the player slot whose territory it is; 0: nobody's
//   + 12  int32   resource, -1: none
//   + 30  int16   the id of the city standing on it (CITY + 8), -1: none
//   + 34  int16   continent
//   + 52  uint32  improvements (road, railroad, mine, irrigation, ...)
//   + 57  uint8   terrain: high four bits the terrain shown, low four bits
//                 the land beneath it
//   + 84  uint32  bit k: player k has explored it
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/image.h"

namespace mirevane {

inline constexpr std::string_view kTileTag = "TILE";
inline constexpr std::int32_t kWorldSizeLength = 164;  // WRLD #2's data
inline constexpr std::int32_t kWorldThirdLength = 52;  // WRLD #3's data
inline constexpr Offset kWorldHeight = 12;             // int32 in WRLD #2
inline constexpr Offset kWorldWidth = 32;              // int32 in WRLD #2
inline constexpr Offset kWorldFirstTile = 60;          // from WRLD #3's tag
inline constexpr Offset kTileSize = 212;
inline constexpr Offset kTileRivers = 8;
inline constexpr Offset kTileOwner = 9;
inline constexpr Offset kTileResource = 12;
inline constexpr Offset kTileCity = 30;
inline constexpr Offset kTileContinent = 34;
inline constexpr Offset kTileImprovements = 52;
inline constexpr Offset kTileTerrain = 57;
inline constexpr Offset kTileExplored = 84;
// The largest map the game makes is 362 by 362; a larger claim is damage.
inline constexpr std::int32_t kLargestMapSide = 362;

// The terrain types, as the high and low four bits of a tile's terrain byte
// number them (the rules' TERR records, in the same fixed order).
enum class Terrain : std::uint8_t {
  Desert,
  Plains,
  Grassland,
  Tundra,
  FloodPlain,
  Hills,
  Mountains,
  Forest,
  Jungle,
  Marsh,
  Volcano,
  Coast,
  Sea,
  Ocean,
};
inline constexpr int kTerrainTypes = 14;

struct MapTile {
  std::uint8_t rivers = 0;
  std::int8_t owner = 0;  // player slot; 0: nobody's
  std::int32_t resource = -1;
  std::int16_t city = -1;  // city id; -1: none
  std::int16_t continent = 0;
  std::uint32_t improvements = 0;
  std::uint8_t terrain = 0;
  std::uint32_t explored = 0;  // bit k: player k

  // The terrain shown (high four bits); a value past the known types stays
  // as it is.
  int TerrainType() const { return terrain >> 4; }
  bool Water() const { return TerrainType() >= static_cast<int>(Terrain::Coast) && TerrainType() < kTerrainTypes; }
  bool ExploredBy(int slot) const { return slot >= 0 && slot < 32 && ((explored >> slot) & 1u) != 0; }
};

struct WorldMap {
  int width = 0;   // columns
  int height = 0;  // rows
  std::vector<MapTile> tiles;

  int TilesPerRow() const { return width / 2; }
  int RowOf(std::size_t tile) const { return static_cast<int>(tile) / TilesPerRow(); }
  int ColumnOf(std::size_t tile) const {
    const int y = RowOf(tile);
    return 2 * (static_cast<int>(tile) % TilesPerRow()) + (y % 2);
  }
  // The tile at column x, row y; none off the map or between the grid's
  // diamonds (x and y of different parity).
  const MapTile* At(int x, int y) const;
};

// The map, or why it cannot be read.
struct MapRead {
  std::optional<WorldMap> map;
  bool absent = false;             // the game data holds no WRLD records as above: no map, no failure
  std::optional<Failure> failure;  // none when read or absent; it names the record, not the file
};

// The map of the Conquests game data at `gameDataStart`. Absent when the
// WRLD records are not as above; a failure when the size is not one the game makes, the
// tiles run past the end of the image, or a tile does not start with its tag.
MapRead ReadWorldMap(std::string_view image, Offset gameDataStart);

}  // namespace mirevane
