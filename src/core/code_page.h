// The code page the game wrote its texts in. Texts stay bytes inside the
// viewer; this is how they are read where they are shown, upper-cased for a
// heading or collated. Western games write Windows-1252 (the default); a
// Chinese game writes GBK, a Russian one Windows-1251. The viewer owns the
// code page of the game it reads and hands it to whatever reads its texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kDefaultCodePage = "windows-1252";

class CodePage {
 public:
  // Windows-1252: every text operation works on single bytes, as the game's
  // own tables do.
  CodePage() = default;
  // The code page of a converter name such as "windows-1252", "gbk",
  // "windows-1251" (letter case ignored); none for a name no converter knows.
  static std::optional<CodePage> Named(std::string_view name);

  bool IsDefault() const { return id_.empty(); }
  // The platform's own name of the code page: ICU's converter name, or
  // Windows' code page number; empty for Windows-1252.
  const std::string& Id() const { return id_; }
  // Whether every byte from 1 to 127 reads as that ASCII character, as in
  // most code pages; some swap DEL and SUB, for one.
  bool KeepsAscii() const { return keepsAscii_; }

  friend bool operator==(const CodePage&, const CodePage&) = default;

 private:
  explicit CodePage(std::string id);
  std::string id_;
  bool keepsAscii_ = true;
};

// A game text as UTF-16 and UTF-8; bytes the code page does not map become
// U+FFFD.
std::u16string GameTextToUtf16(std::string_view text, const CodePage& codePage);
std::string GameTextToUtf8(std::string_view text, const CodePage& codePage);

// A game text upper-cased: byte by byte through the Windows-1252 table, or, in
// another code page, decoded, upper-cased as Unicode text and encoded back
// (characters the code page cannot hold stay as they were).
Text UpperText(std::string_view text, const CodePage& codePage);

// What a list shows of a stored text: up to its first NUL, as UTF-8.
std::string ShownLine(std::string_view text, const CodePage& codePage);

// A text of the system (a file name, a path) as UTF-8, read by the
// platform's rule: UTF-8 already on Linux (bytes that are not become
// U+FFFD), the system's ANSI code page on Windows.
std::string SystemTextToUtf8(std::string_view text);

}  // namespace mirevane
