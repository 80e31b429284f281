// What the pages that paint the viewer's geometry with GDI share: its
// colours, rectangles and texts as GDI takes them, and painting in memory
// first so that a page does not flicker as the window is resized.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "viewer/history_chart.h"

namespace mirevane::win32 {

inline COLORREF ColourOf(ChartColour colour) { return RGB(colour.red, colour.green, colour.blue); }
inline RECT RectOf(const ChartRect& box) { return RECT{box.left, box.top, box.Right(), box.Bottom()}; }
int TextWidth(HDC dc, const std::wstring& text);
void DrawTextAt(HDC dc, ChartPoint at, const std::wstring& text);

// Paints `area` of `dc` by `paint`, which draws in a memory picture of the
// area's size from its own origin, then shows it at once.
void PaintBuffered(HDC dc, const RECT& area, const std::function<void(HDC)>& paint);
// WM_ERASEBKGND of a page whose `area` its painting covers whole: the rest of
// the page in the dialog colour. Returns what the message returns.
LRESULT EraseAllBut(HWND page, HDC dc, const RECT& area);

}  // namespace mirevane::win32
