#include "ui/report_box.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "ui/fonts.h"
#include "viewer/layout.h"

namespace mirevane {
namespace {

// Report lines keep their own width in the layout of the box, so a long line
// never makes the box scroll sideways: the item is as wide as the box, and
// its text is cut at the right edge.
class CutLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {1, QStyledItemDelegate::sizeHint(option, index).height()};
  }
};

QStringList ShownItems(const Lines& lines) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines.size()));
  for (const Text& line : lines) shown << QString::fromStdString(line);
  return shown;
}

}  // namespace

void ShowLines(QListWidget* box, const Lines& lines) {
  box->clear();
  box->addItems(ShownItems(lines));
}

void ShowSelector(QComboBox* selector, const Selector& model, bool refill) {
  const QSignalBlocker hold(selector);
  if (refill) {
    selector->clear();
    selector->addItems(ShownItems(model.items));
  }
  selector->setCurrentIndex(model.selected);
}

QListWidget* MakeReportBox(std::string_view name, QWidget* page) {
  auto* box = new QListWidget(page);
  box->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  box->setItemDelegate(new CutLineDelegate(box));
  box->setFont(FixedPitchFont(kReportFontPixels));
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
  box->setPalette(palette);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setSortingEnabled(false);
  box->setTextElideMode(Qt::ElideNone);
  box->setWordWrap(false);
  box->setUniformItemSizes(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  return box;
}

}  // namespace mirevane
