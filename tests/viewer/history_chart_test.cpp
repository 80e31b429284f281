/*
 * Checks how a game's history is laid out as a line chart and what a pointer finds on it. Most
 * tests build a save with sixty made-up turns, read it back into history entries and lay these out
 * with a font of fixed width, so that points, ticks and labels can be worked out by hand. The
 * layout they get is also what the hit test searches. One test opens a real game through the
 * viewer instead, compares the chart's colours with the map's, and is skipped when the game files
 * are absent.
 */
#include "viewer/history_chart.h"
#include "viewer/map_picture.h"
#include "viewer/picture_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "builder/conquests_builder.h"
#include "core/game_records.h"
#include "core/image.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using build::ConquestsHistoryTurn;
using build::ConquestsSaveBuilder;

// Every character 7 pixels wide, lines 14 high.
const ChartFont kFont{[](std::string_view text) { return 7 * static_cast<int>(text.size()); }, 14};

// Sixty turns of England (slot 1, human, score 10 t), France (slot 3, out of
// the game in turns 20 to 29) and Zulus (slot 4, leave after turn 39).
HistoryEntries Entries() {
  std::vector<ConquestsHistoryTurn> turns;
  for (int t = 0; t < 60; ++t) {
    ConquestsHistoryTurn turn{t, -4000 + 50 * t, {}};
    // After the slot come the power and then the score, so England ends at turn 59 with a power of
    // 5,900 and a score of 590.
    turn.civilizations.push_back({1, 100 * t, 10 * t, t});
    // Leaving a civilization out of a turn is what takes it out of the game there. A zero score
    // would keep its line unbroken.
    if (t < 20 || t >= 30) turn.civilizations.push_back({3, 90 * t, 8 * t, 2 * t});
    if (t < 40) turn.civilizations.push_back({4, 80 * t, 5 * t, 3 * t});
    turns.push_back(turn);
  }
  const GameRecords records =
      ReadGameRecords(ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0x1A, turns).Build().image);
  const CivRoster civs = {{"England", 1, 0}, {"France", 3, 1}, {"Zulus", 4, 2}};
  // The save was built with a history, so there is a value to take out of the optional.
  return *BuildHistoryEntries(records, civs, CodePage());
}

// The name must be in the chart, because the search result is dereferenced directly. The reference
// points into `chart.series` and lasts as long as the chart does.
const ChartSeries& SeriesNamed(const HistoryChart& chart, std::string_view name) {
  return *std::find_if(chart.series.begin(), chart.series.end(),
                       [&](const ChartSeries& series) { return series.name == name; });
}

bool Inside(const ChartRect& outer, const ChartRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

TEST(HistoryChart, LinesScaledIntoThePlotWithGapsWhereACivilizationWasOut) {
  const HistoryChart chart = LayOutHistoryChart(Entries(), HistoryMeasure::Score, 800, 500, kFont);
  EXPECT_EQ(chart.title, "Score");
  EXPECT_TRUE(chart.notice.empty());
  ASSERT_TRUE(chart.HasPlot());
  EXPECT_TRUE(Inside(chart.area, chart.plot));
  EXPECT_GT(chart.plot.width, 500);
  EXPECT_GT(chart.plot.height, 350);
  ASSERT_EQ(chart.series.size(), 3u);

  const ChartSeries& england = SeriesNamed(chart, "England");
  ASSERT_EQ(england.segments.size(), 1u);
  ASSERT_EQ(england.segments[0].size(), 60u);
  // Vertical positions grow downwards, so a score of 0 lies at the plot's bottom and larger scores
  // have smaller `y`.
  EXPECT_EQ(england.segments[0].front(), (ChartPoint{chart.plot.left, chart.plot.Bottom()})) << "turn 0, score 0";
  EXPECT_EQ(england.segments[0].back().x, chart.plot.Right());
  // Score 590 on an axis up to a round value at or above it.
  EXPECT_GE(england.segments[0].back().y, chart.plot.top);
  // The last point must lie in the top fifth, so the axis may not reach far beyond the data: 590
  // above four fifths of the height means a top below about 737.
  EXPECT_LT(england.segments[0].back().y, chart.plot.top + chart.plot.height / 5);
  for (std::size_t i = 1; i < 60; ++i) EXPECT_GT(england.segments[0][i].x, england.segments[0][i - 1].x);

  const ChartSeries& france = SeriesNamed(chart, "France");
  ASSERT_EQ(france.segments.size(), 2u) << "out of the game in turns 20 to 29";
  EXPECT_EQ(france.segments[0].size(), 20u);
  EXPECT_EQ(france.segments[1].size(), 30u);
  // `turnX` is indexed by turn, gaps included, so France's second run starts at turn 30's place
  // and not right behind turn 19.
  EXPECT_EQ(france.segments[1].front().x, chart.turnX[30]);
  const ChartSeries& zulus = SeriesNamed(chart, "Zulus");
  ASSERT_EQ(zulus.segments.size(), 1u);
  EXPECT_EQ(zulus.segments[0].size(), 40u);
  // The same value lies at the same height on every line.
  EXPECT_EQ(france.segments[0][5].y, zulus.segments[0][8].y) << "score 40 both";
}

TEST(HistoryChart, TheHumanPlayersLineStandsOutAndTheLegendHasDistinctColours) {
  const HistoryChart chart = LayOutHistoryChart(Entries(), HistoryMeasure::Power, 800, 500, kFont);
  ASSERT_EQ(chart.series.size(), 3u);
  // The two orders differ: the human player's series comes last so that it is painted over the
  // others, while its legend entry comes first.
  EXPECT_EQ(chart.series.back().name, "England") << "drawn last, on top";
  EXPECT_TRUE(chart.series.back().emphasized);
  for (std::size_t i = 0; i + 1 < chart.series.size(); ++i) {
    EXPECT_FALSE(chart.series[i].emphasized);
    EXPECT_GT(chart.series.back().penWidth, chart.series[i].penWidth);
  }
  ASSERT_EQ(chart.legend.size(), 3u);
  std::set<std::tuple<int, int, int>> colours;
  for (const LegendEntry& entry : chart.legend) {
    colours.insert({entry.colour.red, entry.colour.green, entry.colour.blue});
    EXPECT_GE(entry.swatch.left, chart.plot.Right()) << "the legend stands right of the plot";
    EXPECT_LE(entry.text.x + kFont.width(entry.name), chart.area.Right());
    // The legend is matched to the series by name because their orders differ.
    EXPECT_EQ(SeriesNamed(chart, entry.name).colour, entry.colour);
  }
  EXPECT_EQ(colours.size(), 3u);
  EXPECT_EQ(chart.legend[0].name, "England");
  EXPECT_TRUE(chart.legend[0].emphasized);
  EXPECT_LT(chart.legend[0].text.y, chart.legend[1].text.y);
}

TEST(HistoryChart, TicksAreRoundAndTheirLabelsDoNotOverlap) {
  for (const auto& [width, height] : {std::pair{800, 500}, std::pair{400, 300}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const HistoryChart chart = LayOutHistoryChart(Entries(), HistoryMeasure::Power, width, height, kFont);
    // Values: 0 at the bottom, a step of 1, 2 or 5 times a power of ten, the
    // top at or above the largest power (5,900).
    ASSERT_GE(chart.yTicks.size(), 3u);
    EXPECT_EQ(chart.yTicks.front().label, "0");
    EXPECT_EQ(chart.yTicks.front().position, chart.plot.Bottom());
    EXPECT_EQ(chart.yTicks.back().position, chart.plot.top);
    std::string step = chart.yTicks[1].label;
    // The commas have to go first, since `std::stoll` stops at the first character that is no
    // digit: "1,000" would be read as 1.
    step.erase(std::remove(step.begin(), step.end(), ','), step.end());
    const long long stepValue = std::stoll(step);
    std::string digits = std::to_string(stepValue);
    EXPECT_TRUE(digits[0] == '1' || digits[0] == '2' || digits[0] == '5') << step;
    // After the leading 1, 2 or 5 just zeros may follow. A step of one digit passes too, as
    // nothing comes after it.
    EXPECT_EQ(digits.find_first_not_of('0', 1), std::string::npos) << step;
    // The axis starts at 0, so the step times the number of intervals is its top value: seven
    // ticks 1,000 apart reach 6,000, enough for 5,900.
    EXPECT_GE(stepValue * static_cast<long long>(chart.yTicks.size() - 1), 5900);
    for (std::size_t i = 1; i < chart.yTicks.size(); ++i) {
      // Ticks run from the bottom up, so the earlier one has the larger position. A line height
      // between them keeps labels centred on their ticks from overlapping.
      EXPECT_GE(chart.yTicks[i - 1].position - chart.yTicks[i].position, kFont.lineHeight);
    }
    // Years: turn 0 first, labels apart by more than their width.
    ASSERT_GE(chart.xTicks.size(), 2u);
    EXPECT_EQ(chart.xTicks.front().label, "4000 BC");
    EXPECT_EQ(chart.xTicks.front().position, chart.plot.left);
    for (std::size_t i = 1; i < chart.xTicks.size(); ++i) {
      EXPECT_GT(chart.xTicks[i].position - chart.xTicks[i - 1].position, kFont.width(chart.xTicks[i - 1].label));
    }
  }
  // Each value label reads with its thousands apart.
  const std::pair<std::int64_t, const char*> numbers[] = {{0, "0"},          {999, "999"},      {1000, "1,000"},
                                                          {87952, "87,952"}, {-1500, "-1,500"}, {1234567, "1,234,567"}};
  // The groups are counted from the right and the sign stays outside them: -1500 becomes "-1,500",
  // and 999 needs no comma.
  for (const auto& [value, text] : numbers) EXPECT_EQ(GroupedNumber(value), text);
}

TEST(HistoryChart, GrowsWithTheWindow) {
  const HistoryChart normal = LayOutHistoryChart(Entries(), HistoryMeasure::Score, 700, 450, kFont);
  const HistoryChart large = LayOutHistoryChart(Entries(), HistoryMeasure::Score, 1400, 900, kFont);
  // The window gains 700 by 450 pixels, and nearly all of it must go to the plot rather than to
  // margins and legend.
  EXPECT_GT(large.plot.width, normal.plot.width + 600);
  EXPECT_GT(large.plot.height, normal.plot.height + 400);
  EXPECT_GE(large.xTicks.size(), normal.xTicks.size());
}

TEST(HistoryChart, WhatLiesUnderThePointer) {
  const HistoryChart chart = LayOutHistoryChart(Entries(), HistoryMeasure::Score, 800, 500, kFont);
  const ChartSeries& england = SeriesNamed(chart, "England");
  const ChartPoint last = england.segments[0].back();
  // The pointer need not be exactly on the line: one pixel across and two down still finds the
  // nearest turn's value.
  const std::optional<ChartHit> hit = HitTest(chart, {last.x - 1, last.y + 2});
  ASSERT_TRUE(hit.has_value());
  // The last turn is 59: its year is -4000 + 50 * 59 = -1050, shown as 1050 BC, and its score 590.
  EXPECT_EQ(hit->Description(), "England, 1050 BC: 590");
  // The Zulus have no gap before turn 39, so the index in their segment is the turn: at 30 the
  // score is 5 * 30 = 150 and the year -4000 + 1500, 2500 BC.
  const ChartPoint zulu = SeriesNamed(chart, "Zulus").segments[0][30];
  const std::optional<ChartHit> zuluHit = HitTest(chart, {zulu.x, zulu.y - 3});
  ASSERT_TRUE(zuluHit.has_value());
  EXPECT_EQ(zuluHit->civilization, "Zulus");
  EXPECT_EQ(zuluHit->value, 150);
  EXPECT_EQ(zuluHit->year, "2500 BC");
  // Above every line at turn 30, outside the plot, and where France was out.
  EXPECT_FALSE(HitTest(chart, {zulu.x, chart.plot.top + 2}).has_value());
  EXPECT_FALSE(HitTest(chart, {chart.area.Right() - 2, last.y}).has_value());
  // France is out at turn 25, where its score would have been 8 * 25 = 200 against England's 250.
  // Eight tenths of England's height is thus the spot where a line drawn across the gap would run.
  const ChartPoint england25 = england.segments[0][25];
  const std::optional<ChartHit> gap =
      HitTest(chart, {england25.x, chart.plot.Bottom() - (chart.plot.Bottom() - england25.y) * 8 / 10});
  // Finding nothing is fine, and so is another civilization's line near by; what must not come
  // back is a value for France.
  EXPECT_TRUE(!gap || gap->civilization != "France");
}

TEST(HistoryChart, NoticesInPlaceOfOrBesideThePlot) {
  const HistoryChart none = LayOutHistoryChart(std::nullopt, HistoryMeasure::Score, 800, 500, kFont);
  EXPECT_EQ(none.notice, kNotRecorded);
  EXPECT_FALSE(none.HasPlot());
  EXPECT_FALSE(HitTest(none, {400, 250}).has_value());

  HistoryEntries cut = Entries();
  // Just the fault is set and the turns stay, so the chart keeps its plot and shows the notice as
  // well.
  cut.fault = HistoryFault::TurnCountPastImage;
  const HistoryChart partial = LayOutHistoryChart(cut, HistoryMeasure::Score, 800, 500, kFont);
  EXPECT_EQ(partial.notice, FaultNotice(HistoryFault::TurnCountPastImage));
  EXPECT_TRUE(partial.HasPlot());
  EXPECT_GT(partial.plot.top, partial.noticeAt.y) << "the notice stands above the plot";

  HistoryEntries empty = Entries();
  // A history that was recorded but has no turns is a different case from none at all: it too has
  // a notice and no plot.
  empty.turns.clear();
  EXPECT_FALSE(LayOutHistoryChart(empty, HistoryMeasure::Score, 800, 500, kFont).HasPlot());
  EXPECT_FALSE(LayOutHistoryChart(empty, HistoryMeasure::Score, 800, 500, kFont).notice.empty());
  // A window too small for anything still gives a chart without failing.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{10, 10}, std::pair{-5, 3}}) {
    const HistoryChart tiny = LayOutHistoryChart(Entries(), HistoryMeasure::Score, w, h, kFont);
    EXPECT_GE(tiny.plot.width, 1);
    EXPECT_GE(tiny.plot.height, 1);
  }
}

TEST(HistoryChart, RealGameHasALineForEveryCivilization) {
  const std::filesystem::path folder = MIREVANE_REAL_DATA;
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "real game files are absent from " << folder.string();
  test::ViewerHarness harness(ReadWholeFile((folder / "Standard Current.biq").string()));
  harness.viewer.OpenSave((folder / "COTM162_C3C122_01.SAV").string());
  const HistoryChart chart = LayOutHistoryChart(harness.View().history, HistoryMeasure::Score, 900, 600, kFont);
  ASSERT_EQ(chart.series.size(), 9u);
  EXPECT_EQ(chart.xTicks.front().label, "4000 BC");
  // The human player's series is the last one, as in the made-up game, so it can be found without
  // knowing its name.
  const ChartSeries& human = chart.series.back();
  EXPECT_TRUE(human.emphasized);
  // The last point of the last segment is the latest turn in which the human player has a value,
  // whatever gaps come before it.
  const std::optional<ChartHit> hit = HitTest(chart, human.segments.back().back());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->year, "1230 AD");
  EXPECT_EQ(hit->value, 4023);
  EXPECT_EQ(hit->civilization, human.name);
  // Each line in its civilization's colour on the Map page.
  const MapPicture map =
      DrawMap(*MapEntriesOf(PageSource{harness.View(), harness.State()}), 900, 600, kSeenByEverybody, kFont);
  for (const MapLegendEntry& entry : map.legend) {
    // The map marks the human player's entry with " (human)", which the chart's names lack. Where
    // the mark is absent, `find` gives `npos` and `substr` keeps the whole name.
    const std::string name = entry.name.substr(0, entry.name.find(" (human)"));
    EXPECT_EQ(SeriesNamed(chart, name).colour, entry.colour) << name;
  }
  EXPECT_EQ(map.legend.size(), 3u) << "England, France and Japan: the others are out of the game";
}

}  // namespace
}  // namespace mirevane
