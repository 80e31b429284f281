// Start-up and the commands that find game files by themselves: the settings,
// the rules file, the newest autosave, the chosen saved game and exit.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "builder/sample_game.h"
#include "core/error.h"
#include "files/game_files.h"
#include "support/failure.h"
#include "support/fake_prompts.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "viewer/presenter.h"
#include "viewer/quiet_start.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

// The default autosave folder below the program folder.
#if defined(_WIN32)
const Text kAutoFolder = "Saves\\Auto\\";
#else
const Text kAutoFolder = "Saves/Auto/";
#endif

using test::FailureOf;
using test::FakePrompts;
using test::ScratchFolder;

// A viewer installed in <scratch>/viewer/, the game in <scratch>/game/.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest()
      : viewerFolder_(folder_.MakeFolder("viewer")),
        gameFolder_(folder_.MakeFolder("game")),
        autosaves_(folder_.MakeFolder("game/Saves/Auto")) {}

  void WriteSettings(const std::string& text) { folder_.WriteFile("viewer/mirevane.ini", text); }
  void PointSettingsAtGame() { WriteSettings("[Paths]\nCIV3PROGRAM=" + gameFolder_ + "\n"); }
  void WriteRules() { folder_.WriteFile("game/civ3mod.bic", build::SampleRules()); }
  // Autosaves written one after another, so each is created later than the last.
  void WriteAutosave(const std::string& name, int turn) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    folder_.WriteFile("game/Saves/Auto/" + name, build::SampleSave(turn));
  }

  static void ExpectNoGame(const Viewer& viewer) {
    const ViewModel& view = viewer.View();
    EXPECT_EQ(view.heading, "");
    EXPECT_EQ(view.activePage, "city");
    EXPECT_TRUE(view.citySelector.items.empty());
    EXPECT_EQ(view.citySelector.selected, -1);
    EXPECT_TRUE(view.civSelector.items.empty());
    EXPECT_EQ(view.civSelector.selected, -1);
    EXPECT_TRUE(view.researchLines.empty() && view.constructionLines.empty());
    EXPECT_TRUE(view.cityInfoLines.empty() && view.unitsLines.empty());
    EXPECT_TRUE(viewer.State().saveImage.empty());
  }

  ScratchFolder folder_;
  Text viewerFolder_, gameFolder_, autosaves_;
  FakePrompts prompts_;
};

TEST_F(StartUpTest, OpensTheNewestAutosave) {
  PointSettingsAtGame();
  WriteRules();
  WriteAutosave("b.sav", 0);
  WriteAutosave("c.SAV", 2);
  WriteAutosave("a.Sav", 1);
  Viewer viewer(viewerFolder_, prompts_);
  ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
  EXPECT_TRUE(prompts_.events.empty());
  EXPECT_EQ(viewer.State().programFolder, gameFolder_);
  EXPECT_EQ(viewer.State().autosaveFolder, gameFolder_ + kAutoFolder);
  EXPECT_EQ(viewer.View().heading, "a");
  EXPECT_EQ(viewer.View().activePage, "research");
  EXPECT_FALSE(viewer.View().researchLines.empty());
}

TEST_F(StartUpTest, WithoutAutosaveTellsTheSaveIsMissingAndShowsNoGame) {
  PointSettingsAtGame();
  WriteRules();
  Viewer viewer(viewerFolder_, prompts_);
  EXPECT_EQ(viewer.StartUp().kind, OutcomeKind::FileMissing);
  EXPECT_TRUE(prompts_.events.empty());  // the window tells it, not the viewer
  EXPECT_EQ(viewer.State().Rules().races.Count(), 6);
  ExpectNoGame(viewer);
}

TEST_F(StartUpTest, MissingRulesFileEndsTheProgramAfterOneQuestion) {
  PointSettingsAtGame();
  prompts_.rulesFileReplies = {std::nullopt};
  Viewer viewer(viewerFolder_, prompts_);
  EXPECT_EQ(viewer.StartUp().kind, OutcomeKind::RulesNotFound);
  EXPECT_EQ(prompts_.events, (std::vector<Text>{"rules file dialog: " + viewerFolder_}));
}

TEST_F(StartUpTest, ChosenRulesFileIsReadWhereverItLies) {
  PointSettingsAtGame();
  WriteAutosave("auto.sav", 0);
  const Text chosen = folder_.WriteFile("mods/Civ3Mod.BIC", build::SampleRules());
  prompts_.rulesFileReplies = {chosen};
  Viewer viewer(viewerFolder_, prompts_);
  ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
  EXPECT_EQ(prompts_.rulesFileFolders.size(), 1u);
  EXPECT_EQ(viewer.State().programFolder, gameFolder_);
  EXPECT_EQ(viewer.View().heading, "auto");
}

TEST_F(StartUpTest, UnreadableRulesFileLeavesEmptyTablesAndNoGame) {
  PointSettingsAtGame();
  folder_.MakeFolder("game/civ3mod.bic");
  WriteAutosave("auto.sav", 0);
  Viewer viewer(viewerFolder_, prompts_);
  EXPECT_EQ(FailureOf([&] { return viewer.StartUp(); }), "File access denied");
  EXPECT_TRUE(prompts_.events.empty());  // no question: the path exists
  EXPECT_EQ(viewer.State().Rules().buildings.Count(), 0);
  EXPECT_EQ(viewer.State().Rules().races.Count(), 0);
  ExpectNoGame(viewer);
}

TEST_F(StartUpTest, FailingAutosaveSearchLeavesNoGame) {
  // No closing separator: "Auto" becomes a name prefix in Saves/, and the
  // entry found there is then looked for as Saves/AutoAuto1.sav.
  WriteSettings("[paths]\nciv3program=" + gameFolder_ + "\nCIV3AUTOSAVES=" + gameFolder_ + "Saves/Auto\n");
  folder_.WriteFile("game/Saves/Auto1.sav", build::SampleSave(0));
  WriteRules();
  Viewer viewer(viewerFolder_, prompts_);
  EXPECT_EQ(FailureOf([&] { return viewer.StartUp(); }).rfind("Win32 Error.  Code: 2.\n", 0), 0u);
  EXPECT_EQ(viewer.State().Rules().races.Count(), 6);
  ExpectNoGame(viewer);
}

TEST_F(StartUpTest, DefaultsWithoutSettingsFile) {
  Viewer viewer(viewerFolder_, prompts_);
  prompts_.rulesFileReplies = {std::nullopt};
  EXPECT_EQ(viewer.StartUp().kind, OutcomeKind::RulesNotFound);
  EXPECT_EQ(viewer.State().programFolder, viewerFolder_);
  EXPECT_EQ(viewer.State().autosaveFolder, viewerFolder_ + kAutoFolder);
}

TEST_F(StartUpTest, SpyWithoutAutosaveKeepsTheOpenGame) {
  PointSettingsAtGame();
  WriteRules();
  WriteAutosave("first.sav", 0);
  Viewer viewer(viewerFolder_, prompts_);
  ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
  const ViewModel before = viewer.View();
  std::filesystem::remove(gameFolder_ + "Saves/Auto/first.sav");
  EXPECT_EQ(viewer.OpenNewestAutosave().kind, OutcomeKind::FileMissing);
  EXPECT_TRUE(prompts_.notices.empty());
  EXPECT_EQ(viewer.View().heading, before.heading);
  EXPECT_EQ(viewer.View().researchLines, before.researchLines);
  EXPECT_EQ(viewer.View().cityInfoLines, before.cityInfoLines);

  // A newer autosave written meanwhile is found by the next press.
  WriteAutosave("second.sav", 1);
  viewer.OpenNewestAutosave();
  EXPECT_EQ(viewer.View().heading, "second");
}

TEST_F(StartUpTest, ChosenSaveStartsInTheProgramFolderAndCancelChangesNothing) {
  PointSettingsAtGame();
  WriteRules();
  WriteAutosave("auto.sav", 0);
  Viewer viewer(viewerFolder_, prompts_);
  ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
  const ViewModel before = viewer.View();
  prompts_.savedGameReplies = {std::nullopt, folder_.WriteFile("elsewhere/My Game.sav", build::SampleSave(2))};
  EXPECT_EQ(viewer.OpenChosenSave().kind, OutcomeKind::Done);  // cancelled
  EXPECT_EQ(viewer.View().heading, before.heading);
  EXPECT_EQ(viewer.View().constructionLines, before.constructionLines);
  viewer.OpenChosenSave();
  EXPECT_EQ(viewer.View().heading, "My Game");
  EXPECT_EQ(prompts_.savedGameFolders, (std::vector<Text>{gameFolder_, gameFolder_}));
}

// A rules file that is not one the viewer reads ends the program with one
// message that names it, as a missing one does; the game is not opened.
TEST_F(StartUpTest, RulesFileWithoutRulesOrOfAnUnknownVersionEndsTheProgram) {
  build::RulesBuilder mapOnly;
  mapOnly.ConquestsEdition();
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  const struct {
    const char* what;
    Image rules;
    std::string message;
  } cases[] = {
      {"a map alone", mapOnly.Build() + "WMAP" + std::string(60, '\0'),
       "civ3mod.bic holds no rules: none of the sections BLDG, PRTO, TECH and RACE is in it"},
      {"an empty file", "", "civ3mod.bic holds no rules"},
      {"version 99", build::RulesBuilder().FormatVersion(99, 1).Building("Palace", 1).Build(),
       "civ3mod.bic is of format version 99.1, which this viewer cannot read"},
  };
  PointSettingsAtGame();
  WriteAutosave("auto.sav", 0);
  for (const auto& c : cases) {
    folder_.WriteFile("game/civ3mod.bic", c.rules);
    const Text path = gameFolder_ + "civ3mod.bic";  // as the viewer names it
    Viewer viewer(viewerFolder_, prompts_);
    const Outcome started = viewer.StartUp();
    EXPECT_EQ(started.kind, OutcomeKind::RulesRefused) << c.what;
    EXPECT_EQ(started.failure.Shown().rfind(path, 0), 0u) << c.what << ": " << started.failure.Shown();
    EXPECT_NE(started.failure.Shown().find(c.message.substr(c.message.find(' ') + 1)), Text::npos)
        << started.failure.Shown();
    EXPECT_TRUE(EndsProgram(started));
    EXPECT_EQ(ErrorOf(started), started.failure.Shown());
    EXPECT_TRUE(prompts_.events.empty()) << c.what;
    ExpectNoGame(viewer);
  }
}

// A rules file that lacks some of the four sections is a rules file: the
// tables it lacks stay empty, as always.
TEST_F(StartUpTest, RulesFileWithOnlyBuildingsIsRead) {
  PointSettingsAtGame();
  build::RulesBuilder buildings;
  buildings.Building("Palace", 10);
  for (std::string_view tag : {"PRTO", "TECH", "RACE"}) buildings.WithoutSection(tag);
  folder_.WriteFile("game/civ3mod.bic", buildings.Build());
  WriteAutosave("auto.sav", 0);
  Viewer viewer(viewerFolder_, prompts_);
  EXPECT_EQ(FailureOf([&] { return viewer.StartUp(); }), "List index out of bounds (0)")
      << "as before: the civilizations ask for races the rules lack";
  EXPECT_EQ(viewer.State().Rules().buildings.Count(), 1);
}

// A game that carries its own rules needs none from the rules file; one that
// does not, opened later, is refused with the same message and the viewer
// goes on.
TEST_F(StartUpTest, RulesFileWithoutRulesServesAGameWithItsOwn) {
  PointSettingsAtGame();
  build::RulesBuilder mapOnly;
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  folder_.WriteFile("game/civ3mod.bic", mapOnly.Build());
  const Text rules = gameFolder_ + "civ3mod.bic";
  build::ConquestsSaveBuilder own;
  own.OwnRules(
      build::RulesBuilder().Building("Palace", 1).UnitType("Warriors", 1).Tech("Alphabet").Race("Romans").Build());
  own.Player(1, {0, 0});
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  folder_.WriteFile("game/Saves/Auto/scenario.sav", own.Build().image);
  Viewer viewer(viewerFolder_, prompts_);
  ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
  EXPECT_EQ(viewer.View().heading, "scenario");
  EXPECT_EQ(viewer.View().rulesInUse, "Rules: the saved game's own");

  const Text plain = folder_.WriteFile("game/plain.sav", build::SampleSave(0));
  EXPECT_EQ(FailureOf([&] { return viewer.OpenSave(plain); }).rfind(rules + " holds no rules", 0), 0u);
  EXPECT_EQ(viewer.View().heading, "scenario") << "the open game stays";
  EXPECT_TRUE(viewer.State().savePath.ends_with("scenario.sav")) << viewer.State().savePath;
}

// Without a rules file to be found, a game that carries its own rules is
// opened without asking for one; a game without rules of its own still asks,
// and a choice named by the face is read, or fails naming it.
TEST_F(StartUpTest, TheRulesChoiceOfEveryFace) {
  PointSettingsAtGame();
  build::ConquestsSaveBuilder own;
  own.OwnRules(
      build::RulesBuilder().Building("Palace", 1).UnitType("Warriors", 1).Tech("Alphabet").Race("Romans").Build());
  own.Player(1, {0, 0});
  const Text scenario = folder_.WriteFile("game/Saves/Auto/scenario.sav", own.Build().image);
  {
    Viewer viewer(viewerFolder_, prompts_);
    ASSERT_EQ(viewer.StartUp().kind, OutcomeKind::Done);
    EXPECT_EQ(viewer.View().heading, "scenario");
    EXPECT_TRUE(prompts_.rulesFileFolders.empty()) << "no rules file asked for";
  }
  const Text plain = folder_.WriteFile("game/plain.sav", build::SampleSave(0));
  {
    Viewer viewer(viewerFolder_, prompts_);
    EXPECT_EQ(viewer.StartUp({.savedGame = plain}).kind, OutcomeKind::RulesNotFound);
    EXPECT_EQ(prompts_.rulesFileFolders.size(), 1u);
  }
  {
    Viewer viewer(viewerFolder_, prompts_);
    const Text missing = gameFolder_ + "missing.bic";
    const Outcome started = viewer.StartUp({.rulesFile = missing, .savedGame = plain});
    EXPECT_EQ(started.failure.file, missing);
    EXPECT_EQ(started.failure.message, "File not found");
    WriteRules();
    EXPECT_EQ(viewer.StartUp({.savedGame = gameFolder_ + "gone.sav"}).kind, OutcomeKind::FileMissing);
  }
}

TEST_F(StartUpTest, ExitEndsTheMessageLoop) {
  Viewer viewer(viewerFolder_, prompts_);
  viewer.ExitViewer();
  EXPECT_EQ(prompts_.endMessageLoopCalls, 1);
}

// The window starts up on a thread of its own while it makes its controls
// (QuietStart), then takes that viewer over.
TEST_F(StartUpTest, AStartUpRunAheadStandsForTheWindowsOwnAndLeavesTheQuestionsToIt) {
  PointSettingsAtGame();
  WriteRules();
  WriteAutosave("auto.sav", 0);
  Presenter started(viewerFolder_, prompts_);
  ASSERT_EQ(started.StartUp(), Outcome{});

  QuietStart ahead(viewerFolder_);
  std::thread([&ahead] { ahead.Run(); }).join();
  ASSERT_TRUE(ahead.AskedNothing());
  test::FakePrompts windowPrompts;
  Presenter presenter(viewerFolder_, windowPrompts);
  ASSERT_EQ(presenter.StartUp(ahead), Outcome{});
  const ViewModel& view = presenter.TheViewer().View();
  EXPECT_EQ(view.heading, "auto");
  EXPECT_EQ(view.activePage, started.TheViewer().View().activePage);
  EXPECT_EQ(view.researchLines, started.TheViewer().View().researchLines);
  EXPECT_EQ(view.cityInfoLines, started.TheViewer().View().cityInfoLines);
  EXPECT_EQ(view.citySelector.items, started.TheViewer().View().citySelector.items);
  EXPECT_EQ(presenter.TheViewer().State().savePath, started.TheViewer().State().savePath);
  const ViewChange change = presenter.Show(view);
  const ViewChange startedChange = started.Show(started.TheViewer().View());
  ASSERT_EQ(change.pages.size(), startedChange.pages.size());
  for (std::size_t i = 0; i < change.pages.size(); ++i) EXPECT_EQ(change.pages[i].lines, startedChange.pages[i].lines);
  // What the user is asked from now on goes to the window's prompts.
  EXPECT_EQ(presenter.SpyOnChosenSave(), Outcome{});
  presenter.Exit();
  EXPECT_EQ(windowPrompts.events, (std::vector<Text>{"saved game dialog: " + gameFolder_, "end message loop"}));

  // A start-up that fails or finds no game asks nothing either: its outcome stands.
  std::filesystem::remove(autosaves_ + "auto.sav");
  QuietStart empty(viewerFolder_);
  std::thread([&empty] { empty.Run(); }).join();
  ASSERT_TRUE(empty.AskedNothing());
  Presenter noGame(viewerFolder_, windowPrompts);
  EXPECT_EQ(noGame.StartUp(empty).kind, OutcomeKind::FileMissing);
  ExpectNoGame(noGame.TheViewer());
}

TEST_F(StartUpTest, AStartUpRunAheadThatWouldAskCountsForNothingAndTheWindowAsks) {
  const struct {
    const char* what;
    std::string settings;
    bool rules;
  } cases[] = {
      {"a notice of an unknown code page", "[Paths]\nENCODING=no-such-page\nCIV3PROGRAM=" + gameFolder_ + "\n", true},
      {"the rules-file dialog", "[Paths]\nCIV3PROGRAM=" + gameFolder_ + "\n", false},
  };
  WriteAutosave("auto.sav", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.settings);
    std::filesystem::remove(gameFolder_ + "civ3mod.bic");
    if (c.rules) WriteRules();
    test::FakePrompts alonePrompts;
    Presenter alone(viewerFolder_, alonePrompts);
    const Outcome aloneOutcome = alone.StartUp();
    ASSERT_FALSE(alonePrompts.events.empty());

    QuietStart ahead(viewerFolder_);
    std::thread([&ahead] { ahead.Run(); }).join();
    EXPECT_FALSE(ahead.AskedNothing());
    test::FakePrompts windowPrompts;
    Presenter presenter(viewerFolder_, windowPrompts);
    EXPECT_EQ(presenter.StartUp(ahead), aloneOutcome);
    EXPECT_EQ(windowPrompts.events, alonePrompts.events);
    EXPECT_EQ(presenter.TheViewer().View().heading, alone.TheViewer().View().heading);
  }
}

// The command line takes the game from the settings beside its own program
// file, as the window does.
class ReportProgramCopyTest : public StartUpTest {
 protected:
  // Runs a copy of mirevane-report placed in the viewer folder.
  int Run(const std::string& arguments, std::string& out) {
#if defined(_WIN32)
    // Started directly, without a shell; what it writes to either stream, in one.
    const std::filesystem::path copy = viewerFolder_ + "mirevane-report.exe";
    std::filesystem::copy_file(test::ReportProgramPath(), copy, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> args;
    if (!arguments.empty()) args.push_back(arguments);
    const test::ProgramRun run = test::RunProgram(copy.string(), args, gameFolder_, 60);
    out = run.out + run.err;
    return run.exited ? run.status : -1;
#else
    const std::filesystem::path copy = viewerFolder_ + "mirevane-report";
    std::filesystem::copy_file(MIREVANE_BINARY_DIR "/src/app/mirevane-report", copy,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string command = "'" + copy.string() + "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    out.clear();
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  }
};

TEST_F(ReportProgramCopyTest, FindsRulesAndNewestAutosaveFromItsSettings) {
  PointSettingsAtGame();
  WriteRules();
  WriteAutosave("zzz-old.sav", 0);
  WriteAutosave("aaa-new.sav", 2);
  std::string out;
  ASSERT_EQ(Run("cities", out), 0) << out;
  EXPECT_EQ(out.substr(0, 7), "Antium\n");
  // The reports are those of the autosave created last, whatever its name.
  Viewer viewer(viewerFolder_, prompts_);
  viewer.LoadRules(gameFolder_ + "civ3mod.bic");
  viewer.OpenSave(autosaves_ + "aaa-new.sav");
  std::string expected;
  for (const Text& line : viewer.View().constructionLines) expected += line + "\n";
  ASSERT_EQ(Run("construction", out), 0);
  EXPECT_EQ(out, expected);
}

TEST_F(ReportProgramCopyTest, SaysWhatIsMissing) {
  PointSettingsAtGame();
  std::string out;
  EXPECT_EQ(Run("", out), 1);
  EXPECT_EQ(out, "CIV3MOD.BIC not found.  MIREVANE cannot continue.\n");
  WriteRules();
  EXPECT_EQ(Run("", out), 1);
  EXPECT_EQ(out, "Save file not found\n");
}

}  // namespace
}  // namespace mirevane
