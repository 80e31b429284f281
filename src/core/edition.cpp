/*
 * Tells a Conquests save or rules file from an original one by its tags and version, and picks the
 * record layout and rules tables to match. DetectSaveEdition finds where the embedded rules and
 * the game data start; SaveRulesBlock cuts the rules out by those offsets, and RulesForSave builds
 * tables from them. A save that fails a check is treated as original and gets the default tables.
 */
#include "core/edition.h"

namespace mirevane {
namespace {

using namespace conquests;

// True when a rules block (or a rules file) starts "BICQ" or "BICX" followed
// by "VER#" with the Conquests major version.
bool IsConquestsRulesAt(std::string_view image, Offset block) {
  if (!BytesAre(image, block, kRulesTagQ) && !BytesAre(image, block, kRulesTagX)) return false;
  if (!BytesAre(image, block + kVersionTagAt, kVersionTag)) return false;
  // An image too short to hold the version yields an empty optional, which equals no number, so
  // the answer is false.
  return ReadInt32(image, block + kVersionMajorAt) == kVersionMajor;
}

}  // namespace

const RecordLayout& LayoutOf(Edition edition) {
  return edition == Edition::Conquests ? kConquestsLayout : kOriginalLayout;
}

SaveEdition DetectSaveEdition(std::string_view image) {
  const SaveEdition original;
  if (!BytesAre(image, 0, kSaveTag) || !BytesAre(image, kBicTagAt, kBicTag)) return original;
  // Both lengths are int32 and the sums are taken in 64 bits: no overflow.
  const std::optional<std::int32_t> headerLength = ReadInt32(image, kBicHeaderLengthAt);
  const std::optional<std::int32_t> blockLength = ReadInt32(image, kRulesBlockLengthAt);
  if (!headerLength || !blockLength || *headerLength < 0 || *blockLength < 0) return original;
  // The offsets chain: with lengths 100 and 5000, the rules start 100 bytes after kBicHeaderStart
  // and the game data 5000 bytes after that.
  const Offset rulesStart = kBicHeaderStart + *headerLength;
  const Offset gameDataStart = rulesStart + *blockLength;
  // Finding the expected tags at both computed places confirms the two lengths before the offsets
  // are handed out.
  if (!IsConquestsRulesAt(image, rulesStart) || !BytesAre(image, gameDataStart, kGameTag)) return original;
  return SaveEdition{Edition::Conquests, rulesStart, gameDataStart};
}

Edition DetectRulesEdition(std::string_view rulesImage) {
  return IsConquestsRulesAt(rulesImage, 0) ? Edition::Conquests : Edition::Original;
}

std::optional<std::string_view> SaveRulesBlock(std::string_view image, const SaveEdition& edition) {
  if (edition.kind != Edition::Conquests) return std::nullopt;
  const auto size = static_cast<Offset>(image.size());
  // The offsets are checked against this image before cutting, since substr throws when the start
  // lies past the end.
  if (edition.rulesStart < 0 || edition.rulesStart > edition.gameDataStart || edition.gameDataStart > size) {
    return std::nullopt;
  }
  const std::string_view block = image.substr(static_cast<std::size_t>(edition.rulesStart),
                                              static_cast<std::size_t>(edition.gameDataStart - edition.rulesStart));
  if (!FindText(block, kBuildingTag, 0)) return std::nullopt;
  // The block is a view into the image, so it lasts only as long as the image's bytes.
  return block;
}

RulesTables RulesForSave(std::string_view image, const SaveEdition& edition, const RulesTables& defaults) {
  const std::optional<std::string_view> block = SaveRulesBlock(image, edition);
  if (!block) return defaults;
  RulesTables tables = BuildRulesTables(*block);
  const auto hasSection = [&](std::string_view tag) { return FindText(*block, tag, 0).has_value(); };
  // A section missing from the save's rules is filled from the defaults. Buildings need no such
  // line, as SaveRulesBlock already requires their tag.
  if (!hasSection(kUnitTypeTag)) tables.unitTypes = defaults.unitTypes;
  if (!hasSection(kTechTag)) {
    // Techs and their links are replaced together, so both come from the same rules; races and
    // leaders likewise.
    tables.techs = defaults.techs;
    tables.techLinks = defaults.techLinks;
  }
  if (!hasSection(kRaceTag)) {
    tables.races = defaults.races;
    tables.leaders = defaults.leaders;
  }
  if (!hasSection(kDifficultyTag)) tables.difficulties = defaults.difficulties;
  if (!hasSection(kGovernmentTag)) tables.governments = defaults.governments;
  if (!hasSection(kEraTag)) tables.eras = defaults.eras;
  return tables;
}

}  // namespace mirevane
