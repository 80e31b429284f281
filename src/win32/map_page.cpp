/*
 * Paints a computed map picture with GDI and fills the drop-down list that chooses its view. The
 * page state holds the picture and the choice; Show and ChooseView change the state first and call
 * Relayout afterwards, so that what is laid out matches the new choice. PaintPicture then draws in
 * layers, each over the one before: pixels, city marks, legend. A picture that carries a message
 * shows that text in place of the layers.
 */
#include "win32/map_page.h"

#include <algorithm>
#include <utility>

#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kHumanRingGap = 2;  // between a human city's mark and its ring
constexpr COLORREF kCityOutline = RGB(24, 24, 24);
constexpr COLORREF kHumanRing = RGB(255, 255, 255);
constexpr COLORREF kPictureText = RGB(232, 232, 232);

// Ellipse leaves out the right and bottom edges of its box, so both get one more: centre 10 and
// radius 3 give a box from 7 to 14, which covers pixels 7 to 13, the same on both sides.
void Circle(HDC dc, ChartPoint centre, int radius) {
  Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
}

// The pixels, 0xFFRRGGBB each, which are a 32-bit DIB's blue, green, red bytes
// in memory order; rows from the top.
void PaintPixels(HDC dc, const MapPicture& picture) {
  const ChartRect& image = picture.image;
  // StretchDIBits reads width times height pixels without knowing the vector's length, so a
  // picture whose count differs is not drawn. The signs are tested first because a negative size
  // would turn huge in the cast.
  if (image.width <= 0 || image.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, image.left, image.top, image.width, image.height, 0, 0, image.width, image.height,
                picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void PaintCities(HDC dc, const MapPicture& picture) {
  HPEN outline = CreatePen(PS_SOLID, 1, kCityOutline);
  HPEN ring = CreatePen(PS_SOLID, 1, kHumanRing);
  // The device context's own pen and brush are kept here and selected again before the pens are
  // deleted, since a GDI object must not be deleted while selected.
  HGDIOBJ oldPen = SelectObject(dc, outline);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const MapCityMark& city : picture.cities) {
    HBRUSH fill = CreateSolidBrush(ColourOf(city.colour));
    SelectObject(dc, outline);
    SelectObject(dc, fill);
    Circle(dc, city.centre, city.radius);
    // The stock brush frees `fill` for deletion and also leaves the ring hollow, so that it does
    // not paint over the mark.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(fill);
    if (city.human) {
      SelectObject(dc, ring);
      // A mark of radius 5 gets a ring of radius 7.
      Circle(dc, city.centre, city.radius + kHumanRingGap);
    }
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(outline);
  DeleteObject(ring);
}

void PaintLegend(HDC dc, const MapPicture& picture) {
  for (const MapLegendEntry& entry : picture.legend) {
    RECT swatch{entry.swatch.left, entry.swatch.top, entry.swatch.Right(), entry.swatch.Bottom()};
    HBRUSH brush = CreateSolidBrush(ColourOf(entry.colour));
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    DrawTextAt(dc, entry.text, Utf8Wide(entry.name));
  }
}

}  // namespace

MapPage::MapPage(HWND parent, int id, HFONT font)
    : PicturePage(parent, id, font, kMapPointerHint, PictureSelector{L"View:", 40, 200, 240}) {
  // This runs in the body because state_, a member, is built after the base class.
  FillChoices();
}

void MapPage::Show(std::shared_ptr<const MapEntries> entries) {
  // False leaves the list, its selection and the layout as they stand.
  if (!state_.Show(std::move(entries))) return;
  FillChoices();
  Relayout();
}

void MapPage::FillChoices() {
  SendMessageW(Selector(), CB_RESETCONTENT, 0, 0);
  for (const MapViewChoice& choice : state_.Choices()) {
    const std::wstring label = Utf8Wide(choice.label);
    SendMessageW(Selector(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
  }
  // Emptying the list also drops its selection, so it is set once the entries are in.
  SendMessageW(Selector(), CB_SETCURSEL, static_cast<WPARAM>(state_.Chosen()), 0);
}

int MapPage::ChosenView() const { return static_cast<int>(SendMessageW(Selector(), CB_GETCURSEL, 0, 0)); }

void MapPage::ChooseView(int index) {
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the state is told by the next call.
  SendMessageW(Selector(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  state_.Choose(index);
  Relayout();
}

// The picture, in its own coordinates from its corner.
void MapPage::PaintPicture(HDC dc) const {
  const MapPicture& picture = state_.Picture();
  SetTextColor(dc, kPictureText);
  if (!picture.message.empty()) {
    DrawTextAt(dc, picture.messageAt, Utf8Wide(picture.message));
    return;
  }
  PaintPixels(dc, picture);
  PaintCities(dc, picture);
  PaintLegend(dc, picture);
}

}  // namespace mirevane::win32
