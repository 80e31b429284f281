// Writes the program's icon, the binoculars on a transparent background: as
// a PNG file of one size, or as a Windows icon file (.ico) holding one PNG
// image of each size given.
//   mirevane-icon FILE.png SIDE
//   mirevane-icon FILE.ico SIDE...
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/binoculars.h"

namespace {

// The icon file's layout: a 6-byte header (reserved 0, type 1 = icon, count),
// then one 16-byte entry per image, then the images themselves. An entry's
// width and height bytes hold 0 for 256 pixels.
constexpr std::uint16_t kIconFileType = 1;
constexpr int kIconHeaderSize = 6;
constexpr int kIconEntrySize = 16;
constexpr int kIconLargestSide = 256;
constexpr std::uint16_t kIconBitsPerPixel = 32;

void PutU8(QByteArray& out, unsigned value) { out.append(static_cast<char>(value & 0xff)); }
void PutU16(QByteArray& out, unsigned value) {
  PutU8(out, value);
  PutU8(out, value >> 8);
}
void PutU32(QByteArray& out, std::uint32_t value) {
  PutU16(out, value & 0xffff);
  PutU16(out, value >> 16);
}

QByteArray Png(int side) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  mirevane::BinocularsIcon(side).save(&buffer, "PNG");
  return png;
}

QByteArray IconFile(const std::vector<int>& sides) {
  QByteArray header;
  QByteArray images;
  PutU16(header, 0);
  PutU16(header, kIconFileType);
  PutU16(header, static_cast<unsigned>(sides.size()));
  std::uint32_t offset = kIconHeaderSize + kIconEntrySize * static_cast<std::uint32_t>(sides.size());
  for (const int side : sides) {
    const QByteArray png = Png(side);
    const unsigned entrySide = side >= kIconLargestSide ? 0 : static_cast<unsigned>(side);
    PutU8(header, entrySide);
    PutU8(header, entrySide);
    PutU8(header, 0);  // no palette
    PutU8(header, 0);
    PutU16(header, 1);  // colour planes
    PutU16(header, kIconBitsPerPixel);
    PutU32(header, static_cast<std::uint32_t>(png.size()));
    PutU32(header, offset);
    offset += static_cast<std::uint32_t>(png.size());
    images += png;
  }
  return header + images;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mirevane-icon FILE.png SIDE | FILE.ico SIDE...\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString file = QString::fromLocal8Bit(argv[1]);
  std::vector<int> sides;
  for (int i = 2; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    if (side <= 0 || side > kIconLargestSide) {
      std::fprintf(stderr, "mirevane-icon: %s is no icon size (1 to 256)\n", argv[i]);
      return 2;
    }
    sides.push_back(side);
  }
  bool written = false;
  if (file.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) {
    QFile out(file);
    const QByteArray bytes = IconFile(sides);
    written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
  } else {
    written = sides.size() == 1 && mirevane::BinocularsIcon(sides.front()).save(file, "PNG");
  }
  if (!written) {
    std::fprintf(stderr, "mirevane-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
