// Writing a built file to disk, for the generators (the viewer itself never
// writes a file).
#pragma once

#include <filesystem>
#include <string_view>

namespace mirevane::build {

// Writes `bytes` to `path`, replacing what was there; false when it fails.
bool WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace mirevane::build
