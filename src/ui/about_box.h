// The About box: seven centred lines on teal, closed through its title bar.
#pragma once

#include <QDialog>

class QTextEdit;

namespace mirevane {

class Form2 : public QDialog {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent);

 private:
  QTextEdit* memo1_;
};

}  // namespace mirevane
