#include "ui/follow_autosaves.h"

#include <QFileSystemWatcher>

namespace mirevane {
namespace {

// A folder of a great many autosaves is watched as a folder only; a rewrite
// in place then shows at the next new file.
constexpr int kMostWatchedFiles = 256;

QString SystemPath(const Text& path) {
  return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

AutosaveFollower::AutosaveFollower(Presenter& presenter, std::function<void()> step, QObject* parent)
    : QObject(parent), presenter_(presenter), step_(std::move(step)) {
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(kSettleMilliseconds);
  connect(&settleTimer_, &QTimer::timeout, this, &AutosaveFollower::Settle);
}

AutosaveFollower::~AutosaveFollower() = default;

void AutosaveFollower::SetOn(bool on) {
  settleTimer_.stop();
  watcher_.reset();
  presenter_.SetFollowing(on);
  if (!on) return;
  watcher_ = std::make_unique<QFileSystemWatcher>();
  connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, &AutosaveFollower::Changed);
  connect(watcher_.get(), &QFileSystemWatcher::fileChanged, this, &AutosaveFollower::Changed);
  WatchFiles();
}

void AutosaveFollower::WatchFiles() {
  const GameFollower* follower = presenter_.Follower();
  if (!watcher_ || follower == nullptr) return;
  // The folder's own path as given, its separator dropped, as the watcher takes folders.
  Text folder = follower->Folder();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  QStringList paths{SystemPath(folder)};
  for (const AutosaveStamp& stamp : follower->LastSeen()) {
    if (paths.size() > kMostWatchedFiles) break;
    paths << SystemPath(follower->Folder() + stamp.name);
  }
  const QStringList watched = watcher_->files() + watcher_->directories();
  QStringList fresh;
  for (const QString& path : paths) {
    if (!watched.contains(path)) fresh << path;
  }
  if (!fresh.isEmpty()) watcher_->addPaths(fresh);
}

void AutosaveFollower::Changed() {
  if (!presenter_.Following()) return;
  presenter_.NoteAutosaveChange();
  WatchFiles();
  settleTimer_.start();  // half a second after the last change
}

void AutosaveFollower::Settle() {
  if (!presenter_.Following()) return;
  step_();
  WatchFiles();
  if (presenter_.Follower() != nullptr && presenter_.Follower()->Pending()) settleTimer_.start();
}

}  // namespace mirevane
