// The History page on Windows: a drop-down list of the measure, the chart the
// viewer lays out (viewer/history_chart.h) drawn with GDI, and a line that
// tells the civilization, year and value under the pointer. The page's state
// (viewer/picture_pages.h) decides; this page paints.
#pragma once

#include <windows.h>

#include <optional>

#include "reports/history_report.h"
#include "viewer/history_chart.h"
#include "viewer/picture_pages.h"
#include "win32/picture_page.h"

namespace mirevane::win32 {

class HistoryPage : public PicturePage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  HistoryPage(HWND parent, int id, HFONT font);

  HWND MeasureSelector() const { return Selector(); }
  // The chart keeps what it shows and draws anew only what changed.
  void ShowView(const PageSource& source, bool) override { Show(source.view.history); }
  // Shows the history of the open game; the measure chosen stays.
  void Show(const std::optional<HistoryEntries>& history);

  HistoryMeasure Measure() const { return state_.Measure(); }
  // Chooses a measure as the user's pick in the drop-down list does.
  void ChooseMeasure(HistoryMeasure measure);
  const HistoryChart& Chart() const { return state_.Chart(); }
  // Where the chart's corner stands on the page.
  POINT ChartOrigin() const { return PictureOrigin(); }

 private:
  void LayOutPicture(int width, int height, const ChartFont& font) override { state_.LayOut(width, height, font); }
  void PaintPicture(HDC dc) const override;
  ChartColour Background() const override { return {255, 255, 255}; }
  PointerLine Pointed(ChartPoint point) const override { return state_.PointerAt(point); }
  void Picked(int index) override { state_.Choose(index); }

  HistoryPageState state_;
};

}  // namespace mirevane::win32
