// The main window and the About box, driven through their real widgets on the
// offscreen platform. Dialogs are answered by FakePrompts, and the error box
// is captured; what the window shows is compared with what a viewer without
// a window holds after the same commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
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
#include <thread>

#include "builder/sample_game.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "files/game_files.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "ui/about_box.h"
#include "ui/binoculars.h"
#include "ui/main_window.h"

namespace mirevane {
namespace {

using test::FakePrompts;
using test::ScratchFolder;

const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kCyan(0, 255, 255);

enum Page { kResearch, kConstruction, kCityInfo, kUnits };

// File times come from a coarse clock: files written in the same tick would
// share their creation time.
void WaitBetweenCreations() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

// A viewer folder with its settings file, and a game folder holding the
// rules file and the autosaves.
class Sandbox {
 public:
  explicit Sandbox(const Image& rules = build::SampleRules()) {
    gameFolder_ = scratch_.MakeFolder("game");
    scratch_.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + gameFolder_ + "\n");
    scratch_.WriteFile("game/civ3mod.bic", rules);
  }

  Text ViewerFolder() const { return scratch_.Prefix(); }
  const Text& GameFolder() const { return gameFolder_; }
  const ScratchFolder& Scratch() const { return scratch_; }

  Text AddAutosave(int turn) const {
    WaitBetweenCreations();
    return scratch_.WriteFile("game/Saves/Auto/Autosave " + build::SampleYear(turn) + ".SAV",
                              build::SampleSave(turn));
  }
  void RemoveAutosaves() const { std::filesystem::remove_all(scratch_.PathOf("game/Saves/Auto")); }

 private:
  ScratchFolder scratch_;
  Text gameFolder_;
};

// The window under test, with its prompts and the error boxes it showed.
struct Window {
  explicit Window(const Sandbox& sandbox)
      : form1(sandbox.ViewerFolder(), prompts, [this](const QString& text) { errors << text; }) {}

  FakePrompts prompts;
  QStringList errors;
  Form1 form1;
};

template <class W>
W* Find(const QObject& root, const char* name) {
  W* found = root.findChild<W*>(QLatin1String(name));
  if (found == nullptr) qFatal("no component %s", name);
  return found;
}

QStringList Shown(const Lines& lines) {
  QStringList shown;
  for (const Text& line : lines) shown << QString::fromStdString(ShownLine(line));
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

QAction* MenuAction(const Form1& form1, const char* name) { return Find<QAction>(form1, name); }

int ShownPage(const Form1& form1) { return Find<QTabWidget>(form1, "PageControl1")->currentIndex(); }
void TurnPage(const Form1& form1, int page) { Find<QTabWidget>(form1, "PageControl1")->setCurrentIndex(page); }

// Every control against the view model of a viewer run without a window.
void CompareWithModel(const Form1& form1, const ViewModel& model) {
  QCOMPARE(Find<QLabel>(form1, "Label1")->text(), QString::fromStdString(model.heading));
  const struct {
    const char* name;
    const Lines& lines;
  } boxes[] = {{"ResearchBox", model.researchBox},
               {"CityBuildBox", model.cityBuildBox},
               {"CityInfoBox", model.cityInfoBox},
               {"WalkBox", model.walkBox}};
  for (const auto& box : boxes) {
    QCOMPARE(Items(Find<QListWidget>(form1, box.name)), Shown(box.lines));
  }
  const struct {
    const char* name;
    const Selector& selector;
  } selectors[] = {{"CitySelector", model.citySelector}, {"CivSelector", model.civSelector}};
  for (const auto& s : selectors) {
    const auto* selector = Find<QComboBox>(form1, s.name);
    QCOMPARE(Items(selector), Shown(s.selector.items));
    QCOMPARE(selector->currentIndex(), s.selector.selected);
  }
}

// What a viewer without a window shows after StartUp in the sandbox.
ViewModel StartedModel(const Sandbox& sandbox) {
  FakePrompts prompts;
  Viewer viewer(sandbox.ViewerFolder(), prompts);
  viewer.StartUp();
  return viewer.View();
}

constexpr const char* kReportBoxes[] = {"ResearchBox", "CityBuildBox", "CityInfoBox", "WalkBox"};
constexpr int kItemMark = Qt::UserRole + 1;

// Marks the first item of every report box; a box refilled afterwards holds
// items without the mark.
void MarkFirstItems(const Form1& form1) {
  for (const char* name : kReportBoxes) {
    if (QListWidgetItem* item = Find<QListWidget>(form1, name)->item(0)) item->setData(kItemMark, true);
  }
}

// For every report box: does its first item still carry the mark?
QList<bool> Marked(const Form1& form1) {
  QList<bool> marked;
  for (const char* name : kReportBoxes) {
    const QListWidgetItem* item = Find<QListWidget>(form1, name)->item(0);
    marked << (item != nullptr && item->data(kItemMark).toBool());
  }
  return marked;
}

// Runs `check` on the modal window that `open` puts up, then closes it.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    seen = modal != nullptr;
    if (modal == nullptr) return;
    check(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  });
  open();
  QVERIFY2(seen, "no modal window came up");
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startWithAnAutosaveShowsItOnTheResearchPage();
  void startWithoutAnAutosaveOpensEmptyOnCityInfo();
  void startEndsWithoutTheRulesFile();
  void failureInStartUpShowsTheErrorBoxAndTheWindowStillOpens();
  void realErrorBoxCarriesTheMessageAndAnErrorIcon();
  void spyWithoutAnAutosaveKeepsTheOpenGame();
  void spyOpensTheNewestAutosaveAndTurnsToResearch();
  void spyOnASavedGameTurnsToResearchOnEveryOpen();
  void cancellingTheDialogChangesNothing();
  void failedOpenShowsTheErrorBoxWithAPeriod();
  void cityPickRebuildsOnlyTheCityInfoReport();
  void civilizationPickRebuildsOnlyTheUnitsReport();
  void exitEndsTheMessageLoop();
  void componentsStandWhereTheyBelong();
  void reportBoxesCutLinesAtTheRightEdgeAndAtNul();
  void maximisingOnlyGrowsThePurpleBackground();
  void aboutBoxShowsSevenCentredLinesOnTeal();
  void buttonPictureIsBinocularsWithTransparentCyan();
};

void MainWindowTest::startWithAnAutosaveShowsItOnTheResearchPage() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  QVERIFY(w.form1.StartedUp());
  QVERIFY(!w.form1.isVisible());
  QVERIFY(w.prompts.events.empty());
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.form1), kResearch);
  QCOMPARE(Find<QLabel>(w.form1, "Label1")->text(), QString("Autosave 2950 BC"));
  QVERIFY(Find<QListWidget>(w.form1, "ResearchBox")->count() > 0);
  CompareWithModel(w.form1, StartedModel(sandbox));
}

void MainWindowTest::startWithoutAnAutosaveOpensEmptyOnCityInfo() {
  Sandbox sandbox;
  Window w(sandbox);
  QVERIFY(w.form1.StartedUp());
  QCOMPARE(w.prompts.notices, std::vector<Text>{"Save file not found"});
  QCOMPARE(ShownPage(w.form1), kCityInfo);
  QCOMPARE(Find<QLabel>(w.form1, "Label1")->text(), QString());
  for (const char* name : kReportBoxes) {
    QCOMPARE(Find<QListWidget>(w.form1, name)->count(), 0);
  }
  for (const char* name : {"CitySelector", "CivSelector"}) {
    QCOMPARE(Find<QComboBox>(w.form1, name)->count(), 0);
    QCOMPARE(Find<QComboBox>(w.form1, name)->currentIndex(), -1);
  }
  QVERIFY(w.form1.findChild<QDialog*>("Form2") != nullptr);
}

void MainWindowTest::startEndsWithoutTheRulesFile() {
  Sandbox sandbox;
  std::filesystem::remove(sandbox.GameFolder() + "civ3mod.bic");
  sandbox.AddAutosave(0);
  Window w(sandbox);  // the rules-file dialog is cancelled
  QVERIFY(!w.form1.StartedUp());
  QCOMPARE(w.prompts.rulesFileFolders, std::vector<Text>{sandbox.ViewerFolder()});
  QCOMPARE(w.prompts.notices, std::vector<Text>{Text(kRulesNotFound)});
  QVERIFY(w.errors.isEmpty());
  QVERIFY(w.form1.findChild<QDialog*>("Form2") == nullptr);  // no About box either
}

void MainWindowTest::failureInStartUpShowsTheErrorBoxAndTheWindowStillOpens() {
  // Every table of the sample game, but too few races: the opening of the
  // autosave looks one up outside the table.
  build::RulesBuilder rules;
  for (int i = 0; i < 10; ++i) rules.Building("Building " + std::to_string(i), 5);
  for (int i = 0; i < 9; ++i) rules.UnitType("Unit " + std::to_string(i), 2);
  for (int i = 0; i < 12; ++i) rules.Tech("Tech " + std::to_string(i));
  for (int i = 0; i < 3; ++i) rules.Race("Race " + std::to_string(i));
  Sandbox sandbox(rules.Build());
  sandbox.AddAutosave(0);

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  Text failure;
  try {
    reference.StartUp();
  } catch (const ViewerError& e) {
    failure = e.what();
  }
  QVERIFY(failure.starts_with("List index out of bounds ("));

  Window w(sandbox);
  QVERIFY(w.form1.StartedUp());
  // A closing parenthesis sorts below the period: no period is added.
  QCOMPARE(w.errors, QStringList{QString::fromStdString(failure)});
  QCOMPARE(ShownPage(w.form1), kResearch);
  CompareWithModel(w.form1, reference.View());
  QVERIFY(w.form1.findChild<QDialog*>("Form2") != nullptr);
}

void MainWindowTest::realErrorBoxCarriesTheMessageAndAnErrorIcon() {
  Sandbox sandbox;
  std::filesystem::create_directories(sandbox.GameFolder() + "Saves/Auto/folder.sav");
  FakePrompts prompts;
  std::unique_ptr<Form1> form1;
  WithModal([&] { form1 = std::make_unique<Form1>(sandbox.ViewerFolder(), prompts); },
            [](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              QVERIFY(box != nullptr);
              QCOMPARE(box->text(), QString("File access denied."));
              QCOMPARE(box->icon(), QMessageBox::Critical);
              QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
              QCOMPARE(box->windowTitle(), QString("ui_main_window_test"));
            });
  QVERIFY(form1->StartedUp());
}

void MainWindowTest::spyWithoutAnAutosaveKeepsTheOpenGame() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  const ViewModel started = StartedModel(sandbox);
  sandbox.RemoveAutosaves();
  TurnPage(w.form1, kUnits);
  MarkFirstItems(w.form1);

  QTest::mouseClick(Find<QPushButton>(w.form1, "BitBtn1"), Qt::LeftButton);

  QCOMPARE(w.prompts.notices, std::vector<Text>{"Save file not found"});
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.form1), kUnits);
  QCOMPARE(Marked(w.form1), (QList<bool>{true, true, true, true}));
  CompareWithModel(w.form1, started);
}

void MainWindowTest::spyOpensTheNewestAutosaveAndTurnsToResearch() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  auto* citySelector = Find<QComboBox>(w.form1, "CitySelector");
  QTest::keyClick(citySelector, Qt::Key_Down);  // the user picks the second city
  QCOMPARE(citySelector->currentIndex(), 1);
  sandbox.AddAutosave(2);
  TurnPage(w.form1, kUnits);

  QTest::mouseClick(Find<QPushButton>(w.form1, "BitBtn1"), Qt::LeftButton);

  QVERIFY(w.prompts.events.empty());
  QCOMPARE(ShownPage(w.form1), kResearch);
  QCOMPARE(Find<QLabel>(w.form1, "Label1")->text(), QString("Autosave 2900 BC"));
  CompareWithModel(w.form1, StartedModel(sandbox));  // the first city again
}

void MainWindowTest::spyOnASavedGameTurnsToResearchOnEveryOpen() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  const Text chosen = sandbox.Scratch().WriteFile("elsewhere/Chosen.sav", build::SampleSave(2));
  Window w(sandbox);

  for (int page : {kCityInfo, kUnits}) {  // the same game twice: the page turns both times
    w.prompts.savedGameReplies.push_back(chosen);
    TurnPage(w.form1, page);
    MenuAction(w.form1, "Openasavedgame1")->trigger();
    QCOMPARE(ShownPage(w.form1), kResearch);
    QCOMPARE(Find<QLabel>(w.form1, "Label1")->text(), QString("Chosen"));
  }
  // The dialog starts in the program folder, not the autosave folder.
  QCOMPARE(w.prompts.savedGameFolders, (std::vector<Text>{sandbox.GameFolder(), sandbox.GameFolder()}));

  FakePrompts prompts;
  prompts.savedGameReplies.push_back(chosen);
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  reference.OpenChosenSave();
  CompareWithModel(w.form1, reference.View());
}

void MainWindowTest::cancellingTheDialogChangesNothing() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.form1, kConstruction);
  MarkFirstItems(w.form1);

  MenuAction(w.form1, "Openasavedgame1")->trigger();  // no reply queued: cancelled

  QCOMPARE(w.prompts.savedGameFolders.size(), std::size_t{1});
  QVERIFY(w.prompts.notices.empty());
  QVERIFY(w.errors.isEmpty());
  QCOMPARE(ShownPage(w.form1), kConstruction);
  QCOMPARE(Marked(w.form1), (QList<bool>{true, true, true, true}));
  CompareWithModel(w.form1, StartedModel(sandbox));
}

void MainWindowTest::failedOpenShowsTheErrorBoxWithAPeriod() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.form1, kUnits);
  // A folder passes the existence test and then cannot be read.
  w.prompts.savedGameReplies.push_back(sandbox.Scratch().MakeFolder("folder.sav"));

  MenuAction(w.form1, "Openasavedgame1")->trigger();

  QCOMPARE(w.errors, QStringList{"File access denied."});
  QCOMPARE(ShownPage(w.form1), kUnits);
  CompareWithModel(w.form1, StartedModel(sandbox));

  // The viewer goes on with the next command.
  TurnPage(w.form1, kUnits);
  QTest::mouseClick(Find<QPushButton>(w.form1, "BitBtn1"), Qt::LeftButton);
  QCOMPARE(ShownPage(w.form1), kResearch);
  QCOMPARE(w.errors.size(), 1);
}

void MainWindowTest::cityPickRebuildsOnlyTheCityInfoReport() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.form1, kCityInfo);
  MarkFirstItems(w.form1);
  auto* selector = Find<QComboBox>(w.form1, "CitySelector");
  QVERIFY(selector->count() > 2);

  QTest::keyClick(selector, Qt::Key_Down);
  QTest::keyClick(selector, Qt::Key_Down);

  QCOMPARE(selector->currentIndex(), 2);
  QCOMPARE(ShownPage(w.form1), kCityInfo);
  QCOMPARE(Marked(w.form1), (QList<bool>{true, true, false, true}));

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  reference.SelectCity(2);
  CompareWithModel(w.form1, reference.View());
  QVERIFY(reference.View().cityInfoBox != StartedModel(sandbox).cityInfoBox);
}

void MainWindowTest::civilizationPickRebuildsOnlyTheUnitsReport() {
  Sandbox sandbox;
  sandbox.AddAutosave(1);
  Window w(sandbox);
  TurnPage(w.form1, kUnits);
  MarkFirstItems(w.form1);
  auto* selector = Find<QComboBox>(w.form1, "CivSelector");
  QVERIFY(selector->count() > 1);

  QTest::keyClick(selector, Qt::Key_Down);

  QCOMPARE(selector->currentIndex(), 1);
  QCOMPARE(ShownPage(w.form1), kUnits);
  QCOMPARE(Marked(w.form1), (QList<bool>{true, true, true, false}));

  FakePrompts prompts;
  Viewer reference(sandbox.ViewerFolder(), prompts);
  reference.StartUp();
  reference.SelectCivilization(1);
  CompareWithModel(w.form1, reference.View());
  QVERIFY(reference.View().walkBox != StartedModel(sandbox).walkBox);
}

void MainWindowTest::exitEndsTheMessageLoop() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  MenuAction(w.form1, "Exit1")->trigger();
  QCOMPARE(w.prompts.endMessageLoopCalls, 1);
  QVERIFY(w.errors.isEmpty());
}

void MainWindowTest::componentsStandWhereTheyBelong() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  Form1& form1 = w.form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));

  QCOMPARE(form1.windowTitle(), QString("Mirevane 0.50"));
  QCOMPARE(form1.centralWidget()->size(), QSize(393, 402));
  QCOMPARE(form1.minimumSize(), form1.maximumSize());  // no resizing by dragging
  QVERIFY(form1.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(form1.windowFlags() & Qt::WindowMinimizeButtonHint);
  const QRect screen = form1.screen()->availableGeometry();
  QVERIFY(qAbs(form1.frameGeometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(qAbs(form1.frameGeometry().center().y() - screen.center().y()) <= 1);

  const QImage client = form1.centralWidget()->grab().toImage();
  for (const QPoint spot : {QPoint(2, 2), QPoint(70, 30), QPoint(390, 399), QPoint(200, 395)}) {
    QCOMPARE(client.pixelColor(spot), kPurple);
  }

  auto* bitBtn1 = Find<QPushButton>(form1, "BitBtn1");
  QCOMPARE(bitBtn1->geometry(), QRect(11, 10, 55, 55));
  QCOMPARE(bitBtn1->text(), QString("Spy!"));
  QCOMPARE(bitBtn1->font().pixelSize(), 11);
  QVERIFY(QFontInfo(bitBtn1->font()).family().contains("Arial") ||
          QFontInfo(bitBtn1->font()).family().contains("Liberation Sans"));

  auto* panel1 = Find<QFrame>(form1, "Panel1");
  QCOMPARE(panel1->geometry(), QRect(83, 11, 301, 53));
  QCOMPARE(panel1->frameShadow(), QFrame::Raised);
  QCOMPARE(panel1->focusPolicy(), Qt::NoFocus);
  auto* label1 = Find<QLabel>(form1, "Label1");
  QCOMPARE(label1->geometry(), QRect(3, 3, 295, 47));
  QCOMPARE(label1->alignment(), Qt::Alignment(Qt::AlignCenter));
  QVERIFY(label1->wordWrap());
  QCOMPARE(label1->font().pixelSize(), 13);
  QCOMPARE(label1->grab().toImage().pixelColor(2, 2), QColor(Qt::white));

  auto* pageControl1 = Find<QTabWidget>(form1, "PageControl1");
  QCOMPARE(pageControl1->geometry(), QRect(8, 79, 377, 309));
  QCOMPARE(pageControl1->font().pixelSize(), 12);
  const QStringList tabs{"Research", "Construction", "City Info", "Units"};
  QCOMPARE(pageControl1->count(), tabs.size());
  for (int i = 0; i < tabs.size(); ++i) {
    QCOMPARE(pageControl1->tabText(i), tabs[i]);
    QCOMPARE(pageControl1->tabBar()->tabRect(i).width(), 93);
  }

  // The report boxes: a whole page for the Research and Construction reports;
  // below a selector for the City Info and Units reports.
  const struct {
    const char* box;
    const char* selector;
  } pages[] = {{"ResearchBox", nullptr}, {"CityBuildBox", nullptr}, {"CityInfoBox", "CitySelector"}, {"WalkBox", "CivSelector"}};
  for (const auto& page : pages) {
    auto* box = Find<QListWidget>(form1, page.box);
    pageControl1->setCurrentWidget(box->parentWidget());  // a hidden page takes its size when shown
    if (page.selector == nullptr) {
      QCOMPARE(box->size(), QSize(369, 279));
      QCOMPARE(box->y(), 0);
    } else {
      QCOMPARE(box->size(), QSize(369, 234));
      auto* selector = Find<QComboBox>(form1, page.selector);
      QCOMPARE(selector->parentWidget(), box->parentWidget());
      // Page positions: the selector at 72, 9 and the box at 0, 45.
      QCOMPARE(selector->geometry(), QRect(72, 9, 225, 23).translated(box->x(), box->y() - 45));
      QVERIFY(!selector->isEditable());
      QCOMPARE(selector->maxVisibleItems(), 9);
    }
    QVERIFY(box->parentWidget()->rect().contains(box->geometry()));
    QVERIFY2(QFontInfo(box->font()).fixedPitch(), page.box);
    QCOMPARE(box->font().pixelSize(), 12);
    QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::ToolTipBase));
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!box->isSortingEnabled());
    QCOMPARE(box->selectionMode(), QAbstractItemView::SingleSelection);
  }

  const QList<QAction*> menus = form1.menuBar()->actions();
  QCOMPARE(menus.size(), 2);
  QCOMPARE(menus[0]->text(), QString("File"));
  QCOMPARE(menus[1]->text(), QString("About"));
  const QList<QAction*> file = menus[0]->menu()->actions();
  QCOMPARE(file.size(), 3);
  QCOMPARE(file[0]->text(), QString("Spy on a saved game"));
  QVERIFY(file[1]->isSeparator());
  QCOMPARE(file[2]->text(), QString("Exit"));
  const QList<QAction*> about = menus[1]->menu()->actions();
  QCOMPARE(about.size(), 1);
  QCOMPARE(about[0]->text(), QString("About Mirevane"));
  for (QAction* action : menus + file + about) {
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(!action->text().contains('&'));
  }
}

void MainWindowTest::reportBoxesCutLinesAtTheRightEdgeAndAtNul() {
  Sandbox sandbox;
  Window w(sandbox);
  w.form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.form1));
  TurnPage(w.form1, kResearch);

  ViewModel model;
  model.loads = 1;
  model.heading = "Caf\xC3\xA9";  // a file name, as the system gives it
  model.researchBox = {Text(300, 'x'), Text("ab\0cd", 5), "Z\xFCrich \x80"};
  for (int i = 0; i < 100; ++i) model.cityBuildBox.push_back("line " + std::to_string(i));
  model.citySelector = {{Text("N\xEEmes\0junk", 10)}, 0};
  w.form1.ShowView(model);

  auto* research = Find<QListWidget>(w.form1, "ResearchBox");
  QCOMPARE(Items(research), (QStringList{QString(300, 'x'), "ab", QString::fromUtf8("Zürich €")}));
  QCOMPARE(research->horizontalScrollBar()->maximum(), 0);
  QCOMPARE(research->visualItemRect(research->item(0)).right(), research->viewport()->rect().right());
  QCOMPARE(Items(Find<QComboBox>(w.form1, "CitySelector")), QStringList{QString::fromUtf8("Nîmes")});
  QCOMPARE(Find<QLabel>(w.form1, "Label1")->text(), QString::fromUtf8("Café"));

  TurnPage(w.form1, kConstruction);
  auto* construction = Find<QListWidget>(w.form1, "CityBuildBox");
  QTRY_VERIFY(construction->verticalScrollBar()->isVisible());
  QVERIFY(!research->verticalScrollBar()->isVisible());
}

void MainWindowTest::maximisingOnlyGrowsThePurpleBackground() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  w.form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.form1));
  const QStringList names{"BitBtn1", "Panel1", "Label1", "PageControl1", "ResearchBox", "CityInfoBox"};
  QList<QRect> before;
  for (const QString& name : names) before << Find<QWidget>(w.form1, name.toLatin1().constData())->geometry();

  w.form1.showMaximized();
  QTRY_VERIFY(w.form1.centralWidget()->width() > 393);
  QVERIFY(w.form1.centralWidget()->height() > 402);
  for (int i = 0; i < names.size(); ++i) {
    QCOMPARE(Find<QWidget>(w.form1, names[i].toLatin1().constData())->geometry(), before[i]);
  }
  QWidget* client = w.form1.centralWidget();
  QCOMPARE(client->grab().toImage().pixelColor(client->width() - 2, client->height() - 2), kPurple);

  w.form1.showNormal();
  QTRY_COMPARE(w.form1.centralWidget()->size(), QSize(393, 402));
  QCOMPARE(w.form1.minimumSize(), w.form1.maximumSize());
}

void MainWindowTest::aboutBoxShowsSevenCentredLinesOnTeal() {
  Sandbox sandbox;
  sandbox.AddAutosave(0);
  Window w(sandbox);
  w.form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.form1));
  const ViewModel before = w.form1.Core().View();

  QPoint firstPlace;
  WithModal([&] { MenuAction(w.form1, "AboutMirevane1")->trigger(); },
            [&](QWidget* modal) {
              QCOMPARE(modal->objectName(), QString("Form2"));
              QCOMPARE(modal->windowTitle(), QString("About Mirevane"));
              QCOMPARE(modal->size(), QSize(212, 144));
              QVERIFY(modal->windowFlags() & Qt::WindowCloseButtonHint);
              QVERIFY(!(modal->windowFlags() & Qt::WindowMaximizeButtonHint));
              QCOMPARE(modal->grab().toImage().pixelColor(2, 2), kTeal);
              QVERIFY(qAbs(modal->frameGeometry().center().x() - w.form1.frameGeometry().center().x()) <= 1);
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
              QVERIFY(lines[4].isEmpty());
              for (int i : {1, 2, 3, 5, 6}) QVERIFY(!lines[i].isEmpty());
              for (QTextBlock block = memo1->document()->begin(); block.isValid(); block = block.next()) {
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
              }
            });
  // Shown again, it stands where it was.
  WithModal([&] { MenuAction(w.form1, "AboutMirevane1")->trigger(); },
            [&](QWidget* modal) { QCOMPARE(modal->pos(), firstPlace); });

  QCOMPARE(w.form1.Core().View().loads, before.loads);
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
  QVERIFY(cyan > 100 && cyan < 32 * 32 - 300);  // a picture, not a blank

  const QImage picture = BinocularsPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      QCOMPARE(picture.pixelColor(x, y).alpha() == 0, drawn.pixelColor(x, y) == kCyan);
    }
  }
}

}  // namespace mirevane

QTEST_MAIN(mirevane::MainWindowTest)
#include "main_window_test.moc"
