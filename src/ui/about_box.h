// The About box: seven centred lines on teal, closed through its title bar.
#pragma once

#include <QDialog>

class QKeyEvent;
class QTextEdit;

namespace mirevane {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent);

 protected:
  // The box has no button, and Escape does not close it either: only its
  // title bar does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextEdit* aboutText_;
};

}  // namespace mirevane
