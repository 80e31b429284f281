// The viewer the whole-game targets start from: the sample rules file
// loaded, copied for every input so that no input sees what an earlier one
// left behind.
#pragma once

#include "builder/sample_game.h"
#include "fuzz_support.h"

namespace mirevane::fuzz {

inline const Viewer& SampleRulesViewer() {
  static const Viewer viewer = [] {
    Viewer loaded(Scratch().Prefix(), Prompts());
    loaded.LoadRulesBytes(build::SampleRules());
    return loaded;
  }();
  return viewer;
}

}  // namespace mirevane::fuzz
