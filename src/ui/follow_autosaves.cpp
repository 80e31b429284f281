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

AutosaveFollower::AutosaveFollower(Text autosaveFolder, std::function<void(const Text& path)> open, QObject* parent)
    : QObject(parent), folder_(std::move(autosaveFolder)), open_(std::move(open)) {
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(kSettleMilliseconds);
  connect(&settleTimer_, &QTimer::timeout, this, &AutosaveFollower::Settle);
}

AutosaveFollower::~AutosaveFollower() = default;

void AutosaveFollower::SetOn(bool on) {
  settleTimer_.stop();
  watcher_.reset();
  check_.reset();
  if (!on) return;
  const AutosaveSnapshot now = TakeAutosaveSnapshot(folder_);
  check_.emplace(now);
  watcher_ = std::make_unique<QFileSystemWatcher>();
  connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this, &AutosaveFollower::Changed);
  connect(watcher_.get(), &QFileSystemWatcher::fileChanged, this, &AutosaveFollower::Changed);
  WatchFiles(now);
}

void AutosaveFollower::WatchFiles(const AutosaveSnapshot& snapshot) {
  if (!watcher_) return;
  // The folder's own path as given, its separator dropped, as the watcher takes folders.
  Text folder = folder_;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  QStringList paths{SystemPath(folder)};
  for (const AutosaveStamp& stamp : snapshot) {
    if (paths.size() > kMostWatchedFiles) break;
    paths << SystemPath(folder_ + stamp.name);
  }
  const QStringList watched = watcher_->files() + watcher_->directories();
  QStringList fresh;
  for (const QString& path : paths) {
    if (!watched.contains(path)) fresh << path;
  }
  if (!fresh.isEmpty()) watcher_->addPaths(fresh);
}

void AutosaveFollower::Changed() {
  if (!check_) return;
  const AutosaveSnapshot now = TakeAutosaveSnapshot(folder_);
  WatchFiles(now);
  check_->Note(now);
  settleTimer_.start();  // half a second after the last change
}

void AutosaveFollower::Settle() {
  if (!check_) return;
  const AutosaveSnapshot now = TakeAutosaveSnapshot(folder_);
  const std::optional<Text> settled = check_->Look(now);
  WatchFiles(now);
  if (check_->Pending()) settleTimer_.start();
  if (settled) open_(folder_ + *settled);
}

}  // namespace mirevane
