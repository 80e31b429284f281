#include "ui/binoculars.h"

#include <QBitmap>
#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace mirevane {
namespace {

const QColor kBackground(0, 255, 255);  // cyan, shown transparent
const QColor kBody(32, 32, 40);
const QColor kTrim(96, 96, 112);
const QColor kLensRim(150, 150, 165);
const QColor kLens(40, 90, 200);
const QColor kGlint(220, 235, 255);

// Draws the binoculars into a square of side 32 units; the painter's
// transformation scales it to the wanted size.
void DrawBinoculars(QPainter& painter) {
  painter.setPen(Qt::NoPen);

  // The two barrels, wider at the objective end below.
  for (const qreal x : {3.0, 18.0}) {
    QPainterPath barrel;
    barrel.moveTo(x + 2, 6);
    barrel.lineTo(x + 9, 6);
    barrel.lineTo(x + 11, 21);
    barrel.lineTo(x, 21);
    barrel.closeSubpath();
    painter.setBrush(kBody);
    painter.drawPath(barrel);
    // Eyepieces on top.
    painter.setBrush(kTrim);
    painter.drawRect(QRectF(x + 3, 3, 5, 4));
  }

  // The bridge with its focusing wheel.
  painter.setBrush(kTrim);
  painter.drawRect(QRectF(13, 9, 6, 6));
  painter.setBrush(kBody);
  painter.drawRect(QRectF(14, 5, 4, 4));

  // The objective lenses.
  for (const qreal x : {1.5, 16.5}) {
    painter.setBrush(kLensRim);
    painter.drawEllipse(QRectF(x, 17, 14, 14));
    painter.setBrush(kLens);
    painter.drawEllipse(QRectF(x + 2, 19, 10, 10));
    painter.setBrush(kGlint);
    painter.drawEllipse(QRectF(x + 4, 21, 3, 3));
  }
}

QImage DrawnImage(int side, const QColor& background) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, background.alpha() == 0);
  painter.scale(side / 32.0, side / 32.0);
  DrawBinoculars(painter);
  return image;
}

}  // namespace

QImage BinocularsImage(int side) { return DrawnImage(side, kBackground); }

QPixmap BinocularsPicture() {
  const QImage image = BinocularsImage();
  QPixmap picture = QPixmap::fromImage(image);
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}

QImage BinocularsIcon(int side) { return DrawnImage(side, Qt::transparent); }

}  // namespace mirevane
