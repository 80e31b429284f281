// Watching the autosave folder while the game plays: which autosave is new or
// rewritten, and whether the game has finished writing it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"
#include "files/file_system.h"

namespace mirevane {

// How long an autosave must keep its size and time before it is opened.
inline constexpr int kSettleMilliseconds = 500;

struct AutosaveStamp {
  Text name;
  std::int64_t size = -1;
  std::int64_t writeTime = 0;  // nanoseconds of the last write

  bool operator==(const AutosaveStamp&) const = default;
};

// The "*.sav" entries of the folder with their sizes and last-write times.
using AutosaveSnapshot = std::vector<AutosaveStamp>;

AutosaveSnapshot TakeAutosaveSnapshot(const Text& autosaveFolder, const FileSystemView& files = RealFileSystem());

// The name of the entry of `after` that is new or changed since `before`,
// the one written last when there are several; none when nothing is.
std::optional<Text> ChangedAutosave(const AutosaveSnapshot& before, const AutosaveSnapshot& after);

// Decides when a changed autosave is ready: two looks in a row, the settling
// time apart, must find the folder the same. Whatever was in the folder at
// the start counts as seen.
class SettleCheck {
 public:
  explicit SettleCheck(AutosaveSnapshot seen) : seen_(seen), last_(std::move(seen)) {}

  // One look at the folder; the name of the autosave to open when it has settled.
  std::optional<Text> Look(const AutosaveSnapshot& now);
  // The folder as a change left it, without deciding anything: the next
  // Look must find it the same.
  void Note(AutosaveSnapshot now) { last_ = std::move(now); }
  // A change has been seen that has not settled yet: look again later.
  bool Pending() const { return last_ != seen_; }

 private:
  AutosaveSnapshot seen_;  // the folder as it was when last settled
  AutosaveSnapshot last_;  // the folder at the previous look
};

}  // namespace mirevane
