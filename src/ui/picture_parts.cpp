#include "ui/picture_parts.h"

#include <QLabel>
#include <QToolTip>

namespace mirevane {

QLabel* MakePointerLine(const char* name, std::string_view hint, QWidget* parent) {
  auto* line = new QLabel(Shown(Text(hint)), parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setTextFormat(Qt::PlainText);
  return line;
}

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
