// The viewer's geometry as Qt takes it: colours, rectangles, UTF-8 texts and
// the measure of texts, for the pages that paint it.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "core/text.h"
#include "viewer/history_chart.h"
#include "viewer/picture_pages.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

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

// The widget a picture is painted in, in the pictures' sans-serif font of
// `fontPixels`: it has the picture laid out anew when resized or shown, and
// tells where the pointer moves (a point outside when it leaves) and where
// the left button is clicked.
class PictureView : public QWidget {
 public:
  PictureView(QWidget* parent, int fontPixels, std::function<void(QPoint)> pointerMoved,
              std::function<void(QPoint)> clicked = {});
  // Lays the picture out for the widget's size and paints it anew.
  virtual void Relayout() = 0;

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void showEvent(QShowEvent*) override { Relayout(); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(QPoint)> pointerMoved_;
  std::function<void(QPoint)> clicked_;
};

// The layout of a page with a picture: its margins and spacing.
QVBoxLayout* PicturePageLayout(QWidget* page);
// A row at the top of `layout`: `caption` and a drop-down list named `name`.
QComboBox* AddSelectorRow(QVBoxLayout* layout, const QString& caption, const char* name, QWidget* page);

// The line under a picture: a plain-text label named `name` showing `hint`.
QLabel* MakePointerLine(const char* name, std::string_view hint, QWidget* parent);
// Shows what the pointer at `point` of `view` says: on the line, and in a
// tooltip there while it names something.
void ShowPointer(QLabel* line, QWidget* view, QPoint point, const PointerLine& said);

}  // namespace mirevane
