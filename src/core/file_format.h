// What makes a file one the viewer can read: a format version it was made
// for, and for a rules file, rules in it.
//
// A rules file, and the rules block a saved game carries, start with a VER#
// section:
//   0    "BIC " (original edition), "BICX" (Play the World, Conquests), or
//        "BICQ" (a Conquests save's own rules)
//   4    "VER#", an int32 record count (1), an int32 record length (720)
//   24   int32 major version: 2 to 4 for the original edition, 11 for Play
//        the World, 12 for Conquests
//   28   int32 minor version
// In a saved game this block starts at 38 + H, H being the int32 at 34 after
// "CIV3" at 0 and "BIC " at 30 (core/edition.h). A file without the section
// is read as the original edition always was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/image.h"
#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kRulesFileTag = "BIC";  // and one more letter
inline constexpr Offset kFormatVersionTagAt = 4;          // "VER#", from the block's start
inline constexpr std::string_view kFormatVersionTag = "VER#";
inline constexpr Offset kFormatMajorAt = 24;  // int32
inline constexpr Offset kFormatMinorAt = 28;  // int32

struct FormatVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  friend bool operator==(const FormatVersion&, const FormatVersion&) = default;
};

// The version of a rules file, or none when it has no VER# section.
std::optional<FormatVersion> RulesFileVersion(std::string_view image);
// The version of a saved game's rules block, or none when it has none.
std::optional<FormatVersion> SaveFileVersion(std::string_view image);
// Whether the viewer was made for files of this version's major number.
bool IsKnownFormatVersion(const FormatVersion& version);

// Fails with a failure of kind Refused, "<name> is of format version M.m,
// which this viewer cannot read: ...", for a version outside the known ones;
// `name` is the path the file was given by.
void CheckFormatVersion(const std::optional<FormatVersion>& version, std::string_view name);

// True when the rules file holds none of the four sections the viewer reads
// its tables from (BLDG, PRTO, TECH, RACE): a scenario file that holds only
// a map, an empty file.
bool HoldsNoRules(std::string_view rulesImage);
// "<name> holds no rules: ...".
Text NoRulesMessage(std::string_view name);

}  // namespace mirevane
