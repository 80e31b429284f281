// The Diplomacy page: the matrix of how every two civilizations stand
// (viewer/diplomacy_matrix.h), a line that tells the pair under the pointer,
// a cell chosen with a click, and below them the lines of the chosen pair, or
// the facts a player acts on while no pair is chosen. It forwards its events
// to the page's state (viewer/picture_pages.h) and paints the picture as it
// stands.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "reports/diplomacy.h"
#include "viewer/diplomacy_matrix.h"
#include "viewer/picture_pages.h"

class QLabel;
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
  std::optional<std::array<std::int32_t, 2>> ChosenSlots() const { return state_.Chosen(); }
  QStringList SideLines() const;
  QListWidget* SideBox() const { return box_; }
  QWidget* MatrixView() const;
  // The line under the matrix: the pair under the pointer, or a hint.
  QString PointerText() const;
  // A click of the pointer at `point` of the matrix, as the user makes it.
  void ClickAt(QPoint point);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PointerAt(QPoint point);
  void ShowSideLines();

  DiplomacyPageState state_;
  DiplomacyMatrixView* view_ = nullptr;
  QLabel* pointerLine_ = nullptr;
  QListWidget* box_ = nullptr;
};

}  // namespace mirevane
