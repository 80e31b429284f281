// The sorted text list on Windows: Windows itself compares, with the user's
// locale and letter case ignored, reading the bytes in the user's code page.

#include <windows.h>

#include <algorithm>
#include <climits>

#include "core/code_page.h"
#include "core/collation.h"

namespace mirevane {
namespace {

// Texts in the viewer are short; a longer one is compared by its first
// INT_MAX bytes, which is all the call takes.
int LengthForCall(std::string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)); }

}  // namespace

int CompareTexts(std::string_view a, std::string_view b, const CodePage& codePage) {
  // Texts of another code page than Windows-1252 are compared as characters.
  if (!codePage.IsDefault()) {
    const std::u16string x = GameTextToUtf16(a, codePage);
    const std::u16string y = GameTextToUtf16(b, codePage);
    const int wide = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(x.data()),
                                    static_cast<int>(std::min<std::size_t>(x.size(), INT_MAX)),
                                    reinterpret_cast<const wchar_t*>(y.data()),
                                    static_cast<int>(std::min<std::size_t>(y.size(), INT_MAX)));
    if (wide != 0) return wide - CSTR_EQUAL;
  }
  const int result =
      CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), LengthForCall(a), b.data(), LengthForCall(b));
  if (result == 0) return CompareUpperBytes(a, b);
  return result - CSTR_EQUAL;
}

std::vector<std::uint32_t> SortedOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt,
                                       const CodePage& codePage) {
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t x, std::uint32_t y) { return CompareTexts(textAt(x), textAt(y), codePage) < 0; });
  return order;
}

}  // namespace mirevane
