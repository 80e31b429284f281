/*
 * Turns Windows-1252 bytes into Unicode one byte at a time: a table covers 0x80..0x9F and other
 * bytes are their own code points. Outside Windows, the whole-text conversions to UTF-16 and UTF-8
 * are built on that mapping. The CodePage constructor and ShownLine work for any code page,
 * through GameTextToUtf8.
 */
#include "core/cp1252.h"

#include <array>

#include "core/code_page.h"
#include "core/text.h"

namespace mirevane {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The conversions of whole texts; on Windows, Windows converts (cp1252_win32.cpp).
#if !defined(_WIN32)
void AppendUtf8(std::string& out, char16_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    // Three bytes suffice for the largest code points of the table: byte 0x80 maps to 0x20AC and
    // is written 0xE2 0x82 0xAC. No surrogates occur, so there is no four-byte case.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}
#endif

}  // namespace

char16_t Cp1252CodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return static_cast<char16_t>(byte);
}

#if !defined(_WIN32)
std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(Cp1252CodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
  return out;
}
#endif

// Finds out whether bytes 1 to 127 come through the conversion to UTF-8 unchanged. The id has to
// be set before the body runs, because the object itself is passed to the conversion.
CodePage::CodePage(std::string id) : id_(std::move(id)) {
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
  keepsAscii_ = GameTextToUtf8(ascii, *this) == ascii;
}

std::string ShownLine(std::string_view text, const CodePage& codePage) {
  return GameTextToUtf8(UpToFirstNul(text), codePage);
}

}  // namespace mirevane
