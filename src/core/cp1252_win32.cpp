// Windows-1252 texts converted by Windows itself.

#include <windows.h>

#include <algorithm>
#include <climits>

#include "core/cp1252.h"

namespace mirevane {
namespace {

constexpr UINT kGameCodePage = 1252;

// Converts in pieces the system call can take whole; a piece never splits a
// character, as every byte of Windows-1252 is one.
constexpr std::size_t kPieceBytes = INT_MAX / 4;

void AppendUtf16(std::u16string& out, std::string_view piece) {
  const int length = static_cast<int>(piece.size());
  const int units = MultiByteToWideChar(kGameCodePage, 0, piece.data(), length, nullptr, 0);
  if (units <= 0) return;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(units));
  MultiByteToWideChar(kGameCodePage, 0, piece.data(), length, reinterpret_cast<wchar_t*>(out.data() + start), units);
}

}  // namespace

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); at += kPieceBytes) AppendUtf16(out, text.substr(at, kPieceBytes));
  return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
  const std::u16string units = Cp1252ToUtf16(text);
  std::string out;
  // Every UTF-16 unit here stands for one character of at most 3 UTF-8 bytes.
  for (std::size_t at = 0; at < units.size(); at += kPieceBytes) {
    const std::size_t count = std::min(kPieceBytes, units.size() - at);
    const auto* piece = reinterpret_cast<const wchar_t*>(units.data() + at);
    const int length = static_cast<int>(count);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, piece, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) continue;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, piece, length, out.data() + start, bytes, nullptr, nullptr);
  }
  return out;
}

}  // namespace mirevane
