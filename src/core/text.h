// Texts are byte strings: any byte 0..255 may stand anywhere, NUL included, and
// a NUL ends nothing. Offsets into images are 0-based; the line operations take
// 1-based character positions, as report lines are described.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirevane {

using Text = std::string;
// The lines of a report, in display order.
using Lines = std::vector<Text>;

// The text without every character of code 0..32 at its start and its end.
Text TrimText(std::string_view text);
// The text followed by blanks up to `width` characters; never shortens it.
Text PadRight(std::string_view text, std::int64_t width);
// Every byte upper-cased through the Windows-1252 upper-case table (for a
// text of the game in any code page: UpperText in code_page.h).
Text UpperBytes(std::string_view text);
// Entry b of the upper-case table.
unsigned char UpperByte(unsigned char b);
// Three-way comparison of the bytes of two texts through the upper-case table,
// the shorter first on a tie: the order when no collation can be had.
int CompareUpperBytes(std::string_view a, std::string_view b);
// The first n characters; the whole text when shorter; empty for n <= 0.
Text LeftText(std::string_view text, std::int64_t n);
// The characters from 1-based `position` to the end; whole text for position <= 1.
Text TextFrom(std::string_view text, std::int64_t position);
// Characters a..b (1-based, inclusive), fewer when the text ends before b.
Text CharactersAtoB(std::string_view text, std::int64_t a, std::int64_t b);
// Where the folder part of a path ends. Paths the file system is handed split
// where this platform splits them: at '/' on Linux, and also at '\\' and ':'
// on Windows.
bool IsFolderEnd(char c);
// The separator this platform's paths are built with.
#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif
// Names the viewer shows or was given split at backslash, slash and colon on
// every platform, since a saved game's path may come from Windows.
bool IsAnyFolderEnd(char c);
// Equal texts once the ASCII letters a..z are folded to A..Z; other bytes as
// they stand.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The characters after the last backslash, slash or colon of a path.
Text FileNamePart(std::string_view path);
// The path up to and including its last backslash, slash or colon.
Text FolderPart(std::string_view path);
// FileNamePart cut before its last point, when it has one.
Text BareFileName(std::string_view path);
// The text up to its first NUL: what a list box or drop-down list shows.
Text UpToFirstNul(std::string_view text);
// A signed 32-bit number in decimal, as the reports write numbers.
Text DecimalText(std::int32_t value);

}  // namespace mirevane
