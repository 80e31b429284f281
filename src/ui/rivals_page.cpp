/*
 * Shows the rivals table and the technologies grid with its trade lists. Each page keeps a state
 * that holds the data, the row order and the choices; the page copies these into its widgets and
 * passes clicks back to the state. No Qt layout is used: the places of the widgets are computed
 * from the page's size, the font height and which parts are shown. Both pages therefore call their
 * own resize handler after new content, as a notice may have come or gone.
 */
#include "ui/rivals_page.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>

#include "ui/qt_prompts.h"

namespace mirevane {
namespace {

const QColor kOutOfGame(128, 128, 128);

QRect Rect(const Box& box) { return {box.left, box.top, box.width, box.height}; }

QTableWidget* MakeTable(QWidget* parent, const char* name) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QLatin1String(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->setVisible(false);
  // Rows are four pixels higher than the font: a font 15 high gives rows of 19.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->setWordWrap(false);
  return table;
}

QLabel* MakeNotice(QWidget* parent, const char* name) {
  auto* notice = new QLabel(parent);
  notice->setObjectName(QLatin1String(name));
  notice->hide();
  return notice;
}

// An empty notice hides its label, and the page's layout is told of it separately.
void ShowNotice(QLabel* label, const Text& notice) {
  label->setText(Utf8Text(notice));
  label->setVisible(!notice.empty());
}

// Puts the cells of `rows` (in that order) into `table`, marking each row.
void FillTable(QTableWidget* table, const PageTable& data, const std::vector<std::size_t>& rows) {
  // Clearing drops the cells and headings but keeps the table's size, so both counts are set anew
  // below.
  table->clear();
  table->setVisible(!data.columns.empty());
  table->setColumnCount(static_cast<int>(data.columns.size()));
  table->setRowCount(static_cast<int>(rows.size()));
  QStringList headings;
  for (const TableColumnHead& column : data.columns) headings << Utf8Text(column.title);
  table->setHorizontalHeaderLabels(headings);
  // Here r is the row on screen and rows[r] the row in the data: with rows {2, 0}, data row 2
  // stands first. Each index must be valid for both the cells and the marks.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Text>& cells = data.cells[rows[r]];
    const RowMark mark = data.marks[rows[r]];
    QFont font = table->font();
    font.setBold(mark == RowMark::Human);
    font.setItalic(mark == RowMark::Out);
    // Stops at the shorter of the row and the headings, so a short row leaves its last cells
    // empty.
    for (std::size_t c = 0; c < cells.size() && c < data.columns.size(); ++c) {
      auto* item = new QTableWidgetItem(Utf8Text(cells[c]));
      item->setTextAlignment((data.columns[c].numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      item->setFont(font);
      if (mark == RowMark::Out) item->setForeground(kOutOfGame);
      // The table takes ownership of the item.
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // Comes last, since the widths are measured from the cells and their fonts.
  table->resizeColumnsToContents();
}

}  // namespace

RivalsPage::RivalsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RivalsPage"));
  notice_ = MakeNotice(this, "RivalsNotice");
  table_ = MakeTable(this, "RivalsTable");
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsClickable(true);
  // The state alone decides the column and direction of the order. The table's own sorting stays
  // off, so its rows keep the order they are filled in.
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    state_.SortBy(column);
    Fill();
  });
  Fill();
}

void RivalsPage::Fill() {
  ShowNotice(notice_, state_.Page().notice);
  FillTable(table_, state_.Page().table, state_.Rows());
  QHeaderView* header = table_->horizontalHeader();
  // A negative sort column means that no column orders the rows, and the arrow is hidden.
  header->setSortIndicatorShown(state_.SortColumn() >= 0);
  header->setSortIndicator(state_.SortColumn(), state_.Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  // The handler never reads its event, so null will do.
  resizeEvent(nullptr);
}

void RivalsPage::resizeEvent(QResizeEvent*) {
  const RivalsLayout layout =
      LayOutRivalsPage(Box{0, 0, width(), height()}, fontMetrics().height(), !state_.Page().notice.empty());
  notice_->setGeometry(Rect(layout.notice));
  table_->setGeometry(Rect(layout.table));
}

TechnologiesPage::TechnologiesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TechnologiesPage"));
  notice_ = MakeNotice(this, "TechnologiesNotice");
  grid_ = MakeTable(this, "TechnologiesGrid");
  partner_ = new QComboBox(this);
  partner_->setObjectName(QStringLiteral("TradePartner"));
  // This signal comes only when the user picks an entry, not when the program sets the index.
  connect(partner_, &QComboBox::activated, this, &TechnologiesPage::ChoosePartner);
  buyTitle_ = new QLabel(this);
  canBuy_ = new QListWidget(this);
  canBuy_->setObjectName(QStringLiteral("CanBuy"));
  sellTitle_ = new QLabel(this);
  canSell_ = new QListWidget(this);
  canSell_->setObjectName(QStringLiteral("CanSell"));
  // Starts with empty data once all widgets exist, so every part has its text, visibility and
  // place before a game is shown.
  Show(RivalsData{});
}

void TechnologiesPage::Show(const RivalsData& rivals) {
  state_.Show(rivals);
  const TechnologiesPageData& page = state_.Page();
  ShowNotice(notice_, page.notice);
  FillTable(grid_, page.grid, state_.Rows());
  // The heading's item exists only after the grid is filled, and the column must be one of the
  // grid's.
  if (page.humanColumn) {
    QTableWidgetItem* head = grid_->horizontalHeaderItem(static_cast<int>(*page.humanColumn));
    QFont font = head->font();
    font.setBold(true);
    head->setFont(font);
  }
  {
    // An empty drop-down list selects the first name added to it by itself. Signals are held back
    // meanwhile, and the trade step below sets the partner the state has chosen.
    const QSignalBlocker blocker(partner_);
    partner_->clear();
    for (const Text& name : page.partners) partner_->addItem(Utf8Text(name));
  }
  for (QWidget* widget : std::initializer_list<QWidget*>{partner_, buyTitle_, canBuy_, sellTitle_, canSell_}) {
    widget->setVisible(state_.Trading());
  }
  // Must follow the refill of the partners, or the chosen index would point into the old list.
  ShowTrade();
  resizeEvent(nullptr);
}

// When the state turns the choice down, the lists stay as they are.
void TechnologiesPage::ChoosePartner(int index) {
  if (state_.Choose(index)) ShowTrade();
}

void TechnologiesPage::ShowTrade() {
  {
    const QSignalBlocker blocker(partner_);
    // Without a chosen partner the index is -1, which leaves the list with nothing selected.
    partner_->setCurrentIndex(state_.Chosen().value_or(-1));
  }
  const TradeLists lists = state_.Trade();
  buyTitle_->setText(Utf8Text(lists.buyTitle));
  sellTitle_->setText(Utf8Text(lists.sellTitle));
  canBuy_->clear();
  canSell_->clear();
  for (const Text& name : lists.canBuy) canBuy_->addItem(Utf8Text(name));
  for (const Text& name : lists.canSell) canSell_->addItem(Utf8Text(name));
}

void TechnologiesPage::resizeEvent(QResizeEvent*) {
  // The notice and the trading parts both change how the page is divided, so showing new rivals
  // has to run this again even at the same size.
  const TechnologiesLayout layout = LayOutTechnologiesPage(Box{0, 0, width(), height()}, fontMetrics().height(),
                                                           !state_.Page().notice.empty(), state_.Trading());
  notice_->setGeometry(Rect(layout.notice));
  grid_->setGeometry(Rect(layout.grid));
  partner_->setGeometry(Rect(layout.partner));
  buyTitle_->setGeometry(Rect(layout.buyTitle));
  sellTitle_->setGeometry(Rect(layout.sellTitle));
  canBuy_->setGeometry(Rect(layout.canBuy));
  canSell_->setGeometry(Rect(layout.canSell));
}

}  // namespace mirevane
