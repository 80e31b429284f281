// The picture of the "Spy!" button and of the program's icon: the binoculars
// the viewer computes (viewer/binoculars.h), shown with GDI.
#pragma once

#include <windows.h>

#include "viewer/binoculars.h"

namespace mirevane::win32 {

// Draws the binoculars into the kBinocularsSide square at `left`, `top`;
// where the picture is cyan the background is left as it was.
void DrawBinoculars(HDC dc, int left, int top);

// The binoculars as an icon on a transparent background; the caller
// destroys it.
HICON MakeBinocularsIcon();

}  // namespace mirevane::win32
