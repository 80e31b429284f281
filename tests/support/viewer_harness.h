// A viewer whose rules are loaded from bytes at construction and whose saved
// games are opened from bytes under a name; files the viewer itself should
// find are written into its scratch folder, and every notice goes to a
// FakePrompts.
#pragma once

#include <string_view>

#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "viewer/viewer.h"

namespace mirevane::test {

class ViewerHarness {
 public:
  explicit ViewerHarness(const Image& rules);

  // Writes `bytes` as `name` in the scratch folder; gives its path.
  Text Write(std::string_view name, const Image& bytes) const;
  // Opens the saved game's bytes under `name`.
  Outcome Open(const Image& save, std::string_view name = "game.sav");

  const ViewModel& View() const { return viewer.View(); }
  const ViewerState& State() const { return viewer.State(); }

  ScratchFolder folder;
  FakePrompts prompts;
  Viewer viewer;
};

}  // namespace mirevane::test
