// A saved game of arbitrary bytes opened under the sample game's rules file,
// then every city and every civilization picked in turn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "builder/sample_game.h"
#include "fuzz_support.h"

namespace {

using namespace mirevane;

// A viewer with the sample rules loaded, copied for every input so that no
// input sees what an earlier one left behind.
const Viewer& LoadedViewer() {
  static const Viewer viewer = [] {
    Viewer loaded(fuzz::Scratch().Prefix(), fuzz::Prompts());
    loaded.LoadRulesBytes(build::SampleRules());
    return loaded;
  }();
  return viewer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Viewer viewer = LoadedViewer();
  fuzz::ExerciseViewer(viewer, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
