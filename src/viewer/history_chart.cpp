/*
 * Lays out the History chart as plain data and finds the value nearest to a pointer in it. The
 * layout goes from the outside in: title and notice set the top, the legend the right edge and the
 * value labels the left edge, and what remains is the plot, to which turns and values are then
 * scaled. Turns without a value are kept as gaps, so that values, heights and x positions share
 * one index, the turn. The pointer test relies on that index and on the order of the series, in
 * which human players come last.
 */
#include "viewer/history_chart.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/cp1252.h"

namespace mirevane {
namespace {

// Room around and between the chart's parts, in pixels.
constexpr int kPadding = 8;
constexpr int kLabelGap = 6;       // between a tick and its label
constexpr int kValueLabelGap = 4;  // between a value's tick and the end of its label
constexpr int kSwatchWidth = 18;   // a legend entry's line
constexpr int kLegendRowGap = 4;   // between legend entries
constexpr int kXLabelGap = 16;     // at least this between two year labels
constexpr int kYTickSpacing = 3;   // y ticks stand at least this many lines apart
constexpr int kNormalPen = 2;
constexpr int kEmphasizedPen = 4;

constexpr std::array<ChartColour, 14> kPalette = {{
    {31, 119, 180},   // blue
    {214, 39, 40},    // red
    {44, 160, 44},    // green
    {255, 127, 14},   // orange
    {148, 103, 189},  // purple
    {140, 86, 75},    // brown
    {227, 119, 194},  // pink
    {23, 190, 207},   // cyan
    {127, 127, 127},  // grey
    {188, 189, 34},   // olive
    {0, 0, 128},      // navy
    {0, 128, 128},    // teal
    {128, 0, 0},      // maroon
    {0, 0, 0},        // black
}};

// The smallest of 1, 2, 5 x 10^k that is at least `raw` (at least 1).
std::int64_t NiceStep(std::int64_t raw) {
  // Tries 1, 2, 5, then 10, 20, 50 and so on, and stops at the first that reaches `raw`: 7 gives
  // 10 and 23 gives 50.
  std::int64_t power = 1;
  while (true) {
    for (const std::int64_t m : {1, 2, 5}) {
      if (m * power >= raw) return m * power;
    }
    // Stops before a further round could overflow 64 bits; for a `raw` that large the result may
    // be smaller than `raw`.
    if (power > std::numeric_limits<std::int64_t>::max() / 100) return power * 10;
    power *= 10;
  }
}

// The turn steps the year labels may take: every turn, or a round number of them.
std::int64_t NiceTurnStep(std::int64_t raw) {
  // Unlike NiceStep this list has 25, so 22 gives 25 here rather than 50. Above 50 the usual steps
  // go on: 60 gives 100.
  for (const std::int64_t step : {1, 2, 5, 10, 20, 25, 50}) {
    if (step >= raw) return step;
  }
  return NiceStep(raw);
}

// Division rounds towards zero, so a negative value that is no exact multiple needs one step less:
// -7 with step 5 gives q = -1 and the result -10. The step must be positive.
std::int64_t FloorTo(std::int64_t value, std::int64_t step) {
  const std::int64_t q = value / step;
  return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

// The mirror of FloorTo: here the positive values need the correction. 7 with step 5 gives 10, and
// -7 gives -5.
std::int64_t CeilTo(std::int64_t value, std::int64_t step) {
  const std::int64_t q = value / step;
  return (value % step != 0 && value > 0 ? q + 1 : q) * step;
}

// The value range [low, high] of the y axis and its step.
struct YScale {
  // `high` must stay above `low`, because YOf divides by their difference.
  std::int64_t low = 0, high = 1, step = 1;
};

YScale ScaleFor(std::int64_t smallest, std::int64_t largest, int plotHeight, int lineHeight) {
  YScale scale;
  // Zero is kept on the axis, and the range is at least 1 even when all values are 0.
  const std::int64_t low = std::min<std::int64_t>(0, smallest);
  const std::int64_t high = std::max<std::int64_t>(low + 1, largest);
  const std::int64_t ticks = std::max(2, plotHeight / std::max(1, lineHeight * kYTickSpacing));
  // Rounded up, so that the steps needed don't exceed the ticks there is room for. Values 0 to 230
  // on a plot 300 tall with lines of 15 allow 300 / 45 = 6 ticks; 235 / 6 = 39 becomes a step of
  // 50, and the axis ends at 250.
  scale.step = NiceStep((high - low + ticks - 1) / ticks);
  scale.low = FloorTo(low, scale.step);
  scale.high = std::max(CeilTo(high, scale.step), scale.low + scale.step);
  return scale;
}

// Pixels count downwards, so the share is taken off the bottom: 100 on a scale of 0 to 250 lies
// 0.4 * 300 = 120 pixels above the bottom of a plot 300 tall. Adding 0.5 rounds to the nearest
// pixel, as the share is not negative for values on the scale.
int YOf(const YScale& scale, const ChartRect& plot, std::int64_t value) {
  const double share = static_cast<double>(value - scale.low) / static_cast<double>(scale.high - scale.low);
  return plot.Bottom() - static_cast<int>(share * plot.height + 0.5);
}

// The first turn lies on the left edge and the last on the right, with turns - 1 equal gaps
// between: 5 turns in 400 pixels stand 100 apart. A single turn has no gap to divide by and goes
// to the middle.
int XOf(const ChartRect& plot, std::size_t turn, std::size_t turns) {
  if (turns <= 1) return plot.left + plot.width / 2;
  return plot.left + static_cast<int>(static_cast<double>(turn) * plot.width / static_cast<double>(turns - 1) + 0.5);
}

// A palette of 32 colours, far apart from each other and from the water.
constexpr std::array<ChartColour, 32> kCivilizationColours = {{
    {200, 30, 30},   {30, 90, 220},   {240, 200, 20},  {20, 170, 60},   {230, 120, 20}, {140, 40, 180},  {20, 200, 200},
    {240, 90, 170},  {120, 70, 30},   {250, 250, 250}, {90, 90, 90},    {160, 220, 40}, {255, 160, 140}, {20, 60, 120},
    {200, 160, 255}, {130, 0, 40},    {0, 120, 110},   {255, 230, 160}, {100, 140, 30}, {180, 110, 60},  {60, 30, 120},
    {255, 60, 90},   {120, 200, 255}, {210, 180, 50},  {40, 40, 40},    {190, 60, 120}, {80, 170, 140},  {230, 230, 90},
    {150, 150, 220}, {170, 20, 90},   {100, 220, 120}, {220, 120, 220},
}};

}  // namespace

// After the 14th series the colours start again from blue.
ChartColour SeriesColour(std::size_t index) { return kPalette[index % kPalette.size()]; }

// The mask keeps the index within 0..31 for any int, negative ones included; 32 gives the first
// colour again.
ChartColour CivilizationColour(int number) { return kCivilizationColours[static_cast<std::size_t>(number & 31)]; }

Text GroupedNumber(std::int64_t value) {
  // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
  // signed type.
  const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
  Text text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

std::vector<ChartText> WrappedLines(const Text& text, ChartPoint at, int width, const ChartFont& font) {
  std::vector<ChartText> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == Text::npos ? text.size() : space;
    const Text word = text.substr(start, end - start);
    // A word joins the current line if the joined text still fits. The first word always opens a
    // line, so a word wider than `width` stands whole on its own line.
    if (!lines.empty() && (font.width ? font.width(lines.back().text + " " + word) : 0) <= width) {
      lines.back().text += " " + word;
    } else {
      lines.push_back({word, {at.x, at.y + static_cast<int>(lines.size()) * font.lineHeight}});
    }
    start = end + 1;
  }
  return lines;
}

HistoryChart LayOutHistoryChart(const std::optional<HistoryEntries>& entries, HistoryMeasure measure, int width,
                                int height, const ChartFont& font) {
  HistoryChart chart;
  chart.area = {0, 0, std::max(0, width), std::max(0, height)};
  chart.title = Text(HistoryMeasureTitle(measure));
  chart.titleAt = {kPadding, kPadding};
  // `top` moves down past the title and any notice, and in the end serves as the top of both the
  // plot and the legend.
  int top = kPadding + font.lineHeight + kPadding / 2;
  if (!entries) {
    chart.notice = Text(kNotRecorded);
  } else {
    // A fault alone doesn't end the layout: if turns and civilizations were read, the chart is
    // drawn below the notice.
    chart.notice = Text(FaultNotice(entries->fault));
    if (entries->turns.empty() && chart.notice.empty()) chart.notice = "The history holds no turn.";
  }
  if (!chart.notice.empty()) {
    chart.noticeAt = {kPadding, top};
    top += font.lineHeight + kPadding / 2;
  }
  if (!entries || entries->turns.empty() || entries->civilizations.empty()) return chart;

  const std::size_t turns = entries->turns.size();
  const std::size_t civs = entries->civilizations.size();

  // Every value first: the range of the y axis.
  std::vector<std::vector<std::optional<std::int32_t>>> values(civs);
  std::int64_t smallest = 0, largest = 0;
  for (std::size_t c = 0; c < civs; ++c) {
    values[c].reserve(turns);
    for (const HistoryTurn& turn : entries->turns) {
      const std::optional<std::int32_t> value = entries->Value(turn, static_cast<int>(c), measure);
      // Missing values are stored too, so that position t in the list is turn t.
      values[c].push_back(value);
      if (value) {
        smallest = std::min<std::int64_t>(smallest, *value);
        largest = std::max<std::int64_t>(largest, *value);
      }
    }
  }
  for (const HistoryTurn& turn : entries->turns) chart.years.push_back(YearText(turn.year));

  // The legend on the right, as wide as its longest name.
  int nameWidth = 0;
  for (const HistoryCivilization& civ : entries->civilizations) {
    nameWidth = std::max(nameWidth, font.width(civ.shownName));
  }
  const int legendWidth = kSwatchWidth + kLabelGap + nameWidth;
  const int legendLeft = chart.area.Right() - kPadding - legendWidth;

  // The plot: right of the value labels, above the year labels. The value
  // labels' width depends on the scale, which depends on the plot's height
  // alone, so the height comes first.
  const int bottom = chart.area.Bottom() - kPadding - font.lineHeight - kLabelGap - chart.tickLength;
  // At least one pixel, so a window too low for the chart still gives a plot that can be scaled.
  const int plotHeight = std::max(1, bottom - top);
  const YScale scale = ScaleFor(smallest, largest, plotHeight, font.lineHeight);
  int labelWidth = 0;
  // Both ends of the scale are multiples of the step, so the loop reaches `high` exactly. Every
  // label is measured, as a negative one at the bottom can be wider than the one at the top.
  for (std::int64_t v = scale.low; v <= scale.high; v += scale.step) {
    labelWidth = std::max(labelWidth, font.width(GroupedNumber(v)));
  }
  const int plotLeft = kPadding + labelWidth + kLabelGap + chart.tickLength;
  // In a narrow window the plot keeps one pixel of width and may then run into the legend.
  const int plotRight = std::max(plotLeft + 1, legendLeft - 2 * kPadding);
  chart.plot = {plotLeft, top, plotRight - plotLeft, plotHeight};

  for (std::int64_t v = scale.low; v <= scale.high; v += scale.step) {
    const int y = YOf(scale, chart.plot, v);
    const Text label = GroupedNumber(v);
    // Value labels are aligned on the right, ending just before the tick, and centred on its
    // height.
    chart.yTicks.push_back(
        {y, label, {plotLeft - chart.tickLength - kValueLabelGap - font.width(label), y - font.lineHeight / 2}});
  }
  chart.turnX.reserve(turns);
  for (std::size_t t = 0; t < turns; ++t) chart.turnX.push_back(XOf(chart.plot, t, turns));

  // Year labels no closer than their width plus a gap.
  int yearWidth = 0;
  for (const Text& year : chart.years) yearWidth = std::max(yearWidth, font.width(year));
  // Counts the labels that fit side by side, then rounds the turns per label up to a round step. A
  // plot 600 wide with labels of 44 holds 600 / 60 = 10; 83 turns need (82 + 9) / 10 = 9, which
  // becomes every 10th turn.
  const std::int64_t fit = std::max<std::int64_t>(1, chart.plot.width / (yearWidth + kXLabelGap));
  const std::int64_t turnStep = turns <= 1 ? 1 : NiceTurnStep((static_cast<std::int64_t>(turns) - 1 + fit - 1) / fit);
  for (std::size_t t = 0; t < turns; t += static_cast<std::size_t>(turnStep)) {
    const int x = chart.turnX[t];
    const int yearLabel = font.width(chart.years[t]);
    // Centred under its tick but pushed back inside the area at either end. The inner max keeps
    // the upper limit from falling below 0, which std::clamp requires.
    const int left = std::clamp(x - yearLabel / 2, 0, std::max(0, chart.area.width - yearLabel));
    chart.xTicks.push_back({x, chart.years[t], {left, chart.plot.Bottom() + chart.tickLength + 2}});
  }

  // The lines, the human players' last so that they lie on top.
  std::vector<ChartSeries> plain, emphasized;
  for (std::size_t c = 0; c < civs; ++c) {
    const HistoryCivilization& civ = entries->civilizations[c];
    ChartSeries series;
    series.name = civ.shownName;
    // A colour number below 0 means none is known, and the civilization's place in the list picks
    // one instead.
    series.colour = civ.colour >= 0 ? CivilizationColour(civ.colour) : SeriesColour(c);
    series.emphasized = civ.human;
    series.penWidth = civ.human ? kEmphasizedPen : kNormalPen;
    series.values = std::move(values[c]);
    // Turns without a value keep the bottom of the plot as a filler; whether a turn counts is told
    // by `values`, not by this height.
    series.ys.resize(turns, chart.plot.Bottom());
    bool inRun = false;
    for (std::size_t t = 0; t < turns; ++t) {
      if (!series.values[t]) {
        inRun = false;
        continue;
      }
      series.ys[t] = YOf(scale, chart.plot, *series.values[t]);
      // A new segment starts at the first value after a gap: 5, 7, none, 9 gives one segment of
      // two points and one of a single point.
      if (!inRun) series.segments.emplace_back();
      series.segments.back().push_back({chart.turnX[t], series.ys[t]});
      inRun = true;
    }
    const int row = static_cast<int>(c);
    LegendEntry entry;
    entry.name = series.name;
    entry.colour = series.colour;
    entry.emphasized = series.emphasized;
    // Legend rows follow the order of the entries, not the drawing order, so a human player's row
    // stays in its place.
    const int rowTop = top + row * (font.lineHeight + kLegendRowGap);
    entry.swatch = {legendLeft, rowTop + font.lineHeight / 2 - 1, kSwatchWidth, 3};
    entry.text = {legendLeft + kSwatchWidth + kLabelGap, rowTop};
    chart.legend.push_back(std::move(entry));
    (civ.human ? emphasized : plain).push_back(std::move(series));
  }
  chart.series = std::move(plain);
  for (ChartSeries& series : emphasized) chart.series.push_back(std::move(series));
  return chart;
}

std::optional<ChartHit> HitTest(const HistoryChart& chart, ChartPoint pointer) {
  if (!chart.HasPlot()) return std::nullopt;
  // Widened on all sides so that points on the very edge of the plot can also be hit from just
  // outside it.
  const ChartRect near{chart.plot.left - kHitTolerance, chart.plot.top - kHitTolerance,
                       chart.plot.width + 2 * kHitTolerance, chart.plot.height + 2 * kHitTolerance};
  if (!near.Contains(pointer)) return std::nullopt;
  // The turn whose x is nearest the pointer.
  const auto after = std::lower_bound(chart.turnX.begin(), chart.turnX.end(), pointer.x);
  std::size_t turn = static_cast<std::size_t>(after - chart.turnX.begin());
  // Steps back when the pointer is right of the last turn or no farther from the turn before: with
  // turns at 100 and 110, a pointer at 105 takes the one at 100.
  if (turn == chart.turnX.size() || (turn > 0 && pointer.x - chart.turnX[turn - 1] <= chart.turnX[turn] - pointer.x)) {
    turn = turn == 0 ? 0 : turn - 1;
  }
  std::optional<ChartHit> hit;
  int best = kHitTolerance;
  // The emphasized lines lie on top: on a tie the later line wins.
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    // Lines are compared at the nearest turn alone, so a line with a gap there can't be hit, even
    // if it passes close by on either side.
    if (turn >= series.values.size() || !series.values[turn]) continue;
    const int distance = std::abs(series.ys[turn] - pointer.y);
    // `best` starts at the tolerance, so a line exactly that far away still counts. Equal
    // distances are let through, which gives the later line the tie.
    if (distance > best) continue;
    best = distance;
    hit = ChartHit{s, turn, series.name, chart.years[turn], *series.values[turn]};
  }
  return hit;
}

Text ChartHit::Description() const { return civilization + ", " + year + ": " + GroupedNumber(value); }

}  // namespace mirevane
