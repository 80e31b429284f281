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

// The line that tells which code page the game's names are read in.
Text CodePageLine(const ViewerState& state) {
  constexpr std::string_view kWhy[] = {"judged from the game's names", "as the settings file says",
                                       "as the command line says"};
  return "Code page: " + state.codePageName + ", " + Text(kWhy[static_cast<int>(state.codePageChoice)]);
}

// The history's lines in the civilizations' colours of the map.
std::optional<HistoryEntries> ColouredHistory(std::optional<HistoryEntries> history,
                                              const std::array<int, kLeaderSlots>& colourOfSlot) {
  if (!history) return history;
  for (HistoryCivilization& civ : history->civilizations) {
    if (civ.slot >= 0 && civ.slot < kLeaderSlots) civ.colour = colourOfSlot[static_cast<std::size_t>(civ.slot)];
  }
  return history;
}

// A rules file refused ends the program: RulesRefused rather than Failed.
Outcome AsRulesOutcome(Outcome outcome) {
  if (outcome.kind == OutcomeKind::Failed && outcome.failure.kind == Failure::Kind::Refused) {
    outcome.kind = OutcomeKind::RulesRefused;
  }
  return outcome;
}

}  // namespace

// The saved game a start opens, read at most once: first, when need be, to
// see whether it carries rules of its own, then to be opened.
class Viewer::SaveToOpen {
 public:
  SaveToOpen(const std::optional<Text>& named, const Text& autosaveFolder) : named_(named), folder_(autosaveFolder) {}

  // False also when it cannot be read: opening it tells why.
  bool CarriesItsOwnRules() {
    Read();
    return image_ && SaveRulesBlock(*image_, DetectSaveEdition(*image_)).has_value();
  }

  Outcome Open(Viewer& viewer) {
    Read();
    if (!image_) return unread_;
    return viewer.OpenSaveBytes(path_, std::move(*image_));
  }

 private:
  void Read() {
    if (read_) return;
    read_ = true;
    if (named_) {
      path_ = *named_;
    } else if (unread_ = Attempt([&] { path_ = NewestAutosave(folder_); }); unread_.kind != OutcomeKind::Done) {
      return;
    }
    if (!PathExists(path_)) {
      unread_ = {OutcomeKind::FileMissing, {}};
    } else {
      unread_ = Attempt([&] { image_ = ReadGameImage(path_); });
    }
    if (named_) unread_.failure.file = SystemTextToUtf8(path_);
  }

  std::optional<Text> named_;
  Text folder_;
  bool read_ = false;
  Text path_;
  std::optional<Image> image_;
  Outcome unread_;  // why it was not read
};

// Shows what a report built, also when it failed part way: its entries and
// their lines go into the view model, and the failure comes back.
template <class Entries, class Render>
std::optional<Failure> Viewer::ShowEntries(Entries& entries, Lines& lines, Partial<Entries> built, Render render) {
  entries = std::move(built.value);
  lines = Shown(render(entries));
  if (!built.failure) return std::nullopt;
  return Located(std::move(*built.failure));
}

// The original edition's games show a lookup outside a rules table as its
// message alone; a Conquests game's also name the rules and the section.
Failure Viewer::Located(Failure failure) const {
  if (failure.file.empty() && !failure.place.empty() && state_.records.edition.kind == Edition::Conquests) {
    failure.file = state_.rulesSource;
  }
  return failure;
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

Outcome Viewer::StartUp(const StartChoice& choice) {
  if (Outcome rules = StartWithRules(choice); rules.kind != OutcomeKind::Done) return rules;
  return OpenStartingGame();
}

Outcome Viewer::StartWithRules(const StartChoice& choice) {
  state_.defaultRules = ViewerState::NoRules();
  state_.rules = state_.defaultRules;
  state_.conquestsRules.reset();
  state_.civRoster.clear();
  state_.cityRoster.clear();
  ReadSettings();
  if (choice.codePage) UseCodePage(*choice.codePage, CodePageChoice::Option);
  state_.raceOfSlot = RaceOfSlot({});
  startingGame_ = std::make_shared<SaveToOpen>(choice.savedGame, state_.autosaveFolder);
  SaveToOpen& save = *startingGame_;
  Outcome rules;
  if (choice.rulesFile) {
    rules = LoadRules(*choice.rulesFile);
    if (rules.kind == OutcomeKind::Failed) rules.failure.file = SystemTextToUtf8(*choice.rulesFile);
  } else if (RulesFileToBeFound() || !save.CarriesItsOwnRules()) {
    rules = LocateAndLoadRules();
  }
  if (rules.kind != OutcomeKind::Done) return rules;
  if (!state_.noRulesMessage.empty() && !save.CarriesItsOwnRules()) {
    return Outcome::Refused(Failure::Of(state_.noRulesMessage, Failure::Kind::Refused));
  }
  return {};
}

Outcome Viewer::OpenStartingGame() {
  if (!startingGame_) return {};
  const std::shared_ptr<SaveToOpen> save = std::move(startingGame_);
  return save->Open(*this);
}

bool Viewer::RulesFileToBeFound() const {
  return state_.setup.rulesFile || LocateRulesFile(state_.programFolder) ||
         LocateConquestsRulesFile(state_.programFolder);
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

Outcome Viewer::LocateAndLoadRules() {
  // The game found by itself names its own edition's rules file.
  if (state_.setup.rulesFile) return LoadRules(*state_.setup.rulesFile);
  const std::optional<Text> path = LocateOrChooseRulesFile(state_.programFolder, state_.viewerFolder, prompts_);
  if (!path) return {OutcomeKind::RulesNotFound, {}};
  if (const Outcome loaded = LoadRules(*path); loaded.kind != OutcomeKind::Done) return loaded;
  // Beside civ3mod.bic, the Conquests edition keeps its own default rules.
  const std::optional<Text> conquests = LocateConquestsRulesFile(state_.programFolder);
  if (!conquests || *conquests == *path) return {};
  return Attempt([&] {
    state_.conquestsRules = std::make_shared<const RulesTables>(BuildRulesTables(ReadGameImage(*conquests)));
    state_.conquestsRulesFile = *conquests;
  });
}

Outcome Viewer::LoadRules(const Text& path) {
  // The image lives only while the tables are built; a failed read leaves
  // the tables as they were.
  const Outcome loaded =
      AsRulesOutcome(Attempt([&] { LoadRulesImage(ExpandGameImage(ReadWholeFile(path), path), path); }));
  if (loaded.kind == OutcomeKind::Done) state_.defaultRulesFile = path;
  return loaded;
}

Outcome Viewer::LoadRulesBytes(Image fileBytes, std::string_view name) {
  return AsRulesOutcome(Attempt([&] { LoadRulesImage(ExpandGameImage(std::move(fileBytes), name), name); }));
}

// A file of a format version the viewer does not read is refused, and the
// program must end: it has no rules to go on with.
void Viewer::LoadRulesImage(const Image& image, std::string_view name) {
  CheckFormatVersion(RulesFileVersion(image), name);
  state_.defaultRules = std::make_shared<const RulesTables>(BuildRulesTables(image));
  state_.defaultRulesSource = SystemTextToUtf8(FileNamePart(name));
  state_.noRulesMessage = HoldsNoRules(image) ? NoRulesMessage(name) : Text();
  state_.defaultRulesFile.clear();
  state_.conquestsRules.reset();
  state_.conquestsRulesFile.clear();
  state_.rules = state_.defaultRules;
  state_.rulesSource = state_.defaultRulesSource;
}

Outcome Viewer::OpenSave(const Text& path) {
  if (!PathExists(path)) return {OutcomeKind::FileMissing, {}};
  Image bytes;
  if (const Outcome read = Attempt([&] { bytes = ReadWholeFile(path); }); read.kind != OutcomeKind::Done) return read;
  return OpenSaveBytes(path, std::move(bytes));
}

Outcome Viewer::OpenSaveBytes(std::string_view name, Image fileBytes) {
  Image image;
  const Outcome read = Attempt([&] {
    image = ExpandGameImage(std::move(fileBytes), name);
    CheckFormatVersion(SaveFileVersion(image), name);
  });
  // A game refused changes nothing.
  if (read.kind != OutcomeKind::Done) return Outcome::Failed(read.failure);
  if (!state_.noRulesMessage.empty() && !SaveRulesBlock(image, DetectSaveEdition(image))) {
    return Outcome::Failed(state_.noRulesMessage);
  }
  return OpenImage(name, std::move(image));
}

Outcome Viewer::OpenImage(std::string_view name, Image image) {
  state_.saveImage = std::move(image);
  state_.records = ReadGameRecords(state_.saveImage);
  view_.pageEntries = std::make_shared<PageEntries>();
  ChooseRules(name);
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
  // The Map and Diplomacy entries are made when first asked for; the
  // history takes the map's colours.
  const std::array<int, kLeaderSlots> colours = ColourOfSlots(state_.saveImage, state_.records, *state_.rules);
  state_.savePath = Text(name);
  // The one place a file name is decoded for showing.
  view_.heading = SystemTextToUtf8(BareFileName(name));
  view_.activePage = kOpenedGamePage;
  ++view_.loads;
  // The history names its civilizations from the roster, also from one
  // whose build failed part way.
  const std::optional<Failure> rosterFailure = RebuildCivRoster();
  view_.history = ColouredHistory(BuildHistoryEntries(state_.records, state_.civRoster, state_.codePage), colours);
  if (rosterFailure) return Outcome::Failed(*rosterFailure);
  if (std::optional<Failure> failure = FillCityRoster()) return Outcome::Failed(std::move(*failure));
  if (std::optional<Failure> failure = FillCivSelector()) return Outcome::Failed(std::move(*failure));
  if (std::optional<Failure> failure =
          ShowEntries(view_.entries.research, view_.researchLines,
                      BuildResearchEntries(state_.saveImage, state_.records, *state_.rules, state_.codePage),
                      [&](const ResearchEntries& entries) { return ResearchLines(entries, state_.codePage); })) {
    return Outcome::Failed(std::move(*failure));
  }
  if (std::optional<Failure> failure = ShowEntries(
          view_.entries.construction, view_.constructionLines,
          BuildConstructionEntries(state_.saveImage, state_.records, *state_.rules, state_.raceOfSlot, state_.codePage),
          [&](const ConstructionEntries& entries) { return ConstructionLines(entries, state_.codePage); })) {
    return Outcome::Failed(std::move(*failure));
  }
  // Everything the image holds is shown; a damaged record then fails the
  // open, naming the file and the record.
  if (state_.records.damaged) {
    return Outcome::Failed(RecordFailure(*state_.records.damaged, SystemTextToUtf8(FileNamePart(name))));
  }
  return {};
}

// A save of the Conquests edition that carries its own rules (a scenario) is
// played with them; any other save with the default rules of its edition.
void Viewer::ChooseRules(std::string_view saveName) {
  const SaveEdition& edition = state_.records.edition;
  const bool conquests = edition.kind == Edition::Conquests;
  const bool ownConquestsDefaults = conquests && state_.conquestsRules != nullptr;
  const std::shared_ptr<const RulesTables>& defaults =
      ownConquestsDefaults ? state_.conquestsRules : state_.defaultRules;
  const Text& defaultsFile = ownConquestsDefaults ? state_.conquestsRulesFile : state_.defaultRulesFile;
  if (SaveRulesBlock(state_.saveImage, edition)) {
    state_.rules = std::make_shared<const RulesTables>(RulesForSave(state_.saveImage, edition, *defaults));
    state_.rulesSource = SystemTextToUtf8(FileNamePart(saveName)) + ", its own rules";
    view_.rulesInUse = "Rules: the saved game's own";
  } else {
    state_.rules = defaults;
    state_.rulesSource =
        ownConquestsDefaults ? SystemTextToUtf8(FileNamePart(state_.conquestsRulesFile)) : state_.defaultRulesSource;
    view_.rulesInUse = "Rules: " + (defaultsFile.empty() ? Text("as loaded") : SystemTextToUtf8(defaultsFile));
  }
}

Outcome Viewer::OpenNewestAutosave() {
  Text newest;
  if (const Outcome found = Attempt([&] { newest = NewestAutosave(state_.autosaveFolder); });
      found.kind != OutcomeKind::Done) {
    return found;
  }
  return OpenSave(newest);
}

Outcome Viewer::OpenChosenSave() {
  const std::optional<Text> path = prompts_.ChooseSavedGame(state_.programFolder);
  return path ? OpenSave(*path) : Outcome{};
}

Outcome Viewer::SelectCity(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.cityRoster.size()) return {};
  view_.citySelector.selected = index;
  return OutcomeOf(ShowCity(index));
}

Outcome Viewer::SelectCivilization(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= state_.civRoster.size()) return {};
  view_.civSelector.selected = index;
  ShowUnitsOfCivEntry(index);
  return {};
}

void Viewer::ExitViewer() { prompts_.EndMessageLoop(); }

void Viewer::TakeOver(Viewer&& other) {
  state_ = std::move(other.state_);
  view_ = std::move(other.view_);
  startingGame_ = std::move(other.startingGame_);
}

// The roster and the race of each slot always change together, also when the
// roster's build fails part way.
std::optional<Failure> Viewer::RebuildCivRoster() {
  Partial<CivRoster> built = BuildCivRoster(state_.saveImage, state_.records, state_.rules->races);
  state_.civRoster = std::move(built.value);
  state_.raceOfSlot = RaceOfSlot(state_.civRoster);
  if (!built.failure) return std::nullopt;
  return Located(std::move(*built.failure));
}

// Fills CityRoster and CitySelector and shows the first city.
std::optional<Failure> Viewer::FillCityRoster() {
  view_.citySelector = Selector{};
  view_.entries.cityInfo = CityInfo{};
  view_.cityInfoLines.clear();
  state_.cityRoster = BuildCityRoster(state_.saveImage, state_.records, state_.codePage);
  view_.citySelector.items.reserve(state_.cityRoster.size());
  for (const CityRosterEntry& entry : state_.cityRoster) {
    view_.citySelector.items.push_back(ShownLine(entry.name, state_.codePage));
  }
  if (state_.cityRoster.empty()) return std::nullopt;
  view_.citySelector.selected = 0;
  return ShowCity(0);
}

// Fills CivSelector and shows the units of the first civilization; with no
// civilization the units report keeps what it showed.
std::optional<Failure> Viewer::FillCivSelector() {
  view_.civSelector = Selector{};
  view_.civSelector.items.reserve(state_.civRoster.size());
  for (const CivEntry& entry : state_.civRoster)
    view_.civSelector.items.push_back(ShownLine(entry.name, state_.codePage));
  if (state_.civRoster.empty()) return std::nullopt;
  view_.civSelector.selected = 0;
  ShowUnitsOfCivEntry(0);
  return std::nullopt;
}

std::optional<Failure> Viewer::ShowCity(int index) {
  const CityRosterEntry& city = state_.cityRoster[static_cast<std::size_t>(index)];
  return ShowEntries(view_.entries.cityInfo, view_.cityInfoLines,
                     BuildCityInfo(state_.saveImage, state_.records, *state_.rules, state_.raceOfSlot, city),
                     &CityInfoLines);
}

void Viewer::ShowUnitsOfCivEntry(int index) {
  const CivEntry& civ = state_.civRoster[static_cast<std::size_t>(index)];
  view_.entries.units = BuildUnitCounts(state_.records, state_.rules->unitTypes, civ.slot);
  view_.unitsLines = Shown(UnitsLines(view_.entries.units));
}

}  // namespace mirevane
