// Expansion of streams compressed by the PKWARE Data Compression Library's
// "implode" method, which the game uses for the saves and rules files it writes
// compressed.
//
// The stream: byte 0 says how literals are sent (0: as their 8 bits, 1: through
// a fixed code that favours text), byte 1 is the number of low distance bits
// (4, 5 or 6: a window of 1, 2 or 4 KiB). Then a bit stream, least significant
// bit of each byte first: a 0 bit and a literal, or a 1 bit, a coded length
// (2..518) and a coded distance back into the output so far. Length 519 ends the
// stream; bytes after it are ignored. Every code is fixed by the format: a
// canonical Huffman code built from the bit counts below, sent with its bits
// inverted and its top bit first.
//
// Explode returns one of:
//   Ok                 the stream ended with its end code; `bytes` is the expansion
//   Truncated          the input ended before the end code (so does an input of
//                      fewer than 2 bytes, and one whose end code lacks its last bits)
//   BadLiteralMode     byte 0 is neither 0 nor 1
//   BadDictionarySize  byte 1 is not 4, 5 or 6
//   DistanceTooFar     a copy reaches back before the first byte of output
//   OutputLimit        the expansion would grow past the limit passed in
// On every status but Ok, `bytes` is empty. Work is linear in the output: each
// step writes at least one byte, and at most a few steps follow the last input bit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mirevane {

enum class ExplodeStatus { Ok, Truncated, BadLiteralMode, BadDictionarySize, DistanceTooFar, OutputLimit };

struct Exploded {
  ExplodeStatus status = ExplodeStatus::Truncated;
  std::string bytes;
};

// The expansion of `stream`, never longer than `maxOutput` bytes nor than
// kMaxImageSize; a longer one stops with OutputLimit.
Exploded Explode(std::string_view stream, std::int64_t maxOutput);

// The most any stream may expand to. Real games expand to a few MiB.
inline constexpr std::int64_t kMaxExpandedSize = std::int64_t{512} << 20;

// The most a stream of `streamSize` bytes may expand to: 64 times its size,
// at most kMaxExpandedSize. Real saves expand about 10 times.
std::int64_t ExplodeLimit(std::int64_t streamSize);

// True when the first two bytes are a valid header (a literal mode and a
// dictionary size); costs two byte reads.
bool HasImplodeHeader(std::string_view bytes);

// The format's fixed codes, as the number of bits in each symbol's code.
namespace implode {

inline constexpr int kHeaderSize = 2;
inline constexpr unsigned char kRawLiterals = 0;
inline constexpr unsigned char kCodedLiterals = 1;
inline constexpr int kMinDictionaryBits = 4;
inline constexpr int kMaxDictionaryBits = 6;
inline constexpr int kMinLength = 2;
inline constexpr int kMaxLength = 518;
inline constexpr int kEndLength = 519;
// Copies of the shortest length carry 2 low distance bits whatever the dictionary size.
inline constexpr int kShortCopyLowBits = 2;

// Literal codes, indexed by the byte value: 4 bits for a blank, 13 for most bytes above 0x7F.
inline constexpr std::array<std::uint8_t, 256> kLiteralBits = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12,  // 00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,  // 10
    4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,   // 20
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11,  // 30
    12, 6,  7,  6,  6,  5,  7,  8,  8,  6,  11, 9,  6,  7,  6,  6,   // 40
    7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,   // 50
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,   // 60
    6,  10, 5,  5,  5,  5,  8,  7,  8,  8,  10, 11, 11, 12, 12, 12,  // 70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // A0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // B0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // C0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // D0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,  // E0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // F0
};

// Length codes: symbol i stands for lengths kLengthBase[i] .. kLengthBase[i] +
// 2^kLengthExtraBits[i] - 1, the extra bits following the code.
inline constexpr std::array<std::uint8_t, 16> kLengthBits = {3, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
inline constexpr std::array<std::uint8_t, 16> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr std::array<std::uint16_t, 16> kLengthBase = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};

// Distance codes: symbol i gives the distance's high bits; the low bits follow it.
inline constexpr std::array<std::uint8_t, 64> kDistanceBits = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6,  // 00
    6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  // 10
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  // 20
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  // 30
};

}  // namespace implode
}  // namespace mirevane
