// The state one viewer owns: the open saved game, the folders, the rules
// tables and the rosters of the open game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/records.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

using SlotArray = std::array<std::int32_t, kLeaderSlots>;

struct CityRosterEntry {
  Text name;                    // cityName, trimmed
  std::int32_t locationKey = 0;
};

struct ViewerState {
  Image saveImage;               // every byte of the open saved game
  Text viewerFolder;             // folder of the viewer's own program file
  Text programFolder;            // where civ3mod.bic is looked for
  Text autosaveFolder;           // searched for the newest autosave
  RulesTables rules;
  std::vector<Text> civRoster;   // civilization names in leader-slot order
  SlotArray raceOfSlot = NoRaces();  // race index of each leader slot, -1: none
  SlotArray slotOfCivEntry{};    // leader slot of each civRoster entry
  std::vector<CityRosterEntry> cityRoster;  // sorted by name once built

  static SlotArray NoRaces() {
    SlotArray slots;
    slots.fill(-1);
    return slots;
  }
};

}  // namespace mirevane
