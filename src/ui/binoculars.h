// The picture of the "Spy!" button and the program's icon: a pair of
// binoculars, drawn here rather than loaded from a file.
#pragma once

#include <QImage>
#include <QPixmap>

namespace mirevane {

// Side of the button's picture in pixels.
inline constexpr int kBinocularsSide = 32;

// The binoculars on a cyan background, `side` pixels square. Drawn without
// smoothing, so every background pixel keeps the exact cyan.
QImage BinocularsImage(int side = kBinocularsSide);

// The button's picture: BinocularsImage with the colour of its bottom-left
// pixel (the cyan) made transparent.
QPixmap BinocularsPicture();

// The program's icon: the binoculars on a transparent background.
QImage BinocularsIcon(int side);

}  // namespace mirevane
