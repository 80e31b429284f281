/*
 * Shows the diplomacy matrix with a pointer line and a list box under it. DiplomacyPage owns the
 * state; the matrix view holds a reference to it, has it lay out the picture and paints the
 * result. Pointer moves and clicks go from the view through the page's callbacks to the state, and
 * the page then refreshes what depends on them. The height goes the other way: the page tells the
 * view its room, and the view asks its layout for the height the picture needs.
 */
#include "ui/diplomacy_page.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "ui/fonts.h"
#include "ui/picture_parts.h"
#include "ui/report_box.h"

namespace mirevane {
namespace {

constexpr int kMatrixFontPixels = 11;
constexpr int kSmallestMatrixHeight = 40;
const QColor kText(Qt::black);
const QColor kFocusFrame(16, 16, 16);

}  // namespace

// The matrix itself: has the page's state lay the matrix out for its own
// width and the page's room, takes the height it needs, and paints it.
class DiplomacyMatrixView : public PictureView {
 public:
  DiplomacyMatrixView(QWidget* parent, DiplomacyPageState& state, std::function<void(QPoint)> pointerMoved,
                      std::function<void(QPoint)> clicked)
      : PictureView(parent, kMatrixFontPixels, std::move(pointerMoved), std::move(clicked)), state_(state) {
    setObjectName(QStringLiteral("DiplomacyMatrix"));
    setMinimumSize(200, kSmallestMatrixHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  // The room of the page the matrix takes its share of.
  void SetRoom(int room) {
    // An unchanged room needs no new layout, which spares work when only the page's width changes.
    if (room == room_) return;
    room_ = room;
    Relayout();
  }

  void Relayout() override {
    // Measured in bold, the wider: the human player's head is drawn so.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Kept so that the parent layout is asked to rearrange only when the height really differs.
    const int oldHeight = height_;
    state_.LayOut(width(), room_, MeasuredBy(metrics));
    height_ = std::max(kSmallestMatrixHeight, state_.Height());
    // The height follows the picture; the width and the room alone decide
    // the picture, so a new height lays nothing out anew.
    setMaximumHeight(height_);
    if (height_ != oldHeight) updateGeometry();
    update();
  }

  // The height found by the last Relayout, which updateGeometry makes the parent layout ask for
  // again.
  QSize sizeHint() const override { return {width(), height_}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const DiplomacyMatrixPicture& picture = state_.Picture();
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(picture.background));
    // The picture gives the top of each text while drawText at a point takes the baseline, so the
    // ascent is added.
    const int ascent = fontMetrics().ascent();
    painter.setPen(kText);
    if (!picture.notice.empty()) {
      // The left margin is repeated on the right: with x = 10 in a view 300 wide the text wraps at
      // 280. The max calls keep a very small view from giving a negative size.
      const QRect room(picture.noticeAt.x, picture.noticeAt.y, std::max(0, width() - 2 * picture.noticeAt.x),
                       std::max(0, height() - picture.noticeAt.y));
      painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Shown(picture.notice));
      // A notice takes the place of the whole matrix.
      return;
    }
    for (const MatrixText& line : picture.legendLines)
      painter.drawText(line.at.x, line.at.y + ascent, Shown(line.text));
    QFont bold = font();
    bold.setBold(true);
    for (const auto* heads : {&picture.rowHeads, &picture.columnHeads}) {
      for (const MatrixHead& head : *heads) {
        painter.setFont(head.human ? bold : font());
        painter.drawText(head.at.x, head.at.y + ascent, Shown(head.text));
      }
    }
    // Set again because the last head drawn may have left the plain font in the painter.
    painter.setFont(bold);
    const std::optional<DiplomacyPageState::Slots>& chosen = state_.Chosen();
    for (const MatrixCell& cell : picture.cells) {
      const QRect box = RectOf(cell.box);
      painter.fillRect(box, ColourOf(cell.colour));
      // Set for each cell, since the frame of a chosen cell leaves its own pen behind.
      painter.setPen(ColourOf(cell.textColour));
      painter.drawText(box, Qt::AlignCenter, QString(QChar(cell.letter)));
      if (chosen && cell.slots == *chosen) {
        // Two pixels inside the cell, so that its neighbours stay whole.
        painter.setPen(kFocusFrame);
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height. A
        // box covering pixels 10 to 29 is framed exactly on 10 to 29 here, and on 11 to 28 by the
        // next call.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawRect(box.adjusted(1, 1, -2, -2));
      }
    }
  }

 private:
  DiplomacyPageState& state_;
  int room_ = 0;
  int height_ = kSmallestMatrixHeight;
};

DiplomacyPage::DiplomacyPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DiplomacyPage"));
  QVBoxLayout* layout = PicturePageLayout(this);
  view_ = new DiplomacyMatrixView(
      this, state_, [this](QPoint point) { PointerAt(point); }, [this](QPoint point) { ClickAt(point); });
  layout->addWidget(view_);
  pointerLine_ = MakePointerLine("DiplomacyPointerLine", kDiplomacyPointerHint, this);
  layout->addWidget(pointerLine_);
  box_ = MakeReportBox("DiplomacyBox", this);
  layout->addWidget(box_, 1);
  // Comes last because it fills `box_`, which must exist by then.
  ShowSideLines();
}

void DiplomacyPage::Show(std::shared_ptr<const DiplomacyEntries> entries) {
  // When the state reports nothing new, the chosen pair, the pointer line and any tooltip are left
  // as they are.
  if (!state_.Show(std::move(entries))) return;
  view_->Relayout();
  ShowSideLines();
  // The old line and tooltip may tell of a pair from the entries just replaced.
  pointerLine_->setText(Shown(Text(kDiplomacyPointerHint)));
  QToolTip::hideText();
}

const DiplomacyMatrixPicture& DiplomacyPage::Picture() const { return state_.Picture(); }

QWidget* DiplomacyPage::MatrixView() const { return view_; }

QString DiplomacyPage::PointerText() const { return pointerLine_->text(); }

QStringList DiplomacyPage::SideLines() const {
  QStringList lines;
  for (int i = 0; i < box_->count(); ++i) lines << box_->item(i)->text();
  return lines;
}

void DiplomacyPage::ClickAt(QPoint point) {
  state_.ClickAt({point.x(), point.y()});
  // A choice changes only the frame around a cell, so a repaint is enough and no new layout is
  // made.
  view_->update();
  ShowSideLines();
}

void DiplomacyPage::PointerAt(QPoint point) {
  ShowPointer(pointerLine_, view_, point, state_.PointerAt({point.x(), point.y()}));
}

void DiplomacyPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QMargins margins = layout()->contentsMargins();
  // The room is the page's full height inside its margins, with the pointer line and the list box
  // still included; how much of it the matrix takes is settled in the state's layout.
  view_->SetRoom(std::max(0, height() - margins.top() - margins.bottom()));
}

void DiplomacyPage::ShowSideLines() {
  // The list is rebuilt whole, so lines of the previous choice cannot remain.
  box_->clear();
  for (const Text& line : state_.SideLines()) box_->addItem(Shown(line));
}

}  // namespace mirevane
