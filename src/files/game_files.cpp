#include "files/game_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/error.h"
#include "core/image.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace mirevane {

namespace {

constexpr std::string_view kSaveExtension = ".sav";

constexpr std::string_view kWin32ErrorStart = "Win32 Error.  Code: ";
constexpr std::string_view kWin32ErrorNumberEnd = ".\n";
constexpr std::string_view kWin32NoErrorNumber = "A Win32 API function failed";

// File times count 100-ns units from 1 January 1601; day counts are days
// from 30 December 1899.
constexpr std::int64_t kFileTimeUnitsPerSecond = 10'000'000;
constexpr std::int64_t kNanosecondsPerFileTimeUnit = 100;
constexpr std::int64_t kUnixEpochFileTime = 116'444'736'000'000'000;  // 1 January 1970
constexpr double kFileTimeUnitsPerDay = 864'000'000'000.0;
constexpr double kDaysFrom1601To1899 = 109'205.0;

// `name` matches `prefix` followed by "*.sav"; the star may stand for nothing
// but never overlaps the prefix or the extension.
bool MatchesAutosavePattern(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size() + kSaveExtension.size()) return false;
  return SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix) &&
         SameIgnoringAsciiCase(name.substr(name.size() - kSaveExtension.size()), kSaveExtension);
}

Text SystemErrorText(int code) {
#if defined(_WIN32)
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
  throw ViewerError(Win32ErrorMessage(code, code == 0 ? Text() : SystemErrorText(code)));
}

}  // namespace

Text Win32ErrorMessage(int code, std::string_view systemText) {
  if (code == 0) return Text(kWin32NoErrorNumber);
  while (!systemText.empty() && (static_cast<unsigned char>(systemText.back()) <= ' ' || systemText.back() == '.')) {
    systemText.remove_suffix(1);
  }
  return Text(kWin32ErrorStart) + std::to_string(code) + Text(kWin32ErrorNumberEnd) + Text(systemText);
}

std::int64_t FileTimeOfUnixTime(std::int64_t seconds, std::int64_t nanoseconds) {
  // Far beyond any real time, and far enough inside the 64-bit range that
  // the sum below cannot overflow.
  constexpr std::int64_t kSecondsLimit =
      (std::numeric_limits<std::int64_t>::max() - kUnixEpochFileTime) / kFileTimeUnitsPerSecond - 1;
  if (seconds > kSecondsLimit) return std::numeric_limits<std::int64_t>::max();
  if (seconds < -kSecondsLimit) return std::numeric_limits<std::int64_t>::min();
  return kUnixEpochFileTime + seconds * kFileTimeUnitsPerSecond + nanoseconds / kNanosecondsPerFileTimeUnit;
}

double DayCountOfFileTime(std::int64_t fileTime) {
  return static_cast<double>(fileTime) / kFileTimeUnitsPerDay - kDaysFrom1601To1899;
}

#if defined(_WIN32)

double CreationDayCount(const Text& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) FailWithSystemError(static_cast<int>(GetLastError()));
  FindClose(search);
  const std::uint64_t fileTime =
      (static_cast<std::uint64_t>(found.ftCreationTime.dwHighDateTime) << 32) | found.ftCreationTime.dwLowDateTime;
  return DayCountOfFileTime(static_cast<std::int64_t>(fileTime));
}

#else

double CreationDayCount(const Text& path) {
#if defined(__linux__) && defined(STATX_BTIME)
  struct statx entry {};
  errno = 0;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BTIME | STATX_MTIME, &entry) == 0) {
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

#if defined(_WIN32)

std::vector<Text> ListAutosaves(const Text& autosaveFolder) {
  std::vector<Text> names;
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((autosaveFolder + "*" + Text(kSaveExtension)).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const Text name = found.cFileName;
      // The system's pattern also matches the short names it makes up
      // ("x.savx" as X~1.SAV): only names that end in .sav count.
      if (name != "." && name != ".." && MatchesAutosavePattern(name, "")) names.push_back(name);
    } while (FindNextFileA(search, &found) != 0);
    FindClose(search);
  }
  SetErrorMode(previousMode);
  return names;
}

#else

std::vector<Text> ListAutosaves(const Text& autosaveFolder) {
  std::size_t split = autosaveFolder.size();
  while (split > 0 && !IsFolderEnd(autosaveFolder[split - 1])) --split;
  const Text folder = autosaveFolder.substr(0, split);
  const Text prefix = autosaveFolder.substr(split);

  std::vector<Text> names;
  std::error_code error;
  std::filesystem::directory_iterator entry(folder.empty() ? Text(".") : folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    Text name = entry->path().filename().string();
    if (MatchesAutosavePattern(name, prefix)) names.push_back(std::move(name));
  }
  return names;
}

#endif

std::optional<std::size_t> PickNewest(const std::vector<Text>& names,
                                      const std::function<double(const Text&)>& dayCountOf) {
  if (names.empty()) return std::nullopt;
  std::size_t best = 0;
  double bestCount = dayCountOf(names[0]);
  for (std::size_t i = 1; i < names.size(); ++i) {
    const double count = dayCountOf(names[i]);
    if (count > bestCount) {
      best = i;
      bestCount = count;
    }
  }
  return best;
}

Text NewestAutosave(const Text& autosaveFolder) {
  const std::vector<Text> names = ListAutosaves(autosaveFolder);
  const std::optional<std::size_t> newest =
      PickNewest(names, [&](const Text& name) { return CreationDayCount(autosaveFolder + name); });
  return newest ? autosaveFolder + names[*newest] : Text();
}

std::optional<Text> FindEntryIgnoringCase(const Text& folder, std::string_view name) {
  const Text exact = folder + Text(name);
  if (PathExists(exact)) return exact;
#if defined(_WIN32)
  return std::nullopt;  // the file system ignores case itself
#else
  // A folder without its closing separator runs into the name, as it would
  // for the file system.
  std::size_t split = exact.size();
  while (split > 0 && !IsFolderEnd(exact[split - 1])) --split;
  const Text listed = exact.substr(0, split);
  const std::string_view wanted = std::string_view(exact).substr(split);
  std::error_code error;
  std::filesystem::directory_iterator entry(listed.empty() ? Text(".") : listed, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const Text entryName = entry->path().filename().string();
    if (SameIgnoringAsciiCase(entryName, wanted)) return listed + entryName;
  }
  return std::nullopt;
#endif
}

std::optional<Text> LocateRulesFile(const Text& programFolder) {
  return FindEntryIgnoringCase(programFolder, kRulesFileName);
}

std::optional<Text> LocateConquestsRulesFile(const Text& programFolder) {
  if (std::optional<Text> inFolder = FindEntryIgnoringCase(programFolder, kConquestsRulesFileName)) return inFolder;
  const std::optional<Text> subfolder = FindEntryIgnoringCase(programFolder, kConquestsFolderName);
  if (!subfolder) return std::nullopt;
  return FindEntryIgnoringCase(*subfolder + kPathSeparator, kConquestsRulesFileName);
}

bool IsRulesFileName(std::string_view path) {
  const Text name = FileNamePart(path);
  return SameIgnoringAsciiCase(name, kRulesFileName) || SameIgnoringAsciiCase(name, kConquestsRulesFileName);
}

}  // namespace mirevane
