#include "ui/about_box.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "ui/fonts.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

const QColor kTeal(0, 128, 128);
constexpr int kClientWidth = 212;
constexpr int kClientHeight = 144;
constexpr QRect kMemo1Geometry(10, 9, 194, 123);
constexpr int kMemoFontPixels = 13;

// The lines of Memo1: version, release date, credit, and the tools.
QStringList AboutLines() {
  return {QStringLiteral("Mirevane Version ") + QLatin1String(kVersion),
          QStringLiteral("Released ") + QLatin1String(kReleaseDate),
          QStringLiteral("Written by the Mirevane"),
          QStringLiteral("project and its contributors"),
          QString(),
          QStringLiteral("Built with Qt 6 Widgets"),
          QStringLiteral("in C++20")};
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("About Mirevane"));
  setModal(true);
  // Sizes are in device-independent pixels: Qt scales them to the screen's
  // resolution.
  setFixedSize(kClientWidth, kClientHeight);

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kTeal);
  palette.setColor(QPalette::Base, kTeal);
  palette.setColor(QPalette::Text, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  aboutText_ = new QTextEdit(this);
  aboutText_->setObjectName(QStringLiteral("Memo1"));
  aboutText_->setGeometry(kMemo1Geometry);
  aboutText_->setFrameShape(QFrame::NoFrame);
  aboutText_->setReadOnly(true);
  aboutText_->setFocusPolicy(Qt::ClickFocus);  // left out of the Tab order
  aboutText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aboutText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aboutText_->setPalette(palette);
  aboutText_->document()->setDocumentMargin(0);
  QFont font = ArialFont(kMemoFontPixels);
  font.setBold(true);
  aboutText_->setFont(font);

  aboutText_->setPlainText(AboutLines().join(QLatin1Char('\n')));
  // Every line centred.
  QTextCursor cursor(aboutText_->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace mirevane
