/*
 * Supplies the shared parts of a page with a picture: a widget base that turns mouse events into
 * callbacks, the page's layout, a captioned drop-down list and the line that tells what the
 * pointer is over. The makers give each widget a parent, which then owns it.
 */
#include "ui/picture_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

#include "ui/fonts.h"

namespace mirevane {
namespace {

constexpr int kPageMargin = 4;

}  // namespace

PictureView::PictureView(QWidget* parent, int fontPixels, std::function<void(QPoint)> pointerMoved,
                         std::function<void(QPoint)> clicked)
    : QWidget(parent), pointerMoved_(std::move(pointerMoved)), clicked_(std::move(clicked)) {
  setFont(SansSerifFont(fontPixels));
  setMouseTracking(true);
}

// The move callback must be callable, as an empty one would throw here; only the click callback
// may be left out.
void PictureView::mouseMoveEvent(QMouseEvent* event) { pointerMoved_(event->position().toPoint()); }

void PictureView::leaveEvent(QEvent*) { pointerMoved_(QPoint(-1, -1)); }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget, after a drag, is no click.
  if (clicked_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    clicked_(event->position().toPoint());
  }
}

QVBoxLayout* PicturePageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  layout->setSpacing(kPageMargin);
  return layout;
}

QComboBox* AddSelectorRow(QVBoxLayout* layout, const QString& caption, const char* name, QWidget* page) {
  auto* top = new QHBoxLayout();
  auto* label = new QLabel(caption, page);
  auto* selector = new QComboBox(page);
  selector->setObjectName(QString::fromLatin1(name));
  label->setBuddy(selector);
  top->addWidget(label);
  top->addWidget(selector);
  // The stretch takes the spare width, so the caption and the list stay together at the left.
  top->addStretch(1);
  layout->addLayout(top);
  return selector;
}

QLabel* MakePointerLine(const char* name, std::string_view hint, QWidget* parent) {
  auto* line = new QLabel(Shown(Text(hint)), parent);
  line->setObjectName(QString::fromLatin1(name));
  // Plain text keeps a name that looks like markup from being read as such.
  line->setTextFormat(Qt::PlainText);
  return line;
}

// The line changes with each call, the tooltip shows only for something named.
void ShowPointer(QLabel* line, QWidget* view, QPoint point, const PointerLine& said) {
  const QString text = Shown(said.text);
  line->setText(text);
  if (said.named) {
    QToolTip::showText(view->mapToGlobal(point), text, view);
  } else {
    QToolTip::hideText();
  }
}

}  // namespace mirevane
