// What the History, Map and Diplomacy pages keep and decide for both
// windows: the measure, the view and the pair chosen and when each is
// cleared, and what the line under the picture says for the pointer.
#include "viewer/picture_pages.h"

#include <gtest/gtest.h>

#include <memory>

#include "builder/conquests_builder.h"
#include "builder/game_builder.h"
#include "core/code_page.h"
#include "core/edition.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "support/diplomacy_game.h"
#include "support/map_game.h"
#include "viewer/layout.h"

namespace mirevane {
namespace {

using Slots = DiplomacyPageState::Slots;

// Every character 7 pixels wide, lines 14 high.
const ChartFont kFont{[](std::string_view text) { return 7 * static_cast<int>(text.size()); }, 14};

std::shared_ptr<const DiplomacyEntries> Dealings() {
  const Image image = test::DiplomacyGame();
  const GameRecords records = ReadGameRecords(image);
  return std::make_shared<const DiplomacyEntries>(
      BuildDiplomacy(image, records, RulesForSave(image, records.edition, RulesTables{}), CodePage()));
}

std::shared_ptr<const MapEntries> World() {
  const Image image = test::MapGame().Build().image;
  build::RulesBuilder rules;
  rules.Race("Barbarians").Race("Romans").Race("Greeks").Race("Gauls");
  return std::make_shared<const MapEntries>(
      BuildMapEntries(image, ReadGameRecords(image), BuildRulesTables(rules.Build()), CodePage()));
}

// England (slot 1, human, score 10 t) and France (slot 3) over twenty turns;
// `turns` more turns make another history.
std::optional<HistoryEntries> History(int turns = 20) {
  std::vector<build::ConquestsHistoryTurn> record;
  for (int t = 0; t < turns; ++t) {
    build::ConquestsHistoryTurn turn{t, -4000 + 50 * t, {}};
    turn.civilizations.push_back({1, 100 * t, 10 * t, t});
    turn.civilizations.push_back({3, 90 * t, 8 * t, 2 * t});
    record.push_back(turn);
  }
  const GameRecords records =
      ReadGameRecords(build::ConquestsSaveBuilder().HumanPlayers(1u << 1).History(0x1A, record).Build().image);
  return BuildHistoryEntries(records, {{"England", 1, 0}, {"France", 3, 1}}, CodePage());
}

ChartPoint Centre(const ChartRect& box) { return {box.left + box.width / 2, box.top + box.height / 2}; }

const MatrixCell& CellOf(const DiplomacyMatrixPicture& picture, Slots slots) {
  for (const MatrixCell& cell : picture.cells) {
    if (cell.slots == slots) return cell;
  }
  throw std::runtime_error("no such cell");
}

TEST(DiplomacyPageState, AClickChoosesAPairAndTheSameCellOrBesideTheCellsClearsIt) {
  const std::shared_ptr<const DiplomacyEntries> game = Dealings();
  DiplomacyPageState page;
  EXPECT_TRUE(page.Show(game));
  page.LayOut(600, 800, kFont);
  const Lines facts = DiplomacyFactLines(*game);
  EXPECT_EQ(page.SideLines(), facts);
  const ChartPoint war = Centre(CellOf(page.Matrix(), {1, 3}).box);
  const ChartPoint peace = Centre(CellOf(page.Matrix(), {2, 1}).box);

  const struct {
    ChartPoint click;
    std::optional<Slots> chosen;
  } clicks[] = {
      {war, Slots{1, 3}},                              // a cell: its pair
      {peace, Slots{2, 1}},                            // another cell: that pair instead
      {peace, std::nullopt},                           // the chosen cell again: the facts
      {war, Slots{1, 3}},     {{1, 1}, std::nullopt},  // beside the cells: the facts
      {{1, 1}, std::nullopt},
  };
  for (const auto& click : clicks) {
    page.ClickAt(click.click);
    EXPECT_EQ(page.ChosenPair(), click.chosen) << click.click.x << "," << click.click.y;
    const DiplomacyPair* pair = click.chosen ? PairOf(*game, (*click.chosen)[0], (*click.chosen)[1]) : nullptr;
    EXPECT_EQ(page.SideLines(), pair ? PairDetailLines(*pair) : facts);
  }
}

TEST(DiplomacyPageState, TheSameEntriesKeepThePairAndANewGamesClearIt) {
  const std::shared_ptr<const DiplomacyEntries> game = Dealings();
  DiplomacyPageState page;
  page.Show(game);
  page.LayOut(600, 800, kFont);
  page.ClickAt(Centre(CellOf(page.Matrix(), {1, 3}).box));
  EXPECT_FALSE(page.Show(game)) << "nothing new to draw";
  page.LayOut(300, 400, kFont);  // the window resized
  EXPECT_EQ(page.ChosenPair(), std::optional<Slots>(Slots{1, 3}));
  EXPECT_TRUE(page.Show(Dealings()));
  EXPECT_FALSE(page.ChosenPair());
  // No entries at all: the notice, and a click chooses nothing.
  EXPECT_TRUE(page.Show(nullptr));
  page.LayOut(600, 800, kFont);
  EXPECT_EQ(page.Matrix().notice, kDiplomacyNotRead);
  EXPECT_TRUE(page.SideLines().empty());
  page.ClickAt({20, 10});
  EXPECT_FALSE(page.ChosenPair());
}

TEST(DiplomacyPageState, ThePointerLineNamesThePairUnderThePointerElseTheHint) {
  DiplomacyPageState page;
  page.Show(Dealings());
  page.LayOut(600, 800, kFont);
  const MatrixCell& war = CellOf(page.Matrix(), {1, 3});
  const PointerLine onCell = page.PointerAt(Centre(war.box));
  EXPECT_EQ(onCell.text, "Romans and Celts: at war");
  EXPECT_TRUE(onCell.named);
  const PointerLine beside = page.PointerAt({1, 1});
  EXPECT_EQ(beside.text, kDiplomacyPointerHint);
  EXPECT_FALSE(beside.named);
}

TEST(DiplomacyPageState, TheMatrixTakesItsShareOfTheRoomWithCellsNoSmallerThanALetter) {
  DiplomacyPageState page;
  page.Show(Dealings());
  page.LayOut(600, 2000, kFont);
  const int roomy = page.Matrix().cells.front().box.width;
  const struct {
    int room;
    bool fits;  // within kMatrixShare of the room
  } rooms[] = {{2000, true}, {300, true}, {240, true}, {60, false}};
  for (const auto& room : rooms) {
    page.LayOut(600, room.room, kFont);
    const DiplomacyMatrixPicture& picture = page.Matrix();
    EXPECT_EQ(page.Height(), picture.height);
    EXPECT_EQ(picture.height <= room.room * kMatrixShare / 100, room.fits) << room.room;
    EXPECT_LE(picture.cells.front().box.width, roomy);
    EXPECT_GE(picture.cells.front().box.width, kFont.lineHeight) << "a cell still holds its letter";
    for (const MatrixCell& cell : picture.cells) EXPECT_LE(cell.box.Bottom(), picture.height) << room.room;
  }
}

TEST(MapPageState, ANewGamesMapStartsAtTheFirstViewAndTheSameMapKeepsTheChoice) {
  const std::shared_ptr<const MapEntries> world = World();
  MapPageState page;
  EXPECT_EQ(page.Chosen(), page.Choices().empty() ? -1 : 0);
  EXPECT_TRUE(page.Show(world));
  ASSERT_EQ(page.Choices().size(), MapViewChoices(*world).size());
  EXPECT_EQ(page.Chosen(), 0);
  EXPECT_EQ(page.SeenBy(), 1) << "as the human player sees it";

  EXPECT_TRUE(page.Choose(1));
  EXPECT_EQ(page.SeenBy(), kSeenByEverybody);
  EXPECT_FALSE(page.Choose(-1));
  EXPECT_FALSE(page.Choose(static_cast<int>(page.Choices().size())));
  EXPECT_EQ(page.Chosen(), 1) << "a pick of nothing keeps the choice";

  EXPECT_FALSE(page.Show(world));
  EXPECT_EQ(page.Chosen(), 1);
  EXPECT_TRUE(page.Show(World()));
  EXPECT_EQ(page.Chosen(), 0);
}

TEST(MapPageState, TheChosenViewIsPicturedAndThePointerLineNamesTheCityUnderIt) {
  MapPageState page;
  page.Show(World());
  page.LayOut(600, 600, kFont);
  // The Romans have explored the top half only: the Greek cities stay hidden.
  const MapPicture asTheRomansSee = page.Map();
  ASSERT_EQ(asTheRomansSee.cities.size(), 1u);
  const MapCityMark& roma = asTheRomansSee.cities.front();
  const PointerLine onRoma = page.PointerAt(roma.centre);
  EXPECT_EQ(onRoma.text, roma.description);
  EXPECT_TRUE(onRoma.named);
  const PointerLine beside = page.PointerAt({1, 1});
  EXPECT_EQ(beside.text, kMapPointerHint);
  EXPECT_FALSE(beside.named);

  page.Choose(1);  // everything
  page.LayOut(600, 600, kFont);
  EXPECT_NE(page.Map().pixels, asTheRomansSee.pixels);
}

TEST(HistoryPageState, TheMeasureChosenStaysFromOneGameToTheNext) {
  HistoryPageState page;
  EXPECT_EQ(page.Measure(), HistoryMeasure::Score);
  EXPECT_TRUE(page.Show(History()));
  EXPECT_FALSE(page.Show(History())) << "the same history: nothing to draw anew";
  EXPECT_TRUE(page.Choose(2));
  EXPECT_EQ(page.Measure(), kHistoryMeasures[2].measure);
  EXPECT_FALSE(page.Choose(3));
  EXPECT_FALSE(page.Choose(-1));
  EXPECT_EQ(page.Chosen(), 2);
  page.ChooseMeasure(HistoryMeasure::Power);
  EXPECT_EQ(page.Chosen(), 1);
  EXPECT_TRUE(page.Show(History(30)));
  EXPECT_EQ(page.Measure(), HistoryMeasure::Power);
  page.LayOut(800, 500, kFont);
  EXPECT_EQ(page.Chart().title, "Power");
}

TEST(HistoryPageState, ThePointerLineTellsTheLineUnderThePointerElseTheHint) {
  HistoryPageState page;
  page.Show(History());
  page.LayOut(800, 500, kFont);
  ASSERT_TRUE(page.Chart().HasPlot());
  const ChartSeries& england = page.Chart().series.front();
  const ChartPoint last = england.segments.back().back();
  const PointerLine onLine = page.PointerAt(last);
  EXPECT_TRUE(onLine.named);
  EXPECT_EQ(onLine.text, HitTest(page.Chart(), last)->Description());
  const PointerLine outside = page.PointerAt({1, 1});
  EXPECT_EQ(outside.text, kHistoryPointerHint);
  EXPECT_FALSE(outside.named);
}

// The picture page placed by a window that places its controls itself: a
// 400 x 300 page, lines 15 pixels high.
TEST(PicturePageLayout, ThePicturePageStandsBetweenItsChoiceAndItsPointerLine) {
  // A choice ("View:" 30 wide, its widest entry 100): the drop-down list as
  // wide as that entry and its arrow; the picture fills what the rest leave.
  const PicturePageLayout chosen = LayOutPicturePage(400, 300, 15, PictureChoiceWidths{30, 100}, std::nullopt);
  EXPECT_EQ(chosen.caption, (Box{4, 4, 38, 23}));
  EXPECT_EQ(chosen.selector, (Box{42, 4, 140, 23 + 8 * 15}));
  EXPECT_EQ(chosen.picture, (Box{4, 31, 392, 246}));
  EXPECT_EQ(chosen.room, chosen.picture);
  EXPECT_EQ(chosen.pointerLine, (Box{4, 281, 392, 15}));
  // A short entry still leaves room for the arrow.
  EXPECT_EQ(LayOutPicturePage(400, 300, 15, PictureChoiceWidths{30, 20}, std::nullopt).selector.width, 110);
  // Lines below: laid out for the whole page, the picture takes 90 of it and
  // the list the rest.
  const PicturePageLayout listed = LayOutPicturePage(400, 300, 15, std::nullopt, 90);
  EXPECT_EQ(listed.room, (Box{4, 4, 392, 292}));
  EXPECT_EQ(listed.picture, (Box{4, 4, 392, 90}));
  EXPECT_EQ(listed.pointerLine, (Box{4, 98, 392, 15}));
  EXPECT_EQ(listed.list, (Box{4, 117, 392, 179}));
}

}  // namespace
}  // namespace mirevane
