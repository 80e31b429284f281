#include "viewer/presenter.h"

#include "files/game_setup.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

ViewChange Difference(const ViewModel& shown, const ViewModel& next) {
  ViewChange change;
  change.loaded = next.loads != shown.loads;
  for (int i = 0; i < kPageCount; ++i) {
    const PageInfo& page = kPages[i];
    ViewChange::Page& pageChange = change.pages[static_cast<std::size_t>(i)];
    pageChange.redraw = change.loaded || page.contentChanged(shown, next);
    pageChange.refillSelector =
        page.selector != nullptr && (change.loaded || (shown.*page.selector).items != (next.*page.selector).items);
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
  for (std::size_t i = 1; i < name.size(); ++i) name[i] = AsciiLower(name[i]);
  return name;
}

Text DialogStartFolder(std::string_view folder) {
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

Presenter::Presenter(Text viewerFolder, UserPrompts& prompts) : viewer_(std::move(viewerFolder), prompts) {}

Outcome Presenter::StartUp() {
  return Attempt([this] { return viewer_.StartUp(); });
}

Outcome Presenter::SpyOnNewestAutosave() {
  return Attempt([this] { return viewer_.OpenNewestAutosave(); });
}

Outcome Presenter::SpyOnChosenSave() {
  return Attempt([this] { return viewer_.OpenChosenSave(); });
}

Outcome Presenter::Pick(int page, int index) {
  if (page < 0 || page >= kPageCount || kPages[page].pick == nullptr) return {};
  return Attempt([this, page, index] { (viewer_.*kPages[page].pick)(index); });
}

Outcome Presenter::Exit() {
  return Attempt([this] { viewer_.ExitViewer(); });
}

Text Presenter::WhereTheGameIs() const {
  Text text;
  for (const Text& line : DescribeGameSetup(viewer_.State().setup)) text += line + "\n";
  if (!text.empty()) text.pop_back();
  return text;
}

void Presenter::SetFollowing(bool on) {
  follower_.reset();
  if (on) follower_.emplace(viewer_.State().autosaveFolder);
}

std::optional<Outcome> Presenter::FollowStep(ReportTab shownTab) {
  if (!follower_ || stepping_) return std::nullopt;
  const std::optional<Text> path = follower_->Look();
  if (!path) return std::nullopt;
  stepping_ = true;
  const Outcome outcome = Attempt([&] { return viewer_.OpenFollowedSave(*path, shownTab); });
  stepping_ = false;
  return outcome;
}

void Presenter::NoteAutosaveChange() {
  if (follower_) follower_->Note();
}

ViewChange Presenter::Show(const ViewModel& next) {
  ViewChange change = Difference(shown_, next);
  shown_ = next;
  return change;
}

}  // namespace mirevane
