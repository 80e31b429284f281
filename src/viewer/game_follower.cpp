/*
 * Takes a new autosave snapshot for each look or note and passes it to one settle check, whose
 * answer is joined to the folder.
 */
#include "viewer/game_follower.h"

namespace mirevane {

// The initializers build on each other, so the members' declaration order matters.
GameFollower::GameFollower(Text autosaveFolder)
    : folder_(std::move(autosaveFolder)), lastSeen_(TakeAutosaveSnapshot(folder_)), check_(lastSeen_) {}

std::optional<Text> GameFollower::Look() {
  lastSeen_ = TakeAutosaveSnapshot(folder_);
  const std::optional<Text> settled = check_.Look(lastSeen_);
  if (!settled) return std::nullopt;
  return folder_ + *settled;
}

void GameFollower::Note() {
  lastSeen_ = TakeAutosaveSnapshot(folder_);
  check_.Note(lastSeen_);
}

}  // namespace mirevane
