// A viewer over game files written into a scratch folder: the rules file is
// written and loaded at construction, saved games are written and opened by
// name, and every notice goes to a FakePrompts.
#pragma once

#include <string_view>

#include "core/viewer.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"

namespace mirevane::test {

class ViewerHarness {
 public:
  explicit ViewerHarness(const Image& rules);

  // Writes `bytes` as `name` in the scratch folder; gives its path.
  Text Write(std::string_view name, const Image& bytes) const;
  // Writes the saved game as `name` and opens it (a failure propagates).
  void Open(const Image& save, std::string_view name = "game.sav");

  const ViewModel& View() const { return viewer.View(); }
  const ViewerState& State() const { return viewer.State(); }

  ScratchFolder folder;
  FakePrompts prompts;
  Viewer viewer;
};

}  // namespace mirevane::test
