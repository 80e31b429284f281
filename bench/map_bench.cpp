// The Map page's picture for the largest map the game makes (362 by 362),
// against filling the same pixels with one colour a tile, with no grid: what
// the diamond grid's lookup costs.
#include <benchmark/benchmark.h>

#include "reports/world_map.h"
#include "viewer/map_picture.h"

namespace mirevane {
namespace {

MapEntries LargestMap() {
  MapEntries entries;
  entries.recorded = true;
  entries.map.width = kLargestMapSide;
  entries.map.height = kLargestMapSide;
  entries.map.tiles.resize(static_cast<std::size_t>(kLargestMapSide / 2) * kLargestMapSide);
  for (std::size_t i = 0; i < entries.map.tiles.size(); ++i) {
    MapTile& tile = entries.map.tiles[i];
    tile.terrain = static_cast<std::uint8_t>((i % kTerrainTypes) << 4);
    tile.owner = static_cast<std::int8_t>(i % 9);
    tile.explored = i % 3 == 0 ? 0u : 2u;
  }
  for (int slot = 1; slot < 9; ++slot) entries.players.push_back({slot, "Civilization", slot == 1, slot, 'A'});
  for (int c = 0; c < 500; ++c) entries.cities.push_back({c, (c * 7) % 360, (c * 13) % 360 & ~1, "City", 1 + c % 8, c % 20});
  entries.human = 1;
  return entries;
}

const ChartFont kFont{[](std::string_view text) { return static_cast<int>(7 * text.size()); }, 14};

// The page at the window's normal size and at a large one.
void PageSizes(benchmark::internal::Benchmark* bench) { bench->Args({377, 280})->Args({1200, 900}); }

void BM_DrawMap(benchmark::State& state) {
  const MapEntries entries = LargestMap();
  for (auto _ : state) {
    MapPicture picture = DrawMap(entries, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1, kFont);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_DrawMap)->Apply(PageSizes)->Unit(benchmark::kMillisecond);

// The floor: every pixel of the same area given a colour from the tiles.
void BM_FillPixels(benchmark::State& state) {
  const MapEntries entries = LargestMap();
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
