// What the Rivals and Technologies pages of both windows show, made from the
// view model's RivalsData: the table's cells, the order of its rows for a
// sort column, the notice above it, the technology grid and the trade lists
// of a chosen rival; and what a window keeps of each page while the game is
// followed (the sort, the chosen rival). Every text is UTF-8; the windows
// only draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"
#include "reports/rivals.h"
#include "viewer/layout.h"

namespace mirevane {

struct TableColumnHead {
  Text title;
  bool numeric = false;  // right-aligned
};

// How a row is drawn.
enum class RowMark { Normal, Human, Out };

struct PageTable {
  std::vector<TableColumnHead> columns;
  std::vector<std::vector<Text>> cells;  // one row per entry, in the data's order
  std::vector<RowMark> marks;            // one per row
};

// The Rivals page: a notice line (empty when there is nothing to say) and
// one row per civilization in slot order.
struct RivalsPageData {
  Text notice;
  PageTable table;
};
RivalsPageData MakeRivalsPage(const RivalsData& data);

// The rows of the Rivals table sorted by `column` (0 to kRivalColumnCount-1),
// ascending or not: positions into RivalsData::civilizations. A column outside
// them keeps slot order.
std::vector<std::size_t> RivalsRowOrder(const RivalsData& data, int column, bool ascending);

// The Technologies page: the notice, the grid (technology, era, then one
// column per civilization still in the game, "x" where it knows the
// technology; rows grouped by era), and the rivals one can trade with.
struct TechnologiesPageData {
  Text notice;
  PageTable grid;
  std::optional<std::size_t> humanColumn;  // the grid's column of the human player
  std::vector<Text> partners;              // selector items: civilizations in the game but the human player
  std::vector<std::int32_t> partnerSlots;  // their player slots
};
TechnologiesPageData MakeTechnologiesPage(const RivalsData& data);

// What the human player could buy from and sell to the rival at `slot`,
// with the titles of both lists.
struct TradeLists {
  Text buyTitle;
  std::vector<Text> canBuy;
  Text sellTitle;
  std::vector<Text> canSell;
};
TradeLists TradeWith(const RivalsData& data, std::int32_t slot);

// The position of `slot` among `partnerSlots`, for keeping the choice when
// the game is followed; 0 when it is not there (and none for an empty list).
std::optional<int> PartnerPosition(const std::vector<std::int32_t>& partnerSlots, std::optional<std::int32_t> slot);

// The Rivals page as a window holds it: the open game's page and the sort
// the user chose, which lasts from one game to the next.
class RivalsPageState {
 public:
  void Show(const RivalsData& data);
  // A click on a column's header: sorts by it, ascending; a second click on
  // the same column the other way round.
  void SortBy(int column);

  int SortColumn() const { return sortColumn_; }  // -1: slot order
  bool Ascending() const { return ascending_; }
  const RivalsPageData& Page() const { return page_; }
  // The rows in the order shown: positions into Page().table.cells.
  const std::vector<std::size_t>& Rows() const { return rows_; }

 private:
  RivalsData data_;
  RivalsPageData page_ = MakeRivalsPage(RivalsData{});
  std::vector<std::size_t> rows_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// The Technologies page as a window holds it: the open game's page and the
// rival chosen in its selector, which stays chosen in the next game while
// it is still a partner there.
class TechnologiesPageState {
 public:
  void Show(const RivalsData& data);
  // The user's pick in the selector; false when `index` names no partner.
  bool Choose(int index);

  const TechnologiesPageData& Page() const { return page_; }
  // The grid's rows in the order shown: all of them, in the page's order.
  const std::vector<std::size_t>& Rows() const { return rows_; }
  // The selector's position; none when there is no partner.
  std::optional<int> Chosen() const { return PartnerPosition(page_.partnerSlots, chosenSlot_); }
  // Whether the selector and the trade lists are shown.
  bool Trading() const { return !page_.partnerSlots.empty() && data_.humanSlot.has_value(); }
  // The trade lists of the chosen rival (empty when none is chosen).
  TradeLists Trade() const;

 private:
  RivalsData data_;
  TechnologiesPageData page_ = MakeTechnologiesPage(RivalsData{});
  std::vector<std::size_t> rows_;
  std::optional<std::int32_t> chosenSlot_;
};

// Where the Technologies page's controls stand in `area` (the page's own
// coordinates) for text lines `lineHeight` high: the notice line when there
// is one, the grid, and when trading the selector, the titles of both trade
// lists and the lists side by side.
struct TechnologiesLayout {
  Box notice;
  Box grid;
  Box partner;
  Box buyTitle;
  Box sellTitle;
  Box canBuy;
  Box canSell;
};
TechnologiesLayout LayOutTechnologiesPage(const Box& area, int lineHeight, bool notice, bool trading);
// The Rivals page: the notice line when there is one, the table below it.
struct RivalsLayout {
  Box notice;
  Box table;
};
RivalsLayout LayOutRivalsPage(const Box& area, int lineHeight, bool notice);

}  // namespace mirevane
