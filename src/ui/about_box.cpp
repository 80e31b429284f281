/*
 * Builds a modal dialog of fixed size whose only content is a read-only text control with the
 * lines from AboutLines. The constructor does all the work; afterwards the dialog only has to keep
 * Escape from closing it.
 */
#include "ui/about_box.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "ui/fonts.h"
#include "viewer/layout.h"
#include "viewer/presenter.h"

namespace mirevane {

// CustomizeWindowHint switches off the default title bar buttons, leaving just those named here.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("About Mirevane"));
  setModal(true);
  // Sizes are in device-independent pixels: Qt scales them to the screen's
  // resolution.
  setFixedSize(kAboutWidth, kAboutHeight);

  const QColor teal(kTeal.red, kTeal.green, kTeal.blue);
  // The dialog and the text control share this palette: Window colours the one, Base the other, so
  // no edge shows between them.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, teal);
  palette.setColor(QPalette::Base, teal);
  palette.setColor(QPalette::Text, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  aboutText_ = new QTextEdit(this);
  aboutText_->setObjectName(QStringLiteral("Memo1"));
  aboutText_->setGeometry(kAboutTextBox.left, kAboutTextBox.top, kAboutTextBox.width, kAboutTextBox.height);
  aboutText_->setFrameShape(QFrame::NoFrame);
  aboutText_->setReadOnly(true);
  aboutText_->setFocusPolicy(Qt::ClickFocus);  // left out of the Tab order
  aboutText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aboutText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aboutText_->setPalette(palette);
  aboutText_->document()->setDocumentMargin(0);
  QFont font = ArialFont(kAboutFontPixels);
  font.setBold(true);
  aboutText_->setFont(font);

  QStringList lines;
  for (const Text& line : AboutLines("Built with Qt 6 Widgets", "in C++20")) lines << QString::fromStdString(line);
  // The text must be set before the centring below, which changes only the blocks already in the
  // document.
  aboutText_->setPlainText(lines.join(QLatin1Char('\n')));
  // Every line centred.
  QTextCursor cursor(aboutText_->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
}

// QDialog's own handler would reject the dialog on Escape, so that key stops here and the others
// pass on.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace mirevane
