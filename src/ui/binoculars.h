// The picture of the "Spy!" button and the program's icon: the binoculars
// the viewer computes (viewer/binoculars.h) as Qt images.
#pragma once

#include <QImage>
#include <QPixmap>

#include "viewer/binoculars.h"

namespace mirevane {

// The binoculars on a cyan background, `side` pixels square; every
// background pixel keeps the exact cyan.
QImage BinocularsImage(int side = kBinocularsSide);

// The button's picture: BinocularsImage with the colour of its bottom-left
// pixel (the cyan) made transparent.
QPixmap BinocularsPicture();

// The program's icon: the binoculars on a transparent background.
QImage BinocularsIcon(int side);

}  // namespace mirevane
