// The About box: seven centred lines on teal, closed through its title bar.
#pragma once

#include <QDialog>

class QTextEdit;

namespace mirevane {

inline constexpr int kAboutLineCount = 7;
// The lines of Memo1; the first carries the version of the main window's caption.
extern const char* const kAboutLines[kAboutLineCount];

class Form2 : public QDialog {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent);

 private:
  QTextEdit* memo1_;
};

}  // namespace mirevane
