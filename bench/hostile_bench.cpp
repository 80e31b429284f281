// The viewer on hostile games: "CITY$" and three NULs over and over (a city
// every 8 bytes), and rules whose three sections share one run of records with
// no data (an entry every 4 bytes in each table). Each benchmark reports the
// most it allocated at any moment per byte of the file ("peak_per_byte", to
// stay at or below 12) and its time relative to one memmem pass over the same
// bytes ("memmem_passes"), which stays the same from size to size when the
// work is linear.
#include <benchmark/benchmark.h>
#include <string.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "core/error.h"
#include "core/rules.h"
#include "measure/allocation_counter.h"
#include "viewer/prompts.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

constexpr std::string_view kCityRun("CITY$\0\0\0", 8);

Image RepeatedCities(std::int64_t mib) {
  Image image;
  image.reserve(static_cast<std::size_t>(mib << 20));
  while (static_cast<std::int64_t>(image.size()) < (mib << 20)) image.append(kCityRun);
  return image;
}

Image SharedEmptyRecords(std::int64_t mib) {
  build::Bytes rules;
  for (const auto& [tag, length] : {std::pair{kBuildingTag, 24}, {kUnitTypeTag, 12}, {kTechTag, 0}}) {
    rules.Append(tag);
    rules.Int32(rules.Zeros(4), 0x7FFFFFFF);
    rules.Int32(rules.Zeros(4), length);
  }
  rules.Zeros((mib << 20) - rules.Size());
  return rules.Data();
}

double MemmemSeconds(const Image& image) {
  const auto start = std::chrono::steady_clock::now();
  std::int64_t found = 0;
  const char* at = image.data();
  const char* const end = image.data() + image.size();
  while (const void* hit = ::memmem(at, static_cast<std::size_t>(end - at), "UNIT", 4)) {
    ++found;
    at = static_cast<const char*>(hit) + 4;
  }
  benchmark::DoNotOptimize(found);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `command` on `image` once per iteration; reports the peak allocation
// per file byte and the time in memmem passes.
template <class Command>
void Measure(benchmark::State& state, const Image& image, Command&& command) {
  const double pass = MemmemSeconds(image);
  double seconds = 0;
  std::int64_t peak = 0;
  for (auto _ : state) {
    measure::StartPeak();
    const auto start = std::chrono::steady_clock::now();
    try {
      command();
    } catch (const ViewerError&) {
      // A hostile game ends its open with a failure; what was built counts.
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, measure::PeakSinceStart());
  }
  const auto size = static_cast<double>(image.size());
  state.counters["peak_per_byte"] = static_cast<double>(peak) / size;
  state.counters["memmem_passes"] = seconds / static_cast<double>(state.iterations()) / pass;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(image.size()));
}

void OpenRepeatedCities(benchmark::State& state) {
  const Image image = RepeatedCities(state.range(0));
  SilentPrompts prompts;
  Viewer viewer("", prompts);
  viewer.LoadRulesBytes(build::SampleRules());
  Measure(state, image, [&] { viewer.OpenSaveBytes("cities.sav", image); });
}

void LoadSharedEmptyRecords(benchmark::State& state) {
  const Image image = SharedEmptyRecords(state.range(0));
  SilentPrompts prompts;
  Viewer viewer("", prompts);
  Measure(state, image, [&] { viewer.LoadRulesBytes(image); });
}

BENCHMARK(OpenRepeatedCities)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadSharedEmptyRecords)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mirevane
