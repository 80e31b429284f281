// Speed of the viewer on large games (1, 8 and 64 MiB): the text search
// against a bare memmem over the same image, the three record scans, opening
// a game with all its reports, and the two selector choices. Every figure is
// wall time; the summary at the end relates each size's open to one memmem
// pass over the same image, both medians of the same run.
//
// The games come from mirevane-make-large, in the folder named by the
// environment variable MIREVANE_BENCH_GAMES (default: bench-games in the
// build folder); a missing game is made here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "builder/large_game.h"
#include "core/image.h"
#include "core/records.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

namespace fs = std::filesystem;

constexpr int kSizesMiB[] = {1, 8, 64};
constexpr std::string_view kPassTag = kUnitTag;

fs::path GamesFolder() {
  const char* folder = std::getenv("MIREVANE_BENCH_GAMES");
  return folder != nullptr && *folder != '\0' ? fs::path(folder) : fs::path(MIREVANE_BENCH_GAMES);
}

fs::path SavePath(int mib) { return GamesFolder() / ("large-" + std::to_string(mib) + "MiB.sav"); }
fs::path RulesPath() { return GamesFolder() / "civ3mod.bic"; }

void WriteIfMissing(const fs::path& path, const auto& make) {
  if (fs::exists(path)) return;
  fs::create_directories(path.parent_path());
  const Image bytes = make();
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The image of each size, read once for the whole run.
const Image& SaveImageOf(int mib) {
  static std::map<int, Image> images;
  auto found = images.find(mib);
  if (found == images.end()) {
    WriteIfMissing(SavePath(mib), [&] { return build::LargeSave(std::int64_t{mib} << 20); });
    found = images.emplace(mib, ReadWholeFile(SavePath(mib).string())).first;
  }
  return found->second;
}

std::string SizeName(int mib) { return std::to_string(mib) + "MiB"; }

// A viewer with the large rules loaded and the game of `mib` open.
struct OpenViewer {
  explicit OpenViewer(int mib) : viewer("", prompts) {
    SaveImageOf(mib);  // makes the file when it is missing
    WriteIfMissing(RulesPath(), [] { return build::LargeRules(); });
    viewer.LoadRules(RulesPath().string());
    viewer.OpenSave(SavePath(mib).string());  // also makes the collator, once per run
  }
  SilentPrompts prompts;
  Viewer viewer;
};

void CountBytes(benchmark::State& state, const Image& image) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(image.size()));
}

// Every occurrence of the tag, each next search 4 bytes after the last find.
void MemmemPass(benchmark::State& state, int mib) {
  const Image& image = SaveImageOf(mib);
  for (auto _ : state) {
    std::int64_t found = 0;
    const char* at = image.data();
    const char* const end = image.data() + image.size();
    while (const void* hit = ::memmem(at, static_cast<std::size_t>(end - at), kPassTag.data(), kPassTag.size())) {
      ++found;
      at = static_cast<const char*>(hit) + kPassTag.size();
    }
    benchmark::DoNotOptimize(found);
  }
  CountBytes(state, image);
}

void FindTextPass(benchmark::State& state, int mib) {
  const Image& image = SaveImageOf(mib);
  for (auto _ : state) {
    std::int64_t found = 0;
    for (std::optional<Offset> at = FindText(image, kPassTag, 0); at;
         at = FindText(image, kPassTag, *at + static_cast<Offset>(kPassTag.size()))) {
      ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  CountBytes(state, image);
}

void LeadScan(benchmark::State& state, int mib) {
  const Image& image = SaveImageOf(mib);
  for (auto _ : state) {
    std::int64_t sum = 0;
    ScanLeads(image, [&](int, Offset tag) { sum += ReadLead(image, tag).raceIndex; });
    benchmark::DoNotOptimize(sum);
  }
  CountBytes(state, image);
}

void CityScan(benchmark::State& state, int mib) {
  const Image& image = SaveImageOf(mib);
  for (auto _ : state) {
    std::int64_t sum = 0;
    ScanCities(image, [&](Offset tag) { sum += ReadCity(image, tag).locationKey; });
    benchmark::DoNotOptimize(sum);
  }
  CountBytes(state, image);
}

void UnitScan(benchmark::State& state, int mib) {
  const Image& image = SaveImageOf(mib);
  for (auto _ : state) {
    std::int64_t sum = 0;
    ScanUnits(image, [&](const UnitRecord& unit) { sum += unit.unitType; });
    benchmark::DoNotOptimize(sum);
  }
  CountBytes(state, image);
}

void OpenSave(benchmark::State& state, int mib) {
  OpenViewer open(mib);
  const std::string path = SavePath(mib).string();
  for (auto _ : state) {
    open.viewer.OpenSave(path);
    benchmark::DoNotOptimize(open.viewer.View().constructionLines.data());
  }
  CountBytes(state, open.viewer.State().saveImage);
}

// The entries are taken in turn, spread over the whole selector.
void SelectCity(benchmark::State& state, int mib) {
  OpenViewer open(mib);
  const auto count = static_cast<std::int64_t>(open.viewer.View().citySelector.items.size());
  std::int64_t turn = 0;
  for (auto _ : state) {
    open.viewer.SelectCity(static_cast<int>((turn++ * 7919) % count));
    benchmark::DoNotOptimize(open.viewer.View().cityInfoLines.data());
  }
  CountBytes(state, open.viewer.State().saveImage);
}

void SelectCivilization(benchmark::State& state, int mib) {
  OpenViewer open(mib);
  const auto count = static_cast<std::int64_t>(open.viewer.View().civSelector.items.size());
  std::int64_t turn = 0;
  for (auto _ : state) {
    open.viewer.SelectCivilization(static_cast<int>(turn++ % count));
    benchmark::DoNotOptimize(open.viewer.View().unitsLines.data());
  }
  CountBytes(state, open.viewer.State().saveImage);
}

void RegisterAll() {
  using Body = void (*)(benchmark::State&, int);
  const std::pair<const char*, Body> benches[] = {
      {"MemmemPass/UNIT", MemmemPass}, {"FindTextPass/UNIT", FindTextPass},
      {"LeadScan", LeadScan},          {"CityScan", CityScan},
      {"UnitScan", UnitScan},          {"OpenSave", OpenSave},
      {"SelectCity", SelectCity},      {"SelectCivilization", SelectCivilization},
  };
  for (int mib : kSizesMiB) {
    for (const auto& [name, body] : benches) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + SizeName(mib)).c_str(), body, mib)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

// Keeps the median wall time of every benchmark (in ms) for the summary.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a log stays plain text.
  MedianKeeper() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::optional<double> Median(const std::string& name) const {
    const auto found = medians_.find(name);
    if (found == medians_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, double> medians_;
};

// size=8MiB open_ms=... memmem_pass_ms=... ratio=... and, where measured,
// the open time per MiB and FindText's speed relative to memmem.
void PrintSummary(const MedianKeeper& keeper) {
  for (int mib : kSizesMiB) {
    const std::string size = SizeName(mib);
    const std::optional<double> open = keeper.Median("OpenSave/" + size);
    const std::optional<double> pass = keeper.Median("MemmemPass/UNIT/" + size);
    if (!open || !pass) continue;
    std::printf("size=%s open_ms=%.3f memmem_pass_ms=%.3f ratio=%.2f open_ms_per_mib=%.3f", size.c_str(), *open, *pass,
                *open / *pass, *open / mib);
    if (const std::optional<double> find = keeper.Median("FindTextPass/UNIT/" + size)) {
      std::printf(" findtext_speed=%.2f", *pass / *find);
    }
    std::printf("\n");
  }
}

}  // namespace
}  // namespace mirevane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mirevane::RegisterAll();
  mirevane::MedianKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  std::cout << std::flush;
  mirevane::PrintSummary(keeper);
  return 0;
}
