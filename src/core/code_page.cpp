/*
 * Converts game text through ICU, except Windows-1252, which goes to functions of its own.
 * CodePage::Named settles which way a text takes: Windows-1252 yields the default object, any
 * other name is kept once ICU has opened it. The text functions branch on IsDefault(), and the ICU
 * branch goes through UTF-16 whatever the output.
 */
#include "core/code_page.h"

// ICU converts here; the Windows build asks Windows (code_page_win32.cpp).

#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <string>

#include "core/cp1252.h"

namespace mirevane {
namespace {

bool IsWindows1252(std::string_view name) {
  return SameIgnoringAsciiCase(name, kDefaultCodePage) || SameIgnoringAsciiCase(name, "cp1252");
}

// Callers branch off Windows-1252 first, because its id names no converter.
icu::UnicodeString Decode(std::string_view text, const CodePage& codePage) {
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()), codePage.Id().c_str());
}

Text UpperMultiByteText(std::string_view text, const CodePage& codePage) {
  icu::UnicodeString decoded = Decode(text, codePage);
  decoded.toUpper(icu::Locale::getRoot());
  const char* converter = codePage.Id().c_str();
  // The first extract only measures, since upper-casing can change the length: in windows-1250 the
  // 6 bytes of "straße" become the 7 of "STRASSE".
  const int32_t needed = decoded.extract(0, decoded.length(), nullptr, 0u, converter);
  Text out(static_cast<std::size_t>(needed), '\0');
  decoded.extract(0, decoded.length(), out.data(), static_cast<uint32_t>(out.size()), converter);
  return out;
}

}  // namespace

std::optional<CodePage> CodePage::Named(std::string_view name) {
  if (IsWindows1252(name)) return CodePage();
  const std::string wanted(name);
  // A NUL would end the name early at c_str(), so ICU would check a shorter name than the one
  // kept.
  if (wanted.empty() || wanted.find('\0') != std::string::npos) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(wanted.c_str(), &status);
  if (U_FAILURE(status) || converter == nullptr) return std::nullopt;
  ucnv_close(converter);
  return CodePage(wanted);
}

std::u16string GameTextToUtf16(std::string_view text, const CodePage& codePage) {
  if (codePage.IsDefault()) return Cp1252ToUtf16(text);
  const icu::UnicodeString decoded = Decode(text, codePage);
  return std::u16string(decoded.getBuffer(), static_cast<std::size_t>(decoded.length()));
}

std::string GameTextToUtf8(std::string_view text, const CodePage& codePage) {
  if (codePage.IsDefault()) return Cp1252ToUtf8(text);
  std::string out;
  Decode(text, codePage).toUTF8String(out);
  return out;
}

Text UpperText(std::string_view text, const CodePage& codePage) {
  // A byte of a double-byte character may look like a lower-case letter.
  if (!codePage.IsDefault()) return UpperMultiByteText(text, codePage);
  return UpperBytes(text);
}

std::string SystemTextToUtf8(std::string_view text) {
  std::string out;
  // The round trip through UTF-16 is what turns malformed bytes into U+FFFD.
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).toUTF8String(out);
  return out;
}

}  // namespace mirevane
