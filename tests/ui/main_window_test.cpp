// The main window and the About box, driven through their real widgets on the
// offscreen platform. Dialogs are answered by FakePrompts, and the error box
// is captured; what the window shows is compared with what a viewer without
// a window holds after the same commands.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "builder/sample_game.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "files/game_files.h"
#include "support/fake_prompts.h"
#include "support/fixture_page.h"
#include "support/scratch_folder.h"
#include "ui/about_box.h"
#include "ui/binoculars.h"
#include "ui/picture_page.h"

namespace mirevane {
namespace {

using test::FakePrompts;
using test::ScratchFolder;

// The colours expected in grabbed pictures: purple behind the window's controls, teal behind the
// About box, and cyan for the parts of the button picture that become transparent.
const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kCyan(0, 255, 255);

// The values are tab indexes of PageControl1, so their order has to match the first four tabs. The
// enum is unscoped so that a value passes as an int to TurnPage and compares with ShownPage.
enum Page { kResearch, kConstruction, kCityInfo, kUnits };

// File times come from a coarse clock: files written in the same tick would
// share their creation time.
void WaitBetweenCreations() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

// A viewer folder with its settings file, and a game folder holding the
// rules file and the autosaves.
class Sandbox {
 public:
  // Prepares a complete viewer set-up except for an autosave. The settings file points to the game
  // folder, so the window finds it without asking; a test can pass other rules to provoke a
  // failure.
  explicit Sandbox(const Image& rules = build::SampleRules()) {
    gameFolder_ = scratch_.MakeFolder("game");
    scratch_.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + gameFolder_ + "\n");
    scratch_.WriteFile("game/civ3mod.bic", rules);
  }

  Text ViewerFolder() const { return scratch_.Prefix(); }
  const Text& GameFolder() const { return gameFolder_; }
  const ScratchFolder& Scratch() const { return scratch_; }

  // Writes the sample game of the given turn and returns its path. The wait comes before the
  // write, so a file added later is also the newer one by its time. The year goes into the name:
  // turn 1 gives "Autosave 2950 BC.SAV" and turn 2 gives "Autosave 2900 BC.SAV".
  Text AddAutosave(int turn) const {
    WaitBetweenCreations();
    return scratch_.WriteFile("game/Saves/Auto/Autosave " + build::SampleYear(turn) + ".SAV", build::SampleSave(turn));
  }
  // Removes the Auto folder itself, not just the files in it.
  void RemoveAutosaves() const { std::filesystem::remove_all(scratch_.PathOf("game/Saves/Auto")); }

 private:
  ScratchFolder scratch_;
  Text gameFolder_;
};

// The window under test, with its prompts and the error boxes it showed.
struct Window {
  // The main window starts up during this initialisation and may report errors at once through the
  // captured pointer. A MainWindow is a QObject and cannot be copied, so this struct cannot be
  // either and the pointer stays right.
  explicit Window(const Sandbox& sandbox)
      : mainWindow(sandbox.ViewerFolder(), prompts, [this](const QString& text) { errors << text; }) {}

  // The prompts and the error list must stand before the main window: members are built in this
  // order, so both exist when start-up uses them, and they are destroyed after the window.
  FakePrompts prompts;
  QStringList errors;
  MainWindow mainWindow;
};

// Looks a component up by type and object name. A missing one ends the whole run through qFatal,
// because QVERIFY leaves its function with a plain return and cannot stand in one that returns a
// value.
template <class W>
W* Find(const QObject& root, const char* name) {
  W* found = root.findChild<W*>(QLatin1String(name));
  if (found == nullptr) qFatal("no component %s", name);
  return found;
}

// Turns the model's UTF-8 lines into the form in which the widgets give their texts, so that whole
// lists can be compared at once.
QStringList Shown(const Lines& lines) {
  QStringList shown;
  for (const Text& line : lines) shown << QString::fromStdString(line);
  return shown;
}

QStringList Items(const QListWidget* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->item(i)->text();
  return items;
}

QStringList Items(const QComboBox* selector) {
  QStringList items;
  for (int i = 0; i < selector->count(); ++i) items << selector->itemText(i);
  return items;
}

// A menu action is found by its object name and can be triggered without opening the menu.
QAction* MenuAction(const MainWindow& mainWindow, const char* name) { return Find<QAction>(mainWindow, name); }

int ShownPage(const MainWindow& mainWindow) { return Find<QTabWidget>(mainWindow, "PageControl1")->currentIndex(); }
void TurnPage(const MainWindow& mainWindow, int page) {
  Find<QTabWidget>(mainWindow, "PageControl1")->setCurrentIndex(page);
}

// Every control against the view model of a viewer run without a window.
void CompareWithModel(const MainWindow& mainWindow, const ViewModel& model) {
  // A failed comparison returns from this helper only. The calling test is marked as failed but
  // runs on.
  QCOMPARE(Find<QLabel>(mainWindow, "Label1")->text(), QString::fromStdString(model.heading));
  // The tables pair object names with references into the model, so no list is copied; the model
  // has to live until the comparison ends.
  const struct {
    const char* name;
    const Lines& lines;
  } boxes[] = {{"ResearchBox", model.researchLines},
               {"CityBuildBox", model.constructionLines},
               {"CityInfoBox", model.cityInfoLines},
               {"WalkBox", model.unitsLines}};
  for (const auto& box : boxes) {
    QCOMPARE(Items(Find<QListWidget>(mainWindow, box.name)), Shown(box.lines));
  }
  const struct {
    const char* name;
    const Selector& selector;
  } selectors[] = {{"CitySelector", model.citySelector}, {"CivSelector", model.civSelector}};
  for (const auto& s : selectors) {
    const auto* selector = Find<QComboBox>(mainWindow, s.name);
    QCOMPARE(Items(selector), Shown(s.selector.items));
    // An empty QComboBox reports -1, so a model without entries has to hold -1 as its selection as
    // well.
    QCOMPARE(selector->currentIndex(), s.selector.selected);
  }
}

// What a viewer without a window shows after StartUp in the sandbox.
ViewModel StartedModel(const Sandbox& sandbox) {
  // The reference viewer gets prompts of its own, which keeps its questions out of the record of
  // the window under test. It reads the folder as it is at the time of the call, so a test that
  // changes the autosaves must choose when to call this.
  FakePrompts prompts;
  Viewer viewer(sandbox.ViewerFolder(), prompts);
  viewer.StartUp();
  return viewer.View();
}

// The flags returned by Marked follow this order: Research, Construction, City Info, Units.
constexpr const char* kReportBoxes[] = {"ResearchBox", "CityBuildBox", "CityInfoBox", "WalkBox"};
// Qt leaves the roles from UserRole upward to the application, so the mark changes nothing that is
// shown.
constexpr int kItemMark = Qt::UserRole + 1;

// Marks the first item of every report box; a box refilled afterwards holds
// items without the mark.
void MarkFirstItems(const MainWindow& mainWindow) {
  for (const char* name : kReportBoxes) {
    // An empty box has no item to mark and later counts as unmarked. The tests that compare marks
    // therefore start with a game open.
    if (QListWidgetItem* item = Find<QListWidget>(mainWindow, name)->item(0)) item->setData(kItemMark, true);
  }
}

// For every report box: does its first item still carry the mark?
QList<bool> Marked(const MainWindow& mainWindow) {
  QList<bool> marked;
  for (const char* name : kReportBoxes) {
    const QListWidgetItem* item = Find<QListWidget>(mainWindow, name)->item(0);
    marked << (item != nullptr && item->data(kItemMark).toBool());
  }
  return marked;
}

// Runs `check` on the modal window that `open` puts up, then closes it.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check) {
  // A modal window runs its own event loop inside the opening call, which returns only after the
  // window is closed. The check is therefore queued first and runs from that inner loop.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    seen = modal != nullptr;
    if (modal == nullptr) return;
    // A failed QVERIFY inside the check returns from the check alone, so the closing below still
    // takes place. Without it the opening call would not come back and the test would hang.
    check(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  open();
  QVERIFY2(seen, "no modal window came up");
}

}  // namespace

// QtTest calls the private slots in the order of their declaration. A test that needs files makes
// its own scratch folder. Most follow one pattern: prepare the folder, build the window, act on
// its widgets, then compare them with a viewer given the same commands.
class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startWithAnAutosaveShowsItOnTheResearchPage();
  void startWithoutAnAutosaveOpensEmptyOnCityInfo();
  void startEndsWithoutTheRulesFile();
  void failureInStartUpShowsTheErrorBoxAndTheWindowStillOpens();
  void startEndsWithARulesFileThatHoldsNoRules();
  void realErrorBoxCarriesTheMessageAndAnErrorIcon();
  void spyWithoutAnAutosaveKeepsTheOpenGame();
  void spyOpensTheNewestAutosaveAndTurnsToResearch();
  void spyOnASavedGameTurnsToResearchOnEveryOpen();
  void cancellingTheDialogChangesNothing();
  void failedOpenShowsTheErrorBoxWithAPeriod();
  void aDamagedGamesBoxNamesTheFileAndTheRecordInUtf8();
  void cityPickRebuildsOnlyTheCityInfoReport();
  void civilizationPickRebuildsOnlyTheUnitsReport();
  void exitEndsTheMessageLoop();
  void componentsStandWhereTheyBelong();
  void reportBoxesCutLinesAtTheRightEdgeAndShowUtf8();
  void growingGivesTheTabsAndReportListsTheRoom();
  void followingOpensANewAutosaveByItselfKeepingThePageAndTheChoices();
  void theFollowSettingTurnsFollowingOnFromTheStart();
  void aGameFoundInASteamLibraryIsShownWithoutAQuestion();
  void aboutBoxShowsSevenCentredLinesOnTeal();
  void buttonPictureIsBinocularsWithTransparentCyan();
  void aPageOfTheRegistryGivenIsATabOfItsOwn();
  void controlTabAndControlPageKeysTurnThePage();
};

void MainWindowTest::startWithAnAutosaveShowsItOnTheResearchPage() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  QVERIFY(w.mainWindow.StartedUp());
  // Start-up happens in the constructor and does not show the window, so many tests read the
  // widgets without ever calling show.
  QVERIFY(!w.mainWindow.isVisible());
  QVERIFY(w.prompts.events.empty());
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.mainWindow), kResearch);
  QCOMPARE(Find<QLabel>(w.mainWindow, "Label1")->text(), QString("Autosave 2950 BC"));
  QVERIFY(Find<QListWidget>(w.mainWindow, "ResearchBox")->count() > 0);
  // The reference viewer starts on the same folder, so the heading, the four reports and both
  // selectors are checked without spelling out their texts here.
  CompareWithModel(w.mainWindow, StartedModel(sandbox));
  // The pages that draw their own are made when first shown.
  QVERIFY(w.mainWindow.findChild<PicturePage*>("HistoryPage") == nullptr);
  // Turning to the tab is what makes the page; the lookup just before has to find nothing.
  TurnPage(w.mainWindow, ProgramPages().PageIndexOf("history"));
  // The sample game is of the original edition, which keeps no history.
  QCOMPARE(
      dynamic_cast<const HistoryPageState&>(Find<PicturePage>(w.mainWindow, "HistoryPage")->State()).Chart().notice,
      Text(kNotRecorded));
  // The Wonders list is made when it is first shown.
  auto* wonders = Find<QListWidget>(w.mainWindow, "WondersBox");
  // The list widget exists from the start, unlike the History page, but it holds no lines until
  // its tab is shown.
  QCOMPARE(wonders->count(), 0);
  TurnPage(w.mainWindow, ProgramPages().PageIndexOf("wonders"));
  FakePrompts prompts;
  Viewer viewer(sandbox.ViewerFolder(), prompts);
  viewer.StartUp();
  // The expected lines come from the registry's own report, run on the reference viewer's view and
  // state.
  const Lines expected = ProgramPages().Report("wonders")->lines(PageSource{viewer.View(), viewer.State()});
  // Two empty lists would compare as equal, so the report has to hold something for the next check
  // to mean anything.
  QVERIFY(!expected.empty());
  QCOMPARE(Items(wonders), Shown(expected));
}

void MainWindowTest::startWithoutAnAutosaveOpensEmptyOnCityInfo() {
  Sandbox sandbox;
  Window w(sandbox);
  QVERIFY(w.mainWindow.StartedUp());
  // The missing autosave is told as a notice and not as an error. The window still counts as
  // started, but opens on City Info instead of Research.
  QCOMPARE(w.prompts.notices, std::vector<Text>{"Save file not found"});
  QCOMPARE(ShownPage(w.mainWindow), kCityInfo);
  QCOMPARE(Find<QLabel>(w.mainWindow, "Label1")->text(), QString());
  for (const char* name : kReportBoxes) {
    QCOMPARE(Find<QListWidget>(w.mainWindow, name)->count(), 0);
  }
  for (const char* name : {"CitySelector", "CivSelector"}) {
    QCOMPARE(Find<QComboBox>(w.mainWindow, name)->count(), 0);
    QCOMPARE(Find<QComboBox>(w.mainWindow, name)->currentIndex(), -1);
  }
  // The About box is made during start-up as a child of the window, even though nobody has opened
  // it yet.
  QVERIFY(w.mainWindow.findChild<QDialog*>("Form2") != nullptr);
}

void MainWindowTest::startEndsWithoutTheRulesFile() {
  Sandbox sandbox;
  // The autosave added next shows that a game to open does not help when the rules are missing.
  std::filesystem::remove(sandbox.GameFolder() + "civ3mod.bic");
  sandbox.AddAutosave(0);
  Window w(sandbox);  // the rules-file dialog is cancelled
  QVERIFY(!w.mainWindow.StartedUp());
  // The viewer asks once for the rules file, with the dialog starting in its own folder. Only
  // after the cancelled dialog does it tell that the rules were not found.
  QCOMPARE(w.prompts.rulesFileFolders, std::vector<Text>{sandbox.ViewerFolder()});
  QCOMPARE(w.prompts.notices, std::vector<Text>{Text(kRulesNotFound)});
  QVERIFY(w.errors.isEmpty());
  QVERIFY(w.mainWindow.findChild<QDialog*>("Form2") == nullptr);  // no About box either
}

// A rules file that holds only a map, or is of a version the viewer does not
// read: the error box names it, and the program ends as without one.
void MainWindowTest::startEndsWithARulesFileThatHoldsNoRules() {
  // Without these four sections the file can still be read but holds no rules. The second file of
  // the loop fails earlier in kind, by its format version 99.0.
  build::RulesBuilder mapOnly;
  for (std::string_view tag : {"BLDG", "PRTO", "TECH", "RACE"}) mapOnly.WithoutSection(tag);
  for (const Image& rules : {mapOnly.Build(), build::RulesBuilder().FormatVersion(99, 0).Build()}) {
    Sandbox sandbox(rules);
    sandbox.AddAutosave(0);
    Window w(sandbox);
    QVERIFY(!w.mainWindow.StartedUp());
    QCOMPARE(w.errors.size(), 1);
    // The message opens with the full path of the file and a space, so the user can tell which
    // file was refused.
    QVERIFY(w.errors[0].startsWith(QString::fromStdString(sandbox.GameFolder() + "civ3mod.bic ")));
    QVERIFY(w.errors[0].contains("holds no rules") || w.errors[0].contains("format version 99.0"));
    // A file that is present but unusable gives the error box alone; the notice about rules not
    // found belongs to the missing file.
    QVERIFY(w.prompts.notices.empty());
    QVERIFY(w.mainWindow.findChild<QDialog*>("Form2") == nullptr);
  }
}

void MainWindowTest::failureInStartUpShowsTheErrorBoxAndTheWindowStillOpens() {
  // Every table of the sample game, but too few races: the opening of the
  // autosave looks one up outside the table.
  build::RulesBuilder rules;
  for (int i = 0; i < 10; ++i) rules.Building("Building " + std::to_string(i), 5);
  for (int i = 0; i < 9; ++i) rules.UnitType("Unit " + std::to_string(i), 2);
  for (int i = 0; i < 12; ++i) rules.Tech("Tech " + std::to_string(i));
  // Only three races are written, while the other tables get 10 buildings, 9 unit types and 12
  // techs. A race number above 2 in the sample game thus falls outside the table.
  for (int i = 0; i < 3; ++i) rules.Race("Race " + std::to_string(i));
  Sandbox sandbox(rules.Build());
  sandbox.AddAutosave(0);

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  // A start-up without a failure would give an empty text here, which the check of the opening
  // words then rejects. The reference supplies the message so that the failing index need not be
  // written down.
  const Text failure = ErrorOf(reference.StartUp()).value_or(Text());
  QVERIFY(failure.starts_with("List index out of bounds ("));

  Window w(sandbox);
  QVERIFY(w.mainWindow.StartedUp());
  // A closing parenthesis sorts below the period: no period is added.
  QCOMPARE(w.errors, QStringList{QString::fromStdString(failure)});
  QCOMPARE(ShownPage(w.mainWindow), kResearch);
  // The failure interrupts the opening, so the window has to show just as much of the game as the
  // reference viewer holds at that point.
  CompareWithModel(w.mainWindow, reference.View());
  QVERIFY(w.mainWindow.findChild<QDialog*>("Form2") != nullptr);
}

void MainWindowTest::realErrorBoxCarriesTheMessageAndAnErrorIcon() {
  Sandbox sandbox;
  // A folder with the name of a saved game is picked up as an autosave but cannot be read as a
  // file, which forces an error during start-up.
  std::filesystem::create_directories(sandbox.GameFolder() + "Saves/Auto/folder.sav");
  FakePrompts prompts;
  // The window is built inside the opening call but is needed after it, so its owner stands
  // outside.
  std::unique_ptr<MainWindow> mainWindow;
  // No error callback is passed here, so the window puts up its real message box. The constructor
  // blocks until WithModal has checked and closed it.
  WithModal([&] { mainWindow = std::make_unique<MainWindow>(sandbox.ViewerFolder(), prompts); },
            [](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              QVERIFY(box != nullptr);
              QCOMPARE(box->text(), QString("File access denied."));
              QCOMPARE(box->icon(), QMessageBox::Critical);
              QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
              QCOMPARE(box->windowTitle(), QString("ui_main_window_test"));
            });
  QVERIFY(mainWindow->StartedUp());
}

void MainWindowTest::spyWithoutAnAutosaveKeepsTheOpenGame() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  // The expected view has to be taken while the autosave is still there; after the removal a
  // reference viewer would start empty.
  const ViewModel started = StartedModel(sandbox);
  sandbox.RemoveAutosaves();
  TurnPage(w.mainWindow, kUnits);
  MarkFirstItems(w.mainWindow);

  QTest::mouseClick(Find<QPushButton>(w.mainWindow, "BitBtn1"), Qt::LeftButton);

  QCOMPARE(w.prompts.notices, std::vector<Text>{"Save file not found"});
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.mainWindow), kUnits);
  // Equal texts would not reveal a box that was cleared and filled again with the same lines. The
  // surviving marks show that none of the four was touched.
  QCOMPARE(Marked(w.mainWindow), (QList<bool>{true, true, true, true}));
  CompareWithModel(w.mainWindow, started);
}

void MainWindowTest::spyOpensTheNewestAutosaveAndTurnsToResearch() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  auto* citySelector = Find<QComboBox>(w.mainWindow, "CitySelector");
  // A key press goes through the combo box's own handling, so the window hears of it as a pick by
  // the user.
  QTest::keyClick(citySelector, Qt::Key_Down);  // the user picks the second city
  QCOMPARE(citySelector->currentIndex(), 1);
  sandbox.AddAutosave(2);
  // The window must not stand on Research already, or the turn of the page could not be seen.
  TurnPage(w.mainWindow, kUnits);

  QTest::mouseClick(Find<QPushButton>(w.mainWindow, "BitBtn1"), Qt::LeftButton);

  QVERIFY(w.prompts.events.empty());
  QCOMPARE(ShownPage(w.mainWindow), kResearch);
  QCOMPARE(Find<QLabel>(w.mainWindow, "Label1")->text(), QString("Autosave 2900 BC"));
  CompareWithModel(w.mainWindow, StartedModel(sandbox));  // the first city again
}

void MainWindowTest::spyOnASavedGameTurnsToResearchOnEveryOpen() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  // The chosen game lies outside the autosave folder and is of another turn, so it cannot be
  // mistaken for the autosave opened at the start.
  const Text chosen = sandbox.Scratch().WriteFile("elsewhere/Chosen.sav", build::SampleSave(2));
  Window w(sandbox);

  for (int page : {kCityInfo, kUnits}) {  // the same game twice: the page turns both times
    // Each opening of the dialog needs a queued reply; without one FakePrompts answers as if the
    // user had cancelled.
    w.prompts.savedGameReplies.push_back(chosen);
    TurnPage(w.mainWindow, page);
    MenuAction(w.mainWindow, "Openasavedgame1")->trigger();
    QCOMPARE(ShownPage(w.mainWindow), kResearch);
    QCOMPARE(Find<QLabel>(w.mainWindow, "Label1")->text(), QString("Chosen"));
  }
  // The dialog starts in the program folder, not the autosave folder.
  QCOMPARE(w.prompts.savedGameFolders, (std::vector<Text>{sandbox.GameFolder(), sandbox.GameFolder()}));

  FakePrompts prompts;
  prompts.savedGameReplies.push_back(chosen);
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  // The reference runs through the same start and the same dialog reply, so its view is that of
  // the chosen game.
  reference.OpenChosenSave();
  CompareWithModel(w.mainWindow, reference.View());
}

void MainWindowTest::cancellingTheDialogChangesNothing() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.mainWindow, kConstruction);
  MarkFirstItems(w.mainWindow);

  MenuAction(w.mainWindow, "Openasavedgame1")->trigger();  // no reply queued: cancelled

  // The dialog did come up, once; the unchanged window is the result of cancelling and not of a
  // menu entry that did nothing.
  QCOMPARE(w.prompts.savedGameFolders.size(), std::size_t{1});
  QVERIFY(w.prompts.notices.empty());
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.mainWindow), kConstruction);
  QCOMPARE(Marked(w.mainWindow), (QList<bool>{true, true, true, true}));
  CompareWithModel(w.mainWindow, StartedModel(sandbox));
}

void MainWindowTest::failedOpenShowsTheErrorBoxWithAPeriod() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.mainWindow, kUnits);
  // A folder passes the existence test and then cannot be read.
  w.prompts.savedGameReplies.push_back(sandbox.Scratch().MakeFolder("folder.sav"));

  MenuAction(w.mainWindow, "Openasavedgame1")->trigger();

  QCOMPARE(w.errors, QStringList{"File access denied."});
  // A failed opening leaves the page as it was and, as the comparison below shows, the former game
  // on view.
  QCOMPARE(ShownPage(w.mainWindow), kUnits);
  CompareWithModel(w.mainWindow, StartedModel(sandbox));

  // The viewer goes on with the next command.
  TurnPage(w.mainWindow, kUnits);
  QTest::mouseClick(Find<QPushButton>(w.mainWindow, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(ShownPage(w.mainWindow), kResearch);
  // The count is still the one from the failed opening, so the second command added no error of
  // its own.
  QCOMPARE(w.errors.size(), 1);
}

void MainWindowTest::aDamagedGamesBoxNamesTheFileAndTheRecordInUtf8() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  // The sample game cut 200 bytes into its last CITY record (its marker
  // "CITY$" stands 168 bytes after the tag), under a name beyond ASCII.
  std::string cut(build::SampleSave(1));
  // The search from the end finds the marker of the last city, and stepping back 168 bytes gives
  // the offset of the record's tag, the number the message has to name.
  const std::size_t lastTag = cut.rfind("CITY$") - 168;
  // Keeping 200 bytes of the record leaves the marker at 168 in place and 32 bytes from there on,
  // so the record is recognised but ends too early.
  cut.resize(lastTag + 200);
  w.prompts.savedGameReplies.push_back(sandbox.Scratch().WriteFile("Caf\xC3\xA9.sav", cut));

  MenuAction(w.mainWindow, "Openasavedgame1")->trigger();

  // The selector lists the cities of the game that stayed open, which is the same sample uncut.
  // Records are numbered from 0, so the last one is the count less one.
  const int lastCity = static_cast<int>(w.mainWindow.findChild<QComboBox*>("CitySelector")->count()) - 1;
  QCOMPARE(w.errors, QStringList{QString::fromUtf8("Caf\u00e9.sav: CITY record %1 at byte %2: the saved game ends "
                                                   "inside it.")
                                     .arg(lastCity)
                                     .arg(lastTag)});
}

void MainWindowTest::cityPickRebuildsOnlyTheCityInfoReport() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.mainWindow, kCityInfo);
  MarkFirstItems(w.mainWindow);
  auto* selector = Find<QComboBox>(w.mainWindow, "CitySelector");
  // The test goes on to the entry with index 2, which takes at least three cities.
  QVERIFY(selector->count() > 2);

  // Each press moves one entry down and counts as a pick of its own, from 0 to 1 and then to 2.
  QTest::keyClick(selector, Qt::Key_Down);
  QTest::keyClick(selector, Qt::Key_Down);

  QCOMPARE(selector->currentIndex(), 2);
  QCOMPARE(ShownPage(w.mainWindow), kCityInfo);
  // Only the third flag, that of City Info, is lost. The other reports do not depend on the city
  // and have to keep their items.
  QCOMPARE(Marked(w.mainWindow), (QList<bool>{true, true, false, true}));

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  reference.SelectCity(2);
  CompareWithModel(w.mainWindow, reference.View());
  // If both cities had the same report, the comparison above would pass even with a pick that did
  // nothing.
  QVERIFY(reference.View().cityInfoLines != StartedModel(sandbox).cityInfoLines);
}

void MainWindowTest::civilizationPickRebuildsOnlyTheUnitsReport() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.mainWindow, kUnits);
  MarkFirstItems(w.mainWindow);
  auto* selector = Find<QComboBox>(w.mainWindow, "CivSelector");
  QVERIFY(selector->count() > 1);

  QTest::keyClick(selector, Qt::Key_Down);

  QCOMPARE(selector->currentIndex(), 1);
  QCOMPARE(ShownPage(w.mainWindow), kUnits);
  // Only the last flag, that of the Units report, is lost.
  QCOMPARE(Marked(w.mainWindow), (QList<bool>{true, true, true, false}));

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  reference.SelectCivilization(1);
  CompareWithModel(w.mainWindow, reference.View());
  // The second civilization has to give a report different from the first one's, or the test would
  // prove nothing about the pick.
  QVERIFY(reference.View().unitsLines != StartedModel(sandbox).unitsLines);
}

void MainWindowTest::exitEndsTheMessageLoop() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  MenuAction(w.mainWindow, "Exit1")->trigger();
  // FakePrompts only counts the call, so the test's own event loop goes on running.
  QCOMPARE(w.prompts.endMessageLoopCalls, 1);
  QVERIFY(w.errors.isEmpty());
}

void MainWindowTest::componentsStandWhereTheyBelong() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  MainWindow& mainWindow = w.mainWindow;
  mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

  QCOMPARE(mainWindow.windowTitle(), QString("Mirevane 0.50"));
  // The fixed positions below are relative to the central widget, which excludes the menu bar and
  // the window frame.
  QCOMPARE(mainWindow.centralWidget()->size(), QSize(393, 402));
  // It opens at its normal size, the least it can have, and may grow.
  QCOMPARE(mainWindow.minimumSize(), mainWindow.size());
  QVERIFY(mainWindow.maximumSize().width() > mainWindow.width());
  QVERIFY(mainWindow.maximumSize().height() > mainWindow.height());
  QVERIFY(mainWindow.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(mainWindow.windowFlags() & Qt::WindowMinimizeButtonHint);
  const QRect screen = mainWindow.screen()->availableGeometry();
  // Centring halves whole pixels, so an odd difference in size can put the centre one pixel off.
  QVERIFY(qAbs(mainWindow.frameGeometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(qAbs(mainWindow.frameGeometry().center().y() - screen.center().y()) <= 1);

  const QImage client = mainWindow.centralWidget()->grab().toImage();
  // The spots lie between or outside the controls. At x = 70, for example, the button has ended at
  // 11 + 55 = 66 and the panel begins at 83; y = 395 is below the tabs, which end at 79 + 309 =
  // 388.
  for (const QPoint spot : {QPoint(2, 2), QPoint(70, 30), QPoint(390, 399), QPoint(200, 395)}) {
    QCOMPARE(client.pixelColor(spot), kPurple);
  }

  auto* bitBtn1 = Find<QPushButton>(mainWindow, "BitBtn1");
  QCOMPARE(bitBtn1->geometry(), QRect(11, 10, 55, 55));
  QCOMPARE(bitBtn1->text(), QString("Spy!"));
  QCOMPARE(bitBtn1->font().pixelSize(), 11);
  // Liberation Sans has the same character widths as Arial and stands in for it where Arial is not
  // installed.
  QVERIFY(QFontInfo(bitBtn1->font()).family().contains("Arial") ||
          QFontInfo(bitBtn1->font()).family().contains("Liberation Sans"));

  auto* panel1 = Find<QFrame>(mainWindow, "Panel1");
  QCOMPARE(panel1->geometry(), QRect(83, 11, 301, 53));
  QCOMPARE(panel1->frameShadow(), QFrame::Raised);
  QCOMPARE(panel1->focusPolicy(), Qt::NoFocus);
  auto* label1 = Find<QLabel>(mainWindow, "Label1");
  // The label fills the panel but for 3 pixels on each side: 301 - 6 = 295 wide and 53 - 6 = 47
  // high.
  QCOMPARE(label1->geometry(), QRect(3, 3, 295, 47));
  QCOMPARE(label1->alignment(), Qt::Alignment(Qt::AlignCenter));
  QVERIFY(label1->wordWrap());
  QCOMPARE(label1->font().pixelSize(), 13);
  QCOMPARE(label1->grab().toImage().pixelColor(2, 2), QColor(Qt::white));

  auto* pageControl1 = Find<QTabWidget>(mainWindow, "PageControl1");
  QCOMPARE(pageControl1->geometry(), QRect(8, 79, 377, 309));
  QCOMPARE(pageControl1->font().pixelSize(), 12);
  const QStringList tabs{"Research",     "Construction", "City Info", "Units",     "Rivals",
                         "Technologies", "History",      "Wonders",   "Diplomacy", "Map"};
  QCOMPARE(pageControl1->count(), tabs.size());
  // Each tab as wide as its caption at least; every tab in view when the
  // captions fit the bar, else the bar scrolls to them.
  QTabBar* tabBar = pageControl1->tabBar();
  const QFontMetrics captions(tabBar->font());
  int captionsWidth = 0;
  for (int i = 0; i < tabs.size(); ++i) {
    QCOMPARE(pageControl1->tabText(i), tabs[i]);
    QVERIFY2(tabBar->tabRect(i).width() >= captions.horizontalAdvance(tabs[i]), qPrintable(tabs[i]));
    captionsWidth += captions.horizontalAdvance(tabs[i]);
  }
  // Caption widths depend on the fonts installed, so the test measures them and then decides which
  // of the two arrangements to expect.
  if (captionsWidth < pageControl1->width()) {
    QVERIFY(tabBar->tabRect(tabs.size() - 1).right() < pageControl1->width());
  } else {
    QVERIFY(tabBar->usesScrollButtons());
    int shownArrows = 0;
    // The two scroll arrows are child widgets of the tab bar. Counting the visible ones shows that
    // they are really on view and not just permitted.
    for (const QWidget* arrow : tabBar->findChildren<QWidget*>()) shownArrows += arrow->isVisible() ? 1 : 0;
    QCOMPARE(shownArrows, 2);
  }
  // The style must add no space of its own beside a caption, since the tab bar shares out the room
  // itself.
  QCOMPARE(tabBar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabBar), 0);

  // The report boxes: a whole page for the Research and Construction reports;
  // below a selector for the City Info and Units reports.
  const struct {
    const char* box;
    const char* selector;
  } pages[] = {
      {"ResearchBox", nullptr}, {"CityBuildBox", nullptr}, {"CityInfoBox", "CitySelector"}, {"WalkBox", "CivSelector"}};
  for (const auto& page : pages) {
    auto* box = Find<QListWidget>(mainWindow, page.box);
    // The comparison of sizes relies on this turn, as does that of the positions inside the page.
    pageControl1->setCurrentWidget(box->parentWidget());  // a hidden page takes its size when shown
    if (page.selector == nullptr) {
      QCOMPARE(box->size(), QSize(369, 279));
      QCOMPARE(box->y(), 0);
    } else {
      // The selector's strip takes 45 pixels from the full height: 279 - 45 = 234.
      QCOMPARE(box->size(), QSize(369, 234));
      auto* selector = Find<QComboBox>(mainWindow, page.selector);
      QCOMPARE(selector->parentWidget(), box->parentWidget());
      // Page positions: the selector at 72, 9 and the box at 0, 45.
      QCOMPARE(selector->geometry(), QRect(72, 9, 225, 23).translated(box->x(), box->y() - 45));
      QVERIFY(!selector->isEditable());
      QCOMPARE(selector->maxVisibleItems(), 9);
    }
    QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
    QVERIFY2(QFontInfo(box->font()).fixedPitch(), page.box);
    QCOMPARE(box->font().pixelSize(), 12);
    // The colour is compared with another role of the same palette and not with a fixed value, so
    // the check holds under different colour schemes.
    QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::ToolTipBase));
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!box->isSortingEnabled());
    QCOMPARE(box->selectionMode(), QAbstractItemView::SingleSelection);
  }

  const QList<QAction*> menus = mainWindow.menuBar()->actions();
  QCOMPARE(menus.size(), 2);
  QCOMPARE(menus[0]->text(), QString("File"));
  QCOMPARE(menus[1]->text(), QString("About"));
  const QList<QAction*> file = menus[0]->menu()->actions();
  QCOMPARE(file.size(), 4);
  QCOMPARE(file[0]->text(), QString("Spy on a saved game"));
  QCOMPARE(file[1]->text(), QString("Follow the game"));
  QVERIFY(file[1]->isCheckable());
  // The sandbox's settings file has no FOLLOW entry, so following starts switched off.
  QVERIFY(!file[1]->isChecked());
  QVERIFY(file[2]->isSeparator());
  QCOMPARE(file[3]->text(), QString("Exit"));
  const QList<QAction*> about = menus[1]->menu()->actions();
  QCOMPARE(about.size(), 2);
  QCOMPARE(about[0]->text(), QString("About Mirevane"));
  QCOMPARE(about[1]->text(), QString("Where is the game"));
  for (QAction* action : menus + file + about) {
    // Neither a shortcut nor an ampersand, which Qt would turn into an underlined access key, may
    // appear in the menus.
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(!action->text().contains('&'));
  }
}

void MainWindowTest::reportBoxesCutLinesAtTheRightEdgeAndShowUtf8() {
  Sandbox sandbox;
  // With no autosave the window starts empty, so what it shows afterwards comes from the model
  // made by hand below.
  Window w(sandbox);
  w.mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
  TurnPage(w.mainWindow, kResearch);

  ViewModel model;
  model.loads = 1;
  // The view model's texts are UTF-8, ready to show.
  model.heading = "Caf\xC3\xA9";
  // The first line, 300 characters long, is far wider than the box; the last has characters of two
  // and three bytes in UTF-8.
  model.researchLines = {Text(300, 'x'), "ab", "Z\xC3\xBCrich \xE2\x82\xAC"};
  for (int i = 0; i < 100; ++i) model.constructionLines.push_back("line " + std::to_string(i));
  model.citySelector = {{"N\xC3\xAEmes"}, 0};
  w.mainWindow.ShowView(model);

  auto* research = Find<QListWidget>(w.mainWindow, "ResearchBox");
  QCOMPARE(Items(research), (QStringList{QString(300, 'x'), "ab", QString::fromUtf8("Zürich €")}));
  // A range of 0 means that there is nothing to scroll to sideways. Together with the next check
  // it shows that the long line is cut at the edge and does not widen the list.
  QCOMPARE(research->horizontalScrollBar()->maximum(), 0);
  QCOMPARE(research->visualItemRect(research->item(0)).right(), research->viewport()->rect().right());
  QCOMPARE(Items(Find<QComboBox>(w.mainWindow, "CitySelector")), QStringList{QString::fromUtf8("Nîmes")});
  QCOMPARE(Find<QLabel>(w.mainWindow, "Label1")->text(), QString::fromUtf8("Café"));

  TurnPage(w.mainWindow, kConstruction);
  auto* construction = Find<QListWidget>(w.mainWindow, "CityBuildBox");
  // The 100 lines do not fit the page, so the bar appears as needed, but only once the page is
  // laid out; hence the repeated try.
  QTRY_VERIFY(construction->verticalScrollBar()->isVisible());
  QVERIFY(!research->verticalScrollBar()->isVisible());
}

void MainWindowTest::growingGivesTheTabsAndReportListsTheRoom() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  w.mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
  // The index of a name here is also its index in the rectangles taken below. The two components
  // of City Info stand last, so one turn of the page serves both.
  const QStringList names{"BitBtn1", "Panel1", "PageControl1", "ResearchBox", "CityInfoBox", "CitySelector"};
  QList<QRect> before;
  for (const QString& name : names) {
    // A hidden page takes its size when shown.
    if (name == "ResearchBox") TurnPage(w.mainWindow, kResearch);
    if (name == "CityInfoBox") TurnPage(w.mainWindow, kCityInfo);
    before << Find<QWidget>(w.mainWindow, name.toLatin1().constData())->geometry();
  }
  const auto geometry = [&](const char* name) { return Find<QWidget>(w.mainWindow, name)->geometry(); };

  for (const bool maximised : {true, false}) {
    QSize growth;
    if (maximised) {
      w.mainWindow.showMaximized();
      // The window system may take its time to resize the window, so sizes are waited for and not
      // read at once.
      QTRY_VERIFY(w.mainWindow.centralWidget()->width() > 393);
    } else {
      w.mainWindow.showNormal();
      QTRY_COMPARE(w.mainWindow.centralWidget()->size(), QSize(393, 402));
      // The central widget grows by the same amount as the window: 393 + 300 = 693 and 402 + 100 =
      // 502.
      w.mainWindow.resize(w.mainWindow.size() + QSize(300, 100));  // dragged larger
      QTRY_COMPARE(w.mainWindow.centralWidget()->size(), QSize(693, 502));
    }
    growth = w.mainWindow.centralWidget()->size() - QSize(393, 402);
    QCOMPARE(geometry("BitBtn1"), before[0]);
    // The button keeps its size, the panel grows in width only, and the tabs grow both ways.
    QCOMPARE(geometry("Panel1"), before[1].adjusted(0, 0, growth.width(), 0));
    QCOMPARE(geometry("PageControl1"), before[2].adjusted(0, 0, growth.width(), growth.height()));
    // With room enough, every tab gives its caption the full room beside it
    // (24); with less, every tab the same share of what the captions leave.
    QTabBar* tabs = Find<QTabWidget>(w.mainWindow, "PageControl1")->tabBar();
    int captionsWidth = 0;
    for (int i = 0; i < tabs->count(); ++i) captionsWidth += tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
    const int unitsCaption = tabs->fontMetrics().horizontalAdvance("Units");
    // The full room takes 24 pixels for each tab on top of the captions, so ten tabs need 240
    // pixels more than their texts.
    if (captionsWidth + 24 * tabs->count() <= geometry("PageControl1").width()) {
      QTRY_COMPARE(tabs->tabRect(kUnits).width(), unitsCaption + 24);
    } else {
      const int researchCaption = tabs->fontMetrics().horizontalAdvance("Research");
      // The captions differ in width, so the room is compared after taking each caption off its
      // own tab.
      QTRY_COMPARE(tabs->tabRect(kResearch).width() - researchCaption, tabs->tabRect(kUnits).width() - unitsCaption);
      const int room = tabs->tabRect(kUnits).width() - unitsCaption;
      QVERIFY2(room > 0 && room < 24, qPrintable(QString::number(room)));
    }
    QVERIFY(tabs->tabRect(tabs->count() - 1).right() < geometry("PageControl1").width());  // every tab in view
    TurnPage(w.mainWindow, kResearch);
    QTRY_COMPARE(geometry("ResearchBox").size(), before[3].size() + growth);
    TurnPage(w.mainWindow, kCityInfo);
    QTRY_COMPARE(geometry("CityInfoBox").size(), before[4].size() + growth);
    // The selector keeps its place above the list.
    QCOMPARE(geometry("CitySelector").topLeft() - geometry("CityInfoBox").topLeft(),
             before[5].topLeft() - before[4].topLeft());
    QVERIFY(QFontInfo(Find<QListWidget>(w.mainWindow, "CityInfoBox")->font()).fixedPitch());
    QWidget* client = w.mainWindow.centralWidget();
    // The far corner has to be purple too, which shows that the background is painted over the
    // area gained.
    QCOMPARE(client->grab().toImage().pixelColor(client->width() - 2, client->height() - 2), kPurple);
  }

  w.mainWindow.resize(100, 100);  // never below the normal size
  QTRY_COMPARE(w.mainWindow.centralWidget()->size(), QSize(393, 402));
  TurnPage(w.mainWindow, kResearch);
  // Back at the normal size each component has to return to its first rectangle, so no rounding or
  // leftover from the two growths may remain.
  for (int i = 0; i < names.size(); ++i) {
    if (names[i] == "CityInfoBox") TurnPage(w.mainWindow, kCityInfo);
    QTRY_COMPARE(Find<QWidget>(w.mainWindow, names[i].toLatin1().constData())->geometry(), before[i]);
  }
}

void MainWindowTest::followingOpensANewAutosaveByItselfKeepingThePageAndTheChoices() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  w.mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
  auto* citySelector = Find<QComboBox>(w.mainWindow, "CitySelector");
  auto* civSelector = Find<QComboBox>(w.mainWindow, "CivSelector");
  QVERIFY(citySelector->count() > 1 && civSelector->count() > 1);
  // Emitting the signal tells the window of a pick by the user but does not itself move the combo
  // box.
  Q_EMIT citySelector->activated(1);
  Q_EMIT civSelector->activated(1);
  const QString city = citySelector->currentText();
  const QString civ = civSelector->currentText();
  TurnPage(w.mainWindow, kUnits);

  MenuAction(w.mainWindow, "FollowTheGame1")->trigger();
  QVERIFY(w.mainWindow.Following());
  // The count of loads at this point is the base for the checks below: unchanged while the file is
  // being written, one more when it is complete.
  const int loads = w.mainWindow.TheViewer().View().loads;

  // The game writes the next autosave in pieces, slower than a copy would.
  const Image next = build::SampleSave(1);
  WaitBetweenCreations();
  const Text path = sandbox.Scratch().PathOf("game/Saves/Auto/Autosave " + build::SampleYear(1) + ".SAV");
  std::ofstream out(path, std::ios::binary);
  QElapsedTimer clock;
  // The extra byte makes up for the division's remainder, so three pieces are enough: 300 bytes go
  // out as 101, 101 and 98.
  const std::size_t piece = next.size() / 3 + 1;
  for (std::size_t at = 0; at < next.size(); at += piece) {
    out.write(next.data() + at, static_cast<std::streamsize>(std::min(piece, next.size() - at)));
    // Without the flush the stream could hold the bytes back, and the window would see no growing
    // file at all.
    out.flush();
    clock.start();
    QTest::qWait(250);
    QCOMPARE(w.mainWindow.TheViewer().View().loads, loads);  // never opened half-written
  }
  out.close();
  // The time reported below is counted from here, the moment the file is complete and closed.
  clock.start();
  QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(w.mainWindow, "Label1")->text(),
                            "Autosave " + QString::fromStdString(build::SampleYear(1)), 2000);
  qInfo("opened %lld ms after the last write", static_cast<long long>(clock.elapsed()));
  // One new autosave may cause one load only, however many changes to the file were noticed.
  QCOMPARE(w.mainWindow.TheViewer().View().loads, loads + 1);
  QVERIFY(w.errors.isEmpty());
  QVERIFY(w.prompts.events.empty());
  QCOMPARE(ShownPage(w.mainWindow), kUnits);
  QCOMPARE(citySelector->currentText(), city);
  QCOMPARE(civSelector->currentText(), civ);
  // The reference viewer starts on the finished autosave and picks the same entries by index,
  // which gives the view that a followed game with kept choices has to match.
  ViewModel model = [&] {
    FakePrompts prompts;
    Viewer viewer(sandbox.ViewerFolder(), prompts);
    viewer.StartUp();
    viewer.SelectCity(citySelector->currentIndex());
    viewer.SelectCivilization(civSelector->currentIndex());
    return viewer.View();
  }();
  CompareWithModel(w.mainWindow, model);

  // Off again: a further autosave waits for "Spy!".
  MenuAction(w.mainWindow, "FollowTheGame1")->trigger();
  QVERIFY(!w.mainWindow.Following());
  sandbox.AddAutosave(2);
  // That nothing happens can only be shown by waiting. The pause is a good deal longer than the
  // 250 ms between the pieces above.
  QTest::qWait(1200);
  QCOMPARE(w.mainWindow.TheViewer().View().loads, loads + 1);
}

void MainWindowTest::theFollowSettingTurnsFollowingOnFromTheStart() {
  Sandbox sandbox;
  // This replaces the settings file written by the sandbox, so the path to the game has to be
  // given again beside the new entry.
  sandbox.Scratch().WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + sandbox.GameFolder() + "\nFOLLOW=1\n");
  sandbox.Scratch().MakeFolder("game/Saves/Auto");
  Window w(sandbox);
  QVERIFY(w.mainWindow.Following());
  QVERIFY(MenuAction(w.mainWindow, "FollowTheGame1")->isChecked());
  // The autosave folder was empty at the start, so the single load awaited next can only come from
  // following.
  sandbox.AddAutosave(0);
  QTRY_COMPARE_WITH_TIMEOUT(w.mainWindow.TheViewer().View().loads, 1, 2000);
}

void MainWindowTest::aGameFoundInASteamLibraryIsShownWithoutAQuestion() {
  ScratchFolder scratch;
  const QByteArray oldHome = qgetenv("HOME");
  // The search for the game begins at the home folder. Pointing HOME to the scratch folder, before
  // the window is made, keeps games installed on the testing machine out of the result.
  qputenv("HOME", QByteArray::fromStdString(scratch.PathOf("home")));
  // The letter case varies on purpose in this path and in the names below, such as COMMON, auto
  // and New.SAV, so the search has to find them whatever their case.
  const Text game = "home/.steam/steam/steamapps/COMMON/Civ3/";
  scratch.WriteFile(game + "CIV3ID.mb", "id");
  scratch.WriteFile(game + "conquests/Conquests.biq", build::SampleRules());
  scratch.WriteFile(game + "conquests/Saves/auto/Old.sav", build::SampleSave(0));
  WaitBetweenCreations();
  scratch.WriteFile(game + "conquests/Saves/auto/New.SAV", build::SampleSave(2));
  // The viewer's folder holds no settings file, so the game can only come from the search.
  const Text viewer = scratch.MakeFolder("bin");
  {
    // The block destroys the window before HOME gets its old value back.
    FakePrompts prompts;
    QStringList errors;
    MainWindow mainWindow(viewer, prompts, [&](const QString& text) { errors << text; });
    QVERIFY(mainWindow.StartedUp());
    QVERIFY(prompts.events.empty());
    QVERIFY(errors.isEmpty());
    QCOMPARE(Find<QLabel>(mainWindow, "Label1")->text(), QString("New"));
    QCOMPARE(mainWindow.TheViewer().State().defaultRulesFile, scratch.PathOf(game + "conquests/Conquests.biq"));
    MenuAction(mainWindow, "WhereIsTheGame1")->trigger();
    // The menu entry answers with a single notice, which names the folder found and, in brackets,
    // where it was found.
    QCOMPARE(prompts.notices.size(), std::size_t{1});
    QVERIFY(prompts.notices[0].find("game found: " + scratch.PathOf(game) + " (Steam)") != Text::npos);
  }
  qputenv("HOME", oldHome);
}

void MainWindowTest::aboutBoxShowsSevenCentredLinesOnTeal() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  w.mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
  const ViewModel before = w.mainWindow.TheViewer().View();

  // The first check stores the box's position here and the second compares with it, so the two
  // openings have to stay in this order.
  QPoint firstPlace;
  WithModal([&] { MenuAction(w.mainWindow, "AboutMirevane1")->trigger(); },
            [&](QWidget* modal) {
              QCOMPARE(modal->objectName(), QString("Form2"));
              QCOMPARE(modal->windowTitle(), QString("About Mirevane"));
              QCOMPARE(modal->size(), QSize(212, 144));
              QVERIFY(modal->windowFlags() & Qt::WindowCloseButtonHint);
              QVERIFY(!(modal->windowFlags() & Qt::WindowMaximizeButtonHint));
              QCOMPARE(modal->grab().toImage().pixelColor(2, 2), kTeal);
              // No button; Escape leaves it up, its title bar's close button closes it.
              QVERIFY(modal->findChildren<QAbstractButton*>().isEmpty());
              // A QDialog normally closes on Escape; this one has to stay, which the next line
              // checks while the box is still up.
              QTest::keyClick(modal, Qt::Key_Escape);
              QVERIFY(modal->isVisible());
              QVERIFY(qAbs(modal->frameGeometry().center().x() - w.mainWindow.frameGeometry().center().x()) <= 1);
              firstPlace = modal->pos();

              auto* memo1 = Find<QTextEdit>(*modal, "Memo1");
              QCOMPARE(memo1->geometry(), QRect(10, 9, 194, 123));
              QVERIFY(memo1->isReadOnly());
              QCOMPARE(memo1->frameShape(), QFrame::NoFrame);
              QVERIFY(!(memo1->focusPolicy() & Qt::TabFocus));
              QVERIFY(memo1->font().bold());
              QCOMPARE(memo1->font().pixelSize(), 13);
              QCOMPARE(memo1->palette().color(QPalette::Text), QColor(Qt::white));
              const QStringList lines = memo1->toPlainText().split('\n');
              QCOMPARE(lines.size(), 7);
              QCOMPARE(lines[0], QString("Mirevane Version 0.50"));
              // The fifth line is a blank one between two groups of text; the others have to be
              // filled.
              QVERIFY(lines[4].isEmpty());
              for (int i : {1, 2, 3, 5, 6}) QVERIFY(!lines[i].isEmpty());
              // A text document keeps its alignment paragraph by paragraph, so each block is
              // checked and not the widget as a whole.
              for (QTextBlock block = memo1->document()->begin(); block.isValid(); block = block.next()) {
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
              }
            });
  // Shown again, it stands where it was.
  WithModal([&] { MenuAction(w.mainWindow, "AboutMirevane1")->trigger(); },
            [&](QWidget* modal) { QCOMPARE(modal->pos(), firstPlace); });

  // Looking at the About box twice must not reopen the game.
  QCOMPARE(w.mainWindow.TheViewer().View().loads, before.loads);
  QVERIFY(w.prompts.events.empty());
  QVERIFY(w.errors.isEmpty());
}

void MainWindowTest::buttonPictureIsBinocularsWithTransparentCyan() {
  const QImage drawn = BinocularsImage();
  QCOMPARE(drawn.size(), QSize(32, 32));
  QCOMPARE(drawn.pixelColor(0, 31), kCyan);
  int cyan = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) cyan += drawn.pixelColor(x, y) == kCyan ? 1 : 0;
  }
  // Of the 1024 pixels, between 101 and 723 may be cyan, which leaves at least 301 that are drawn.
  QVERIFY(cyan > 100 && cyan < 32 * 32 - 300);  // a picture, not a blank

  const QImage picture = BinocularsPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The comparison works in both directions: a cyan pixel has to be fully transparent, and a
      // pixel of another colour must not be.
      QCOMPARE(picture.pixelColor(x, y).alpha() == 0, drawn.pixelColor(x, y) == kCyan);
    }
  }
}

}  // namespace mirevane

namespace mirevane {

void MainWindowTest::aPageOfTheRegistryGivenIsATabOfItsOwn() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  // The registry is declared before the window and so outlives it.
  const PageRegistry pages = test::RegistryWithFixturePage();
  FakePrompts prompts;
  MainWindow mainWindow(
      sandbox.ViewerFolder(), prompts, [](const QString&) {}, nullptr, pages);
  auto* tabs = Find<QTabWidget>(mainWindow, "PageControl1");
  // Tabs count from 0, so the number of the program's own pages is the index of the first tab
  // after them.
  const int fixture = static_cast<int>(ProgramPages().Pages().size());  // after the program's pages
  QCOMPARE(tabs->count(), fixture + 1);
  QCOMPARE(tabs->tabText(fixture), QString::fromStdString(std::string(test::kFixtureCaption)));
  // The window is given no command before this, so the report of the added page has to be filled
  // by start-up itself.
  QCOMPARE(Items(Find<QListWidget>(mainWindow, "FixtureBox")),
           Shown(test::FixtureLines(mainWindow.TheViewer().View())));
  QVERIFY(Find<QListWidget>(mainWindow, "FixtureBox")->count() > 1);
}

void MainWindowTest::controlTabAndControlPageKeysTurnThePage() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  w.mainWindow.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.mainWindow));
  auto* tabs = Find<QTabWidget>(w.mainWindow, "PageControl1");
  const int last = tabs->count() - 1;
  // The steps build on one another, each starting from the page the one before has reached:
  // Research, Construction, City Info, back to Construction and Research, then round to the last
  // tab.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int page;
  } steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, kConstruction},
      {Qt::Key_PageDown, Qt::ControlModifier, kCityInfo},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kConstruction},
      {Qt::Key_PageUp, Qt::ControlModifier, kResearch},
      {Qt::Key_PageUp, Qt::ControlModifier, last},  // round the end
  };
  for (const auto& step : steps) {
    // The key goes to the list on the current page, as it would for a user reading a report, so
    // the list must let it through to the tabs. The steps press their keys on Research,
    // Construction and City Info, which all have a list.
    QWidget* focus = tabs->currentWidget()->findChild<QListWidget*>();
    focus->setFocus();
    QTest::keyClick(focus, step.key, step.modifiers);
    QCOMPARE(tabs->currentIndex(), step.page);
  }
}

}  // namespace mirevane

// The macro supplies main with a QApplication, which widgets need. The class with Q_OBJECT stands
// in this source file, so the generated .moc has to be included after it.
QTEST_MAIN(mirevane::MainWindowTest)
#include "main_window_test.moc"
