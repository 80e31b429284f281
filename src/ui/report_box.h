// The box a page's report lines stand in, alike on every page that lists
// lines (the pages of lines, the Diplomacy page's lines beside the matrix).
#pragma once

#include <string_view>

#include "core/text.h"
#include "viewer/view_model.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace mirevane {

// A list of lines in the reports' fixed-pitch font on the tooltip colour,
// one line selectable, a long line cut at the right edge rather than
// scrolled to; its component name is `name`.
QListWidget* MakeReportBox(std::string_view name, QWidget* page);
void ShowLines(QListWidget* box, const Lines& lines);
// The program sets the items and the selection with the box's signals held
// back, so that nothing counts as the user's pick.
void ShowSelector(QComboBox* selector, const Selector& model, bool refill);

}  // namespace mirevane
