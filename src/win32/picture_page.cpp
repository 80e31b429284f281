/*
 * Shows a picture that a state object lays out, with optional controls above and below it, and
 * turns mouse and list messages into calls on that state. Relayout measures texts, has the state
 * lay out its picture and places the controls; WM_PAINT then draws the state's picture. layout_ is
 * the shared link: painting, erasing and pointer handling read the picture's place from it. A
 * change of size or content therefore has to go through Relayout before it is drawn.
 */
#include "win32/picture_page.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "win32/page_window.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kCaptionId = 1;
constexpr int kSelectorId = 2;
constexpr int kPointerLineId = 3;
constexpr int kListId = 4;

// The casts to short keep the sign, as a point can lie left of or above the window: a low word of
// 0xFFFF becomes -1, not 65535.
POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
COLORREF ColourOf(ChartColour colour) { return RGB(colour.red, colour.green, colour.blue); }

int TextWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void Fill(HDC dc, const RECT& box, ChartColour colour) {
  HBRUSH brush = CreateSolidBrush(ColourOf(colour));
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// Paints `drawing` from the corner of `dc`, texts in `font` or `bold`.
void Paint(HDC dc, const Drawing& drawing, HFONT font, HFONT bold) {
  // One function for each kind of drawing item; std::visit below picks the one that fits the
  // item's type.
  const auto paint = Painters{
      [&](const FilledRect& fill) {
        Fill(dc, RECT{fill.box.left, fill.box.top, fill.box.Right(), fill.box.Bottom()}, fill.colour);
      },
      [&](const Polyline& line) {
        // GDI's wide pens have round joins and ends; one point is a dot.
        std::vector<POINT> points;
        for (const ChartPoint& p : line.points) points.push_back(POINT{p.x, p.y});
        // Polyline needs two points at least, so a lone (40, 12) is joined to (41, 12) and the
        // pen's round ends make the dot.
        if (points.size() == 1) points.push_back(POINT{points[0].x + 1, points[0].y});
        HPEN pen = CreatePen(PS_SOLID, line.penWidth, ColourOf(line.colour));
        HGDIOBJ old = SelectObject(dc, pen);
        ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        SelectObject(dc, old);
        DeleteObject(pen);
      },
      [&](const Circle& circle) {
        HPEN pen = CreatePen(PS_SOLID, 1, ColourOf(circle.edge));
        HBRUSH brush = circle.fill ? CreateSolidBrush(ColourOf(*circle.fill)) : nullptr;
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // A circle without a fill gets the stock hollow brush, so what lies under it stays
        // visible. That brush is not ours to delete, hence the test on `brush` at the end.
        HGDIOBJ oldBrush = SelectObject(dc, brush != nullptr ? brush : GetStockObject(NULL_BRUSH));
        const ChartPoint c = circle.centre;
        // The far edges are left out by Ellipse: centre 20 and radius 4 need a box from 16 to 25
        // to cover pixels 16 to 24.
        Ellipse(dc, c.x - circle.radius, c.y - circle.radius, c.x + circle.radius + 1, c.y + circle.radius + 1);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        if (brush != nullptr) DeleteObject(brush);
      },
      [&](const DrawnText& text) {
        const std::wstring wide = Utf8Wide(text.text);
        // The font is not put back here: each text selects its own, and the first one returns
        // after the last item.
        SelectObject(dc, text.bold ? bold : font);
        SetTextColor(dc, ColourOf(text.colour));
        TextOutW(dc, text.at.x, text.at.y, wide.c_str(), static_cast<int>(wide.size()));
      },
      [&](const PixelBlock& block) {
        // 0xFFRRGGBB each, which are a 32-bit DIB's blue, green, red bytes in
        // memory order; rows from the top.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = block.box.width;
        // A negative height says that the first row is the top one; a positive one would show the
        // picture upside down.
        info.bmiHeader.biHeight = -block.box.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, block.box.left, block.box.top, block.box.width, block.box.height, 0, 0, block.box.width,
                      block.box.height, block.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
      },
  };
  HGDIOBJ oldFont = SelectObject(dc, font);
  // Texts draw their letters alone, without a box of background colour over what is painted behind
  // them.
  SetBkMode(dc, TRANSPARENT);
  // Items are painted in their order, so a later one covers an earlier one where they meet.
  for (const DrawingItem& item : drawing.items) std::visit(paint, item);
  SelectObject(dc, oldFont);
}

}  // namespace

// state_ is declared before the other members and so is set first; hint_ must read from it,
// because the parameter `state` is empty after the move.
PicturePage::PicturePage(HWND parent, int id, HFONT font, HFONT reportFont, std::unique_ptr<PicturePageState> state)
    : state_(std::move(state)), font_(font), boldFont_(Styled(font, true, false)), hint_(Utf8Wide(state_->Hint())) {
  // Messages can reach OnMessage from here on, which is why the state, the fonts and the hint are
  // set before the body runs.
  window_ = MakePageWindow(parent, id, this);
  // An empty caption means a page without a choice. selector_ then stays null, and the other
  // methods test that pointer rather than the caption.
  if (!state_->ChoiceCaption().empty()) {
    caption_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_CENTERIMAGE, 0, kCaptionId, font_);
    SetWindowTextW(caption_, Utf8Wide(state_->ChoiceCaption()).c_str());
    selector_ = MakeControl(window_, L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, kSelectorId, font_);
  }
  pointerLine_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kPointerLineId, font_);
  SetWindowTextW(pointerLine_, hint_.c_str());
  // Whether the page has a list is settled once, here. If the state later gives no lines, the list
  // stays and is shown empty.
  if (state_->LinesBelow()) {
    list_ = MakeControl(window_, L"LISTBOX", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                        WS_EX_CLIENTEDGE, kListId, reportFont);
  }
  FillChoices();
}

PicturePage::~PicturePage() {
  if (list_ != nullptr) DestroyWindow(list_);
  DestroyPageWindow(window_);
  // The bold font was made by this page and goes after the window that paints with it; font_
  // belongs to the caller and is left alone.
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
}

void PicturePage::Place(const Box& box) {
  SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  // SetWindowPos brings WM_SIZE when the size changes; this call also covers a box of the size the
  // window already has.
  Relayout();
}

void PicturePage::Refresh(bool changed) {
  if (!changed) return;
  FillChoices();
  Relayout();
}

void PicturePage::FillChoices() {
  if (selector_ != nullptr) ShowSelector(selector_, mirevane::Selector{state_->ChoiceLabels(), state_->Chosen()}, true);
}

int PicturePage::Chosen() const {
  // CB_GETCURSEL gives -1 when nothing is selected, the same answer as for a page without a list.
  return selector_ != nullptr ? static_cast<int>(SendMessageW(selector_, CB_GETCURSEL, 0, 0)) : -1;
}

// Serves callers and the user's pick alike. For a pick the list already shows `index`, so setting
// it again changes nothing, and CB_SETCURSEL sends no notification that would lead back here.
void PicturePage::Choose(int index) {
  if (selector_ != nullptr) SendMessageW(selector_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  state_->Choose(index);
  Relayout();
}

int PicturePage::LineHeight() const { return win32::LineHeight(window_, font_); }

RECT PicturePage::PictureArea() const {
  const Box& box = layout_.picture;
  return RECT{box.left, box.top, box.left + box.width, box.top + box.height};
}

POINT PicturePage::PictureOrigin() const { return POINT{layout_.picture.left, layout_.picture.top}; }

// Works in two passes. The first finds the room for the picture, with a height of 0 standing in
// where a list follows; the state lays out its picture in that room; the second places everything
// from the height the picture really took.
void PicturePage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const int line = LineHeight();
  HDC dc = GetDC(window_);
  std::optional<PictureChoiceWidths> choice;
  if (selector_ != nullptr) {
    choice = PictureChoiceWidths{TextWidth(dc, Utf8Wide(state_->ChoiceCaption())), 0};
    for (const Text& label : state_->ChoiceLabels()) {
      choice->widestLabel = std::max(choice->widestLabel, TextWidth(dc, Utf8Wide(label)));
    }
  }
  // The room does not depend on the picture's height, which the picture
  // takes from it when the page has lines below.
  const std::optional<int> lines = list_ != nullptr ? std::optional<int>(0) : std::nullopt;
  const Box room = LayOutPicturePage(client.right, client.bottom, line, choice, lines).room;
  // The font stays selected until LayOut returns, because the measuring function passed to it
  // reads whatever font `dc` holds. That function is good for this call alone, as `dc` is released
  // right after.
  HGDIOBJ old = SelectObject(dc, state_->MeasuresBold() ? boldFont_ : font_);
  state_->LayOut(room.width, room.height,
                 ChartFont{[dc](std::string_view text) { return TextWidth(dc, Utf8Wide(text)); }, line});
  SelectObject(dc, old);
  ReleaseDC(window_, dc);

  // With a list below, a picture that came out 300 high passes 300 here, and what stands under it
  // follows from that. Without a list the height is left open, as in the first pass.
  layout_ = LayOutPicturePage(client.right, client.bottom, line, choice,
                              lines ? std::optional<int>(state_->Picture().area.height) : std::nullopt);
  if (selector_ != nullptr) {
    PlaceControl(caption_, layout_.caption);
    PlaceControl(selector_, layout_.selector);
  }
  PlaceControl(pointerLine_, layout_.pointerLine);
  if (list_ != nullptr) {
    PlaceControl(list_, layout_.list);
    ShowLines(list_, state_->LinesBelow().value_or(Lines{}));
  }
  // What the pointer was over may have moved, so the line goes back to the hint until the next
  // mouse move.
  SetWindowTextW(pointerLine_, hint_.c_str());
  RedrawPage(window_);
}

std::wstring PicturePage::PointerText() const {
  // One more character makes room for the terminating null that GetWindowTextW writes; the resize
  // then cuts to the count it returns. Three letters take a buffer of four and end as three.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(pointerLine_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(pointerLine_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void PicturePage::PointerAt(POINT point) {
  const POINT origin = PictureOrigin();
  // The state counts from the picture's corner: with the corner at (10, 40), the page point (25,
  // 60) becomes (15, 20).
  const PointerLine said =
      state_->PointerAt({static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
  const std::wstring text = Utf8Wide(said.text);
  // Mouse moves come in quick succession; setting the same text each time would repaint the line
  // for nothing.
  if (text != PointerText()) SetWindowTextW(pointerLine_, text.c_str());
}

// A click may change the drawing and the lines below, but nothing is placed anew, so layout_ stays
// as it is. The list is refilled and the picture alone marked for painting, without an erase since
// its painting covers the whole area.
void PicturePage::ClickAt(POINT point) {
  const POINT origin = PictureOrigin();
  state_->ClickAt({static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
  if (list_ != nullptr) ShowLines(list_, state_->LinesBelow().value_or(Lines{}));
  const RECT area = PictureArea();
  InvalidateRect(window_, &area, FALSE);
}

Lines PicturePage::ListLines() const {
  Lines lines;
  // A page without a list counts no entries and returns no lines.
  const int count = list_ != nullptr ? static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    std::wstring line(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    line.resize(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
    lines.push_back(Utf8Of(line));
  }
  return lines;
}

// `dc` has its origin at the picture's corner, not the page's, so the background runs from 0, 0
// for the area's width and height. It goes first because the drawing need not cover all of it.
void PicturePage::PaintWhole(HDC dc) const {
  const RECT area = PictureArea();
  Fill(dc, RECT{0, 0, area.right - area.left, area.bottom - area.top}, state_->Picture().background);
  Paint(dc, state_->Picture(), font_, boldFont_);
}

LRESULT PicturePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Only the user's pick sends this; the program's own selection does not.
      if (LOWORD(wParam) == kSelectorId && HIWORD(wParam) == CBN_SELCHANGE) Choose(Chosen());
      return 0;
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_MOUSEMOVE:
      PointerAt(PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      ClickAt(PointOf(lParam));
      return 0;
    case WM_ERASEBKGND: {
      // All but the picture, which its painting covers whole.
      HDC dc = reinterpret_cast<HDC>(wParam);
      const RECT area = PictureArea();
      RECT client{};
      GetClientRect(window_, &client);
      const int saved = SaveDC(dc);
      // Filling the picture's area too would flash grey before each painting. The clip region is
      // the device context's, so it is saved before and restored after.
      ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      RestoreDC(dc, saved);
      // Tells Windows that the background is done.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      // Drawn in memory first, then shown at once: no flicker as the window
      // is resized.
      const RECT area = PictureArea();
      const int width = area.right - area.left;
      const int height = area.bottom - area.top;
      // An empty area skips the drawing but still passes through BeginPaint and EndPaint, which
      // mark the window as painted; otherwise WM_PAINT would keep coming.
      if (width > 0 && height > 0) {
        HDC memory = CreateCompatibleDC(dc);
        // Made to match `dc`, not `memory`: a new memory device context holds a monochrome bitmap,
        // and one made to match it would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        PaintWhole(memory);
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
        // The bitmap has to be out of the device context before it is deleted.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
      }
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
