// Windows-1252, the character set of the game's files. Texts stay bytes inside
// the viewer; they are converted only where they are shown or collated.
#pragma once

#include <string>
#include <string_view>

namespace mirevane {

// The Unicode code point of a Windows-1252 byte (the five undefined bytes map
// to the C1 control of the same value, as Windows does).
char16_t Cp1252CodePoint(unsigned char byte);

std::u16string Cp1252ToUtf16(std::string_view text);
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace mirevane
