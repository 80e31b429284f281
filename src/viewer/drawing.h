// A picture of a page as a list of a few kinds of things to paint, in the
// order they are painted: filled rectangles, lines through points, circles,
// texts and a block of pixels. The History chart, the Map and the Diplomacy
// matrix are turned into one here, and each window paints any of them with
// one painter of its own, so that the pages look alike in both windows.
//
// Coordinates are pixels from the picture's top-left corner. A line's pen is
// centred on its points; a text's point is the top-left corner of its line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/text.h"
#include "viewer/diplomacy_matrix.h"
#include "viewer/history_chart.h"
#include "viewer/map_picture.h"

namespace mirevane {

struct FilledRect {
  ChartRect box;
  ChartColour colour;
  bool operator==(const FilledRect&) const = default;
};

// A line through `points` (one point: a dot), with round joins and ends;
// `smooth`: drawn with softened edges.
struct Polyline {
  std::vector<ChartPoint> points;
  ChartColour colour;
  int penWidth = 1;
  bool smooth = false;
  bool operator==(const Polyline&) const = default;
};

// A circle of `radius` around the middle of pixel `centre`, its edge one
// pixel wide, softened; filled unless `fill` is none.
struct Circle {
  ChartPoint centre;
  int radius = 0;
  ChartColour edge;
  std::optional<ChartColour> fill;
  bool operator==(const Circle&) const = default;
};

struct DrawnText {
  Text text;  // UTF-8
  ChartPoint at;
  ChartColour colour;
  bool bold = false;
  bool operator==(const DrawnText&) const = default;
};

// box.width * box.height colours, row by row, as 0xFFRRGGBB (opaque).
struct PixelBlock {
  ChartRect box;
  std::vector<std::uint32_t> pixels;
  bool operator==(const PixelBlock&) const = default;
};

using DrawingItem = std::variant<FilledRect, Polyline, Circle, DrawnText, PixelBlock>;

// A painter for every kind of item out of one function each, for std::visit:
// Painters{[](const FilledRect&) {...}, [](const Polyline&) {...}, ...}.
template <class... Kinds>
struct Painters : Kinds... {
  using Kinds::operator()...;
};

struct Drawing {
  ChartRect area;  // the picture's room, from (0, 0)
  ChartColour background{255, 255, 255};
  std::vector<DrawingItem> items;  // painted in this order, over the background
};

// The History chart: its axes, ticks and labels, each civilization's line
// and the legend, on white.
Drawing DrawingOf(const HistoryChart& chart);
// The Map: the world's pixels, the cities' marks (the human player's ringed
// in white) and the legend; or only the message why there is no map.
Drawing DrawingOf(const MapPicture& picture);
// The Diplomacy matrix: the legend, the heads, every cell lettered, the cell
// of the `chosen` pair framed in dark; or only the notice.
Drawing DrawingOf(const DiplomacyMatrixPicture& picture, const std::optional<std::array<std::int32_t, 2>>& chosen);

}  // namespace mirevane
