// The Rivals and Technologies pages of the Qt window. Each draws the page the
// viewer keeps (viewer/rivals_pages.h: its data, the sort of the Rivals
// table, the rival chosen on the Technologies page) and forwards the user's
// clicks and picks to it.
#pragma once

#include <QWidget>

#include "viewer/rivals_pages.h"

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
  void Show(const RivalsData& rivals) {
    state_.Show(rivals);
    Fill();
  }
  const RivalsPageState& State() const { return state_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fill();

  RivalsPageState state_;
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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowTrade();

  TechnologiesPageState state_;
  QLabel* notice_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QComboBox* partner_ = nullptr;
  QLabel* buyTitle_ = nullptr;
  QListWidget* canBuy_ = nullptr;
  QLabel* sellTitle_ = nullptr;
  QListWidget* canSell_ = nullptr;
};

}  // namespace mirevane
