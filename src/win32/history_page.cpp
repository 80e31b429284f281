/*
 * Shows one measure of a game's history as a line chart with a pointer line beneath it. Show,
 * ChooseMeasure, Place, a resize and the user's pick all end in Relayout, which computes chart_
 * from history_ and the drop-down list's selection and asks for a repaint. Paint then draws the
 * stored chart_, and PointerAt hit-tests the same one. All three take the chart's place from
 * ChartArea, so what is laid out, drawn and pointed at stays aligned.
 */
#include "win32/history_page.h"

#include <algorithm>
#include <iterator>

#include "win32/page_window.h"
#include "win32/picture_paint.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr int kMeasureSelectorId = 1;
constexpr int kMargin = 4;
constexpr int kSelectorWidth = 110;
constexpr int kSelectorHeight = 23;
// A combo box is created with the height of its opened list included, so this is larger than the
// closed field's height.
constexpr int kSelectorListHeight = 120;
constexpr int kCaptionWidth = 56;
constexpr COLORREF kAxis = RGB(96, 96, 96);
constexpr COLORREF kGrid = RGB(226, 226, 226);
constexpr COLORREF kNoticeColour = RGB(160, 0, 0);
constexpr wchar_t kPointerHint[] = L"Point at a line to see its civilization, year and value.";


// Measures the font now selected into `dc`, so the caller selects the page's font first.
int LineHeight(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return metrics.tmHeight;
}

void DrawTextAt(HDC dc, int x, int y, const std::wstring& text) {
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// LineTo leaves out the end pixel, so the point (x2, y2) itself is not painted.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

HistoryPage::HistoryPage(HWND parent, int id, HFONT font) : font_(font), pointerText_(kPointerHint) {
  LOGFONTW bold{};
  GetObjectW(font, sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  // The page's own copy of the font, differing only in weight; the destructor deletes it and
  // leaves font_ alone.
  boldFont_ = CreateFontIndirectW(&bold);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  window_ = MakePageWindow(parent, id, this);
  measure_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                             kMargin + kCaptionWidth, kMargin, kSelectorWidth, kSelectorListHeight, window_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMeasureSelectorId)), instance, nullptr);
  SendMessageW(measure_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The entries go in unsorted, in the array's order, because Measure and ChooseMeasure use the
  // list's index as an index into kHistoryMeasures.
  for (const HistoryMeasureName& entry : kHistoryMeasures) {
    const std::wstring title = Utf8Wide(entry.title);
    SendMessageW(measure_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
  }
  SendMessageW(measure_, CB_SETCURSEL, 0, 0);
}

HistoryPage::~HistoryPage() {
  DestroyPageWindow(window_);
  if (boldFont_ != nullptr) DeleteObject(boldFont_);
}

void HistoryPage::Place(const Box& box) {
  SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
  Relayout();
}

void HistoryPage::Show(const std::optional<HistoryEntries>& history) {
  // An equal history returns early, which keeps the pointer line's text; Relayout would reset it
  // to the hint.
  if (history == history_) return;
  history_ = history;
  Relayout();
}

HistoryMeasure HistoryPage::Measure() const {
  // CB_GETCURSEL gives -1 when nothing is selected; that and an index past the table fall back to
  // Score.
  const auto index = static_cast<int>(SendMessageW(measure_, CB_GETCURSEL, 0, 0));
  return index >= 0 && index < static_cast<int>(std::size(kHistoryMeasures)) ? kHistoryMeasures[index].measure
                                                                             : HistoryMeasure::Score;
}

void HistoryPage::ChooseMeasure(HistoryMeasure measure) {
  for (std::size_t i = 0; i < std::size(kHistoryMeasures); ++i) {
    if (kHistoryMeasures[i].measure == measure) SendMessageW(measure_, CB_SETCURSEL, i, 0);
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the chart has to be laid out anew here.
  Relayout();
}

// Below the drop-down list and above the pointer line.
RECT HistoryPage::ChartArea() const {
  RECT client{};
  GetClientRect(window_, &client);
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  const int line = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  const int top = kMargin + kSelectorHeight + kMargin;
  // Leaves one text line with a margin above and below it: a client height of 279 and a line of 16
  // give 279 - 4 - 16 - 4 = 255. In a very low window the maximum keeps the area's height at zero,
  // not below.
  const int bottom = std::max<int>(top, client.bottom - kMargin - line - kMargin);
  return RECT{kMargin, top, std::max<int>(kMargin, client.right - kMargin), bottom};
}

POINT HistoryPage::ChartOrigin() const {
  const RECT area = ChartArea();
  return POINT{area.left, area.top};
}

void HistoryPage::Relayout() {
  const RECT area = ChartArea();
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  // The measuring function uses `dc` with the page's font selected, so it is good only until the
  // font is put back and the DC released below.
  const ChartFont measured{[dc](std::string_view text) { return TextWidth(dc, Utf8Wide(text)); }, LineHeight(dc)};
  chart_ = LayOutHistoryChart(history_, Measure(), area.right - area.left, area.bottom - area.top, measured);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // The old text may describe a point that the new chart no longer has there.
  pointerText_ = kPointerHint;
  InvalidateRect(window_, nullptr, TRUE);
}

void HistoryPage::PointerAt(POINT point) {
  const RECT area = ChartArea();
  // From page to chart coordinates: with the area's corner at (4, 31), the page point (104, 131)
  // is tested as (100, 100).
  const std::optional<ChartHit> hit =
      HitTest(chart_, {static_cast<int>(point.x - area.left), static_cast<int>(point.y - area.top)});
  const std::wstring text = hit ? Utf8Wide(hit->Description()) : std::wstring(kPointerHint);
  if (text == pointerText_) return;
  pointerText_ = text;
  RECT client{};
  GetClientRect(window_, &client);
  // Only the strip below the chart is repainted, so moving the pointer does not redraw the lines.
  RECT line{0, area.bottom, client.right, client.bottom};
  InvalidateRect(window_, &line, TRUE);
}

void HistoryPage::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  const RECT area = ChartArea();
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const int line = LineHeight(dc);

  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextAt(dc, kMargin, kMargin + (kSelectorHeight - line) / 2, L"Measure:");
  DrawTextAt(dc, kMargin, client.bottom - kMargin - line, pointerText_);

  // The chart, in its own coordinates from the area's corner.
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, area.left, area.top, nullptr);
  // The clip rectangle is given in logical coordinates, so it must follow the move of the origin.
  // It keeps long labels and names from running over the rest of the page.
  IntersectClipRect(dc, 0, 0, area.right - area.left, area.bottom - area.top);
  RECT background{0, 0, area.right - area.left, area.bottom - area.top};
  FillRect(dc, &background, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  SelectObject(dc, boldFont_);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextAt(dc, chart_.titleAt.x, chart_.titleAt.y, Utf8Wide(chart_.title));
  SelectObject(dc, font_);
  if (!chart_.notice.empty()) {
    SetTextColor(dc, kNoticeColour);
    DrawTextAt(dc, chart_.noticeAt.x, chart_.noticeAt.y, Utf8Wide(chart_.notice));
  }
  if (chart_.HasPlot()) {
    const ChartRect& plot = chart_.plot;
    HPEN gridPen = CreatePen(PS_SOLID, 1, kGrid);
    HPEN axisPen = CreatePen(PS_SOLID, 1, kAxis);
    HGDIOBJ oldPen = SelectObject(dc, gridPen);
    SetTextColor(dc, kAxis);
    for (const ChartTick& tick : chart_.yTicks) {
      SelectObject(dc, gridPen);
      Line(dc, plot.left, tick.position, plot.Right(), tick.position);
      SelectObject(dc, axisPen);
      Line(dc, plot.left - chart_.tickLength, tick.position, plot.left, tick.position);
      const std::wstring label = Utf8Wide(tick.label);
      // Right-aligned, ending 4 pixels before the tick mark, and centred on it vertically.
      DrawTextAt(dc, plot.left - chart_.tickLength - 4 - TextWidth(dc, label), tick.position - line / 2, label);
    }
    SelectObject(dc, axisPen);
    const int width = area.right - area.left;
    for (const ChartTick& tick : chart_.xTicks) {
      Line(dc, tick.position, plot.Bottom(), tick.position, plot.Bottom() + chart_.tickLength);
      const std::wstring label = Utf8Wide(tick.label);
      const int labelWidth = TextWidth(dc, label);
      // Centred under the tick but kept inside the chart: at width 300, a label 40 wide for a tick
      // at 290 moves from 270 to 260. The inner maximum keeps the clamp's bounds in order when the
      // label is wider than the chart.
      const int left = std::clamp(tick.position - labelWidth / 2, 0, std::max(0, width - labelWidth));
      DrawTextAt(dc, left, plot.Bottom() + chart_.tickLength + 2, label);
    }
    Line(dc, plot.left, plot.top, plot.left, plot.Bottom());
    Line(dc, plot.left, plot.Bottom(), plot.Right() + 1, plot.Bottom());

    for (const ChartSeries& series : chart_.series) {
      HPEN pen = CreatePen(PS_SOLID, series.penWidth, ColourOf(series.colour));
      SelectObject(dc, pen);
      // Each segment is a polyline of its own, so the gaps between segments stay open.
      for (const std::vector<ChartPoint>& segment : series.segments) {
        std::vector<POINT> points;
        points.reserve(segment.size());
        for (const ChartPoint& p : segment) points.push_back(POINT{p.x, p.y});
        // Polyline needs two points; a lone one gets a neighbour a pixel to the right so that it
        // shows as a dot.
        if (points.size() == 1) points.push_back(POINT{points[0].x + 1, points[0].y});
        Polyline(dc, points.data(), static_cast<int>(points.size()));
      }
      // A pen must not be deleted while it is selected into a DC, so another takes its place
      // first.
      SelectObject(dc, axisPen);
      DeleteObject(pen);
    }
    SelectObject(dc, oldPen);
    DeleteObject(gridPen);
    DeleteObject(axisPen);

    SetTextColor(dc, RGB(0, 0, 0));
    for (const LegendEntry& entry : chart_.legend) {
      const int grow = entry.emphasized ? 1 : 0;
      RECT swatch{entry.swatch.left, entry.swatch.top - grow, entry.swatch.Right(), entry.swatch.Bottom() + grow};
      HBRUSH brush = CreateSolidBrush(ColourOf(entry.colour));
      FillRect(dc, &swatch, brush);
      DeleteObject(brush);
      SelectObject(dc, entry.emphasized ? boldFont_ : font_);
      DrawTextAt(dc, entry.text.x, entry.text.y, Utf8Wide(entry.name));
    }
  }
  // Brings back the origin, clipping, font and colours as saved. The page's font was already
  // selected then, so the caller's font is still to be put back.
  RestoreDC(dc, saved);
  SelectObject(dc, oldFont);
}

LRESULT HistoryPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kMeasureSelectorId && HIWORD(wParam) == CBN_SELCHANGE) Relayout();
      return 0;
    case WM_SIZE:
      Relayout();
      return 0;
    case WM_MOUSEMOVE:
      // The coordinates are signed 16-bit values: without the cast, -1 would arrive as 65535.
      PointerAt(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it the system would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace mirevane::win32
