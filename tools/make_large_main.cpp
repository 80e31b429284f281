// Writes the large games the benchmarks read into a folder: the rules file
// civ3mod.bic and one saved game large-<N>MiB.sav for each size given.
//   mirevane-make-large FOLDER [MIB ...]     (default sizes: 1 8 64)
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "builder/file_output.h"
#include "builder/large_game.h"

namespace {

// Exit code 2 marks wrong arguments, apart from the 1 returned when the folder or a file cannot be
// written.
int Usage() {
  std::cerr << "usage: mirevane-make-large FOLDER [MIB ...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::vector<int> sizes;
  for (int a = 2; a < argc; ++a) {
    const std::string_view arg = argv[a];
    int mib = 0;
    const auto result = std::from_chars(arg.data(), arg.data() + arg.size(), mib);
    // The whole argument must be a number from 1 to 1024, so "8x", "0" and an empty text are
    // refused. This loop ends before anything is created, so a bad last size leaves no partial set
    // behind.
    if (result.ec != std::errc() || result.ptr != arg.data() + arg.size() || mib <= 0 || mib > 1024) return Usage();
    sizes.push_back(mib);
  }
  if (sizes.empty()) sizes = {1, 8, 64};

  namespace fs = std::filesystem;
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::cerr << "mirevane-make-large: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  bool ok = mirevane::build::WriteBytes(folder / "civ3mod.bic", mirevane::build::LargeRules());
  for (int mib : sizes) {
    const std::int64_t bytes = static_cast<std::int64_t>(mib) * 1024 * 1024;
    // The write stands left of && so that it runs even after an earlier failure; with ok first,
    // one failed file would skip the remaining sizes.
    ok = mirevane::build::WriteBytes(folder / ("large-" + std::to_string(mib) + "MiB.sav"),
                                     mirevane::build::LargeSave(bytes)) &&
         ok;
  }
  if (!ok) {
    std::cerr << "mirevane-make-large: cannot write into " << folder << "\n";
    return 1;
  }
  return 0;
}
