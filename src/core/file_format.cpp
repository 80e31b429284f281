/*
 * Reads the format version from a rules file or a saved game and turns away versions the viewer
 * was not made for. Both readers end in VersionAt and differ only in where the block starts;
 * CheckFormatVersion throws on an unknown major. The test for rules sections stands apart and
 * throws nothing itself.
 */
#include "core/file_format.h"

#include "core/code_page.h"
#include "core/edition.h"
#include "core/rules.h"

namespace mirevane {
namespace {

// The majors of the versions the viewer reads: the original edition's 2 to 4,
// Play the World's 11, Conquests' 12.
constexpr std::int32_t kKnownMajors[] = {2, 3, 4, 11, 12};
// Message text only; kKnownMajors decides, so a change to one needs the other.
constexpr std::string_view kKnownVersions =
    "it reads versions 2 to 4 (the original edition), 11 (Play the World) and 12 (Conquests)";

// The tag compared is the three letters "BIC", so "BIC ", "BICX" and "BICQ" all pass; a block cut
// off before either number gives none.
std::optional<FormatVersion> VersionAt(std::string_view image, Offset block) {
  if (!BytesAre(image, block, kRulesFileTag) || !BytesAre(image, block + kFormatVersionTagAt, kFormatVersionTag)) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> major = ReadInt32(image, block + kFormatMajorAt);
  const std::optional<std::int32_t> minor = ReadInt32(image, block + kFormatMinorAt);
  if (!major || !minor) return std::nullopt;
  return FormatVersion{*major, *minor};
}

}  // namespace

std::optional<FormatVersion> RulesFileVersion(std::string_view image) { return VersionAt(image, 0); }

std::optional<FormatVersion> SaveFileVersion(std::string_view image) {
  using namespace conquests;
  if (!BytesAre(image, 0, kSaveTag) || !BytesAre(image, kBicTagAt, kBicTag)) return std::nullopt;
  const std::optional<std::int32_t> headerLength = ReadInt32(image, kBicHeaderLengthAt);
  if (!headerLength || *headerLength < 0) return std::nullopt;
  // With H = 524 the block starts at 562 and its major number is read at 586.
  return VersionAt(image, kBicHeaderStart + *headerLength);
}

bool IsKnownFormatVersion(const FormatVersion& version) {
  for (const std::int32_t major : kKnownMajors) {
    if (version.major == major) return true;
  }
  return false;
}

void CheckFormatVersion(const std::optional<FormatVersion>& version, std::string_view name) {
  // No version is no failure: such a file passes here and is read as the original edition.
  if (!version || IsKnownFormatVersion(*version)) return;
  throw ViewerError(Failure::Of(SystemTextToUtf8(name) + " is of format version " + DecimalText(version->major) + "." +
                                    DecimalText(version->minor) +
                                    ", which this viewer cannot read: " + Text(kKnownVersions),
                                Failure::Kind::Refused));
}

bool HoldsNoRules(std::string_view rulesImage) {
  for (const std::string_view tag : {kBuildingTag, kUnitTypeTag, kTechTag, kRaceTag}) {
    // One tag found anywhere in the bytes is enough; the section behind it is not checked.
    if (FindText(rulesImage, tag, 0)) return false;
  }
  return true;
}

Text NoRulesMessage(std::string_view name) {
  return SystemTextToUtf8(name) +
         " holds no rules: none of the sections BLDG, PRTO, TECH and RACE is in it (a scenario's map alone, for "
         "example)";
}

}  // namespace mirevane
