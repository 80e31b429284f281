#include "ui/rivals_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "viewer/rivals_pages.h"

namespace mirevane {
namespace {

const QColor kOutOfGame(128, 128, 128);

QString Utf8(const Text& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QTableWidget* MakeTable(QWidget* parent, const char* name) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QLatin1String(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->setWordWrap(false);
  return table;
}

// Puts the cells of `rows` (in that order) into `table`, marking each row.
void FillTable(QTableWidget* table, const PageTable& data, const std::vector<std::size_t>& rows) {
  table->clear();
  table->setColumnCount(static_cast<int>(data.columns.size()));
  table->setRowCount(static_cast<int>(rows.size()));
  QStringList headings;
  for (const TableColumnHead& column : data.columns) headings << Utf8(column.title);
  table->setHorizontalHeaderLabels(headings);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Text>& cells = data.cells[rows[r]];
    const RowMark mark = data.marks[rows[r]];
    for (std::size_t c = 0; c < cells.size() && c < data.columns.size(); ++c) {
      auto* item = new QTableWidgetItem(Utf8(cells[c]));
      item->setTextAlignment((data.columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      QFont font = table->font();
      font.setBold(mark == RowMark::Human);
      font.setItalic(mark == RowMark::Out);
      item->setFont(font);
      if (mark == RowMark::Out) item->setForeground(kOutOfGame);
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table->resizeColumnsToContents();
}

std::vector<std::size_t> InOrder(std::size_t count) {
  std::vector<std::size_t> rows(count);
  for (std::size_t i = 0; i < count; ++i) rows[i] = i;
  return rows;
}

}  // namespace

RivalsPage::RivalsPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("RivalsNotice"));
  notice_->setWordWrap(true);
  notice_->hide();
  table_ = MakeTable(this, "RivalsTable");
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
  layout->addWidget(notice_);
  layout->addWidget(table_, 1);
}

void RivalsPage::Show(const RivalsData& rivals) {
  data_ = rivals;
  Fill();
}

void RivalsPage::SortBy(int column) {
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  Fill();
}

void RivalsPage::Fill() {
  const RivalsPageData page = MakeRivalsPage(data_);
  notice_->setText(Utf8(page.notice));
  notice_->setVisible(!page.notice.empty());
  table_->setVisible(!page.table.columns.empty());
  FillTable(table_, page.table, RivalsRowOrder(data_, sortColumn_, ascending_));
  QHeaderView* header = table_->horizontalHeader();
  header->setSortIndicatorShown(sortColumn_ >= 0);
  if (sortColumn_ >= 0) header->setSortIndicator(sortColumn_, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

TechnologiesPage::TechnologiesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("TechnologiesNotice"));
  notice_->setWordWrap(true);
  notice_->hide();
  grid_ = MakeTable(this, "TechnologiesGrid");
  partner_ = new QComboBox(this);
  partner_->setObjectName(QStringLiteral("TradePartner"));
  connect(partner_, &QComboBox::activated, this, &TechnologiesPage::ChoosePartner);
  buyTitle_ = new QLabel(this);
  canBuy_ = new QListWidget(this);
  canBuy_->setObjectName(QStringLiteral("CanBuy"));
  sellTitle_ = new QLabel(this);
  canSell_ = new QListWidget(this);
  canSell_->setObjectName(QStringLiteral("CanSell"));
  layout->addWidget(notice_, 0, 0, 1, 2);
  layout->addWidget(grid_, 1, 0, 1, 2);
  layout->addWidget(partner_, 2, 0, 1, 2);
  layout->addWidget(buyTitle_, 3, 0);
  layout->addWidget(sellTitle_, 3, 1);
  layout->addWidget(canBuy_, 4, 0);
  layout->addWidget(canSell_, 4, 1);
  layout->setRowStretch(1, 3);
  layout->setRowStretch(4, 2);
}

void TechnologiesPage::Show(const RivalsData& rivals) {
  data_ = rivals;
  const TechnologiesPageData page = MakeTechnologiesPage(data_);
  notice_->setText(Utf8(page.notice));
  notice_->setVisible(!page.notice.empty());
  grid_->setVisible(!page.grid.columns.empty());
  FillTable(grid_, page.grid, InOrder(page.grid.cells.size()));
  // The human player's column, as on the Rivals page, in bold.
  for (int c = 2; c < grid_->columnCount(); ++c) {
    const bool human = data_.humanSlot && page.grid.columns.size() > static_cast<std::size_t>(c) &&
                       data_.Alive()[static_cast<std::size_t>(c - 2)]->slot == *data_.humanSlot;
    if (QTableWidgetItem* head = grid_->horizontalHeaderItem(c); head && human) {
      QFont font = head->font();
      font.setBold(true);
      head->setFont(font);
    }
  }
  partnerSlots_ = page.partnerSlots;
  {
    const QSignalBlocker blocker(partner_);
    partner_->clear();
    for (const Text& name : page.partners) partner_->addItem(Utf8(name));
    const std::optional<int> position = PartnerPosition(partnerSlots_, chosenSlot_);
    partner_->setCurrentIndex(position.value_or(-1));
  }
  const bool trading = !partnerSlots_.empty() && data_.humanSlot.has_value();
  for (QWidget* widget : std::initializer_list<QWidget*>{partner_, buyTitle_, canBuy_, sellTitle_, canSell_}) {
    widget->setVisible(trading);
  }
  ShowTrade();
}

void TechnologiesPage::ChoosePartner(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= partnerSlots_.size()) return;
  chosenSlot_ = partnerSlots_[static_cast<std::size_t>(index)];
  partner_->setCurrentIndex(index);
  ShowTrade();
}

void TechnologiesPage::ShowTrade() {
  canBuy_->clear();
  canSell_->clear();
  buyTitle_->clear();
  sellTitle_->clear();
  const int index = partner_->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= partnerSlots_.size()) return;
  const TradeLists lists = TradeWith(data_, partnerSlots_[static_cast<std::size_t>(index)]);
  buyTitle_->setText(Utf8(lists.buyTitle));
  sellTitle_->setText(Utf8(lists.sellTitle));
  for (const Text& name : lists.canBuy) canBuy_->addItem(Utf8(name));
  for (const Text& name : lists.canSell) canSell_->addItem(Utf8(name));
}

}  // namespace mirevane
