#include "ui/about_box.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "ui/fonts.h"

namespace mirevane {
namespace {

const QColor kTeal(0, 128, 128);
constexpr int kClientWidth = 212;
constexpr int kClientHeight = 144;
constexpr QRect kMemo1Geometry(10, 9, 194, 123);
constexpr int kMemoFontPixels = 13;
// The box is laid out for this resolution and scaled to the screen's.
constexpr qreal kDesignDpi = 96.0;

QRect Scaled(const QRect& r, qreal s) {
  return QRect(qRound(r.x() * s), qRound(r.y() * s), qRound(r.width() * s), qRound(r.height() * s));
}

}  // namespace

const char* const kAboutLines[kAboutLineCount] = {
    "Mirevane Version 0.50",
    "Released December 2026",
    "Written by the Mirevane",
    "project and its contributors",
    "",
    "Built with Qt 6 Widgets",
    "in C++20",
};

Form2::Form2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("About Mirevane"));
  setModal(true);
  const qreal scale = logicalDpiY() / kDesignDpi;
  setFixedSize(qRound(kClientWidth * scale), qRound(kClientHeight * scale));

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kTeal);
  palette.setColor(QPalette::Base, kTeal);
  palette.setColor(QPalette::Text, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  memo1_ = new QTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(Scaled(kMemo1Geometry, scale));
  memo1_->setFrameShape(QFrame::NoFrame);
  memo1_->setReadOnly(true);
  memo1_->setFocusPolicy(Qt::ClickFocus);  // left out of the Tab order
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setPalette(palette);
  memo1_->document()->setDocumentMargin(0);
  QFont font = ArialFont(qRound(kMemoFontPixels * scale));
  font.setBold(true);
  memo1_->setFont(font);

  QStringList lines;
  for (const char* line : kAboutLines) lines << QString::fromUtf8(line);
  memo1_->setPlainText(lines.join(QLatin1Char('\n')));
  // Every line centred.
  QTextCursor cursor(memo1_->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
}

}  // namespace mirevane
