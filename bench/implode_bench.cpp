// Expansion of a real compressed save, in bytes of output per second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/image.h"
#include "core/implode.h"

namespace mirevane {
namespace {

const std::filesystem::path kSave = std::filesystem::path(MIREVANE_REAL_DATA) / "COTM162_C3C122_01.SAV";

void ExpandRealSave(benchmark::State& state) {
  // SkipWithError only marks the run as failed and does not leave the function, so the return is
  // what keeps the missing file from being read.
  if (!std::filesystem::exists(kSave)) {
    state.SkipWithError("real game file COTM162_C3C122_01.SAV is absent");
    return;
  }
  const Image raw = ReadWholeFile(kSave.string());
  const std::int64_t limit = ExplodeLimit(static_cast<std::int64_t>(raw.size()));
  std::int64_t expanded = 0;
  for (auto _ : state) {
    Exploded result = Explode(raw, limit);
    benchmark::DoNotOptimize(result.bytes.data());
    // Summed over the iterations, so the total goes to SetBytesProcessed as it is; multiplying by
    // the iteration count would count the output twice over.
    expanded += static_cast<std::int64_t>(result.bytes.size());
  }
  state.SetBytesProcessed(expanded);
}
BENCHMARK(ExpandRealSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirevane
