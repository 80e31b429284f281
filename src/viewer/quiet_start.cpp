#include "viewer/quiet_start.h"

namespace mirevane {

QuietStart::QuietStart(Text viewerFolder) : viewer_(std::move(viewerFolder), prompts_) {}

void QuietStart::Run() {
  // The viewer's commands never throw; anything else that leaves the run
  // (memory exhausted) leaves it void, and the window's own start-up then
  // meets it where it always did.
  try {
    outcome_ = viewer_.StartUp();
    ran_ = true;
  } catch (...) {
    ran_ = false;
  }
}

}  // namespace mirevane
