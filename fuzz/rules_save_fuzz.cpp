// A rules file and a saved game both of arbitrary bytes, split at a mark in
// the input: the rules loaded, the game opened, every city and civilization
// picked in turn; then the command line prints every report of the pair.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/report_cli.h"
#include "core/file_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirevane;
  const fuzz::SplitInput input = fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string rulesPath = fuzz::Scratch().Write("civ3mod.bic", input.rules);
  const std::string savePath = fuzz::Scratch().Write("game.sav", input.save);
  Viewer viewer(fuzz::Scratch().Prefix(), fuzz::Prompts());
  // A format version the viewer does not read is refused, as documented, and
  // the game is opened without rules.
  viewer.LoadRulesBytes(Image(input.rules));
  fuzz::ExerciseViewer(viewer, input.save);

  // The command line reads its files by path.
  std::ostringstream out, err;
  const int status = RunReportCli({"--rules", rulesPath, "--save", savePath, "research", "construction", "city",
                                   "units", "cities", "civs", "rules", "rivals", "technologies"},
                                  fuzz::Scratch().Prefix() + "mirevane-report", out, err);
  if (status != 0 && status != 1) fuzz::Broken("the command line ended with neither 0 nor 1");
  if (status == 1 && err.str().empty()) fuzz::Broken("a failure without a message");
  return 0;
}
