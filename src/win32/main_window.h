// The main window on Windows: the "Spy!" button, the heading, the report
// pages with their selectors, and the menus, made of the system's own
// controls. It creates the controls, draws the view model the presenter says
// has changed, and hands every user action to the presenter; it keeps no
// state of its own.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "viewer/presenter.h"
#include "win32/about_box.h"
#include "win32/history_page.h"
#include "win32/rivals_page.h"

namespace mirevane::win32 {

// The controls' identifiers, by which a program (or a test) finds them.
enum ControlId : int {
  kSpyButtonId = 101,   // BitBtn1
  kHeadingId,           // Label1 on Panel1
  kTabsId,              // PageControl1
  kCitySelectorId,      // CitySelector: the first selector of the pages
  kCivSelectorId,       // CivSelector
  kResearchBoxId,       // ResearchBox: the first page's report list, the others' following
  kConstructionBoxId,   // CityBuildBox
  kCityInfoBoxId,       // CityInfoBox
  kUnitsBoxId,          // WalkBox
  kHistoryPageId,       // the History page
  kRivalsPageId,        // the Rivals page
  kTechnologiesPageId,  // the Technologies page
};

// The menu items' identifiers, in the order of MenuCommand.
enum MenuId : int {
  kOpenSavedGameItem = 201,  // Openasavedgame1
  kFollowTheGameItem,        // FollowTheGame1
  kExitItem,                 // Exit1
  kAboutItem,                // AboutMirevane1
  kWhereIsTheGameItem,       // WhereIsTheGame1
};

// Shows the error box for a failure's message (before ErrorBoxText).
using ErrorBox = std::function<void(const Text& message, HWND owner)>;

class MainWindow {
 public:
  // Creating the window runs the viewer's StartUp before the window is ever
  // shown. `viewerFolder`: the folder of the running program.
  MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // False when StartUp ended the program (no rules file): the window must
  // not be shown, and the program ends.
  bool StartedUp() const { return startedUp_; }
  // Shows the window centred on the screen.
  void Show();
  HWND Handle() const { return window_; }
  const Viewer& TheViewer() const { return presenter_.TheViewer(); }
  bool Following() const { return presenter_.Following(); }

  // Shows a view model in the controls: only what the presenter finds
  // changed is drawn anew, and the page is turned only on a load.
  void ShowView(const ViewModel& view);
  // Runs a menu item or the button as the user's click does.
  void Command(int id);
  // Turns to a page as the user's click on its tab does.
  void TurnToPage(int page);
  int ShownPage() const;
  const HistoryPage& History() const { return *historyPage_; }
  HistoryPage& History() { return *historyPage_; }
  RivalsPage& Rivals() { return *rivalsPage_; }
  TechnologiesPage& Technologies() { return *technologiesPage_; }
  // Picks an entry in a selector as the user does.
  void PickCity(int index);
  void PickCivilization(int index);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void BuildComponents();
  void Arrange(int width, int height);
  // Tells the user what a command did, then shows the view model.
  void Present(const Outcome& outcome);
  void SetFollowing(bool on);
  void DrawSpyButton(const DRAWITEMSTRUCT& item) const;
  // Gives every tab its caption's width and as much room beside it as lets
  // all of them stay in view in a tab control `width` wide.
  void FitTabs(int width);
  // The page windows of the drawn pages, in the order of kDrawnPages.
  std::array<HWND, std::size(kDrawnPages)> DrawnPages() const;

  Presenter presenter_;
  UserPrompts& prompts_;
  ErrorBox errorBox_;
  bool startedUp_ = false;

  HWND window_ = nullptr;
  HWND spyButton_ = nullptr;
  HWND heading_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND tabs_ = nullptr;
  // Each page's report list and its selector (none when it has none).
  std::array<HWND, kPageCount> boxes_{};
  std::array<HWND, kPageCount> selectors_{};
  std::array<std::function<void(const ViewModel&)>, kPageCount> draw_;  // each page's draw routine
  HFONT formFont_ = nullptr;
  HFONT buttonFont_ = nullptr;
  HFONT headingFont_ = nullptr;
  HFONT pageFont_ = nullptr;
  HFONT reportFont_ = nullptr;
  HBRUSH purple_ = nullptr;
  HICON icon_ = nullptr;
  std::unique_ptr<RivalsPage> rivalsPage_;
  std::unique_ptr<TechnologiesPage> technologiesPage_;
  std::unique_ptr<HistoryPage> historyPage_;
  int tabHeight_ = 0;
  std::unique_ptr<AboutBox> aboutBox_;
};

}  // namespace mirevane::win32
