// The file system as everything in this folder sees it: one view, so that a
// search, a lookup or a settings read can also run on a made-up folder tree.
// RealFileSystem is the only place here that asks the system itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace mirevane {

struct FolderEntry {
  Text name;
  bool isFolder = false;
};

// A regular file's size and last write.
struct FileStamp {
  std::int64_t size = -1;
  std::int64_t writeTime = 0;  // nanoseconds of the last write
};

// What the code of this folder may ask of the file system. Folders are path
// prefixes that end with a separator; an empty folder is the current one.
struct FileSystemView {
  // The entries of a folder, "." and ".." left out, in the file system's
  // order; none when it cannot be listed.
  std::function<std::vector<FolderEntry>(const Text& folder)> list;
  // At most `limit` bytes of a regular file; empty for anything else or when
  // it cannot be read. Pipes and devices are never opened.
  std::function<Text(const Text& file, std::size_t limit)> read;
  // True when an entry of any kind is at `path`.
  std::function<bool(const Text& path)> exists;
  // The size and last write of the regular file at `path` (links followed);
  // none for anything else.
  std::function<std::optional<FileStamp>(const Text& path)> stamp;
  // The creation day count of the entry at `path` (CreationDayCount).
  std::function<double(const Text& path)> creationDayCount;
};

// The system's own file system.
const FileSystemView& RealFileSystem();

// `path` as a folder prefix: this platform's separator added at its end,
// unless it is empty or already ends with a slash or that separator.
Text AsFolder(std::string_view path);

// The creation day count of the entry at `path` (the entry itself, never the
// target of a link). The birth time where the file system keeps one, the
// last-write time otherwise. Fails with Win32ErrorMessage when there is no
// such entry.
double CreationDayCount(const Text& path);

}  // namespace mirevane
