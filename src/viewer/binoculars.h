// The picture of the "Spy!" button and of the program's icon: a pair of
// binoculars, computed here as pixels rather than loaded from a file, so
// that both windows and the icon show the same picture.
#pragma once

#include <cstdint>
#include <vector>

namespace mirevane {

// Side of the button's picture in pixels.
inline constexpr int kBinocularsSide = 32;
// The button picture's background, which stands for transparent: cyan.
inline constexpr std::uint32_t kBinocularsCyan = 0xFF00FFFFu;

// The binoculars `side` pixels square, row by row, as 0xAARRGGBB (alpha not
// premultiplied). `onCyan`: on the cyan, every pixel either the cyan or a
// colour of the binoculars, opaque; else on a transparent background with
// softened edges, as an icon is.
std::vector<std::uint32_t> BinocularsPixels(int side = kBinocularsSide, bool onCyan = true);

}  // namespace mirevane
