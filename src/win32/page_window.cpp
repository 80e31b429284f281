/*
 * Makes and destroys the child windows that pages stand in, and wraps the Win32 calls their
 * controls, fonts and lists need. A page window starts with the default procedure and gets its
 * page pointer and its own procedure once it exists. Destroying it undoes the link first, so that
 * late messages do not reach the page object.
 */
#include "win32/page_window.h"

#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr wchar_t kPageClass[] = L"MirevanePage";

void RegisterPageClass() {
  // The class needs registering once in the process; later calls return at the flag.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW page{};
  page.lpfnWndProc = DefWindowProcW;  // each page window's own procedure is set once it exists
  page.hInstance = GetModuleHandleW(nullptr);
  page.hCursor = LoadCursor(nullptr, IDC_ARROW);
  page.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  page.lpszClassName = kPageClass;
  RegisterClassW(&page);
}

}  // namespace

HWND MakePageWindow(HWND parent, int id, void* page, WNDPROC procedure) {
  RegisterPageClass();
  // For a child window the menu argument carries the control identifier. WS_VISIBLE is left out,
  // so the window stays hidden, and of no size, until it is shown and placed.
  HWND window = CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // The pointer goes in before the procedure, because PageProcedure reads it at each message.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  return window;
}

void DestroyPageWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return;
  // With the pointer cleared, PageProcedure gives WM_DESTROY and what follows to DefWindowProcW.
  // The test above covers a window already destroyed along with its parent.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

HWND MakeControl(HWND page, const wchar_t* windowClass, DWORD style, DWORD extendedStyle, int id, HFONT font) {
  HWND control = CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void PlaceControl(HWND control, const Box& box) {
  // Drawn anew where it stands: what it showed where it stood before is no
  // picture of it now.
  SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void RedrawPage(HWND page) { RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

HFONT Styled(HFONT font, bool bold, bool italic) {
  LOGFONTW style{};
  GetObjectW(font, sizeof style, &style);
  // Weight is only raised, so a font that is bold already stays bold; italic is set or cleared
  // either way.
  if (bold) style.lfWeight = FW_BOLD;
  style.lfItalic = italic ? TRUE : FALSE;
  return CreateFontIndirectW(&style);
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  // The metrics are those of the font selected into the device context, hence the selection before
  // and the old font put back before the release.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

void ShowLines(HWND box, const Lines& lines) {
  SendMessageW(box, WM_SETREDRAW, FALSE, 0);
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  for (const Text& line : lines) {
    const std::wstring shown = Utf8Wide(line);
    SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  SendMessageW(box, WM_SETREDRAW, TRUE, 0);
  // Turning redraw on again paints nothing by itself, so the box is invalidated.
  InvalidateRect(box, nullptr, TRUE);
}

void ShowSelector(HWND selector, const Selector& model, bool refill) {
  if (refill) {
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    for (const Text& item : model.items) {
      const std::wstring shown = Utf8Wide(item);
      SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
  }
  // Set after any refill, which drops the old selection; -1 leaves nothing selected.
  SendMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(model.selected), 0);
}

}  // namespace mirevane::win32
