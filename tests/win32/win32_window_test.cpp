// The native main window on the sample game: its caption, menus and pages, the
// report lists against what the command line prints for the same game, the
// user's picks, resizing, and following the game. Needs a display.
#include <windows.h>
// commctrl.h needs the types windows.h declares.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/report_cli.h"
#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "core/code_page.h"
#include "core/error.h"
#include "core/game_records.h"
#include "support/fake_prompts.h"
#include "support/fixture_page.h"
#include "support/rivals_game.h"
#include "support/scratch_folder.h"
#include "win32/main_window.h"
#include "win32/picture_page.h"
#include "win32/rivals_page.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

using test::FakePrompts;
using test::ScratchFolder;

Text AutosaveName(int turn) { return "Autosave " + build::SampleYear(turn) + ".SAV"; }

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What a list box shows, one line an entry, as the command line prints it.
std::string ListText(HWND box) {
  std::string text;
  const int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring line(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    line.resize(static_cast<std::size_t>(SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
    text += Utf8Of(line) + "\n";
  }
  return text;
}

RECT PlaceOf(HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Handles the window's messages until `done` holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The sample game in a folder of its own, a settings file beside the viewer
// that points there, and the window started on it.
class SampleGameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = scratch_.MakeFolder("game");
    scratch_.WriteFile("game/civ3mod.bic", build::SampleRules());
    for (int turn = 0; turn < 2; ++turn) {
      scratch_.WriteFile("game/Saves/Auto/" + AutosaveName(turn), build::SampleSave(turn));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // creation times apart
    }
    viewer_ = scratch_.MakeFolder("viewer");
    scratch_.WriteFile("viewer/mirevane.ini", "[Paths]\r\nCIV3PROGRAM=" + game_ + "\r\n");
    window_ = std::make_unique<MainWindow>(viewer_, prompts_,
                                           [this](const Text& message, HWND) { errors_.push_back(message); });
    ASSERT_TRUE(window_->StartedUp());
    window_->Show();
  }

  // What mirevane-report prints beside the same settings file.
  std::string Report(std::vector<std::string> args) const {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunReportCli(args, viewer_ + "mirevane-report.exe", out, err), 0) << err.str();
    return out.str();
  }

  HWND Control(int id) const { return GetDlgItem(window_->Handle(), id); }
  // The place from the left of a report's page.
  static int PageOf(std::string_view report) { return ProgramPages().PageIndexOf(report); }
  template <class Page>
  Page& DrawnPageOf(std::string_view report) const {
    return dynamic_cast<Page&>(*window_->DrawnPageAt(PageOf(report)));
  }
  template <class State>
  static State& StateOf(PicturePage& page) {
    return dynamic_cast<State&>(page.State());
  }

  ScratchFolder scratch_;
  Text game_;
  Text viewer_;
  FakePrompts prompts_;
  std::vector<Text> errors_;
  std::unique_ptr<MainWindow> window_;
};

// A rules file that holds only a map, or is of a version the viewer does not
// read: the error box names it, and the program ends as without one.
TEST(RefusedRulesFile, ShowsTheErrorBoxAndEndsTheProgram) {
  build::RulesBuilder mapOnly;
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  for (const Image& rules : {mapOnly.Build(), build::RulesBuilder().FormatVersion(99, 0).Build()}) {
    ScratchFolder scratch;
    const Text game = scratch.MakeFolder("game");
    scratch.WriteFile("game/civ3mod.bic", rules);
    scratch.WriteFile("game/Saves/Auto/" + AutosaveName(0), build::SampleSave(0));
    const Text viewer = scratch.MakeFolder("viewer");
    scratch.WriteFile("viewer/mirevane.ini", "[Paths]\r\nCIV3PROGRAM=" + game + "\r\n");
    FakePrompts prompts;
    std::vector<Text> errors;
    MainWindow window(viewer, prompts, [&](const Text& message, HWND) { errors.push_back(message); });
    EXPECT_FALSE(window.StartedUp());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(game + "civ3mod.bic ", 0), 0u) << errors[0];
    EXPECT_TRUE(prompts.notices.empty());
  }
}

TEST_F(SampleGameWindow, ShowsTheNewestAutosavesReportsAsTheCommandLinePrintsThem) {
  EXPECT_EQ(WindowText(window_->Handle()), L"Mirevane 0.50");
  EXPECT_TRUE(IsWindowVisible(window_->Handle()));
  EXPECT_EQ(Utf8Of(WindowText(Control(kHeadingId))), "Autosave " + build::SampleYear(1));
  EXPECT_EQ(window_->ShownPage(), 0);  // Research, after a load
  EXPECT_TRUE(IsWindowVisible(Control(PageControlId(PageOf("research")))));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("city")))));

  const std::string research = ListText(Control(PageControlId(PageOf("research"))));
  EXPECT_NE(research, "");
  EXPECT_EQ(research, Report({"research"}));
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("construction")))), Report({"construction"}));
  EXPECT_TRUE(prompts_.notices.empty());
  EXPECT_TRUE(errors_.empty());

  // Every report list in the fixed-pitch font.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(PageControlId(PageOf("units"))), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"Courier New");
  EXPECT_EQ(font.lfHeight, -12);
}

TEST_F(SampleGameWindow, MenusAndTabsReadAsTheyShould) {
  HMENU bar = GetMenu(window_->Handle());
  ASSERT_NE(bar, nullptr);
  const auto itemText = [](HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return std::wstring(text);
  };
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(itemText(bar, 0), L"File");
  EXPECT_EQ(itemText(bar, 1), L"About");
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(itemText(file, 0), L"Spy on a saved game");
  EXPECT_EQ(itemText(file, 1), L"Follow the game");
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(itemText(file, 3), L"Exit");
  HMENU about = GetSubMenu(bar, 1);
  ASSERT_EQ(GetMenuItemCount(about), 2);
  EXPECT_EQ(itemText(about, 0), L"About Mirevane");
  EXPECT_EQ(itemText(about, 1), L"Where is the game");

  HWND tabs = Control(kTabsId);
  const wchar_t* captions[] = {L"Research",     L"Construction", L"City Info", L"Units",     L"Rivals",
                               L"Technologies", L"History",      L"Wonders",   L"Diplomacy", L"Map"};
  ASSERT_EQ(TabCtrl_GetItemCount(tabs), static_cast<int>(std::size(captions)));
  // Each tab as wide as its caption at least; every tab in view, without
  // scroll arrows, when the captions fit the bar.
  int captionsWidth = 0;
  HDC dc = GetDC(tabs);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tabs, WM_GETFONT, 0, 0)));
  for (int i = 0; i < static_cast<int>(std::size(captions)); ++i) {
    wchar_t text[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, captions[i]);
    RECT tab{};
    TabCtrl_GetItemRect(tabs, i, &tab);
    SIZE caption{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &caption);
    EXPECT_GE(tab.right - tab.left, caption.cx) << Utf8Of(text);
    captionsWidth += caption.cx;
  }
  SelectObject(dc, oldFont);
  ReleaseDC(tabs, dc);
  RECT last{};
  TabCtrl_GetItemRect(tabs, static_cast<int>(std::size(captions)) - 1, &last);
  const HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
  if (captionsWidth < 377) {
    EXPECT_LE(last.right, 377);
    EXPECT_TRUE(arrows == nullptr || !IsWindowVisible(arrows));
  } else {
    EXPECT_TRUE(last.right <= 377 || (arrows != nullptr && IsWindowVisible(arrows))) << "the bar scrolls";
  }

  // The client area has its normal size; the components stand in their places.
  RECT client;
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, 393);
  EXPECT_EQ(client.bottom, 402);
  const RECT button = PlaceOf(Control(kSpyButtonId));
  EXPECT_EQ(button.left, 11);
  EXPECT_EQ(button.top, 10);
  EXPECT_EQ(button.right - button.left, 55);
  const RECT tabPlace = PlaceOf(tabs);
  EXPECT_EQ(tabPlace.left, 8);
  EXPECT_EQ(tabPlace.top, 79);
  EXPECT_EQ(tabPlace.right - tabPlace.left, 377);
  EXPECT_EQ(tabPlace.bottom - tabPlace.top, 309);
}

TEST_F(SampleGameWindow, PicksShowTheChosenCityAndCivilizationAndTurningPagesRebuildsNothing) {
  window_->TurnToPage(2);
  EXPECT_TRUE(IsWindowVisible(Control(PageControlId(PageOf("city")))));
  EXPECT_TRUE(IsWindowVisible(Control(PageSelectorId(PageOf("city")))));
  // The closed selector 225 x 23, 72 pixels right of the report box's left edge.
  const RECT selector = PlaceOf(Control(PageSelectorId(PageOf("city"))));
  const RECT box = PlaceOf(Control(PageControlId(PageOf("city"))));
  EXPECT_EQ(selector.right - selector.left, 225);
  EXPECT_EQ(selector.bottom - selector.top, 23);
  EXPECT_EQ(selector.left - box.left, 72);
  EXPECT_EQ(box.bottom - box.top, 234);
  window_->Pick(PageOf("city"), 1);
  EXPECT_EQ(SendMessageW(Control(PageSelectorId(PageOf("city"))), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("city")))), Report({"--city", "1", "city"}));
  window_->Pick(PageOf("units"), 2);
  EXPECT_EQ(SendMessageW(Control(PageSelectorId(PageOf("units"))), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("units")))), Report({"--civ", "2", "units"}));

  window_->TurnToPage(3);
  window_->TurnToPage(2);
  EXPECT_EQ(window_->ShownPage(), 2);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("city")))), Report({"--city", "1", "city"}));

  // The user's own ways: a click on a tab, the arrow key in a closed selector.
  RECT unitsRect{};
  TabCtrl_GetItemRect(Control(kTabsId), 3, &unitsRect);
  const LPARAM unitsTab = MAKELPARAM((unitsRect.left + unitsRect.right) / 2, (unitsRect.top + unitsRect.bottom) / 2);
  SendMessageW(Control(kTabsId), WM_LBUTTONDOWN, MK_LBUTTON, unitsTab);
  SendMessageW(Control(kTabsId), WM_LBUTTONUP, 0, unitsTab);
  EXPECT_EQ(window_->ShownPage(), 3);
  EXPECT_TRUE(IsWindowVisible(Control(PageControlId(PageOf("units")))));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("city")))));
  SetFocus(Control(PageSelectorId(PageOf("units"))));
  SendMessageW(Control(PageSelectorId(PageOf("units"))), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(SendMessageW(Control(PageSelectorId(PageOf("units"))), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("units")))), Report({"--civ", "1", "units"}));

  // Spy! opens the newest autosave and shows the Research page again.
  window_->Command(kSpyButtonId);
  EXPECT_EQ(window_->ShownPage(), 0);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("research")))), Report({"research"}));
}

TEST_F(SampleGameWindow, ControlTabAndControlPageKeysTurnThePageRoundTheEnds) {
  BYTE keys[256]{};
  GetKeyboardState(keys);
  const auto press = [&](BYTE key, bool down) {
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  };
  const auto keyDown = [&](WPARAM key) {
    MSG message{Control(PageControlId(window_->ShownPage())), WM_KEYDOWN, key, 0, 0, {}};
    return window_->TurnPageByKey(message);
  };
  const int last = static_cast<int>(ProgramPages().Pages().size()) - 1;
  window_->TurnToPage(0);
  EXPECT_FALSE(keyDown(VK_TAB));  // without Ctrl: the dialog's Tab, not a page
  press(VK_CONTROL, true);
  EXPECT_TRUE(keyDown(VK_TAB));
  EXPECT_EQ(window_->ShownPage(), 1);
  EXPECT_TRUE(keyDown(VK_NEXT));
  EXPECT_EQ(window_->ShownPage(), 2);
  EXPECT_TRUE(keyDown(VK_PRIOR));
  EXPECT_TRUE(keyDown(VK_PRIOR));
  EXPECT_EQ(window_->ShownPage(), 0);
  press(VK_SHIFT, true);
  EXPECT_TRUE(keyDown(VK_TAB));
  EXPECT_EQ(window_->ShownPage(), last);
  EXPECT_TRUE(IsWindowVisible(Control(PageControlId(last))));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(0))));
  press(VK_SHIFT, false);
  press(VK_CONTROL, false);
}

// A page defined by a registry row alone: its tab, its list and what it shows.
TEST_F(SampleGameWindow, APageOfTheRegistryGivenIsATabOfItsOwn) {
  const PageRegistry pages = test::RegistryWithFixturePage();
  MainWindow window(
      viewer_, prompts_, [](const Text&, HWND) {}, pages);
  ASSERT_TRUE(window.StartedUp());
  window.Show();
  HWND tabs = GetDlgItem(window.Handle(), kTabsId);
  const int fixture = static_cast<int>(ProgramPages().Pages().size());  // after the program's pages
  ASSERT_EQ(TabCtrl_GetItemCount(tabs), fixture + 1);
  wchar_t caption[32]{};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = 32;
  SendMessageW(tabs, TCM_GETITEMW, fixture, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(Utf8Of(caption), test::kFixtureCaption);
  std::string expected;
  for (const Text& line : test::FixtureLines(window.TheViewer().View())) expected += line + "\n";
  EXPECT_EQ(ListText(GetDlgItem(window.Handle(), PageControlId(fixture))), expected);
  window.TurnToPage(fixture);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(window.Handle(), PageControlId(fixture))));
}

TEST_F(SampleGameWindow, ACancelledDialogChangesNothingAndAFailureGoesToTheErrorBox) {
  const std::string before = ListText(Control(PageControlId(PageOf("research"))));
  window_->TurnToPage(3);
  window_->Command(kOpenSavedGameItem);  // cancelled: no reply queued
  ASSERT_EQ(prompts_.savedGameFolders.size(), 1u);
  EXPECT_EQ(prompts_.savedGameFolders[0], game_);
  EXPECT_EQ(window_->ShownPage(), 3);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("research")))), before);
  EXPECT_TRUE(errors_.empty());

  // A saved game another program holds open without sharing: found, but not read.
  const Text locked = scratch_.WriteFile("locked.sav", "held");
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  prompts_.savedGameReplies.push_back(locked);
  window_->Command(kOpenSavedGameItem);
  CloseHandle(holder);
  ASSERT_EQ(errors_.size(), 1u) << testing::PrintToString(prompts_.events);
  EXPECT_NE(errors_[0], "");
  EXPECT_EQ(window_->ShownPage(), 3);
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("research")))), before);
  EXPECT_TRUE(IsWindow(window_->Handle()));  // the viewer goes on

  window_->Command(kWhereIsTheGameItem);
  ASSERT_EQ(prompts_.notices.size(), 1u);
  EXPECT_NE(prompts_.notices[0].find("settings file: " + viewer_ + "mirevane.ini"), Text::npos) << prompts_.notices[0];
}

// A damaged game: the error box and the command line say the same text,
// naming the file and the record.
TEST_F(SampleGameWindow, ADamagedGameGoesToTheErrorBoxNamingTheFileAndTheRecord) {
  // The sample game cut 200 bytes into its last CITY record (its marker
  // "CITY$" stands 168 bytes after the tag).
  std::string cut(build::SampleSave(1));
  const std::size_t lastTag = cut.rfind("CITY$") - 168;
  cut.resize(lastTag + 200);
  const Text path = scratch_.WriteFile("cut.sav", cut);
  prompts_.savedGameReplies.push_back(path);
  window_->Command(kOpenSavedGameItem);
  std::size_t cities = 0;  // each with its marker, the last one's too
  for (std::size_t at = cut.find("CITY$"); at != std::string::npos; at = cut.find("CITY$", at + 1)) ++cities;
  const Text expected = "cut.sav: CITY record " + std::to_string(cities - 1) + " at byte " + std::to_string(lastTag) +
                        ": the saved game ends inside it";
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], expected);

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunReportCli({"--save", path, "cities"}, viewer_ + "mirevane-report.exe", out, err), 1);
  EXPECT_EQ(err.str(), ErrorBoxText(expected) + "\n");
}

TEST_F(SampleGameWindow, AGrownWindowGivesTheTabsAndListsTheRoom) {
  RECT frame;
  GetWindowRect(window_->Handle(), &frame);
  const RECT listBefore = PlaceOf(Control(PageControlId(PageOf("research"))));
  RECT unitsTabBefore{};
  TabCtrl_GetItemRect(Control(kTabsId), 3, &unitsTabBefore);
  // Wide enough that every caption fits with room beside it; at the normal
  // size the bar scrolls.
  constexpr int kGrowth = 300;
  SetWindowPos(window_->Handle(), nullptr, 0, 0, frame.right - frame.left + kGrowth, frame.bottom - frame.top + 60,
               SWP_NOMOVE | SWP_NOZORDER);
  // The tabs take more room beside their captions.
  RECT unitsTab{};
  TabCtrl_GetItemRect(Control(kTabsId), 3, &unitsTab);
  EXPECT_GT(unitsTab.right - unitsTab.left, unitsTabBefore.right - unitsTabBefore.left);
  const RECT tabs = PlaceOf(Control(kTabsId));
  EXPECT_EQ(tabs.right - tabs.left, 377 + kGrowth);
  EXPECT_EQ(tabs.bottom - tabs.top, 309 + 60);
  const RECT list = PlaceOf(Control(PageControlId(PageOf("research"))));
  EXPECT_EQ(list.right - list.left, listBefore.right - listBefore.left + kGrowth);
  EXPECT_EQ(list.bottom - list.top, listBefore.bottom - listBefore.top + 60);
  const RECT button = PlaceOf(Control(kSpyButtonId));
  EXPECT_EQ(button.left, 11);
  EXPECT_EQ(button.right - button.left, 55);
}

TEST_F(SampleGameWindow, FollowingTheGameOpensANewAutosaveOnceItIsWholeOnTheSamePage) {
  HMENU file = GetSubMenu(GetMenu(window_->Handle()), 0);
  window_->Command(kFollowTheGameItem);
  EXPECT_TRUE(window_->Following());
  EXPECT_EQ(GetMenuState(file, kFollowTheGameItem, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  window_->TurnToPage(3);

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  scratch_.WriteFile("game/Saves/Auto/" + AutosaveName(2), build::SampleSave(2));
  const std::string heading = "Autosave " + build::SampleYear(2);
  EXPECT_TRUE(PumpUntil([&] { return Utf8Of(WindowText(Control(kHeadingId))) == heading; }, std::chrono::seconds(10)))
      << Utf8Of(WindowText(Control(kHeadingId)));
  EXPECT_EQ(window_->ShownPage(), 3);  // the page stays
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("research")))), Report({"research"}));

  window_->Command(kFollowTheGameItem);
  EXPECT_FALSE(window_->Following());
  EXPECT_EQ(GetMenuState(file, kFollowTheGameItem, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(SampleGameWindow, TheAboutBoxIsMadeHiddenAndClosedThroughItsTitleBar) {
  HWND about = FindWindowW(L"MirevaneAboutBox", L"About Mirevane");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_EQ(GetWindow(about, GW_OWNER), window_->Handle());
  RECT client;
  GetClientRect(about, &client);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(client.right, MulDiv(212, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(144, dpi, 96));
  const LONG_PTR style = GetWindowLongPtrW(about, GWL_STYLE);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_NE(style & WS_SYSMENU, 0);

  // Escape does not close it; its title bar's close button does. The box
  // runs its own modal loop, which finds the key waiting and then, a little
  // later, the timer that looks and closes the box.
  static HWND shownBox;
  static bool visibleAfterEscape;
  shownBox = about;
  visibleAfterEscape = false;
  PostMessageW(about, WM_KEYDOWN, VK_ESCAPE, 0);
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    visibleAfterEscape = IsWindowVisible(shownBox) != FALSE;
    PostMessageW(shownBox, WM_CLOSE, 0, 0);
  });
  const std::string research = ListText(Control(PageControlId(PageOf("research"))));
  window_->Command(kAboutItem);
  EXPECT_TRUE(visibleAfterEscape);
  EXPECT_FALSE(IsWindowVisible(about));
  EXPECT_TRUE(IsWindowEnabled(window_->Handle()));
  EXPECT_EQ(ListText(Control(PageControlId(PageOf("research")))), research);  // no viewer state touched
  EXPECT_TRUE(prompts_.events.empty());
}

std::wstring ItemText(HWND list, int row, int column) {
  wchar_t text[64] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

std::vector<std::wstring> ListColumn(HWND list, int column) {
  std::vector<std::wstring> texts;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) texts.push_back(ItemText(list, row, column));
  return texts;
}

// The user's click on a column's header.
void ClickHeader(HWND list, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT place{};
  SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&place));
  const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
}

// How the page draws a row: what its custom drawing answers, the text
// colour and whether the font it chooses is bold and italic.
struct RowLook {
  LRESULT answer;
  COLORREF colour;
  bool bold;
  bool italic;
};
RowLook LookOfRow(HWND page, HWND list, int row) {
  HDC dc = GetDC(list);
  HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = list;
  draw.nmcd.hdr.idFrom = kTableId;
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.hdc = dc;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  draw.nmcd.lItemlParam = item.lParam;
  draw.clrText = CLR_DEFAULT;
  const LRESULT answer = SendMessageW(page, WM_NOTIFY, kTableId, reinterpret_cast<LPARAM>(&draw));
  LOGFONTW font{};
  GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  SelectObject(dc, before);
  ReleaseDC(list, dc);
  return {answer, draw.clrText, font.lfWeight >= FW_BOLD, font.lfItalic != 0};
}

TEST_F(SampleGameWindow, TheRivalsPageMarksItsRowsAndSortsByAHeaderClickThatLasts) {
  RivalsPage& rivals = DrawnPageOf<RivalsPage>("rivals");
  HWND page = Control(PageControlId(PageOf("rivals")));
  HWND list = GetDlgItem(page, kTableId);
  // The sample game is of the original edition.
  EXPECT_EQ(Utf8Of(WindowText(GetDlgItem(page, kNoticeId))), kNotRecorded);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  window_->TurnToPage(PageOf("rivals"));
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("technologies")))));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("history")))));

  rivals.Show(test::RivalsGame());
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kNoticeId)));
  EXPECT_EQ(ListColumn(list, 0), (std::vector<std::wstring>{L"Romans", L"Greeks", L"Celts", L"Gauls"}));
  const RowLook human = LookOfRow(page, list, 0);
  EXPECT_EQ(human.answer, CDRF_NEWFONT);
  EXPECT_TRUE(human.bold);
  const RowLook out = LookOfRow(page, list, 2);
  EXPECT_EQ(out.colour, RGB(128, 128, 128));
  EXPECT_TRUE(out.italic);
  EXPECT_EQ(LookOfRow(page, list, 1).answer, CDRF_DODEFAULT);

  // Wide enough for the Gold column to stand in view.
  RECT frame;
  GetWindowRect(window_->Handle(), &frame);
  SetWindowPos(window_->Handle(), nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ClickHeader(list, 5);  // gold, by value
  EXPECT_EQ(ListColumn(list, 5), (std::vector<std::wstring>{L"0", L"9", L"105", L"1000"}));
  EXPECT_TRUE(LookOfRow(page, list, 2).bold);  // the mark goes with its row
  ClickHeader(list, 5);
  EXPECT_EQ(ListColumn(list, 0), (std::vector<std::wstring>{L"Gauls", L"Romans", L"Greeks", L"Celts"}));
  rivals.Show(test::RivalsGame(5000));
  EXPECT_EQ(ListColumn(list, 0), (std::vector<std::wstring>{L"Romans", L"Gauls", L"Greeks", L"Celts"}));
  EXPECT_EQ(rivals.State().SortColumn(), 5);
}

TEST_F(SampleGameWindow, TheTechnologiesPageShowsTheGridAndTheChosenRivalsTradeLists) {
  TechnologiesPage& technologies = DrawnPageOf<TechnologiesPage>("technologies");
  HWND page = Control(PageControlId(PageOf("technologies")));
  HWND grid = GetDlgItem(page, kTableId);
  HWND partner = GetDlgItem(page, kPartnerId);
  EXPECT_EQ(Utf8Of(WindowText(GetDlgItem(page, kNoticeId))), kNotRecorded);
  EXPECT_FALSE(IsWindowVisible(partner));

  window_->TurnToPage(PageOf("technologies"));
  technologies.Show(test::RivalsGame());
  EXPECT_TRUE(IsWindowVisible(partner));
  EXPECT_EQ(ListColumn(grid, 0), (std::vector<std::wstring>{L"Alphabet", L"Writing", L"Currency"}));
  EXPECT_EQ(ListColumn(grid, 3), (std::vector<std::wstring>{L"x", L"x", L""}));  // the Greeks
  ASSERT_EQ(SendMessageW(partner, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(partner, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Utf8Of(WindowText(GetDlgItem(page, kBuyTitleId))), "Romans could buy from Greeks");
  EXPECT_EQ(ListText(GetDlgItem(page, kCanBuyId)), "Writing\n");
  EXPECT_EQ(ListText(GetDlgItem(page, kCanSellId)), "Currency\n");
  const RECT gridPlace = PlaceOf(grid);
  const RECT buyPlace = PlaceOf(GetDlgItem(page, kCanBuyId));
  const RECT sellPlace = PlaceOf(GetDlgItem(page, kCanSellId));
  EXPECT_LT(gridPlace.bottom, PlaceOf(partner).top);
  EXPECT_LE(buyPlace.right, sellPlace.left);

  // The user's pick in the drop-down list, kept for the next game.
  SendMessageW(partner, CB_SETCURSEL, 1, 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(kPartnerId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(partner));
  EXPECT_EQ(Utf8Of(WindowText(GetDlgItem(page, kSellTitleId))), "Romans could sell to Gauls");
  EXPECT_EQ(ListText(GetDlgItem(page, kCanBuyId)), "");
  technologies.Show(test::RivalsGame(7));
  EXPECT_EQ(SendMessageW(partner, CB_GETCURSEL, 0, 0), 1);
}

// Forty turns of England (slot 1, human), France (2) and Zulus (3, out after
// turn 29).
HistoryEntries ThreeCivilizations() {
  std::vector<build::ConquestsHistoryTurn> turns;
  for (int t = 0; t < 40; ++t) {
    build::ConquestsHistoryTurn turn{t, -4000 + 50 * t, {}};
    turn.civilizations.push_back({1, 200 * t, 10 * t, t});
    turn.civilizations.push_back({2, 150 * t, 6 * t, 2 * t});
    if (t < 30) turn.civilizations.push_back({3, 100 * t, 3 * t, 3 * t});
    turns.push_back(turn);
  }
  const GameRecords records =
      ReadGameRecords(build::ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0xE, turns).Build().image);
  return *BuildHistoryEntries(records, {{"England", 1, 0}, {"France", 2, 1}, {"Zulus", 3, 2}}, CodePage());
}

TEST_F(SampleGameWindow, TheHistoryPageDrawsTheChartAndTellsWhatLiesUnderThePointer) {
  window_->TurnToPage(PageOf("history"));
  HWND page = Control(PageControlId(PageOf("history")));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("research")))));
  // The sample game is of the original edition, which keeps no history.
  EXPECT_EQ(StateOf<HistoryPageState>(DrawnPageOf<PicturePage>("history")).Chart().notice, kNotRecorded);

  PicturePage& history = DrawnPageOf<PicturePage>("history");
  history.Refresh(StateOf<HistoryPageState>(history).Show(ThreeCivilizations()));
  const HistoryChart& chart = StateOf<HistoryPageState>(history).Chart();
  ASSERT_EQ(chart.series.size(), 3u);
  EXPECT_EQ(chart.title, "Score");
  // The chart fills the page below the measure's drop-down list.
  const RECT place = PlaceOf(page);
  EXPECT_EQ(place.right - place.left, 369);
  EXPECT_GT(chart.plot.width, 150);
  EXPECT_GT(chart.plot.height, 120);

  // The line under the pointer, in page coordinates: the chart starts below
  // the drop-down list.
  const POINT origin = history.PictureOrigin();
  RECT selector{};
  GetWindowRect(history.Selector(), &selector);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&selector), 2);
  EXPECT_GE(origin.y, selector.top + 20);
  const ChartPoint last = chart.series.back().segments[0].back();
  history.PointerAt(POINT{origin.x + last.x, origin.y + last.y});
  EXPECT_EQ(Utf8Of(history.PointerText()), "England, 2050 BC: 390");
  history.PointerAt(POINT{1, 1});
  EXPECT_EQ(Utf8Of(history.PointerText()).find("BC"), std::string::npos);

  history.Choose(2);  // Culture
  EXPECT_EQ(StateOf<HistoryPageState>(history).Chart().title, "Culture");
  EXPECT_EQ(SendMessageW(history.Selector(), CB_GETCURSEL, 0, 0), 2);

  // Drawn: the England line's colour where its line runs.
  UpdateWindow(page);
  HDC dc = GetDC(page);
  const ChartSeries& england = StateOf<HistoryPageState>(history).Chart().series.back();
  const ChartPoint middle = england.segments[0][20];
  int matching = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    const COLORREF colour = GetPixel(dc, origin.x + middle.x, origin.y + middle.y + dy);
    if (colour == RGB(england.colour.red, england.colour.green, england.colour.blue)) ++matching;
  }
  ReleaseDC(page, dc);
  EXPECT_GE(matching, 1);
}

// An 8 x 8 world of grassland with the sea along its top rows: England
// (slot 1, human) has explored the west half only; a French city stands in
// the east, an English one in the west.
MapEntries TwoCivilizationsMap() {
  MapEntries entries;
  entries.recorded = true;
  entries.map.width = 8;
  entries.map.height = 8;
  entries.map.tiles.resize(4 * 8);
  for (std::size_t i = 0; i < entries.map.tiles.size(); ++i) {
    MapTile& tile = entries.map.tiles[i];
    const int x = entries.map.ColumnOf(i);
    const int y = entries.map.RowOf(i);
    tile.terrain = static_cast<std::uint8_t>((y < 2 ? static_cast<int>(Terrain::Coast) : 2) << 4);
    tile.explored = 1u << 2;              // France sees everything
    if (x < 4) tile.explored |= 1u << 1;  // England the west
    tile.owner = static_cast<std::int8_t>(x < 4 ? 1 : 2);
  }
  entries.players = {{1, "England", true, 0, 'E'}, {2, "France", false, 1, 'F'}};
  entries.human = 1;
  entries.cities = {{0, 2, 4, "London", 1, 12}, {1, 6, 4, "Paris", 2, 3}};
  return entries;
}

TEST_F(SampleGameWindow, TheWondersListIsMadeWhenItIsFirstShown) {
  HWND wonders = Control(PageControlId(PageOf("wonders")));
  ASSERT_NE(wonders, nullptr);
  EXPECT_EQ(ListText(wonders), "");
  window_->TurnToPage(PageOf("wonders"));
  EXPECT_NE(ListText(wonders), "");
  EXPECT_EQ(ListText(wonders), Report({"wonders"}));
}

TEST_F(SampleGameWindow, TheMapPageShowsWhyThereIsNoMapForTheOriginalEdition) {
  window_->TurnToPage(PageOf("map"));
  HWND page = Control(PageControlId(PageOf("map")));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("research")))));
  PicturePage& map = DrawnPageOf<PicturePage>("map");
  EXPECT_EQ(StateOf<MapPageState>(map).Map().message, kMapNotRead);
  EXPECT_TRUE(StateOf<MapPageState>(map).Map().pixels.empty());
  EXPECT_EQ(SendMessageW(map.Selector(), CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(map.Chosen(), 0);
  EXPECT_EQ(Utf8Of(map.PointerText()), kMapPointerHint);
  // The picture fills the page below the drop-down list.
  const RECT place = PlaceOf(page);
  EXPECT_EQ(StateOf<MapPageState>(map).Map().area.width, place.right - place.left - 8);
  EXPECT_GT(StateOf<MapPageState>(map).Map().area.height, 150);
}

TEST_F(SampleGameWindow, TheMapPagePaintsTheChosenViewAndNamesTheCityUnderThePointer) {
  window_->TurnToPage(PageOf("map"));
  HWND page = Control(PageControlId(PageOf("map")));
  PicturePage& map = DrawnPageOf<PicturePage>("map");
  const auto world = std::make_shared<const MapEntries>(TwoCivilizationsMap());
  map.Refresh(StateOf<MapPageState>(map).Show(world));

  const auto entryText = [&](int index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(map.Selector(), CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(map.Selector(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return Utf8Of(text);
  };
  ASSERT_EQ(SendMessageW(map.Selector(), CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(entryText(0), "As the player sees it");
  EXPECT_EQ(entryText(1), "Everything");
  EXPECT_EQ(entryText(3), "As France sees it");
  EXPECT_EQ(map.Chosen(), 0);

  // As England sees it: only London, in the explored west.
  ASSERT_TRUE(StateOf<MapPageState>(map).Map().message.empty());
  ASSERT_EQ(StateOf<MapPageState>(map).Map().cities.size(), 1u);
  const MapCityMark london = StateOf<MapPageState>(map).Map().cities[0];
  EXPECT_TRUE(london.human);
  const POINT origin = map.PictureOrigin();
  map.PointerAt(POINT{origin.x + london.centre.x, origin.y + london.centre.y});
  EXPECT_EQ(Utf8Of(map.PointerText()), "London (England), size 12");
  map.PointerAt(POINT{1, 1});
  EXPECT_EQ(Utf8Of(map.PointerText()), kMapPointerHint);

  // Painted as the picture stands: the pixels in their colours, London's
  // mark in England's.
  const auto painted = [&](int x, int y) {
    UpdateWindow(page);
    HDC dc = GetDC(page);
    const COLORREF colour = GetPixel(dc, origin.x + x, origin.y + y);
    ReleaseDC(page, dc);
    return colour;
  };
  const auto colourOf = [](std::uint32_t packed) {
    return RGB((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF);
  };
  const MapPicture& picture = StateOf<MapPageState>(map).Map();
  const int eastX = picture.image.width * 7 / 8;
  const int eastY = picture.image.height / 2;
  const std::uint32_t unexplored = picture.pixels[static_cast<std::size_t>(eastY * picture.image.width + eastX)];
  EXPECT_EQ(painted(picture.image.left + eastX, picture.image.top + eastY), colourOf(unexplored));
  EXPECT_EQ(painted(london.centre.x, london.centre.y), RGB(london.colour.red, london.colour.green, london.colour.blue));

  // Everything: Paris shows, in the east that is dark no more.
  map.Choose(1);
  EXPECT_EQ(SendMessageW(map.Selector(), CB_GETCURSEL, 0, 0), 1);
  ASSERT_EQ(StateOf<MapPageState>(map).Map().cities.size(), 2u);
  const std::uint32_t seen = StateOf<MapPageState>(map).Map().pixels[static_cast<std::size_t>(
      eastY * StateOf<MapPageState>(map).Map().image.width + eastX)];
  EXPECT_NE(seen, unexplored);
  EXPECT_EQ(
      painted(StateOf<MapPageState>(map).Map().image.left + eastX, StateOf<MapPageState>(map).Map().image.top + eastY),
      colourOf(seen));

  // The same map again keeps the view; a new game's starts at the first.
  map.Refresh(StateOf<MapPageState>(map).Show(world));
  EXPECT_EQ(map.Chosen(), 1);
  map.Refresh(StateOf<MapPageState>(map).Show(std::make_shared<const MapEntries>(TwoCivilizationsMap())));
  EXPECT_EQ(map.Chosen(), 0);
}

// Three civilizations, England (slot 1) the human player: England and France
// at war, England and Japan in contact only, France and Japan never met.
DiplomacyEntries ThreeCivilizationsDiplomacy() {
  DiplomacyEntries entries;
  entries.recorded = true;
  entries.civilizations = {{1, "England", true}, {2, "France", false}, {3, "Japan", false}};
  DiplomacyPair war;
  war.players = {1, 2};
  war.civilizations = {"England", "France"};
  war.contact = true;
  war.war = true;
  war.embassies = {true, false};
  war.goldPerTurn = {0, 5};
  DiplomacyPair contact;
  contact.players = {1, 3};
  contact.civilizations = {"England", "Japan"};
  contact.contact = true;
  DiplomacyPair unmet;
  unmet.players = {2, 3};
  unmet.civilizations = {"France", "Japan"};
  entries.pairs = {war, contact, unmet};
  return entries;
}

TEST_F(SampleGameWindow, TheDiplomacyPagePaintsTheMatrixAndAClickedPairsDetails) {
  window_->TurnToPage(PageOf("diplomacy"));
  HWND page = Control(PageControlId(PageOf("diplomacy")));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_FALSE(IsWindowVisible(Control(PageControlId(PageOf("research")))));
  PicturePage& diplomacy = DrawnPageOf<PicturePage>("diplomacy");
  DiplomacyPageState& dealings = StateOf<DiplomacyPageState>(diplomacy);
  // The sample game is of the original edition: only the notice.
  EXPECT_EQ(dealings.Matrix().notice, kDiplomacyNotRead);
  EXPECT_TRUE(dealings.Matrix().cells.empty());
  EXPECT_TRUE(diplomacy.ListLines().empty());
  diplomacy.ClickAt(POINT{20, 20});
  EXPECT_FALSE(dealings.ChosenPair());

  const DiplomacyEntries entries = ThreeCivilizationsDiplomacy();
  const auto game = std::make_shared<const DiplomacyEntries>(entries);
  diplomacy.Refresh(dealings.Show(game) || true);
  const DiplomacyMatrixPicture& picture = dealings.Matrix();
  ASSERT_TRUE(picture.notice.empty());
  ASSERT_EQ(picture.cells.size(), 6u);
  const auto cellOf = [&](char letter) {
    const auto found = std::find_if(picture.cells.begin(), picture.cells.end(),
                                    [&](const MatrixCell& cell) { return cell.letter == letter; });
    EXPECT_NE(found, picture.cells.end()) << letter;
    return found == picture.cells.end() ? MatrixCell{} : *found;
  };
  const MatrixCell war = cellOf('W');
  const MatrixCell contact = cellOf('C');
  const MatrixCell unmet = cellOf('-');
  const Lines facts = DiplomacyFactLines(entries);
  EXPECT_EQ(diplomacy.ListLines(), facts);

  // Each cell painted in its colour (near its corner, away from the letter
  // and inside where a chosen cell's frame goes).
  const POINT origin = diplomacy.PictureOrigin();
  const auto painted = [&](const MatrixCell& cell, int inside = 3) {
    UpdateWindow(page);
    HDC dc = GetDC(page);
    const COLORREF colour = GetPixel(dc, origin.x + cell.box.left + inside, origin.y + cell.box.top + inside);
    ReleaseDC(page, dc);
    return colour;
  };
  const auto colourOf = [](ChartColour colour) { return RGB(colour.red, colour.green, colour.blue); };
  for (const MatrixCell& cell : {war, contact, unmet}) EXPECT_EQ(painted(cell), colourOf(cell.colour)) << cell.letter;
  EXPECT_NE(colourOf(war.colour), colourOf(contact.colour));
  EXPECT_NE(colourOf(contact.colour), colourOf(unmet.colour));

  // The pointer names the pair; a click on the war cell lists its details,
  // a second click the facts again.
  const POINT warCentre{origin.x + war.box.left + war.box.width / 2, origin.y + war.box.top + war.box.height / 2};
  diplomacy.PointerAt(warCentre);
  EXPECT_EQ(Utf8Of(diplomacy.PointerText()), war.description);
  diplomacy.ClickAt(warCentre);
  ASSERT_TRUE(dealings.ChosenPair());
  EXPECT_EQ(*dealings.ChosenPair(), war.slots);
  const Lines details = PairDetailLines(entries.pairs[0]);
  EXPECT_NE(details, facts);
  EXPECT_EQ(diplomacy.ListLines(), details);
  // Framed: its edge dark, its inside still its colour; the other cells not.
  EXPECT_NE(painted(war, 0), colourOf(war.colour));
  EXPECT_EQ(painted(war), colourOf(war.colour));
  EXPECT_EQ(painted(contact, 0), colourOf(contact.colour));
  diplomacy.ClickAt(warCentre);
  EXPECT_FALSE(dealings.ChosenPair());
  EXPECT_EQ(diplomacy.ListLines(), facts);
  EXPECT_EQ(painted(war, 0), colourOf(war.colour));

  // Beside the cells goes back to the facts; so does a new game's entries.
  diplomacy.ClickAt(warCentre);
  diplomacy.ClickAt(POINT{origin.x + 1, origin.y + 1});
  EXPECT_FALSE(dealings.ChosenPair());
  diplomacy.ClickAt(warCentre);
  diplomacy.Refresh(dealings.Show(game));
  EXPECT_TRUE(dealings.ChosenPair());
  diplomacy.Refresh(dealings.Show(std::make_shared<const DiplomacyEntries>(entries)) || true);
  EXPECT_FALSE(dealings.ChosenPair());
  EXPECT_EQ(diplomacy.ListLines(), facts);

  // Eight civilizations on a short page: the cells shrink so that every row
  // shows within the matrix's share of the page.
  DiplomacyEntries eight;
  eight.recorded = true;
  for (int slot = 1; slot <= 8; ++slot) {
    eight.civilizations.push_back({slot, "Civilization " + std::to_string(slot), slot == 1});
  }
  for (int a = 1; a <= 8; ++a) {
    for (int b = a + 1; b <= 8; ++b) {
      DiplomacyPair pair;
      pair.players = {a, b};
      pair.civilizations = {"Civilization " + std::to_string(a), "Civilization " + std::to_string(b)};
      pair.contact = true;
      eight.pairs.push_back(pair);
    }
  }
  diplomacy.Place(Box{0, 0, 600, 400});
  diplomacy.Refresh(dealings.Show(std::make_shared<const DiplomacyEntries>(eight)) || true);
  ASSERT_EQ(dealings.Matrix().cells.size(), 56u);
  const int tallest = (400 - 8) * 60 / 100;
  EXPECT_LE(dealings.Matrix().height, tallest);
  for (const MatrixCell& cell : dealings.Matrix().cells) EXPECT_LE(cell.box.Bottom(), tallest);
}

}  // namespace
}  // namespace mirevane::win32
