// The Map page's picture: the world fitted to the page the right way round,
// what each player has explored, the cities' marks and what lies under the
// pointer.
#include "viewer/map_picture.h"

#include <gtest/gtest.h>

#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "support/map_game.h"

namespace mirevane {
namespace {

// Each test builds a small game, turns its save image into map entries through Entries, and hands
// those to DrawMap with a page size, a viewer and this font. The checks then read the returned
// picture alone: its pixels through PixelAt, its city marks through CityAt, or its message when no
// map could be drawn. The viewer is a civilization's number or kSeenByEverybody. The font measures
// 7 for each character, so the expected layout depends on no installed font.
const ChartFont kFont{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};
constexpr std::uint32_t kDark = 0xFF101014u;

MapEntries Entries(const Image& image) {
  build::RulesBuilder rules;
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Gauls");
  return BuildMapEntries(image, ReadGameRecords(image), BuildRulesTables(rules.Build()), CodePage());
}

// Takes page coordinates and subtracts the image's corner, since the pixels are stored row by row
// from the image's own top left. With the image at 10, 20 and 100 wide, point 13, 22 is pixel 2 *
// 100 + 3 = 203. The point must lie inside the image, as nothing checks it.
std::uint32_t PixelAt(const MapPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>((y - picture.image.top) * picture.image.width + x - picture.image.left)];
}

TEST(MapPicture, AMapTallerThanWideIsDrawnTheRightWayRound) {
  const MapEntries entries = Entries(test::MapGame().Build().image);
  // 61 half-tiles across, 121 rows of half a half-tile down: about square.
  const MapPicture picture = DrawMap(entries, 600, 600, kSeenByEverybody, kFont);
  EXPECT_TRUE(picture.message.empty());
  // 121 rows of half a half-tile make 60.5 half-tiles against 61 across, so the sides may differ
  // only by rounding.
  EXPECT_NEAR(picture.image.width, picture.image.height, 12);
  EXPECT_LE(picture.image.Right(), picture.area.Right());
  ASSERT_FALSE(picture.legend.empty());
  EXPECT_LE(picture.image.Bottom(), picture.legend.front().swatch.top) << "the legend below the map";
  EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.image.width * picture.image.height));
  // The Romans' land is the top-left quarter; the Greek hill lies far down.
  const int left = picture.image.left, top = picture.image.top;
  const std::uint32_t land = PixelAt(picture, left + picture.image.width / 4, top + picture.image.height / 4);
  const std::uint32_t sea = PixelAt(picture, left + picture.image.width * 3 / 4, top + picture.image.height / 4);
  EXPECT_NE(land, sea);
  // An upside-down picture would show the land here, and a mirrored one would show it at the sea
  // sample above.
  EXPECT_EQ(PixelAt(picture, left + picture.image.width / 4, top + picture.image.height * 3 / 4), sea);
}

TEST(MapPicture, WhatAPlayerHasNotExploredStaysDarkAndItsCitiesHidden) {
  const MapEntries entries = Entries(test::MapGame().Build().image);
  EXPECT_EQ(MapViewChoices(entries).front().label, kAsThePlayerSeesIt);
  EXPECT_EQ(MapViewChoices(entries).front().seenBy, 1);
  const MapPicture romans = DrawMap(entries, 600, 600, 1, kFont);
  const int below = romans.image.top + romans.image.height * 3 / 4;
  EXPECT_EQ(PixelAt(romans, romans.image.left + romans.image.width / 2, below), kDark) << "rows below 60";
  ASSERT_EQ(romans.cities.size(), 1u);
  const MapCityMark& roma = romans.cities[0];
  EXPECT_TRUE(roma.human);
  // CityAt points into the picture's own list of cities, so the addresses are compared and the
  // picture must outlive the result.
  EXPECT_EQ(CityAt(romans, roma.centre), &roma);
  EXPECT_EQ(CityAt(romans, roma.centre)->description, "Roma (Romans), size 1");
  EXPECT_EQ(CityAt(romans, {roma.centre.x + 20, roma.centre.y}), nullptr);
  // The Gauls have explored nothing: all dark, no city.
  const MapPicture gauls = DrawMap(entries, 600, 600, 3, kFont);
  EXPECT_TRUE(gauls.cities.empty());
  // Without this check the loop below would also pass on a picture of one single colour that is
  // not dark.
  EXPECT_NE(std::find(gauls.pixels.begin(), gauls.pixels.end(), kDark), gauls.pixels.end());
  for (const std::uint32_t pixel : gauls.pixels) EXPECT_TRUE(pixel == kDark || pixel == gauls.pixels[0]);
}

TEST(MapPicture, NoMapIsAMessage) {
  build::ConquestsWorld huge = test::MapGameWorld();
  // Only the width is spoilt; the 120 rows in the message are the built world's own.
  huge.width = 100000;
  const struct {
    MapEntries entries;
    std::string message;
  } cases[] = {
      {Entries(test::MapGame(huge).Build().image),
       "The map cannot be shown: the world map claims 100000 by 120 tiles, a size the game never makes"},
      {Entries(build::SaveBuilder().Build()), std::string(kMapNotRead)},
      {MapEntries{}, std::string(kMapNotRead)},
  };
  for (const auto& c : cases) {
    const MapPicture picture = DrawMap(c.entries, 400, 300, kSeenByEverybody, kFont);
    EXPECT_EQ(picture.message, c.message);
    EXPECT_TRUE(picture.pixels.empty());
  }
  // A page too small for a map draws none.
  EXPECT_TRUE(DrawMap(Entries(test::MapGame().Build().image), 5, 5, 1, kFont).pixels.empty());
}

}  // namespace
}  // namespace mirevane
