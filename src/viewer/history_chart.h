// The History page's chart as data: the plot area, the scaled lines of every
// civilization, the axis ticks with their labels, the legend, and what lies
// under a point. Both windows draw it as it stands (lines, rectangles and
// texts), so they look alike and neither does arithmetic of its own.
//
// The x axis runs over the recorded turns, evenly spaced, and is labelled
// with their years; the y axis runs from 0 (or the smallest value, when one is
// negative) to a round value above the largest one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "reports/history_report.h"

namespace mirevane {

struct ChartPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ChartPoint&) const = default;
};

struct ChartRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(ChartPoint p) const { return p.x >= left && p.x <= Right() && p.y >= top && p.y <= Bottom(); }
  bool operator==(const ChartRect&) const = default;
};

struct ChartColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const ChartColour&) const = default;
};

// A tick on an axis: its pixel position along the axis (x for the turns, y
// for the values) and its label, UTF-8, from its top-left corner: right of
// the value's tick, centred under the turn's and kept inside the chart.
struct ChartTick {
  int position = 0;
  Text label;
  ChartPoint labelAt;
};

// One civilization's line.
struct ChartSeries {
  Text name;  // UTF-8
  ChartColour colour;
  bool emphasized = false;  // the human player's line, drawn wider and last
  int penWidth = 1;
  // Runs of consecutive turns with a value: a civilization out of the game
  // leaves a gap.
  std::vector<std::vector<ChartPoint>> segments;
  // Per turn (index as in HistoryChart::turnX): the value and its y; none
  // where the civilization was out of the game.
  std::vector<std::optional<std::int32_t>> values;
  std::vector<int> ys;
};

struct LegendEntry {
  Text name;  // UTF-8
  ChartColour colour;
  bool emphasized = false;
  ChartRect swatch;  // a short line of the series' colour across its middle
  ChartPoint text;   // top-left corner of the name
};

// How the window measures its texts: the width in pixels of a UTF-8 text in
// the chart's font, and the height of one line.
struct ChartFont {
  std::function<int(std::string_view)> width;
  int lineHeight = 14;
};

// A line of text and the top-left corner it is drawn from.
struct ChartText {
  Text text;  // UTF-8
  ChartPoint at;
  bool operator==(const ChartText&) const = default;
};

// `text` broken at its spaces into lines no wider than `width` in `font`
// (a word wider than that stands on a line of its own), from `at` down.
std::vector<ChartText> WrappedLines(const Text& text, ChartPoint at, int width, const ChartFont& font);

struct HistoryChart {
  ChartRect area;  // the whole chart
  ChartRect plot;  // inside the axes
  Text title;      // "Score", UTF-8
  ChartPoint titleAt;
  Text notice;  // UTF-8: the history ended early, none recorded, ...; empty for none
  ChartPoint noticeAt;
  std::vector<ChartTick> xTicks;  // turns, labelled with their years
  std::vector<ChartTick> yTicks;  // values, labelled "12,500"
  int tickLength = 4;
  std::vector<ChartSeries> series;  // in the legend's order; the emphasized ones last
  std::vector<LegendEntry> legend;  // in the entries' column order
  std::vector<int> turnX;           // x of each turn
  std::vector<Text> years;          // "1230 AD" of each turn

  bool HasPlot() const { return !turnX.empty() && !series.empty(); }
};

// Distinct line colours, the first for the first civilization.
ChartColour SeriesColour(std::size_t index);
// The colour of a civilization's colour number (0..31), the same on every
// page that draws civilizations: 32 colours far apart from each other and
// from the map's water.
ChartColour CivilizationColour(int number);

// "87,952", "-1,500".
Text GroupedNumber(std::int64_t value);

// The chart of `measure` for a window area of `width` x `height` pixels.
HistoryChart LayOutHistoryChart(const std::optional<HistoryEntries>& entries, HistoryMeasure measure, int width,
                                int height, const ChartFont& font);

// The civilization, year and value under the pointer: at the turn nearest it,
// the line nearest it within kHitTolerance pixels. None outside the plot.
inline constexpr int kHitTolerance = 10;
struct ChartHit {
  std::size_t series = 0;
  std::size_t turn = 0;
  Text civilization;  // UTF-8
  Text year;          // "1230 AD"
  std::int32_t value = 0;
  Text Description() const;  // "England, 1230 AD: 4,023"
};
std::optional<ChartHit> HitTest(const HistoryChart& chart, ChartPoint pointer);

}  // namespace mirevane
