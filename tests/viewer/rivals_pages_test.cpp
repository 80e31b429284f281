// The Rivals and Technologies pages as both windows draw them: the cells and
// marks of the Rivals table and its sort, which lasts from one game to the
// next; the technology grid, the partners and their trade lists, the chosen
// rival kept while the game is followed; the notices of other editions; the
// room the tabs give their captions and where the pages' controls stand.
#include "viewer/rivals_pages.h"

#include <gtest/gtest.h>

#include "support/rivals_game.h"
#include "viewer/page_registry.h"

namespace mirevane {
namespace {

using test::RivalsGame;

std::vector<Text> Column(const PageTable& table, const std::vector<std::size_t>& rows, std::size_t column) {
  std::vector<Text> texts;
  for (const std::size_t row : rows) texts.push_back(table.cells[row][column]);
  return texts;
}

std::vector<Text> Column(const PageTable& table, std::size_t column) {
  std::vector<std::size_t> rows(table.cells.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  return Column(table, rows, column);
}

TEST(RivalsPage, OneMarkedRowPerCivilizationInSlotOrder) {
  const RivalsPageData page = MakeRivalsPage(RivalsGame());
  EXPECT_EQ(page.notice, "");
  ASSERT_EQ(page.table.columns.size(), static_cast<std::size_t>(kRivalColumnCount));
  EXPECT_EQ(page.table.columns[2].title, "War");
  EXPECT_EQ(page.table.columns[5].title, "Gold");
  EXPECT_TRUE(page.table.columns[5].numeric);
  EXPECT_FALSE(page.table.columns[0].numeric);
  EXPECT_EQ(Column(page.table, 0), (std::vector<Text>{"Romans", "Greeks", "Celts", "Gauls"}));
  EXPECT_EQ(Column(page.table, 3), (std::vector<Text>{"Monarchy", "Despotism", "Despotism", "Despotism"}));
  EXPECT_EQ(Column(page.table, 5), (std::vector<Text>{"105", "9", "0", "1000"}));
  EXPECT_EQ(page.table.marks, (std::vector<RowMark>{RowMark::Human, RowMark::Normal, RowMark::Out, RowMark::Normal}));
}

TEST(RivalsPage, TheSortTurnsOnASecondClickAndLastsIntoTheNextGame) {
  RivalsPageState state;
  state.Show(RivalsGame());
  const auto gold = [&] { return Column(state.Page().table, state.Rows(), 5); };
  EXPECT_EQ(state.SortColumn(), -1);
  EXPECT_EQ(gold(), (std::vector<Text>{"105", "9", "0", "1000"}));  // slot order

  state.SortBy(5);
  EXPECT_TRUE(state.Ascending());
  EXPECT_EQ(gold(), (std::vector<Text>{"0", "9", "105", "1000"}));       // by value, not as text
  EXPECT_EQ(state.Page().table.marks[state.Rows()[2]], RowMark::Human);  // the mark goes with its row
  state.SortBy(5);
  EXPECT_FALSE(state.Ascending());
  EXPECT_EQ(gold(), (std::vector<Text>{"1000", "105", "9", "0"}));

  state.Show(RivalsGame(5000));
  EXPECT_EQ(state.SortColumn(), 5);
  EXPECT_EQ(Column(state.Page().table, state.Rows(), 0), (std::vector<Text>{"Romans", "Gauls", "Greeks", "Celts"}));

  state.SortBy(0);  // another column starts ascending
  EXPECT_TRUE(state.Ascending());
  EXPECT_EQ(Column(state.Page().table, state.Rows(), 0), (std::vector<Text>{"Celts", "Gauls", "Greeks", "Romans"}));
  for (const int outside : {-1, kRivalColumnCount}) {
    state.SortBy(outside);
    EXPECT_EQ(state.SortColumn(), 0) << outside;
    EXPECT_TRUE(state.Ascending()) << outside;
  }
}

TEST(TechnologiesPage, GridOfTheCivilizationsInTheGameAndTheHumanPlayersPartners) {
  const TechnologiesPageData page = MakeTechnologiesPage(RivalsGame());
  EXPECT_EQ(page.notice, "");
  ASSERT_EQ(page.grid.columns.size(), 2u + 3u);  // the Celts are out of the game
  EXPECT_EQ(page.grid.columns[2].title, "Romans");
  EXPECT_EQ(page.grid.columns[4].title, "Gauls");
  EXPECT_EQ(page.humanColumn, 2u);
  EXPECT_EQ(Column(page.grid, 0), (std::vector<Text>{"Alphabet", "Writing", "Currency"}));
  EXPECT_EQ(Column(page.grid, 1), (std::vector<Text>{"Ancient Times", "Ancient Times", "Middle Ages"}));
  EXPECT_EQ(Column(page.grid, 3), (std::vector<Text>{"x", "x", ""}));  // the Greeks
  EXPECT_EQ(page.partners, (std::vector<Text>{"Greeks", "Gauls"}));
  EXPECT_EQ(page.partnerSlots, (std::vector<std::int32_t>{2, 4}));

  // Without a human player the grid stays, the trade lists go.
  const TechnologiesPageData alone = MakeTechnologiesPage(RivalsGame(105, 0));
  EXPECT_EQ(alone.notice, "No human player: no trade lists");
  EXPECT_EQ(alone.grid.cells.size(), 3u);
  EXPECT_FALSE(alone.humanColumn.has_value());
  TechnologiesPageState state;
  state.Show(RivalsGame(105, 0));
  EXPECT_FALSE(state.Trading());
  EXPECT_TRUE(state.Trade().canBuy.empty());
}

TEST(TechnologiesPage, TheChosenRivalsTradeListsAndTheChoiceKeptWhileItIsAPartner) {
  TechnologiesPageState state;
  state.Show(RivalsGame());
  ASSERT_TRUE(state.Trading());
  EXPECT_EQ(state.Chosen(), 0);  // the first partner before any pick
  TradeLists lists = state.Trade();
  EXPECT_EQ(lists.buyTitle, "Romans could buy from Greeks");
  EXPECT_EQ(lists.canBuy, (std::vector<Text>{"Writing"}));
  EXPECT_EQ(lists.sellTitle, "Romans could sell to Greeks");
  EXPECT_EQ(lists.canSell, (std::vector<Text>{"Currency"}));

  EXPECT_FALSE(state.Choose(2));
  EXPECT_FALSE(state.Choose(-1));
  EXPECT_TRUE(state.Choose(1));
  EXPECT_EQ(state.Trade().buyTitle, "Romans could buy from Gauls");
  EXPECT_TRUE(state.Trade().canBuy.empty());
  state.Show(RivalsGame(7));
  EXPECT_EQ(state.Chosen(), 1);  // the Gauls stay chosen

  // With the Greeks human too, the Romans (the lowest slot) trade with the Gauls alone.
  state.Show(RivalsGame(7, 0b110));
  EXPECT_EQ(state.Page().partners, (std::vector<Text>{"Greeks", "Gauls"}));
  EXPECT_EQ(PartnerPosition({2, 4}, 9), 0);  // a rival gone: the first
  EXPECT_EQ(PartnerPosition({}, 2), std::nullopt);
}

TEST(RivalsPages, OtherEditionsAndSavesWithoutTheTechnologiesSaySo) {
  const RivalsData none;
  EXPECT_EQ(MakeRivalsPage(none).notice, kNotRecorded);
  EXPECT_TRUE(MakeRivalsPage(none).table.columns.empty());
  EXPECT_EQ(MakeTechnologiesPage(none).notice, kNotRecorded);
  TechnologiesPageState state;
  state.Show(none);
  EXPECT_FALSE(state.Trading());
  EXPECT_EQ(state.Chosen(), std::nullopt);

  RivalsData cut = RivalsGame();
  cut.technologiesRead = false;
  EXPECT_EQ(MakeTechnologiesPage(cut).notice, kNoTechBitmaps);
  EXPECT_TRUE(MakeTechnologiesPage(cut).grid.cells.empty());
  EXPECT_EQ(MakeRivalsPage(cut).table.cells.size(), 4u);  // the standing is still there
}

TEST(Tabs, EveryTabKeepsItsCaptionAndSharesWhatRoomIsLeft) {
  const PageRegistry& pages = ProgramPages();
  EXPECT_EQ(pages.Captions(), (std::vector<std::string_view>{"Research", "Construction", "City Info", "Units", "Rivals",
                                                             "Technologies", "History", "Wonders", "Diplomacy", "Map"}));
  EXPECT_EQ(pages.PageNameAt(pages.PageIndexOf("technologies")), "technologies");
  EXPECT_EQ(pages.PageNameAt(10), "");
  EXPECT_EQ(pages.PageIndexOf("rules"), -1);  // printed, but no page of the window
  const struct {
    std::vector<int> captions;
    int bar;
    int padding;
  } cases[] = {
      {{50, 60}, 1000, kTabPadding},  // room enough: the normal padding
      {{51, 67, 44, 27, 33, 71, 37}, 373, 6},
      {{100, 100}, 150, 0},  // too narrow: the captions alone
      {{}, 100, kTabPadding},
      {{-5, 10}, 20, 5},  // a width below none counts as none
  };
  for (const auto& c : cases) EXPECT_EQ(TabPadding(c.captions, c.bar), c.padding) << c.bar;
}

TEST(RivalsPages, ControlsStandInsideThePageWithoutOverlapping) {
  const Box area{2, 3, 369, 279};
  const auto inside = [&](const Box& box) {
    return box.left >= area.left && box.top >= area.top && box.width >= 0 && box.height >= 0 &&
           box.left + box.width <= area.left + area.width && box.top + box.height <= area.top + area.height;
  };
  const TechnologiesLayout trading = LayOutTechnologiesPage(area, 14, true, true);
  for (const Box& box : {trading.notice, trading.grid, trading.partner, trading.buyTitle, trading.sellTitle,
                         trading.canBuy, trading.canSell}) {
    EXPECT_TRUE(inside(box)) << box.left << "," << box.top << " " << box.width << "x" << box.height;
  }
  EXPECT_EQ(trading.notice.height, 14);
  EXPECT_LE(trading.notice.top + trading.notice.height, trading.grid.top);
  EXPECT_LE(trading.grid.top + trading.grid.height, trading.partner.top);
  EXPECT_LE(trading.partner.top + trading.partner.height, trading.buyTitle.top);
  EXPECT_LE(trading.buyTitle.top + trading.buyTitle.height, trading.canBuy.top);
  EXPECT_LE(trading.canBuy.left + trading.canBuy.width, trading.canSell.left);
  EXPECT_EQ(trading.canBuy.top, trading.canSell.top);
  EXPECT_GT(trading.grid.height, trading.canBuy.height);

  const TechnologiesLayout gridOnly = LayOutTechnologiesPage(area, 14, false, false);
  EXPECT_EQ(gridOnly.grid, area);
  EXPECT_EQ(gridOnly.notice.height, 0);
  EXPECT_EQ(LayOutRivalsPage(area, 14, false).table, area);
  const RivalsLayout rivals = LayOutRivalsPage(area, 14, true);
  EXPECT_EQ(rivals.table.top, rivals.notice.top + 14 + 4);

  // A page too small for them all: nothing of negative size, nothing outside.
  const Box tiny{0, 0, 10, 12};
  const TechnologiesLayout squeezed = LayOutTechnologiesPage(tiny, 14, true, true);
  for (const Box& box : {squeezed.notice, squeezed.grid, squeezed.partner, squeezed.canBuy, squeezed.canSell}) {
    EXPECT_GE(box.height, 0);
    EXPECT_GE(box.width, 0);
    EXPECT_LE(box.top + box.height, 12);
  }
}

}  // namespace
}  // namespace mirevane
