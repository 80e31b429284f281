// The image of a game file: its bytes as they lie on disk, or, for a file the
// game wrote compressed, the bytes it expands to.
#pragma once

#include "core/image.h"

namespace mirevane {

// `raw` expanded when it is a complete compressed stream whose expansion
// begins with "CIV3" or "BIC"; otherwise `raw` unchanged.
Image ExpandGameImage(Image raw);

// ReadWholeFile followed by ExpandGameImage; fails as ReadWholeFile does.
Image ReadGameImage(const Text& path);

}  // namespace mirevane
