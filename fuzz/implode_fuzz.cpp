// Feeds arbitrary bytes to the decoder of compressed game files, with the
// limit the viewer uses, and checks what it promises of its result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/implode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const auto limit = mirevane::ExplodeLimit(static_cast<std::int64_t>(size));
  const mirevane::Exploded result = mirevane::Explode(stream, limit);
  if (static_cast<std::int64_t>(result.bytes.size()) > limit) std::abort();
  if (result.status != mirevane::ExplodeStatus::Ok && !result.bytes.empty()) std::abort();
  return 0;
}
