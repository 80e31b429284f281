/*
 * Turns the leaders of a saved game into one research entry each, then prints the entries under a
 * header per civilization. Both steps use ResearchWorkingLine, the builder to sort and
 * ResearchLines to group and to cut out the item text, so a change to its layout touches both.
 */
#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

// The civilization name padded to 40, then the technology name.
Text ResearchWorkingLine(const ResearchEntry& entry) {
  Text line = PadRight(entry.civilization, kGroupKeyWidth);
  if (entry.technology) line += *entry.technology;
  return line;
}

}  // namespace

Partial<ResearchEntries> BuildResearchEntries(std::string_view image, const GameRecords& records,
                                              const RulesTables& rules, const CodePage& codePage) {
  return BuildPartial<ResearchEntries>([&](ResearchEntries& sorted) {
    // Collected apart from `sorted`, which is assigned only once every leader has been read and
    // ordered.
    ResearchEntries entries;
    // Leader slot 0 is never reported.
    for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
      const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
      if (lead.raceIndex < 0) continue;
      ResearchEntry entry;
      entry.civilization = rules.races.Name(lead.raceIndex);
      // An index outside the rules leaves `technology` empty, and the working line then ends after
      // the padded name.
      if (rules.techs.Has(lead.researchTech)) entry.technology = Text(rules.techs.Name(lead.researchTech));
      entries.push_back(std::move(entry));
    }
    sorted = InWorkingLineOrder(std::move(entries), ResearchWorkingLine, codePage);
  });
}

Lines ResearchLines(const ResearchEntries& entries, const CodePage& codePage) {
  return GroupedLines(
      entries, ResearchWorkingLine,
      [](const Text& line) { return Text(kItemIndent) + TextFrom(line, kGroupKeyWidth + 1); }, codePage);
}

}  // namespace mirevane
