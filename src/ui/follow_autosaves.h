// Following the game in the window: the system's file watcher tells of
// changes in the autosave folder, in the window's own thread, and a
// single-shot timer gives the game half a second to finish writing before
// the presenter's step looks again; nothing runs while the folder is quiet.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "viewer/presenter.h"

class QFileSystemWatcher;

namespace mirevane {

class AutosaveFollower : public QObject {
  Q_OBJECT

 public:
  // `step` runs one step of following (Presenter::FollowStep) and shows it.
  AutosaveFollower(Presenter& presenter, std::function<void()> step, QObject* parent = nullptr);
  ~AutosaveFollower() override;

  // On: what the folder holds now counts as seen; later changes are opened.
  void SetOn(bool on);

 private:
  void Changed();
  void Settle();
  // Watches the folder and each of its autosaves, which may be rewritten in place.
  void WatchFiles();

  Presenter& presenter_;
  std::function<void()> step_;
  std::unique_ptr<QFileSystemWatcher> watcher_;
  QTimer settleTimer_;
};

}  // namespace mirevane
