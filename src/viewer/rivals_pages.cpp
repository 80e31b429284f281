/*
 * Turns RivalsData into page contents, and an area into the boxes the pages are drawn in. Free
 * functions build cells, row orders and trade lists from the data alone. The two state classes
 * copy the data in Show, rebuild their page from that copy, and keep the user's sort or chosen
 * slot from one Show to the next. Sorting moves no cells: it yields positions into them, so cells
 * and marks stay in the order of the civilizations. An index given to Choose is looked up in the
 * page of the latest Show.
 */
#include "viewer/rivals_pages.h"

#include <algorithm>
#include <numeric>

namespace mirevane {
namespace {

const RivalEntry* Human(const RivalsData& data) { return HumanEntry(data); }

}  // namespace

RivalsPageData MakeRivalsPage(const RivalsData& data) {
  RivalsPageData page;
  if (!data.recorded) {
    page.notice = Text(kNotRecorded);
    return page;
  }
  for (const ColumnHead& head : kRivalColumns) page.table.columns.push_back({Text(head.title), head.numeric});
  for (const RivalEntry& entry : data.civilizations) {
    const auto cells = RivalCells(entry);
    page.table.cells.emplace_back(cells.begin(), cells.end());
    // Human is tested first, so the human player's row keeps that mark even when no longer alive.
    page.table.marks.push_back(entry.human ? RowMark::Human : entry.alive ? RowMark::Normal : RowMark::Out);
  }
  return page;
}

std::vector<std::size_t> RivalsRowOrder(const RivalsData& data, int column, bool ascending) {
  std::vector<std::size_t> order(data.civilizations.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (column < 0 || column >= kRivalColumnCount) return order;
  const auto by = static_cast<RivalColumn>(column);
  // Descending flips the comparison instead of reversing the result, so ties keep the data's order
  // both ways: values 5, 7, 5 give rows 0, 2, 1 ascending and 1, 0, 2 descending.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = CompareRivals(data.civilizations[a], data.civilizations[b], by);
    return ascending ? c < 0 : c > 0;
  });
  return order;
}

TechnologiesPageData MakeTechnologiesPage(const RivalsData& data) {
  TechnologiesPageData page;
  if (!data.recorded) {
    page.notice = Text(kNotRecorded);
    return page;
  }
  if (!data.technologiesRead) {
    page.notice = Text(kNoTechBitmaps);
    return page;
  }
  TechnologyGrid grid = MakeTechnologyGrid(data);
  for (Text& title : grid.columns) page.grid.columns.push_back({std::move(title), false});
  page.grid.cells = std::move(grid.rows);
  page.grid.marks.assign(page.grid.cells.size(), RowMark::Normal);
  page.humanColumn = grid.humanColumn;
  // Names and slots are pushed in pairs, because a selector position indexes both lists.
  for (const RivalEntry* civ : data.Alive()) {
    if (data.humanSlot && civ->slot == *data.humanSlot) continue;
    page.partners.push_back(civ->civilization);
    page.partnerSlots.push_back(civ->slot);
  }
  // Unlike the notices above, this one accompanies a filled grid.
  if (!Human(data)) page.notice = Text(kNoHumanPlayer);
  return page;
}

TradeLists TradeWith(const RivalsData& data, std::int32_t slot) {
  TradeLists lists;
  const RivalEntry* human = Human(data);
  const auto partner = std::find_if(data.civilizations.begin(), data.civilizations.end(),
                                    [&](const RivalEntry& e) { return e.slot == slot; });
  if (!human || partner == data.civilizations.end()) return lists;
  lists.buyTitle = human->civilization + " could buy from " + partner->civilization;
  lists.sellTitle = human->civilization + " could sell to " + partner->civilization;
  lists.canBuy = TechnologyNames(data, partner->canBuy);
  lists.canSell = TechnologyNames(data, partner->canSell);
  return lists;
}

std::optional<int> PartnerPosition(const std::vector<std::int32_t>& partnerSlots, std::optional<std::int32_t> slot) {
  if (partnerSlots.empty()) return std::nullopt;
  if (slot) {
    const auto found = std::find(partnerSlots.begin(), partnerSlots.end(), *slot);
    if (found != partnerSlots.end()) return static_cast<int>(found - partnerSlots.begin());
  }
  return 0;
}

void RivalsPageState::Show(const RivalsData& data) {
  data_ = data;
  page_ = MakeRivalsPage(data_);
  rows_ = RivalsRowOrder(data_, sortColumn_, ascending_);
}

void RivalsPageState::SortBy(int column) {
  if (column < 0 || column >= kRivalColumnCount) return;
  // Must run before sortColumn_ is overwritten, since it compares with the previous column.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  rows_ = RivalsRowOrder(data_, sortColumn_, ascending_);
}

void TechnologiesPageState::Show(const RivalsData& data) {
  data_ = data;
  page_ = MakeTechnologiesPage(data_);
  rows_.resize(page_.grid.cells.size());
  std::iota(rows_.begin(), rows_.end(), std::size_t{0});
}

bool TechnologiesPageState::Choose(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= page_.partnerSlots.size()) return false;
  // The slot is kept, not the index, because positions shift between games: with slots 2, 5, 7,
  // index 1 stores 5, which a later list of 5, 7 finds at position 0.
  chosenSlot_ = page_.partnerSlots[static_cast<std::size_t>(index)];
  return true;
}

TradeLists TechnologiesPageState::Trade() const {
  const std::optional<int> chosen = Chosen();
  if (!chosen || !Trading()) return {};
  return TradeWith(data_, page_.partnerSlots[static_cast<std::size_t>(*chosen)]);
}

namespace {

constexpr int kGap = 4;
// The grid takes this share of the room the notice and the selector leave;
// the trade lists the rest.
constexpr int kGridPercent = 60;

// `box` cut to the `height` at its top; `box` keeps what lies below it and the gap.
Box TakeTop(Box& box, int height) {
  const int taken = std::clamp(height, 0, box.height);
  const Box top{box.left, box.top, box.width, taken};
  // The gap is dropped as far as the box runs out: 8 taken from a height of 10 uses all 10, not
  // 12, so the remaining height never turns negative.
  const int used = std::min(box.height, taken + kGap);
  box.top += used;
  box.height -= used;
  return top;
}

}  // namespace

RivalsLayout LayOutRivalsPage(const Box& area, int lineHeight, bool notice) {
  Box rest = area;
  RivalsLayout layout;
  if (notice) layout.notice = TakeTop(rest, lineHeight);
  layout.table = rest;
  return layout;
}

TechnologiesLayout LayOutTechnologiesPage(const Box& area, int lineHeight, bool notice, bool trading) {
  Box rest = area;
  TechnologiesLayout layout;
  if (notice) layout.notice = TakeTop(rest, lineHeight);
  if (!trading) {
    layout.grid = rest;
    return layout;
  }
  const int selectorHeight = lineHeight + 2 * kGap;
  // Room for the selector and the titles is set aside before the split: 400 high with lines of 16
  // leaves 352, of which the grid gets 211.
  const int lists = std::max(0, rest.height - selectorHeight - lineHeight - 2 * kGap);
  layout.grid = TakeTop(rest, lists * kGridPercent / 100);
  layout.partner = TakeTop(rest, selectorHeight);
  layout.partner.width = std::min(layout.partner.width, kSelectorBox.width);
  const int half = std::max(0, (rest.width - kGap) / 2);
  Box left{rest.left, rest.top, half, rest.height};
  // Anchored to the right edge, so an odd pixel widens the middle gap: a width of 401 gives halves
  // of 198 with 5 between.
  Box right{rest.left + rest.width - half, rest.top, half, rest.height};
  layout.buyTitle = TakeTop(left, lineHeight);
  layout.sellTitle = TakeTop(right, lineHeight);
  layout.canBuy = left;
  layout.canSell = right;
  return layout;
}

}  // namespace mirevane
