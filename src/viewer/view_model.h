// What the window shows: the heading, the active page, the two selectors,
// the entries of the reports of lines (research, construction, city info,
// units) and their lines, the history and the rivals' standing. The
// commands fill it; the window only displays it. Every text here is UTF-8,
// ready to show, but the entries: they keep the names as the game stored
// them, for the JSON document and for lines printed byte for byte.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "reports/diplomacy.h"
#include "reports/entries.h"
#include "reports/history_report.h"
#include "reports/rivals.h"
#include "reports/world_map.h"
#include "viewer/page_entries.h"

namespace mirevane {

// The page a window first shows, and the page a newly opened game turns to,
// by their names in the page registry.
inline constexpr std::string_view kFirstPage = "city";
inline constexpr std::string_view kOpenedGamePage = "research";

struct Selector {
  std::vector<Text> items;  // each up to its first NUL
  int selected = -1;        // -1: no entry selected
};

struct ViewModel {
  Text heading;                        // Label1: the saved game's file name
  Text rulesInUse;                     // which rules the open game reads: the heading's tooltip
  Text codePageInUse;                  // which code page its names are read in, and why: the same
  std::string activePage{kFirstPage};  // PageControl1: the name of the page shown
  // Saved games loaded so far. The user may turn the page at any time, so a
  // window turns to activePage only when this count has moved on.
  int loads = 0;
  Selector citySelector;    // CitySelector
  Selector civSelector;     // CivSelector
  ReportEntries entries;    // what the four lists below are made from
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
  // The entries of the pages that build their own when first asked for (the
  // Wonders, Diplomacy and Map pages); a new store for every game opened,
  // shared by the copies of this view.
  std::shared_ptr<PageEntries> pageEntries = std::make_shared<PageEntries>();
};

}  // namespace mirevane
