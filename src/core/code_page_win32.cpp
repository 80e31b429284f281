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

UINT& CodePage() {
  static UINT codePage = kWindows1252;
  return codePage;
}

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
    if (SameIgnoringAsciiCase(name, named.name)) return named.number;
  }
  for (std::string_view prefix : {"windows-", "cp"}) {
    if (name.size() > prefix.size() && SameIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
      const std::string_view digits = name.substr(prefix.size());
      UINT number = 0;
      const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      if (result.ec == std::errc() && result.ptr == digits.data() + digits.size()) return number;
    }
  }
  return 0;
}

std::wstring Decode(std::string_view text) {
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  const int units = MultiByteToWideChar(CodePage(), 0, text.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CodePage(), 0, text.data(), length, out.data(), units);
  return out;
}

std::string Encode(const std::wstring& text, UINT codePage) {
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

bool SetGameCodePage(std::string_view name) {
  const UINT number = CodePageNumber(name);
  if (number == 0 || (number != CP_UTF8 && IsValidCodePage(number) == 0)) return false;
  CodePage() = number;
  return true;
}

bool GameCodePageIsDefault() { return CodePage() == kWindows1252; }

std::u16string GameTextToUtf16(std::string_view text) {
  if (GameCodePageIsDefault()) return Cp1252ToUtf16(text);
  const std::wstring wide = Decode(text);
  return std::u16string(wide.begin(), wide.end());
}

std::string GameTextToUtf8(std::string_view text) {
  if (GameCodePageIsDefault()) return Cp1252ToUtf8(text);
  return Encode(Decode(text), CP_UTF8);
}

Text UpperMultiByteText(std::string_view text) {
  std::wstring wide = Decode(text);
  if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Encode(wide, CodePage());
}

}  // namespace mirevane
