// Writes the program's icon, the binoculars on a transparent background, as a
// PNG file.   mirevane-icon FILE SIDE
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "ui/binoculars.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mirevane-icon FILE SIDE\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const int side = std::atoi(argv[2]);
  if (side <= 0 || !mirevane::BinocularsIcon(side).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "mirevane-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
