// The History, Map and Diplomacy pages: one page for any picture the viewer
// lays out and draws (viewer/picture_pages.h, viewer/drawing.h). Above the
// picture the page's choice when it has one, under it the line that tells
// what the pointer is over, below that the page's list of lines when it has
// one. The page forwards its events to the page's state and paints the
// drawing as it stands.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "viewer/picture_pages.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace mirevane {

class DrawingView;

class PicturePage : public QWidget {
 public:
  explicit PicturePage(std::unique_ptr<PicturePageState> state, QWidget* parent = nullptr);

  // Shows the open game.
  void Show(const PageSource& source) { Refresh(state_->Show(source)); }
  // After the state was shown the open game's entries: when they `changed`,
  // the choice is filled anew and the picture laid out and drawn anew.
  void Refresh(bool changed);

  PicturePageState& State() { return *state_; }
  const PicturePageState& State() const { return *state_; }
  // The choice above the picture, the picture, the list below; none for a
  // part the page lacks.
  QComboBox* Selector() const { return selector_; }
  QWidget* Picture() const;
  QListWidget* LinesBox() const { return box_; }
  // The line under the picture: what lies under the pointer, or the hint.
  QString PointerText() const;
  QStringList LinesBelow() const;
  // A click of the pointer at `point` of the picture, as the user makes it.
  void ClickAt(QPoint point);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillChoices();
  void Chosen(int index);
  void Relayout();
  void PointerAt(QPoint point);
  void ShowLinesBelow();

  std::unique_ptr<PicturePageState> state_;
  QComboBox* selector_ = nullptr;
  DrawingView* view_ = nullptr;
  QLabel* pointerLine_ = nullptr;
  QListWidget* box_ = nullptr;
};

}  // namespace mirevane
