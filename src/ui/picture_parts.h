// The viewer's geometry as Qt takes it: colours, rectangles, UTF-8 texts and
// the measure of texts, for the pages that paint it.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <string_view>

#include "core/text.h"
#include "viewer/history_chart.h"
#include "viewer/picture_pages.h"

class QLabel;
class QWidget;

namespace mirevane {

inline QColor ColourOf(ChartColour colour) { return {colour.red, colour.green, colour.blue}; }
inline QString Shown(const Text& utf8) { return QString::fromStdString(utf8); }
inline QRect RectOf(const ChartRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }
// The viewer's measure of texts by `metrics`, which must outlive it.
inline ChartFont MeasuredBy(const QFontMetrics& metrics) {
  return {[&metrics](std::string_view text) {
            return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
          },
          metrics.height()};
}

// The line under a picture: a plain-text label named `name` showing `hint`.
QLabel* MakePointerLine(const char* name, std::string_view hint, QWidget* parent);
// Shows what the pointer at `point` of `view` says: on the line, and in a
// tooltip there while it names something.
void ShowPointer(QLabel* line, QWidget* view, QPoint point, const PointerLine& said);

}  // namespace mirevane
