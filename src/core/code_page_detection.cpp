#include "core/code_page_detection.h"

#include <algorithm>

#include "core/code_page.h"

namespace mirevane {
namespace {

// Costs of one character (of one byte in the single-byte code pages).
constexpr std::int64_t kInvalid = 30;      // a byte or pair the code page does not hold
constexpr std::int64_t kCommon = 2;        // a character names are commonly made of
constexpr std::int64_t kCyrillic = 1;      // a Russian letter, by the byte
constexpr std::int64_t kRare = 5;          // a character of a rarer set of the script
constexpr std::int64_t kSymbol = 8;        // punctuation, signs, full-width forms
constexpr std::int64_t kUncommon = 10;     // vendor extensions, half-width forms
constexpr std::int64_t kUserDefined = 20;  // the user-defined areas: never in a game's text
constexpr std::int64_t kMixedScript = 6;   // a letter beside a letter of another script
constexpr std::int64_t kAccentedRun = 6;   // a Western accented letter beside another one

// Windows-1252 stays unless another candidate costs this much less in all,
// and the names hold at least this many bytes beyond ASCII.
constexpr std::int64_t kMargin = 20;
constexpr std::int64_t kMinimumEvidence = 12;

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }
bool IsAsciiLetter(unsigned char b) { return InRange(b, 'A', 'Z') || InRange(b, 'a', 'z'); }

// ---- Windows-1252 ----------------------------------------------------------

enum class Kind { Ascii, AsciiLetter, Letter, RareLetter, Symbol, Invalid };

Kind Kind1252(unsigned char b) {
  if (b < 0x80) return IsAsciiLetter(b) ? Kind::AsciiLetter : Kind::Ascii;
  if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return Kind::Invalid;
  // Š Œ Ž š œ ž Ÿ, and À..ÿ but for × and ÷.
  if (b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F) return Kind::Letter;
  if (b >= 0xC0 && b != 0xD7 && b != 0xF7) return Kind::Letter;
  return Kind::Symbol;
}

// An accented letter stands among Latin letters: a run of them is what
// another script's bytes look like when read this way.
std::int64_t Cost1252(std::string_view name) {
  std::int64_t cost = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const Kind kind = Kind1252(static_cast<unsigned char>(name[i]));
    if (kind == Kind::Ascii || kind == Kind::AsciiLetter) continue;
    if (kind == Kind::Invalid) {
      cost += kInvalid;
    } else if (kind == Kind::Symbol) {
      cost += kSymbol;
    } else {
      cost += kCommon;
      if (i > 0 && Kind1252(static_cast<unsigned char>(name[i - 1])) == Kind::Letter) cost += kAccentedRun;
      if (i + 1 < name.size() && Kind1252(static_cast<unsigned char>(name[i + 1])) == Kind::Letter) {
        cost += kAccentedRun;
      }
    }
  }
  return cost;
}

// ---- Windows-1251 ----------------------------------------------------------

Kind Kind1251(unsigned char b) {
  if (b < 0x80) return IsAsciiLetter(b) ? Kind::AsciiLetter : Kind::Ascii;
  if (b == 0x98) return Kind::Invalid;
  // А..я, Ё and ё: Russian.
  if (b >= 0xC0 || b == 0xA8 || b == 0xB8) return Kind::Letter;
  // The letters of the other languages written in Cyrillic.
  constexpr unsigned char kOtherLetters[] = {0x80, 0x81, 0x83, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A,
                                             0x9C, 0x9D, 0x9E, 0x9F, 0xA1, 0xA2, 0xA3, 0xA5, 0xAA, 0xAF,
                                             0xB2, 0xB3, 0xB4, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF};
  if (std::find(std::begin(kOtherLetters), std::end(kOtherLetters), b) != std::end(kOtherLetters)) {
    return Kind::RareLetter;
  }
  return Kind::Symbol;
}

// Cyrillic words are runs of Cyrillic letters; one beside a Latin letter is
// what an accented Western name looks like when read this way.
std::int64_t Cost1251(std::string_view name) {
  std::int64_t cost = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const Kind kind = Kind1251(static_cast<unsigned char>(name[i]));
    if (kind == Kind::Ascii || kind == Kind::AsciiLetter) continue;
    if (kind == Kind::Invalid) {
      cost += kInvalid;
    } else if (kind == Kind::Symbol) {
      cost += kSymbol;
    } else {
      cost += kind == Kind::Letter ? kCyrillic : kRare;
      if (i > 0 && IsAsciiLetter(static_cast<unsigned char>(name[i - 1]))) cost += kMixedScript;
      if (i + 1 < name.size() && IsAsciiLetter(static_cast<unsigned char>(name[i + 1]))) cost += kMixedScript;
    }
  }
  return cost;
}

// ---- Double-byte code pages ------------------------------------------------

// One double-byte code page: which bytes stand alone, which start a pair,
// which may end one, and what each character costs.
struct DoubleByte {
  bool (*single)(unsigned char);  // a byte from 0x80 up that is a character by itself
  std::int64_t (*singleCost)(unsigned char);
  bool (*lead)(unsigned char);
  bool (*trail)(unsigned char);
  std::int64_t (*pairCost)(unsigned char lead, unsigned char trail);
};

std::int64_t CostDoubleByte(std::string_view name, const DoubleByte& page) {
  std::int64_t cost = 0;
  std::size_t i = 0;
  while (i < name.size()) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      ++i;
    } else if (page.single(b)) {
      cost += page.singleCost(b);
      ++i;
    } else if (page.lead(b) && i + 1 < name.size() && page.trail(static_cast<unsigned char>(name[i + 1]))) {
      cost += page.pairCost(b, static_cast<unsigned char>(name[i + 1]));
      i += 2;
    } else {
      cost += kInvalid;
      ++i;
    }
  }
  return cost;
}

// GBK (Windows code page 936). GB2312's level 1 (leads B0..D7) holds the
// 3755 most used characters, level 2 (D8..F7) the rest of its hanzi; A1..A9
// are its symbols; GBK adds characters with trail bytes below A1 and leads
// below A1; AA..AF and F8..FE with high trails are user-defined.
constexpr DoubleByte kGbkPage{[](unsigned char b) { return b == 0x80 || b == 0xFF; },
                              [](unsigned char b) { return b == 0x80 ? kUncommon : kInvalid; },
                              [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
                              [](unsigned char b) { return InRange(b, 0x40, 0xFE) && b != 0x7F; },
                              [](unsigned char lead, unsigned char trail) -> std::int64_t {
                                if (trail < 0xA1) return InRange(lead, 0xA1, 0xA7) ? kUserDefined : kUncommon;
                                if (InRange(lead, 0xB0, 0xD7)) return kCommon;
                                if (InRange(lead, 0xD8, 0xF7)) return kRare;
                                if (InRange(lead, 0xA1, 0xA9)) return kSymbol;
                                if (InRange(lead, 0xAA, 0xAF) || InRange(lead, 0xF8, 0xFE)) return kUserDefined;
                                return kUncommon;  // leads 81..A0: GBK's own additions
                              }};

// Big5 (Windows code page 950). Leads A4..C6 hold the 5401 common characters
// (up to C67E), C9..F9 the less common ones, A1..A3 symbols; 81..A0, C6A1 to
// C8FE and FA..FE are user-defined or vendor areas.
constexpr DoubleByte kBig5Page{[](unsigned char b) { return b == 0x80 || b == 0xFF; },
                               [](unsigned char) { return kInvalid; },
                               [](unsigned char b) { return InRange(b, 0x81, 0xFE); },
                               [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE); },
                               [](unsigned char lead, unsigned char trail) -> std::int64_t {
                                 if (InRange(lead, 0xA4, 0xC5) || (lead == 0xC6 && trail <= 0x7E)) return kCommon + 1;
                                 if (InRange(lead, 0xC9, 0xF9)) return kRare + 1;
                                 if (InRange(lead, 0xA1, 0xA3)) return kSymbol;
                                 return kUserDefined;
                               }};

// Shift_JIS (Windows code page 932). 82 holds the hiragana, 83 the katakana,
// 88..98 the kanji of level 1, 98..9F and E0..EA level 2; 81 symbols; A1..DF
// are half-width katakana standing alone; ED..EE and FA..FC vendor kanji;
// F0..F9 user-defined.
constexpr DoubleByte kShiftJisPage{
    [](unsigned char b) { return InRange(b, 0xA0, 0xDF) || b == 0x80 || b >= 0xFD; },
    [](unsigned char b) { return InRange(b, 0xA1, 0xDF) ? kUncommon : kInvalid; },
    [](unsigned char b) { return InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xFC); },
    [](unsigned char b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFC); },
    [](unsigned char lead, unsigned char trail) -> std::int64_t {
      if (lead == 0x82 && trail >= 0x9F) return kCommon;  // hiragana
      if (lead == 0x83 && trail <= 0x96) return kCommon;  // katakana
      if (InRange(lead, 0x89, 0x97) || (lead == 0x88 && trail >= 0x9F) || (lead == 0x98 && trail <= 0x72)) {
        return kCommon + 1;  // kanji, level 1
      }
      if (InRange(lead, 0x98, 0x9F) || InRange(lead, 0xE0, 0xEA)) return kRare + 1;
      if (InRange(lead, 0x81, 0x84)) return kSymbol;
      if (InRange(lead, 0xF0, 0xF9)) return kUserDefined;
      return kUncommon;
    }};

using CostOf = std::int64_t (*)(std::string_view);
constexpr std::array<CostOf, CodePageEvidence::kCandidates> kCostOf = {
    &Cost1252,
    &Cost1251,
    [](std::string_view name) { return CostDoubleByte(name, kGbkPage); },
    [](std::string_view name) { return CostDoubleByte(name, kBig5Page); },
    [](std::string_view name) { return CostDoubleByte(name, kShiftJisPage); },
};

}  // namespace

const std::array<std::string_view, CodePageEvidence::kCandidates>& CodePageEvidence::Candidates() {
  static constexpr std::array<std::string_view, kCandidates> kNames = {kDefaultCodePage, kWindows1251, kGbk, kBig5,
                                                                       kShiftJis};
  return kNames;
}

void CodePageEvidence::Add(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  const auto high =
      std::count_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // ASCII costs nothing to any candidate.
  if (high == 0) return;
  nonAscii_ += high;
  for (std::size_t k = 0; k < kCandidates; ++k) costs_[k] += kCostOf[k](name);
}

std::string_view CodePageEvidence::Best() const {
  std::size_t best = 0;
  for (std::size_t k = 1; k < kCandidates; ++k) {
    if (costs_[k] < costs_[best]) best = k;
  }
  if (best == 0 || nonAscii_ < kMinimumEvidence || costs_[best] + kMargin > costs_[0]) return kDefaultCodePage;
  return Candidates()[best];
}

}  // namespace mirevane
