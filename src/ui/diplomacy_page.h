// The Diplomacy page: the matrix of how every two civilizations stand
// (viewer/diplomacy_matrix.h), a cell chosen with the pointer, and below it
// the lines of the chosen pair, or the facts a player acts on while no pair is
// chosen. It paints the picture as it stands and does no arithmetic of its
// own.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "reports/diplomacy.h"
#include "viewer/diplomacy_matrix.h"

class QListWidget;

namespace mirevane {

class DiplomacyMatrixView;

class DiplomacyPage : public QWidget {
 public:
  explicit DiplomacyPage(QWidget* parent = nullptr);

  // Shows the dealings of the open game. A game's new entries drop the pair
  // chosen; the same entries keep it.
  void Show(std::shared_ptr<const DiplomacyEntries> entries);

  const DiplomacyMatrixPicture& Picture() const;
  // The pair whose cell is chosen (the row's slot, the column's); none while
  // the facts are shown.
  std::optional<std::array<std::int32_t, 2>> ChosenSlots() const { return chosen_; }
  QStringList SideLines() const;
  QListWidget* SideBox() const { return box_; }
  QWidget* MatrixView() const;
  // A click of the pointer at `point` of the matrix, as the user makes it.
  void ClickAt(QPoint point);

 private:
  void PointerAt(QPoint point);
  void ShowSideLines();

  DiplomacyMatrixView* view_ = nullptr;
  QListWidget* box_ = nullptr;
  std::shared_ptr<const DiplomacyEntries> entries_;
  std::optional<std::array<std::int32_t, 2>> chosen_;
};

}  // namespace mirevane
