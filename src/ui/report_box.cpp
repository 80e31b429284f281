#include "ui/report_box.h"

#include <QListWidget>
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

}  // namespace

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
