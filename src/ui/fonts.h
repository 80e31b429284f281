// The fonts of the window. Where a named Windows font is missing, its
// metric-compatible stand-in (Liberation) or the system's font of the same
// kind is used.
#pragma once

#include <QFont>
#include <thread>

namespace mirevane {

QFont ArialFont(int pixelSize);       // "Arial"
QFont SansSerifFont(int pixelSize);   // "MS Sans Serif", the window's default
QFont FixedPitchFont(int pixelSize);  // "Courier New": the report list boxes

// Gathers the system's fonts on a thread of its own (QFontDatabase may be
// used from any thread): the first text the window measures waits for all
// of them, which otherwise takes as long as making the rest of the window.
// Needs the application object, which must outlive the thread.
std::jthread GatherFontsAhead();

}  // namespace mirevane
