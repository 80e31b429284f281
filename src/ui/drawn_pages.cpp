#include "ui/drawn_pages.h"

#include "ui/diplomacy_page.h"
#include "ui/history_page.h"
#include "ui/map_page.h"
#include "ui/rivals_page.h"

namespace mirevane {

DrawnPage MakeDrawnPage(PageKind kind, QWidget* parent) {
  switch (kind) {
    case PageKind::Table: {
      auto* page = new RivalsPage(parent);
      return {page, [page](const PageSource& source, bool loaded) {
                if (loaded) page->Show(source.view.rivals);
              }};
    }
    case PageKind::TechnologyGrid: {
      auto* page = new TechnologiesPage(parent);
      return {page, [page](const PageSource& source, bool loaded) {
                if (loaded) page->Show(source.view.rivals);
              }};
    }
    case PageKind::Chart: {
      // The chart keeps what it shows and draws anew only what changed.
      auto* page = new HistoryPage(parent);
      return {page, [page](const PageSource& source, bool) { page->Show(source.view.history); }};
    }
    case PageKind::Map: {
      // A game's entries are made anew when it is loaded: the same entries
      // keep the view chosen.
      auto* page = new MapPage(parent);
      return {page, [page](const PageSource& source, bool) { page->Show(MapEntriesOf(source)); }};
    }
    case PageKind::Matrix: {
      // A game's entries are made anew when it is loaded: the same entries
      // keep the pair chosen.
      auto* page = new DiplomacyPage(parent);
      return {page, [page](const PageSource& source, bool) { page->Show(DiplomacyEntriesOf(source)); }};
    }
    case PageKind::None:
    case PageKind::List:
      break;
  }
  return {new QWidget(parent), [](const PageSource&, bool) {}};
}

}  // namespace mirevane
