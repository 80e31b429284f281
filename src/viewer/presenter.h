// What both windows (Qt and Windows) share between the viewer and their
// controls: the commands their events run, each giving what happened; what
// of a new view must be drawn; one step of following the game; and the
// texts the windows show the same (caption, About lines, message box title,
// menus). A window creates its controls, draws, and forwards its events here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "viewer/game_follower.h"
#include "viewer/outcome.h"
#include "viewer/page_registry.h"
#include "viewer/quiet_start.h"
#include "viewer/viewer.h"

namespace mirevane {

// What a window must redraw to go from the view it shows to the next one.
struct ViewChange {
  struct Page {
    bool refillSelector = false;  // the selector's entries changed
    bool redraw = false;          // what the page shows changed
    Lines lines;                  // a page of lines: what it shows, when redrawn
    // A page of lines whose lines are made only when it is shown
    // (PageRow::linesWhenShown): `lines` stays empty (the list is emptied
    // when redrawn), Presenter::LinesToShow gives them.
    bool whenShown = false;
  };
  // A saved game was loaded since: every page is drawn anew and the window
  // turns to the view's active page. The user may have turned the page in
  // between; without a load the page stays where the user left it.
  bool loaded = false;
  std::vector<Page> pages;  // one per page of the registry, from the left
};

// A page of lines is drawn anew when its lines differ (one whose lines are
// made only when shown, when a game is loaded); a page of another kind draws
// itself from the view model when a game is loaded.
ViewChange Difference(const PageRegistry& pages, const ViewModel& shown, const ViewModel& next,
                      const ViewerState& state);

// The main window's caption: "Mirevane " and the version.
Text MainWindowCaption();
// The About box's lines: version, release date, credit, and the tools the
// window is built with, `builtWith` and `language`.
std::vector<Text> AboutLines(std::string_view builtWith, std::string_view language);
// The caption of every message box: the program file's name without its
// folder, cut before its first period, every letter after the first in
// lower case ("C:\Games\MIREVANE.EXE" gives "Mirevane"). Letters beyond
// ASCII are kept as they are.
Text ApplicationTitle(std::string_view programPath);
// A folder prefix as an open-file dialog's starting folder: a closing
// separator is dropped, unless it is the only character or follows a drive
// colon.
Text DialogStartFolder(std::string_view folder);

// The menu bar: the commands in the order of their items, menu by menu.
enum class MenuCommand { OpenSavedGame, FollowTheGame, Exit, About, WhereIsTheGame };
struct MenuItem {
  std::string_view text;               // no '&': no item has an access letter or a shortcut
  std::string_view name;               // the item's component name
  std::optional<MenuCommand> command;  // none: a separator
  bool checkable = false;
};
struct Menu {
  std::string_view text;
  std::string_view name;
  std::vector<MenuItem> items;
};
const std::vector<Menu>& MenuBar();

class Presenter {
 public:
  // `viewerFolder`: the folder of the running program; `pages`: the reports
  // the window shows, which must outlive the presenter.
  Presenter(Text viewerFolder, UserPrompts& prompts, const PageRegistry& pages = ProgramPages());

  // The window's commands. StartUp's RulesNotFound means the program ends.
  Outcome StartUp();
  // The start of a face that names some of what to start with (the command
  // line), in the two steps of Viewer::StartWithRules and OpenStartingGame.
  Outcome StartWithRules(const StartChoice& choice);
  Outcome OpenStartingGame();
  // The settings alone, for a face that only tells where the game is.
  void ReadSettings();
  // StartUp with a start-up run ahead, which stands for it when it asked the
  // user nothing (its viewer is taken over); otherwise StartUp runs here.
  Outcome StartUp(QuietStart& ahead);
  Outcome SpyOnNewestAutosave();
  Outcome SpyOnChosenSave();
  // The user's pick of entry `index` in the selector of page `page`.
  Outcome Pick(int page, int index);
  Outcome Exit();
  // What "Where is the game" tells: the settings file, the folders, the game
  // found and where it was looked for, one a line.
  Text WhereTheGameIs() const;

  // Following the game: on, what the autosave folder holds now counts as seen.
  void SetFollowing(bool on);
  bool Following() const { return follower_.has_value(); }
  // Whether the settings file turns following on from the start.
  bool FollowFromTheStart() const { return viewer_.State().setup.follow; }
  // One step of following, kSettleMilliseconds after the last: an autosave
  // that has settled is opened, the page staying `shownPage` (its place
  // from the left); none when
  // nothing was opened. A message box of an open may run its own message
  // loop, in which the window's timer goes on: no step runs while one is
  // under way.
  std::optional<Outcome> FollowStep(int shownPage);
  // The system told of a change in the autosave folder (a window with a
  // file watcher): the next step must find the folder the same.
  void NoteAutosaveChange();
  // The follower while following, for a window that watches the folder's files.
  const GameFollower* Follower() const { return follower_ ? &*follower_ : nullptr; }

  // What the controls must redraw to show `next`, which counts as shown from
  // now on.
  ViewChange Show(const ViewModel& next);
  // The lines of `page` (its place from the left) as the view shown has
  // them, for a page whose lines are made only when shown: the first time
  // it is shown after Show redrew it, and none after that until the next.
  std::optional<Lines> LinesToShow(int page);

  const Viewer& TheViewer() const { return viewer_; }
  const PageRegistry& Pages() const { return pages_; }
  // The place from the left of the page the view shows.
  int ActivePage(const ViewModel& view) const;
  // The page `step` pages on from `shown` (back for a negative step), round
  // the end: where Ctrl+Tab (1) and Ctrl+Shift+Tab (-1) turn to.
  int PageAfter(int shown, int step) const;

 private:
  const PageRegistry& pages_;
  Viewer viewer_;
  ViewModel shown_;
  std::vector<bool> owed_;  // the pages whose lines LinesToShow still gives
  std::optional<GameFollower> follower_;
  bool stepping_ = false;
};

}  // namespace mirevane
