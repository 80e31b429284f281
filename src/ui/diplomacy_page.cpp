/*
 * Shows the diplomacy matrix above a list of lines about it, or about the cell chosen in it.
 * DiplomacyPage shares ownership of the entries and holds the choice; the view borrows a plain
 * pointer to the entries and has its own copy of the choice. The view lays out and paints the
 * picture, and hands pointer moves and clicks to the page through two callbacks. The page looks
 * the point up in the view's current picture, then updates the tooltip, or the choice and the
 * lines.
 */
#include "ui/diplomacy_page.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "ui/fonts.h"
#include "ui/picture_parts.h"
#include "viewer/layout.h"

namespace mirevane {
namespace {

constexpr int kMatrixFontPixels = 11;
constexpr int kPageMargin = 4;
constexpr int kSmallestMatrixHeight = 40;
const QColor kText(Qt::black);
const QColor kFocusFrame(16, 16, 16);


// The lines keep the box's width, as on the pages of lines: a long line is
// cut at the right edge rather than making the box scroll sideways.
class CutLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // A width of 1 keeps a long line from widening the contents; only the height is taken from the
  // text.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {1, QStyledItemDelegate::sizeHint(option, index).height()};
  }
};

QListWidget* MakeSideBox(QWidget* page) {
  auto* box = new QListWidget(page);
  box->setObjectName(QStringLiteral("DiplomacyBox"));
  // The view does not take ownership of a delegate, so the box is made its parent.
  box->setItemDelegate(new CutLineDelegate(box));
  box->setFont(FixedPitchFont(kReportFontPixels));
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
  box->setPalette(palette);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setTextElideMode(Qt::ElideNone);
  box->setWordWrap(false);
  box->setUniformItemSizes(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return box;
}

}  // namespace

// The matrix itself: lays the matrix out for its own width, asks for the
// height it needs, and paints it.
class DiplomacyMatrixView : public QWidget {
 public:
  // The callbacks get points in this widget's coordinates and are kept for its whole life, so
  // whatever they capture must live as long.
  DiplomacyMatrixView(QWidget* parent, std::function<void(QPoint)> pointerMoved, std::function<void(QPoint)> clicked)
      : QWidget(parent), pointerMoved_(std::move(pointerMoved)), clicked_(std::move(clicked)) {
    setObjectName(QStringLiteral("DiplomacyMatrix"));
    setFont(SansSerifFont(kMatrixFontPixels));
    // Without tracking, move events come only while a button is held, and the tooltips would not
    // follow the pointer.
    setMouseTracking(true);
    setMinimumSize(200, kSmallestMatrixHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  // The entries are not copied: they must live until the next SetSource, since each resize lays
  // them out again.
  void SetSource(const DiplomacyEntries* entries) {
    entries_ = entries;
    Relayout();
  }
  // The choice changes no position, so a repaint is enough.
  void SetChosen(std::optional<std::array<std::int32_t, 2>> chosen) {
    chosen_ = chosen;
    update();
  }
  const DiplomacyMatrixPicture& Picture() const { return picture_; }

  // The legend as it fits the width, cut short with an ellipsis when the
  // page is narrower than the whole line.
  QString ShownLegend() const {
    // Leaves the same margin on the right as on the left: at x 8 in a width of 300, the legend has
    // 284 pixels.
    return fontMetrics().elidedText(Shown(picture_.legend), Qt::ElideRight,
                                    std::max(0, width() - 2 * picture_.legendAt.x));
  }
  // Whether `point` lies on the legend's line.
  bool OnLegend(QPoint point) const {
    return !picture_.legend.empty() && point.y() >= picture_.legendAt.y &&
           point.y() < picture_.legendAt.y + fontMetrics().height();
  }

  QSize sizeHint() const override { return {width(), std::max(kSmallestMatrixHeight, picture_.height)}; }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void showEvent(QShowEvent*) override { Relayout(); }
  void mouseMoveEvent(QMouseEvent* event) override { pointerMoved_(event->position().toPoint()); }
  // A point outside the widget tells the page that the pointer has gone, through the same path as
  // a move.
  void leaveEvent(QEvent*) override { pointerMoved_(QPoint(-1, -1)); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The widget that got the press also gets the release, even outside its edges; dragging out
    // before letting go thus cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      clicked_(event->position().toPoint());
    }
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(picture_.background));
    const int ascent = fontMetrics().ascent();
    painter.setPen(kText);
    // A notice takes the place of the whole matrix, legend included.
    if (!picture_.notice.empty()) {
      const QRect room(picture_.noticeAt.x, picture_.noticeAt.y, std::max(0, width() - 2 * picture_.noticeAt.x),
                       std::max(0, height() - picture_.noticeAt.y));
      painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Shown(picture_.notice));
      return;
    }
    // drawText at a point takes the baseline, while the picture gives the top of the text, hence
    // the ascent: top 4 and ascent 10 give 14.
    painter.drawText(picture_.legendAt.x, picture_.legendAt.y + ascent, ShownLegend());
    QFont bold = font();
    bold.setBold(true);
    for (const auto* heads : {&picture_.rowHeads, &picture_.columnHeads}) {
      for (const MatrixHead& head : *heads) {
        painter.setFont(head.human ? bold : font());
        painter.drawText(head.at.x, head.at.y + ascent, Shown(head.text));
      }
    }
    painter.setFont(bold);
    for (const MatrixCell& cell : picture_.cells) {
      const QRect box = RectOf(cell.box);
      painter.fillRect(box, ColourOf(cell.colour));
      // Set anew for each cell, as the frame of a chosen cell leaves its own pen behind.
      painter.setPen(ColourOf(cell.textColour));
      painter.drawText(box, Qt::AlignCenter, QString(QChar(cell.letter)));
      if (chosen_ && cell.slots == *chosen_) {
        // Two pixels inside the cell, so that its neighbours stay whole.
        painter.setPen(kFocusFrame);
        // drawRect with a thin pen covers one pixel more than the rectangle's width and height. In
        // a cell 20 wide, the first frame spans pixels 0 to 19 and the second 1 to 18.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawRect(box.adjusted(1, 1, -2, -2));
      }
    }
  }

 private:
  void Relayout() {
    // Measured in bold, the wider: the human player's head is drawn so.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The measuring function refers to the local `metrics`, so it can be used only until this
    // method returns.
    const ChartFont measured{
        [&metrics](std::string_view text) {
          return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        },
        metrics.height()};
    static const DiplomacyEntries kNone;
    // Kept before the picture is replaced, to tell below whether the height changed.
    const int oldHeight = picture_.height;
    picture_ = LayOutDiplomacyMatrix(entries_ != nullptr ? *entries_ : kNone, width(), measured);
    // The height follows the picture; the width alone decides the picture,
    // so a new height lays nothing out anew.
    setMaximumHeight(std::max(kSmallestMatrixHeight, picture_.height));
    // Makes the page's layout ask for sizeHint again. Doing so only for a new height spares a
    // layout pass on each resize.
    if (picture_.height != oldHeight) updateGeometry();
    update();
  }

  std::function<void(QPoint)> pointerMoved_;
  std::function<void(QPoint)> clicked_;
  const DiplomacyEntries* entries_ = nullptr;
  std::optional<std::array<std::int32_t, 2>> chosen_;
  DiplomacyMatrixPicture picture_;
};

// Both children must exist before Show, which fills them. That first call also leaves `entries_`
// non-null, as ShowSideLines requires.
DiplomacyPage::DiplomacyPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DiplomacyPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  layout->setSpacing(kPageMargin);
  view_ = new DiplomacyMatrixView(
      this, [this](QPoint point) { PointerAt(point); }, [this](QPoint point) { ClickAt(point); });
  layout->addWidget(view_);
  box_ = MakeSideBox(this);
  // The stretch gives the box the height that the matrix does not need.
  layout->addWidget(box_, 1);
  Show(std::make_shared<const DiplomacyEntries>());
}

// Null is shown as empty entries. The same pointer again changes nothing, so the choice and the
// scroll position stay.
void DiplomacyPage::Show(std::shared_ptr<const DiplomacyEntries> entries) {
  if (entries == nullptr) entries = std::make_shared<const DiplomacyEntries>();
  if (entries == entries_) return;
  // This may free the old entries while the view still points at them, so nothing that lays out
  // the view may come before SetSource.
  entries_ = std::move(entries);
  chosen_.reset();
  view_->SetChosen(chosen_);
  view_->SetSource(entries_.get());
  ShowSideLines();
  QToolTip::hideText();
}

// The reference is to the view's own picture, whose contents the next layout replaces.
const DiplomacyMatrixPicture& DiplomacyPage::Picture() const { return view_->Picture(); }

QWidget* DiplomacyPage::MatrixView() const { return view_; }

// Read back from the box, so these are the lines on display.
QStringList DiplomacyPage::SideLines() const {
  QStringList lines;
  for (int i = 0; i < box_->count(); ++i) lines << box_->item(i)->text();
  return lines;
}

// A click on the chosen cell, or on no cell, clears the choice; another cell's slots replace it.
void DiplomacyPage::ClickAt(QPoint point) {
  const MatrixCell* cell = MatrixCellAt(view_->Picture(), {point.x(), point.y()});
  if (cell == nullptr || (chosen_ && *chosen_ == cell->slots)) {
    chosen_.reset();
  } else {
    chosen_ = cell->slots;
  }
  view_->SetChosen(chosen_);
  ShowSideLines();
}

void DiplomacyPage::PointerAt(QPoint point) {
  const MatrixCell* cell = MatrixCellAt(view_->Picture(), {point.x(), point.y()});
  const DiplomacyMatrixPicture& picture = view_->Picture();
  if (cell != nullptr) {
    // The two texts differ only when the legend was cut short; a legend shown whole needs no
    // tooltip.
    QToolTip::showText(view_->mapToGlobal(point), Shown(cell->description), view_);
  } else if (view_->OnLegend(point) && view_->ShownLegend() != Shown(picture.legend)) {
    // The whole legend, where the page is too narrow for it.
    QToolTip::showText(view_->mapToGlobal(point), Shown(picture.legend), view_);
  } else {
    QToolTip::hideText();
  }
}

// Rebuilds the whole list from `entries_` and `chosen_`, so both must be up to date before the
// call.
void DiplomacyPage::ShowSideLines() {
  box_->clear();
  for (const Text& line : DiplomacySideLines(*entries_, chosen_)) box_->addItem(Shown(line));
}

}  // namespace mirevane
