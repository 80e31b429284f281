#include "core/error.h"
#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {

// Working line: the civilization name padded to 40, then the technology name.
Lines BuildResearchReport(std::string_view image, const GameRecords& records, const RulesTables& rules) {
  return BuildKeepingPart<Lines>([&](Lines& researchLines) {
    std::vector<Text> working;
    // Leader slot 0 is never reported.
    for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
      const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
      if (lead.raceIndex < 0) continue;
      Text line = PadRight(rules.races.Name(lead.raceIndex), kGroupKeyWidth);
      if (rules.techs.Has(lead.researchTech)) line += rules.techs.Name(lead.researchTech);
      working.push_back(std::move(line));
    }
    WriteGroupedReport(working, researchLines,
                       [](const Text& line) { return Text(kItemIndent) + TextFrom(line, kGroupKeyWidth + 1); });
  });
}

}  // namespace mirevane
