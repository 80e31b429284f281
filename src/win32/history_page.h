// The History page on Windows: a drop-down list of the measure, the chart the
// viewer lays out (viewer/history_chart.h) drawn with GDI, and a line that
// tells the civilization, year and value under the pointer. One child window
// of the main window holds all three.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "reports/history_report.h"
#include "viewer/history_chart.h"
#include "viewer/layout.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

class HistoryPage : public DrawnPage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  HistoryPage(HWND parent, int id, HFONT font);
  ~HistoryPage() override;
  HistoryPage(const HistoryPage&) = delete;
  HistoryPage& operator=(const HistoryPage&) = delete;

  HWND Handle() const override { return window_; }
  HWND MeasureSelector() const { return measure_; }
  void Place(const Box& box) override;
  // The chart keeps what it shows and draws anew only what changed.
  void ShowView(const ViewModel& view, bool) override { Show(view.history); }
  // Shows the history of the open game; the measure chosen stays.
  void Show(const std::optional<HistoryEntries>& history);

  HistoryMeasure Measure() const;
  // Chooses a measure as the user's pick in the drop-down list does.
  void ChooseMeasure(HistoryMeasure measure);
  const HistoryChart& Chart() const { return chart_; }
  // Where the chart's corner stands on the page.
  POINT ChartOrigin() const;
  // The line under the chart; what the pointer at `point` (page coordinates)
  // shows there.
  const std::wstring& PointerText() const { return pointerText_; }
  void PointerAt(POINT point);

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Relayout();
  void Paint(HDC dc) const;
  RECT ChartArea() const;

  HWND window_ = nullptr;
  HWND measure_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  std::optional<HistoryEntries> history_;
  HistoryChart chart_;
  std::wstring pointerText_;
};

}  // namespace mirevane::win32
