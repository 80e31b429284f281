/*
 * Wraps the computed 32-bit pixels in Qt images and makes the button's pixmap from one of them.
 */
#include "ui/binoculars.h"

#include <QBitmap>
#include <QColor>
#include <vector>

namespace mirevane {
namespace {

QImage ImageOf(const std::vector<std::uint32_t>& pixels, int side) {
  // 0xAARRGGBB is Qt's ARGB32; the copy owns its pixels.
  return QImage(reinterpret_cast<const uchar*>(pixels.data()), side, side, static_cast<qsizetype>(side) * 4,
                QImage::Format_ARGB32)
      .copy();
}

}  // namespace

QImage BinocularsImage(int side) { return ImageOf(BinocularsPixels(side, true), side); }

QPixmap BinocularsPicture() {
  const QImage image = BinocularsImage();
  QPixmap picture = QPixmap::fromImage(image);
  // Taking the colour from the image itself keeps the mask matched to the background actually
  // drawn.
  const QColor transparent = image.pixelColor(0, image.height() - 1);
  // MaskInColor masks out the pixels of exactly this colour, leaving the others opaque.
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return picture;
}

QImage BinocularsIcon(int side) { return ImageOf(BinocularsPixels(side, false), side); }

}  // namespace mirevane
