// The report pages as both windows build them, in their order from the left:
// each page's tab, what it shows of the view model, and the selector above
// it with the command a pick in it runs. A window makes one page per entry,
// and draws a page anew only when the presenter says its content changed.
#pragma once

#include <iterator>
#include <string_view>
#include <vector>

#include "viewer/view_model.h"
#include "viewer/viewer.h"

namespace mirevane {

// Whether a page shows something else in `next` than in `shown`.
using ContentChanged = bool (*)(const ViewModel& shown, const ViewModel& next);

template <Lines ViewModel::*lines>
bool LinesChanged(const ViewModel& shown, const ViewModel& next) {
  return shown.*lines != next.*lines;
}

struct PageInfo {
  ReportTab tab;
  std::string_view caption;         // the tab's text
  std::string_view name;            // the page's component name
  std::string_view boxName;         // its report list's component name
  Lines ViewModel::*lines;          // what its report list shows; none for a page that draws its own
  ContentChanged contentChanged;    // whether the page must be drawn anew
  Selector ViewModel::*selector;    // the selector above the list; none: the list fills the page
  std::string_view selectorName;    // the selector's component name
  void (Viewer::*pick)(int index);  // the command a pick in the selector runs
};

inline constexpr PageInfo kPages[] = {
    {ReportTab::Research,
     "Research",
     "TS1",
     "ResearchBox",
     &ViewModel::researchLines,
     LinesChanged<&ViewModel::researchLines>,
     nullptr,
     {},
     nullptr},
    {ReportTab::Construction,
     "Construction",
     "TS2",
     "CityBuildBox",
     &ViewModel::constructionLines,
     LinesChanged<&ViewModel::constructionLines>,
     nullptr,
     {},
     nullptr},
    {ReportTab::CityInfo, "City Info", "TS3", "CityInfoBox", &ViewModel::cityInfoLines,
     LinesChanged<&ViewModel::cityInfoLines>, &ViewModel::citySelector, "CitySelector", &Viewer::SelectCity},
    {ReportTab::Units, "Units", "TS4", "WalkBox", &ViewModel::unitsLines, LinesChanged<&ViewModel::unitsLines>,
     &ViewModel::civSelector, "CivSelector", &Viewer::SelectCivilization},
};
inline constexpr int kPageCount = static_cast<int>(std::size(kPages));

// The pages that draw their own (a table, a chart), after the pages of
// lines: each face makes its own widget for them, drawn anew when a game
// is loaded.
struct DrawnPageInfo {
  ReportTab tab;
  std::string_view caption;  // the tab's text
};
inline constexpr DrawnPageInfo kDrawnPages[] = {
    {ReportTab::Rivals, "Rivals"},
    {ReportTab::Technologies, "Technologies"},
    {ReportTab::History, "History"},
};
constexpr bool DrawnPagesFollowThePagesOfLines() {
  for (std::size_t i = 0; i < std::size(kDrawnPages); ++i) {
    if (PageIndex(kDrawnPages[i].tab) != kPageCount + static_cast<int>(i)) return false;
  }
  return kPageCount + static_cast<int>(std::size(kDrawnPages)) == kTabCount;
}
static_assert(DrawnPagesFollowThePagesOfLines(), "every tab is a page of lines or a drawn page, in the tabs' order");

// Every page's tab text, from the left.
inline std::vector<std::string_view> TabCaptions() {
  std::vector<std::string_view> captions;
  for (const PageInfo& page : kPages) captions.push_back(page.caption);
  for (const DrawnPageInfo& page : kDrawnPages) captions.push_back(page.caption);
  return captions;
}

}  // namespace mirevane
