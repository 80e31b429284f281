// The History page: the chart of one measure of the save's record of every
// turn, a selector of the measure, and a line that tells the civilization,
// year and value under the pointer. It forwards its events to the page's
// state (viewer/picture_pages.h) and draws the chart as the viewer lays it
// out (viewer/history_chart.h).
#pragma once

#include <QWidget>
#include <optional>

#include "reports/history_report.h"
#include "viewer/history_chart.h"
#include "viewer/picture_pages.h"

class QComboBox;
class QLabel;

namespace mirevane {

class HistoryChartView;

class HistoryPage : public QWidget {
 public:
  explicit HistoryPage(QWidget* parent = nullptr);

  // Shows the history of the open game; the measure chosen stays.
  void Show(const std::optional<HistoryEntries>& history);

  HistoryMeasure Measure() const;
  const HistoryChart& Chart() const;
  // The line under the chart: what lies under the pointer, or a hint.
  QString PointerText() const;

 private:
  void MeasureChosen(int index);
  void Relayout();
  void PointerAt(QPoint point);

  QComboBox* measure_ = nullptr;
  HistoryChartView* chart_ = nullptr;
  QLabel* pointerLine_ = nullptr;
  HistoryPageState state_;
};

}  // namespace mirevane
