#include "core/implode.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "core/fill_buffer.h"
#include "core/image.h"

namespace mirevane {
namespace {

using namespace implode;

// Longest code of each kind, and so the bits each decode table is indexed by.
constexpr int kLiteralIndexBits = 13;
constexpr int kLengthIndexBits = 7;
constexpr int kDistanceIndexBits = 8;
constexpr int kRawLiteralBits = 8;

// A decode table maps the next `IndexBits` stream bits (first bit lowest) to
// the symbol whose code they start with, and that code's bit count:
// entry = symbol | bits << 8.
constexpr int kEntryBitsShift = 8;
constexpr std::uint16_t kEntrySymbolMask = 0xFF;

template <int IndexBits, std::size_t Symbols>
constexpr std::array<std::uint16_t, std::size_t{1} << IndexBits> DecodeTable(
    const std::array<std::uint8_t, Symbols>& codeBits) {
  std::array<std::uint16_t, std::size_t{1} << IndexBits> table{};
  // Canonical codes: shorter codes first, symbols in order within one length.
  std::uint32_t code = 0;
  for (int bits = 1; bits <= IndexBits; ++bits) {
    for (std::size_t symbol = 0; symbol < Symbols; ++symbol) {
      if (codeBits[symbol] != bits) continue;
      // The stream sends the code inverted, top bit first.
      std::uint32_t sent = 0;
      for (int i = 0; i < bits; ++i) sent |= (((code >> (bits - 1 - i)) & 1U) ^ 1U) << i;
      for (std::size_t index = sent; index < table.size(); index += std::size_t{1} << bits) {
        table[index] = static_cast<std::uint16_t>(symbol | static_cast<std::size_t>(bits) << kEntryBitsShift);
      }
      ++code;
    }
    code <<= 1;
  }
  return table;
}

// Every index leads to a code: the code is complete, so no bit pattern is invalid.
template <std::size_t Size>
constexpr bool EveryIndexDecodes(const std::array<std::uint16_t, Size>& table) {
  return std::all_of(table.begin(), table.end(), [](std::uint16_t entry) { return entry >> kEntryBitsShift != 0; });
}

constexpr auto kLiteralTable = DecodeTable<kLiteralIndexBits>(kLiteralBits);
constexpr auto kDistanceTable = DecodeTable<kDistanceIndexBits>(kDistanceBits);
static_assert(EveryIndexDecodes(kLiteralTable));
static_assert(EveryIndexDecodes(kDistanceTable));

// The length table folds in what the symbol means:
// entry = code bits | extra bits << 4 | base length << 8.
constexpr int kLengthExtraShift = 4;
constexpr int kLengthBaseShift = 8;
constexpr std::uint32_t kNibble = 0xF;

constexpr std::array<std::uint32_t, std::size_t{1} << kLengthIndexBits> LengthTable() {
  const auto codes = DecodeTable<kLengthIndexBits>(kLengthBits);
  std::array<std::uint32_t, codes.size()> table{};
  for (std::size_t index = 0; index < codes.size(); ++index) {
    const std::size_t symbol = codes[index] & kEntrySymbolMask;
    table[index] = static_cast<std::uint32_t>(codes[index] >> kEntryBitsShift) |
                   static_cast<std::uint32_t>(kLengthExtraBits[symbol]) << kLengthExtraShift |
                   static_cast<std::uint32_t>(kLengthBase[symbol]) << kLengthBaseShift;
  }
  return table;
}

constexpr auto kLengthTable = LengthTable();
static_assert(EveryIndexDecodes(DecodeTable<kLengthIndexBits>(kLengthBits)));
static_assert(kLengthBase.back() + (1 << kLengthExtraBits.back()) - 1 == kEndLength);

// Bits one step can take: flag, length code and extra bits, distance code and low bits.
constexpr int kMaxStepBits = 1 + kLengthIndexBits + kLengthExtraBits.back() + kDistanceIndexBits + kMaxDictionaryBits;
// A refill leaves at least this many bits in the buffer.
constexpr unsigned kRefilledBits = 56;
static_assert(kMaxStepBits <= static_cast<int>(kRefilledBits));

// Copies move 16 or 8 bytes at a time and may write up to 15 bytes past their
// end; the output buffer keeps this much beyond the room it hands out.
constexpr std::size_t kChunk = 8;
constexpr std::size_t kWideChunk = 2 * kChunk;
constexpr std::size_t kSlack = 2 * kWideChunk;

// First guess at the expansion; real saves expand about 10 times.
constexpr std::size_t kFirstGuessRatio = 12;
constexpr std::size_t kFirstGuessMinimum = 4096;

std::uint64_t LoadLittleEndian64(const unsigned char* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

constexpr std::uint64_t LowMask(unsigned bits) { return (std::uint64_t{1} << bits) - 1; }

// The output so far, in a string that grows geometrically up to the limit.
// Its room is never cleared: the decoder writes every byte before reading it,
// and the string is cut to what was written.
class Output {
 public:
  Output(std::size_t limit, std::size_t firstGuess) : limit_(limit) { Grow(std::min(firstGuess, limit_) + kSlack); }

  char* Begin() { return bytes_.data(); }
  // Writing up to here is always safe; copies may spill up to kSlack bytes past it.
  char* RoomEnd() { return bytes_.data() + bytes_.size() - kSlack; }

  // Makes room for `needed` more bytes after `put`, the end of the output so
  // far; gives where that end lies now, or null when the room would pass the limit.
  char* MakeRoom(char* put, std::size_t needed) {
    const auto written = static_cast<std::size_t>(put - bytes_.data());
    if (needed > limit_ - written) return nullptr;
    const std::size_t room = bytes_.size() - kSlack;
    if (needed > room - written) {
      bytes_.resize(written);  // only the bytes written move to the larger room
      Grow(std::min(std::max(2 * room, written + needed), limit_) + kSlack);
    }
    return bytes_.data() + written;
  }

  std::string Finish(const char* put) {
    bytes_.resize(static_cast<std::size_t>(put - bytes_.data()));
    return std::move(bytes_);
  }

 private:
  // A room of `size` bytes, the ones written so far kept, the rest not cleared.
  void Grow(std::size_t size) {
    ReserveRoom(bytes_, size, RoomUse::Part);
    ResizeForOverwrite(bytes_, size);
  }

  std::size_t limit_;
  std::string bytes_;
};

// Copies `length` bytes from `distance` bytes back; the source may overlap the
// copy. Each chunk reads only bytes written before it, so a chunk is never
// wider than the distance.
template <std::size_t Width>
inline void CopyChunks(char* put, const char* from, const char* stop) {
  do {
    std::memcpy(put, from, Width);
    put += Width;
    from += Width;
  } while (put < stop);
}

inline char* CopyMatch(char* put, std::size_t distance, std::size_t length) {
  const char* from = put - distance;
  char* const stop = put + length;
  if (distance >= kWideChunk) {
    CopyChunks<kWideChunk>(put, from, stop);
  } else if (distance >= kChunk) {
    CopyChunks<kChunk>(put, from, stop);
  } else if (distance == 1) {
    std::memset(put, *from, length);
  } else {
    // The bytes repeat every `distance`: once the first few are written, a
    // source a whole number of periods back, and at least a chunk back, gives
    // the same bytes and lets the rest go a chunk at a time.
    const std::size_t period = distance * ((kChunk + distance - 1) / distance);
    char* const wide = put + (period - distance);
    while (put < wide && put < stop) *put++ = *from++;
    if (put < stop) CopyChunks<kChunk>(put, put - period, stop);
  }
  return stop;
}

Exploded Failure(ExplodeStatus status) { return Exploded{status, {}}; }

}  // namespace

bool HasImplodeHeader(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kHeaderSize)) return false;
  const auto mode = static_cast<unsigned char>(bytes[0]);
  const auto dictionaryBits = static_cast<unsigned char>(bytes[1]);
  return mode <= kCodedLiterals && dictionaryBits >= kMinDictionaryBits && dictionaryBits <= kMaxDictionaryBits;
}

std::int64_t ExplodeLimit(std::int64_t streamSize) {
  constexpr std::int64_t kMaxRatio = 64;
  if (streamSize <= 0) return 0;
  if (streamSize > kMaxExpandedSize / kMaxRatio) return kMaxExpandedSize;
  return streamSize * kMaxRatio;
}

namespace {

// Where a decode puts its output: the bytes themselves, or only their count.
// HasRoom: one more byte fits; Copy gives DistanceTooFar, OutputLimit or Ok.
class ByteSink {
 public:
  ByteSink(std::size_t limit, std::size_t firstGuess) : out_(limit, firstGuess) {
    begin_ = out_.Begin();
    put_ = begin_;
    roomEnd_ = out_.RoomEnd();
  }

  bool HasRoom() { return put_ != roomEnd_ || MakeRoom(1); }
  std::size_t Room() const { return static_cast<std::size_t>(roomEnd_ - put_); }
  void Literal(char byte) { *put_++ = byte; }
  ExplodeStatus Copy(std::size_t distance, std::size_t length) {
    if (distance > Written()) return ExplodeStatus::DistanceTooFar;
    if (length > Room() && !MakeRoom(length)) return ExplodeStatus::OutputLimit;
    put_ = CopyMatch(put_, distance, length);
    return ExplodeStatus::Ok;
  }
  // A copy the room holds; false when it reaches back before the first byte.
  bool CopyInRoom(std::size_t distance, std::size_t length) {
    if (distance > Written()) return false;
    put_ = CopyMatch(put_, distance, length);
    return true;
  }
  std::string Finish() { return out_.Finish(put_); }

 private:
  std::size_t Written() const { return static_cast<std::size_t>(put_ - begin_); }

  // Grows the output, re-reading its pointers; false at the limit.
  bool MakeRoom(std::size_t needed) {
    char* const put = out_.MakeRoom(put_, needed);
    if (put == nullptr) return false;
    put_ = put;
    begin_ = out_.Begin();
    roomEnd_ = out_.RoomEnd();
    return true;
  }

  Output out_;
  char* begin_;
  char* put_;
  char* roomEnd_;
};

class CountingSink {
 public:
  explicit CountingSink(std::size_t limit) : limit_(limit) {}

  bool HasRoom() const { return written_ < limit_; }
  std::size_t Room() const { return limit_ - written_; }
  void Literal(char) { ++written_; }
  ExplodeStatus Copy(std::size_t distance, std::size_t length) {
    if (distance > written_) return ExplodeStatus::DistanceTooFar;
    if (length > limit_ - written_) return ExplodeStatus::OutputLimit;
    written_ += length;
    return ExplodeStatus::Ok;
  }
  bool CopyInRoom(std::size_t distance, std::size_t length) {
    if (distance > written_) return false;
    written_ += length;
    return true;
  }
  std::size_t Written() const { return written_; }

 private:
  std::size_t limit_;
  std::size_t written_ = 0;
};

// The next stream bits, first bit lowest, and where the input goes on.
class BitBuffer {
 public:
  explicit BitBuffer(std::string_view stream)
      : in_(reinterpret_cast<const unsigned char*>(stream.data()) + kHeaderSize),
        end_(reinterpret_cast<const unsigned char*>(stream.data()) + stream.size()) {}

  // Whole input bytes enough for a refill by one load.
  bool CanLoadWhole() const { return end_ - in_ >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t)); }

  // Tops the buffer up to at least kRefilledBits. Past the end of the input it
  // adds zero bits, counted as padding: a step that ends with fewer bits left
  // than the padding has read past the end.
  void Refill() {
    if (CanLoadWhole()) {
      // Bits above count_ already hold the bytes at in_: OR puts the same values there.
      bits_ |= LoadLittleEndian64(in_) << count_;
      in_ += (63 - count_) >> 3;
      count_ |= kRefilledBits;
      return;
    }
    while (count_ <= kRefilledBits) {
      if (in_ < end_) {
        bits_ |= static_cast<std::uint64_t>(*in_++) << count_;
      } else {
        padding_ += 8;
      }
      count_ += 8;
    }
  }

  std::uint64_t Peek() const { return bits_; }
  std::uint64_t Peek(unsigned n) const { return bits_ & LowMask(n); }
  unsigned Count() const { return count_; }
  void Consume(unsigned n) {
    bits_ >>= n;
    count_ -= n;
  }
  bool ReadPastEnd() const { return count_ < padding_; }

 private:
  const unsigned char* in_;
  const unsigned char* end_;
  std::uint64_t bits_ = 0;
  unsigned count_ = 0;
  unsigned padding_ = 0;
};

// The bits of a literal step: its flag bit and its code.
template <bool CodedLiterals>
constexpr unsigned kLiteralStepBits = 1 + (CodedLiterals ? kLiteralIndexBits : kRawLiteralBits);
constexpr unsigned kCopyStepBits = kMaxStepBits;

// Decodes the literal whose flag bit (0) is next and gives its byte.
template <bool CodedLiterals>
inline char NextLiteral(BitBuffer& bits) {
  if constexpr (CodedLiterals) {
    const std::uint16_t entry = kLiteralTable[(bits.Peek() >> 1) & LowMask(kLiteralIndexBits)];
    bits.Consume(1 + (entry >> kEntryBitsShift));
    return static_cast<char>(entry & kEntrySymbolMask);
  } else {
    const auto byte = static_cast<char>(bits.Peek() >> 1);
    bits.Consume(1 + kRawLiteralBits);
    return byte;
  }
}

struct Match {
  std::size_t length = 0;  // kEndLength: the end code
  std::size_t distance = 0;
};

// Decodes the copy whose flag bit (1) is next; its distance only when it is no end code.
inline Match NextMatch(BitBuffer& bits, unsigned dictionaryBits) {
  bits.Consume(1);
  const std::uint32_t lengthEntry = kLengthTable[bits.Peek(kLengthIndexBits)];
  bits.Consume(lengthEntry & kNibble);
  const unsigned extraBits = (lengthEntry >> kLengthExtraShift) & kNibble;
  Match match;
  match.length = (lengthEntry >> kLengthBaseShift) + bits.Peek(extraBits);
  bits.Consume(extraBits);
  if (match.length == kEndLength) return match;

  const std::uint16_t distanceEntry = kDistanceTable[bits.Peek(kDistanceIndexBits)];
  bits.Consume(distanceEntry >> kEntryBitsShift);
  const unsigned lowBits = match.length == kMinLength ? kShortCopyLowBits : dictionaryBits;
  const auto high = static_cast<std::size_t>(distanceEntry & kEntrySymbolMask);
  match.distance = ((high << lowBits) | bits.Peek(lowBits)) + 1;
  bits.Consume(lowBits);
  return match;
}

// What one refill of the fast loop can write at most: a literal for every bit
// in the buffer, then the longest copy.
constexpr std::size_t kFastRoom = kRefilledBits + kMaxLength;

// Decodes the stream after its two header bytes into `sink`. While whole
// input bytes remain for a refill and the sink's room holds kFastRoom, a
// round decodes the literals whose bits the buffer holds and then one copy,
// with no test of either end; near the end of the input or of the room, each
// step is tested alone.
template <bool CodedLiterals, class Sink>
ExplodeStatus Decode(std::string_view stream, unsigned dictionaryBits, Sink& sink) {
  BitBuffer bits(stream);
  for (;;) {
    bits.Refill();
    if (bits.CanLoadWhole() && sink.Room() >= kFastRoom) {
      while ((bits.Peek() & 1) == 0 && bits.Count() >= kLiteralStepBits<CodedLiterals>) {
        sink.Literal(NextLiteral<CodedLiterals>(bits));
      }
      if ((bits.Peek() & 1) == 0 || bits.Count() < kCopyStepBits) continue;
      const Match match = NextMatch(bits, dictionaryBits);
      if (match.length == kEndLength) return ExplodeStatus::Ok;
      if (!sink.CopyInRoom(match.distance, match.length)) return ExplodeStatus::DistanceTooFar;
      continue;
    }

    if ((bits.Peek() & 1) == 0) {
      if (!sink.HasRoom()) return ExplodeStatus::OutputLimit;
      sink.Literal(NextLiteral<CodedLiterals>(bits));
      if (bits.ReadPastEnd()) return ExplodeStatus::Truncated;
      continue;
    }
    const Match match = NextMatch(bits, dictionaryBits);
    if (bits.ReadPastEnd()) return ExplodeStatus::Truncated;
    if (match.length == kEndLength) return ExplodeStatus::Ok;
    if (const ExplodeStatus copied = sink.Copy(match.distance, match.length); copied != ExplodeStatus::Ok) {
      return copied;
    }
  }
}

template <class Sink>
ExplodeStatus Decode(std::string_view stream, bool codedLiterals, unsigned dictionaryBits, Sink& sink) {
  return codedLiterals ? Decode<true>(stream, dictionaryBits, sink) : Decode<false>(stream, dictionaryBits, sink);
}

// Above this limit a stream is first decoded without keeping its output: one
// that would pass the limit is answered at once, without the memory and time
// of writing it, and one that does not takes its room once.
constexpr std::size_t kCountFirstAbove = std::size_t{64} << 20;

}  // namespace

Exploded Explode(std::string_view stream, std::int64_t maxOutput) {
  if (stream.empty()) return Failure(ExplodeStatus::Truncated);
  const auto mode = static_cast<unsigned char>(stream[0]);
  if (mode > kCodedLiterals) return Failure(ExplodeStatus::BadLiteralMode);
  if (stream.size() < static_cast<std::size_t>(kHeaderSize)) return Failure(ExplodeStatus::Truncated);
  const unsigned dictionaryBits = static_cast<unsigned char>(stream[1]);
  if (dictionaryBits < kMinDictionaryBits || dictionaryBits > kMaxDictionaryBits) {
    return Failure(ExplodeStatus::BadDictionarySize);
  }
  const bool codedLiterals = mode == kCodedLiterals;

  const auto limit = static_cast<std::size_t>(std::clamp<std::int64_t>(maxOutput, 0, kMaxImageSize));
  std::size_t firstGuess = std::max(kFirstGuessMinimum, kFirstGuessRatio * stream.size());
  if (limit > kCountFirstAbove) {
    CountingSink counter(limit);
    const ExplodeStatus counted = Decode(stream, codedLiterals, dictionaryBits, counter);
    if (counted != ExplodeStatus::Ok) return Failure(counted);
    firstGuess = counter.Written();
  }
  ByteSink sink(limit, firstGuess);
  const ExplodeStatus status = Decode(stream, codedLiterals, dictionaryBits, sink);
  if (status != ExplodeStatus::Ok) return Failure(status);
  return Exploded{ExplodeStatus::Ok, sink.Finish()};
}

}  // namespace mirevane
