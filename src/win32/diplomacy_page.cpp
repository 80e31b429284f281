/*
 * Shows the diplomacy matrix with a pointer line and a list of details below it. ShowView takes
 * new entries from the view model, and Relayout turns them into picture_, places the two controls
 * and fills the list. Painting and hit testing both read picture_ and MatrixArea, so what is drawn
 * and what answers the mouse agree. A click changes only chosen_, which then decides the list's
 * lines and the framed cells without a new layout.
 */
#include "win32/diplomacy_page.h"

#include <algorithm>

#include "win32/page_window.h"
#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kPointerLineId = 1;
constexpr int kListId = 2;
constexpr int kMargin = 4;
constexpr int kMatrixShare = 60;   // the most of the page's height the matrix takes, in hundredths
constexpr int kSmallestCell = 18;  // the matrix's own: its cells shrink no further
constexpr int kChosenFrame = 2;
constexpr COLORREF kPictureText = RGB(0, 0, 0);
constexpr COLORREF kChosenFrameColour = RGB(16, 16, 16);
constexpr wchar_t kPointerHint[] = L"Point at a cell to see how the two stand; click it for their details.";


// A matrix too tall for `tallest` laid out again narrower, its cells smaller
// (never below the smallest), so that its rows fit.
DiplomacyMatrixPicture FitHeight(DiplomacyMatrixPicture picture, const DiplomacyEntries& entries, int tallest,
                                 const ChartFont& font) {
  const int count = static_cast<int>(picture.rowHeads.size());
  if (picture.height <= tallest || picture.cells.empty() || count == 0) return picture;
  const int cell = picture.cells.front().box.width + 1;
  int gridLeft = picture.cells.front().box.left;
  for (const MatrixCell& each : picture.cells) gridLeft = std::min(gridLeft, each.box.left);
  const int fixed = picture.height - count * cell;
  // With 10 rows of 30 in a picture 340 high, fixed is 40; a limit of 260 gives (260 - 40) / 10 =
  // 22. A limit of 200 would give 16, raised to 18, and the picture then stays taller than the
  // limit; MatrixArea cuts it off.
  const int smaller = std::max(kSmallestCell, (tallest - fixed) / count);
  if (smaller >= cell) return picture;
  // The layout takes a width, not a cell size, so the width is worked out from the wanted cells:
  // with gridLeft 100, 100 + 22 * 10 + 4 = 324. The row count serves for the columns too.
  return LayOutDiplomacyMatrix(entries, gridLeft + smaller * count + kMargin, font);
}

}  // namespace

DiplomacyPage::DiplomacyPage(HWND parent, int id, HFONT font) : font_(font) {
  LOGFONTW bold{};
  GetObjectW(font, sizeof bold, &bold);
  // A copy of the page's font that differs in weight only; PaintPicture uses it for the heads
  // marked human.
  bold.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&bold);
  listFont_ = CreateFontW(-kReportFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  window_ = MakePageWindow(parent, id, this);
  pointerLine_ = MakeControl(window_, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kPointerLineId, font_);
  SetWindowTextW(pointerLine_, kPointerHint);
  // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height Relayout gives it, rather than
  // shrunk to whole lines.
  list_ = MakeControl(window_, L"LISTBOX", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                      WS_EX_CLIENTEDGE, kListId, listFont_);
}

DiplomacyPage::~DiplomacyPage() {
  // The window goes before the fonts its controls use. font_ came from the caller and is not
  // deleted here.
  DestroyPageWindow(window_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
  if (listFont_ != nullptr) DeleteObject(listFont_);
}

void DiplomacyPage::Place(const Box& box) {
  SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  Relayout();
}

void DiplomacyPage::ShowView(const ViewModel& view, bool loaded) {
  // For unchanged entries the chosen cell is kept, and a load only lays the page out again.
  // Different entries drop the choice, as its slots were picked in the old matrix.
  if (view.diplomacy == entries_) {
    if (loaded) Relayout();
    return;
  }
  entries_ = view.diplomacy;
  chosen_.reset();
  Relayout();
}

int DiplomacyPage::LineHeight() const {
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  return metrics.tmHeight;
}

// At the top, as tall as the picture needs up to its share of the page.
RECT DiplomacyPage::MatrixArea() const {
  RECT client{};
  GetClientRect(window_, &client);
  // A client height of 508 allows (508 - 8) * 60 / 100 = 300: a picture 200 high gets an area from
  // 4 to 204, one 400 high is cut off at 304. In a tiny window the limit is 0, not negative.
  const int tallest = std::max<int>(0, (client.bottom - 2 * kMargin) * kMatrixShare / 100);
  const int height = std::min(picture_.height, tallest);
  return RECT{kMargin, kMargin, std::max<int>(kMargin, client.right - kMargin), kMargin + height};
}

// Must stay the top left corner of MatrixArea, since PaintPicture draws from that corner and
// CellAt subtracts this point.
POINT DiplomacyPage::PictureOrigin() const { return POINT{kMargin, kMargin}; }

void DiplomacyPage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = std::max<int>(0, client.right - 2 * kMargin);
  const int tallest = std::max<int>(0, (client.bottom - 2 * kMargin) * kMatrixShare / 100);
  const int line = LineHeight();
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, boldFont_);  // the widest the heads are drawn
  // The measuring function uses `dc` with the bold font selected, so both layout passes must
  // finish before the context is released.
  const ChartFont measured{[dc](std::string_view text) { return TextWidth(dc, Utf8Wide(text)); }, line};
  const DiplomacyEntries none;
  const DiplomacyEntries& entries = entries_ ? *entries_ : none;
  picture_ = FitHeight(LayOutDiplomacyMatrix(entries, width, measured), entries, tallest, measured);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);

  // MatrixArea depends on the height of picture_, so it is asked only after the new picture is
  // stored.
  const RECT area = MatrixArea();
  PlaceControl(pointerLine_, {kMargin, area.bottom + kMargin, width, line});
  // With the area ending at 204 and a line of 16, the pointer line starts at 208 and the list at
  // 228.
  const int listTop = area.bottom + kMargin + line + kMargin;
  PlaceControl(list_, {kMargin, listTop, width, std::max<int>(0, client.bottom - kMargin - listTop)});
  // The cell described so far may have moved or gone, so the hint returns until the mouse moves
  // again.
  SetWindowTextW(pointerLine_, kPointerHint);
  FillList();
  RedrawPage(window_);
}

void DiplomacyPage::FillList() {
  const DiplomacyEntries none;
  const Lines lines = DiplomacySideLines(entries_ ? *entries_ : none, chosen_);
  // Drawing is off while the lines are replaced, which avoids flicker; turning it on again
  // repaints nothing by itself, hence the InvalidateRect at the end.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const Text& line : lines) {
    const std::wstring wide = Utf8Wide(line);
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

Lines DiplomacyPage::ListLines() const {
  Lines lines;
  const int count = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // One character more than the text, for the null that LB_GETTEXT writes; the resize to the
    // returned length removes it again.
    std::wstring line(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    line.resize(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
    lines.push_back(Utf8Of(line));
  }
  return lines;
}

const MatrixCell* DiplomacyPage::CellAt(POINT point) const {
  const RECT area = MatrixArea();
  // Right and bottom edges are outside, and so are cells in the part of the picture that is cut
  // off. Callers use the returned cell at once, before a Relayout can replace picture_.
  if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom) return nullptr;
  const POINT origin = PictureOrigin();
  return MatrixCellAt(picture_, {static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
}

void DiplomacyPage::ClickAt(POINT point) {
  const MatrixCell* cell = CellAt(point);
  // Clicking a cell chooses it, clicking it again or clicking beside the cells clears the choice,
  // and clicking another cell moves it.
  if (cell != nullptr && !(chosen_ && *chosen_ == cell->slots)) {
    chosen_ = cell->slots;
  } else {
    chosen_.reset();
  }
  FillList();
  const RECT area = MatrixArea();
  // No erasing is asked for, because the painting fills the whole area itself.
  InvalidateRect(window_, &area, FALSE);
}

std::wstring DiplomacyPage::PointerText() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(pointerLine_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(pointerLine_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void DiplomacyPage::PointerAt(POINT point) {
  const MatrixCell* cell = CellAt(point);
  const std::wstring text = cell ? Utf8Wide(cell->description) : std::wstring(kPointerHint);
  // Mouse moves come in quick succession, so the control is set only when the text differs;
  // otherwise it would be redrawn for each of them.
  if (text != PointerText()) SetWindowTextW(pointerLine_, text.c_str());
}

// The picture, in its own coordinates from its corner.
void DiplomacyPage::PaintPicture(HDC dc) const {
  const RECT area = MatrixArea();
  RECT background{0, 0, area.right - area.left, area.bottom - area.top};
  HBRUSH brush = CreateSolidBrush(ColourOf(picture_.background));
  FillRect(dc, &background, brush);
  DeleteObject(brush);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kPictureText);
  // A notice takes the place of legend, heads and cells; the font is put back on this path too.
  if (!picture_.notice.empty()) {
    DrawTextAt(dc, picture_.noticeAt, Utf8Wide(picture_.notice));
    SelectObject(dc, oldFont);
    return;
  }
  DrawTextAt(dc, picture_.legendAt, Utf8Wide(picture_.legend));
  for (const auto* heads : {&picture_.rowHeads, &picture_.columnHeads}) {
    for (const MatrixHead& head : *heads) {
      SelectObject(dc, head.human ? boldFont_ : font_);
      DrawTextAt(dc, head.at, Utf8Wide(head.text));
    }
  }
  SelectObject(dc, font_);
  HBRUSH frame = CreateSolidBrush(kChosenFrameColour);
  for (const MatrixCell& cell : picture_.cells) {
    RECT box = RectOf(cell.box);
    HBRUSH fill = CreateSolidBrush(ColourOf(cell.colour));
    FillRect(dc, &box, fill);
    DeleteObject(fill);
    SetTextColor(dc, ColourOf(cell.textColour));
    // Going through unsigned char keeps letters above 127 from being sign-extended: 0xE4 stays
    // 0xE4 instead of becoming 0xFFE4.
    wchar_t letter[] = {static_cast<wchar_t>(static_cast<unsigned char>(cell.letter)), L'\0'};
    DrawTextW(dc, letter, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (chosen_ && *chosen_ == cell.slots) {
      // FrameRect draws one pixel thick, so each round moves inwards by one. The frame stays
      // inside the cell and comes after the letter, as `box` is changed here.
      for (int i = 0; i < kChosenFrame; ++i) {
        FrameRect(dc, &box, frame);
        InflateRect(&box, -1, -1);
      }
    }
  }
  DeleteObject(frame);
  SelectObject(dc, oldFont);
}

// Drawn in memory first, then shown at once: no flicker as the window is
// resized.
void DiplomacyPage::Paint(HDC dc) const {
  PaintBuffered(dc, MatrixArea(), [this](HDC memory) { PaintPicture(memory); });
}

LRESULT DiplomacyPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are signed 16-bit values: without the cast to short, -3 would arrive as
      // 65533.
      PointerAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_LBUTTONDOWN:
      ClickAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_ERASEBKGND:  // all but the matrix, which its painting covers whole
      return EraseAllBut(window_, reinterpret_cast<HDC>(wParam), MatrixArea());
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
