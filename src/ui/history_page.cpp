/*
 * Draws the history chart for a measure picked in a combo box, with a line under it for the point
 * below the pointer. HistoryPageState holds the entries, the measure and the laid-out chart; the
 * chart view lays it out for its own size and paints from it. New entries and a new measure both
 * end in HistoryPage::Relayout, which renews the chart and resets the pointer line.
 */
#include "ui/history_page.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "ui/fonts.h"
#include "ui/picture_parts.h"

namespace mirevane {
namespace {

constexpr int kChartFontPixels = 11;
const QColor kBackground(Qt::white);
const QColor kAxis(96, 96, 96);
const QColor kGrid(226, 226, 226);
const QColor kNoticeColour(160, 0, 0);

}  // namespace

// The chart itself: lays the chart out for its own size and draws it.
class HistoryChartView : public PictureView {
 public:
  HistoryChartView(QWidget* parent, HistoryPageState& state, std::function<void(QPoint)> pointerMoved)
      : PictureView(parent, kChartFontPixels, std::move(pointerMoved)), state_(state) {
    setMinimumSize(200, 150);
  }

  void Relayout() override {
    const QFontMetrics metrics = fontMetrics();
    // The chart is fitted to the view's width and height, with labels measured in the same font
    // that paints them.
    state_.LayOut(width(), height(), MeasuredBy(metrics));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const HistoryChart& chart = state_.Chart();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QFontMetrics metrics = fontMetrics();
    const int ascent = metrics.ascent();
    QFont bold = font();
    bold.setBold(true);

    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(chart.titleAt.x, chart.titleAt.y + ascent, Shown(chart.title));
    painter.setFont(font());
    if (!chart.notice.empty()) {
      painter.setPen(kNoticeColour);
      painter.drawText(chart.noticeAt.x, chart.noticeAt.y + ascent, Shown(chart.notice));
    }
    // Without a plot only the title and the notice are drawn; a notice alone does not stop the
    // rest.
    if (!chart.HasPlot()) return;

    const ChartRect& plot = chart.plot;
    // Grid and value labels.
    for (const ChartTick& tick : chart.yTicks) {
      painter.setPen(kGrid);
      painter.drawLine(plot.left, tick.position, plot.Right(), tick.position);
      painter.setPen(kAxis);
      painter.drawLine(plot.left - chart.tickLength, tick.position, plot.left, tick.position);
      const QString label = Shown(tick.label);
      const int width = metrics.horizontalAdvance(label);
      // Right-aligned against the tick: with the plot at 60, ticks of 4 and a label 24 wide, the
      // text starts at 60 - 4 - 4 - 24 = 28. Half the font's height is taken off to centre it on
      // the grid line, then the ascent is added to reach the baseline.
      painter.drawText(plot.left - chart.tickLength - 4 - width, tick.position - metrics.height() / 2 + ascent, label);
    }
    // Year labels, centred under their ticks and kept inside the chart.
    for (const ChartTick& tick : chart.xTicks) {
      painter.setPen(kAxis);
      painter.drawLine(tick.position, plot.Bottom(), tick.position, plot.Bottom() + chart.tickLength);
      const QString label = Shown(tick.label);
      const int width = metrics.horizontalAdvance(label);
      // In a view 400 wide, a label of 30 under a tick at 395 would start at 380 and is moved to
      // 370. The inner max keeps the upper bound from falling below 0, which std::clamp does not
      // allow, when the label is wider than the view.
      const int left = std::clamp(tick.position - width / 2, 0, std::max(0, this->width() - width));
      painter.drawText(left, plot.Bottom() + chart.tickLength + 2 + ascent, label);
    }
    painter.setPen(kAxis);
    painter.drawLine(plot.left, plot.top, plot.left, plot.Bottom());
    painter.drawLine(plot.left, plot.Bottom(), plot.Right(), plot.Bottom());

    painter.setRenderHint(QPainter::Antialiasing, true);
    // Through the middle of the pixels, as the Windows face draws them.
    painter.translate(0.5, 0.5);
    for (const ChartSeries& series : chart.series) {
      QPen pen(ColourOf(series.colour), series.penWidth);
      pen.setJoinStyle(Qt::RoundJoin);
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      // Each segment is a line of its own, so gaps between segments stay open.
      for (const std::vector<ChartPoint>& segment : series.segments) {
        QPolygon line;
        line.reserve(static_cast<qsizetype>(segment.size()));
        for (const ChartPoint& point : segment) line << QPoint(point.x, point.y);
        // A polyline needs two points to show anything; a lone point is drawn as a dot, which the
        // round cap makes as thick as the line.
        if (line.size() == 1) {
          painter.drawPoint(line.first());
        } else {
          painter.drawPolyline(line);
        }
      }
    }
    // The half-pixel shift and the smoothing are for the curves alone; the legend's swatches and
    // text belong on whole pixels.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const LegendEntry& entry : chart.legend) {
      const QRect swatch(entry.swatch.left, entry.swatch.top, entry.swatch.width, entry.swatch.height);
      // An emphasized entry gets a swatch one pixel taller at both top and bottom, so a height of
      // 3 becomes 5.
      painter.fillRect(swatch.adjusted(0, entry.emphasized ? -1 : 0, 0, entry.emphasized ? 1 : 0),
                       ColourOf(entry.colour));
      painter.setPen(Qt::black);
      painter.setFont(entry.emphasized ? bold : font());
      painter.drawText(entry.text.x, entry.text.y + ascent, Shown(entry.name));
    }
  }

 private:
  HistoryPageState& state_;
};

HistoryPage::HistoryPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HistoryPage"));
  QVBoxLayout* layout = PicturePageLayout(this);
  measure_ = AddSelectorRow(layout, QStringLiteral("Measure:"), "HistoryMeasure", this);
  for (const HistoryMeasureName& entry : kHistoryMeasures) measure_->addItem(Shown(Text(entry.title)));

  chart_ = new HistoryChartView(this, state_, [this](QPoint point) { PointerAt(point); });
  chart_->setObjectName(QStringLiteral("HistoryChart"));
  layout->addWidget(chart_, 1);

  pointerLine_ = MakePointerLine("HistoryPointer", kHistoryPointerHint, this);
  layout->addWidget(pointerLine_);

  // Connected only after the items are added and the widgets made: the first item added to an
  // empty combo box changes its current index, and MeasureChosen would then use `chart_` and
  // `pointerLine_` while they are still null.
  connect(measure_, &QComboBox::currentIndexChanged, this, &HistoryPage::MeasureChosen);
  chart_->Relayout();
}

void HistoryPage::Show(const std::optional<HistoryEntries>& history) {
  // Entries that change nothing leave the chart and the pointer line untouched.
  if (state_.Show(history)) Relayout();
}

HistoryMeasure HistoryPage::Measure() const { return state_.Measure(); }

const HistoryChart& HistoryPage::Chart() const { return state_.Chart(); }

QString HistoryPage::PointerText() const { return pointerLine_->text(); }

void HistoryPage::MeasureChosen(int index) {
  // The items were added in the order of kHistoryMeasures, so the row's index also tells the
  // measure's place there.
  state_.Choose(index);
  Relayout();
}

void HistoryPage::Relayout() {
  chart_->Relayout();
  // The text shown so far belonged to a point of the previous chart, so the hint returns until the
  // pointer moves again.
  pointerLine_->setText(Shown(Text(kHistoryPointerHint)));
}

void HistoryPage::PointerAt(QPoint point) {
  ShowPointer(pointerLine_, chart_, point, state_.PointerAt({point.x(), point.y()}));
}

}  // namespace mirevane
