// The code page the game wrote its texts in. Texts stay bytes inside the
// viewer; this is how they are read where they are shown, upper-cased for a
// heading or collated. Western games write Windows-1252 (the default); a
// Chinese game writes GBK, a Russian one Windows-1251.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kDefaultCodePage = "windows-1252";

// Makes `name` (a converter name such as "windows-1252", "gbk",
// "windows-1251", letter case ignored) the code page of the game's texts for
// the rest of the run. False, with the code page unchanged, for a name no
// converter knows.
bool SetGameCodePage(std::string_view name);

// True while the code page is Windows-1252: every text operation then works on
// single bytes, as the game's own tables do.
bool GameCodePageIsDefault();

// A game text as UTF-16 and UTF-8; bytes the code page does not map become
// U+FFFD.
std::u16string GameTextToUtf16(std::string_view text);
std::string GameTextToUtf8(std::string_view text);

// A game text upper-cased in a code page other than Windows-1252: decoded,
// upper-cased as Unicode text, encoded back (characters the code page cannot
// hold stay as they were). UpperText uses it for such code pages.
Text UpperMultiByteText(std::string_view text);

}  // namespace mirevane
