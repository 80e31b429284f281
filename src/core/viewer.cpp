/*
 * Turns start-up, open and select requests into changes of state_, which holds what was read, and
 * view_, which holds what is shown. Opening a save replaces the image first, then rebuilds
 * rosters, selectors and reports from it, so they all describe the same game. Selections only
 * rebuild the one report that depends on them. Notices and the choice of a file go through
 * prompts_.
 */
#include "core/viewer.h"

#include "core/game_image.h"
#include "core/rosters.h"
#include "files/game_files.h"
#include "files/settings.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

// A selector holds an entry's text only up to its first NUL.
std::vector<Text> SelectorItems(const std::vector<Text>& names) {
  std::vector<Text> items;
  items.reserve(names.size());
  for (const Text& name : names) items.push_back(UpToFirstNul(name));
  return items;
}

}  // namespace

Viewer::Viewer(Text viewerFolder, UserPrompts& prompts) : prompts_(prompts) {
  state_.viewerFolder = std::move(viewerFolder);
}

bool Viewer::StartUp() {
  state_.rules = RulesTables{};
  state_.civRoster.clear();
  state_.cityRoster.clear();
  // Must precede the rules and the autosave search, which use the folders it sets.
  ReadSettings();
  state_.raceOfSlot = ViewerState::NoRaces();
  if (!LocateAndLoadRules()) return false;
  // A save that does not exist leads to a notice, and start-up still succeeds; only the lack of a
  // rules path returns false.
  OpenSave(NewestAutosave(state_.autosaveFolder));
  return true;
}

void Viewer::ReadSettings() {
  Folders folders = ReadFolders(state_.viewerFolder);
  state_.programFolder = std::move(folders.programFolder);
  state_.autosaveFolder = std::move(folders.autosaveFolder);
}

bool Viewer::LocateAndLoadRules() {
  const std::optional<Text> path = LocateRulesFile(state_.programFolder, state_.viewerFolder, prompts_);
  if (!path) return false;
  LoadRules(*path);
  return true;
}

void Viewer::LoadRules(const Text& path) {
  RulesTables tables;
  // The image lives only while the tables are built; a failed read leaves
  // the tables as they were.
  BuildRulesTables(ReadGameImage(path), tables);
  state_.rules = std::move(tables);
}

void Viewer::OpenSave(const Text& path) {
  // Checked before anything changes, so a missing file leaves the open game and its reports in
  // place.
  if (!PathExists(path)) {
    prompts_.ShowNotice(Text(kSaveNotFound));
    return;
  }
  state_.saveImage = ReadGameImage(path);
  view_.heading = BareFileName(path);
  view_.activeTab = ReportTab::Research;
  // Rises even when the same file is opened again, where the heading alone would show no change.
  ++view_.loads;
  BuildCivRoster(state_);
  BuildCityRoster();
  // Needs the civilization roster built above, as it copies its names and shows its first entry.
  FillCivSelector();
  BuildResearchReport(state_, view_.researchBox);
  BuildConstructionReport(state_, view_.cityBuildBox);
}

void Viewer::OpenNewestAutosave() { OpenSave(NewestAutosave(state_.autosaveFolder)); }

void Viewer::OpenChosenSave() {
  if (const std::optional<Text> path = prompts_.ChooseSavedGame(state_.programFolder)) OpenSave(*path);
}

void Viewer::SelectCity(int index) {
  // Indexes outside the roster, such as -1 for no selection, are ignored. The sign test comes
  // first because the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= state_.cityRoster.size()) return;
  view_.citySelector.selected = index;
  BuildCityInfoReport(state_, index, view_.cityInfoBox);
}

void Viewer::SelectCivilization(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.civRoster.size()) return;
  view_.civSelector.selected = index;
  SelectCivEntry(index);
}

void Viewer::ExitViewer() { prompts_.EndMessageLoop(); }

// Fills CityRoster and CitySelector and shows the first city.
void Viewer::BuildCityRoster() {
  // Cleared first so that a game without cities does not keep showing a city of the previous one.
  view_.citySelector = Selector{};
  view_.cityInfoBox.clear();
  CollectCityRoster(state_);
  view_.citySelector.items.reserve(state_.cityRoster.size());
  // Items keep the roster's order, so a selector index is also a roster index, as SelectCity
  // assumes.
  for (const CityRosterEntry& entry : state_.cityRoster) view_.citySelector.items.push_back(UpToFirstNul(entry.name));
  if (state_.cityRoster.empty()) return;
  view_.citySelector.selected = 0;
  BuildCityInfoReport(state_, 0, view_.cityInfoBox);
}

// Fills CivSelector and shows the units of the first civilization; with no
// civilization the units report keeps what it showed.
void Viewer::FillCivSelector() {
  // Nothing is selected until the roster is known to have an entry.
  view_.civSelector = Selector{SelectorItems(state_.civRoster), -1};
  if (state_.civRoster.empty()) return;
  view_.civSelector.selected = 0;
  SelectCivEntry(0);
}

// A roster position is not a leader slot: if entry 2 belongs to slot 5, slotOfCivEntry[2] is 5 and
// the report is built for 5. The index is not checked here; both callers pass one inside
// civRoster.
void Viewer::SelectCivEntry(int index) {
  BuildUnitsReport(state_, state_.slotOfCivEntry[static_cast<std::size_t>(index)], view_.walkBox);
}

}  // namespace mirevane
