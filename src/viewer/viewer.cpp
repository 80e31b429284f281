#include "viewer/viewer.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/cp1252.h"
#include "core/edition.h"
#include "core/error.h"
#include "core/file_format.h"
#include "core/game_code_page.h"
#include "core/game_image.h"
#include "core/history.h"
#include "files/game_files.h"
#include "files/settings.h"
#include "reports/entries.h"
#include "reports/reports.h"

namespace mirevane {
namespace {

// Whether the saved game at `path` carries rules of its own; false when it
// cannot be read: opening it tells why.
bool CarriesItsOwnRules(const Text& path) {
  if (path.empty() || !PathExists(path)) return false;
  try {
    const Image image = ReadGameImage(path);
    return SaveRulesBlock(image, DetectSaveEdition(image)).has_value();
  } catch (const ViewerError&) {
    return false;
  }
}

// The line that tells which code page the game's names are read in.
Text CodePageLine(const ViewerState& state) {
  constexpr std::string_view kWhy[] = {"judged from the game's names", "as the settings file says",
                                       "as the command line says"};
  return "Code page: " + state.codePageName + ", " + Text(kWhy[static_cast<int>(state.codePageChoice)]);
}

// The history's lines in the civilizations' colours of the map.
std::optional<HistoryEntries> ColouredHistory(std::optional<HistoryEntries> history, const MapEntries& map) {
  if (!history) return history;
  for (HistoryCivilization& civ : history->civilizations) {
    if (civ.slot >= 0 && civ.slot < kLeaderSlots) civ.colour = map.colourOfSlot[static_cast<std::size_t>(civ.slot)];
  }
  return history;
}

}  // namespace

// Shows what a report built, also when it failed part way: its entries and
// their lines go into the view model; a failure then goes on.
template <class Entries, class Render>
void Viewer::ShowEntries(Entries& entries, Lines& lines, Partial<Entries> built, Render render) {
  entries = std::move(built.value);
  lines = Shown(render(entries));
  if (built.failure) throw ViewerError(*built.failure);
}

// civ3mod.bic first, as the original edition has it; a game folder of the
// Conquests edition alone holds conquests.biq. Only a file of one of those
// names will do in place of a missing one.
std::optional<Text> LocateOrChooseRulesFile(const Text& programFolder, const Text& viewerFolder, UserPrompts& prompts) {
  if (std::optional<Text> path = LocateRulesFile(programFolder)) return path;
  if (std::optional<Text> path = LocateConquestsRulesFile(programFolder)) return path;
  const std::optional<Text> chosen = prompts.ChooseRulesFile(viewerFolder);
  if (!chosen || !IsRulesFileName(*chosen)) return std::nullopt;
  return chosen;
}

Viewer::Viewer(Text viewerFolder, UserPrompts& prompts) : prompts_(prompts) {
  state_.viewerFolder = std::move(viewerFolder);
}

Outcome Viewer::StartUp() {
  state_.defaultRules = ViewerState::NoRules();
  state_.rules = state_.defaultRules;
  state_.conquestsRules.reset();
  state_.civRoster.clear();
  state_.cityRoster.clear();
  ReadSettings();
  state_.raceOfSlot = RaceOfSlot({});
  try {
    if (!LocateAndLoadRules()) return {OutcomeKind::RulesNotFound, {}};
  } catch (const FileRefused& refused) {
    return {OutcomeKind::RulesRefused, refused.what()};
  }
  const Text newest = NewestAutosave(state_.autosaveFolder);
  if (std::optional<Text> refusal = RulesRefusal(newest)) return {OutcomeKind::RulesRefused, std::move(*refusal)};
  return OpenSave(newest);
}

std::optional<Text> Viewer::RulesRefusal(const std::optional<Text>& savePath) const {
  if (state_.noRulesMessage.empty()) return std::nullopt;
  Text path;
  if (savePath) {
    path = *savePath;
  } else {
    try {
      path = NewestAutosave(state_.autosaveFolder);
    } catch (const ViewerError&) {
      // No autosave to be found: no game of its own rules either.
    }
  }
  if (CarriesItsOwnRules(path)) return std::nullopt;
  return state_.noRulesMessage;
}

void Viewer::ReadSettings() {
  state_.setup = ReadGameSetup(state_.viewerFolder, ProcessEnvironment(), RealFileSystem());
  state_.programFolder = state_.setup.folders.programFolder;
  state_.autosaveFolder = state_.setup.folders.autosaveFolder;
  state_.codePage = CodePage();
  state_.codePageName = Text(kDefaultCodePage);
  state_.codePageChoice = CodePageChoice::Detected;
  if (!state_.setup.encoding.empty() && !UseCodePage(state_.setup.encoding, CodePageChoice::Setting)) {
    prompts_.ShowNotice(UnknownEncodingNotice(state_.setup.encoding, state_.setup.settingsFile));
    // As the notice says: Windows-1252, not a code page judged game by game.
    state_.codePageChoice = CodePageChoice::Setting;
  }
}

bool Viewer::UseCodePage(std::string_view name, CodePageChoice by) {
  std::optional<CodePage> codePage = CodePage::Named(name);
  if (!codePage) return false;
  state_.codePage = std::move(*codePage);
  state_.codePageName = Text(name);
  state_.codePageChoice = by;
  return true;
}

// Line by line in place, so that a long list is not held twice; a line of
// ASCII without NUL shows as it is stored in every code page the game uses.
Lines Viewer::Shown(Lines lines) const {
  const auto plain = [](const Text& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; });
  };
  // A line of ASCII alone reads as it is stored, in a code page that keeps it.
  const bool asciiKept = state_.codePage.KeepsAscii();
  for (Text& line : lines) {
    if (!asciiKept || !plain(line)) line = ShownLine(line, state_.codePage);
  }
  return lines;
}

Text HeadingToolTip(const ViewModel& view) {
  if (view.codePageInUse.empty()) return view.rulesInUse;
  return view.rulesInUse + "\n" + view.codePageInUse;
}

Text UnknownEncodingNotice(std::string_view encoding, std::string_view settingsFile) {
  return "ENCODING=" + Text(encoding) + " in " + Text(settingsFile) +
         " names no code page this viewer knows; the game's texts are read as " + Text(kDefaultCodePage);
}

bool Viewer::LocateAndLoadRules() {
  // The game found by itself names its own edition's rules file.
  if (state_.setup.rulesFile) {
    LoadRules(*state_.setup.rulesFile);
    return true;
  }
  const std::optional<Text> path = LocateOrChooseRulesFile(state_.programFolder, state_.viewerFolder, prompts_);
  if (!path) return false;
  LoadRules(*path);
  // Beside civ3mod.bic, the Conquests edition keeps its own default rules.
  const std::optional<Text> conquests = LocateConquestsRulesFile(state_.programFolder);
  if (conquests && *conquests != *path) {
    state_.conquestsRules = std::make_shared<const RulesTables>(BuildRulesTables(ReadGameImage(*conquests)));
    state_.conquestsRulesFile = *conquests;
  }
  return true;
}

void Viewer::LoadRules(const Text& path) {
  // The image lives only while the tables are built; a failed read leaves
  // the tables as they were.
  LoadRulesBytes(ReadWholeFile(path), path);
  state_.defaultRulesFile = path;
}

void Viewer::LoadRulesBytes(Image fileBytes, std::string_view name) {
  const Image image = ExpandGameImage(std::move(fileBytes), name);
  CheckFormatVersion(RulesFileVersion(image), name);
  state_.defaultRules = std::make_shared<const RulesTables>(BuildRulesTables(image));
  state_.noRulesMessage = HoldsNoRules(image) ? NoRulesMessage(name) : Text();
  state_.defaultRulesFile.clear();
  state_.conquestsRules.reset();
  state_.conquestsRulesFile.clear();
  state_.rules = state_.defaultRules;
}

Outcome Viewer::OpenSave(const Text& path) {
  if (!PathExists(path)) return {OutcomeKind::FileMissing, {}};
  OpenSaveBytes(path, ReadWholeFile(path));
  return {};
}

void Viewer::OpenSaveBytes(std::string_view name, Image fileBytes) {
  // A game refused changes nothing.
  Image image = ExpandGameImage(std::move(fileBytes), name);
  CheckFormatVersion(SaveFileVersion(image), name);
  if (!state_.noRulesMessage.empty() && !SaveRulesBlock(image, DetectSaveEdition(image))) {
    throw ViewerError(state_.noRulesMessage);
  }
  state_.saveImage = std::move(image);
  state_.records = ReadGameRecords(state_.saveImage);
  view_.pageEntries = std::make_shared<PageEntries>();
  ChooseRules();
  if (state_.codePageChoice == CodePageChoice::Detected) {
    const std::string_view detected = DetectGameCodePage(state_.saveImage, state_.records, *state_.rules);
    const std::optional<CodePage> codePage = CodePage::Named(detected);
    state_.codePage = codePage.value_or(CodePage());
    state_.codePageName = Text(codePage ? detected : kDefaultCodePage);
  }
  view_.codePageInUse = CodePageLine(state_);
  // A civilization's score is the last one the game's history holds for it.
  SlotScores scores;
  if (state_.records.history) {
    for (std::size_t slot = 0; slot < scores.size(); ++slot) {
      scores[slot] = LastScore(*state_.records.history, static_cast<std::int32_t>(slot));
    }
  }
  view_.rivals = BuildRivalsData(state_.saveImage, state_.records, *state_.rules, scores, state_.codePage);
  view_.diplomacy = std::make_shared<const DiplomacyEntries>(
      BuildDiplomacy(state_.saveImage, state_.records, *state_.rules, state_.codePage));
  view_.map =
      std::make_shared<const MapEntries>(BuildMapEntries(state_.saveImage, state_.records, *state_.rules, state_.codePage));
  state_.savePath = Text(name);
  // The one place a file name is decoded for showing.
  view_.heading = SystemTextToUtf8(BareFileName(name));
  view_.activePage = kOpenedGamePage;
  ++view_.loads;
  // The history names its civilizations from the roster, also from one
  // whose build failed part way.
  try {
    RebuildCivRoster();
  } catch (const ViewerError&) {
    view_.history = ColouredHistory(BuildHistoryEntries(state_.records, state_.civRoster, state_.codePage), *view_.map);
    throw;
  }
  view_.history = ColouredHistory(BuildHistoryEntries(state_.records, state_.civRoster, state_.codePage), *view_.map);
  FillCityRoster();
  FillCivSelector();
  ShowEntries(view_.entries.research, view_.researchLines,
              BuildResearchEntries(state_.saveImage, state_.records, *state_.rules, state_.codePage),
              [&](const ResearchEntries& entries) { return ResearchLines(entries, state_.codePage); });
  ShowEntries(
      view_.entries.construction, view_.constructionLines,
      BuildConstructionEntries(state_.saveImage, state_.records, *state_.rules, state_.raceOfSlot, state_.codePage),
      [&](const ConstructionEntries& entries) { return ConstructionLines(entries, state_.codePage); });
  // Everything the image holds is shown; a record it ends inside of then
  // fails the open, naming the file.
  if (state_.records.cut) {
    throw ViewerError(FileNamePart(name) + ": " + CutRecordMessage(*state_.records.cut));
  }
}

// A save of the Conquests edition that carries its own rules (a scenario) is
// played with them; any other save with the default rules of its edition.
void Viewer::ChooseRules() {
  const SaveEdition& edition = state_.records.edition;
  const bool conquests = edition.kind == Edition::Conquests;
  const bool ownConquestsDefaults = conquests && state_.conquestsRules != nullptr;
  const std::shared_ptr<const RulesTables>& defaults =
      ownConquestsDefaults ? state_.conquestsRules : state_.defaultRules;
  const Text& defaultsFile = ownConquestsDefaults ? state_.conquestsRulesFile : state_.defaultRulesFile;
  if (SaveRulesBlock(state_.saveImage, edition)) {
    state_.rules = std::make_shared<const RulesTables>(RulesForSave(state_.saveImage, edition, *defaults));
    view_.rulesInUse = "Rules: the saved game's own";
  } else {
    state_.rules = defaults;
    view_.rulesInUse = "Rules: " + (defaultsFile.empty() ? Text("as loaded") : SystemTextToUtf8(defaultsFile));
  }
}

Outcome Viewer::OpenNewestAutosave() { return OpenSave(NewestAutosave(state_.autosaveFolder)); }

Outcome Viewer::OpenChosenSave() {
  const std::optional<Text> path = prompts_.ChooseSavedGame(state_.programFolder);
  return path ? OpenSave(*path) : Outcome{};
}

void Viewer::SelectCity(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.cityRoster.size()) return;
  view_.citySelector.selected = index;
  ShowCity(index);
}

void Viewer::SelectCivilization(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.civRoster.size()) return;
  view_.civSelector.selected = index;
  ShowUnitsOfCivEntry(index);
}

void Viewer::ExitViewer() { prompts_.EndMessageLoop(); }

void Viewer::TakeOver(Viewer&& other) {
  state_ = std::move(other.state_);
  view_ = std::move(other.view_);
}

// The roster and the race of each slot always change together, also when the
// roster's build fails part way.
void Viewer::RebuildCivRoster() {
  try {
    RebuildKeepingPart(state_.civRoster,
                       [&] { return BuildCivRoster(state_.saveImage, state_.records, state_.rules->races); });
  } catch (const ViewerError&) {
    state_.raceOfSlot = RaceOfSlot(state_.civRoster);
    throw;
  }
  state_.raceOfSlot = RaceOfSlot(state_.civRoster);
}

// Fills CityRoster and CitySelector and shows the first city.
void Viewer::FillCityRoster() {
  view_.citySelector = Selector{};
  view_.entries.cityInfo = CityInfo{};
  view_.cityInfoLines.clear();
  state_.cityRoster = BuildCityRoster(state_.saveImage, state_.records, state_.codePage);
  view_.citySelector.items.reserve(state_.cityRoster.size());
  for (const CityRosterEntry& entry : state_.cityRoster) {
    view_.citySelector.items.push_back(ShownLine(entry.name, state_.codePage));
  }
  if (state_.cityRoster.empty()) return;
  view_.citySelector.selected = 0;
  ShowCity(0);
}

// Fills CivSelector and shows the units of the first civilization; with no
// civilization the units report keeps what it showed.
void Viewer::FillCivSelector() {
  view_.civSelector = Selector{};
  view_.civSelector.items.reserve(state_.civRoster.size());
  for (const CivEntry& entry : state_.civRoster)
    view_.civSelector.items.push_back(ShownLine(entry.name, state_.codePage));
  if (state_.civRoster.empty()) return;
  view_.civSelector.selected = 0;
  ShowUnitsOfCivEntry(0);
}

void Viewer::ShowCity(int index) {
  const CityRosterEntry& city = state_.cityRoster[static_cast<std::size_t>(index)];
  ShowEntries(view_.entries.cityInfo, view_.cityInfoLines,
              BuildCityInfo(state_.saveImage, state_.records, *state_.rules, state_.raceOfSlot, city), &CityInfoLines);
}

void Viewer::ShowUnitsOfCivEntry(int index) {
  const CivEntry& civ = state_.civRoster[static_cast<std::size_t>(index)];
  view_.entries.units = BuildUnitCounts(state_.records, state_.rules->unitTypes, civ.slot);
  view_.unitsLines = Shown(UnitsLines(view_.entries.units));
}

}  // namespace mirevane
