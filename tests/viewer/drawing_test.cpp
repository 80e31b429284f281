// The pictures as both windows paint them: the History chart, the Map and the
// Diplomacy matrix turned into rectangles, lines, circles, texts and pixels.
#include "viewer/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "support/diplomacy_game.h"
#include "support/map_game.h"

namespace mirevane {
namespace {

// Every character 7 pixels wide, lines 14 high.
const ChartFont kFont{[](std::string_view text) { return 7 * static_cast<int>(text.size()); }, 14};

// Picks the items of one kind out of the drawing's variants and keeps them in painting order. The
// tests rely on that order when they compare whole lists or walk the circles beside the cities.
template <class Kind>
std::vector<Kind> ItemsOf(const Drawing& drawing) {
  std::vector<Kind> items;
  for (const DrawingItem& item : drawing.items) {
    if (const Kind* kind = std::get_if<Kind>(&item)) items.push_back(*kind);
  }
  return items;
}

// Finds the first text that matches exactly, or null when there is none, so callers assert on the
// pointer before they read through it. The result points into `drawing.items`, so the drawing has
// to be a named object that lives on, not a temporary.
const DrawnText* TextOf(const Drawing& drawing, std::string_view text) {
  for (const DrawingItem& item : drawing.items) {
    const DrawnText* drawn = std::get_if<DrawnText>(&item);
    if (drawn != nullptr && drawn->text == text) return drawn;
  }
  return nullptr;
}

// Shared edges count as inside, so a box equal to the outer one passes.
bool Inside(const ChartRect& outer, const ChartRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// England (slot 1, human) and France (slot 3) over twenty turns, France out
// of the game for turns 8 and 9.
std::optional<HistoryEntries> History() {
  std::vector<build::ConquestsHistoryTurn> record;
  for (int t = 0; t < 20; ++t) {
    build::ConquestsHistoryTurn turn{t, -4000 + 50 * t, {}};
    turn.civilizations.push_back({1, 100 * t, 10 * t, t});
    // A turn without an entry for France is what makes the gap: its line splits into turns 0 to 7
    // and turns 10 to 19.
    if (t != 8 && t != 9) turn.civilizations.push_back({3, 90 * t, 8 * t, 2 * t});
    record.push_back(turn);
  }
  // The human players are a bit mask by slot: `1u << 1` sets the bit of slot 1, England.
  const GameRecords records =
      ReadGameRecords(build::ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0x1A, record).Build().image);
  return BuildHistoryEntries(records, {{"England", 1, 0}, {"France", 3, 1}}, CodePage());
}

TEST(Drawing, TheHistoryChartDrawsEachRunOfALineAndLabelsItsTicksBesideThem) {
  // The narrow chart puts the same label and legend rules under pressure that the wide one meets
  // easily.
  const struct { int width; } sizes[] = {{800}, {260}};
  for (const auto& size : sizes) {
    const HistoryChart chart = LayOutHistoryChart(History(), HistoryMeasure::Score, size.width, 400, kFont);
    ASSERT_TRUE(chart.HasPlot());
    const Drawing drawing = DrawingOf(chart);
    EXPECT_EQ(drawing.area, chart.area);
    EXPECT_EQ(drawing.background, (ChartColour{255, 255, 255}));

    // Every run of every civilization's line, smoothed, in its colour and pen.
    std::vector<Polyline> expected;
    for (const ChartSeries& series : chart.series) {
      // One polyline for each segment, in the order of the series and of their segments. The
      // comparison below covers the whole list, so a line joined across a gap, a changed order or
      // an extra polyline for the grid would fail it.
      for (const auto& segment : series.segments) expected.push_back({segment, series.colour, series.penWidth, true});
    }
    EXPECT_EQ(ItemsOf<Polyline>(drawing), expected);
    // England's unbroken line gives one run and France's two.
    EXPECT_EQ(expected.size(), 3u) << "France's line has a gap";

    const DrawnText* title = TextOf(drawing, chart.title);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    // A value's label ends just left of its tick; a year's is centred under
    // its tick and kept inside the chart.
    for (const ChartTick& tick : chart.yTicks) {
      // Value labels are aligned on their right ends: "100" is 21 pixels wide, so it starts 21
      // pixels left of the point 4 pixels before the tick.
      EXPECT_EQ(tick.labelAt.x + kFont.width(tick.label), chart.plot.left - chart.tickLength - 4) << tick.label;
      EXPECT_EQ(tick.labelAt.y, tick.position - kFont.lineHeight / 2);
      ASSERT_NE(TextOf(drawing, tick.label), nullptr) << tick.label;
      EXPECT_EQ(TextOf(drawing, tick.label)->at, tick.labelAt);
    }
    for (const ChartTick& tick : chart.xTicks) {
      const int width = kFont.width(tick.label);
      EXPECT_GE(tick.labelAt.x, 0);
      EXPECT_LE(tick.labelAt.x + width, chart.area.width);
      // A label may slide sideways to stay in the chart, but by no more than half its width. "4000
      // BC" is 49 pixels wide, so its middle may lie up to 24 pixels from the tick. The floor of 1
      // leaves room for rounding.
      EXPECT_LE(std::abs(tick.labelAt.x + width / 2 - tick.position), std::max(width / 2, 1)) << tick.label;
      EXPECT_GT(tick.labelAt.y, chart.plot.Bottom());
    }
    // The axes and the grid within the chart; the legend's swatches in the
    // lines' colours.
    for (const FilledRect& fill : ItemsOf<FilledRect>(drawing)) EXPECT_TRUE(Inside(chart.area, fill.box));
    for (const LegendEntry& entry : chart.legend) {
      const auto fills = ItemsOf<FilledRect>(drawing);
      // The fill may be smaller than the swatch, as long as it has the entry's colour and stays
      // within the swatch's box.
      EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const FilledRect& fill) {
        return fill.colour == entry.colour && Inside(fill.box, entry.swatch);
      })) << entry.name;
      ASSERT_NE(TextOf(drawing, entry.name), nullptr);
      EXPECT_EQ(TextOf(drawing, entry.name)->bold, entry.emphasized);
    }
  }
}

TEST(Drawing, AChartWithoutAHistoryDrawsOnlyItsTitleAndNotice) {
  const HistoryChart chart = LayOutHistoryChart(std::nullopt, HistoryMeasure::Score, 600, 400, kFont);
  const Drawing drawing = DrawingOf(chart);
  // The count comes first because the items are then read by index: the title at 0 and the notice
  // at 1. `std::get` throws if either is not a text.
  ASSERT_EQ(drawing.items.size(), 2u);
  EXPECT_EQ(std::get<DrawnText>(drawing.items[0]).text, chart.title);
  EXPECT_EQ(std::get<DrawnText>(drawing.items[1]).text, kNotRecorded);
  EXPECT_EQ(std::get<DrawnText>(drawing.items[1]).at, chart.noticeAt);
}

MapEntries World() {
  // The records and the map entries are both read from this one image, so they describe the same
  // game.
  const Image image = test::MapGame().Build().image;
  build::RulesBuilder rules;
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Gauls");
  return BuildMapEntries(image, ReadGameRecords(image), BuildRulesTables(rules.Build()), CodePage());
}

TEST(Drawing, TheMapDrawsItsPixelsThenTheCitiesOverThemThenTheLegend) {
  const MapPicture picture = DrawMap(World(), 600, 500, kSeenByEverybody, kFont);
  ASSERT_TRUE(picture.message.empty());
  const Drawing drawing = DrawingOf(picture);
  EXPECT_EQ(drawing.background, picture.background);
  ASSERT_FALSE(drawing.items.empty());
  // Items are painted in list order, so the pixels must be the first item; anywhere later they
  // would cover the marks listed before them.
  const PixelBlock* block = std::get_if<PixelBlock>(&drawing.items.front());
  ASSERT_NE(block, nullptr) << "the pixels first, under everything";
  EXPECT_EQ(block->box, picture.image);
  EXPECT_EQ(block->pixels, picture.pixels);

  // A filled mark in the owner's colour for every city; the human player's
  // ringed in white, edged in dark.
  const std::vector<Circle> circles = ItemsOf<Circle>(drawing);
  // `at` walks the circles in step with the cities: an ordinary city takes one circle and a human
  // player's city three. A human city followed by another thus uses circles 0 to 2, then 3.
  std::size_t at = 0;
  ASSERT_FALSE(picture.cities.empty());
  bool human = false;
  for (const MapCityMark& city : picture.cities) {
    ASSERT_LT(at, circles.size());
    EXPECT_EQ(circles[at].centre, city.centre);
    EXPECT_EQ(circles[at].radius, city.radius);
    EXPECT_EQ(circles[at].fill, std::optional<ChartColour>(city.colour));
    ++at;
    if (!city.human) continue;
    human = true;
    // Two more circles are read below, so both must exist before either is touched.
    ASSERT_LT(at + 1, circles.size());
    // The rings come after the mark, the wider one first: a mark of radius 5 is followed by rings
    // of radius 8 and 7. The outer one has no fill, since a fill would hide the mark beneath it.
    EXPECT_EQ(circles[at].radius, city.radius + 3);
    EXPECT_FALSE(circles[at].fill);
    EXPECT_EQ(circles[at + 1].radius, city.radius + 2);
    EXPECT_EQ(circles[at + 1].edge, (ChartColour{255, 255, 255}));
    at += 2;
  }
  // Without a human player's city in the world, the ring checks above would have been skipped
  // unnoticed.
  EXPECT_TRUE(human);
  // Ending exactly at the size shows that no circle is left over that belongs to no city.
  EXPECT_EQ(at, circles.size());
  for (const MapLegendEntry& entry : picture.legend) {
    ASSERT_NE(TextOf(drawing, entry.name), nullptr) << entry.name;
    EXPECT_EQ(TextOf(drawing, entry.name)->at, entry.text);
  }
}

// The texts of `drawing`, which holds only texts, joined by spaces; each
// within `width` of the left margin unless it is one word.
Text JoinedLines(const Drawing& drawing, ChartPoint at, int width) {
  Text joined;
  for (std::size_t i = 0; i < drawing.items.size(); ++i) {
    // `std::get` throws on anything but a text, so this also holds the drawing to texts alone.
    const DrawnText& line = std::get<DrawnText>(drawing.items[i]);
    // Lines share the left margin and stand one line height apart, the first of them exactly at
    // `at`.
    EXPECT_EQ(line.at, (ChartPoint{at.x, at.y + static_cast<int>(i) * kFont.lineHeight}));
    if (line.text.find(' ') != Text::npos) {
      // The left margin is kept on the right as well, hence twice `at.x`. A single word cannot be
      // broken, so it may be wider.
      EXPECT_LE(kFont.width(line.text), width - 2 * at.x) << line.text;
    }
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  return joined;
}

TEST(Drawing, AMapThatCannotBeShownDrawsOnlyWhyInLinesThatFitThePage) {
  // The world is sound except for the failure set on it, so the failure alone decides that a
  // message replaces the map.
  MapEntries damaged = World();
  damaged.failure = Failure::Of("the map runs past the end of the file");
  const struct {
    const MapEntries* entries;
    int width;
    std::size_t lines;
  } cases[] = {{&damaged, 600, 1}, {&damaged, 200, 3}, {&damaged, 20, 14}};
  const MapEntries original;
  for (const auto& page : cases) {
    // Default entries are tried at the same widths. Their message is a different one, so its line
    // count is left unchecked and just the joined text and the fit are compared.
    for (const MapEntries* entries : {page.entries, &original}) {
      const MapPicture picture = DrawMap(*entries, page.width, 500, kSeenByEverybody, kFont);
      const Drawing drawing = DrawingOf(picture);
      EXPECT_EQ(JoinedLines(drawing, picture.messageAt, page.width), picture.message);
      if (entries == page.entries) {
        EXPECT_EQ(drawing.items.size(), page.lines) << page.width;
      }
    }
  }
}

DiplomacyEntries Dealings() {
  const Image image = test::DiplomacyGame();
  const GameRecords records = ReadGameRecords(image);
  return BuildDiplomacy(image, records, RulesForSave(image, records.edition, RulesTables{}), CodePage());
}

TEST(Drawing, TheMatrixLettersEveryCellAndFramesTheChosenPairInsideItsCell) {
  const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(Dealings(), 600, kFont);
  ASSERT_FALSE(picture.cells.empty());
  const MatrixCell& chosen = picture.cells.front();
  // The first round has no chosen pair and must show no frame; the second chooses the first cell.
  // The layout stays the same, as the choice is passed to `DrawingOf` alone.
  const struct { std::optional<std::array<std::int32_t, 2>> chosen; } cases[] = {{std::nullopt}, {chosen.slots}};
  for (const auto& choice : cases) {
    const Drawing drawing = DrawingOf(picture, choice.chosen);
    EXPECT_EQ(drawing.area.height, picture.height);
    const std::vector<FilledRect> fills = ItemsOf<FilledRect>(drawing);
    for (const MatrixCell& cell : picture.cells) {
      // The fill must match the cell's box and colour exactly, also for the chosen cell: the frame
      // is added as further fills and does not replace it.
      EXPECT_TRUE(std::find(fills.begin(), fills.end(), FilledRect{cell.box, cell.colour}) != fills.end());
      // The letter centred in its cell.
      const Text letter(1, cell.letter);
      // Half of the space left over goes before the letter, rounded down: in a box 24 pixels wide
      // a letter of 7 starts 8 pixels in.
      EXPECT_EQ(cell.letterAt.x, cell.box.left + (cell.box.width - kFont.width(letter)) / 2);
      EXPECT_EQ(cell.letterAt.y, cell.box.top + (cell.box.height - kFont.lineHeight) / 2);
    }
    // The frame: two pixels wide along each edge of the chosen cell alone.
    std::vector<FilledRect> frame;
    for (const FilledRect& fill : fills) {
      // The frame is recognised by its colour. The round without a choice confirms that no other
      // fill uses it, so the four found in the other round are the frame's.
      if (fill.colour == ChartColour{16, 16, 16}) frame.push_back(fill);
    }
    if (!choice.chosen) {
      EXPECT_TRUE(frame.empty());
      continue;
    }
    ASSERT_EQ(frame.size(), 4u);
    for (const FilledRect& edge : frame) {
      EXPECT_TRUE(Inside(chosen.box, edge.box));
      // The top and bottom edges are 2 high and the side edges 2 wide, so the smaller measure is 2
      // for all four.
      EXPECT_EQ(std::min(edge.box.width, edge.box.height), 2);
    }
  }
  const std::vector<DrawnText> texts = ItemsOf<DrawnText>(DrawingOf(picture, std::nullopt));
  // The first row head belongs to the human player, so its text leads to the drawn item whose
  // weight is checked.
  const auto human = std::find_if(texts.begin(), texts.end(),
                                  [&](const DrawnText& text) { return text.text == picture.rowHeads[0].text; });
  ASSERT_NE(human, texts.end());
  EXPECT_TRUE(human->bold) << "the human player's head";
}

TEST(Drawing, AMatrixWithoutDealingsDrawsOnlyTheNoticeAsTallAsItsLines) {
  for (const int width : {600, 150}) {
    const DiplomacyMatrixPicture picture = LayOutDiplomacyMatrix(DiplomacyEntries{}, width, kFont);
    const Drawing drawing = DrawingOf(picture, std::nullopt);
    EXPECT_EQ(JoinedLines(drawing, picture.noticeAt, width), kDiplomacyNotRead);
    // The height follows the number of lines, with the top margin repeated below: three lines take
    // 42 pixels and two margins.
    EXPECT_EQ(drawing.area.height, 2 * picture.noticeAt.y + kFont.lineHeight * static_cast<int>(drawing.items.size()));
  }
  // Makes sure that the narrow width really wraps the notice; with a single line at both widths
  // the loop would not test how the height grows.
  EXPECT_GT(DrawingOf(LayOutDiplomacyMatrix(DiplomacyEntries{}, 150, kFont), std::nullopt).items.size(), 1u);
}

}  // namespace
}  // namespace mirevane
