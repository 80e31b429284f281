// Following the game: watches the autosave folder with the system's file
// watcher, in the window's own thread, and tells when a new or rewritten
// autosave has been written whole. A single-shot timer gives the game half a
// second to finish writing; nothing runs while the folder is quiet.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "core/text.h"
#include "files/autosave_watch.h"

class QFileSystemWatcher;

namespace mirevane {

class AutosaveFollower : public QObject {
  Q_OBJECT

 public:
  // `open` is called with the full path of each autosave to open.
  AutosaveFollower(Text autosaveFolder, std::function<void(const Text& path)> open, QObject* parent = nullptr);
  ~AutosaveFollower() override;

  // On: what the folder holds now counts as seen; later changes are opened.
  void SetOn(bool on);
  bool IsOn() const { return watcher_ != nullptr; }

 private:
  void Changed();
  void Settle();
  // Watches the folder and each of its autosaves, which may be rewritten in place.
  void WatchFiles(const AutosaveSnapshot& snapshot);

  Text folder_;
  std::function<void(const Text&)> open_;
  std::unique_ptr<QFileSystemWatcher> watcher_;
  std::optional<SettleCheck> check_;
  QTimer settleTimer_;
};

}  // namespace mirevane
