#include "core/game_image.h"

#include <string_view>
#include <utility>

#include "core/implode.h"

namespace mirevane {
namespace {

// What an expansion must begin with to be taken for a game file.
constexpr std::string_view kSaveTag = "CIV3";
constexpr std::string_view kRulesTag = "BIC";

}  // namespace

Image ExpandGameImage(Image raw) {
  // Uncompressed files are by far the most common: two byte reads turn them away.
  if (!HasImplodeHeader(raw)) return raw;
  Exploded expanded = Explode(raw, ExplodeLimit(static_cast<std::int64_t>(raw.size())));
  if (expanded.status != ExplodeStatus::Ok) return raw;
  const std::string_view bytes = expanded.bytes;
  if (!bytes.starts_with(kSaveTag) && !bytes.starts_with(kRulesTag)) return raw;
  return std::move(expanded.bytes);
}

Image ReadGameImage(const Text& path) { return ExpandGameImage(ReadWholeFile(path)); }

}  // namespace mirevane
