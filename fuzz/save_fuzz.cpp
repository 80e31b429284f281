// A saved game of arbitrary bytes opened under the sample game's rules file,
// then every city and every civilization picked in turn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sample_rules_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirevane;
  Viewer viewer = fuzz::SampleRulesViewer();
  fuzz::ExerciseViewer(viewer, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
