// The fonts of the window. Where a named Windows font is missing, its
// metric-compatible stand-in (Liberation) or the system's font of the same
// kind is used.
#pragma once

#include <QFont>

namespace mirevane {

QFont ArialFont(int pixelSize);       // "Arial"
QFont SansSerifFont(int pixelSize);   // "MS Sans Serif", the window's default
QFont FixedPitchFont(int pixelSize);  // "Courier New": the report list boxes

}  // namespace mirevane
