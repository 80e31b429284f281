#include "files/autosave_watch.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "files/game_files.h"

namespace mirevane {

AutosaveSnapshot TakeAutosaveSnapshot(const Text& autosaveFolder) {
  AutosaveSnapshot snapshot;
  for (Text& name : ListAutosaves(autosaveFolder)) {
    std::error_code error;
    const std::filesystem::path path(autosaveFolder + name);
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) continue;
    AutosaveStamp stamp;
    stamp.size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    if (error) continue;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) continue;
    stamp.writeTime = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    stamp.name = std::move(name);
    snapshot.push_back(std::move(stamp));
  }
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
  seen_ = now;
  return changed;
}

}  // namespace mirevane
