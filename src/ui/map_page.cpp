/*
 * Draws the world map with its city marks and legend, and keeps a selector of views and a line of
 * text about the pointer around it. The page and the map widget work on one shared state: a choice
 * goes into the state, the widget then has it make a picture for the widget's current size, and
 * painting only copies that finished picture to the screen. Pointer moves come back from the
 * widget to the page, which asks the same state what lies there. New entries refill the selector
 * and go down the same path as a choice.
 */
#include "ui/map_page.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "ui/fonts.h"
#include "ui/picture_parts.h"

namespace mirevane {
namespace {

constexpr int kMapFontPixels = 11;
constexpr int kHumanRingGap = 2;  // between a human city's mark and its ring
const QColor kMarkOutline(16, 16, 16);
const QColor kHumanRing(Qt::white);
const QColor kLightText(232, 232, 232);


// The picture's pixels, 0xFFRRGGBB row by row, as an image that reads them
// where they are: it lives no longer than the picture.
QImage ImageOf(const MapPicture& picture) {
  const int width = picture.image.width;
  const int height = picture.image.height;
  // QImage can't check the length of a buffer it is handed, so a count that doesn't match would
  // make it read past the end. The sides are tested first because a negative int turns into a huge
  // std::size_t.
  if (width <= 0 || height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  // Rows follow each other without padding, four bytes a pixel: a picture 300 wide has rows of
  // 1200 bytes.
  return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), width, height,
                static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
}

}  // namespace

// The map itself: has the page's state picture the world for its own size,
// and paints it.
class MapView : public PictureView {
 public:
  MapView(QWidget* parent, MapPageState& state, std::function<void(QPoint)> pointerMoved)
      : PictureView(parent, kMapFontPixels, std::move(pointerMoved)), state_(state) {
    setMinimumSize(200, 150);
  }

  void Relayout() override {
    const QFontMetrics metrics = fontMetrics();
    image_ = QImage();  // it reads the old picture's pixels
    state_.Draw(width(), height(), MeasuredBy(metrics));
    image_ = ImageOf(state_.Picture());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const MapPicture& picture = state_.Picture();
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(picture.background));
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(kLightText);
    if (!picture.message.empty()) {
      // Leaves the same margin on the right as on the left: with x at 10, a view 200 wide gives
      // the text 180.
      const QRect room(picture.messageAt.x, picture.messageAt.y, std::max(0, width() - 2 * picture.messageAt.x),
                       std::max(0, height() - picture.messageAt.y));
      painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Shown(picture.message));
      return;
    }
    if (!image_.isNull()) painter.drawImage(picture.image.left, picture.image.top, image_);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const MapCityMark& mark : picture.cities) {
      // The middle of a pixel lies half a unit in: pixel 10 spans 10 to 11, so its centre is 10.5.
      const QPointF centre(mark.centre.x + 0.5, mark.centre.y + 0.5);
      painter.setPen(QPen(kMarkOutline, 1));
      painter.setBrush(ColourOf(mark.colour));
      painter.drawEllipse(centre, mark.radius, mark.radius);
      if (mark.human) {
        // White, edged in dark so that it shows on light land too.
        const int ring = mark.radius + kHumanRingGap;
        // Without this the rings would be filled and cover the mark. For a radius of 4 the white
        // ring is drawn at 6, over the inner part of the dark one at 7.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kMarkOutline, 1));
        painter.drawEllipse(centre, ring + 1, ring + 1);
        painter.setPen(QPen(kHumanRing, 1));
        painter.drawEllipse(centre, ring, ring);
      }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The last city may have left its colour in the brush, which drawRect would fill the swatches
    // with.
    painter.setBrush(Qt::NoBrush);

    for (const MapLegendEntry& entry : picture.legend) {
      const QRect swatch = RectOf(entry.swatch);
      painter.fillRect(swatch, ColourOf(entry.colour));
      painter.setPen(kMarkOutline);
      // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the
      // smaller size.
      painter.drawRect(swatch.adjusted(0, 0, -1, -1));
      painter.setPen(kLightText);
      // drawText takes the baseline, so the ascent is added to the top of the text.
      painter.drawText(entry.text.x, entry.text.y + metrics.ascent(), Shown(entry.name));
    }
  }

 private:
  MapPageState& state_;
  QImage image_;
};

MapPage::MapPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapPage"));
  QVBoxLayout* layout = PicturePageLayout(this);
  choice_ = AddSelectorRow(layout, QStringLiteral("View:"), "MapViewSelector", this);
  choice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  view_ = new MapView(this, state_, [this](QPoint point) { PointerAt(point); });
  view_->setObjectName(QStringLiteral("MapView"));
  layout->addWidget(view_, 1);

  pointerLine_ = MakePointerLine("MapPointerLine", kMapPointerHint, this);
  layout->addWidget(pointerLine_);

  connect(choice_, &QComboBox::currentIndexChanged, this, &MapPage::ViewChosen);
  // Comes last, since it ends in ViewChosen, which uses both the view and the pointer line.
  FillChoices();
}

void MapPage::Show(std::shared_ptr<const MapEntries> entries) {
  if (state_.Show(std::move(entries))) FillChoices();
}

void MapPage::FillChoices() {
  {
    // Clearing and refilling change the current index, and each signal would reach ViewChosen and
    // overwrite the state's choice, with -1 after the clear, before it is read back below.
    const QSignalBlocker quiet(choice_);
    choice_->clear();
    for (const MapViewChoice& choice : state_.Choices()) choice_->addItem(Shown(choice.label));
    choice_->setCurrentIndex(state_.Chosen());
  }
  // Called directly because the signals were blocked, and so that new entries are drawn even when
  // the index stays the same.
  ViewChosen(state_.Chosen());
}

const MapPicture& MapPage::Picture() const { return state_.Picture(); }

int MapPage::SeenBy() const { return state_.SeenBy(); }

QString MapPage::PointerText() const { return pointerLine_->text(); }

void MapPage::ViewChosen(int index) {
  state_.Choose(index);
  view_->Relayout();
  // The old text described a spot on the picture just replaced.
  pointerLine_->setText(Shown(Text(kMapPointerHint)));
  QToolTip::hideText();
}

void MapPage::PointerAt(QPoint point) {
  ShowPointer(pointerLine_, view_, point, state_.PointerAt({point.x(), point.y()}));
}

}  // namespace mirevane
