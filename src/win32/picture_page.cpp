#include "win32/picture_page.h"

#include <algorithm>

#include "win32/page_window.h"
#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kCaptionId = 1;
constexpr int kSelectorId = 2;
constexpr int kPointerLineId = 3;
constexpr int kSelectorHeight = 23;

POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

PicturePage::PicturePage(HWND parent, int id, HFONT font, std::string_view hint,
                         std::optional<PictureSelector> selector, bool measureBold)
    : font_(font),
      boldFont_(Styled(font, true, false)),
      hint_(Utf8Wide(hint)),
      selectorLook_(selector),
      measureBold_(measureBold) {
  window_ = MakePageWindow(parent, id, this);
  if (selectorLook_) {
    caption_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_CENTERIMAGE, 0, kCaptionId, font_);
    SetWindowTextW(caption_, selectorLook_->caption);
    selector_ = MakeControl(window_, L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, kSelectorId, font_);
  }
  pointerLine_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kPointerLineId, font_);
  SetWindowTextW(pointerLine_, hint_.c_str());
}

PicturePage::~PicturePage() {
  DestroyPageWindow(window_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
}

void PicturePage::Place(const Box& box) {
  SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  Relayout();
}

int PicturePage::LineHeight() const { return win32::LineHeight(window_, font_); }

RECT PicturePage::PictureArea() const {
  RECT client{};
  GetClientRect(window_, &client);
  const int top = selectorLook_ ? kMargin + kSelectorHeight + kMargin : kMargin;
  const int bottom = std::max<int>(top, client.bottom - kMargin - LineHeight() - kMargin);
  return RECT{kMargin, top, std::max<int>(kMargin, client.right - kMargin), bottom};
}

POINT PicturePage::PictureOrigin() const {
  const RECT area = PictureArea();
  return POINT{area.left, area.top};
}

void PicturePage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const int line = LineHeight();
  const RECT room = PictureRoom();
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, measureBold_ ? boldFont_ : font_);
  LayOutPicture(room.right - room.left, room.bottom - room.top,
                ChartFont{[dc](std::string_view text) { return TextWidth(dc, Utf8Wide(text)); }, line});
  SelectObject(dc, old);
  ReleaseDC(window_, dc);

  const RECT area = PictureArea();
  const int width = std::max<int>(0, client.right - 2 * kMargin);
  if (selectorLook_) {
    PlaceControl(caption_, {kMargin, kMargin, selectorLook_->captionWidth, kSelectorHeight});
    SetWindowPos(selector_, nullptr, kMargin + selectorLook_->captionWidth, kMargin, selectorLook_->width,
                 selectorLook_->listHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceControl(pointerLine_, {kMargin, area.bottom + kMargin, width, line});
  PlaceBelow(area.bottom + kMargin + line + kMargin, width);
  SetWindowTextW(pointerLine_, hint_.c_str());
  RedrawPage(window_);
}

std::wstring PicturePage::PointerText() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(pointerLine_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(pointerLine_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void PicturePage::PointerAt(POINT point) {
  const POINT origin = PictureOrigin();
  const PointerLine said = Pointed({static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
  const std::wstring text = Utf8Wide(said.text);
  if (text != PointerText()) SetWindowTextW(pointerLine_, text.c_str());
}

void PicturePage::PaintWhole(HDC dc) const {
  const RECT area = PictureArea();
  RECT background{0, 0, area.right - area.left, area.bottom - area.top};
  HBRUSH brush = CreateSolidBrush(ColourOf(Background()));
  FillRect(dc, &background, brush);
  DeleteObject(brush);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  PaintPicture(dc);
  SelectObject(dc, oldFont);
}

LRESULT PicturePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Only the user's pick sends this; the program's own selection does not.
      if (LOWORD(wParam) == kSelectorId && HIWORD(wParam) == CBN_SELCHANGE) {
        Picked(static_cast<int>(SendMessageW(selector_, CB_GETCURSEL, 0, 0)));
        Relayout();
      }
      return 0;
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_MOUSEMOVE:
      PointerAt(PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN: {
      const POINT point = PointOf(lParam);
      const POINT origin = PictureOrigin();
      Clicked({static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
      return 0;
    }
    case WM_ERASEBKGND:  // all but the picture, which its painting covers whole
      return EraseAllBut(window_, reinterpret_cast<HDC>(wParam), PictureArea());
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      // Drawn in memory first, then shown at once: no flicker as the window
      // is resized.
      PaintBuffered(dc, PictureArea(), [this](HDC memory) { PaintWhole(memory); });
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
