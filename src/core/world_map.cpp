/*
 * Finds the chain of WRLD records in the game data, takes the map's size from the second and
 * decodes the fixed-size tiles behind the third into a WorldMap. The checks build on each other:
 * records, size, room for the tiles, then each tile's tag, so the tile decoder can read without
 * checks of its own. A broken chain makes the map absent, a later fault makes a failure, and
 * neither hands out a partly filled map.
 */
#include "core/world_map.h"

#include "core/edition.h"

namespace mirevane {

using namespace conquests;

namespace {

// The WRLD record right after the record at `tag`, with `length` bytes of
// data; none when it is not there.
std::optional<Offset> NextWorld(std::string_view image, Offset tag, std::optional<std::int32_t> length) {
  const std::optional<std::int32_t> held = ReadInt32(image, tag + kRecordLength);
  // A negative length would step backwards through the image.
  if (!held || *held < 0) return std::nullopt;
  const Offset next = tag + kRecordData + *held;
  if (!BytesAre(image, next, kWorldTag)) return std::nullopt;
  // An unreadable length is none, which also differs from the wanted one.
  if (length && ReadInt32(image, next + kRecordLength) != length) return std::nullopt;
  return next;
}

// Dereferences every read unchecked, so the caller must first have shown that the whole tile lies
// inside the image.
MapTile ReadTile(std::string_view image, Offset at) {
  MapTile tile;
  tile.rivers = static_cast<std::uint8_t>(*ReadInt8(image, at + kTileRivers));
  tile.owner = *ReadInt8(image, at + kTileOwner);
  tile.resource = *ReadInt32(image, at + kTileResource);
  tile.city = *ReadInt16(image, at + kTileCity);
  tile.continent = *ReadInt16(image, at + kTileContinent);
  tile.improvements = static_cast<std::uint32_t>(*ReadInt32(image, at + kTileImprovements));
  tile.terrain = static_cast<std::uint8_t>(*ReadInt8(image, at + kTileTerrain));
  tile.explored = static_cast<std::uint32_t>(*ReadInt32(image, at + kTileExplored));
  return tile;
}

// A failure of the map's record `place`, whose tag stands at `at`.
Failure MapFailure(std::string place, Offset at, std::string message) {
  Failure failure = Failure::Of(std::move(message));
  failure.place = std::move(place);
  failure.at = at;
  return failure;
}

}  // namespace

const MapTile* WorldMap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || (x + y) % 2 != 0) return nullptr;
  // With width 10, column 5 of row 3 is tile 3 * 5 + 5 / 2 = 17; ColumnOf(17) gives back 2 * 2 + 1
  // = 5.
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(TilesPerRow()) + static_cast<std::size_t>(x / 2);
  return index < tiles.size() ? &tiles[index] : nullptr;
}

MapRead ReadWorldMap(std::string_view image, Offset gameDataStart) {
  MapRead read;
  const std::optional<Offset> first = FindText(image, kWorldTag, gameDataStart);
  const std::optional<Offset> sizes = first ? NextWorld(image, *first, kWorldSizeLength) : std::nullopt;
  const std::optional<Offset> third = sizes ? NextWorld(image, *sizes, kWorldThirdLength) : std::nullopt;
  if (!third) {
    read.absent = true;
    return read;
  }
  // A size field past the end becomes 0, which the range check below turns into a failure.
  const std::int32_t height = ReadInt32(image, *sizes + kWorldHeight).value_or(0);
  const std::int32_t width = ReadInt32(image, *sizes + kWorldWidth).value_or(0);
  // The lower bound on the width also keeps TilesPerRow above 0, since RowOf and ColumnOf divide
  // by it.
  if (width < 2 || height < 1 || width > kLargestMapSide || height > kLargestMapSide || width % 2 != 0) {
    read.failure = MapFailure("WRLD record", *sizes,
                              "the world map claims " + std::to_string(width) + " by " + std::to_string(height) +
                                  " tiles, a size the game never makes");
    return read;
  }
  const Offset start = *third + kWorldFirstTile;
  // At the largest size this is 181 * 362 = 65522 tiles.
  const Offset count = Offset{width / 2} * height;
  // The sizes are bounded above, so this cannot overflow.
  if (start + count * kTileSize > static_cast<Offset>(image.size())) {
    read.failure = MapFailure("TILE record 0", start,
                              "the world map's " + std::to_string(count) + " tiles run past the end of the file");
    return read;
  }
  WorldMap map;
  map.width = width;
  map.height = height;
  map.tiles.reserve(static_cast<std::size_t>(count));
  for (Offset i = 0; i < count; ++i) {
    const Offset at = start + i * kTileSize;
    if (!BytesAre(image, at, kTileTag)) {
      read.failure = MapFailure("TILE record " + std::to_string(i), at,
                                "the world map's tile " + std::to_string(i) + " is not where it should be");
      return read;
    }
    map.tiles.push_back(ReadTile(image, at));
  }
  read.map = std::move(map);
  return read;
}

}  // namespace mirevane
