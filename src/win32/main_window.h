// The main window on Windows: the "Spy!" button, the heading, the report
// pages with their selectors, and the menus, made of the system's own
// controls. It creates the controls, draws the view model the presenter says
// has changed, and hands every user action to the presenter; it keeps no
// state of its own.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "viewer/presenter.h"
#include "win32/about_box.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

// The controls' identifiers, by which a program (or a test) finds them.
enum ControlId : int {
  kSpyButtonId = 101,  // BitBtn1
  kHeadingId,          // Label1 on Panel1
  kTabsId,             // PageControl1
};

// Each page's controls take identifiers of a block of their own, by the
// page's place from the left: however many pages there are, none meets
// another's, a menu item's or the controls' above.
inline constexpr int kFirstPageId = 1000;
inline constexpr int kIdsPerPage = 10;
// A page's report list, or its page window when it draws its own.
constexpr int PageControlId(int page) { return kFirstPageId + page * kIdsPerPage; }
// The selector above a page's report list.
constexpr int PageSelectorId(int page) { return PageControlId(page) + 1; }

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
  // shown. `viewerFolder`: the folder of the running program; `pages`: the
  // pages it shows, which must outlive the window.
  MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox, const PageRegistry& pages = ProgramPages());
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
  // The page window of the page at `page` that draws its own, made when it is
  // first asked for (the page is first shown); none for a page of lines.
  DrawnPage* DrawnPageAt(int page);
  // Fills the list of `page`, shown now, when the presenter owes it lines
  // made only when shown.
  void ShowOwedLines(int page);
  // Picks an entry in the selector of the page at `page` as the user does.
  void Pick(int page, int index);
  // The keys that turn the page, as Windows users know them: Ctrl+Tab and
  // Ctrl+PgDn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one
  // before, round the end. The message loop asks this first of every
  // message; true when it was such a key, which is then done.
  bool TurnPageByKey(const MSG& message);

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
  // all of them stay in view in a tab control `width` wide; the tab control
  // scrolls when they cannot.
  void FitTabs(int width);
  // The width of every page's caption in `font`.
  std::vector<int> CaptionWidths(HFONT font) const;

  Presenter presenter_;
  UserPrompts& prompts_;
  ErrorBox errorBox_;
  bool startedUp_ = false;

  HWND window_ = nullptr;
  HWND spyButton_ = nullptr;
  HWND heading_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND tabs_ = nullptr;
  // Each page, from the left: its report list and its selector (none when
  // it has none), or its page window when it draws its own.
  std::vector<HWND> boxes_;
  std::vector<HWND> selectors_;
  std::vector<std::unique_ptr<DrawnPage>> drawnPages_;
  Box drawnPageBox_;  // where the pages that draw their own stand
  HFONT formFont_ = nullptr;
  HFONT buttonFont_ = nullptr;
  HFONT headingFont_ = nullptr;
  HFONT pageFont_ = nullptr;
  HFONT reportFont_ = nullptr;
  HBRUSH purple_ = nullptr;
  HICON icon_ = nullptr;
  int tabHeight_ = 0;
  std::unique_ptr<AboutBox> aboutBox_;
};

}  // namespace mirevane::win32
