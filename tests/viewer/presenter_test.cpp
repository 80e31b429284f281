// What both windows take from the presenter: what of a new view they must
// draw, the outcome of a command, one step of following the game, the
// layout arithmetic of their components, and the texts they show alike.
#include "viewer/presenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "builder/sample_game.h"
#include "core/error.h"
#include "files/game_files.h"
#include "support/fake_prompts.h"
#include "support/fixture_page.h"
#include "support/scratch_folder.h"
#include "viewer/layout.h"

namespace mirevane {
namespace {

using test::FakePrompts;
using test::ScratchFolder;

// Positions of pages in ProgramPages(), passed to Pick as its first argument. They follow the
// order of the registry, so a page inserted before one of them shifts its number.
constexpr int kResearch = 0;
constexpr int kCityInfo = 2;
constexpr int kUnits = 3;

// A view filled by hand, with no file read. Its load count of 1 makes it a load for a presenter
// that has shown nothing yet, and both selectors start at entry 0.
ViewModel LoadedView() {
  ViewModel view;
  view.loads = 1;
  view.researchLines = {"Romans: Bronze Working"};
  view.constructionLines = {"Rome: Warriors"};
  view.cityInfoLines = {"OWNER", "  Romans"};
  view.unitsLines = {"Warriors  2"};
  view.citySelector = {{"Rome", "Veii"}, 0};
  view.civSelector = {{"Romans"}, 0};
  return view;
}

// Which pages a change redraws and which selectors it refills, as a string
// of page flags: "R" redrawn, "S" selector refilled, "-" untouched.
std::string Flags(const ViewChange& change) {
  // Each page adds its flags and a closing space, so an expected string needs one group for each
  // page and a space at its end.
  std::string flags;
  for (const ViewChange::Page& page : change.pages) {
    flags += page.redraw ? (page.refillSelector ? "RS " : "R ") : (page.refillSelector ? "S " : "- ");
  }
  return flags;
}

// The third and fourth groups are the pages with selectors. Picking another city gives "R" there
// without "S": the selection moved from 0 to 1 and the lines changed, but the entries did not.
// Adding "Antium" gives "S" without "R", because the entries grew while the lines stayed. A higher
// load count marks all ten pages, even with equal contents.
TEST(ViewDifference, OnlyWhatChangedIsDrawnAnewAndOnlyALoadTurnsThePage) {
  const ViewModel shown = LoadedView();
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and work on the
    // view they are handed.
    void (*change)(ViewModel&);
    bool loaded;
    const char* flags;
  } cases[] = {
      {"nothing", [](ViewModel&) {}, false, "- - - - - - - - - - "},
      {"a game loaded, even the same again", [](ViewModel& v) { ++v.loads; }, true, "R R RS RS R R R R R R "},
      {"another city picked", [](ViewModel& v) { v.citySelector.selected = 1, v.cityInfoLines = {"OWNER"}; }, false,
       "- - R - - - - - - - "},
      {"another civilization's units", [](ViewModel& v) { v.unitsLines.push_back("Settlers  1"); }, false,
       "- - - R - - - - - - "},
      {"the city selector's entries", [](ViewModel& v) { v.citySelector.items.push_back("Antium"); }, false,
       "- - S - - - - - - - "},
      {"the heading and the page alone", [](ViewModel& v) { v.heading = "x", v.activePage = "units"; }, false,
       "- - - - - - - - - - "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh copy, so no case sees the change of the one before.
    ViewModel next = shown;
    c.change(next);
    const ViewChange change = Difference(ProgramPages(), shown, next, ViewerState{});
    EXPECT_EQ(change.loaded, c.loaded);
    EXPECT_EQ(Flags(change), c.flags);
  }
  // The first view a window shows is a load only when a game was opened.
  EXPECT_EQ(Flags(Difference(ProgramPages(), ViewModel{}, ViewModel{}, ViewerState{})), "- - - - - - - - - - ");
}

TEST(ViewDifference, ThePresenterRemembersWhatWasShown) {
  FakePrompts prompts;
  ScratchFolder scratch;
  Presenter presenter(scratch.Prefix(), prompts);
  const ViewModel view = LoadedView();
  // The first call differs from a presenter that has shown nothing. The second passes the same
  // view and finds no difference, which proves that Show itself records what it was given.
  EXPECT_TRUE(presenter.Show(view).loaded);
  EXPECT_EQ(Flags(presenter.Show(view)), "- - - - - - - - - - ");
}

// A page of lines made only when shown: its lines are made once a game, the
// first time the window shows it, and never by Show.
TEST(ViewDifference, APageOfLinesMadeWhenShownGetsThemOnceAGameWhenShown) {
  // Counts the calls of the late page's function, and the text it returns carries the count, so
  // "made 2" can only come from a second call. The lambda holds a reference, so the counter is
  // declared before the registry and the presenter and outlives both.
  int made = 0;
  std::vector<PageRow> rows(2);
  rows[0].name = "research";
  rows[0].kind = PageKind::List;
  rows[0].caption = "Research";
  rows[0].lines = [](const PageSource& source) { return source.view.researchLines; };
  rows[1].name = "late";
  rows[1].kind = PageKind::List;
  rows[1].caption = "Late";
  // This flag separates the two pages: the research lines travel with the change that Show
  // returns, while these wait until LinesToShow asks for them.
  rows[1].linesWhenShown = true;
  rows[1].lines = [&made](const PageSource&) { return Lines{"made " + std::to_string(++made)}; };
  const PageRegistry pages(std::move(rows));
  FakePrompts prompts;
  ScratchFolder scratch;
  Presenter presenter(scratch.Prefix(), prompts, pages);

  ViewModel view = LoadedView();
  const ViewChange loaded = presenter.Show(view);
  ASSERT_EQ(loaded.pages.size(), 2u);
  // The page is marked for redrawing but comes with no lines; whenShown tells the window that the
  // empty list means lines still owed, not a page with nothing on it.
  EXPECT_TRUE(loaded.pages[1].redraw && loaded.pages[1].whenShown && loaded.pages[1].lines.empty());
  EXPECT_FALSE(loaded.pages[0].whenShown);
  EXPECT_EQ(made, 0) << "Show makes none";
  EXPECT_EQ(presenter.LinesToShow(0), std::nullopt) << "a page of lines of its own";
  EXPECT_EQ(presenter.LinesToShow(1), Lines{"made 1"});
  EXPECT_EQ(presenter.LinesToShow(1), std::nullopt) << "shown already";
  // Another pick of the same game: nothing owed; a load: owed again.
  view.researchLines.push_back("Romans: Alphabet");
  // The load count is unchanged, so the late page owes nothing although the research lines grew by
  // one.
  EXPECT_FALSE(presenter.Show(view).pages[1].redraw);
  EXPECT_EQ(presenter.LinesToShow(1), std::nullopt);
  // Raising the count alone makes this another game. Show then marks the lines as owed but still
  // calls nothing, so the counter stays at 1 until LinesToShow makes "made 2".
  ++view.loads;
  presenter.Show(view);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(presenter.LinesToShow(1), Lines{"made 2"});
  // Indexes on either side of the two pages, -1 and 2, give no lines instead of failing.
  EXPECT_EQ(presenter.LinesToShow(-1), std::nullopt);
  EXPECT_EQ(presenter.LinesToShow(2), std::nullopt);
}

TEST(Outcomes, AFailurePartWayBecomesAValueAndMissingFilesANotice) {
  // Attempt runs the command it is given, turns a thrown ViewerError into a failed outcome with
  // the same message, and passes a returned outcome through. A command that returns nothing counts
  // as a success, the default Outcome.
  EXPECT_EQ(Attempt([] { throw ViewerError("List index out of bounds (7)"); }),
            Outcome::Failed("List index out of bounds (7)"));
  EXPECT_EQ(Attempt([] { return Outcome{OutcomeKind::FileMissing, {}}; }).kind, OutcomeKind::FileMissing);
  int steps = 0;
  EXPECT_EQ(Attempt([&] { ++steps; }), Outcome{});
  EXPECT_EQ(steps, 1);

  EXPECT_EQ(NoticeOf({OutcomeKind::FileMissing, {}}), Text("Save file not found"));
  EXPECT_EQ(NoticeOf({OutcomeKind::RulesNotFound, {}}), Text(kRulesNotFound));
  EXPECT_EQ(NoticeOf(Outcome::Failed("File access denied")), std::nullopt);  // an error box, not a notice
  EXPECT_EQ(NoticeOf({}), std::nullopt);
}

// The sample game's folder with its rules, a viewer folder whose settings
// point there, and a presenter started on it.
class PresenterOnAGame : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test on a new fixture, so each one begins with rules and
  // settings but without an autosave. The presenter finds the game through CIV3PROGRAM in the
  // settings file, which is why tests start it on the viewer folder.
  void SetUp() override {
    const Text game = scratch_.MakeFolder("game");
    scratch_.WriteFile("game/civ3mod.bic", build::SampleRules());
    autosaves_ = scratch_.MakeFolder("game/Saves/Auto");
    scratch_.WriteFile("viewer/mirevane.ini", "[Paths]\nCIV3PROGRAM=" + game + "\n");
  }

  // The turn decides both the year in the file name and the contents, so a later turn adds a
  // second file instead of replacing the first, and a test can work out the heading to expect.
  Text WriteAutosave(int turn) const {
    // File times come from a coarse clock: files written in the same tick
    // would share their creation time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return scratch_.WriteFile("game/Saves/Auto/Autosave " + build::SampleYear(turn) + ".SAV", build::SampleSave(turn));
  }

  // The fixture outlives the test body, so a presenter built inside a test is gone before the
  // folder and the prompts it works with.
  ScratchFolder scratch_;
  Text autosaves_;
  FakePrompts prompts_;
};

TEST_F(PresenterOnAGame, CommandsGiveTheirOutcomeAndLeaveTheTellingToTheWindow) {
  Presenter presenter(scratch_.PathOf("viewer/"), prompts_);
  // A missing autosave does not spoil the presenter: the same object opens the game below once a
  // file is there.
  EXPECT_EQ(presenter.StartUp().kind, OutcomeKind::FileMissing);
  EXPECT_EQ(presenter.SpyOnNewestAutosave().kind, OutcomeKind::FileMissing);
  WriteAutosave(0);
  EXPECT_EQ(presenter.SpyOnNewestAutosave(), Outcome{});
  EXPECT_EQ(presenter.SpyOnChosenSave(), Outcome{});  // cancelled
  const Selector cities = presenter.TheViewer().View().citySelector;
  // Entry 1 is picked next, which needs at least two cities. With fewer, the pick would fall
  // outside the selector and do nothing.
  ASSERT_GE(cities.items.size(), 2u);
  EXPECT_EQ(presenter.Pick(kCityInfo, 1), Outcome{});
  EXPECT_EQ(presenter.TheViewer().View().citySelector.selected, 1);
  EXPECT_EQ(presenter.Pick(kResearch, 1), Outcome{});  // a page without a selector: nothing
  EXPECT_EQ(presenter.Pick(kUnits, 99), Outcome{});    // outside the selector: nothing
  // None of the outcomes above reached the prompts, not even the two for a missing file. Showing a
  // notice is left to the caller.
  EXPECT_TRUE(prompts_.notices.empty());
  EXPECT_NE(presenter.WhereTheGameIs().find("mirevane.ini"), Text::npos);
  EXPECT_EQ(presenter.Exit(), Outcome{});
  EXPECT_EQ(prompts_.endMessageLoopCalls, 1);
}

TEST_F(PresenterOnAGame, WithoutARulesFileTheProgramEnds) {
  // The rules still exist under the game folder, but this folder has no settings file that points
  // there. The outcome differs from a missing save, after which the program can go on.
  Presenter presenter(scratch_.MakeFolder("elsewhere"), prompts_);
  EXPECT_EQ(presenter.StartUp().kind, OutcomeKind::RulesNotFound);
}

TEST_F(PresenterOnAGame, FollowingOpensAnAutosaveOnceTwoLooksFindItTheSameKeepingThePage) {
  WriteAutosave(0);
  Presenter presenter(scratch_.PathOf("viewer/"), prompts_);
  ASSERT_EQ(presenter.StartUp(), Outcome{});
  // The argument is the page the window is showing, which becomes the active page if the step
  // opens a game. An empty result means nothing was opened, as distinct from an Outcome telling
  // how an opening went.
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("units")), std::nullopt);  // not following
  presenter.SetFollowing(true);
  ASSERT_TRUE(presenter.Following());
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("units")), std::nullopt);  // what was there counts as seen
  // The count is compared with this starting value because StartUp has already loaded a game.
  const int loads = presenter.TheViewer().View().loads;

  WriteAutosave(1);
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("units")), std::nullopt);  // a change: not yet settled
  EXPECT_TRUE(presenter.Follower()->Pending());
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("units")), Outcome{});
  EXPECT_EQ(presenter.TheViewer().View().loads, loads + 1);
  EXPECT_EQ(presenter.TheViewer().View().heading, "Autosave " + build::SampleYear(1));
  EXPECT_EQ(presenter.TheViewer().View().activePage, "units");
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("units")), std::nullopt);  // opened once only

  // A change the system told of must also be found the same by the next look.
  WriteAutosave(2);
  // The note stands for the first of the two looks, so a single FollowStep now opens the file,
  // where the autosave before it took two.
  presenter.NoteAutosaveChange();
  EXPECT_EQ(presenter.FollowStep(ProgramPages().PageIndexOf("research")), Outcome{});
  EXPECT_EQ(presenter.TheViewer().View().activePage, "research");

  presenter.SetFollowing(false);
  // There is no follower once following is off, so Follower() must not be dereferenced unless
  // following is on.
  EXPECT_EQ(presenter.Follower(), nullptr);
}

// A page's entries are made when first asked for, once for each game opened;
// a game nobody looks at the page of costs nothing.
TEST_F(PresenterOnAGame, APageMakesItsEntriesWhenFirstAskedOncePerGame) {
  WriteAutosave(0);
  const PageRegistry pages = test::RegistryWithFixturePage();
  const PageRow& fixture = *pages.Report(test::kFixturePage);
  Presenter presenter(scratch_.PathOf("viewer/"), prompts_, pages);
  ASSERT_EQ(presenter.StartUp(), Outcome{});
  // The counter is shared by whatever uses the fixture page in this process, so the test measures
  // growth from here and does not expect zero.
  const int before = test::FixtureBuilds();
  // A copy, not a reference: the next opening changes the presenter's own view, and the last check
  // must still ask about this earlier game.
  const ViewModel opened = presenter.TheViewer().View();
  const PageSource source{opened, presenter.TheViewer().State()};
  EXPECT_EQ(fixture.lines(source), test::FixtureLines(opened));
  EXPECT_EQ(fixture.lines(source), test::FixtureLines(opened));
  EXPECT_EQ(test::FixtureBuilds(), before + 1);

  // The same autosave is opened a second time. It still counts as a new game, so its entries are
  // made afresh when asked for.
  ASSERT_EQ(presenter.SpyOnNewestAutosave(), Outcome{});
  EXPECT_EQ(test::FixtureBuilds(), before + 1);  // opened, not yet asked for
  fixture.lines(PageSource{presenter.TheViewer().View(), presenter.TheViewer().State()});
  EXPECT_EQ(test::FixtureBuilds(), before + 2);
  fixture.lines(source);  // the game opened before keeps what it made
  EXPECT_EQ(test::FixtureBuilds(), before + 2);
}

TEST(WindowLayout, TheNormalSizeAndSmallerKeepEveryComponentInItsPlace) {
  // Sizes below the normal one, down to zero, give the same boxes as the normal size, so the
  // growth never goes negative and nothing shrinks or moves.
  for (const auto& [width, height] : {std::pair{kClientWidth, kClientHeight}, std::pair{100, 50}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const MainLayout layout = LayOutMainWindow(width, height);
    EXPECT_EQ(layout.spyButton, (Box{11, 10, 55, 55}));
    EXPECT_EQ(layout.panel, (Box{83, 11, 301, 53}));
    // The heading is placed inside the panel, 3 pixels in from each edge: 301 - 6 = 295 wide and
    // 53 - 6 = 47 high.
    EXPECT_EQ(layout.heading, (Box{3, 3, 295, 47}));
    EXPECT_EQ(layout.tabs, (Box{8, 79, 377, 309}));
  }
}

TEST(WindowLayout, AGrownWindowGivesTheHeadingTabsAndListsTheRoom) {
  // The extra 200 goes to the widths of panel, heading and tabs, for example 377 + 200 = 577. The
  // extra 100 goes to the tabs alone, 309 + 100 = 409.
  const MainLayout layout = LayOutMainWindow(kClientWidth + 200, kClientHeight + 100);
  EXPECT_EQ(layout.spyButton, (Box{11, 10, 55, 55}));
  EXPECT_EQ(layout.panel, (Box{83, 11, 501, 53}));  // wider, never higher
  EXPECT_EQ(layout.heading, (Box{3, 3, 495, 47}));
  EXPECT_EQ(layout.tabs, (Box{8, 79, 577, 409}));

  // The report area grows with the window: 369 + 200 by 279 + 100 fills this page exactly. The
  // docked box grows from 234 to 334 high and keeps to the bottom edge.
  const PageLayout page = LayOutPage(Box{12, 103, 569, 379}, layout.grownWidth, layout.grownHeight);
  EXPECT_EQ(page.fullBox, (Box{12, 103, 569, 379}));
  EXPECT_EQ(page.dockedBox, (Box{12, 103 + 379 - 334, 569, 334}));
  EXPECT_EQ(page.selector, (Box{12 + 72, 103 + 9, 225, 23}));  // selectors keep their size
}

TEST(WindowLayout, TheReportAreaIsCentredAtTheTopAndNeverLargerThanThePage) {
  const struct {
    const char* name;
    Box display;
    Box full;
    Box docked;
  } cases[] = {
      {"the size the reports were laid out for", {12, 100, 369, 279}, {12, 100, 369, 279}, {12, 145, 369, 234}},
      {"a wider page: centred", {10, 100, 375, 290}, {13, 100, 369, 279}, {13, 145, 369, 234}},
      {"a smaller page: cut", {10, 100, 300, 200}, {10, 100, 300, 200}, {10, 100, 300, 200}},
      {"no page at all", {10, 100, 0, 0}, {10, 100, 0, 0}, {10, 100, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without growth the area is 369 by 279. A page 375 wide leaves 6 over, so the box moves 3 to
    // the right, from 10 to 13, and stays at the top. The docked box ends at the same bottom, 100
    // + 279 - 234 = 145, and is cut to the page's height when that is less than 234.
    const PageLayout page = LayOutPage(c.display, 0, 0);
    EXPECT_EQ(page.fullBox, c.full);
    EXPECT_EQ(page.dockedBox, c.docked);
  }
}

TEST(WindowLayout, TheButtonsPictureStandsAboveItsCaptionAndMovesWhenPressed) {
  const ButtonFace up = LayOutButtonFace(55, 55, 32, false);
  // The picture is centred with the half pixel dropped, (55 - 32) / 2 = 11, and the caption
  // reaches down to the button's edge, 34 + 21 = 55.
  EXPECT_EQ(up.picture, (Box{11, 4, 32, 32}));
  EXPECT_EQ(up.caption, (Box{0, 34, 55, 21}));
  const ButtonFace down = LayOutButtonFace(55, 55, 32, true);
  EXPECT_EQ(down.picture, (Box{12, 5, 32, 32}));
  // Pressing moves both by one pixel right and down; the caption loses one pixel of height so that
  // it still ends at 55.
  EXPECT_EQ(down.caption, (Box{1, 35, 55, 20}));
}

TEST(WindowTexts, MessageBoxTitleIsTheProgramNameCapitalisedOnce) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/mirevane", "mirevane"},
      {"C:\\Games\\MIREVANE.EXE", "Mirevane"},
      {"/opt/My.Viewer.bin", "My"},
      {"D:Tools.v2\\ABC", "Abc"},
      {"/home/x/MiReVaNe", "Mirevane"},
      {"/a/.hidden", ""},
      {"C:\\x\\Spy.On.Them.exe", "Spy"},
      {"D:MIREVANE", "Mirevane"},
      {"", ""},
  };
  // The title starts after the last slash, backslash or drive colon and ends at the first dot
  // after that, so the dot in "Tools.v2" does not count and ".hidden" leaves nothing. The first
  // letter keeps its case and the rest become small, which is why "mirevane" stays as it is.
  for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

TEST(WindowTexts, DialogStartFolderDropsTheClosingSeparatorButNotAfterADrive) {
  const struct {
    const char* folder;
    const char* start;
  } cases[] = {
      {"/games/civ3/", "/games/civ3"},
      {"C:\\Games\\Civ3\\", "C:\\Games\\Civ3"},
      {"C:\\", "C:\\"},
      {"/", "/"},
      {"\\", "\\"},
      {"/games/civ3", "/games/civ3"},
      {"", ""},
  };
  // The separator stays where removing it would change the meaning: "C:" alone is the current
  // folder of that drive on Windows, and "/" would become empty.
  for (const auto& c : cases) EXPECT_EQ(DialogStartFolder(c.folder), c.start) << c.folder;
}

TEST(WindowTexts, TheAboutLinesNameTheVersionTheMonthTheLicenceAndTheTools) {
  // The two arguments become the last lines, after an empty one. The comparison is exact, so a new
  // version or release month must be changed here too, and the version again in the caption below.
  EXPECT_EQ(AboutLines("Built with X", "in Y"),
            (std::vector<Text>{"Mirevane Version 0.50", "Released December 2026", "Written by the Mirevane",
                               "developers; MIT licence", "", "Built with X", "in Y"}));
  EXPECT_EQ(MainWindowCaption(), "Mirevane 0.50");
}

}  // namespace
}  // namespace mirevane
