/*
 * Paints a line chart from coordinates the page state has laid out, turning ticks, segments and
 * legend into GDI calls without changing the state. A changed history or a chosen measure goes to
 * the state first and Relayout follows, so that the picture matches. The drop-down list's position
 * is the index the state reports and, on a pick, receives.
 */
#include "win32/history_page.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr COLORREF kAxis = RGB(96, 96, 96);
constexpr COLORREF kGrid = RGB(226, 226, 226);
constexpr COLORREF kNoticeColour = RGB(160, 0, 0);

void DrawTextAt(HDC dc, int x, int y, const std::wstring& text) {
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

HistoryPage::HistoryPage(HWND parent, int id, HFONT font)
    : PicturePage(parent, id, font, kHistoryPointerHint, PictureSelector{L"Measure:", 56, 110, 120}) {
  for (const HistoryMeasureName& entry : kHistoryMeasures) {
    const std::wstring title = Utf8Wide(entry.title);
    SendMessageW(Selector(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
  }
  SendMessageW(Selector(), CB_SETCURSEL, static_cast<WPARAM>(state_.Chosen()), 0);
}

void HistoryPage::Show(const std::optional<HistoryEntries>& history) {
  if (state_.Show(history)) Relayout();
}

void HistoryPage::ChooseMeasure(HistoryMeasure measure) {
  state_.ChooseMeasure(measure);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the new layout has to be asked for here.
  SendMessageW(Selector(), CB_SETCURSEL, static_cast<WPARAM>(state_.Chosen()), 0);
  Relayout();
}

// The chart, in its own coordinates from its corner.
void HistoryPage::PaintPicture(HDC dc) const {
  const HistoryChart& chart = state_.Chart();
  const RECT area = PictureArea();
  const int line = LineHeight();

  SelectObject(dc, BoldFont());
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextAt(dc, chart.titleAt.x, chart.titleAt.y, Utf8Wide(chart.title));
  SelectObject(dc, Font());
  if (!chart.notice.empty()) {
    SetTextColor(dc, kNoticeColour);
    DrawTextAt(dc, chart.noticeAt.x, chart.noticeAt.y, Utf8Wide(chart.notice));
  }
  if (chart.HasPlot()) {
    const ChartRect& plot = chart.plot;
    HPEN gridPen = CreatePen(PS_SOLID, 1, kGrid);
    HPEN axisPen = CreatePen(PS_SOLID, 1, kAxis);
    HGDIOBJ oldPen = SelectObject(dc, gridPen);
    SetTextColor(dc, kAxis);
    for (const ChartTick& tick : chart.yTicks) {
      SelectObject(dc, gridPen);
      Line(dc, plot.left, tick.position, plot.Right(), tick.position);
      SelectObject(dc, axisPen);
      Line(dc, plot.left - chart.tickLength, tick.position, plot.left, tick.position);
      const std::wstring label = Utf8Wide(tick.label);
      // Right-aligned, ending 4 pixels before the tick mark: with the plot at 60, ticks of 5 and a
      // label 20 wide, it starts at 31 and ends at 51, the mark starting at 55.
      DrawTextAt(dc, plot.left - chart.tickLength - 4 - TextWidth(dc, label), tick.position - line / 2, label);
    }
    SelectObject(dc, axisPen);
    const int width = area.right - area.left;
    for (const ChartTick& tick : chart.xTicks) {
      Line(dc, tick.position, plot.Bottom(), tick.position, plot.Bottom() + chart.tickLength);
      const std::wstring label = Utf8Wide(tick.label);
      const int labelWidth = TextWidth(dc, label);
      // Centred under the tick but kept inside the picture: at width 400, a label 40 wide for a
      // tick at 390 moves from 370 to 360. The inner max keeps the upper bound from falling below
      // 0, which std::clamp requires.
      const int left = std::clamp(tick.position - labelWidth / 2, 0, std::max(0, width - labelWidth));
      DrawTextAt(dc, left, plot.Bottom() + chart.tickLength + 2, label);
    }
    Line(dc, plot.left, plot.top, plot.left, plot.Bottom());
    // LineTo leaves out its end point, so the extra pixel makes the axis reach plot.Right(); this
    // line also fills the corner the vertical one leaves open.
    Line(dc, plot.left, plot.Bottom(), plot.Right() + 1, plot.Bottom());

    for (const ChartSeries& series : chart.series) {
      HPEN pen = CreatePen(PS_SOLID, series.penWidth, ColourOf(series.colour));
      SelectObject(dc, pen);
      for (const std::vector<ChartPoint>& segment : series.segments) {
        std::vector<POINT> points;
        points.reserve(segment.size());
        for (const ChartPoint& p : segment) points.push_back(POINT{p.x, p.y});
        // Polyline needs at least two points, so a lone value at (50, 80) becomes a short stroke
        // to (51, 80) and stays visible.
        if (points.size() == 1) points.push_back(POINT{points[0].x + 1, points[0].y});
        Polyline(dc, points.data(), static_cast<int>(points.size()));
      }
      // A pen must not be deleted while selected into a device context, so the axis pen takes its
      // place first.
      SelectObject(dc, axisPen);
      DeleteObject(pen);
    }
    SelectObject(dc, oldPen);
    DeleteObject(gridPen);
    DeleteObject(axisPen);

    SetTextColor(dc, RGB(0, 0, 0));
    for (const LegendEntry& entry : chart.legend) {
      const int grow = entry.emphasized ? 1 : 0;
      RECT swatch{entry.swatch.left, entry.swatch.top - grow, entry.swatch.Right(), entry.swatch.Bottom() + grow};
      HBRUSH brush = CreateSolidBrush(ColourOf(entry.colour));
      FillRect(dc, &swatch, brush);
      DeleteObject(brush);
      SelectObject(dc, entry.emphasized ? BoldFont() : Font());
      DrawTextAt(dc, entry.text.x, entry.text.y, Utf8Wide(entry.name));
    }
  }
}

}  // namespace mirevane::win32
