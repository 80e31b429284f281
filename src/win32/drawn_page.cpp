/*
 * Maps a page's kind to a new window object that the caller owns. Chart, map and matrix share one
 * class and differ by the state made for their kind; only they take `reportFont`.
 */
#include "win32/drawn_page.h"

#include "win32/picture_page.h"
#include "win32/rivals_page.h"

namespace mirevane::win32 {

std::unique_ptr<DrawnPage> MakeDrawnPage(PageKind kind, HWND parent, int id, HFONT font, HFONT reportFont) {
  switch (kind) {
    case PageKind::Table:
      return std::make_unique<RivalsPage>(parent, id, font);
    case PageKind::TechnologyGrid:
      return std::make_unique<TechnologiesPage>(parent, id, font);
    case PageKind::Chart:
    case PageKind::Map:
    case PageKind::Matrix:
      return std::make_unique<PicturePage>(parent, id, font, reportFont, MakePicturePageState(kind));
    case PageKind::None:
    case PageKind::List:
      break;
  }
  return nullptr;
}

}  // namespace mirevane::win32
