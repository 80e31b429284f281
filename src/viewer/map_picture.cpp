#include "viewer/map_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mirevane {

namespace {

constexpr ChartColour kBackground{40, 40, 48};
constexpr ChartColour kUnexplored{16, 16, 20};
constexpr ChartColour kWhite{255, 255, 255};
constexpr int kLegendGap = 12;  // between legend entries
constexpr int kSwatchSide = 10;
constexpr int kMargin = 4;

// Terrain shades, in terrain type order (core/world_map.h).
constexpr std::array<ChartColour, kTerrainTypes> kTerrainShades = {{
    {214, 196, 140},  // desert
    {176, 170, 92},   // plains
    {112, 160, 72},   // grassland
    {188, 188, 176},  // tundra
    {150, 176, 96},   // flood plain
    {140, 128, 84},   // hills
    {120, 108, 100},  // mountains
    {56, 112, 56},    // forest
    {40, 96, 48},     // jungle
    {88, 120, 96},    // marsh
    {128, 64, 56},    // volcano
    {72, 132, 188},   // coast
    {44, 96, 160},    // sea
    {28, 64, 124},    // ocean
}};
constexpr ChartColour kUnknownTerrain{128, 0, 128};

// Opaque: the top byte is 0xFF, as a 32-bit RGB image of Qt wants it (GDI
// passes it over).
std::uint32_t Packed(ChartColour c) {
  return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

// `a` with `part` (of 256) of `b` mixed in.
ChartColour Mixed(ChartColour a, ChartColour b, int part) {
  const auto mix = [&](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((x * (256 - part) + y * part) / 256);
  };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

ChartColour TerrainShade(int type) {
  return type >= 0 && type < kTerrainTypes ? kTerrainShades[static_cast<std::size_t>(type)] : kUnknownTerrain;
}

// A tile's colour as `seenBy` knows it.
std::uint32_t TileColour(const MapEntries& entries, const MapTile& tile, int seenBy) {
  if (seenBy != kSeenByEverybody && !tile.ExploredBy(seenBy)) return Packed(kUnexplored);
  ChartColour colour = TerrainShade(tile.TerrainType());
  if (tile.owner > 0) {
    if (const MapPlayer* owner = entries.PlayerAt(tile.owner)) {
      // Territory: the owner's colour over the land, a tint over the water.
      colour = Mixed(colour, CivilizationColour(owner->colour), tile.Water() ? 96 : 160);
    }
  }
  return Packed(colour);
}

// Where a column of pixels crosses the grid: its centre's half-tile and how
// far into it.
struct GridColumn {
  int whole = 0;
  double part = 0;
};

// The tile index under the point (whole + part) half-tiles across and rows
// down from the map's corner; -1 off the map. Diamonds are centred on the
// points (x + 1, y + 1) with x + y even: of the two such corners of the unit
// square around the point, the nearer one.
int TileIndexUnder(const WorldMap& map, GridColumn across, GridColumn down) {
  int cx = across.whole, cy = down.whole;
  if (((across.whole + down.whole) & 1) != 0) {
    // The corners (a + 1, b) and (a, b + 1).
    if (across.part > down.part) {
      ++cx;
    } else {
      ++cy;
    }
  } else if (across.part + down.part > 1) {
    // The corners (a, b) and (a + 1, b + 1).
    ++cx;
    ++cy;
  }
  const int x = cx - 1, y = cy - 1;
  if (x < 0 || y < 0 || x >= map.width || y >= map.height) return -1;
  return y * map.TilesPerRow() + x / 2;
}

GridColumn GridPlace(double place) {
  const int whole = static_cast<int>(place);  // never negative
  return {whole, place - whole};
}

void LayOutLegend(const MapEntries& entries, const ChartFont& font, MapPicture& picture, int& legendHeight) {
  int x = picture.area.left + kMargin;
  int rows = 0;
  std::vector<MapLegendEntry> legend;
  for (const MapPlayer& player : entries.players) {
    MapLegendEntry entry;
    entry.name = player.civilization + (player.human ? " (human)" : "");
    entry.colour = CivilizationColour(player.colour);
    const int width = kSwatchSide + 4 + (font.width ? font.width(entry.name) : 0);
    if (rows == 0 || x + width > picture.area.Right() - kMargin) {
      ++rows;
      x = picture.area.left + kMargin;
    }
    const int top = picture.area.Bottom() - kMargin;  // placed below, once the rows are known
    entry.swatch = {x, top, kSwatchSide, kSwatchSide};
    entry.text = {x + kSwatchSide + 4, rows};  // the row, for now
    x += width + kLegendGap;
    legend.push_back(std::move(entry));
  }
  legendHeight = rows * font.lineHeight + (rows > 0 ? kMargin : 0);
  const int firstTop = picture.area.Bottom() - legendHeight;
  for (MapLegendEntry& entry : legend) {
    const int top = firstTop + (entry.text.y - 1) * font.lineHeight;
    entry.text.y = top;
    entry.swatch.top = top + (font.lineHeight - kSwatchSide) / 2;
  }
  picture.legend = std::move(legend);
}

}  // namespace

std::vector<MapViewChoice> MapViewChoices(const MapEntries& entries) {
  std::vector<MapViewChoice> choices;
  if (entries.human >= 0) choices.push_back({Text(kAsThePlayerSeesIt), entries.human});
  choices.push_back({Text(kEverything), kSeenByEverybody});
  for (const MapPlayer& player : entries.players) {
    choices.push_back({"As " + player.civilization + " sees it", player.slot});
  }
  return choices;
}

MapPicture DrawMap(const MapEntries& entries, int width, int height, int seenBy, const ChartFont& font) {
  MapPicture picture;
  picture.area = {0, 0, std::max(0, width), std::max(0, height)};
  picture.background = kBackground;
  picture.messageAt = {kMargin, kMargin};
  if (!entries.recorded) {
    picture.message = Text(kMapNotRead);
  } else if (entries.failure) {
    picture.message = "The map cannot be shown: " + entries.failure->message;
  } else if (entries.absent) {
    picture.message = Text(kNoMapHeld);
  }
  if (!picture.message.empty()) {
    picture.messageLines = WrappedLines(picture.message, picture.messageAt, width - 2 * kMargin, font);
    return picture;
  }
  const WorldMap& map = entries.map;
  int legendHeight = 0;
  LayOutLegend(entries, font, picture, legendHeight);
  // Half-tiles across and rows down, with half a tile's room on every side.
  const double across = map.width + 1;
  const double down = map.height + 1;
  const int roomWidth = picture.area.width - 2 * kMargin;
  const int roomHeight = picture.area.height - 2 * kMargin - legendHeight;
  if (roomWidth <= 0 || roomHeight <= 0) return picture;
  // Pixels per half-tile; a row is half as tall.
  const double scale = std::min(roomWidth / across, 2.0 * roomHeight / down);
  const int imageWidth = std::max(1, static_cast<int>(across * scale));
  const int imageHeight = std::max(1, static_cast<int>(down * scale / 2));
  picture.image = {picture.area.left + kMargin + (roomWidth - imageWidth) / 2,
                   picture.area.top + kMargin + (roomHeight - imageHeight) / 2, imageWidth, imageHeight};
  picture.pixels.assign(static_cast<std::size_t>(imageWidth) * static_cast<std::size_t>(imageHeight),
                        Packed(kBackground));
  // Each pixel's centre looked up in the grid: a tile's colour is worked out
  // once and kept.
  std::vector<std::uint32_t> colours(map.tiles.size());
  for (std::size_t i = 0; i < map.tiles.size(); ++i) colours[i] = TileColour(entries, map.tiles[i], seenBy);
  std::vector<GridColumn> columns(static_cast<std::size_t>(imageWidth));
  for (int px = 0; px < imageWidth; ++px) columns[static_cast<std::size_t>(px)] = GridPlace((px + 0.5) / scale);
  for (int py = 0; py < imageHeight; ++py) {
    const GridColumn rowPlace = GridPlace((py + 0.5) * 2 / scale);
    std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(imageWidth);
    for (int px = 0; px < imageWidth; ++px) {
      const int tile = TileIndexUnder(map, columns[static_cast<std::size_t>(px)], rowPlace);
      if (tile >= 0) row[px] = colours[static_cast<std::size_t>(tile)];
    }
  }
  for (const MapCity& city : entries.cities) {
    const MapTile* tile = map.At(city.x, city.y);
    if (!tile || (seenBy != kSeenByEverybody && !tile->ExploredBy(seenBy))) continue;
    const MapPlayer* owner = entries.PlayerAt(city.owner);
    MapCityMark mark;
    mark.centre = {picture.image.left + static_cast<int>((city.x + 1) * scale),
                   picture.image.top + static_cast<int>((city.y + 1) * scale / 2)};
    mark.radius = 2 + std::min(city.size, 24) / 6;
    mark.colour = owner ? CivilizationColour(owner->colour) : kWhite;
    mark.human = owner && owner->human;
    mark.description =
        city.name + " (" + (owner ? owner->civilization : Text("nobody")) + "), size " + std::to_string(city.size);
    picture.cities.push_back(std::move(mark));
  }
  std::stable_sort(picture.cities.begin(), picture.cities.end(),
                   [](const MapCityMark& a, const MapCityMark& b) { return a.radius < b.radius; });
  return picture;
}

const MapCityMark* CityAt(const MapPicture& picture, ChartPoint pointer) {
  const MapCityMark* found = nullptr;
  for (const MapCityMark& mark : picture.cities) {
    const int dx = pointer.x - mark.centre.x;
    const int dy = pointer.y - mark.centre.y;
    const int reach = mark.radius + 2;
    if (dx * dx + dy * dy <= reach * reach) found = &mark;  // the last drawn, on top
  }
  return found;
}

}  // namespace mirevane
