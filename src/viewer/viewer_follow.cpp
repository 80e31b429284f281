// Opening the autosaves of a game being followed.
#include <algorithm>

#include "viewer/viewer.h"

namespace mirevane {
namespace {

// The name chosen in a selector; empty when none is.
Text ChosenName(const Selector& selector) {
  if (selector.selected < 0 || static_cast<std::size_t>(selector.selected) >= selector.items.size()) return {};
  return selector.items[static_cast<std::size_t>(selector.selected)];
}

// The first entry of that name; -1 when there is none.
int PositionOf(const Selector& selector, const Text& name) {
  if (name.empty()) return -1;
  const auto found = std::find(selector.items.begin(), selector.items.end(), name);
  return found == selector.items.end() ? -1 : static_cast<int>(found - selector.items.begin());
}

}  // namespace

Outcome Viewer::OpenFollowedSave(const Text& path, std::string_view shownPage) {
  const Text city = ChosenName(view_.citySelector);
  const Text civ = ChosenName(view_.civSelector);
  const int loadsBefore = view_.loads;
  const Outcome outcome = OpenSave(path);
  if (view_.loads == loadsBefore) return outcome;  // not opened: nothing to keep
  view_.activePage = shownPage;
  if (outcome.kind != OutcomeKind::Done) return outcome;
  // The first entries are shown already; only another name needs a pick.
  if (const int position = PositionOf(view_.citySelector, city); position > 0) {
    if (Outcome picked = SelectCity(position); picked.kind != OutcomeKind::Done) return picked;
  }
  if (const int position = PositionOf(view_.civSelector, civ); position > 0) return SelectCivilization(position);
  return outcome;
}

}  // namespace mirevane
