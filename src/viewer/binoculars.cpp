#include "viewer/binoculars.h"

#include <algorithm>
#include <array>

namespace mirevane {
namespace {

constexpr std::uint32_t kBody = 0x202028;
constexpr std::uint32_t kTrim = 0x606070;
constexpr std::uint32_t kLensRim = 0x9696A5;
constexpr std::uint32_t kLens = 0x285AC8;
constexpr std::uint32_t kGlint = 0xDCEBFF;
// Samples a side of a pixel of the icon: 4 x 4 to soften its edges.
constexpr int kSoftSamples = 4;
// The picture is drawn in a square of 32 units.
constexpr double kUnits = 32.0;

enum class Shape { Barrel, Box, Round };

// A shape of the picture: a barrel (wider at its foot), a rectangle or an
// ellipse within the box `left`, `top`, `width`, `height`, in units.
struct Piece {
  Shape shape;
  double left, top, width, height;
  std::uint32_t colour;

  bool Covers(double x, double y) const {
    if (y < top || y >= top + height) return false;
    switch (shape) {
      case Shape::Barrel: {
        // Two units narrower each side at the top than at the foot.
        const double inset = 2.0 * (1.0 - (y - top) / height);
        return x >= left + inset && x < left + width - inset;
      }
      case Shape::Box:
        return x >= left && x < left + width;
      case Shape::Round: {
        const double dx = (x - left - width / 2) / (width / 2);
        const double dy = (y - top - height / 2) / (height / 2);
        return dx * dx + dy * dy <= 1.0;
      }
    }
    return false;
  }
};

// From the back: the barrels and their eyepieces, the bridge with its
// focusing wheel, the objective lenses with their rims and glints.
constexpr std::array<Piece, 12> kPieces{{
    {Shape::Barrel, 3, 6, 11, 15, kBody},
    {Shape::Box, 6, 3, 5, 4, kTrim},
    {Shape::Barrel, 18, 6, 11, 15, kBody},
    {Shape::Box, 21, 3, 5, 4, kTrim},
    {Shape::Box, 13, 9, 6, 6, kTrim},
    {Shape::Box, 14, 5, 4, 4, kBody},
    {Shape::Round, 1.5, 17, 14, 14, kLensRim},
    {Shape::Round, 3.5, 19, 10, 10, kLens},
    {Shape::Round, 5.5, 21, 3, 3, kGlint},
    {Shape::Round, 16.5, 17, 14, 14, kLensRim},
    {Shape::Round, 18.5, 19, 10, 10, kLens},
    {Shape::Round, 20.5, 21, 3, 3, kGlint},
}};

// The colour at a point, 0xRRGGBB; none beside the binoculars.
bool ColourAt(double x, double y, std::uint32_t& colour) {
  bool covered = false;
  for (const Piece& piece : kPieces) {
    if (piece.Covers(x, y)) {
      colour = piece.colour;
      covered = true;
    }
  }
  return covered;
}

}  // namespace

std::vector<std::uint32_t> BinocularsPixels(int side, bool onCyan) {
  side = std::max(side, 1);
  const int samples = onCyan ? 1 : kSoftSamples;
  const double unit = kUnits / side;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      std::uint32_t red = 0, green = 0, blue = 0, hits = 0;
      for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
          std::uint32_t colour = 0;
          const double x = (column + (j + 0.5) / samples) * unit;
          const double y = (row + (i + 0.5) / samples) * unit;
          if (!ColourAt(x, y, colour)) continue;
          red += colour >> 16 & 0xFF;
          green += colour >> 8 & 0xFF;
          blue += colour & 0xFF;
          ++hits;
        }
      }
      std::uint32_t& pixel =
          pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(side) + static_cast<std::size_t>(column)];
      if (hits == 0) {
        pixel = onCyan ? kBinocularsCyan : 0;
        continue;
      }
      const std::uint32_t alpha = 255 * hits / static_cast<std::uint32_t>(samples * samples);
      pixel = alpha << 24 | (red / hits) << 16 | (green / hits) << 8 | blue / hits;
    }
  }
  return pixels;
}

}  // namespace mirevane
