// A rules file and a saved game both of arbitrary bytes, split at a mark in
// the input: the rules loaded, the game opened, every city and civilization
// picked in turn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirevane;
  const fuzz::SplitInput input = fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size));
  Viewer viewer(fuzz::Scratch().Prefix(), fuzz::Prompts());
  try {
    viewer.LoadRules(fuzz::Scratch().Write("civ3mod.bic", input.rules));
  } catch (const ViewerError&) {
    fuzz::Broken("a rules file in scratch storage could not be read");
  }
  fuzz::ExerciseViewer(viewer, fuzz::Scratch().Write("game.sav", input.save));
  return 0;
}
