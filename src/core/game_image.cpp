#include "core/game_image.h"

namespace mirevane {

Image ExpandGameImage(Image raw) { return raw; }

Image ReadGameImage(const Text& path) { return ExpandGameImage(ReadWholeFile(path)); }

}  // namespace mirevane
