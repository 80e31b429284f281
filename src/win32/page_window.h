// The child window a drawn page (Rivals, Technologies, History, Map,
// Diplomacy) stands in: it holds the page's controls and hands its messages
// to the page object; and what the pages' controls share.
#pragma once

#include <windows.h>

#include "core/text.h"
#include "viewer/layout.h"
#include "viewer/view_model.h"

namespace mirevane::win32 {

// A page window of control identifier `id` whose messages go to
// `procedure`, which finds `page` in the window's GWLP_USERDATA.
HWND MakePageWindow(HWND parent, int id, void* page, WNDPROC procedure);

// The procedure of a page window whose messages go to its page object's
// OnMessage (DefWindowProcW once the page has gone).
template <typename Page>
LRESULT CALLBACK PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<Page*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return page == nullptr ? DefWindowProcW(window, message, wParam, lParam) : page->OnMessage(message, wParam, lParam);
}
template <typename Page>
HWND MakePageWindow(HWND parent, int id, Page* page) {
  return MakePageWindow(parent, id, page, &PageProcedure<Page>);
}
// Takes the page's messages away from the page object before it goes.
void DestroyPageWindow(HWND window);

// A control on a page: its class, styles beyond WS_CHILD | WS_VISIBLE, its
// identifier on the page and its font.
HWND MakeControl(HWND page, const wchar_t* windowClass, DWORD style, DWORD extendedStyle, int id, HFONT font);
void PlaceControl(HWND control, const Box& box);
// Draws the page and all its controls anew, after they have moved.
void RedrawPage(HWND page);

// `font` in bold or italic, a new font the caller deletes.
HFONT Styled(HFONT font, bool bold, bool italic);
// How tall a line of `font` is in `window`.
int LineHeight(HWND window, HFONT font);
// A list box's entries: `lines`, one an entry, drawn once they are all in.
void ShowLines(HWND box, const Lines& lines);
// A drop-down list's entries (when `refill`) and selection, set by messages
// that send no change notification, so that nothing counts as the user's
// pick.
void ShowSelector(HWND selector, const Selector& model, bool refill);

}  // namespace mirevane::win32
