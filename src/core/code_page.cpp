#include "core/code_page.h"

// ICU converts here; the Windows build asks Windows (code_page_win32.cpp).

#include <unicode/locid.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <string>

#include "core/cp1252.h"

namespace mirevane {
namespace {

// The converter name of the code page in use; empty for Windows-1252.
std::string& CodePageName() {
  static std::string name;
  return name;
}

bool IsWindows1252(std::string_view name) {
  return SameIgnoringAsciiCase(name, kDefaultCodePage) || SameIgnoringAsciiCase(name, "cp1252");
}

icu::UnicodeString Decode(std::string_view text) {
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()), CodePageName().c_str());
}

}  // namespace

bool SetGameCodePage(std::string_view name) {
  if (IsWindows1252(name)) {
    CodePageName().clear();
    return true;
  }
  const std::string wanted(name);
  if (wanted.empty() || wanted.find('\0') != std::string::npos) return false;
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(wanted.c_str(), &status);
  if (U_FAILURE(status) || converter == nullptr) return false;
  ucnv_close(converter);
  CodePageName() = wanted;
  return true;
}

bool GameCodePageIsDefault() { return CodePageName().empty(); }

std::u16string GameTextToUtf16(std::string_view text) {
  if (GameCodePageIsDefault()) return Cp1252ToUtf16(text);
  const icu::UnicodeString decoded = Decode(text);
  return std::u16string(decoded.getBuffer(), static_cast<std::size_t>(decoded.length()));
}

std::string GameTextToUtf8(std::string_view text) {
  if (GameCodePageIsDefault()) return Cp1252ToUtf8(text);
  std::string out;
  Decode(text).toUTF8String(out);
  return out;
}

Text UpperMultiByteText(std::string_view text) {
  icu::UnicodeString decoded = Decode(text);
  decoded.toUpper(icu::Locale::getRoot());
  const int32_t needed = decoded.extract(0, decoded.length(), nullptr, 0u, CodePageName().c_str());
  Text out(static_cast<std::size_t>(needed), '\0');
  decoded.extract(0, decoded.length(), out.data(), static_cast<uint32_t>(out.size()), CodePageName().c_str());
  return out;
}

}  // namespace mirevane
