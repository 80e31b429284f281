// The Map page's picture for the largest map the game makes (362 by 362),
// against filling the same pixels with one colour a tile, with no grid: what
// the diamond grid's lookup costs.
#include <benchmark/benchmark.h>

#include "largest_map.h"
#include "viewer/map_picture.h"

namespace mirevane {
namespace {

const ChartFont kFont{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};

// The page at the window's normal size and at a large one.
void PageSizes(benchmark::internal::Benchmark* bench) { bench->Args({377, 280})->Args({1200, 900}); }

void BM_DrawMap(benchmark::State& state) {
  const MapEntries entries = bench::LargestMap();
  for (auto _ : state) {
    MapPicture picture = DrawMap(entries, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1, kFont);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_DrawMap)->Apply(PageSizes)->Unit(benchmark::kMillisecond);

// The floor: every pixel of the same area given a colour from the tiles.
void BM_FillPixels(benchmark::State& state) {
  const MapEntries entries = bench::LargestMap();
  const auto pixels = static_cast<std::size_t>(state.range(0) * state.range(1));
  for (auto _ : state) {
    std::vector<std::uint32_t> out(pixels);
    for (std::size_t p = 0; p < pixels; ++p) out[p] = entries.map.tiles[p % entries.map.tiles.size()].terrain;
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FillPixels)->Apply(PageSizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirevane
