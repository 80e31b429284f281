#include "core/game_code_page.h"

#include "core/code_page_detection.h"
#include "core/edition.h"

namespace mirevane {
namespace {

void AddNames(CodePageEvidence& evidence, const RulesTable& table) {
  for (std::int64_t i = 0; i < table.Count(); ++i) evidence.Add(table.Name(i));
}

}  // namespace

std::string_view DetectGameCodePage(std::string_view image, const GameRecords& records, const RulesTables& rules) {
  CodePageEvidence evidence;
  // A city's name field as stored, without a copy: the bytes up to its
  // first NUL are judged, and blanks around it cost nothing.
  const RecordLayout& layout = LayoutOf(records.edition.kind);
  const auto size = static_cast<Offset>(image.size());
  for (const Offset tag : records.cityTags) {
    const Offset at = tag + layout.cityName;
    if (at < 0 || at >= size) continue;
    evidence.Add(image.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(layout.cityNameWidth)));
  }
  for (const RulesTable* table : {&rules.races, &rules.leaders, &rules.buildings, &rules.unitTypes, &rules.techs,
                                  &rules.governments, &rules.eras, &rules.difficulties}) {
    AddNames(evidence, *table);
  }
  return evidence.Best();
}

}  // namespace mirevane
