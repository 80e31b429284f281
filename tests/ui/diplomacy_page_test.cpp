// The Diplomacy page on its own, driven through its real widgets on the
// offscreen platform: the matrix it paints, the pair chosen with the pointer
// and the lines beside it, and the notice of a game whose dealings are not
// read.
#include <QListWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>
#include <filesystem>

#include "core/image.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/picture_page.h"
#include "viewer/page_registry.h"

namespace mirevane {
namespace {

using Slots = std::array<std::int32_t, 2>;

// The cast to a reference throws std::bad_cast when the page holds another kind of state, so a
// test stops there instead of reading the wrong object.
DiplomacyPageState& State(PicturePage& page) { return dynamic_cast<DiplomacyPageState&>(page.State()); }
const DiplomacyMatrixPicture& Matrix(PicturePage& page) { return State(page).Matrix(); }
// The state takes the entries before Refresh runs, since what it returns is Refresh's argument.
void Show(PicturePage& page, std::shared_ptr<const DiplomacyEntries> entries) {
  page.Refresh(State(page).Show(std::move(entries)));
}

// England (slot 1, the human), France (2) and Japan (3): England and Japan
// at war, England and France in contact only, France and Japan never met.
std::shared_ptr<const DiplomacyEntries> ThreeCivilizations() {
  DiplomacyEntries entries;
  entries.recorded = true;
  entries.civilizations = {{1, "England", true}, {2, "France", false}, {3, "Japan", false}};
  DiplomacyPair englandFrance;
  englandFrance.players = {1, 2};
  englandFrance.civilizations = {"England", "France"};
  englandFrance.contact = true;
  englandFrance.embassies = {true, false};
  DiplomacyPair englandJapan;
  englandJapan.players = {1, 3};
  englandJapan.civilizations = {"England", "Japan"};
  englandJapan.contact = true;
  englandJapan.war = true;
  englandJapan.goldPerTurn = {0, 4};
  // contact is left at its default here, and the matrix test then expects '-' for this pair in
  // both directions.
  DiplomacyPair franceJapan;
  franceJapan.players = {2, 3};
  franceJapan.civilizations = {"France", "Japan"};
  // The order counts: the click test reads England and Japan as pairs[1].
  entries.pairs = {englandFrance, englandJapan, franceJapan};
  // Each call makes a new object with equal contents. The test of a new game relies on this:
  // showing the same pointer again keeps the chosen pair, showing a second call's result drops it.
  return std::make_shared<const DiplomacyEntries>(std::move(entries));
}

QStringList Shown(const Lines& lines) {
  QStringList shown;
  for (const Text& line : lines) shown << QString::fromStdString(line);
  return shown;
}

// The order of the slots matters: {1, 3} and {3, 1} are two cells. The result refers into
// picture.cells, so it is good only as long as that list is unchanged.
const MatrixCell& CellOf(const DiplomacyMatrixPicture& picture, Slots slots) {
  for (const MatrixCell& cell : picture.cells) {
    if (cell.slots == slots) return cell;
  }
  // qFatal ends the program, so no value has to be returned for a missing cell.
  qFatal("no cell for slots %d and %d", slots[0], slots[1]);
}

// Halves are rounded down: a box with left 10 and width 21 has its centre at x 20.
QPoint Centre(const MatrixCell& cell) {
  return {cell.box.left + cell.box.width / 2, cell.box.top + cell.box.height / 2};
}
// The alpha is left out and so is 255, which lets the result equal an opaque pixel of a grabbed
// image.
QColor ColourOf(ChartColour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

// Qt Test runs the private slots as tests, in the order declared. Each one makes its own page or
// window, so none depends on what an earlier one chose.
class DiplomacyPageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void paintsTheMatrixAsLaidOut();
  void aClickOnACellShowsThePairThenTheFactsAgain();
  void aNewGameDropsThePairChosen();
  void aNarrowPageShowsTheWholeLegendInLines();
  void gamesOfTheOriginalEditionShowTheNotice();
  void theWindowDrawsTheDiplomacyPage();
};

void DiplomacyPageTest::paintsTheMatrixAsLaidOut() {
  PicturePage page(std::make_unique<DiplomacyPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, ThreeCivilizations());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QWidget* view = page.findChild<QWidget*>(QStringLiteral("DiplomacyMatrix"));
  // The widget found by its object name must be the very one the page gives out as its picture, as
  // the other tests use Picture() alone.
  QVERIFY(view != nullptr && view == page.Picture());
  const DiplomacyMatrixPicture& picture = Matrix(page);
  QVERIFY(picture.notice.empty());
  QCOMPARE(picture.area.width, view->width());
  // The matrix is as tall as it needs; the list takes the rest.
  QTRY_COMPARE(view->height(), picture.height);
  QVERIFY(page.LinesBox()->height() > 100);
  // One cell for each ordered pair of different civilizations: 3 rows of 2 make 6, with none on
  // the diagonal.
  QCOMPARE(picture.cells.size(), std::size_t{6});

  const struct {
    Slots slots;
    char letter;
  } expected[] = {{{1, 3}, 'W'}, {{3, 1}, 'W'}, {{1, 2}, 'C'}, {{2, 1}, 'C'}, {{2, 3}, '-'}, {{3, 2}, '-'}};
  // The pixels are read at the layout's own coordinates, which fit only at a device pixel ratio of
  // 1; a scaled screen would give a larger image.
  const QImage painted = view->grab().toImage();
  for (const auto& want : expected) {
    const MatrixCell& cell = CellOf(picture, want.slots);
    QCOMPARE(cell.letter, want.letter);
    // The cell's colour at its corner, the letter's at its middle.
    QCOMPARE(painted.pixelColor(cell.box.left + 1, cell.box.top + 1), ColourOf(cell.colour));
    bool letterDrawn = false;
    // Looks at the 7 by 7 pixels round the centre, since the one in the middle may lie in a gap of
    // the letter, as inside a 'C'. One pixel unlike the cell's colour is enough, so the font and
    // its smoothing do not matter.
    for (int dx = -3; dx <= 3 && !letterDrawn; ++dx) {
      for (int dy = -3; dy <= 3 && !letterDrawn; ++dy) {
        letterDrawn = painted.pixelColor(Centre(cell) + QPoint(dx, dy)) != ColourOf(cell.colour);
      }
    }
    QVERIFY2(letterDrawn, qPrintable(QString(QChar(want.letter))));
  }
  QVERIFY(CellOf(picture, {1, 3}).colour != CellOf(picture, {1, 2}).colour);
  QVERIFY(picture.rowHeads.at(0).human && !picture.rowHeads.at(1).human);
  // The background between the cells and the legend's line.
  QCOMPARE(painted.pixelColor(view->width() - 2, view->height() - 2), ColourOf(picture.background));
  QCOMPARE(picture.legend, Text(kDiplomacyLegend));

  // The pointer over a cell tells what it means.
  // The pointer over a cell tells what it means, on the line under the
  // matrix and in a tooltip; beside the cells, the hint.
  QCOMPARE(page.PointerText(), QString::fromUtf8(kDiplomacyPointerHint.data(), kDiplomacyPointerHint.size()));
  // No button is held, so the move reaches the widget only if it tracks the mouse.
  QTest::mouseMove(view, Centre(CellOf(picture, {1, 3})));
  // Tried again while events are handled, because the tooltip may come up a little after the move.
  QTRY_COMPARE(QToolTip::text(), QString("England and Japan: at war"));
  QCOMPARE(page.PointerText(), QString("England and Japan: at war"));
  QTest::mouseMove(view, QPoint(1, 1));
  QCOMPARE(page.PointerText(), QString::fromUtf8(kDiplomacyPointerHint.data(), kDiplomacyPointerHint.size()));
}

void DiplomacyPageTest::aClickOnACellShowsThePairThenTheFactsAgain() {
  // Kept in a variable so that the expected lines are made from the same entries the page shows.
  const std::shared_ptr<const DiplomacyEntries> game = ThreeCivilizations();
  PicturePage page(std::make_unique<DiplomacyPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, game);
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QWidget* view = page.Picture();
  QListWidget* box = page.findChild<QListWidget*>(QStringLiteral("DiplomacyBox"));
  QVERIFY(box != nullptr && box == page.LinesBox());
  const QStringList facts = Shown(DiplomacyFactLines(*game));
  QCOMPARE(page.LinesBelow(), facts);
  QVERIFY(facts.contains("At war") && facts.contains("Not met"));
  QVERIFY(!State(page).ChosenPair().has_value());

  // A copy, not a reference: the cell is still read after the clicks, when the picture may have
  // been laid out anew.
  const MatrixCell war = CellOf(Matrix(page), {1, 3});
  QTest::mouseClick(view, Qt::LeftButton, {}, Centre(war));
  QCOMPARE(State(page).ChosenPair(), std::optional<Slots>(Slots{1, 3}));
  const QStringList details = page.LinesBelow();
  // The click must lead to the second pair of the entries, whose players are {1, 3}.
  QCOMPARE(details, Shown(PairDetailLines(game->pairs[1])));
  QCOMPARE(details.at(0), QString("England - Japan"));
  // The chosen cell is framed in dark.
  QImage painted = view->grab().toImage();
  // Both the corner pixel and the one diagonally inside it are dark, so the frame is at least two
  // pixels thick there.
  QCOMPARE(painted.pixelColor(war.box.left, war.box.top), QColor(16, 16, 16));
  QCOMPARE(painted.pixelColor(war.box.left + 1, war.box.top + 1), QColor(16, 16, 16));

  // The same cell again: the facts.
  QTest::mouseClick(view, Qt::LeftButton, {}, Centre(war));
  QVERIFY(!State(page).ChosenPair().has_value());
  QCOMPARE(page.LinesBelow(), facts);
  painted = view->grab().toImage();
  // With the choice gone, the corner pixel that was dark has the cell's own colour again.
  QCOMPARE(painted.pixelColor(war.box.left, war.box.top), ColourOf(war.colour));

  // Another cell, then a click off the cells: the facts.
  page.ClickAt(Centre(CellOf(Matrix(page), {3, 2})));
  // The chosen pair keeps the clicked cell's order, row and column as {3, 2}, while the lines are
  // headed in the order of the pair's record, {2, 3}: "France - Japan".
  QCOMPARE(State(page).ChosenPair(), std::optional<Slots>(Slots{3, 2}));
  QCOMPARE(page.LinesBelow().at(0), QString("France - Japan"));
  page.ClickAt(QPoint(1, 1));
  QVERIFY(!State(page).ChosenPair().has_value());
  QCOMPARE(page.LinesBelow(), facts);
}

void DiplomacyPageTest::aNewGameDropsThePairChosen() {
  const std::shared_ptr<const DiplomacyEntries> game = ThreeCivilizations();
  PicturePage page(std::make_unique<DiplomacyPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, game);
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  // Clicked only once the window is exposed, and the pair must be chosen before the entries are
  // shown again, or the checks below would prove nothing.
  page.ClickAt(Centre(CellOf(Matrix(page), {1, 2})));
  // The same entries (the window drawn anew): the pair stays.
  Show(page, game);
  QCOMPARE(State(page).ChosenPair(), std::optional<Slots>(Slots{1, 2}));
  QCOMPARE(page.LinesBelow().at(0), QString("England - France"));
  // Another game's: the facts.
  Show(page, ThreeCivilizations());
  QVERIFY(!State(page).ChosenPair().has_value());
  // The expected lines may come from the first game, because the second has the same contents.
  QCOMPARE(page.LinesBelow(), Shown(DiplomacyFactLines(*game)));
}

void DiplomacyPageTest::aNarrowPageShowsTheWholeLegendInLines() {
  PicturePage page(std::make_unique<DiplomacyPageState>());
  // Half the width of the other tests' pages, so that the legend has to be broken.
  page.resize(300, 400);
  page.show();
  Show(page, ThreeCivilizations());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  const DiplomacyMatrixPicture& picture = Matrix(page);
  QVERIFY(picture.legendLines.size() > 1);
  QString whole;
  for (const MatrixText& line : picture.legendLines)
    whole += (whole.isEmpty() ? "" : " ") + QString::fromStdString(line.text);
  // Joined with single blanks, the lines must give the legend back, so a break may take the place
  // of a blank but may not lose, repeat or split a word.
  QCOMPARE(whole, QString::fromUtf8(kDiplomacyLegend.data(), kDiplomacyLegend.size()));
  // Every line painted within the page, above the heads.
  const QImage painted = page.Picture()->grab().toImage();
  for (const MatrixText& line : picture.legendLines) {
    QVERIFY(line.at.y < picture.columnHeads.at(0).at.y);
    bool written = false;
    // Searches 40 by 12 pixels from the line's starting point for one that is not background.
    for (int x = line.at.x; x < line.at.x + 40 && !written; ++x) {
      for (int y = line.at.y; y < line.at.y + 12 && !written; ++y) {
        written = painted.pixelColor(x, y) != ColourOf(picture.background);
      }
    }
    QVERIFY2(written, line.text.c_str());
  }
}

void DiplomacyPageTest::gamesOfTheOriginalEditionShowTheNotice() {
  PicturePage page(std::make_unique<DiplomacyPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, ThreeCivilizations());
  // A pair is chosen first, so that the check below shows the notice dropping it and not merely a
  // page where nothing was ever chosen.
  page.ClickAt(Centre(CellOf(Matrix(page), {1, 3})));
  Show(page, std::make_shared<const DiplomacyEntries>());  // not recorded
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  const DiplomacyMatrixPicture& picture = Matrix(page);
  QCOMPARE(picture.notice, Text(kDiplomacyNotRead));
  QVERIFY(picture.cells.empty() && picture.rowHeads.empty() && picture.legend.empty());
  QVERIFY(!State(page).ChosenPair().has_value());
  QVERIFY(page.LinesBelow().isEmpty());
  // Only the notice, written on the background; a click chooses nothing.
  const QImage painted = page.Picture()->grab().toImage();
  QCOMPARE(painted.pixelColor(painted.width() - 2, painted.height() - 2), ColourOf(picture.background));
  bool written = false;
  // The notice is looked for in the same way, in 100 by 12 pixels from where the layout puts it.
  for (int x = picture.noticeAt.x; x < picture.noticeAt.x + 100 && !written; ++x) {
    for (int y = picture.noticeAt.y; y < picture.noticeAt.y + 12 && !written; ++y) {
      written = painted.pixelColor(x, y) != ColourOf(picture.background);
    }
  }
  QVERIFY(written);
  page.ClickAt(QPoint(20, 10));
  QVERIFY(!State(page).ChosenPair().has_value());
}

// The real game in the whole window, when the real files are there.
void DiplomacyPageTest::theWindowDrawsTheDiplomacyPage() {
  const std::filesystem::path folder = MIREVANE_REAL_DATA;
  // QSKIP leaves the function at once and reports the test as skipped, not failed.
  if (!std::filesystem::is_directory(folder)) QSKIP("real game files are absent");
  test::ScratchFolder scratch;
  // MakeFolder creates the folder and gives its path with the separator at the end, which goes
  // straight into the settings. The test opens nothing by hand: the window has to find the rules
  // and the saved game from here.
  scratch.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + scratch.MakeFolder("game") + "\n");
  scratch.WriteFile("game/civ3mod.bic", ReadWholeFile((folder / "Standard Current.biq").string()));
  scratch.WriteFile("game/Saves/Auto/COTM162.SAV", ReadWholeFile((folder / "COTM162_C3C122_01.SAV").string()));
  // No replies are queued, so a file dialog would count as cancelled and could not supply a
  // missing file.
  test::FakePrompts prompts;
  // QFAIL returns from the lambda only: the failure is recorded, but the test function runs on.
  MainWindow window(scratch.Prefix(), prompts, [](const QString& text) { QFAIL(qPrintable(text)); });
  window.show();
  auto* pages = window.findChild<QTabWidget*>("PageControl1");
  // The tab is looked up by its registry name, so the test does not depend on the order of the
  // pages.
  pages->setCurrentIndex(ProgramPages().PageIndexOf("diplomacy"));
  auto* page = window.findChild<PicturePage*>("DiplomacyPage");
  QVERIFY(page != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const DiplomacyMatrixPicture& picture = Matrix(*page);
  QVERIFY(picture.notice.empty());
  QCOMPARE(picture.rowHeads.at(0).text, Text("England (human)"));
  QCOMPARE(page->LinesBelow().at(0), QString("At war"));
  QVERIFY(page->LinesBelow().contains("  England - Japan"));
  // England and Japan are at war.
  const MatrixCell* war = nullptr;
  for (const MatrixCell& cell : picture.cells) {
    // Found by its description, so the test needs no slot numbers of the real game.
    if (cell.description == "England and Japan: at war") war = &cell;
  }
  QVERIFY(war != nullptr);
  QCOMPARE(war->letter, 'W');
  // Centre(*war) is worked out before the click is sent, so the pointer into picture.cells is not
  // used once the click may have changed the picture.
  QTest::mouseClick(page->Picture(), Qt::LeftButton, {}, Centre(*war));
  QCOMPARE(page->LinesBelow().at(0), QString("England - Japan"));
}

}  // namespace mirevane

QTEST_MAIN(mirevane::DiplomacyPageTest)
#include "diplomacy_page_test.moc"
