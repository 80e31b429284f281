// The pages that draw their own, one for each kind of picture beyond lines:
// the face's control for that kind, and how it shows the view model.
#pragma once

#include <QWidget>
#include <functional>

#include "viewer/page_registry.h"

namespace mirevane {

struct DrawnPage {
  QWidget* widget = nullptr;
  // Shows the open game; `loaded`: a game was loaded since the last call.
  // A page asks for entries made when first asked for only here, when it
  // has been shown.
  std::function<void(const PageSource& source, bool loaded)> show;
};

// The control for a page of `kind` (not Lines), made in `parent`.
DrawnPage MakeDrawnPage(PageKind kind, QWidget* parent);

}  // namespace mirevane
