/*
 * Keeps a painted matrix and a list box in step with one page state. Entries go to the state, and
 * a layout follows when it asks for one or a game was loaded; PlaceBelow then gives the list its
 * place and its lines. A click changes only the choice, so it refills the list and repaints the
 * picture without a new layout.
 */
#include "win32/diplomacy_page.h"

#include <algorithm>
#include <string>
#include <utility>

#include "win32/page_window.h"
#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kListId = 4;
constexpr int kChosenFrame = 2;
constexpr COLORREF kPictureText = RGB(0, 0, 0);
constexpr COLORREF kChosenFrameColour = RGB(16, 16, 16);

}  // namespace

// Texts are measured in bold, the wider: the human player's head is drawn so.
DiplomacyPage::DiplomacyPage(HWND parent, int id, HFONT font)
    : PicturePage(parent, id, font, kDiplomacyPointerHint, std::nullopt, true) {
  listFont_ = CreateFontW(-kReportFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  list_ = MakeControl(Window(), L"LISTBOX", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                      WS_EX_CLIENTEDGE, kListId, listFont_);
}

DiplomacyPage::~DiplomacyPage() {
  // The list goes before its font, which it uses until it is destroyed.
  if (list_ != nullptr) DestroyWindow(list_);
  if (listFont_ != nullptr) DeleteObject(listFont_);
}

void DiplomacyPage::Show(std::shared_ptr<const DiplomacyEntries> entries, bool loaded) {
  // The state stands first in the condition so that it receives the entries even when `loaded` is
  // true; the other way round, the short circuit would skip it.
  if (state_.Show(std::move(entries)) || loaded) Relayout();
}

// At the top, as tall as the matrix stands.
RECT DiplomacyPage::PictureArea() const {
  RECT client{};
  GetClientRect(Window(), &client);
  // A window narrower than two margins gives a rectangle of zero width, not a negative one.
  return RECT{kMargin, kMargin, std::max<int>(kMargin, client.right - kMargin), kMargin + state_.Height()};
}

RECT DiplomacyPage::PictureRoom() const {
  RECT client{};
  GetClientRect(Window(), &client);
  return RECT{kMargin, kMargin, std::max<int>(kMargin, client.right - kMargin),
              std::max<int>(kMargin, client.bottom - kMargin)};
}

void DiplomacyPage::PlaceBelow(int top, int width) {
  RECT client{};
  GetClientRect(Window(), &client);
  PlaceControl(list_, {kMargin, top, width, std::max<int>(0, client.bottom - kMargin - top)});
  ShowLines(list_, state_.SideLines());
}

Lines DiplomacyPage::ListLines() const {
  Lines lines;
  const int count = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The extra element holds the terminating null that LB_GETTEXT writes; the length it returns
    // leaves the null out, so the resize cuts it off again.
    std::wstring line(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    line.resize(static_cast<std::size_t>(SendMessageW(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
    lines.push_back(Utf8Of(line));
  }
  return lines;
}

void DiplomacyPage::ClickAt(POINT point) {
  const POINT origin = PictureOrigin();
  Clicked({static_cast<int>(point.x - origin.x), static_cast<int>(point.y - origin.y)});
}

void DiplomacyPage::Clicked(ChartPoint point) {
  state_.ClickAt(point);
  ShowLines(list_, state_.SideLines());
  const RECT area = PictureArea();
  InvalidateRect(Window(), &area, FALSE);
}

// The picture, in its own coordinates from its corner.
void DiplomacyPage::PaintPicture(HDC dc) const {
  const DiplomacyMatrixPicture& picture = state_.Picture();
  SetTextColor(dc, kPictureText);
  if (!picture.notice.empty()) {
    DrawTextAt(dc, picture.noticeAt, Utf8Wide(picture.notice));
    return;
  }
  for (const MatrixText& line : picture.legendLines) DrawTextAt(dc, line.at, Utf8Wide(line.text));
  for (const auto* heads : {&picture.rowHeads, &picture.columnHeads}) {
    for (const MatrixHead& head : *heads) {
      SelectObject(dc, head.human ? BoldFont() : Font());
      DrawTextAt(dc, head.at, Utf8Wide(head.text));
    }
  }
  // The last head may have left the bold font selected; the cell letters are drawn in the plain
  // one.
  SelectObject(dc, Font());
  HBRUSH frame = CreateSolidBrush(kChosenFrameColour);
  for (const MatrixCell& cell : picture.cells) {
    RECT box = RectOf(cell.box);
    HBRUSH fill = CreateSolidBrush(ColourOf(cell.colour));
    FillRect(dc, &box, fill);
    DeleteObject(fill);
    SetTextColor(dc, ColourOf(cell.textColour));
    // Going through unsigned char keeps a code above 127 from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    wchar_t letter[] = {static_cast<wchar_t>(static_cast<unsigned char>(cell.letter)), L'\0'};
    DrawTextW(dc, letter, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (state_.Chosen() == cell.slots) {
      // FrameRect draws one pixel thick, so the frame is nested rectangles: in a 20 by 20 box, one
      // of 20 and one of 18. Only the local copy of the box shrinks.
      for (int i = 0; i < kChosenFrame; ++i) {
        FrameRect(dc, &box, frame);
        InflateRect(&box, -1, -1);
      }
    }
  }
  DeleteObject(frame);
}

}  // namespace mirevane::win32
