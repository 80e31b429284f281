// The viewer's geometry as Qt takes it: colours, rectangles and UTF-8 texts,
// for the pages that paint it.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "core/text.h"
#include "viewer/history_chart.h"

namespace mirevane {

inline QColor ColourOf(ChartColour colour) { return {colour.red, colour.green, colour.blue}; }
inline QString Shown(const Text& utf8) { return QString::fromStdString(utf8); }
inline QRect RectOf(const ChartRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

}  // namespace mirevane
