/*
 * Builds an implode stream bit by bit so that its exact contents are known to the test. After the
 * two header bytes everything goes through Bits; Literal and Copy put a flag bit first, then coded
 * symbols and raw bits. Finish ends a copy of the writer, so the original can go on being written
 * to.
 */
#include "support/implode_writer.h"

#include <gtest/gtest.h>

#include "core/implode.h"

namespace mirevane::test {

using namespace implode;

ImplodeWriter::ImplodeWriter(bool codedLiterals, int dictionaryBits)
    : coded_literals_(codedLiterals), dictionary_bits_(dictionaryBits) {
  bytes_.push_back(static_cast<char>(codedLiterals ? kCodedLiterals : kRawLiterals));
  bytes_.push_back(static_cast<char>(dictionaryBits));
}

void ImplodeWriter::Bits(std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    // The count starts at 8, so the first bit after the header opens a new byte instead of
    // altering the header.
    if (bits_in_last_byte_ == 8) {
      bytes_.push_back('\0');
      bits_in_last_byte_ = 0;
    }
    if ((value >> i) & 1U) bytes_.back() = static_cast<char>(bytes_.back() | (1 << bits_in_last_byte_));
    ++bits_in_last_byte_;
  }
}

template <typename CodeBits>
void ImplodeWriter::Code(const CodeBits& codeBits, std::size_t symbol) {
  // Walk the canonical code, counting up through the symbols in order of code length.
  constexpr int kLongestCode = 16;
  // With code lengths {2, 1, 2}, symbol 1 gets 0, symbol 0 gets 10 and symbol 2 gets 11, which is
  // sent as 0, 0.
  std::uint32_t code = 0;
  for (int bits = 1; bits <= kLongestCode; ++bits, code <<= 1) {
    for (std::size_t other = 0; other < codeBits.size(); ++other) {
      if (codeBits[other] != bits) continue;
      if (other == symbol) {
        // Sent top bit first, every bit inverted.
        for (int i = bits - 1; i >= 0; --i) Bits(((code >> i) & 1U) ^ 1U, 1);
        return;
      }
      ++code;
    }
  }
  ADD_FAILURE() << "symbol " << symbol << " has no code";
}

void ImplodeWriter::Literal(unsigned char byte) {
  Bits(0, 1);
  if (coded_literals_) {
    Code(kLiteralBits, byte);
  } else {
    Bits(byte, 8);
  }
}

void ImplodeWriter::Literals(std::string_view bytes) {
  for (const char c : bytes) Literal(static_cast<unsigned char>(c));
}

void ImplodeWriter::Length(int length) {
  std::size_t symbol = kLengthBase.size() - 1;
  while (kLengthBase[symbol] > length) --symbol;
  // Marks a copy, where Literal writes 0; the end code passes through here too.
  Bits(1, 1);
  Code(kLengthBits, symbol);
  Bits(static_cast<std::uint32_t>(length - kLengthBase[symbol]), kLengthExtraBits[symbol]);
}

void ImplodeWriter::Copy(int length, int distance) {
  // The distance goes out less one, its high part as a symbol and its low bits raw: distance 100
  // with 4 low bits is 99, so symbol 6 and then 3. A failed ASSERT returns before anything is
  // written.
  const int lowBits = length == kMinLength ? kShortCopyLowBits : dictionary_bits_;
  const auto back = static_cast<std::uint32_t>(distance - 1);
  ASSERT_GE(length, kMinLength);
  ASSERT_LE(length, kMaxLength);
  ASSERT_GE(distance, 1);
  ASSERT_LT(back >> lowBits, kDistanceBits.size()) << "distance " << distance << " does not fit the code";
  Length(length);
  Code(kDistanceBits, back >> lowBits);
  Bits(back, lowBits);
}

std::string ImplodeWriter::Unfinished() const { return bytes_; }

std::string ImplodeWriter::Finish() const {
  ImplodeWriter ended = *this;
  ended.Length(kEndLength);
  return ended.bytes_;
}

}  // namespace mirevane::test
