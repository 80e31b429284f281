// The sorted text list: texts in ascending order by the user's locale collation
// with letter case ignored. One collator, made once, serves the city roster and
// both grouped reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/text.h"

namespace mirevane {

// Three-way comparison of two whole texts (bytes decoded from `codePage`):
// negative, zero or positive. Texts differing only in letter case compare equal.
int CompareTexts(std::string_view a, std::string_view b, const CodePage& codePage);

// Sorts `texts` ascending by CompareTexts. Equal texts end in no defined order.
void SortTexts(std::vector<Text>& texts, const CodePage& codePage);

// The positions of `texts` in ascending CompareTexts order (texts unchanged).
std::vector<std::size_t> SortedOrder(const std::vector<Text>& texts, const CodePage& codePage);

// The positions 0..count-1 in ascending CompareTexts order of textAt(i). The
// sort keys of all texts share one buffer, and a text equal to the one before
// it shares its key, so that sorting takes little more than the keys' bytes.
std::vector<std::uint32_t> SortedOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt,
                                       const CodePage& codePage);

}  // namespace mirevane
