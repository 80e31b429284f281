// The History page on its own, driven through its real widgets on the
// offscreen platform: the chart it draws, the measure selector, the line
// under the pointer, and its growth with the page.
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>

#include "builder/conquests_builder.h"
#include "core/game_records.h"
#include "core/image.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/picture_page.h"

namespace mirevane {
namespace {

using build::ConquestsHistoryTurn;

// The cast to a reference throws std::bad_cast when the page holds another kind of state, so a
// page made wrongly fails its test at once.
HistoryPageState& HistoryOf(PicturePage& page) { return dynamic_cast<HistoryPageState&>(page.State()); }
const HistoryChart& Chart(PicturePage& page) { return HistoryOf(page).Chart(); }
// The state takes in the history first, and what its Show returns is handed to the page's Refresh,
// which brings the widgets up to date. A nullopt stands for a game that recorded no history.
void Show(PicturePage& page, const std::optional<HistoryEntries>& history) {
  page.Refresh(HistoryOf(page).Show(history));
}

// Forty turns of England (slot 1, human), France (slot 2) and Zulus (slot
// 3, out after turn 29); the last turn's values are set to `lastScore`.
HistoryEntries Entries(std::int32_t lastScore = 400) {
  // Turn 0 is the year -4000 and each turn adds 50, so turn 39 is -2050, shown as 2050 BC. After
  // the slot come power, score and a third measure: England's power on turn 39 is 200 * 39 = 7800.
  std::vector<ConquestsHistoryTurn> turns;
  for (int t = 0; t < 40; ++t) {
    ConquestsHistoryTurn turn{t, -4000 + 50 * t, {}};
    turn.civilizations.push_back({1, 200 * t, t == 39 ? lastScore : 10 * t, t});
    turn.civilizations.push_back({2, 150 * t, 6 * t, 2 * t});
    if (t < 30) turn.civilizations.push_back({3, 100 * t, 3 * t, 3 * t});
    turns.push_back(turn);
  }
  // Both masks count slots from bit 0: 1u << 1 marks slot 1 as human, and 0xE has bits 1, 2 and 3
  // set, the three slots used above.
  const GameRecords records =
      ReadGameRecords(build::ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0xE, turns).Build().image);
  return *BuildHistoryEntries(records, {{"England", 1, 0}, {"France", 2, 1}, {"Zulus", 3, 2}}, CodePage());
}

QWidget* ChartOf(PicturePage& page) { return page.findChild<QWidget*>(QStringLiteral("HistoryChart")); }

// The human player's line comes last in the chart, although England has the lowest slot. The
// series must not be empty.
const ChartSeries& Human(const HistoryChart& chart) { return chart.series.back(); }

}  // namespace

// QtTest runs the private slots one after another as tests. Each makes its own page, so no chosen
// measure or history carries over.
class HistoryPageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheChartOfTheMeasureChosenAndKeepsTheMeasure();
  void drawsEachLineInItsColour();
  void theLineUnderTheChartTellsWhatLiesUnderThePointer();
  void growsWithThePage();
  void gamesWithoutAHistorySaySo();
  void aRealGameInTheWindow();
};

void HistoryPageTest::showsTheChartOfTheMeasureChosenAndKeepsTheMeasure() {
  PicturePage page(std::make_unique<HistoryPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, Entries());
  QCOMPARE(Chart(page).title, Text("Score"));
  QCOMPARE(Chart(page).series.size(), std::size_t{3});
  QCOMPARE(Human(Chart(page)).name, Text("England"));

  auto* measure = page.findChild<QComboBox*>(QStringLiteral("HistoryMeasure"));
  QVERIFY(measure != nullptr);
  QCOMPARE(measure->count(), 3);
  // Setting the index from code emits currentIndexChanged but not activated, which Qt keeps for
  // the user's own picks.
  measure->setCurrentIndex(1);
  QCOMPARE(HistoryOf(page).Measure(), HistoryMeasure::Power);
  QCOMPARE(Chart(page).title, Text("Power"));
  QCOMPARE(Human(Chart(page)).values.back(), std::optional<std::int32_t>(7800));

  // The next game, followed: the measure stays, the lines are the new game's.
  Show(page, Entries(999));
  QCOMPARE(HistoryOf(page).Measure(), HistoryMeasure::Power);
  // The changed last value lies in the score alone, so the measure has to go back to Score before
  // 999 can be seen.
  measure->setCurrentIndex(0);
  QCOMPARE(Human(Chart(page)).values.back(), std::optional<std::int32_t>(999));
}

void HistoryPageTest::drawsEachLineInItsColour() {
  PicturePage page(std::make_unique<HistoryPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, Entries());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  const QImage image = ChartOf(page)->grab().toImage();
  // A grab is measured in device pixels and a widget in logical ones. Equal sizes mean that chart
  // coordinates can be used directly as image coordinates below.
  QCOMPARE(image.size(), ChartOf(page)->size());
  for (const ChartSeries& series : Chart(page).series) {
    // A line's point is drawn in the line's own colour (at it or a pixel
    // above or below).
    const ChartPoint a = series.segments[0][20];
    const QColor expected(series.colour.red, series.colour.green, series.colour.blue);
    int matching = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      if (image.pixelColor(a.x, a.y + dy) == expected) ++matching;
    }
    QVERIFY2(matching >= 1, series.name.c_str());
  }
  // The plot's background is white where no line passes.
  const ChartRect& plot = Chart(page).plot;
  QCOMPARE(image.pixelColor(plot.left + 3, plot.top + 3), QColor(Qt::white));
}

void HistoryPageTest::theLineUnderTheChartTellsWhatLiesUnderThePointer() {
  PicturePage page(std::make_unique<HistoryPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, Entries());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  // The pointer goes one pixel below the point, so the hit test has to allow a small distance.
  // Turn 39 gives 2050 BC and the default last score of 400.
  const ChartPoint last = Human(Chart(page)).segments[0].back();
  QTest::mouseMove(ChartOf(page), QPoint(last.x, last.y + 1));
  QTRY_COMPARE(page.PointerText(), QString("England, 2050 BC: 400"));
  // The Zulus are the second series. Their point 10 is the year -4000 + 500 = -3500 with a score
  // of 3 * 10 = 30.
  const ChartPoint zulu = Chart(page).series[1].segments[0][10];
  QTest::mouseMove(ChartOf(page), QPoint(zulu.x, zulu.y));
  QTRY_COMPARE(page.PointerText(), QString("Zulus, 3500 BC: 30"));
  QTest::mouseMove(ChartOf(page), QPoint(2, 2));
  QTRY_VERIFY(!page.PointerText().contains(QStringLiteral("BC")));
}

void HistoryPageTest::growsWithThePage() {
  PicturePage page(std::make_unique<HistoryPageState>());
  page.resize(369, 279);  // a page of the window at its normal size
  page.show();
  Show(page, Entries());
  const ChartRect normal = Chart(page).plot;
  QVERIFY(normal.width > 150 && normal.height > 120);
  // The page gains 600 by 400 pixels, and the plot has to receive at least 550 by 350 of them; the
  // rest is leeway for the margins.
  page.resize(969, 679);
  QTRY_VERIFY(Chart(page).plot.width >= normal.width + 550);
  QVERIFY(Chart(page).plot.height >= normal.height + 350);
}

void HistoryPageTest::gamesWithoutAHistorySaySo() {
  PicturePage page(std::make_unique<HistoryPageState>());
  page.resize(600, 400);
  // A recorded history is shown first, so the notice has to replace a chart already drawn and not
  // just fill an empty page.
  Show(page, Entries());
  Show(page, std::nullopt);
  QCOMPARE(Chart(page).notice, Text(kNotRecorded));
  QVERIFY(!Chart(page).HasPlot());
}

// COTM162 as the newest autosave of a game folder, opened by the window.
void HistoryPageTest::aRealGameInTheWindow() {
  const std::filesystem::path real = MIREVANE_REAL_DATA;
  if (!std::filesystem::is_directory(real)) QSKIP("real game files are absent from ../shared/realdata");
  test::ScratchFolder scratch;
  const Text game = scratch.MakeFolder("game");
  scratch.WriteFile("game/civ3mod.bic", ReadWholeFile((real / "Standard Current.biq").string()));
  scratch.WriteFile("game/Saves/Auto/COTM162_C3C122_01.SAV", ReadWholeFile((real / "COTM162_C3C122_01.SAV").string()));
  scratch.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + game + "\n");
  test::FakePrompts prompts;
  QStringList errors;
  // The window starts up within its constructor, so the settings, rules and save must be in place
  // by now. The callback collects errors that would otherwise come up as a modal box and block the
  // test.
  MainWindow window(scratch.Prefix(), prompts, [&errors](const QString& text) { errors << text; });
  QVERIFY(errors.isEmpty());
  // The page is made when its tab is first shown, so the tab has to be turned before the page is
  // looked up.
  window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(ProgramPages().PageIndexOf("history"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* page = window.findChild<PicturePage*>(QStringLiteral("HistoryPage"));
  QVERIFY(page != nullptr && page->isVisible());
  QCOMPARE(Chart(*page).series.size(), std::size_t{9});
  QVERIFY(Chart(*page).notice.empty());
  QCOMPARE(Chart(*page).xTicks.front().label, Text("4000 BC"));
  window.resize(900, 700);
  QTRY_VERIFY(Chart(*page).plot.width > 500);
}

}  // namespace mirevane

QTEST_MAIN(mirevane::HistoryPageTest)
#include "history_page_test.moc"
