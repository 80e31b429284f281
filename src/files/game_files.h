// Finding the game's files: the newest autosave and the rules file. Every
// function that looks at the file system asks the view it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "files/file_system.h"
#include "files/game_names.h"

namespace mirevane {

inline constexpr std::string_view kRulesNotFound = "CIV3MOD.BIC not found.  MIREVANE cannot continue.";

// The path of the "*.sav" entry of `autosaveFolder` with the latest creation
// time (the first listed wins a tie); empty when there is none. Fails with
// "Win32 Error.  Code: %d.\n<system text>" when a listed entry vanished.
Text NewestAutosave(const Text& autosaveFolder, const FileSystemView& files = RealFileSystem());

// The rules file `programFolder` + "civ3mod.bic" when it exists (on Linux in
// any letter case, as the game's own file system would find it); none
// otherwise, and the viewer then asks the user for it.
std::optional<Text> LocateRulesFile(const Text& programFolder, const FileSystemView& files = RealFileSystem());
// The Conquests edition's default rules: "conquests.biq" in `programFolder`,
// else in its "Conquests" subfolder, names in any letter case; none when
// there is neither.
std::optional<Text> LocateConquestsRulesFile(const Text& programFolder, const FileSystemView& files = RealFileSystem());
// True when the file part of `path` is "civ3mod.bic" or "conquests.biq" in
// any letter case: the rules files the user may choose in place of a missing one.
bool IsRulesFileName(std::string_view path);

// `folder` + `name` when an entry of that name exists; otherwise, on
// platforms whose file names count letter case, the entry of `folder` whose
// name equals `name` but for the case of ASCII letters (the first listed).
// None when there is no such entry. `folder` ends with a separator or is empty.
std::optional<Text> FindEntryIgnoringCase(const Text& folder, std::string_view name,
                                          const FileSystemView& files = RealFileSystem());

// "Saves/Auto/" below the program folder, its two names matched whatever
// their letter case where the file system counts it; as written when there
// is no such folder.
Text DefaultAutosaveFolder(const Text& programFolder, const FileSystemView& files = RealFileSystem());

// The steps of NewestAutosave, each usable alone.

// The names (without folder) of the entries that `autosaveFolder` followed by
// "*.sav" stands for: the entries of its folder part whose names begin with
// the rest of it and end in ".sav", letter case ignored, of every kind, in the
// file system's order. A missing folder gives none.
std::vector<Text> ListAutosaves(const Text& autosaveFolder, const FileSystemView& files = RealFileSystem());

// The position of the name with the greatest day count, the first listed
// winning a tie; none for an empty list. Every name is asked for its count, in
// list order, so a failing count fails the whole choice.
std::optional<std::size_t> PickNewest(const std::vector<Text>& names,
                                      const std::function<double(const Text&)>& dayCountOf);

// A file time (100-ns units since 1 January 1601, UTC) from a Unix time;
// saturated far outside the years a file system can hold.
std::int64_t FileTimeOfUnixTime(std::int64_t seconds, std::int64_t nanoseconds);
// A file time as days since 30 December 1899.
double DayCountOfFileTime(std::int64_t fileTime);

// "Win32 Error.  Code: <code>.\n<systemText>", the system text losing every
// character of code 32 or less and every full stop at its end; for code 0
// "A Win32 API function failed".
Text Win32ErrorMessage(int code, std::string_view systemText);

}  // namespace mirevane
