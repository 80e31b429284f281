/*
 * Shows two pages of rival data: a table that sorts by a clicked column, and a technology grid
 * with lists of what can be bought from and sold to a chosen partner. In both, a state object
 * holds the data, the row order and the choice, while the controls are just filled from it. New
 * data or a user's action changes the state first, then the controls that depend on it are filled
 * again. The helpers at the top fill the list views and list boxes for both pages.
 */
#include "win32/rivals_page.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win32/page_window.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr COLORREF kOutOfGame = RGB(128, 128, 128);
// A column's room beside its title: the header's margins and its sort mark.
constexpr int kHeadingMargin = 24;
// The opened drop-down list of rivals shows this many of them.
constexpr int kPartnerListItems = 12;

HWND MakeTable(HWND page, HFONT font) {
  HWND table = MakeControl(page, WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                           WS_EX_CLIENTEDGE, kTableId, font);
  // A list view's own extended styles cannot go through CreateWindowExW and need this message. The
  // first argument is the mask, so other extended styles keep their setting.
  SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  return table;
}

void ShowText(HWND control, const Text& text) {
  SetWindowTextW(control, Utf8Wide(text).c_str());
  // An empty text hides its control, and a later one brings it back.
  ShowWindow(control, text.empty() ? SW_HIDE : SW_SHOW);
}

// Puts the cells of `rows` (in that order) into the list view `table`; each
// item's data is its row of the page table.
void FillTable(HWND table, const PageTable& data, const std::vector<std::size_t>& rows) {
  SendMessageW(table, WM_SETREDRAW, FALSE, 0);
  SendMessageW(table, LVM_DELETEALLITEMS, 0, 0);
  // Removes the first column again and again until the message returns FALSE, when none is left.
  while (SendMessageW(table, LVM_DELETECOLUMN, 0, 0) != FALSE) {
  }
  for (std::size_t c = 0; c < data.columns.size(); ++c) {
    // A modifiable copy, since pszText is not a pointer to const. The control copies the text, so
    // the string may go at the end of each turn.
    std::wstring title = Utf8Wide(data.columns[c].title);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = data.columns[c].numeric ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.pszText = title.data();
    SendMessageW(table, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // `rows` gives the order shown, its values index the page table: with rows 2, 0, 1 the top
    // item shows the cells of table row 2.
    const std::vector<Text>& cells = data.cells[rows[r]];
    // Cells beyond the last column are dropped, and a row with too few leaves the rest of its
    // columns blank.
    for (std::size_t c = 0; c < cells.size() && c < data.columns.size(); ++c) {
      std::wstring text = Utf8Wide(cells[c]);
      LVITEMW item{};
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      item.mask = LVIF_TEXT;
      // The first cell creates the item and the later ones set texts on it, so column 0 has to
      // come first. lParam keeps the table row, by which DrawRow finds the row's mark whatever the
      // sorting.
      if (c == 0) {
        item.mask |= LVIF_PARAM;
        item.lParam = static_cast<LPARAM>(rows[r]);
        SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      } else {
        SendMessageW(table, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
      }
    }
  }
  // Each column as wide as its widest cell or its title, whichever is wider.
  for (std::size_t c = 0; c < data.columns.size(); ++c) {
    // Autosize fits the cells alone and the width is then read back. With cells 60 wide, a title
    // of 50 needs 74 and wins; a title of 30 needs 54, so the column stays at 60.
    SendMessageW(table, LVM_SETCOLUMNWIDTH, c, LVSCW_AUTOSIZE);
    const std::wstring title = Utf8Wide(data.columns[c].title);
    const auto cells = static_cast<int>(SendMessageW(table, LVM_GETCOLUMNWIDTH, c, 0));
    const auto heading =
        static_cast<int>(SendMessageW(table, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(title.c_str())));
    SendMessageW(table, LVM_SETCOLUMNWIDTH, c, std::max(cells, heading + kHeadingMargin));
  }
  ShowWindow(table, data.columns.empty() ? SW_HIDE : SW_SHOW);
  SendMessageW(table, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(table, nullptr, TRUE);
}

void ShowSortMark(HWND table, int sortColumn, bool ascending) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0));
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int c = 0; c < count; ++c) {
    HDITEMW item{};
    // The format is read before it is written so that the column's alignment, held in the same
    // field, survives. Both marks are cleared first; a sortColumn that matches no column leaves
    // the header without one.
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (c == sortColumn) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    SendMessageW(header, HDM_SETITEMW, c, reinterpret_cast<LPARAM>(&item));
  }
}

void ShowList(HWND box, const std::vector<Text>& names) {
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  // The temporary wide string lives until SendMessageW returns, and by then the box has its own
  // copy.
  for (const Text& name : names) SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8Wide(name).c_str()));
}

}  // namespace

RivalsPage::RivalsPage(HWND parent, int id, HFONT font)
    : font_(font), boldFont_(Styled(font, true, false)), italicFont_(Styled(font, false, true)) {
  // The fonts are ready before the window and its table exist, as DrawRow selects them when the
  // table paints.
  window_ = MakePageWindow(parent, id, this);
  notice_ = MakeControl(window_, L"STATIC", SS_NOPREFIX, 0, kNoticeId, font_);
  table_ = MakeTable(window_, font_);
  Fill();
}

RivalsPage::~RivalsPage() {
  // The window goes first because its table draws with the two fonts deleted next; font_, which
  // was passed in, is not deleted.
  DestroyPageWindow(window_);
  DeleteObject(boldFont_);
  DeleteObject(italicFont_);
}

void RivalsPage::Place(const Box& box) {
  PlaceControl(window_, box);
  Relayout();
}

void RivalsPage::Show(const RivalsData& rivals) {
  state_.Show(rivals);
  Fill();
}

void RivalsPage::Fill() {
  ShowText(notice_, state_.Page().notice);
  FillTable(table_, state_.Page().table, state_.Rows());
  // FillTable makes the columns anew and their marks are lost with the old ones, so the mark is
  // set after each fill.
  ShowSortMark(table_, state_.SortColumn(), state_.Ascending());
  // The notice may have appeared or gone, which changes the room left for the table.
  Relayout();
}

void RivalsPage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const RivalsLayout layout = LayOutRivalsPage(Box{0, 0, client.right, client.bottom}, LineHeight(window_, font_),
                                               !state_.Page().notice.empty());
  PlaceControl(notice_, layout.notice);
  PlaceControl(table_, layout.table);
  RedrawPage(window_);
}

// The human player's row bold, a civilization out of the game grey and italic.
LRESULT RivalsPage::DrawRow(NMLVCUSTOMDRAW& draw) const {
  // The list view asks in stages. This answer to the first one makes it ask again for each item;
  // without it the item stage below would not come.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  // This is the row in the page table that FillTable stored, not the place on screen. After a sort
  // that puts table row 2 on top, the top item still gets marks[2].
  const auto row = static_cast<std::size_t>(draw.nmcd.lItemlParam);
  const std::vector<RowMark>& marks = state_.Page().table.marks;
  // A row without a mark of its own is drawn as a normal one.
  const RowMark mark = row < marks.size() ? marks[row] : RowMark::Normal;
  if (mark == RowMark::Normal) return CDRF_DODEFAULT;
  if (mark == RowMark::Out) draw.clrText = kOutOfGame;
  SelectObject(draw.nmcd.hdc, mark == RowMark::Human ? boldFont_ : italicFont_);
  // Tells the control that the font in its device context has changed, so that it measures and
  // draws the row with the new one.
  return CDRF_NEWFONT;
}

LRESULT RivalsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    Relayout();
    return 0;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom == table_ && header->code == LVN_COLUMNCLICK) {
      // For LVN_COLUMNCLICK, iSubItem is the column clicked. The state changes its order, then
      // Fill rebuilds the rows and moves the sort mark.
      state_.SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      Fill();
      return 0;
    }
    if (header->hwndFrom == table_ && header->code == NM_CUSTOMDRAW) {
      return DrawRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    }
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

TechnologiesPage::TechnologiesPage(HWND parent, int id, HFONT font) : font_(font) {
  window_ = MakePageWindow(parent, id, this);
  notice_ = MakeControl(window_, L"STATIC", SS_NOPREFIX, 0, kNoticeId, font_);
  grid_ = MakeTable(window_, font_);
  partner_ = MakeControl(window_, L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, kPartnerId, font_);
  buyTitle_ = MakeControl(window_, L"STATIC", SS_NOPREFIX, 0, kBuyTitleId, font_);
  sellTitle_ = MakeControl(window_, L"STATIC", SS_NOPREFIX, 0, kSellTitleId, font_);
  // LBS_NOINTEGRALHEIGHT keeps a box at the height the layout gives it, instead of one cut down to
  // whole lines.
  constexpr DWORD kListStyle = WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
  canBuy_ = MakeControl(window_, L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE, kCanBuyId, font_);
  canSell_ = MakeControl(window_, L"LISTBOX", kListStyle, WS_EX_CLIENTEDGE, kCanSellId, font_);
  // Filling from empty data brings the state and the controls into step before any game is shown.
  Show(RivalsData{});
}

TechnologiesPage::~TechnologiesPage() { DestroyPageWindow(window_); }

void TechnologiesPage::Place(const Box& box) {
  PlaceControl(window_, box);
  Relayout();
}

void TechnologiesPage::Show(const RivalsData& rivals) {
  state_.Show(rivals);
  const TechnologiesPageData& page = state_.Page();
  ShowText(notice_, page.notice);
  FillTable(grid_, page.grid, state_.Rows());
  // The partners go in before ShowTrade runs, since it selects one of them by index.
  SendMessageW(partner_, CB_RESETCONTENT, 0, 0);
  for (const Text& name : page.partners) {
    SendMessageW(partner_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8Wide(name).c_str()));
  }
  for (HWND control : {partner_, buyTitle_, sellTitle_, canBuy_, canSell_}) {
    // The five trade controls appear and vanish together, by the same answer from the state that
    // Relayout passes to the layout.
    ShowWindow(control, state_.Trading() ? SW_SHOW : SW_HIDE);
  }
  ShowTrade();
  Relayout();
}

// A false answer leaves the lists as they are. No Relayout follows a new partner: placement rests
// on the window, the font, the notice and whether there is trading.
void TechnologiesPage::ChoosePartner(int index) {
  if (state_.Choose(index)) ShowTrade();
}

void TechnologiesPage::ShowTrade() {
  // Without a chosen partner -1 is sent, which clears the selection.
  SendMessageW(partner_, CB_SETCURSEL, static_cast<WPARAM>(state_.Chosen().value_or(-1)), 0);
  const TradeLists lists = state_.Trade();
  SetWindowTextW(buyTitle_, Utf8Wide(lists.buyTitle).c_str());
  SetWindowTextW(sellTitle_, Utf8Wide(lists.sellTitle).c_str());
  ShowList(canBuy_, lists.canBuy);
  ShowList(canSell_, lists.canSell);
}

void TechnologiesPage::Relayout() {
  RECT client{};
  GetClientRect(window_, &client);
  const TechnologiesLayout layout =
      LayOutTechnologiesPage(Box{0, 0, client.right, client.bottom}, LineHeight(window_, font_),
                             !state_.Page().notice.empty(), state_.Trading());
  PlaceControl(notice_, layout.notice);
  PlaceControl(grid_, layout.grid);
  // A drop-down list's height takes in its opened list.
  Box opened = layout.partner;
  opened.height += kPartnerListItems * LineHeight(window_, font_);
  PlaceControl(partner_, opened);
  PlaceControl(buyTitle_, layout.buyTitle);
  PlaceControl(sellTitle_, layout.sellTitle);
  PlaceControl(canBuy_, layout.canBuy);
  PlaceControl(canSell_, layout.canSell);
  RedrawPage(window_);
}

// WM_NOTIFY is not handled here, so the grid keeps its plain drawing, and a click on a heading
// does not sort it.
LRESULT TechnologiesPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    Relayout();
    return 0;
  }
  // Only the user's pick sends this; the program's own selection does not.
  if (message == WM_COMMAND && LOWORD(wParam) == kPartnerId && HIWORD(wParam) == CBN_SELCHANGE) {
    ChoosePartner(static_cast<int>(SendMessageW(partner_, CB_GETCURSEL, 0, 0)));
    return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
