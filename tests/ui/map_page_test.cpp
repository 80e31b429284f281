// The Map page on its own, driven through its real widgets on the offscreen
// platform: the choice of whose view, the picture it paints, the line under
// the pointer, and the message of a game without a map.
#include <QComboBox>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>

#include "core/image.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/picture_page.h"

namespace mirevane {
namespace {

constexpr std::uint8_t kGrassland = 0x22;  // shown and beneath: terrain type 2
constexpr std::uint8_t kSea = 0xCC;        // type 12
// One bit per player, at the position of the player's slot number: slot 1 gives 2, slot 2 gives 4.
// The values are combined in a tile's explored mask.
constexpr std::uint32_t kEngland = 1u << 1;
constexpr std::uint32_t kFrance = 1u << 2;
// The same colour as the 0xFF101014 that FogPixels counts (16 is 0x10, 20 is 0x14), so the two
// must change together.
const QColor kFog(16, 16, 20);

// The cast to a reference throws std::bad_cast if the page was built with another kind of state,
// which ends the test instead of reading a wrong object.
MapPageState& State(PicturePage& page) { return dynamic_cast<MapPageState&>(page.State()); }
const MapPicture& Map(PicturePage& page) { return State(page).Map(); }
void Show(PicturePage& page, std::shared_ptr<const MapEntries> entries) {
  page.Refresh(State(page).Show(std::move(entries)));
}

// A world 20 columns by 20 rows: sea along the top and bottom rows, England's
// land (slot 1, the human) west of column 10, France's (slot 2) east of it.
// France has explored everything; England only its own land and the sea.
// London stands at (4, 4), size 8; Paris at (14, 10), size 12.
std::shared_ptr<const MapEntries> World() {
  MapEntries entries;
  entries.recorded = true;
  entries.map.width = 20;
  entries.map.height = 20;
  // Half of 20 x 20: only every second position holds a tile, so column and row are asked of the
  // map for each index instead of being worked out here.
  entries.map.tiles.resize(200);
  for (std::size_t i = 0; i < entries.map.tiles.size(); ++i) {
    MapTile& tile = entries.map.tiles[i];
    const int x = entries.map.ColumnOf(i);
    const int y = entries.map.RowOf(i);
    const bool sea = y < 2 || y >= 18;
    tile.terrain = sea ? kSea : kGrassland;
    tile.owner = static_cast<std::int8_t>(sea ? 0 : x < 10 ? 1 : 2);
    // The tile at column 4, row 4 gets 6 (both players), the one at column 14, row 10 gets 4
    // (France alone). That difference hides Paris from England.
    tile.explored = kFrance | (sea || x < 10 ? kEngland : 0);
  }
  entries.players = {{1, "England", true, 0, 'E'}, {2, "France", false, 1, 'F'}};
  entries.cities = {{0, 4, 4, "London", 1, 8}, {1, 14, 10, "Paris", 2, 12}};
  entries.human = 1;
  // Each call makes a new object with equal contents, so a second call stands for another game,
  // while passing the same pointer again stands for a redraw.
  return std::make_shared<const MapEntries>(std::move(entries));
}

QWidget* ViewOf(PicturePage& page) { return page.findChild<QWidget*>(QStringLiteral("MapView")); }

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

int FogPixels(const MapPicture& picture) {
  return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), 0xFF101014u));
}

// Matches the start of the description, since the owner and size follow the name. The result
// points into the given picture and is valid only as long as that picture is; it is null when the
// city has no mark.
const MapCityMark* Mark(const MapPicture& picture, std::string_view name) {
  for (const MapCityMark& mark : picture.cities) {
    if (mark.description.starts_with(name)) return &mark;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order declared. Each builds its own page or window, so
// none depends on what another left behind.
class MapPageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsOnThePlayersViewOfEachGame();
  void paintsTheWorldAsTheChosenPlayerKnowsIt();
  void theLineUnderTheMapNamesTheCityUnderThePointer();
  void gamesWithoutAMapSayWhy();
  void aRealGameInTheWindow();
};

void MapPageTest::startsOnThePlayersViewOfEachGame() {
  PicturePage page(std::make_unique<MapPageState>());
  page.resize(600, 400);
  page.show();
  const std::shared_ptr<const MapEntries> world = World();
  Show(page, world);
  QComboBox* choice = page.findChild<QComboBox*>(QStringLiteral("MapViewSelector"));
  QVERIFY(choice != nullptr && choice == page.Selector());
  // The order matters beyond this check: the other tests choose a view by its index, 1 for
  // everything and 3 for France.
  QCOMPARE(Items(*choice),
           QStringList({"As the player sees it", "Everything", "As England sees it", "As France sees it"}));
  QCOMPARE(choice->currentIndex(), 0);
  QCOMPARE(State(page).SeenBy(), 1);
  // Paris stands where England has never been.
  QCOMPARE(Map(page).cities.size(), std::size_t{1});
  QVERIFY(Mark(Map(page), "London") != nullptr);

  choice->setCurrentIndex(1);
  QCOMPARE(State(page).SeenBy(), kSeenByEverybody);
  QCOMPARE(Map(page).cities.size(), std::size_t{2});
  // The same game again (a redraw of the window): the view chosen stays.
  Show(page, world);
  QCOMPARE(choice->currentIndex(), 1);
  QCOMPARE(Map(page).cities.size(), std::size_t{2});
  // Another game: its own choices, from the first.
  Show(page, World());
  // Four and not eight: the new game's choices replace the old ones instead of being added to
  // them.
  QCOMPARE(choice->count(), 4);
  QCOMPARE(choice->currentIndex(), 0);
  QCOMPARE(Map(page).cities.size(), std::size_t{1});
}

void MapPageTest::paintsTheWorldAsTheChosenPlayerKnowsIt() {
  PicturePage page(std::make_unique<MapPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, World());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QWidget* view = ViewOf(page);
  QVERIFY(view != nullptr);
  // A copy, because Map returns a reference to the state's own picture and this one is compared
  // with the next view further down.
  const MapPicture players = Map(page);
  QCOMPARE(players.area.width, view->width());
  QCOMPARE(players.area.height, view->height());
  QVERIFY(players.image.width > 200);

  QImage painted = view->grab().toImage();
  // France's land is dark to England; England's own land is tinted red.
  const ChartRect& image = players.image;
  // Halfway down is about row 10, well clear of the sea rows. Three quarters across is then about
  // column 15, in France's land, and one eighth is between columns 2 and 3, in England's.
  const int row = image.top + image.height / 2;
  QCOMPARE(painted.pixelColor(image.left + image.width * 3 / 4, row), kFog);
  const QColor west = painted.pixelColor(image.left + image.width / 8, row);
  // A margin and not an exact colour, as the tint leaves some of the terrain's own colour in the
  // pixel.
  QVERIFY2(west.red() > west.green() + 40, qPrintable(west.name()));
  // London: England's colour inside a dark outline, and the human's white ring.
  const MapCityMark* london = Mark(players, "London");
  QVERIFY(london != nullptr && london->human);
  QCOMPARE(painted.pixelColor(london->centre.x, london->centre.y), QColor(200, 30, 30));
  // Two pixels beyond the mark's radius lies on the ring, outside the filled disc.
  const QColor ring = painted.pixelColor(london->centre.x + london->radius + 2, london->centre.y);
  QVERIFY2(ring.lightness() > 200, qPrintable(ring.name()));
  // The legend's swatches in the civilizations' colours.
  QCOMPARE(players.legend.size(), std::size_t{2});
  QCOMPARE(players.legend[0].name, Text("England (human)"));
  const ChartRect& swatch = players.legend[1].swatch;
  QCOMPARE(painted.pixelColor(swatch.left + swatch.width / 2, swatch.top + swatch.height / 2), QColor(30, 90, 220));

  page.Selector()->setCurrentIndex(1);
  const MapPicture everything = Map(page);
  // England has not explored columns 10 to 19 of rows 2 to 17, which is 80 of the 200 tiles or 40
  // percent, so a quarter leaves room for rounding and for what is drawn on top.
  QVERIFY(FogPixels(players) > static_cast<int>(players.pixels.size()) / 4);
  QCOMPARE(FogPixels(everything), 0);
  painted = view->grab().toImage();
  // The rectangle still comes from the first picture; it holds because the view has not changed
  // size.
  const QColor east = painted.pixelColor(image.left + image.width * 3 / 4, row);
  QVERIFY2(east.blue() > east.red() + 40, qPrintable(east.name()));
}

void MapPageTest::theLineUnderTheMapNamesTheCityUnderThePointer() {
  PicturePage page(std::make_unique<MapPageState>());
  page.resize(600, 400);
  page.show();
  Show(page, World());
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  QWidget* view = ViewOf(page);
  const QString hint = page.PointerText();
  QVERIFY(hint.startsWith(QStringLiteral("Point at a city")));

  const MapCityMark london = *Mark(Map(page), "London");
  // One pixel off the centre, so that the whole mark has to answer and not just its middle point.
  // The text is waited for because the move passes through the event loop.
  QTest::mouseMove(view, QPoint(london.centre.x + 1, london.centre.y));
  QTRY_COMPARE(page.PointerText(), QString("London (England), size 8"));
  QTest::mouseMove(view, QPoint(2, 2));
  QTRY_COMPARE(page.PointerText(), hint);

  // Paris has no mark in England's view, so Mark would return null and the dereference below would
  // fail without this switch.
  page.Selector()->setCurrentIndex(1);
  const MapCityMark paris = *Mark(Map(page), "Paris");
  QTest::mouseMove(view, QPoint(paris.centre.x, paris.centre.y - 1));
  QTRY_COMPARE(page.PointerText(), QString("Paris (France), size 12"));
  // A new choice of view starts the line anew.
  page.Selector()->setCurrentIndex(3);
  // The pointer still rests on Paris, which France also sees, yet the line goes back to the hint.
  QCOMPARE(page.PointerText(), hint);
}

void MapPageTest::gamesWithoutAMapSayWhy() {
  MapEntries original;  // a game of the original edition
  MapEntries damaged = *World();
  // The map itself stays complete, so this case shows that a failure outweighs entries that could
  // be painted.
  damaged.failure = Failure::Of("the map runs past the end of the file");
  const struct {
    const MapEntries* entries;
    Text message;
  } cases[] = {
      {&original, Text(kMapNotRead)},
      {&damaged, "The map cannot be shown: the map runs past the end of the file"},
  };
  for (const auto& game : cases) {
    PicturePage page(std::make_unique<MapPageState>());
    page.resize(600, 400);
    page.show();
    // A good map comes first, so the checks below also prove that its pixels, cities and legend
    // are cleared away.
    Show(page, World());
    Show(page, std::make_shared<const MapEntries>(*game.entries));
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const MapPicture& picture = Map(page);
    QCOMPARE(picture.message, game.message);
    QVERIFY(picture.pixels.empty() && picture.cities.empty() && picture.legend.empty());
    // The message is written at its place on the page's background.
    const QImage painted = ViewOf(page)->grab().toImage();
    const QColor background(picture.background.red, picture.background.green, picture.background.blue);
    const int lineHeight = ViewOf(page)->fontMetrics().height();
    int written = 0;
    // Looks at a strip one text line high and 100 pixels wide from the message's position,
    // counting pixels that differ from the background. This finds writing without depending on the
    // font's exact shapes.
    for (int y = picture.messageAt.y; y < picture.messageAt.y + lineHeight; ++y) {
      for (int x = picture.messageAt.x; x < picture.messageAt.x + 100; ++x) {
        written += painted.pixelColor(x, y) != background ? 1 : 0;
      }
    }
    QVERIFY2(written > 20, game.message.c_str());
    QCOMPARE(painted.pixelColor(300, 300), background);
  }
}

// COTM162 as the newest autosave of a game folder, opened by the window.
void MapPageTest::aRealGameInTheWindow() {
  const std::filesystem::path real = MIREVANE_REAL_DATA;
  if (!std::filesystem::is_directory(real)) QSKIP("real game files are absent from ../shared/realdata");
  test::ScratchFolder scratch;
  const Text game = scratch.MakeFolder("game");
  scratch.WriteFile("game/civ3mod.bic", ReadWholeFile((real / "Standard Current.biq").string()));
  scratch.WriteFile("game/Saves/Auto/COTM162_C3C122_01.SAV", ReadWholeFile((real / "COTM162_C3C122_01.SAV").string()));
  scratch.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=" + game + "\n");
  test::FakePrompts prompts;
  QStringList errors;
  // The window keeps using the prompts and the error list, so both are declared before it and
  // outlive it.
  MainWindow window(scratch.Prefix(), prompts, [&errors](const QString& text) { errors << text; });
  QVERIFY(errors.isEmpty());
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  const int index = ProgramPages().PageIndexOf("map");
  QCOMPARE(tabs->tabText(index), QString("Map"));
  tabs->setCurrentIndex(index);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* page = window.findChild<PicturePage*>(QStringLiteral("MapPage"));
  QVERIFY(page != nullptr && page->isVisible());
  QCOMPARE(page->Selector()->currentText(), QString("As the player sees it"));
  QCOMPARE(page->Selector()->itemText(1), QString("Everything"));
  const MapPicture& picture = Map(*page);
  QVERIFY(picture.message.empty());
  QVERIFY(!picture.pixels.empty());
  QVERIFY(!picture.cities.empty());
  QVERIFY(std::any_of(picture.cities.begin(), picture.cities.end(), [](const MapCityMark& m) { return m.human; }));
  // Kept as a number because picture refers to the live state, whose width changes with the
  // resize.
  const int narrow = picture.image.width;
  window.resize(900, 700);
  QTRY_VERIFY(Map(*page).image.width > narrow);
}

}  // namespace mirevane

QTEST_MAIN(mirevane::MapPageTest)
#include "map_page_test.moc"
