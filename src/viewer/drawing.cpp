/*
 * Flattens a laid-out chart, map or matrix into one list of simple items to paint. Places and
 * sizes come from the layouts; what is settled here is the fixed colours, the bold texts and above
 * all the order, since a later item covers an earlier one. A chart without a plot keeps just its
 * title and notice, and a map or matrix with a message or notice gives nothing but those lines.
 */
#include "viewer/drawing.h"

namespace mirevane {
namespace {

constexpr ChartColour kBlack{0, 0, 0};
constexpr ChartColour kWhite{255, 255, 255};
constexpr ChartColour kAxis{96, 96, 96};
constexpr ChartColour kGrid{226, 226, 226};
constexpr ChartColour kNoticeColour{160, 0, 0};
constexpr ChartColour kMarkOutline{16, 16, 16};
constexpr ChartColour kMapText{232, 232, 232};
constexpr ChartColour kChosenFrame{16, 16, 16};
constexpr int kHumanRingGap = 2;  // between a human city's mark and its ring
constexpr int kChosenFrameWidth = 2;

// Boxes without area are dropped here, so callers may pass sizes they worked out by subtraction,
// such as the inside of a very small swatch.
void Fill(Drawing& drawing, ChartRect box, ChartColour colour) {
  if (box.width > 0 && box.height > 0)
    drawing.items.emplace_back(std::in_place_type<FilledRect>, FilledRect{box, colour});
}

// Empty texts add no item, which lets callers pass an optional title or notice without asking
// first.
void Write(Drawing& drawing, const Text& text, ChartPoint at, ChartColour colour, bool bold = false) {
  if (!text.empty()) drawing.items.emplace_back(std::in_place_type<DrawnText>, DrawnText{text, at, colour, bold});
}

// A frame `width` pixels wide inside `box`, so that its neighbours stay whole.
void Frame(Drawing& drawing, const ChartRect& box, int width, ChartColour colour) {
  // The top and bottom strips take the full width and the side strips fit between them, so no
  // corner is painted twice. In a 31 x 31 box with a width of 2 the sides are 27 tall.
  Fill(drawing, {box.left, box.top, box.width, width}, colour);
  Fill(drawing, {box.left, box.Bottom() - width, box.width, width}, colour);
  Fill(drawing, {box.left, box.top + width, width, box.height - 2 * width}, colour);
  Fill(drawing, {box.Right() - width, box.top + width, width, box.height - 2 * width}, colour);
}

}  // namespace

Drawing DrawingOf(const HistoryChart& chart) {
  Drawing drawing{chart.area, kWhite, {}};
  Write(drawing, chart.title, chart.titleAt, kBlack, true);
  Write(drawing, chart.notice, chart.noticeAt, kNoticeColour);
  if (!chart.HasPlot()) return drawing;

  // Lines along the axes cover both their ends.
  const ChartRect& plot = chart.plot;
  for (const ChartTick& tick : chart.yTicks) {
    Fill(drawing, {plot.left, tick.position, plot.width + 1, 1}, kGrid);
    // Runs from the outer end of the tick up to and including the axis column, hence the extra
    // pixel.
    Fill(drawing, {plot.left - chart.tickLength, tick.position, chart.tickLength + 1, 1}, kAxis);
    Write(drawing, tick.label, tick.labelAt, kAxis);
  }
  for (const ChartTick& tick : chart.xTicks) {
    Fill(drawing, {tick.position, plot.Bottom(), 1, chart.tickLength + 1}, kAxis);
    Write(drawing, tick.label, tick.labelAt, kAxis);
  }
  // The axes come after the grid lines, which start on the axis column and cover it otherwise.
  Fill(drawing, {plot.left, plot.top, 1, plot.height + 1}, kAxis);
  Fill(drawing, {plot.left, plot.Bottom(), plot.width + 1, 1}, kAxis);

  for (const ChartSeries& series : chart.series) {
    // One line per segment, so that turns without a value stay open gaps instead of being bridged.
    for (const std::vector<ChartPoint>& segment : series.segments) {
      if (!segment.empty())
        drawing.items.emplace_back(std::in_place_type<Polyline>,
                                   Polyline{segment, series.colour, series.penWidth, true});
    }
  }
  for (const LegendEntry& entry : chart.legend) {
    // An emphasized swatch grows by a pixel above and below, from 3 tall to 5, and so stays
    // centred on its row.
    const int grow = entry.emphasized ? 1 : 0;
    Fill(drawing, {entry.swatch.left, entry.swatch.top - grow, entry.swatch.width, entry.swatch.height + 2 * grow},
         entry.colour);
    Write(drawing, entry.name, entry.text, kBlack, entry.emphasized);
  }
  return drawing;
}

Drawing DrawingOf(const MapPicture& picture) {
  Drawing drawing{picture.area, picture.background, {}};
  if (!picture.message.empty()) {
    for (const ChartText& line : picture.messageLines) Write(drawing, line.text, line.at, kMapText);
    return drawing;
  }
  const ChartRect& image = picture.image;
  // A block must hold exactly one colour per pixel of its box. If the counts differ the block is
  // left out, while marks and legend are still drawn.
  if (image.width > 0 && image.height > 0 &&
      picture.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    drawing.items.emplace_back(std::in_place_type<PixelBlock>, PixelBlock{image, picture.pixels});
  }
  for (const MapCityMark& mark : picture.cities) {
    drawing.items.emplace_back(std::in_place_type<Circle>, Circle{mark.centre, mark.radius, kMarkOutline, mark.colour});
    if (mark.human) {
      // White, edged in dark so that it shows on light land too.
      const int ring = mark.radius + kHumanRingGap;
      // Rings have no fill, so the mark inside stays visible. A mark of radius 4 gets a dark ring
      // at 7 and then the white one at 6.
      drawing.items.emplace_back(std::in_place_type<Circle>, Circle{mark.centre, ring + 1, kMarkOutline, std::nullopt});
      drawing.items.emplace_back(std::in_place_type<Circle>, Circle{mark.centre, ring, kWhite, std::nullopt});
    }
  }
  for (const MapLegendEntry& entry : picture.legend) {
    // The whole swatch is filled dark first and its inside painted over next, which leaves a dark
    // border one pixel wide.
    Fill(drawing, entry.swatch, kMarkOutline);
    const ChartRect& swatch = entry.swatch;
    Fill(drawing, {swatch.left + 1, swatch.top + 1, swatch.width - 2, swatch.height - 2}, entry.colour);
    Write(drawing, entry.name, entry.text, kMapText);
  }
  return drawing;
}

Drawing DrawingOf(const DiplomacyMatrixPicture& picture, const std::optional<std::array<std::int32_t, 2>>& chosen) {
  Drawing drawing{picture.area, picture.background, {}};
  drawing.area.height = picture.height;
  if (!picture.notice.empty()) {
    for (const ChartText& line : picture.noticeLines) Write(drawing, line.text, line.at, kBlack);
    return drawing;
  }
  for (const MatrixText& line : picture.legendLines) Write(drawing, line.text, line.at, kBlack);
  for (const auto* heads : {&picture.rowHeads, &picture.columnHeads}) {
    for (const MatrixHead& head : *heads) Write(drawing, head.text, head.at, kBlack, head.human);
  }
  for (const MatrixCell& cell : picture.cells) {
    Fill(drawing, cell.box, cell.colour);
    Write(drawing, Text(1, cell.letter), cell.letterAt, cell.textColour, true);
    // Comes after the cell's fill and stays within its box, so cells painted later don't cover it.
    // The slots are compared in order, row then column, so the mirrored cell of the pair gets no
    // frame; with nothing chosen the comparison is false.
    if (chosen == cell.slots) Frame(drawing, cell.box, kChosenFrameWidth, kChosenFrame);
  }
  return drawing;
}

}  // namespace mirevane
