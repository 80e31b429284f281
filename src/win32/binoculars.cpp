/*
 * Turns computed pixels into GDI output in two ways: set one by one on a device context, or copied
 * whole into a 32-bit bitmap that becomes an icon. The first leaves out cyan pixels, the second
 * relies on alpha.
 */
#include "win32/binoculars.h"

#include <cstring>
#include <vector>

namespace mirevane::win32 {

void DrawBinoculars(HDC dc, int left, int top) {
  const std::vector<std::uint32_t> pixels = BinocularsPixels();
  for (int y = 0; y < kBinocularsSide; ++y) {
    for (int x = 0; x < kBinocularsSide; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * kBinocularsSide + x)];
      // A COLORREF keeps red in its low byte, so the channels are taken apart and put together
      // again: 0x112233 becomes 0x332211.
      if (pixel != kBinocularsCyan)
        SetPixelV(dc, left + x, top + y, RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
    }
  }
}

HICON MakeBinocularsIcon() {
  // A 32-bit picture whose alpha tells what shows; the mask is then unused.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kBinocularsSide;
  info.bmiHeader.biHeight = -kBinocularsSide;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (colour == nullptr) return nullptr;
  // 0xAARRGGBB are a DIB's blue, green, red, alpha bytes in memory order.
  const std::vector<std::uint32_t> pixels = BinocularsPixels(kBinocularsSide, false);
  std::memcpy(bits, pixels.data(), pixels.size() * sizeof pixels[0]);
  const std::vector<std::uint8_t> zeros(kBinocularsSide * kBinocularsSide / 8, 0);
  HBITMAP mask = CreateBitmap(kBinocularsSide, kBinocularsSide, 1, 1, zeros.data());
  ICONINFO icon{};
  icon.fIcon = TRUE;
  icon.hbmColor = colour;
  icon.hbmMask = mask;
  HICON made = CreateIconIndirect(&icon);
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not an icon was
  // made; on failure the result is null.
  DeleteObject(colour);
  DeleteObject(mask);
  return made;
}

}  // namespace mirevane::win32
