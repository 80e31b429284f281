// The state one viewer owns: the open saved game, the folders, the rules
// tables and the rosters of the open game.
#pragma once

#include "core/image.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"
#include "files/game_setup.h"

namespace mirevane {

struct ViewerState {
  Image saveImage;      // every byte of the open saved game
  Text viewerFolder;    // folder of the viewer's own program file
  Text programFolder;   // where civ3mod.bic is looked for
  Text autosaveFolder;  // searched for the newest autosave
  RulesTables rules;
  CivRoster civRoster;                    // civilizations in leader-slot order
  SlotArray raceOfSlot = RaceOfSlot({});  // race index of each leader slot, -1: none
  CityRoster cityRoster;                  // sorted by name
  GameSetup setup;                        // the settings read and the game found by itself
  Text rulesFile;                         // the rules file read, when read from a path
  Text savePath;                          // path or name of the open saved game
};

}  // namespace mirevane
