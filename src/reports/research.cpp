#include "core/records.h"
#include "reports/report_parts.h"
#include "reports/reports.h"

namespace mirevane {

// Working line: the civilization name padded to 40, then the technology name.
void BuildResearchReport(const ViewerState& state, Lines& researchBox) {
  researchBox.clear();
  const std::string_view image = state.saveImage;
  std::vector<Text> working;
  ScanLeads(image, [&](int slot, Offset tag) {
    if (slot == 0) return;  // leader slot 0 is never reported
    const LeadRecord lead = ReadLead(image, tag);
    if (lead.raceIndex < 0) return;
    Text line = PadRight(state.rules.races.Name(lead.raceIndex), kGroupKeyWidth);
    if (state.rules.techs.Has(lead.researchTech)) line += state.rules.techs.Name(lead.researchTech);
    working.push_back(std::move(line));
  });
  WriteGroupedReport(working, researchBox,
                     [](const Text& line) { return Text(kItemIndent) + TextFrom(line, kGroupKeyWidth + 1); });
}

}  // namespace mirevane
