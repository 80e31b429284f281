// What the Rivals and Technologies pages of both windows show, made from the
// view model's RivalsData: the table's cells, the order of its rows for a
// sort column, the notice above it, the technology grid and the trade lists
// of a chosen rival. Every text is UTF-8; the windows only draw.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/text.h"
#include "reports/rivals.h"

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

}  // namespace mirevane
