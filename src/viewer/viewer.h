// The viewer: its state, its view model and the commands the window binds to
// its events. Every command runs without a window; questions go through
// UserPrompts, and a command returns what happened as an Outcome. A command
// that fails part way throws ViewerError; the steps done before the failure
// keep their effect and the later ones do not run. Attempt (outcome.h) turns
// that into a Failed outcome for the front ends.
#pragma once

#include <optional>
#include <string_view>

#include "core/error.h"
#include "viewer/outcome.h"
#include "viewer/prompts.h"
#include "viewer/view_model.h"
#include "viewer/viewer_state.h"

namespace mirevane {

// The rules file: `programFolder` + "civ3mod.bic" when it exists, otherwise
// the file the user chooses (asked once, starting in `viewerFolder`). None when
// it is not found and not chosen: the program must end.
std::optional<Text> LocateOrChooseRulesFile(const Text& programFolder, const Text& viewerFolder, UserPrompts& prompts);

// The notice for an ENCODING setting that names no known code page.
Text UnknownEncodingNotice(std::string_view encoding, std::string_view settingsFile);

// The heading's tooltip: which rules the open game is read with, and in
// which code page its names are read and why.
Text HeadingToolTip(const ViewModel& view);

class Viewer {
 public:
  // `viewerFolder`: the folder of the running program, ending with its separator.
  Viewer(Text viewerFolder, UserPrompts& prompts);

  // Settings, rules tables, newest autosave. RulesNotFound when the program
  // must end now (the rules file was not found and not chosen), RulesRefused
  // when the rules file is of a format version the viewer does not read, or
  // holds no rules while the newest autosave carries none of its own;
  // otherwise what opening the newest autosave did.
  Outcome StartUp();
  // The steps of StartUp, for front ends that take some paths from elsewhere:
  // the two folders from the settings file or their defaults;
  void ReadSettings();
  // The code page of the game's texts from now on (a converter name such as
  // "gbk"), chosen `by` the settings file or an option; false, changing
  // nothing, for a name no converter knows. Without one, each game opened
  // is read in the code page its names show.
  bool UseCodePage(std::string_view name, CodePageChoice by = CodePageChoice::Option);
  // Why the program must end rather than open the saved game at `savePath`
  // (none: the newest autosave): the rules file loaded holds no rules, and
  // that game carries none of its own, or there is no such game. None when
  // it may go on.
  std::optional<Text> RulesRefusal(const std::optional<Text>& savePath) const;
  // the rules file located (asking the user at most once) and loaded; false
  // when it was not found and not chosen;
  bool LocateAndLoadRules();
  // the rules file at a known path read and the tables built from it. On a
  // failure the tables stay as they were; a file of a format version the
  // viewer does not read fails with FileRefused.
  void LoadRules(const Text& path);
  // The same from the rules file's bytes already in memory; `name` names the
  // file in a failure's message.
  void LoadRulesBytes(Image fileBytes, std::string_view name = "civ3mod.bic");
  // Opens the saved game at `path`: FileMissing, changing nothing, when there
  // is no such entry, else its bytes go to OpenSaveBytes.
  Outcome OpenSave(const Text& path);
  // Opens a saved game whose file bytes are already in memory; `name` is its
  // path or file name, from which the heading is taken. Compressed bytes are
  // expanded first.
  void OpenSaveBytes(std::string_view name, Image fileBytes);
  Outcome OpenNewestAutosave();
  // Opens the saved game at `path` as OpenSave does, for a game being
  // followed: the page stays `shownPage` (its name), and the city and the
  // civilization chosen stay chosen where the new game has them by the same
  // name.
  Outcome OpenFollowedSave(const Text& path, std::string_view shownPage);
  // The saved game the user chooses; Done, changing nothing, when cancelled.
  Outcome OpenChosenSave();
  void SelectCity(int index);
  void SelectCivilization(int index);
  void ExitViewer();

  // Takes the state and the view of `other`, a viewer that ran apart from
  // this one (QuietStart); the prompts stay this viewer's own.
  void TakeOver(Viewer&& other);

  const ViewModel& View() const { return view_; }
  const ViewerState& State() const { return state_; }

 private:
  void ChooseRules();
  void RebuildCivRoster();
  void FillCityRoster();
  void FillCivSelector();
  void ShowCity(int index);
  void ShowUnitsOfCivEntry(int index);
  // A list of the view model as UTF-8, ready to show.
  Lines Shown(Lines stored) const;
  template <class Entries, class Render>
  void ShowEntries(Entries& entries, Lines& lines, Partial<Entries> built, Render render);

  ViewerState state_;
  ViewModel view_;
  UserPrompts& prompts_;
};

}  // namespace mirevane
