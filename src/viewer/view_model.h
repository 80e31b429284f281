// What the window shows: the heading, the active tab, the two selectors and
// the four report lists. The commands fill it; the window only displays it.
#pragma once

#include <vector>

#include "core/text.h"
#include "reports/rivals.h"

namespace mirevane {

// The report pages, in their order from the left.
enum class ReportTab { Research, Construction, CityInfo, Units, Rivals, Technologies };

// The place of a page from the left (0 to 5), and the page at a place; a
// place outside them is City Info, the page a window first shows.
inline int PageIndex(ReportTab tab) { return static_cast<int>(tab); }
inline ReportTab TabAtPage(int page) {
  return page >= 0 && page <= PageIndex(ReportTab::Technologies) ? static_cast<ReportTab>(page) : ReportTab::CityInfo;
}

struct Selector {
  std::vector<Text> items;  // each held only up to its first NUL
  int selected = -1;        // -1: no entry selected
};

struct ViewModel {
  Text heading;                               // Label1
  Text rulesInUse;                            // which rules the open game reads: the heading's tooltip
  ReportTab activeTab = ReportTab::CityInfo;  // PageControl1
  // Saved games loaded so far. The user may turn the page at any time, so a
  // window turns to activeTab only when this count has moved on.
  int loads = 0;
  Selector citySelector;    // CitySelector
  Selector civSelector;     // CivSelector
  Lines researchLines;      // ResearchBox
  Lines constructionLines;  // CityBuildBox
  Lines cityInfoLines;      // CityInfoBox
  Lines unitsLines;         // WalkBox
  RivalsData rivals;        // the Rivals and Technologies pages
};

}  // namespace mirevane
