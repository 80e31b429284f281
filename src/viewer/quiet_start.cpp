#include "viewer/quiet_start.h"

namespace mirevane {

QuietStart::QuietStart(Text viewerFolder) : viewer_(std::move(viewerFolder), prompts_) {}

void QuietStart::Run() {
  // Anything but a failure the outcome carries leaves the run void: the
  // window's own start-up then meets it where it always did.
  try {
    outcome_ = Attempt([this] { return viewer_.StartUp(); });
    ran_ = true;
  } catch (...) {
    ran_ = false;
  }
}

}  // namespace mirevane
