// A small writer of PKWARE DCL implode streams for tests: literals and copies
// exactly as asked (it searches for no matches), then the end code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mirevane::test {

class ImplodeWriter {
 public:
  // Writes the header; `codedLiterals` picks the literal code, `dictionaryBits` is 4, 5 or 6.
  ImplodeWriter(bool codedLiterals, int dictionaryBits);

  void Literal(unsigned char byte);
  void Literals(std::string_view bytes);
  // A copy of `length` (2..518) bytes from `distance` bytes back. The distance
  // must fit the code: 1..256 for length 2, 1..(64 << dictionary bits) otherwise.
  void Copy(int length, int distance);
  // `count` raw bits of `value`, lowest first, for streams broken on purpose.
  void Bits(std::uint32_t value, int count);

  // The stream so far with the end code, padded with zero bits to a whole byte.
  std::string Finish() const;
  // The stream so far without the end code, the last byte padded with zero bits.
  std::string Unfinished() const;

 private:
  // Symbol `symbol`'s code of the canonical code built from `codeBits`.
  template <typename CodeBits>
  void Code(const CodeBits& codeBits, std::size_t symbol);
  void Length(int length);

  bool coded_literals_;
  int dictionary_bits_;
  std::string bytes_;
  int bits_in_last_byte_ = 8;
};

}  // namespace mirevane::test
