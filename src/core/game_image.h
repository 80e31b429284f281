// The image of a game file: its bytes as they lie on disk, or, for a file the
// game wrote compressed, the bytes it expands to.
#pragma once

#include <string_view>

#include "core/image.h"

namespace mirevane {

// `raw` expanded when it is a complete compressed stream whose expansion
// begins with "CIV3" or "BIC"; otherwise `raw` unchanged. A stream whose
// expansion would pass kMaxExpandedSize fails, as soon as it does, with
// "<name> expands to more than 512 MiB; a saved game is never that large",
// `fileName` cut to its file part.
Image ExpandGameImage(Image raw, std::string_view fileName);

// ReadWholeFile followed by ExpandGameImage; fails as those do.
Image ReadGameImage(const Text& path);

}  // namespace mirevane
