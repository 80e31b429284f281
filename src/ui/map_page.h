// The Map page: the world as the viewer pictures it (viewer/map_picture.h),
// a choice of whose knowledge of it to show, and a line that names the city
// under the pointer. It forwards its events to the page's state
// (viewer/picture_pages.h) and paints the picture as it stands.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "reports/world_map.h"
#include "viewer/map_picture.h"
#include "viewer/picture_pages.h"

class QComboBox;
class QLabel;

namespace mirevane {

class MapView;

class MapPage : public QWidget {
 public:
  explicit MapPage(QWidget* parent = nullptr);

  // Shows the map of the open game. A game's new entries bring the choices
  // of view anew, the first one chosen; the same entries keep the choice.
  void Show(std::shared_ptr<const MapEntries> entries);

  const MapPicture& Picture() const;
  QComboBox* ViewSelector() const { return choice_; }
  // The player slot whose view is shown; kSeenByEverybody: all of it.
  int SeenBy() const;
  // The line under the map: the city under the pointer, or a hint.
  QString PointerText() const;

 private:
  void FillChoices();
  void ViewChosen(int index);
  void PointerAt(QPoint point);

  QComboBox* choice_ = nullptr;
  MapView* view_ = nullptr;
  QLabel* pointerLine_ = nullptr;
  MapPageState state_;
};

}  // namespace mirevane
