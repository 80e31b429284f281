/*
 * Works out what a window must redraw between two views and passes the window's events to the
 * viewer it owns. Show compares the next view with the stored one, stores it and marks the pages
 * whose lines are made late; LinesToShow then gives those lines once for each mark. FollowStep
 * opens a settled autosave through the viewer, and does so only while SetFollowing has a follower
 * in place.
 */
#include "viewer/presenter.h"

#include <algorithm>

#include "files/game_setup.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

ViewChange Difference(const PageRegistry& pages, const ViewModel& shown, const ViewModel& next,
                      const ViewerState& state) {
  ViewChange change;
  change.loaded = next.loads != shown.loads;
  const std::vector<const PageRow*>& rows = pages.Pages();
  change.pages.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PageRow& row = *rows[i];
    ViewChange::Page& page = change.pages[i];
    if (row.selector) {
      // The pointer to member picks the same selector out of both views, so their entries can be
      // compared without knowing which page this is.
      const Selector ViewModel::*model = row.selector->model;
      page.refillSelector = change.loaded || (shown.*model).items != (next.*model).items;
    }
    if (row.kind != PageKind::List || row.linesWhenShown) {
      page.redraw = change.loaded;
      page.whenShown = row.kind == PageKind::List;
      continue;
    }
    Lines lines = row.lines(PageSource{next, state});
    // After a load the left side already decides, so the old view's lines are not made. Both sides
    // are made with the same current state, so only what differs between the two view models
    // counts.
    page.redraw = change.loaded || lines != row.lines(PageSource{shown, state});
    if (page.redraw) page.lines = std::move(lines);
  }
  return change;
}

Text MainWindowCaption() { return "Mirevane " + Text(kVersion); }

std::vector<Text> AboutLines(std::string_view builtWith, std::string_view language) {
  return {"Mirevane Version " + Text(kVersion),
          "Released " + Text(kReleaseDate),
          "Written by the Mirevane",
          "developers; MIT licence",
          "",
          Text(builtWith),
          Text(language)};
}

Text ApplicationTitle(std::string_view programPath) {
  Text name = FileNamePart(programPath);
  if (const std::size_t period = name.find('.'); period != Text::npos) name.resize(period);
  // Starting at 1 keeps the first character as it is; an empty or one-letter name skips the loop.
  for (std::size_t i = 1; i < name.size(); ++i) name[i] = AsciiLower(name[i]);
  return name;
}

Text DialogStartFolder(std::string_view folder) {
  // "C:\Games\" becomes "C:\Games", while "C:\" keeps its separator because "C:" alone means the
  // current folder of that drive. Only one separator goes.
  if (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':') folder.remove_suffix(1);
  return Text(folder);
}

const std::vector<Menu>& MenuBar() {
  static const std::vector<Menu> menus = {
      {"File",
       "File1",
       {{"Spy on a saved game", "Openasavedgame1", MenuCommand::OpenSavedGame},
        {"Follow the game", "FollowTheGame1", MenuCommand::FollowTheGame, true},
        {"", "N1", std::nullopt},
        {"Exit", "Exit1", MenuCommand::Exit}}},
      {"About",
       "About1",
       {{"About Mirevane", "AboutMirevane1", MenuCommand::About},
        {"Where is the game", "WhereIsTheGame1", MenuCommand::WhereIsTheGame}}},
  };
  return menus;
}

Presenter::Presenter(Text viewerFolder, UserPrompts& prompts, const PageRegistry& pages)
    : pages_(pages), viewer_(std::move(viewerFolder), prompts) {}

Outcome Presenter::StartUp() { return viewer_.StartUp(); }

Outcome Presenter::StartUp(QuietStart& ahead) {
  if (!ahead.AskedNothing()) return StartUp();
  viewer_.TakeOver(std::move(ahead.TheViewer()));
  return ahead.TheOutcome();
}

Outcome Presenter::StartWithRules(const StartChoice& choice) { return viewer_.StartWithRules(choice); }

Outcome Presenter::OpenStartingGame() { return viewer_.OpenStartingGame(); }

void Presenter::ReadSettings() { viewer_.ReadSettings(); }

Outcome Presenter::SpyOnNewestAutosave() { return viewer_.OpenNewestAutosave(); }

Outcome Presenter::SpyOnChosenSave() { return viewer_.OpenChosenSave(); }

Outcome Presenter::Pick(int page, int index) {
  const std::vector<const PageRow*>& rows = pages_.Pages();
  // The sign is tested before the cast, and a page that is out of range or has no selector gives a
  // default Outcome without touching the viewer.
  if (page < 0 || static_cast<std::size_t>(page) >= rows.size()) return {};
  const std::optional<PageSelector>& selector = rows[static_cast<std::size_t>(page)]->selector;
  if (!selector || selector->pick == nullptr) return {};
  return (viewer_.*(selector->pick))(index);
}

Outcome Presenter::Exit() {
  viewer_.ExitViewer();
  return {};
}

Text Presenter::WhereTheGameIs() const {
  Text text;
  for (const Text& line : DescribeGameSetup(viewer_.State().setup)) text += line + "\n";
  // Every line added a newline; the last one goes. pop_back on an empty text would be undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

void Presenter::SetFollowing(bool on) {
  // Turning following on again also starts a new follower, on the autosave folder the state names
  // now.
  follower_.reset();
  if (on) follower_.emplace(viewer_.State().autosaveFolder);
}

std::optional<Outcome> Presenter::FollowStep(int shownPage) {
  if (!follower_ || stepping_) return std::nullopt;
  const std::optional<Text> path = follower_->Look();
  if (!path) return std::nullopt;
  stepping_ = true;
  const std::string_view shown = pages_.PageNameAt(shownPage);
  const Outcome outcome = viewer_.OpenFollowedSave(*path, shown.empty() ? kFirstPage : shown);
  stepping_ = false;
  return outcome;
}

void Presenter::NoteAutosaveChange() {
  if (follower_) follower_->Note();
}

int Presenter::ActivePage(const ViewModel& view) const {
  const int page = pages_.PageIndexOf(view.activePage);
  return page >= 0 ? page : std::max(pages_.PageIndexOf(kFirstPage), 0);
}

int Presenter::PageAfter(int shown, int step) const {
  const int count = static_cast<int>(pages_.Pages().size());
  if (count == 0) return 0;
  // The remainder of a negative number is negative in C++, hence the added count: with 5 pages, -1
  // from page 0 gives -1, then 4, then 4.
  return ((shown + step) % count + count) % count;
}

ViewChange Presenter::Show(const ViewModel& next) {
  // Must run before shown_ is replaced, or the next view would be compared with itself.
  ViewChange change = Difference(pages_, shown_, next, viewer_.State());
  shown_ = next;
  owed_.resize(change.pages.size());
  for (std::size_t i = 0; i < change.pages.size(); ++i) {
    // Marks are only added here: a page still owed from an earlier load stays owed when this view
    // redraws nothing.
    if (change.pages[i].whenShown && change.pages[i].redraw) owed_[i] = true;
  }
  return change;
}

std::optional<Lines> Presenter::LinesToShow(int page) {
  if (page < 0 || static_cast<std::size_t>(page) >= owed_.size() || !owed_[static_cast<std::size_t>(page)]) {
    return std::nullopt;
  }
  owed_[static_cast<std::size_t>(page)] = false;
  return pages_.Pages()[static_cast<std::size_t>(page)]->lines(PageSource{shown_, viewer_.State()});
}

}  // namespace mirevane
