#include "win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "viewer/layout.h"
#include "win32/binoculars.h"
#include "win32/page_window.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"MirevaneMainWindow";
constexpr wchar_t kHeadingClass[] = L"MirevaneHeading";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The focus rectangle inside the button's face.
constexpr int kFocusInset = 4;
// The heading's tooltip is wrapped at this width.
constexpr int kTooltipWidth = 600;

// The selected tab stands out this far on either side; all of them must fit
// with it.
constexpr int kSelectedTabOutset = 2;
// The room above and below a tab's caption.
constexpr int kTabVerticalPadding = 3;
// The least room beside a tab's caption, so that captions never touch; when
// the captions do not fit with it, the tab control scrolls.
constexpr int kLeastTabPadding = 8;

// The timer's identifier: while the game is followed, it looks at the
// autosave folder every kSettleMilliseconds.
constexpr UINT_PTR kFollowTimer = 1;

std::wstring Wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }  // ASCII texts

HFONT MakeFont(int pixels, const wchar_t* face, DWORD pitchAndFamily, int weight = FW_NORMAL) {
  return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

void SetFont(HWND control, HFONT font) { SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

void Place(HWND control, const Box& box) {
  SetWindowPos(control, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Panel1 with Label1 on it: a raised edge, the inner border, and the white
// label with its text centred both ways and wrapped at word boundaries.
LRESULT CALLBACK HeadingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT panel;
      GetClientRect(window, &panel);
      FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &panel, BDR_RAISEDINNER, BF_RECT);
      RECT label = panel;
      InflateRect(&label, -kPanelInset, -kPanelInset);
      FillRect(dc, &label, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      const int length = GetWindowTextLengthW(window);
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
      GetWindowTextW(window, text.data(), length + 1);
      text.resize(static_cast<std::size_t>(length));
      HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
      RECT measured = label;
      DrawTextW(dc, text.c_str(), length, &measured, format | DT_CALCRECT);
      const int height = measured.bottom - measured.top;
      RECT shown = label;
      shown.top += std::max(0L, (label.bottom - label.top - height) / 2);
      IntersectClipRect(dc, label.left, label.top, label.right, label.bottom);
      DrawTextW(dc, text.c_str(), length, &shown, format);
      SelectObject(dc, oldFont);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void RegisterClasses(HINSTANCE instance, HBRUSH background, HICON icon) {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW main{};
  main.lpfnWndProc = DefWindowProcW;  // the window's own procedure is set once it exists
  main.hInstance = instance;
  main.hCursor = LoadCursor(nullptr, IDC_ARROW);
  main.hbrBackground = background;
  main.hIcon = icon;
  main.lpszClassName = kWindowClass;
  RegisterClassW(&main);

  WNDCLASSW heading{};
  heading.style = CS_HREDRAW | CS_VREDRAW;  // the text is centred: drawn anew when the panel grows
  heading.lpfnWndProc = HeadingProcedure;
  heading.hInstance = instance;
  heading.hCursor = LoadCursor(nullptr, IDC_ARROW);
  heading.lpszClassName = kHeadingClass;
  RegisterClassW(&heading);
}

HWND MakeReportBox(HWND parent, int id, HFONT font) {
  // One line per entry, unsorted, a vertical scroll bar when needed, never a
  // horizontal one: a line wider than the box is cut at its right edge.
  HWND box = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"LISTBOX", L"",
      WS_CHILD | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetFont(box, font);
  return box;
}

HWND MakeSelector(HWND parent, int id, HFONT font) {
  HWND selector = CreateWindowExW(
      0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0,
      0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetFont(selector, font);
  return selector;
}

// The closed drop-down list as high as it is laid out: the selection field's
// height follows the item height asked for, by a margin each system draws
// its own way; a few steps find the item height that gives the field's.
void FitSelectorHeight(HWND selector, int height) {
  constexpr int kSteps = 3;
  int asked = static_cast<int>(SendMessageW(selector, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int step = 0; step < kSteps; ++step) {
    RECT field{};
    GetWindowRect(selector, &field);
    const int off = height - (field.bottom - field.top);
    if (off == 0 || asked + off <= 0) return;
    asked += off;
    SendMessageW(selector, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
  }
}

Box DisplayAreaOf(HWND tabs, const Box& tabsBox) {
  RECT area{tabsBox.left, tabsBox.top, tabsBox.left + tabsBox.width, tabsBox.top + tabsBox.height};
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  return Box{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace

MainWindow::MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox, const PageRegistry& pages)
    : presenter_(std::move(viewerFolder), prompts, pages), prompts_(prompts), errorBox_(std::move(errorBox)) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  purple_ = CreateSolidBrush(RGB(kPurple.red, kPurple.green, kPurple.blue));
  icon_ = MakeBinocularsIcon();
  RegisterClasses(instance, purple_, icon_);

  // The menu bar; the texts hold no '&': no item has an access letter or a shortcut.
  HMENU bar = CreateMenu();
  for (const Menu& menu : MenuBar()) {
    HMENU shown = CreatePopupMenu();
    for (const MenuItem& item : menu.items) {
      if (!item.command) {
        AppendMenuW(shown, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      AppendMenuW(shown, MF_STRING | (item.checkable ? MF_UNCHECKED : 0),
                  kOpenSavedGameItem + static_cast<int>(*item.command), Wide(item.text).c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(shown), Wide(menu.text).c_str());
  }

  // The client area below the menu bar has the normal size.
  window_ = CreateWindowExW(0, kWindowClass, SystemWide(MainWindowCaption()).c_str(), kWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr, bar, instance, nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::Procedure));
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kWindowStyle, TRUE, 0);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  BuildComponents();
  RECT client;
  GetClientRect(window_, &client);
  Arrange(client.right, client.bottom);

  // A failure ends StartUp but not the window, which opens afterwards.
  const Outcome started = presenter_.StartUp();
  startedUp_ = !EndsProgram(started);
  Present(started);
  if (startedUp_) aboutBox_ = std::make_unique<AboutBox>(window_);
  if (startedUp_ && presenter_.FollowFromTheStart()) SetFollowing(true);
}

MainWindow::~MainWindow() {
  aboutBox_.reset();
  drawnPages_.clear();
  if (window_ != nullptr && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (HGDIOBJ object :
       {static_cast<HGDIOBJ>(formFont_), static_cast<HGDIOBJ>(buttonFont_), static_cast<HGDIOBJ>(headingFont_),
        static_cast<HGDIOBJ>(pageFont_), static_cast<HGDIOBJ>(reportFont_)}) {
    if (object != nullptr) DeleteObject(object);
  }
}

void MainWindow::BuildComponents() {
  formFont_ = MakeFont(kFormFontPixels, L"MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
  buttonFont_ = MakeFont(kButtonFontPixels, L"Arial", VARIABLE_PITCH | FF_SWISS);
  headingFont_ = MakeFont(kHeadingFontPixels, L"Arial", VARIABLE_PITCH | FF_SWISS);
  pageFont_ = MakeFont(kPageFontPixels, L"Arial", VARIABLE_PITCH | FF_SWISS);
  reportFont_ = MakeFont(kReportFontPixels, L"Courier New", FIXED_PITCH | FF_MODERN);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto id = [](int value) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(value)); };

  // Created in the keyboard's tab order: the tab control, the button, the panel.
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                          window_, id(kTabsId), instance, nullptr);
  SetFont(tabs_, pageFont_);
  const std::vector<std::string_view> captions = presenter_.Pages().Captions();
  for (std::size_t page = 0; page < captions.size(); ++page) {
    std::wstring caption = Utf8Wide(Text(captions[page]));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
  }
  RECT first{};
  TabCtrl_GetItemRect(tabs_, 0, &first);
  tabHeight_ = std::max<int>(first.bottom - first.top, kPageFontPixels + 8);
  // A tab may be as narrow as its caption.
  TabCtrl_SetMinTabWidth(tabs_, 0);
  FitTabs(kTabsBox.width);
  // Lays the tabs out with the padding: the height changes from none.
  TabCtrl_SetItemSize(tabs_, 0, tabHeight_);

  spyButton_ = CreateWindowExW(0, L"BUTTON", L"Spy!", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0,
                               window_, id(kSpyButtonId), instance, nullptr);
  SetFont(spyButton_, buttonFont_);
  heading_ = CreateWindowExW(0, kHeadingClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_, id(kHeadingId),
                             instance, nullptr);
  SetFont(heading_, headingFont_);

  // Each page: its selector when it has one, then its report list; or the
  // page window of a page that draws its own.
  const std::vector<const PageRow*>& rows = presenter_.Pages().Pages();
  boxes_.assign(rows.size(), nullptr);
  selectors_.assign(rows.size(), nullptr);
  drawnPages_.resize(rows.size());
  for (std::size_t page = 0; page < rows.size(); ++page) {
    const int index = static_cast<int>(page);
    if (rows[page]->kind != PageKind::List) continue;  // made when first shown
    if (rows[page]->selector) selectors_[page] = MakeSelector(window_, PageSelectorId(index), pageFont_);
    boxes_[page] = MakeReportBox(window_, PageControlId(index), reportFont_);
  }
  // The pages' controls stand above the tab control, which draws beneath them.
  SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // The heading's tooltip names the rules the open game reads.
  tooltip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(heading_);
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kTooltipWidth);

  const int firstPage = presenter_.ActivePage(ViewModel{});
  TabCtrl_SetCurSel(tabs_, firstPage);
  TurnToPage(firstPage);
}

void MainWindow::Arrange(int width, int height) {
  if (tabs_ == nullptr) return;  // still being built
  const MainLayout layout = LayOutMainWindow(width, height);
  Place(spyButton_, layout.spyButton);
  Place(heading_, layout.panel);
  // The padding first: the tab control lays its tabs out anew when it is resized.
  FitTabs(layout.tabs.width);
  Place(tabs_, layout.tabs);
  const PageLayout page = LayOutPage(DisplayAreaOf(tabs_, layout.tabs), layout.grownWidth, layout.grownHeight);
  drawnPageBox_ = page.fullBox;
  for (const std::unique_ptr<DrawnPage>& drawn : drawnPages_) {
    if (drawn) drawn->Place(page.fullBox);
  }
  // A drop-down list's height takes in its opened list of entries.
  const auto anySelector = std::find_if(selectors_.begin(), selectors_.end(), [](HWND s) { return s != nullptr; });
  const int itemHeight =
      anySelector == selectors_.end() ? 0 : static_cast<int>(SendMessageW(*anySelector, CB_GETITEMHEIGHT, 0, 0));
  Box opened = page.selector;
  opened.height += kSelectorVisibleItems * std::max(itemHeight, 1) + 2;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i] == nullptr) continue;
    Place(boxes_[i], selectors_[i] != nullptr ? page.dockedBox : page.fullBox);
    if (selectors_[i] == nullptr) continue;
    Place(selectors_[i], opened);
    FitSelectorHeight(selectors_[i], page.selector.height);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::Show() {
  RECT frame;
  GetWindowRect(window_, &frame);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

int MainWindow::ShownPage() const { return TabCtrl_GetCurSel(tabs_); }

void MainWindow::TurnToPage(int page) {
  if (TabCtrl_GetCurSel(tabs_) != page) TabCtrl_SetCurSel(tabs_, page);
  DrawnPageAt(page);  // made now when it is shown for the first time
  ShowOwedLines(page);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const int shown = static_cast<int>(i) == page ? SW_SHOW : SW_HIDE;
    for (HWND control : {selectors_[i], boxes_[i]}) {
      if (control != nullptr) ShowWindow(control, shown);
    }
    if (drawnPages_[i]) ShowWindow(drawnPages_[i]->Handle(), shown);
  }
}

DrawnPage* MainWindow::DrawnPageAt(int page) {
  const std::vector<const PageRow*>& rows = presenter_.Pages().Pages();
  if (page < 0 || static_cast<std::size_t>(page) >= rows.size()) return nullptr;
  std::unique_ptr<DrawnPage>& drawn = drawnPages_[static_cast<std::size_t>(page)];
  if (!drawn && rows[static_cast<std::size_t>(page)]->kind != PageKind::List) {
    drawn =
        MakeDrawnPage(rows[static_cast<std::size_t>(page)]->kind, window_, PageControlId(page), pageFont_, reportFont_);
    if (!drawn) return nullptr;
    // Above the tab control, which draws beneath the pages: a window made
    // later would stand below it.
    HWND above = GetWindow(tabs_, GW_HWNDPREV);
    SetWindowPos(drawn->Handle(), above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    drawn->Place(drawnPageBox_);
    ShowWindow(drawn->Handle(), SW_HIDE);
    drawn->ShowView(PageSource{presenter_.TheViewer().View(), presenter_.TheViewer().State()}, true);
  }
  return drawn.get();
}

bool MainWindow::TurnPageByKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) == 0) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  int step = 0;
  if (message.wParam == VK_TAB) step = shift ? -1 : 1;
  if (message.wParam == VK_NEXT) step = 1;
  if (message.wParam == VK_PRIOR) step = -1;
  if (step == 0) return false;
  TurnToPage(presenter_.PageAfter(ShownPage(), step));
  return true;
}

std::vector<int> MainWindow::CaptionWidths(HFONT font) const {
  HDC dc = GetDC(tabs_);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<int> captions;
  for (const std::string_view caption : presenter_.Pages().Captions()) {
    const std::wstring text = Utf8Wide(Text(caption));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    captions.push_back(size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(tabs_, dc);
  return captions;
}

// Every tab stands in view when the captions fit the bar with the least
// padding; else the tab control shows its scroll arrows.
void MainWindow::FitTabs(int width) {
  const int padding = std::max(kLeastTabPadding, TabPadding(CaptionWidths(pageFont_), width - 2 * kSelectedTabOutset));
  // The padding is given on each side of the caption; the font is set again
  // so that the tab control lays its tabs out anew.
  SendMessageW(tabs_, TCM_SETPADDING, 0, MAKELPARAM(padding / 2, kTabVerticalPadding));
  SetFont(tabs_, pageFont_);
}

void MainWindow::Present(const Outcome& outcome) {
  if (const std::optional<Text> notice = NoticeOf(outcome)) prompts_.ShowNotice(*notice);
  if (const std::optional<Text> error = ErrorOf(outcome))
    errorBox_(*error, IsWindowVisible(window_) ? window_ : nullptr);
  ShowView(presenter_.TheViewer().View());
}

void MainWindow::ShowView(const ViewModel& view) {
  const ViewChange change = presenter_.Show(view);
  SetWindowTextW(heading_, Utf8Wide(view.heading).c_str());
  const std::wstring rules = Utf8Wide(HeadingToolTip(view));
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(heading_);
  tool.lpszText = const_cast<wchar_t*>(rules.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  if (change.loaded) TurnToPage(presenter_.ActivePage(view));
  const std::vector<const PageRow*>& rows = presenter_.Pages().Pages();
  for (std::size_t i = 0; i < rows.size() && i < change.pages.size(); ++i) {
    const ViewChange::Page& page = change.pages[i];
    if (drawnPages_[i]) drawnPages_[i]->ShowView(PageSource{view, presenter_.TheViewer().State()}, change.loaded);
    if (selectors_[i] != nullptr) ShowSelector(selectors_[i], view.*rows[i]->selector->model, page.refillSelector);
    if (boxes_[i] != nullptr && page.redraw) ShowLines(boxes_[i], page.lines);
  }
  ShowOwedLines(TabCtrl_GetCurSel(tabs_));
}

void MainWindow::ShowOwedLines(int page) {
  if (page < 0 || static_cast<std::size_t>(page) >= boxes_.size() ||
      boxes_[static_cast<std::size_t>(page)] == nullptr) {
    return;
  }
  if (const std::optional<Lines> lines = presenter_.LinesToShow(page))
    ShowLines(boxes_[static_cast<std::size_t>(page)], *lines);
}

void MainWindow::Command(int id) {
  if (id == kSpyButtonId) {
    Present(presenter_.SpyOnNewestAutosave());
    return;
  }
  switch (static_cast<MenuCommand>(id - kOpenSavedGameItem)) {
    case MenuCommand::OpenSavedGame:
      Present(presenter_.SpyOnChosenSave());
      break;
    case MenuCommand::FollowTheGame:
      SetFollowing(!Following());
      break;
    case MenuCommand::Exit:
      Present(presenter_.Exit());
      break;
    case MenuCommand::About:
      // The way the box was closed does not matter; no viewer state is touched.
      if (aboutBox_) aboutBox_->ShowModal();
      break;
    case MenuCommand::WhereIsTheGame:
      prompts_.ShowNotice(presenter_.WhereTheGameIs());
      break;
    default:
      break;
  }
}

void MainWindow::Pick(int page, int index) { Present(presenter_.Pick(page, index)); }

void MainWindow::SetFollowing(bool on) {
  KillTimer(window_, kFollowTimer);
  presenter_.SetFollowing(on);
  if (on) SetTimer(window_, kFollowTimer, kSettleMilliseconds, nullptr);
  CheckMenuItem(GetMenu(window_), kFollowTheGameItem, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::DrawSpyButton(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  const ButtonFace layout = LayOutButtonFace(face.right - face.left, face.bottom - face.top, kBinocularsSide, down);
  DrawBinoculars(dc, face.left + layout.picture.left, face.top + layout.picture.top);
  HGDIOBJ oldFont = SelectObject(dc, buttonFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT caption{face.left + layout.caption.left, face.top + layout.caption.top,
               face.left + layout.caption.left + layout.caption.width, face.bottom};
  DrawTextW(dc, L"Spy!", -1, &caption, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = face;
    InflateRect(&focus, -kFocusInset, -kFocusInset);
    DrawFocusRect(dc, &focus);
  }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      for (int page = 0; page < static_cast<int>(selectors_.size()); ++page) {
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) != selectors_[static_cast<std::size_t>(page)]) continue;
        // Only the user's pick sends this; the program's own selection does not.
        if (code == CBN_SELCHANGE) {
          const int index = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
          Present(presenter_.Pick(page, index));
        }
        return 0;
      }
      if (id == kSpyButtonId && code != BN_CLICKED) return 0;
      Command(id);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == tabs_ && header->code == TCN_SELCHANGE) TurnToPage(TabCtrl_GetCurSel(tabs_));
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem == spyButton_) {
        DrawSpyButton(*item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORLISTBOX: {
      // The report boxes: tool-tip background, window text.
      const HWND box = reinterpret_cast<HWND>(lParam);
      if (box != nullptr && std::find(boxes_.begin(), boxes_.end(), box) != boxes_.end()) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_INFOBK));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
      }
      break;
    }
    case WM_SIZE:
      Arrange(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      // The window may grow but never shrink below its normal size.
      RECT frame{0, 0, kClientWidth, kClientHeight};
      AdjustWindowRectEx(&frame, kWindowStyle, TRUE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_TIMER:
      if (wParam == kFollowTimer) {
        if (const std::optional<Outcome> opened = presenter_.FollowStep(ShownPage())) Present(*opened);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      KillTimer(window_, kFollowTimer);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
