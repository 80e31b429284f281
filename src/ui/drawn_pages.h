// The pages that draw their own, one for each kind of picture beyond lines:
// the face's control for that kind, and how it shows the view model.
#pragma once

#include <QWidget>
#include <functional>

#include "viewer/page_registry.h"

namespace mirevane {

struct DrawnPage {
  QWidget* widget = nullptr;
  // Shows the view model; `loaded`: a game was loaded since the last call.
  std::function<void(const ViewModel& view, bool loaded)> show;
};

// The control for a page of `kind` (not Lines), made in `parent`.
DrawnPage MakeDrawnPage(PageKind kind, QWidget* parent);

}  // namespace mirevane
