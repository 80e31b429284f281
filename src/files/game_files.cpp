/*
 * Holds the rules for names, times and error texts: which names count as autosaves or rules files,
 * how a system time becomes a day count, and how a system error is worded. The disk is reached
 * through the FileSystemView passed in. Path lookups go through FindEntryIgnoringCase, which tries
 * the exact spelling before any other letter case. Autosaves are first listed by name, then ranked
 * by creation time.
 */
#include "files/game_files.h"

#include <limits>

namespace mirevane {

namespace {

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
  // The two parts must fit side by side: the prefix a.s does not match a.sav, although that name
  // starts and ends as asked, while the prefix auto does match auto.sav.
  if (name.size() < prefix.size() + kSaveExtension.size()) return false;
  return SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix) &&
         SameIgnoringAsciiCase(name.substr(name.size() - kSaveExtension.size()), kSaveExtension);
}

// Where the folder part of a path ends: after its last separator, as the
// file system splits it.
std::size_t FolderPartLength(std::string_view path) {
  std::size_t split = path.size();
  while (split > 0 && !IsFolderEnd(path[split - 1])) --split;
  return split;
}

}  // namespace

Text Win32ErrorMessage(int code, std::string_view systemText) {
  if (code == 0) return Text(kWin32NoErrorNumber);
  // Trims the line end and full stop that system texts bring, so "Access is denied." loses its
  // dot. The cast keeps bytes above 127, negative in a signed char, from being taken for blanks.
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
  // Times out of range are clamped, so they still compare as latest or earliest.
  if (seconds > kSecondsLimit) return std::numeric_limits<std::int64_t>::max();
  if (seconds < -kSecondsLimit) return std::numeric_limits<std::int64_t>::min();
  return kUnixEpochFileTime + seconds * kFileTimeUnitsPerSecond + nanoseconds / kNanosecondsPerFileTimeUnit;
}

double DayCountOfFileTime(std::int64_t fileTime) {
  // Unix time 0 arrives as 116'444'736'000'000'000 units, which is 134,774 days; less 109,205 that
  // gives 25,569 for 1 January 1970. The fraction is the time of day.
  return static_cast<double>(fileTime) / kFileTimeUnitsPerDay - kDaysFrom1601To1899;
}

std::vector<Text> ListAutosaves(const Text& autosaveFolder, const FileSystemView& files) {
  const std::size_t split = FolderPartLength(autosaveFolder);
  // Saves/Auto/ leaves an empty prefix, which lets any .sav name through; Saves/Au lists Saves/
  // and takes the .sav names that begin with Au.
  const std::string_view prefix = std::string_view(autosaveFolder).substr(split);
  std::vector<Text> names;
  for (FolderEntry& entry : files.list(autosaveFolder.substr(0, split))) {
    if (MatchesAutosavePattern(entry.name, prefix)) names.push_back(std::move(entry.name));
  }
  return names;
}

std::optional<std::size_t> PickNewest(const std::vector<Text>& names,
                                      const std::function<double(const Text&)>& dayCountOf) {
  if (names.empty()) return std::nullopt;
  std::size_t best = 0;
  double bestCount = dayCountOf(names[0]);
  for (std::size_t i = 1; i < names.size(); ++i) {
    const double count = dayCountOf(names[i]);
    // Strictly greater, so among equal counts the name listed first wins.
    if (count > bestCount) {
      best = i;
      bestCount = count;
    }
  }
  return best;
}

Text NewestAutosave(const Text& autosaveFolder, const FileSystemView& files) {
  const std::vector<Text> names = ListAutosaves(autosaveFolder, files);
  // The real view's creationDayCount throws when a file has gone since the listing, and that
  // passes on to the caller.
  const std::optional<std::size_t> newest =
      PickNewest(names, [&](const Text& name) { return files.creationDayCount(autosaveFolder + name); });
  return newest ? autosaveFolder + names[*newest] : Text();
}

std::optional<Text> FindEntryIgnoringCase(const Text& folder, std::string_view name, const FileSystemView& files) {
  // The exact spelling wins where a folder holds several; the listing below takes the first that
  // fits.
  const Text exact = folder + Text(name);
  if (files.exists(exact)) return exact;
#if defined(_WIN32)
  return std::nullopt;  // the file system ignores case itself
#else
  // A folder without its closing separator runs into the name, as it would
  // for the file system.
  const std::size_t split = FolderPartLength(exact);
  const Text listed = exact.substr(0, split);
  const std::string_view wanted = std::string_view(exact).substr(split);
  for (const FolderEntry& entry : files.list(listed)) {
    if (SameIgnoringAsciiCase(entry.name, wanted)) return listed + entry.name;
  }
  return std::nullopt;
#endif
}

std::optional<Text> LocateRulesFile(const Text& programFolder, const FileSystemView& files) {
  return FindEntryIgnoringCase(programFolder, kRulesFileName, files);
}

std::optional<Text> LocateConquestsRulesFile(const Text& programFolder, const FileSystemView& files) {
  // Tried first because the folder given may itself hold the file; the Conquests subfolder comes
  // second.
  if (std::optional<Text> inFolder = FindEntryIgnoringCase(programFolder, kConquestsRulesFileName, files)) {
    return inFolder;
  }
  const std::optional<Text> subfolder = FindEntryIgnoringCase(programFolder, kConquestsFolderName, files);
  if (!subfolder) return std::nullopt;
  return FindEntryIgnoringCase(AsFolder(*subfolder), kConquestsRulesFileName, files);
}

bool IsRulesFileName(std::string_view path) {
  const Text name = FileNamePart(path);
  return SameIgnoringAsciiCase(name, kRulesFileName) || SameIgnoringAsciiCase(name, kConquestsRulesFileName);
}

Text DefaultAutosaveFolder(const Text& programFolder, const FileSystemView& files) {
  const Text written = AsFolder(AsFolder(programFolder + Text(kSavesFolderName)) + Text(kAutoFolderName));
  if (files.exists(written)) return written;
  // Saves and Auto are matched one level at a time, since each may be spelled differently. Where
  // either is absent the usual spelling is returned, even though no such folder was found.
  const std::optional<Text> saves = FindEntryIgnoringCase(programFolder, kSavesFolderName, files);
  if (!saves) return written;
  const std::optional<Text> autosaves = FindEntryIgnoringCase(AsFolder(*saves), kAutoFolderName, files);
  return autosaves ? AsFolder(*autosaves) : written;
}

}  // namespace mirevane
