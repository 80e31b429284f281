/*
 * Byte-level text helpers: trimming, padding, cutting by position, splitting paths and folding
 * case. Two foldings stand side by side: a Windows-1252 table built at compile time, shared by
 * UpperBytes, UpperByte and CompareUpperBytes, and an ASCII-only one inside SameIgnoringAsciiCase.
 * The cutting functions build on one another, CharactersAtoB on TextFrom and LeftText,
 * BareFileName on FileNamePart and FolderPart. Functions that return a Text return their own copy,
 * so the result outlives the view passed in.
 */
#include "core/text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace mirevane {
namespace {

constexpr unsigned char kBlank = 32;

// Windows-1252 upper-casing of single bytes: a-z, the Latin-1 lower-case
// letters 0xE0..0xFE except the division sign 0xF7, and the four letters of
// the 0x80..0x9F block that have capitals there. Everything else, the sharp s
// and the micro sign included, maps to itself.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  // Starts as the identity, so a byte that no later line overwrites maps to itself.
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 0x20);
  for (int b = 0xE0; b <= 0xFE; ++b) {
    // Without the exception the division sign would become 0xD7, the multiplication sign.
    if (b != 0xF7) table[b] = static_cast<unsigned char>(b - 0x20);
  }
  table[0x9A] = 0x8A;  // s caron
  table[0x9C] = 0x8C;  // oe
  table[0x9E] = 0x8E;  // z caron
  // Outside the loop because 0xFF - 0x20 would be 0xDF, the sharp s.
  table[0xFF] = 0x9F;  // y diaeresis
  return table;
}

constexpr std::array<unsigned char, 256> kUpperTable = MakeUpperTable();

}  // namespace

bool IsFolderEnd(char c) {
#if defined(_WIN32)
  return IsAnyFolderEnd(c);
#else
  return c == '/';
#endif
}

bool IsAnyFolderEnd(char c) { return c == '\\' || c == '/' || c == ':'; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

unsigned char UpperByte(unsigned char b) { return kUpperTable[b]; }

int CompareUpperBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The unsigned casts put accented letters after Z: 0xE9 folds to 0xC9 = 201, against 90 for Z.
    // As signed chars they would be negative.
    const int x = UpperByte(static_cast<unsigned char>(a[i]));
    const int y = UpperByte(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A text of blanks only moves `first` to its end, so the second loop stops at once and the result
// is empty. The unsigned casts keep bytes from 0x80 up, which as negative chars would count as
// blanks.
Text TrimText(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= kBlank) ++first;
  std::size_t end = text.size();
  while (end > first && static_cast<unsigned char>(text[end - 1]) <= kBlank) --end;
  return Text(text.substr(first, end - first));
}

Text PadRight(std::string_view text, std::int64_t width) {
  Text result(text);
  // The sign is tested before the cast, since -1 as unsigned would ask for an enormous text.
  if (width > 0 && static_cast<std::uint64_t>(width) > result.size()) {
    result.resize(static_cast<std::size_t>(width), ' ');
  }
  return result;
}

Text UpperBytes(std::string_view text) {
  Text result(text);
  for (char& c : result) c = static_cast<char>(kUpperTable[static_cast<unsigned char>(c)]);
  return result;
}

Text LeftText(std::string_view text, std::int64_t n) {
  if (n <= 0) return Text();
  return Text(
      text.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(n), text.size()))));
}

Text TextFrom(std::string_view text, std::int64_t position) {
  if (position <= 1) return Text(text);
  const auto start = static_cast<std::uint64_t>(position - 1);
  if (start >= text.size()) return Text();
  return Text(text.substr(static_cast<std::size_t>(start)));
}

Text CharactersAtoB(std::string_view text, std::int64_t a, std::int64_t b) {
  // Raised before the length is taken, so a = -2, b = 3 gives three characters, not six. For
  // "abcdef" with 2 to 4, TextFrom gives "bcdef" and LeftText keeps 3: "bcd".
  if (a < 1) a = 1;
  if (b < a) return Text();
  return LeftText(TextFrom(text, a), b - a + 1);
}

// The folder part is a prefix, so its size is where the name starts; with no separator that is 0
// and the whole path is the name.
Text FileNamePart(std::string_view path) { return Text(path.substr(FolderPart(path).size())); }

Text FolderPart(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && !IsAnyFolderEnd(path[end - 1])) --end;
  return Text(path.substr(0, end));
}

Text BareFileName(std::string_view path) {
  Text name = FileNamePart(path);
  const std::size_t point = name.rfind('.');
  if (point != Text::npos) name.resize(point);
  return name;
}

// Without a NUL, find returns npos and the minimum falls back to the full size.
Text UpToFirstNul(std::string_view text) { return Text(text.substr(0, std::min(text.find('\0'), text.size()))); }

Text DecimalText(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Text(buffer, result.ptr);
}

}  // namespace mirevane
