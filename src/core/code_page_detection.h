// Working out the code page a game wrote its names in, from the names alone:
// a Chinese game writes GBK (or Big5), a Russian one Windows-1251, a Japanese
// one Shift_JIS, a Western one Windows-1252. Plain bytes, no converter: the
// same answer on every platform.
//
// Each candidate reads every name as a chain of characters, and each
// character not in ASCII costs what it says of the candidate: little for a
// character names are made of in that script (an accented letter among
// Latin ones, a run of Cyrillic letters, a common Chinese or Japanese
// character), more for a rare one or a symbol, much for a byte sequence the
// code page does not hold. The costs of all names add up; the candidate that
// reads them cheapest wins. Windows-1252 stays unless another candidate
// reads the names clearly cheaper and there are enough bytes beyond ASCII to
// judge by: one short name decides nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mirevane {

// The candidates, by the converter names every platform's CodePage::Named takes.
inline constexpr std::string_view kWindows1251 = "windows-1251";
inline constexpr std::string_view kGbk = "gbk";
inline constexpr std::string_view kBig5 = "big5";
inline constexpr std::string_view kShiftJis = "shift_jis";

class CodePageEvidence {
 public:
  // The candidates in the order ties go: Windows-1252 first.
  static constexpr std::size_t kCandidates = 5;
  static const std::array<std::string_view, kCandidates>& Candidates();

  // One name of the game; what follows its first NUL is not shown and not judged.
  void Add(std::string_view name);
  // The code page the names added so far were most likely written in.
  std::string_view Best() const;
  // What each candidate's reading cost so far, in candidate order.
  const std::array<std::int64_t, kCandidates>& Costs() const { return costs_; }
  std::int64_t NonAsciiBytes() const { return nonAscii_; }

 private:
  std::array<std::int64_t, kCandidates> costs_{};
  std::int64_t nonAscii_ = 0;
};

}  // namespace mirevane
