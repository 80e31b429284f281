/*
 * Builds a page around one drawing and keeps it in step with the page's state, which holds the
 * choice, the layout and the picture. The page and its drawing widget share that one state: the
 * widget has it lay the picture out for the room at hand and paints the result, while the page
 * reads the texts around it. Mouse events travel from the widget through two callbacks to the
 * page, which asks the state what they mean and shows the answer. After a new game or choice the
 * layout runs first, and the lines and the hint are read from the state after it.
 */
#include "ui/picture_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>

#include "ui/fonts.h"
#include "ui/qt_prompts.h"
#include "ui/report_box.h"

namespace mirevane {
namespace {

constexpr int kPageMargin = 4;
constexpr int kPictureFontPixels = 11;
constexpr int kSmallestPictureHeight = 40;  // of a picture with lines below

QColor ColourOf(ChartColour colour) { return {colour.red, colour.green, colour.blue}; }
// The middle of a pixel, where the lines and circles of a drawing are centred.
QPointF MiddleOf(ChartPoint point) { return {point.x + 0.5, point.y + 0.5}; }

// Paints `drawing` over its background with `painter`, texts in `font`.
void Paint(QPainter& painter, const Drawing& drawing, const QFont& font, const QRect& whole) {
  // The whole widget is filled, not just the drawing's area, because the drawing may be smaller
  // than the widget.
  painter.fillRect(whole, ColourOf(drawing.background));
  QFont bold = font;
  bold.setBold(true);
  // Qt places text by its baseline while the drawing gives the top, so the ascent is added below:
  // with an ascent of 10, a text at y 20 is drawn at 30.
  const int ascent = QFontMetrics(font).ascent();
  const auto paint = Painters{
      [&](const FilledRect& fill) {
        painter.fillRect(fill.box.left, fill.box.top, fill.box.width, fill.box.height, ColourOf(fill.colour));
      },
      [&](const Polyline& line) {
        painter.setRenderHint(QPainter::Antialiasing, line.smooth);
        QPen pen(ColourOf(line.colour), line.penWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        QPolygonF points;
        for (const ChartPoint& point : line.points) points << MiddleOf(point);
        // Qt draws nothing for a polyline of one point, so a lone point is drawn as a dot, round
        // by the pen's cap. A line without points draws nothing.
        if (points.size() == 1) {
          painter.drawPoint(points.first());
        } else {
          painter.drawPolyline(points);
        }
      },
      [&](const Circle& circle) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(ColourOf(circle.edge), 1));
        // A circle without a fill gets its edge only, and what lies under it stays visible.
        painter.setBrush(circle.fill ? QBrush(ColourOf(*circle.fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(MiddleOf(circle.centre), circle.radius, circle.radius);
        painter.setBrush(Qt::NoBrush);
      },
      [&](const DrawnText& text) {
        painter.setFont(text.bold ? bold : font);
        painter.setPen(ColourOf(text.colour));
        painter.drawText(text.at.x, text.at.y + ascent, Utf8Text(text.text));
      },
      [&](const PixelBlock& block) {
        // Read where they are: 0xFFRRGGBB is Qt's RGB32.
        const QImage image(reinterpret_cast<const uchar*>(block.pixels.data()), block.box.width, block.box.height,
                           static_cast<qsizetype>(block.box.width) * 4, QImage::Format_RGB32);
        // The image borrows the block's pixels without a copy and must not outlive this call. The
        // block needs width times height pixels with no padding: a row of 10 pixels takes 40
        // bytes.
        painter.drawImage(block.box.left, block.box.top, image);
      },
  };
  // Items are painted in list order, so a later one covers an earlier one.
  for (const DrawingItem& item : drawing.items) {
    std::visit(paint, item);
    // Smoothing is switched off after each item because fills, texts and pixel blocks don't set it
    // themselves and would inherit it from the line or circle before them.
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
}

}  // namespace

// The picture itself, in the pictures' sans-serif font: has the page's state
// lay it out for its own size (the page's room when the page has lines
// below, and then takes the height the picture needs), paints it, and tells
// where the pointer moves (a point outside when it leaves) and where the
// left button is clicked.
class DrawingView : public QWidget {
 public:
  // Whether the picture has lines below is asked once, here, and decides for good how the widget
  // is sized. Both callbacks must be callable, since the mouse events call them unchecked.
  DrawingView(QWidget* parent, PicturePageState& state, std::function<void(QPoint)> pointerMoved,
              std::function<void(QPoint)> clicked)
      : QWidget(parent),
        state_(state),
        sized_(state.LinesBelow().has_value()),
        pointerMoved_(std::move(pointerMoved)),
        clicked_(std::move(clicked)) {
    setFont(SansSerifFont(kPictureFontPixels));
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setMinimumSize(200, sized_ ? kSmallestPictureHeight : 150);
    if (sized_) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  // The room of the page a picture with lines below takes its share of.
  void SetRoom(int room) {
    if (room == room_) return;
    room_ = room;
    Relayout();
  }

  // Has the state lay the picture out anew and asks for a repaint. Texts are measured in bold when
  // the state says so, so that the room reckoned for them fits.
  void Relayout() {
    QFont measured = font();
    measured.setBold(state_.MeasuresBold());
    const QFontMetrics metrics(measured);
    // With lines below, the page's room is passed instead of the widget's own height, since that
    // height is itself a result of the layout and would feed back into it. The measure refers to
    // the local metrics and is valid only during this call.
    state_.LayOut(width(), sized_ ? room_ : height(),
                  ChartFont{[&metrics](std::string_view text) { return metrics.horizontalAdvance(Utf8Text(text)); },
                            metrics.height()});
    if (sized_) {
      // The width and the room alone decide the picture, so a new height
      // lays nothing out anew.
      const int oldHeight = height_;
      // The floor keeps the maximum height from falling under the minimum set in the constructor:
      // a picture 25 high gives 40, one 300 high gives 300.
      height_ = std::max(kSmallestPictureHeight, state_.Picture().area.height);
      setMaximumHeight(height_);
      // The page's layout is asked to read the size hint again only when the height changed. The
      // resize that may follow comes back here and, at the same width and room, stops at this
      // test.
      if (height_ != oldHeight) updateGeometry();
    }
    update();
  }

  // The hint repeats the present width, so that only the height is a real request.
  QSize sizeHint() const override { return sized_ ? QSize(width(), height_) : QWidget::sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void showEvent(QShowEvent*) override { Relayout(); }
  void mouseMoveEvent(QMouseEvent* event) override { pointerMoved_(event->position().toPoint()); }
  void leaveEvent(QEvent*) override { pointerMoved_(QPoint(-1, -1)); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging out before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      clicked_(event->position().toPoint());
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Paint(painter, state_.Picture(), font(), rect());
  }

 private:
  PicturePageState& state_;
  bool sized_ = false;
  // Stays 0 until the page's first resize tells the room.
  int room_ = 0;
  int height_ = kSmallestPictureHeight;
  std::function<void(QPoint)> pointerMoved_;
  std::function<void(QPoint)> clicked_;
};

// The state must not be null, as it is used at once. The closing refresh needs every widget in
// place, so it stays last.
PicturePage::PicturePage(std::unique_ptr<PicturePageState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  const PicturePageNames names = state_->Names();
  setObjectName(QString::fromLatin1(names.page));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  layout->setSpacing(kPageMargin);
  // An empty caption means the page has no choice; the selector then stays null, and its users
  // check for that.
  if (!state_->ChoiceCaption().empty()) {
    auto* top = new QHBoxLayout();
    auto* label = new QLabel(Utf8Text(state_->ChoiceCaption()), this);
    selector_ = new QComboBox(this);
    selector_->setObjectName(QString::fromLatin1(names.selector));
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(selector_);
    top->addWidget(label);
    top->addWidget(selector_);
    top->addStretch(1);
    layout->addLayout(top);
  }
  view_ = new DrawingView(
      this, *state_, [this](QPoint point) { PointerAt(point); }, [this](QPoint point) { ClickAt(point); });
  view_->setObjectName(QString::fromLatin1(names.picture));
  const bool linesBelow = state_->LinesBelow().has_value();
  // With lines below, the picture keeps to its hinted height and the list takes the spare room;
  // otherwise the picture takes it all.
  layout->addWidget(view_, linesBelow ? 0 : 1);
  pointerLine_ = new QLabel(Utf8Text(state_->Hint()), this);
  pointerLine_->setObjectName(QString::fromLatin1(names.pointerLine));
  pointerLine_->setTextFormat(Qt::PlainText);
  layout->addWidget(pointerLine_);
  if (linesBelow) {
    box_ = MakeReportBox(names.linesBelow, this);
    layout->addWidget(box_, 1);
  }
  // The refresh below doesn't set this off, because filling the selector holds its signals back.
  if (selector_ != nullptr) connect(selector_, &QComboBox::currentIndexChanged, this, &PicturePage::Chosen);
  Refresh(true);
}

void PicturePage::Refresh(bool changed) {
  if (!changed) return;
  FillChoices();
  Relayout();
}

QWidget* PicturePage::Picture() const { return view_; }

QString PicturePage::PointerText() const { return pointerLine_->text(); }

QStringList PicturePage::LinesBelow() const {
  QStringList lines;
  for (int i = 0; box_ != nullptr && i < box_->count(); ++i) lines << box_->item(i)->text();
  return lines;
}

// A click brings no new layout: the view repaints what the state now holds, and the lines below
// are fetched again.
void PicturePage::ClickAt(QPoint point) {
  state_->ClickAt({point.x(), point.y()});
  view_->update();
  ShowLinesBelow();
}

void PicturePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QMargins margins = layout()->contentsMargins();
  // The room is the page's height less its margins, never below 0: a page 300 high gives 292.
  view_->SetRoom(std::max(0, height() - margins.top() - margins.bottom()));
}

void PicturePage::FillChoices() {
  // The type is written with its namespace because the page's own method of the same name hides it
  // here.
  if (selector_ != nullptr) ShowSelector(selector_, mirevane::Selector{state_->ChoiceLabels(), state_->Chosen()}, true);
}

void PicturePage::Chosen(int index) {
  state_->Choose(index);
  Relayout();
}

// The view comes first, so the lines and the hint are read after the layout. A tooltip still open
// would speak of the old picture, so it is closed.
void PicturePage::Relayout() {
  view_->Relayout();
  ShowLinesBelow();
  pointerLine_->setText(Utf8Text(state_->Hint()));
  QToolTip::hideText();
}

// The point is in the view's coordinates, and the tooltip needs it in the screen's. A text that
// names nothing stands on the line alone.
void PicturePage::PointerAt(QPoint point) {
  const PointerLine said = state_->PointerAt({point.x(), point.y()});
  const QString text = Utf8Text(said.text);
  pointerLine_->setText(text);
  if (said.named) {
    QToolTip::showText(view_->mapToGlobal(point), text, view_);
  } else {
    QToolTip::hideText();
  }
}

void PicturePage::ShowLinesBelow() {
  // When the state has no lines, the box is emptied rather than left with old ones.
  if (box_ != nullptr) ShowLines(box_, state_->LinesBelow().value_or(Lines{}));
}

}  // namespace mirevane
