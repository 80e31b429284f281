#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace mirevane {
namespace {

QFont Named(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont ArialFont(int pixelSize) {
  return Named({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, QFont::SansSerif, pixelSize);
}

QFont SansSerifFont(int pixelSize) {
  return Named({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, QFont::SansSerif, pixelSize);
}

QFont FixedPitchFont(int pixelSize) {
  QFont font = Named({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, QFont::TypeWriter, pixelSize);
  font.setFixedPitch(true);
  // The reports line up their columns with blanks: a proportional stand-in
  // would break them, so fall back to the system's fixed font.
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
  }
  return font;
}

std::jthread GatherFontsAhead() {
  return std::jthread([] { QFontDatabase::families(); });
}

}  // namespace mirevane
