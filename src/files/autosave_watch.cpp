/*
 * Takes name-sorted snapshots of the autosave folder and compares them, so that a new or rewritten
 * autosave is reported once, when a look finds the folder just as the look or note before it did.
 */
#include "files/autosave_watch.h"

#include <algorithm>

#include "files/game_files.h"

namespace mirevane {

AutosaveSnapshot TakeAutosaveSnapshot(const Text& autosaveFolder, const FileSystemView& files) {
  AutosaveSnapshot snapshot;
  for (Text& name : ListAutosaves(autosaveFolder, files)) {
    const std::optional<FileStamp> file = files.stamp(autosaveFolder + name);
    if (!file) continue;
    snapshot.push_back({std::move(name), file->size, file->writeTime});
  }
  // The listing has no fixed order and snapshots compare entry by entry, so without this sort an
  // unchanged folder could look changed.
  std::sort(snapshot.begin(), snapshot.end(),
            [](const AutosaveStamp& a, const AutosaveStamp& b) { return a.name < b.name; });
  return snapshot;
}

std::optional<Text> ChangedAutosave(const AutosaveSnapshot& before, const AutosaveSnapshot& after) {
  const AutosaveStamp* newest = nullptr;
  for (const AutosaveStamp& stamp : after) {
    if (std::find(before.begin(), before.end(), stamp) != before.end()) continue;
    if (newest == nullptr || stamp.writeTime > newest->writeTime) newest = &stamp;
  }
  if (newest == nullptr) return std::nullopt;
  return newest->name;
}

std::optional<Text> SettleCheck::Look(const AutosaveSnapshot& now) {
  const bool settled = now == last_;
  last_ = now;
  if (!settled) return std::nullopt;
  std::optional<Text> changed = ChangedAutosave(seen_, now);
  // Moved on even when nothing is reported, as after a deletion; otherwise Pending would stay
  // true.
  seen_ = now;
  return changed;
}

}  // namespace mirevane
