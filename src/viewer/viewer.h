// The viewer: its state, its view model and the commands the window binds to
// its events. Every command runs without a window; questions go through
// UserPrompts, and a command returns what happened as an Outcome, never
// throwing. A command that fails part way ends there: the steps done before
// the failure keep their effect, the later ones do not run, and its outcome
// is Failed with the failure.
#pragma once

#include <memory>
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

// What a face names for the start, beside the settings; none: as the viewer
// finds it. A file named here that cannot be read fails naming it (the
// failure's `file`).
struct StartChoice {
  std::optional<Text> rulesFile{};  // any name
  std::optional<Text> savedGame{};  // none: the newest autosave
  std::optional<Text> codePage{};   // a converter name no setting overrides; must be one (CodePage::Named)
};

class Viewer {
 public:
  // `viewerFolder`: the folder of the running program, ending with its separator.
  Viewer(Text viewerFolder, UserPrompts& prompts);

  // Settings, rules tables, the saved game chosen (the newest autosave when
  // none is), which is read once. The rules file is the one chosen, else the
  // one located, else the one the user chooses; a saved game that carries
  // its own rules needs none when none is to be found. RulesNotFound when
  // the program must end now (no rules file found nor chosen), RulesRefused
  // when the rules file is of a format version the viewer does not read, or
  // holds no rules while the saved game carries none of its own; otherwise
  // what opening the saved game did.
  Outcome StartUp(const StartChoice& choice = {});
  // StartUp in its two steps, for a face that tells their failures apart:
  // the settings and the rules, then the saved game (once the first is done).
  Outcome StartWithRules(const StartChoice& choice = {});
  Outcome OpenStartingGame();
  // Steps of StartUp, for faces and tests that take some from elsewhere:
  // the two folders from the settings file or their defaults;
  void ReadSettings();
  // The code page of the game's texts from now on (a converter name such as
  // "gbk"), chosen `by` the settings file or an option; false, changing
  // nothing, for a name no converter knows. Without one, each game opened
  // is read in the code page its names show.
  bool UseCodePage(std::string_view name, CodePageChoice by = CodePageChoice::Option);
  // the rules file located (asking the user at most once) and loaded:
  // RulesNotFound when it was not found and not chosen, otherwise as
  // LoadRules;
  Outcome LocateAndLoadRules();
  // the rules file at a known path read and the tables built from it. On a
  // failure the tables stay as they were: RulesRefused for a file of a
  // format version the viewer does not read, Failed when it cannot be read.
  Outcome LoadRules(const Text& path);
  // The same from the rules file's bytes already in memory; `name` names the
  // file in a failure's message.
  Outcome LoadRulesBytes(Image fileBytes, std::string_view name = "civ3mod.bic");
  // Opens the saved game at `path`: FileMissing, changing nothing, when there
  // is no such entry, else its bytes go to OpenSaveBytes.
  Outcome OpenSave(const Text& path);
  // Opens a saved game whose file bytes are already in memory; `name` is its
  // path or file name, from which the heading is taken. Compressed bytes are
  // expanded first.
  Outcome OpenSaveBytes(std::string_view name, Image fileBytes);
  Outcome OpenNewestAutosave();
  // Opens the saved game at `path` as OpenSave does, for a game being
  // followed: the page stays `shownPage` (its name), and the city and the
  // civilization chosen stay chosen where the new game has them by the same
  // name.
  Outcome OpenFollowedSave(const Text& path, std::string_view shownPage);
  // The saved game the user chooses; Done, changing nothing, when cancelled.
  Outcome OpenChosenSave();
  Outcome SelectCity(int index);
  Outcome SelectCivilization(int index);
  void ExitViewer();

  // Takes the state and the view of `other`, a viewer that ran apart from
  // this one (QuietStart); the prompts stay this viewer's own.
  void TakeOver(Viewer&& other);

  const ViewModel& View() const { return view_; }
  const ViewerState& State() const { return state_; }

 private:
  // Whether a rules file is there without asking the user: the found game's,
  // or one in the program folder.
  bool RulesFileToBeFound() const;
  class SaveToOpen;
  void LoadRulesImage(const Image& image, std::string_view name);
  Outcome OpenImage(std::string_view name, Image image);
  void ChooseRules(std::string_view saveName);
  std::optional<Failure> RebuildCivRoster();
  std::optional<Failure> FillCityRoster();
  std::optional<Failure> FillCivSelector();
  std::optional<Failure> ShowCity(int index);
  void ShowUnitsOfCivEntry(int index);
  // A list of the view model as UTF-8, ready to show.
  Lines Shown(Lines stored) const;
  // A failure of a report of the open game, naming its place in a Conquests
  // game.
  Failure Located(Failure failure) const;
  template <class Entries, class Render>
  std::optional<Failure> ShowEntries(Entries& entries, Lines& lines, Partial<Entries> built, Render render);

  ViewerState state_;
  ViewModel view_;
  std::shared_ptr<SaveToOpen> startingGame_;  // between the two steps of a start
  UserPrompts& prompts_;
};

}  // namespace mirevane
