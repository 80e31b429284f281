// The viewer's tailoring of the ICU collation (not on Windows, which collates
// with CompareStringA): hyphen and apostrophe weigh nothing at all.
//
// Building a tailored collator from its rules takes ICU several milliseconds,
// more than the rest of a start on a real game. So the build makes it once:
// mirevane-collation-binary (collation_binary_main.cpp) writes ICU's binary
// form of the tailoring of the root collation into a source file compiled into
// this library, and a start only maps that over the root collation. A locale
// whose collation has rules of its own still tailors those rules at run time.
#pragma once

#if !defined(_WIN32)

#include <unicode/coll.h>

#include <cstdint>
#include <memory>

namespace mirevane {

// Hyphen and apostrophe weigh nothing at all, as the game's own platform
// compares names ("Cob" before "Co-op", "Xia" before "Xi'an"); every other
// character, the blank included, keeps its weight, so the blank-padded
// columns of the grouped reports still order as they stand.
inline constexpr char16_t kIgnoredPunctuationRules[] = u"&[last tertiary ignorable] = '-' = ''";

// ICU's binary form of the root collation tailored by kIgnoredPunctuationRules,
// made by the ICU the program is built with (the generated tailored_collation.cpp).
extern const std::uint8_t kTailoredCollationBinary[];
extern const std::int32_t kTailoredCollationBinarySize;

// The collation's version (ICU's getVersion) when the build made the binary
// form, and whether no ASCII character then took part in a contraction, a
// prefix or an expansion (see AsciiPrimaries in collation.cpp).
inline constexpr int kCollationVersionBytes = 4;
extern const std::uint8_t kTailoredCollationVersion[kCollationVersionBytes];
extern const bool kTailoredCollationMapsAsciiAlone;

// The characters U+0000..U+007F, which Windows-1252 writes as the bytes 0x00..0x7F.
inline constexpr char16_t kAsciiCharacters = 0x80;

// `locale`'s collation with kIgnoredPunctuationRules appended to its rules,
// built from the rules; null when ICU refuses them.
std::unique_ptr<icu::Collator> TailoredFromRules(const icu::Collator& locale);

// The root collation tailored by kIgnoredPunctuationRules, read from
// kTailoredCollationBinary; null when this ICU cannot read it.
std::unique_ptr<icu::Collator> TailoredFromBinary();

}  // namespace mirevane

#endif  // !defined(_WIN32)
