/*
 * Draws the binoculars from plain GDI shapes and turns the same drawing into an icon.
 * MakeBinocularsIcon paints them on the cyan background in a memory bitmap, derives the
 * transparency mask from that colour and hands both bitmaps to Windows. A colour equal to
 * kPictureBackground must therefore not be used in the drawing, or it would become a hole in the
 * icon.
 */
#include "win32/binoculars.h"

namespace mirevane::win32 {
namespace {

constexpr COLORREF kBody = RGB(40, 40, 48);
constexpr COLORREF kRim = RGB(96, 96, 112);
constexpr COLORREF kGlass = RGB(120, 170, 230);
constexpr COLORREF kGlint = RGB(230, 240, 255);

// Runs `draw` with a brush of `colour` and a one-pixel kBody outline. The old objects are selected
// back first, since GDI objects must not be deleted while a device context holds them.
void Fill(HDC dc, COLORREF colour, const auto& draw) {
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 1, kBody);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  draw();
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

void DrawBinoculars(HDC dc, int x, int y) {
  // Eyepieces, barrels, the bridge between them, then the two front lenses.
  Fill(dc, kRim, [&] {
    RoundRect(dc, x + 6, y + 2, x + 13, y + 10, 3, 3);
    RoundRect(dc, x + 19, y + 2, x + 26, y + 10, 3, 3);
  });
  Fill(dc, kBody, [&] {
    RoundRect(dc, x + 3, y + 8, x + 15, y + 26, 5, 5);
    RoundRect(dc, x + 17, y + 8, x + 29, y + 26, 5, 5);
    // Reaches two pixels into each barrel (13 to 15 and 17 to 19), so their rounded edges leave no
    // gap.
    Rectangle(dc, x + 13, y + 11, x + 19, y + 18);
  });
  Fill(dc, kRim, [&] {
    Ellipse(dc, x + 2, y + 19, x + 16, y + 31);
    Ellipse(dc, x + 16, y + 19, x + 30, y + 31);
  });
  Fill(dc, kGlass, [&] {
    Ellipse(dc, x + 4, y + 21, x + 14, y + 29);
    Ellipse(dc, x + 18, y + 21, x + 28, y + 29);
  });
  Fill(dc, kGlint, [&] {
    Ellipse(dc, x + 6, y + 22, x + 9, y + 25);
    Ellipse(dc, x + 20, y + 22, x + 23, y + 25);
  });
}

HICON MakeBinocularsIcon() {
  HDC screen = GetDC(nullptr);
  HDC colourDc = CreateCompatibleDC(screen);
  HDC maskDc = CreateCompatibleDC(screen);
  // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  HBITMAP colour = CreateCompatibleBitmap(screen, kPictureSide, kPictureSide);
  HBITMAP mask = CreateBitmap(kPictureSide, kPictureSide, 1, 1, nullptr);
  HGDIOBJ oldColour = SelectObject(colourDc, colour);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);

  const RECT all{0, 0, kPictureSide, kPictureSide};
  HBRUSH cyan = CreateSolidBrush(kPictureBackground);
  FillRect(colourDc, &all, cyan);
  DeleteObject(cyan);
  DrawBinoculars(colourDc, 0, 0);
  // The mask: white where the picture is cyan. Then the cyan turns black in
  // the colour picture, as an icon's transparent pixels must be.
  SetBkColor(colourDc, kPictureBackground);
  // Copying colour to monochrome turns pixels of the source's background colour white and all
  // others black.
  BitBlt(maskDc, 0, 0, kPictureSide, kPictureSide, colourDc, 0, 0, SRCCOPY);
  SetBkColor(colourDc, RGB(255, 255, 255));
  SetTextColor(colourDc, RGB(0, 0, 0));
  BitBlt(colourDc, 0, 0, kPictureSide, kPictureSide, maskDc, 0, 0, 0x00220326);  // DSna: keep where the mask is 0

  SelectObject(colourDc, oldColour);
  SelectObject(maskDc, oldMask);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  // CreateIconIndirect copies both bitmaps, so they are deleted here, after being selected out
  // above.
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  DeleteDC(colourDc);
  DeleteDC(maskDc);
  ReleaseDC(nullptr, screen);
  return icon;
}

}  // namespace mirevane::win32
