// The About box: seven centred lines on teal, closed through its title bar.
#pragma once

#include <QDialog>

class QTextEdit;

namespace mirevane {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent);

 private:
  QTextEdit* aboutText_;
};

}  // namespace mirevane
