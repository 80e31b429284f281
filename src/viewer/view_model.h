// What the window shows: the heading, the active tab, the two selectors, the
// entries of the four reports and their lines. The commands fill it; the
// window only displays it. Every text here is UTF-8, ready to show, but the
// entries: they keep the names as the game stored them, for the JSON
// document and for lines printed byte for byte.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "reports/entries.h"
#include "reports/history_report.h"
#include "reports/rivals.h"

namespace mirevane {

// The report pages, in their order from the left.
enum class ReportTab { Research, Construction, CityInfo, Units, Rivals, Technologies, History };

// The place of a page from the left (0 to 6), and the page at a place; a
// place outside them is City Info, the page a window first shows.
constexpr int PageIndex(ReportTab tab) { return static_cast<int>(tab); }
inline ReportTab TabAtPage(int page) {
  return page >= 0 && page <= PageIndex(ReportTab::History) ? static_cast<ReportTab>(page) : ReportTab::CityInfo;
}

// Every page has a tab; History is the last.
inline constexpr int kTabCount = PageIndex(ReportTab::History) + 1;

struct Selector {
  std::vector<Text> items;  // each up to its first NUL
  int selected = -1;        // -1: no entry selected
};

struct ViewModel {
  Text heading;                               // Label1: the saved game's file name
  Text rulesInUse;                            // which rules the open game reads: the heading's tooltip
  Text codePageInUse;                         // which code page its names are read in, and why: the same
  ReportTab activeTab = ReportTab::CityInfo;  // PageControl1
  // Saved games loaded so far. The user may turn the page at any time, so a
  // window turns to activeTab only when this count has moved on.
  int loads = 0;
  Selector citySelector;    // CitySelector
  Selector civSelector;     // CivSelector
  ReportEntries entries;    // what the four lists below show
  Lines researchLines;      // ResearchBox
  Lines constructionLines;  // CityBuildBox
  Lines cityInfoLines;      // CityInfoBox
  Lines unitsLines;         // WalkBox
  // The save's record of every turn (History page); none for an edition
  // that keeps none the viewer reads.
  std::optional<HistoryEntries> history;
  // Every civilization's standing and the technologies it knows (the
  // rivals and technologies reports).
  RivalsData rivals;
};

}  // namespace mirevane
