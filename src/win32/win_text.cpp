/*
 * Converts between narrow texts and UTF-16 by calling the system twice: once for the length, once
 * to fill a string of that size. Empty input returns at once, because the system counts a length
 * of zero as an error, and a failed measurement also gives an empty string.
 */
#include "win32/win_text.h"

#include <windows.h>

#include "core/cp1252.h"

namespace mirevane::win32 {
namespace {

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring SystemWide(std::string_view text) { return Widen(text, CP_ACP); }

std::wstring Utf8Wide(std::string_view text) { return Widen(text, CP_UTF8); }

std::string Utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// "Maps" and "*.map" give 4 + 1 + 5 + 1 + 1 = 12 characters, NULs included.
std::string DialogFilter(std::string_view description, std::string_view pattern) {
  std::string filter(description);
  filter += '\0';
  filter += pattern;
  filter += '\0';
  filter += '\0';
  return filter;
}

}  // namespace mirevane::win32
