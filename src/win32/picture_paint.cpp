/*
 * Measures and writes texts with GDI and splits a page's painting in two: PaintBuffered copies a
 * finished picture onto an area, and EraseAllBut fills what lies around the same area, so neither
 * overwrites the other.
 */
#include "win32/picture_paint.h"

namespace mirevane::win32 {

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void DrawTextAt(HDC dc, ChartPoint at, const std::wstring& text) {
  TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
}

void PaintBuffered(HDC dc, const RECT& area, const std::function<void(HDC)>& paint) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  paint(memory);
  BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted properly while a device context holds it, so the old one goes back
  // first.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

LRESULT EraseAllBut(HWND page, HDC dc, const RECT& area) {
  RECT client{};
  GetClientRect(page, &client);
  const int saved = SaveDC(dc);
  // Shrinks the clip so that FillRect skips the area; RestoreDC undoes it.
  ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);
  return 1;
}

}  // namespace mirevane::win32
