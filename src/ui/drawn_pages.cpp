#include "ui/drawn_pages.h"

#include "ui/picture_page.h"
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
    case PageKind::Chart:
    case PageKind::Map:
    case PageKind::Matrix: {
      // The page keeps what it shows and draws anew only what changed: a
      // game's entries are made anew when it is loaded, and the same entries
      // keep the measure, the view or the pair chosen.
      auto* page = new PicturePage(MakePicturePageState(kind), parent);
      return {page, [page](const PageSource& source, bool) { page->Show(source); }};
    }
    case PageKind::None:
    case PageKind::List:
      break;
  }
  return {new QWidget(parent), [](const PageSource&, bool) {}};
}

}  // namespace mirevane
