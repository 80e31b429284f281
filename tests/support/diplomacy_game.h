// A small Conquests game for the Diplomacy page, with its own rules: slot 0
// the barbarians, at war with everyone; 1 Romans, human; 2 Fran\xE7ais
// (Windows-1252); 3 Celts; 4 Gauls, who have met no one; 5 Huns, out of the
// game; 6 an empty slot marked as in the game.
//
//   Romans - Fran\xE7ais  met; peace and right of passage; the Romans have an
//                      embassy with them, not they with the Romans; the
//                      Fran\xE7ais pay the Romans 3 gold per turn
//   Romans - Celts     met; at war as the Celts' record says (the Romans'
//                      says not); the Celts keep an embargo against the Romans
//   Fran\xE7ais - Celts   met; peace and mutual protection; allied against the
//                      Romans
//   Romans - Huns      met and at war, in both records (stale: the Huns are out)
#pragma once

#include "core/image.h"

namespace mirevane::test {

Image DiplomacyGame();

}  // namespace mirevane::test
