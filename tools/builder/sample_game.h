// The sample game: a small rules file and autosaves of a few civilizations,
// so that the viewer shows something out of the box.
#pragma once

#include "builder/game_builder.h"

namespace mirevane::build {

Image SampleRules();
// The sample game after `turn` turns (0, 1, 2 ...): projects advance, the
// year moves on.
Image SampleSave(int turn);
// The year of a turn, as the autosave's file name gives it ("3000 BC").
Text SampleYear(int turn);

}  // namespace mirevane::build
