// The version the main window's caption and the About box both show.
#pragma once

namespace mirevane {

inline constexpr const char* kVersion = "0.50";

}  // namespace mirevane
