// The rules-table build on arbitrary bytes, after the expansion every rules
// file goes through. Checks that every name is trimmed and within its field,
// and that no table holds more entries than the image has room for records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_image.h"
#include "core/rules.h"
#include "fuzz_support.h"

namespace {

using namespace mirevane;

void CheckNames(const RulesTable& table, std::int64_t width) {
  for (std::int64_t i = 0; i < table.Count(); ++i) {
    const std::string_view name = table.Name(i);
    if (static_cast<std::int64_t>(name.size()) > width) fuzz::Broken("a name longer than its field");
    if (name != TrimText(name)) fuzz::Broken("a name not trimmed");
  }
}

// Each record of a fixed-layout section takes at least its 4-byte length;
// each race takes at least the 72 bytes between its mark and its name.
void CheckCounts(const RulesTables& tables, std::size_t imageSize) {
  const auto recordRoom = static_cast<std::int64_t>(imageSize / kRecordDataOffset);
  const auto raceRoom = static_cast<std::int64_t>(imageSize / kRaceNameAfterMark) + 1;
  if (tables.buildings.Count() > recordRoom || tables.unitTypes.Count() > recordRoom ||
      tables.techs.Count() > recordRoom) {
    fuzz::Broken("more records than the image has room for");
  }
  if (tables.races.Count() > raceRoom) fuzz::Broken("more races than the image has room for");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Image image = ExpandGameImage(Image(reinterpret_cast<const char*>(data), size), "rules.bic");
  const RulesTables tables = BuildRulesTables(image);
  CheckNames(tables.buildings, kNameWidth);
  CheckNames(tables.unitTypes, kNameWidth);
  CheckNames(tables.techs, kTechNameWidth);
  CheckNames(tables.races, kNameWidth);
  CheckCounts(tables, image.size());
  return 0;
}
