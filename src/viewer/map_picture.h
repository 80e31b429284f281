// The Map page's picture as data: the world fitted to the page as pixels of
// colour, the cities' marks, the legend of the civilizations' colours and
// what lies under the pointer. Both windows paint it as it stands (an image,
// circles and texts), so they look alike and neither does arithmetic of its
// own.
//
// The map is a diamond grid: tile (x, y) is a diamond centred at
// (x + 1, y + 1) half-tiles, two half-tiles wide and two rows tall, a row
// half as tall as a half-tile is wide, as the game draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "reports/world_map.h"
#include "viewer/history_chart.h"

namespace mirevane {

// Whose knowledge of the world the picture shows: a player slot (the tiles
// that player has not explored stay dark), or everything.
inline constexpr int kSeenByEverybody = -1;

// An entry of the page's choice of view: its text and whose view it is.
struct MapViewChoice {
  Text label;  // UTF-8: "As the player sees it", "Everything", "As France sees it"
  int seenBy = kSeenByEverybody;
};
inline constexpr std::string_view kAsThePlayerSeesIt = "As the player sees it";
inline constexpr std::string_view kEverything = "Everything";
// The line under the map while the pointer is over no city.
inline constexpr std::string_view kMapPointerHint = "Point at a city to see its name, owner and size.";

// The choices, the first shown first: as the human player sees it (when
// there is one), everything, then as each civilization sees it.
std::vector<MapViewChoice> MapViewChoices(const MapEntries& entries);

struct MapCityMark {
  ChartPoint centre;
  int radius = 2;  // larger for larger cities
  ChartColour colour;
  bool human = false;  // the human player's own city: ringed in white
  Text description;    // UTF-8: "Rome (Romans), size 12"
};

struct MapLegendEntry {
  Text name;  // UTF-8, "England (human)"
  ChartColour colour;
  ChartRect swatch;
  ChartPoint text;  // top-left corner of the name
};

struct MapPicture {
  ChartRect area;   // the whole page
  ChartRect image;  // where the pixels go
  // image.width * image.height colours, row by row, as 0xFFRRGGBB (opaque).
  std::vector<std::uint32_t> pixels;
  std::vector<MapCityMark> cities;  // the larger ones last
  std::vector<MapLegendEntry> legend;
  Text message;  // UTF-8: why there is no map; empty when there is one
  ChartPoint messageAt;
  std::vector<ChartText> messageLines;  // the message broken into lines that fit the page, from messageAt down
  ChartColour background;
};

// The picture for a page of `width` x `height` pixels, as the player `seenBy`
// knows the world (kSeenByEverybody: all of it).
MapPicture DrawMap(const MapEntries& entries, int width, int height, int seenBy, const ChartFont& font);

// The city under the pointer (within its mark and a pixel or two); none
// elsewhere.
const MapCityMark* CityAt(const MapPicture& picture, ChartPoint pointer);

}  // namespace mirevane
