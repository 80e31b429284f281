// The binoculars of the "Spy!" button and the icon, as both windows show
// them.
#include "viewer/binoculars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace mirevane {
namespace {

// Pixels are stored row by row from the top, so with side 32 the point (8, 24) is index 24 * 32 +
// 8 = 776. Neither coordinate is checked; both must lie in 0 to side - 1.
std::uint32_t At(const std::vector<std::uint32_t>& pixels, int side, int x, int y) {
  return pixels[static_cast<std::size_t>(y * side + x)];
}

TEST(Binoculars, OnCyanEveryPixelIsTheCyanOrOneOfThePicturesFewColours) {
  const std::vector<std::uint32_t> pixels = BinocularsPixels();
  // Fatal on a mismatch, because At below indexes without a bounds check.
  ASSERT_EQ(pixels.size(), std::size_t{kBinocularsSide * kBinocularsSide});
  EXPECT_EQ(At(pixels, kBinocularsSide, 0, kBinocularsSide - 1), kBinocularsCyan);
  const auto cyan = std::count(pixels.begin(), pixels.end(), kBinocularsCyan);
  EXPECT_GT(cyan, 100);
  // At most 723 of the 1024 pixels may be cyan, so more than 300 belong to the drawing.
  EXPECT_LT(cyan, 32 * 32 - 300) << "a picture, not a blank";
  const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  // The set includes the cyan itself, which leaves at most five colours for the drawing.
  EXPECT_LE(colours.size(), 6u) << "no softened edge blends into the cyan";
  for (const std::uint32_t pixel : colours) EXPECT_EQ(pixel >> 24, 0xFFu);
  // The lenses below, the eyepieces above, apart from each other.
  EXPECT_NE(At(pixels, kBinocularsSide, 8, 24), kBinocularsCyan);
  EXPECT_NE(At(pixels, kBinocularsSide, 24, 24), kBinocularsCyan);
  EXPECT_NE(At(pixels, kBinocularsSide, 8, 4), kBinocularsCyan);
  EXPECT_EQ(At(pixels, kBinocularsSide, 16, 1), kBinocularsCyan);
}

TEST(Binoculars, TheIconIsTheSamePictureAtAnySideOnTransparentWithSoftEdges) {
  const std::vector<std::uint32_t> button = BinocularsPixels();
  for (const int side : {16, 32, 64, 256}) {
    const std::vector<std::uint32_t> icon = BinocularsPixels(side, false);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(side * side));
    EXPECT_EQ(At(icon, side, 0, 0) >> 24, 0u) << side;
    // The button's lens point scaled to the side: (4, 12) at 16, (8, 24) at 32, (64, 192) at 256.
    EXPECT_EQ(At(icon, side, side / 4, side * 3 / 4) >> 24, 0xFFu) << "a lens, whole: " << side;
    const bool soft =
        std::any_of(icon.begin(), icon.end(), [](std::uint32_t p) { return (p >> 24) > 0 && (p >> 24) < 0xFF; });
    EXPECT_TRUE(soft) << side;
    // Covering as much of the square as the button's picture does.
    double covered = 0;
    // A soft edge pixel counts by its alpha, so 0x80 adds about 0.5.
    for (const std::uint32_t pixel : icon) covered += (pixel >> 24) / 255.0;
    const auto shown =
        std::count_if(button.begin(), button.end(), [](std::uint32_t p) { return p != kBinocularsCyan; });
    EXPECT_NEAR(covered / (side * side), static_cast<double>(shown) / (32 * 32), 0.05) << side;
  }
}

}  // namespace
}  // namespace mirevane
