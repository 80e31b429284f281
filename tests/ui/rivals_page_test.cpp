// The Rivals and Technologies pages of the Qt window on the offscreen
// platform: the rows as the page data gives them, the marks of the human
// player and of civilizations out of the game, sorting by a header click that
// lasts when the game is shown anew, the trade lists of the chosen rival, and
// the real game in the whole window.
#include "ui/rivals_page.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "core/image.h"
#include "support/fake_prompts.h"
#include "support/rivals_game.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace mirevane {
namespace {

using test::RivalsGame;

QStringList Column(const QTableWidget* table, int column) {
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
  return texts;
}

void ClickHeader(QTableWidget* table, int column) {
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
}

}  // namespace

class RivalsPageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void RowsAreMarkedAndSortByAHeaderClick() {
    RivalsPage page;
    page.resize(700, 300);
    page.Show(RivalsGame());
    auto* table = page.findChild<QTableWidget*>("RivalsTable");
    QVERIFY(table != nullptr);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(Column(table, 0), (QStringList{"Romans", "Greeks", "Celts", "Gauls"}));
    QVERIFY(table->item(0, 0)->font().bold());
    QVERIFY(!table->item(1, 0)->font().bold());
    QVERIFY(table->item(2, 0)->font().italic());
    QCOMPARE(table->item(2, 3)->foreground().color(), QColor(128, 128, 128));
    QVERIFY(table->item(0, 5)->textAlignment() & Qt::AlignRight);
    QCOMPARE(table->geometry(), page.rect());  // no notice above it

    // Gold by value, then the other way round; the marks go with the rows.
    ClickHeader(table, 5);
    QCOMPARE(Column(table, 5), (QStringList{"0", "9", "105", "1000"}));
    QVERIFY(table->item(2, 0)->font().bold());
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 5);
    ClickHeader(table, 5);
    QCOMPARE(Column(table, 0), (QStringList{"Gauls", "Romans", "Greeks", "Celts"}));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // The next game keeps the sort.
    page.Show(RivalsGame(5000));
    QCOMPARE(Column(table, 0), (QStringList{"Romans", "Gauls", "Greeks", "Celts"}));
  }

  void TechnologiesGridAndTradeLists() {
    TechnologiesPage page;
    page.resize(600, 500);
    page.Show(RivalsGame());
    auto* grid = page.findChild<QTableWidget*>("TechnologiesGrid");
    QVERIFY(grid != nullptr);
    QCOMPARE(grid->columnCount(), 2 + 3);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Romans"));
    QVERIFY(grid->horizontalHeaderItem(2)->font().bold());
    QVERIFY(!grid->horizontalHeaderItem(3)->font().bold());
    QCOMPARE(Column(grid, 0), (QStringList{"Alphabet", "Writing", "Currency"}));
    QCOMPARE(Column(grid, 2), (QStringList{"x", "", "x"}));

    auto* partner = page.findChild<QComboBox*>("TradePartner");
    auto* canBuy = page.findChild<QListWidget*>("CanBuy");
    auto* canSell = page.findChild<QListWidget*>("CanSell");
    QCOMPARE(partner->count(), 2);
    QCOMPARE(partner->currentText(), QString("Greeks"));
    QCOMPARE(canBuy->count(), 1);
    QCOMPARE(canBuy->item(0)->text(), QString("Writing"));
    QCOMPARE(canSell->item(0)->text(), QString("Currency"));
    QVERIFY(grid->geometry().bottom() < partner->geometry().top());
    QVERIFY(canBuy->geometry().right() < canSell->geometry().left());

    // The user's pick in the selector; kept for the next game.
    partner->activated(1);
    QCOMPARE(partner->currentText(), QString("Gauls"));
    QCOMPARE(canBuy->count(), 0);
    QCOMPARE(canSell->count(), 0);
    page.Show(RivalsGame(7));
    QCOMPARE(partner->currentText(), QString("Gauls"));
  }

  void OtherEditionsSayNotRecorded() {
    RivalsPage rivals;
    TechnologiesPage techs;
    rivals.Show(RivalsData{});
    techs.Show(RivalsData{});
    QCOMPARE(rivals.findChild<QLabel*>("RivalsNotice")->text(), QString("Not recorded for games of this edition"));
    QCOMPARE(techs.findChild<QLabel*>("TechnologiesNotice")->text(), QString("Not recorded for games of this edition"));
    QCOMPARE(rivals.findChild<QTableWidget*>("RivalsTable")->rowCount(), 0);
    QVERIFY(techs.findChild<QComboBox*>("TradePartner")->isHidden());
  }

  // The real game in the whole window, when the real files are there.
  void RealGameInTheWindow() {
    const std::filesystem::path folder = MIREVANE_REAL_DATA;
    if (!std::filesystem::is_directory(folder)) QSKIP("real game files are absent");
    test::ScratchFolder scratch;
    scratch.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + scratch.MakeFolder("game") + "\n");
    scratch.WriteFile("game/civ3mod.bic", ReadWholeFile((folder / "Standard Current.biq").string()));
    scratch.WriteFile("game/Saves/Auto/COTM162.SAV", ReadWholeFile((folder / "COTM162_C3C122_01.SAV").string()));
    test::FakePrompts prompts;
    MainWindow window(scratch.Prefix(), prompts, [](const QString& text) { QFAIL(qPrintable(text)); });
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    pages->setCurrentIndex(ProgramPages().PageIndexOf("technologies"));
    pages->setCurrentIndex(ProgramPages().PageIndexOf("rivals"));
    auto* table = window.findChild<QTableWidget*>("RivalsTable");
    QVERIFY(table != nullptr);
    QCOMPARE(table->item(0, 0)->text(), QString("England"));
    QCOMPARE(table->item(0, 2)->text(), QString(""));
    QCOMPARE(table->item(0, 3)->text(), QString("Republic"));
    QCOMPARE(table->item(0, 4)->text(), QString("Industrial Ages"));
    QCOMPARE(table->item(0, 5)->text(), QString("930"));
    QCOMPARE(table->item(0, 6)->text(), QString("102"));
    QCOMPARE(table->item(0, 7)->text(), QString("398"));
    QCOMPARE(Column(table, 2), (QStringList{"", "", "no", "", "", "yes", "", "", ""}));  // at war with Japan
    QVERIFY(table->item(0, 0)->font().bold());
    auto* grid = window.findChild<QTableWidget*>("TechnologiesGrid");
    QCOMPARE(grid->rowCount(), 83);
    QCOMPARE(grid->columnCount(), 2 + 3);
    // The Diplomacy page: the matrix, and below it the facts while no pair
    // is chosen.
    pages->setCurrentIndex(ProgramPages().PageIndexOf("diplomacy"));
    QVERIFY(window.findChild<QWidget*>("DiplomacyMatrix") != nullptr);
    auto* diplomacy = window.findChild<QListWidget*>("DiplomacyBox");
    QVERIFY(diplomacy != nullptr);
    QCOMPARE(diplomacy->item(0)->text(), QString("At war"));
    QCOMPARE(diplomacy->item(1)->text(), QString("  England - Japan"));

    // MIREVANE_PAGE_SHOTS=<folder> keeps pictures of both pages for the README:
    // the Rivals page at the window's normal size (every tab in view) and,
    // grown, sorted by score from the highest; the Technologies page grown.
    const QByteArray shots = qgetenv("MIREVANE_PAGE_SHOTS");
    if (shots.isEmpty()) return;
    const QString shotPrefix = QString::fromUtf8(shots) + "/screenshot-";
    window.show();
    pages->setCurrentIndex(ProgramPages().PageIndexOf("rivals"));
    QApplication::processEvents();
    QVERIFY(window.grab().save(shotPrefix + "rivals-small.png"));
    window.resize(760, 560);
    ClickHeader(table, 8);
    ClickHeader(table, 8);
    QCOMPARE(table->item(0, 0)->text(), QString("England"));
    QApplication::processEvents();
    QVERIFY(window.grab().save(shotPrefix + "rivals.png"));
    pages->setCurrentIndex(ProgramPages().PageIndexOf("technologies"));
    QApplication::processEvents();
    QVERIFY(window.grab().save(shotPrefix + "technologies.png"));
    pages->setCurrentIndex(ProgramPages().PageIndexOf("diplomacy"));
    QApplication::processEvents();
    QVERIFY(window.grab().save(shotPrefix + "diplomacy.png"));
  }
};

}  // namespace mirevane

QTEST_MAIN(mirevane::RivalsPageTest)
#include "rivals_page_test.moc"
