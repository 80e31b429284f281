/*
 * Dumps a byte string to disk through one stream.
 */
#include "builder/file_output.h"

#include <fstream>

namespace mirevane::build {

bool WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Without binary mode, Windows would turn each LF byte into CR LF.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace mirevane::build
