#include "core/game_image.h"

#include <string_view>
#include <utility>

#include "core/code_page.h"
#include "core/error.h"
#include "core/implode.h"
#include "core/text.h"

namespace mirevane {
namespace {

// What an expansion must begin with to be taken for a game file.
constexpr std::string_view kSaveTag = "CIV3";
constexpr std::string_view kRulesTag = "BIC";
constexpr std::string_view kExpandsTooFar = " expands to more than 512 MiB; a saved game is never that large";

}  // namespace

Image ExpandGameImage(Image raw, std::string_view fileName) {
  // Uncompressed files are by far the most common: two byte reads turn them away.
  if (!HasImplodeHeader(raw)) return raw;
  const std::int64_t limit = ExplodeLimit(static_cast<std::int64_t>(raw.size()));
  Exploded expanded = Explode(raw, limit);
  if (expanded.status == ExplodeStatus::OutputLimit && limit == kMaxExpandedSize) {
    throw ViewerError(SystemTextToUtf8(FileNamePart(fileName)) + Text(kExpandsTooFar));
  }
  if (expanded.status != ExplodeStatus::Ok) return raw;
  const std::string_view bytes = expanded.bytes;
  if (!bytes.starts_with(kSaveTag) && !bytes.starts_with(kRulesTag)) return raw;
  return std::move(expanded.bytes);
}

Image ReadGameImage(const Text& path) { return ExpandGameImage(ReadWholeFile(path), path); }

}  // namespace mirevane
