/*
 * Lays out and paints the world map page, working out the picture once in Relayout and then only
 * drawing or searching that stored picture. A new map refills the drop-down list, and a new map,
 * size or choice leads to Relayout, which places the controls, has DrawMap compute the picture for
 * the space left and marks that area for painting. WM_PAINT then draws the stored picture through
 * a memory bitmap, and pointer moves look up cities in the same picture. Page coordinates and
 * picture coordinates differ by PictureOrigin, so painting and pointer lookup must both start from
 * MapArea.
 */
#include "win32/map_page.h"

#include <algorithm>

#include "win32/page_window.h"
#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kCaptionId = 1;
constexpr int kViewSelectorId = 2;
constexpr int kPointerLineId = 3;
constexpr int kMargin = 4;
constexpr int kCaptionWidth = 40;
constexpr int kSelectorWidth = 200;
constexpr int kSelectorHeight = 23;
// The height given to a drop-down combo box takes in its opened list, so this is far more than the
// 23 pixels the layout allows for the closed box.
constexpr int kSelectorListHeight = 240;
constexpr int kHumanRingGap = 2;  // between a human city's mark and its ring
constexpr COLORREF kCityOutline = RGB(24, 24, 24);
constexpr COLORREF kHumanRing = RGB(255, 255, 255);
constexpr COLORREF kPictureText = RGB(232, 232, 232);

// Ellipse leaves out the right and bottom edges of its rectangle, hence the extra 1: centre 10 and
// radius 3 give 7 to 14, which covers pixels 7 to 13, evenly about the centre.
void Circle(HDC dc, ChartPoint centre, int radius) {
  Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
}

// The pixels, 0xFFRRGGBB each, which are a 32-bit DIB's blue, green, red bytes
// in memory order; rows from the top.
void PaintPixels(HDC dc, const MapPicture& picture) {
  const ChartRect& image = picture.image;
  // StretchDIBits reads width times height pixels from the buffer without knowing its length, so a
  // picture whose buffer does not match its size is not drawn.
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
  HGDIOBJ oldPen = SelectObject(dc, outline);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const MapCityMark& city : picture.cities) {
    HBRUSH fill = CreateSolidBrush(ColourOf(city.colour));
    // The pen is chosen again for each city, since a human city before this one leaves the ring
    // pen selected.
    SelectObject(dc, outline);
    SelectObject(dc, fill);
    Circle(dc, city.centre, city.radius);
    // Takes the fill out of the DC before it is deleted, as GDI must not delete a selected brush,
    // and leaves the ring hollow so that it does not cover the mark. A mark of radius 4 gets a
    // ring of radius 6.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(fill);
    if (city.human) {
      SelectObject(dc, ring);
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

// The controls are children of the page window, so it is made first and takes them with it when
// destroyed. The font stays the caller's and is not deleted here.
MapPage::MapPage(HWND parent, int id, HFONT font) : font_(font) {
  window_ = MakePageWindow(parent, id, this);
  caption_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_CENTERIMAGE, 0, kCaptionId, font_);
  SetWindowTextW(caption_, L"View:");
  selector_ = MakeControl(window_, L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, kViewSelectorId, font_);
  pointerLine_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kPointerLineId, font_);
  SetWindowTextW(pointerLine_, Utf8Wide(Text(kMapPointerHint)).c_str());
}

MapPage::~MapPage() { DestroyPageWindow(window_); }

void MapPage::Place(const Box& box) {
  SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  // WM_SIZE comes only when the size changes, so the layout is also brought up to date here.
  Relayout();
}

void MapPage::ShowView(const ViewModel& view, bool loaded) {
  // Compares the pointers, not the maps' contents: the same shared map keeps the user's choice,
  // while a load starts the list afresh even if the pointer is the same.
  if (!loaded && view.map == map_) return;
  map_ = view.map;
  FillChoices();
  Relayout();
}

// The list is not sorted by the control, so an entry's index there is also its index in choices_,
// which Relayout relies on. With no map the list is empty and nothing is selected.
void MapPage::FillChoices() {
  choices_ = map_ ? MapViewChoices(*map_) : std::vector<MapViewChoice>{};
  SendMessageW(selector_, CB_RESETCONTENT, 0, 0);
  for (const MapViewChoice& choice : choices_) {
    const std::wstring label = Utf8Wide(choice.label);
    SendMessageW(selector_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
  }
  SendMessageW(selector_, CB_SETCURSEL, choices_.empty() ? static_cast<WPARAM>(-1) : 0, 0);
}

int MapPage::ChosenView() const { return static_cast<int>(SendMessageW(selector_, CB_GETCURSEL, 0, 0)); }

void MapPage::ChooseView(int index) {
  SendMessageW(selector_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the picture has to be renewed here.
  Relayout();
}

int MapPage::LineHeight() const {
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  return metrics.tmHeight;
}

// Below the drop-down list and above the pointer line.
RECT MapPage::MapArea() const {
  RECT client{};
  GetClientRect(window_, &client);
  const int top = kMargin + kSelectorHeight + kMargin;
  // In a client area of 600 by 400 with a line height of 16, the map runs from 31 down to 400 - 4
  // - 16 - 4 = 376 and from 4 across to 596. The lower limits keep its width and height from going
  // negative in a tiny window.
  const int bottom = std::max<int>(top, client.bottom - kMargin - LineHeight() - kMargin);
  return RECT{kMargin, top, std::max<int>(kMargin, client.right - kMargin), bottom};
}

POINT MapPage::PictureOrigin() const {
  const RECT area = MapArea();
  return POINT{area.left, area.top};
}

void MapPage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const RECT area = MapArea();
  const int line = LineHeight();
  PlaceControl(caption_, {kMargin, kMargin, kCaptionWidth, kSelectorHeight});
  SetWindowPos(selector_, nullptr, kMargin + kCaptionWidth, kMargin, kSelectorWidth, kSelectorListHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceControl(pointerLine_, {kMargin, area.bottom + kMargin, std::max<int>(0, client.right - 2 * kMargin), line});

  const int chosen = ChosenView();
  // With nothing selected the index is -1, and the view falls back to everybody's.
  const int seenBy = chosen >= 0 && chosen < static_cast<int>(choices_.size())
                         ? choices_[static_cast<std::size_t>(chosen)].seenBy
                         : kSeenByEverybody;
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  // The measuring function draws on this DC and its selected font, so DrawMap must run before the
  // font is put back and the DC released.
  const ChartFont measured{[dc](std::string_view text) { return TextWidth(dc, Utf8Wide(text)); }, line};
  const MapEntries none;
  picture_ = DrawMap(map_ ? *map_ : none, area.right - area.left, area.bottom - area.top, seenBy, measured);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // The city named before may no longer be under the pointer in the new picture, so the hint
  // returns until the pointer moves.
  SetWindowTextW(pointerLine_, Utf8Wide(Text(kMapPointerHint)).c_str());
  InvalidateRect(window_, &area, FALSE);
}

std::wstring MapPage::PointerText() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(pointerLine_)) + 1, L'\0');
  // The reported length may exceed the real one, so the text is cut to the count actually copied,
  // which also drops the terminating null.
  text.resize(static_cast<std::size_t>(GetWindowTextW(pointerLine_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void MapPage::PointerAt(POINT point) {
  const POINT origin = PictureOrigin();
  const MapCityMark* city =
      CityAt(picture_, {static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
  const std::wstring text = city ? Utf8Wide(city->description) : Utf8Wide(Text(kMapPointerHint));
  // Pointer moves come in quick succession; setting the text only when it differs spares the line
  // needless repainting.
  if (text != PointerText()) SetWindowTextW(pointerLine_, text.c_str());
}

// The picture, in its own coordinates from its corner.
void MapPage::PaintPicture(HDC dc) const {
  RECT background{0, 0, picture_.area.width, picture_.area.height};
  HBRUSH brush = CreateSolidBrush(ColourOf(picture_.background));
  FillRect(dc, &background, brush);
  DeleteObject(brush);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kPictureText);
  // A picture with a message shows that alone on the background. Otherwise cities go over the
  // pixels and the legend over both.
  if (!picture_.message.empty()) {
    DrawTextAt(dc, picture_.messageAt, Utf8Wide(picture_.message));
  } else {
    PaintPixels(dc, picture_);
    PaintCities(dc, picture_);
    PaintLegend(dc, picture_);
  }
  SelectObject(dc, oldFont);
}

// Drawn in memory first, then shown at once: the map does not flicker as the
// window is resized.
void MapPage::Paint(HDC dc) const {
  PaintBuffered(dc, MapArea(), [this](HDC memory) { PaintPicture(memory); });
}

LRESULT MapPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kViewSelectorId && HIWORD(wParam) == CBN_SELCHANGE) Relayout();
      return 0;
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are signed 16-bit values: without the cast to short, a low word of 0xFFFB
      // would read as 65531 instead of -5.
      PointerAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_ERASEBKGND:  // all but the map, which its painting covers whole
      return EraseAllBut(window_, reinterpret_cast<HDC>(wParam), MapArea());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
