// The picture of the "Spy!" button and of the program's icon: a pair of
// binoculars, drawn with GDI.
#pragma once

#include <windows.h>

namespace mirevane::win32 {

inline constexpr int kPictureSide = 32;
// The background that stands for transparent: cyan.
inline constexpr COLORREF kPictureBackground = RGB(0, 255, 255);

// Draws the binoculars into the 32 x 32 square at `left`, `top`; the
// background is left as it was.
void DrawBinoculars(HDC dc, int left, int top);

// The binoculars as an icon, cyan transparent; the caller destroys it.
HICON MakeBinocularsIcon();

}  // namespace mirevane::win32
