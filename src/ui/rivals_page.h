// The Rivals and Technologies pages of the Qt window. Each shows the view
// model's RivalsData through the page data of viewer/rivals_pages.h and
// keeps what the user chose on it (the sort of the Rivals table, the rival of
// the Technologies page) when a followed game shows anew.
#pragma once

#include <QWidget>
#include <optional>

#include "reports/rivals.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace mirevane {

// One row per civilization; a click on a column's header sorts by it, a
// second click the other way round. The human player's row is bold, a
// civilization out of the game grey and italic.
class RivalsPage : public QWidget {
 public:
  explicit RivalsPage(QWidget* parent = nullptr);
  void Show(const RivalsData& rivals);

  // The sort: a column (-1: slot order) and its direction.
  int SortColumn() const { return sortColumn_; }
  bool Ascending() const { return ascending_; }
  void SortBy(int column);

 private:
  void Fill();

  RivalsData data_;
  int sortColumn_ = -1;
  bool ascending_ = true;
  QLabel* notice_ = nullptr;
  QTableWidget* table_ = nullptr;
};

// The technologies against the civilizations still in the game, and what the
// human player could trade with the rival chosen in the selector.
class TechnologiesPage : public QWidget {
 public:
  explicit TechnologiesPage(QWidget* parent = nullptr);
  void Show(const RivalsData& rivals);
  void ChoosePartner(int index);

 private:
  void ShowTrade();

  RivalsData data_;
  std::vector<std::int32_t> partnerSlots_;
  std::optional<std::int32_t> chosenSlot_;
  QLabel* notice_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QComboBox* partner_ = nullptr;
  QLabel* buyTitle_ = nullptr;
  QListWidget* canBuy_ = nullptr;
  QLabel* sellTitle_ = nullptr;
  QListWidget* canSell_ = nullptr;
};

}  // namespace mirevane
