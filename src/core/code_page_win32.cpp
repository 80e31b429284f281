// The game's code page converted by Windows itself.

#include <windows.h>

#include <charconv>
#include <climits>
#include <string>

#include "core/code_page.h"
#include "core/cp1252.h"

namespace mirevane {
namespace {

constexpr UINT kWindows1252 = 1252;

// Windows' number for a converter name: "windows-NNNN", "cpNNN", or one of
// the names of the double-byte code pages games are written in.
UINT CodePageNumber(std::string_view name) {
  struct Named {
    std::string_view name;
    UINT number;
  };
  constexpr Named kNamed[] = {{"gbk", 936},  {"gb2312", 936}, {"big5", 950},     {"shift_jis", 932},
                              {"sjis", 932}, {"euc-kr", 949}, {"utf-8", CP_UTF8}};
  for (const Named& named : kNamed) {
    // Names in the table match as a whole and without regard to ASCII case, so "GBK" gives 936.
    if (SameIgnoringAsciiCase(name, named.name)) return named.number;
  }
  for (std::string_view prefix : {"windows-", "cp"}) {
    if (name.size() > prefix.size() && SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
      const std::string_view digits = name.substr(prefix.size());
      UINT number = 0;
      // The digits must be used up to the last one: "cp1251" gives 1251, while "cp1251x" stops
      // early and a number too large for UINT sets an error, so both fall through to 0. Zero means
      // unknown to Named, which also turns away "cp0".
      const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      if (result.ec == std::errc() && result.ptr == digits.data() + digits.size()) return number;
    }
  }
  return 0;
}

// Windows' number of a code page; its Id() holds it in decimal.
UINT NumberOf(const CodePage& codePage) {
  // The default code page needs no parsing; any other carries the decimal string that Named made
  // with std::to_string.
  if (codePage.IsDefault()) return kWindows1252;
  UINT number = 0;
  const std::string& id = codePage.Id();
  std::from_chars(id.data(), id.data() + id.size(), number);
  return number;
}

// Asks for the length first, then converts into a string of exactly that size. The byte count is
// passed explicitly, so NULs inside the text are converted like other characters and no terminator
// is added. Empty text makes the first call return 0 and gives an empty result.
std::wstring Decode(std::string_view text, UINT codePage) {
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  const int units = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), units);
  return out;
}

std::string Encode(const std::wstring& text, UINT codePage) {
  const int length = static_cast<int>(text.size());
  // The last two arguments stay null because Windows refuses a default character for CP_UTF8,
  // which callers here pass as the target.
  const int bytes = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

// Upper-cases whole characters by going through UTF-16 and back. Working on bytes would damage a
// GBK character whose second byte is 0x61, the code of "a".
Text UpperMultiByteText(std::string_view text, UINT codePage) {
  std::wstring wide = Decode(text, codePage);
  if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Encode(wide, codePage);
}

}  // namespace

std::optional<CodePage> CodePage::Named(std::string_view name) {
  const UINT number = CodePageNumber(name);
  // Number 0 is an unknown name; a known number still fails when this Windows has no such code
  // page installed.
  if (number == 0 || (number != CP_UTF8 && IsValidCodePage(number) == 0)) return std::nullopt;
  // "windows-1252" and "cp1252" become the default CodePage, so their texts take the Cp1252
  // functions instead of Decode.
  if (number == kWindows1252) return CodePage();
  return CodePage(std::to_string(number));
}

std::u16string GameTextToUtf16(std::string_view text, const CodePage& codePage) {
  if (codePage.IsDefault()) return Cp1252ToUtf16(text);
  const std::wstring wide = Decode(text, NumberOf(codePage));
  // wchar_t is 16 bits wide on Windows, so each unit is copied unchanged, surrogate pairs
  // included.
  return std::u16string(wide.begin(), wide.end());
}

std::string GameTextToUtf8(std::string_view text, const CodePage& codePage) {
  if (codePage.IsDefault()) return Cp1252ToUtf8(text);
  return Encode(Decode(text, NumberOf(codePage)), CP_UTF8);
}

Text UpperText(std::string_view text, const CodePage& codePage) {
  // A byte of a double-byte character may look like a lower-case letter.
  if (!codePage.IsDefault()) return UpperMultiByteText(text, NumberOf(codePage));
  return UpperBytes(text);
}

// CP_ACP is the ANSI code page set in Windows, independent of the game's CodePage.
std::string SystemTextToUtf8(std::string_view text) { return Encode(Decode(text, CP_ACP), CP_UTF8); }

}  // namespace mirevane
