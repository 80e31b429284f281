// A page of the Windows window that draws its own (a table, a grid, a chart):
// one page window of the system's own controls, which the main window
// places, shows and hides like any other page.
#pragma once

#include <windows.h>

#include <memory>

#include "viewer/layout.h"
#include "viewer/page_registry.h"
#include "viewer/view_model.h"

namespace mirevane::win32 {

class DrawnPage {
 public:
  virtual ~DrawnPage() = default;
  virtual HWND Handle() const = 0;
  virtual void Place(const Box& box) = 0;
  // Shows the open game; `loaded`: a game was loaded since the last call.
  // A page asks for entries made when first asked for only here, once it
  // has been shown.
  virtual void ShowView(const PageSource& source, bool loaded) = 0;
};

// The page window for a page of `kind` (not List), with the control
// identifier `id`, the page's `font` and the report lists' `reportFont`,
// both owned by the caller; none for a kind this window does not draw.
std::unique_ptr<DrawnPage> MakeDrawnPage(PageKind kind, HWND parent, int id, HFONT font, HFONT reportFont);

}  // namespace mirevane::win32
