// The sorted text list over whichever collation the platform gives
// (collation.cpp with ICU, collation_win32.cpp with Windows).
#include "core/collation.h"

namespace mirevane {

std::vector<std::size_t> SortedOrder(const std::vector<Text>& texts, const CodePage& codePage) {
  const std::vector<std::uint32_t> order = SortedOrder(
      texts.size(), [&](std::size_t i) -> std::string_view { return texts[i]; }, codePage);
  return std::vector<std::size_t>(order.begin(), order.end());
}

void SortTexts(std::vector<Text>& texts, const CodePage& codePage) {
  const std::vector<std::size_t> order = SortedOrder(texts, codePage);
  std::vector<Text> sorted;
  sorted.reserve(texts.size());
  for (std::size_t i : order) sorted.push_back(std::move(texts[i]));
  texts = std::move(sorted);
}

}  // namespace mirevane
