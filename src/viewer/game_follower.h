// Following the game: one look at the autosave folder decides whether an
// autosave the game wrote has settled and which one to open. The window's
// timer, the Windows window's timer and the command line's sleep each call
// Look; none of them keeps a settle check of its own.
#pragma once

#include <optional>

#include "core/text.h"
#include "files/autosave_watch.h"

namespace mirevane {

class GameFollower {
 public:
  // What the folder holds now counts as seen; later changes are opened.
  explicit GameFollower(Text autosaveFolder);

  // One look, kSettleMilliseconds after the last: the full path of the
  // autosave to open, once two looks in a row found the folder the same.
  std::optional<Text> Look();
  // The system told of a change: the folder as it stands is noted, and the
  // next Look must find it the same before anything is opened.
  void Note();
  // A change has been seen that has not settled yet: look again later.
  bool Pending() const { return check_.Pending(); }
  // The folder at the last look or note, whose files a watcher may watch.
  const AutosaveSnapshot& LastSeen() const { return lastSeen_; }
  const Text& Folder() const { return folder_; }

 private:
  Text folder_;
  AutosaveSnapshot lastSeen_;
  SettleCheck check_;
};

}  // namespace mirevane
