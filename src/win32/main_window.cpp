#include "win32/main_window.h"

#include <commctrl.h>

#include <exception>
#include <string>

#include "core/cp1252.h"
#include "files/game_setup.h"
#include "viewer/window_texts.h"
#include "win32/binoculars.h"
#include "win32/layout.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"MirevaneMainWindow";
constexpr wchar_t kHeadingClass[] = L"MirevaneHeading";
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Character heights of the fonts.
constexpr int kFormFontPixels = 11;
constexpr int kButtonFontPixels = 11;
constexpr int kHeadingFontPixels = 13;
constexpr int kPageFontPixels = 12;
constexpr int kReportFontPixels = 12;

constexpr int kSelectorVisibleItems = 9;
// The picture 2 pixels below the button's inner top edge (its border is 2
// wide), the caption starting 2 pixels above the picture's bottom edge.
constexpr int kButtonBorder = 2;
constexpr int kPictureGap = 2;
constexpr int kCaptionSpacing = -2;
// The focus rectangle inside the button's face.
constexpr int kFocusInset = 4;
// The heading's tooltip is wrapped at this width.
constexpr int kTooltipWidth = 600;

// While the game is followed, the autosave folder is looked at this often;
// two looks in a row that find it the same open a changed autosave.
constexpr UINT_PTR kFollowTimer = 1;

enum Page { kResearchPage, kConstructionPage, kCityInfoPage, kUnitsPage, kHistoryPage, kPageCount };
static_assert(kPageCount == kPages);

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

void ShowLines(HWND box, const Lines& lines) {
  SendMessageW(box, WM_SETREDRAW, FALSE, 0);
  SendMessageW(box, LB_RESETCONTENT, 0, 0);
  for (const Text& line : lines) {
    const std::wstring shown = ShownWide(line);
    SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  SendMessageW(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, nullptr, TRUE);
}

// The program sets the entries and the selection by messages that send no
// change notification, so that nothing counts as the user's pick.
void ShowSelector(HWND selector, const Selector& model, bool refill) {
  if (refill) {
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    for (const Text& item : model.items) {
      const std::wstring shown = ShownWide(item);
      SendMessageW(selector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
  }
  SendMessageW(selector, CB_SETCURSEL, static_cast<WPARAM>(model.selected), 0);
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

MainWindow::MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox)
    : viewer_(std::move(viewerFolder), prompts), prompts_(prompts), errorBox_(std::move(errorBox)) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  purple_ = CreateSolidBrush(kPurple);
  icon_ = MakeBinocularsIcon();
  RegisterClasses(instance, purple_, icon_);

  // The client area below the menu bar has the normal size.
  BuildMenu();
  const std::wstring caption = L"Mirevane " + SystemWide(kVersion);
  window_ = CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth,
                            kClientHeight, nullptr, fileMenu_, instance, nullptr);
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
  startedUp_ = true;
  RunCommand([this] { startedUp_ = viewer_.StartUp(); });
  if (startedUp_) aboutBox_ = std::make_unique<AboutBox>(window_);
  if (startedUp_ && viewer_.State().setup.follow) SetFollowing(true);
}

MainWindow::~MainWindow() {
  aboutBox_.reset();
  historyPage_.reset();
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

void MainWindow::BuildMenu() {
  // The texts hold no '&': no item has an access letter or a shortcut.
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kOpenSavedGameItem, L"Spy on a saved game");
  AppendMenuW(file, MF_STRING | MF_UNCHECKED, kFollowTheGameItem, L"Follow the game");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, kExitItem, L"Exit");
  HMENU about = CreatePopupMenu();
  AppendMenuW(about, MF_STRING, kAboutItem, L"About Mirevane");
  AppendMenuW(about, MF_STRING, kWhereIsTheGameItem, L"Where is the game");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(about), L"About");
  fileMenu_ = bar;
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
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH,
                          0, 0, 0, 0, window_, id(kTabsId), instance, nullptr);
  SetFont(tabs_, pageFont_);
  const wchar_t* captions[kPageCount] = {L"Research", L"Construction", L"City Info", L"Units", L"History"};
  for (int page = 0; page < kPageCount; ++page) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(captions[page]);
    SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  }
  RECT first{};
  TabCtrl_GetItemRect(tabs_, 0, &first);
  tabHeight_ = std::max<int>(first.bottom - first.top, kPageFontPixels + 8);
  TabCtrl_SetItemSize(tabs_, PageTabWidth(kTabsBox.width), tabHeight_);

  spyButton_ = CreateWindowExW(0, L"BUTTON", L"Spy!", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0,
                               window_, id(kSpyButtonId), instance, nullptr);
  SetFont(spyButton_, buttonFont_);
  heading_ = CreateWindowExW(0, kHeadingClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_, id(kHeadingId),
                             instance, nullptr);
  SetFont(heading_, headingFont_);

  researchBox_ = MakeReportBox(window_, kResearchBoxId, reportFont_);
  constructionBox_ = MakeReportBox(window_, kConstructionBoxId, reportFont_);
  citySelector_ = MakeSelector(window_, kCitySelectorId, pageFont_);
  cityInfoBox_ = MakeReportBox(window_, kCityInfoBoxId, reportFont_);
  civSelector_ = MakeSelector(window_, kCivSelectorId, pageFont_);
  unitsBox_ = MakeReportBox(window_, kUnitsBoxId, reportFont_);
  historyPage_ = std::make_unique<HistoryPage>(window_, kHistoryPageId, pageFont_);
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

  TabCtrl_SetCurSel(tabs_, kCityInfoPage);
  TurnToPage(kCityInfoPage);
}

void MainWindow::Arrange(int width, int height) {
  if (tabs_ == nullptr) return;  // still being built
  const MainLayout layout = LayOutMainWindow(width, height);
  Place(spyButton_, layout.spyButton);
  Place(heading_, layout.panel);
  Place(tabs_, layout.tabs);
  TabCtrl_SetItemSize(tabs_, PageTabWidth(layout.tabs.width), tabHeight_);
  const PageLayout page = LayOutPage(DisplayAreaOf(tabs_, layout.tabs), layout.tabs.width - kTabsBox.width,
                                     layout.tabs.height - kTabsBox.height);
  Place(researchBox_, page.fullBox);
  Place(constructionBox_, page.fullBox);
  Place(cityInfoBox_, page.dockedBox);
  Place(unitsBox_, page.dockedBox);
  historyPage_->Place(page.fullBox);
  // A drop-down list's height takes in its opened list of entries.
  const int itemHeight = static_cast<int>(SendMessageW(citySelector_, CB_GETITEMHEIGHT, 0, 0));
  Box selector = page.selector;
  selector.height += kSelectorVisibleItems * std::max(itemHeight, 1) + 2;
  for (HWND control : {citySelector_, civSelector_}) {
    Place(control, selector);
    FitSelectorHeight(control, page.selector.height);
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
  const struct {
    HWND control;
    int page;
  } controls[] = {{researchBox_, kResearchPage},  {constructionBox_, kConstructionPage},
                  {citySelector_, kCityInfoPage}, {cityInfoBox_, kCityInfoPage},
                  {civSelector_, kUnitsPage},     {unitsBox_, kUnitsPage}};
  for (const auto& c : controls) ShowWindow(c.control, c.page == page ? SW_SHOW : SW_HIDE);
  ShowWindow(historyPage_->Handle(), page == kHistoryPage ? SW_SHOW : SW_HIDE);
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    errorBox_(failure.what(), IsWindowVisible(window_) ? window_ : nullptr);
  }
  ShowView(viewer_.View());
}

void MainWindow::ShowView(const ViewModel& view) {
  const bool loaded = view.loads != shown_.loads;
  SetWindowTextW(heading_, SystemWide(view.heading).c_str());
  const std::wstring rules = SystemWide(view.rulesInUse);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(heading_);
  tool.lpszText = const_cast<wchar_t*>(rules.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  if (loaded) TurnToPage(PageIndex(view.activeTab));
  ShowSelector(citySelector_, view.citySelector, loaded || view.citySelector.items != shown_.citySelector.items);
  ShowSelector(civSelector_, view.civSelector, loaded || view.civSelector.items != shown_.civSelector.items);
  const struct {
    HWND box;
    const Lines& lines;
    const Lines& shownLines;
  } boxes[] = {
      {researchBox_, view.researchLines, shown_.researchLines},
      {constructionBox_, view.constructionLines, shown_.constructionLines},
      {cityInfoBox_, view.cityInfoLines, shown_.cityInfoLines},
      {unitsBox_, view.unitsLines, shown_.unitsLines},
  };
  for (const auto& b : boxes) {
    if (loaded || b.lines != b.shownLines) ShowLines(b.box, b.lines);
  }
  historyPage_->Show(view.history);
  shown_ = view;
}

void MainWindow::Command(int id) {
  switch (id) {
    case kSpyButtonId:
      RunCommand([this] { viewer_.OpenNewestAutosave(); });
      break;
    case kOpenSavedGameItem:
      RunCommand([this] { viewer_.OpenChosenSave(); });
      break;
    case kFollowTheGameItem:
      SetFollowing(!Following());
      break;
    case kExitItem:
      RunCommand([this] { viewer_.ExitViewer(); });
      break;
    case kAboutItem:
      // The way the box was closed does not matter; no viewer state is touched.
      if (aboutBox_) aboutBox_->ShowModal();
      break;
    case kWhereIsTheGameItem:
      ShowWhereTheGameIs();
      break;
    default:
      break;
  }
}

void MainWindow::PickCity(int index) {
  RunCommand([this, index] { viewer_.SelectCity(index); });
}

void MainWindow::PickCivilization(int index) {
  RunCommand([this, index] { viewer_.SelectCivilization(index); });
}

void MainWindow::SetFollowing(bool on) {
  KillTimer(window_, kFollowTimer);
  settle_.reset();
  if (on) {
    settle_.emplace(TakeAutosaveSnapshot(viewer_.State().autosaveFolder));
    SetTimer(window_, kFollowTimer, kSettleMilliseconds, nullptr);
  }
  CheckMenuItem(GetMenu(window_), kFollowTheGameItem, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::LookAtAutosaves() {
  // A message box of an open holds its own message loop, in which the timer
  // goes on: no second look until the first has ended.
  if (!settle_ || looking_) return;
  looking_ = true;
  const Text folder = viewer_.State().autosaveFolder;
  if (const std::optional<Text> settled = settle_->Look(TakeAutosaveSnapshot(folder))) {
    const ReportTab shownTab = TabAtPage(ShownPage());
    const Text path = folder + *settled;
    RunCommand([this, &path, shownTab] { viewer_.OpenFollowedSave(path, shownTab); });
  }
  looking_ = false;
}

void MainWindow::ShowWhereTheGameIs() {
  Text text;
  for (const Text& line : DescribeGameSetup(viewer_.State().setup)) text += line + "\n";
  if (!text.empty()) text.pop_back();
  prompts_.ShowNotice(text);
}

void MainWindow::DrawSpyButton(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  // Pressed, the face moves one pixel down and right.
  const int shift = down ? 1 : 0;
  const int width = face.right - face.left;
  const int pictureTop = face.top + kButtonBorder + kPictureGap + shift;
  DrawBinoculars(dc, face.left + (width - kPictureSide) / 2 + shift, pictureTop);
  HGDIOBJ oldFont = SelectObject(dc, buttonFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT caption{face.left + shift, pictureTop + kPictureSide + kCaptionSpacing, face.right + shift, face.bottom};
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
      if (id == kCitySelectorId || id == kCivSelectorId) {
        // Only the user's pick sends this; the program's own selection does not.
        if (code == CBN_SELCHANGE) {
          const int index = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
          if (id == kCitySelectorId) {
            PickCity(index);
          } else {
            PickCivilization(index);
          }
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
      if (box == researchBox_ || box == constructionBox_ || box == cityInfoBox_ || box == unitsBox_) {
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
      if (wParam == kFollowTimer) LookAtAutosaves();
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
