/*
 * Supplies the file access behind FileSystemView: listing a folder, reading the start of a file,
 * stamping it and dating its creation. Listing and dating have separate Windows and POSIX forms,
 * chosen when compiling. Listing, reading and stamping report trouble as an empty, shortened or
 * missing result, while dating throws a ViewerError carrying the system's own message.
 */
#include "files/file_system.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/code_page.h"
#include "core/error.h"
#include "core/image.h"
#include "files/game_files.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#endif

namespace mirevane {
namespace {

Text SystemErrorText(int code) {
#if defined(_WIN32)
  // The system allocates this buffer, so it must go back through LocalFree; it stays null when no
  // message is found, and the text is then empty.
  char* buffer = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  Text text = (buffer != nullptr) ? Text(buffer, length) : Text();
  LocalFree(buffer);
  return text;
#else
  return std::strerror(code);
#endif
}

[[noreturn]] void FailWithSystemError(int code) {
  // The system says why in its own code page; the failure holds UTF-8.
  throw ViewerError(SystemTextToUtf8(Win32ErrorMessage(code, code == 0 ? Text() : SystemErrorText(code))));
}

#if defined(_WIN32)

std::vector<FolderEntry> ListFolder(const Text& folder) {
  std::vector<FolderEntry> entries;
  // "C:\Saves" becomes "C:\Saves\*"; an empty folder becomes "*", the current folder.
  const Text pattern = (folder.empty() || IsFolderEnd(folder.back()) ? folder : folder + kPathSeparator) + "*";
  // Keeps Windows from showing an error box, for instance for a drive without a disk. The mode
  // belongs to the whole process, so it is put back before returning.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const Text name = found.cFileName;
      if (name != "." && name != "..")
        entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
  }
  SetErrorMode(previousMode);
  return entries;
}

#else

std::vector<FolderEntry> ListFolder(const Text& folder) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  // With an error code given, a folder that cannot be opened yields no entries instead of an
  // exception.
  std::filesystem::directory_iterator entry(folder.empty() ? Text(".") : folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    // Kept apart from the loop's error, so an entry whose kind cannot be told is listed as no
    // folder and the listing goes on.
    std::error_code kindError;
    entries.push_back({entry->path().filename().string(), entry->is_directory(kindError)});
  }
  return entries;
}

#endif

Text ReadFilePart(const Text& file, std::size_t limit) {
  std::error_code error;
  const std::filesystem::path path(file);
  if (!std::filesystem::is_regular_file(path, error) || error) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::ifstream in(path, std::ios::binary);
  // The smaller value is taken before narrowing, so a huge file cannot wrap the buffer's size.
  Text bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after it was measured leaves the stream failed: of 100 bytes expected and
  // 60 read, 60 are kept. A failed open keeps none.
  bytes.resize(in ? bytes.size() : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::optional<FileStamp> StampOf(const Text& file) {
  std::error_code error;
  const std::filesystem::path path(file);
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
  if (error) return std::nullopt;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  // Counted from the file clock's own epoch, so it serves to compare stamps, not as a calendar
  // time.
  stamp.writeTime = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
  return stamp;
}

}  // namespace

#if defined(_WIN32)

double CreationDayCount(const Text& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) FailWithSystemError(static_cast<int>(GetLastError()));
  FindClose(search);
  // The high half is widened before the shift; a 32-bit value cannot be shifted by 32.
  const std::uint64_t fileTime =
      (static_cast<std::uint64_t>(found.ftCreationTime.dwHighDateTime) << 32) | found.ftCreationTime.dwLowDateTime;
  return DayCountOfFileTime(static_cast<std::int64_t>(fileTime));
}

#else

double CreationDayCount(const Text& path) {
#if defined(__linux__) && defined(STATX_BTIME)
  struct statx entry {};
  errno = 0;
  // A symbolic link is dated itself, not its target, as with lstat below.
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BTIME | STATX_MTIME, &entry) == 0) {
    // The mask tells whether the file system supplied a creation time; without one the last write
    // stands in.
    const struct statx_timestamp& time = (entry.stx_mask & STATX_BTIME) != 0 ? entry.stx_btime : entry.stx_mtime;
    return DayCountOfFileTime(FileTimeOfUnixTime(time.tv_sec, time.tv_nsec));
  }
  // A kernel or sandbox without statx: the plain status below.
  if (errno != ENOSYS && errno != EPERM) FailWithSystemError(errno);
#endif
  struct stat entryStatus {};
  errno = 0;
  if (lstat(path.c_str(), &entryStatus) != 0) FailWithSystemError(errno);
#if defined(__APPLE__)
  const struct timespec& time = entryStatus.st_birthtimespec;
#else
  const struct timespec& time = entryStatus.st_mtim;
#endif
  return DayCountOfFileTime(FileTimeOfUnixTime(time.tv_sec, time.tv_nsec));
}

#endif

Text AsFolder(std::string_view path) {
  Text folder(path);
  // An empty path stays empty, since a lone separator would name the root folder.
  if (!folder.empty() && folder.back() != kPathSeparator && folder.back() != '/') folder += kPathSeparator;
  return folder;
}

const FileSystemView& RealFileSystem() {
  // Built on the first call and shared by all later ones, so the reference stays valid while the
  // program runs.
  static const FileSystemView view{ListFolder, ReadFilePart, PathExists, StampOf, CreationDayCount};
  return view;
}

}  // namespace mirevane
