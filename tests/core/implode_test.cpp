/*
 * Checks the decoder Explode and its companions ExplodeLimit and HasImplodeHeader against results
 * known without them. A list of Step values goes through Write, which encodes it with
 * ImplodeWriter and works out the expected bytes by a plain loop; Coverage supplies steps that
 * reach the whole code range of a dictionary size. Two tests do not rely on the writer's code
 * tables for what they check: one takes a complete stream as bytes, the other literal codes as
 * bits. Where a failing stream's bytes are compared, they must be empty, so partial output is not
 * handed out.
 */
#include "core/implode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/image.h"
#include "support/implode_writer.h"

namespace mirevane {
namespace {

using test::ImplodeWriter;
using namespace std::string_literals;

// 1 MiB, well above the roughly 147,000 bytes of the largest sample decoded with it, so that the
// output limit does not mask another status.
constexpr std::int64_t kAmpleLimit = 1 << 20;

// One step of a stream: a run of literals, or a copy when `length` is set.
struct Step {
  std::string literals;
  // 0 marks a run of literals, which is how Write tells the two kinds of step apart.
  int length = 0;
  int distance = 0;
};
Step Literals(std::string bytes) { return Step{std::move(bytes)}; }
Step CopyStep(int length, int distance) { return Step{{}, length, distance}; }

// The stream for `steps` and the bytes it expands to, worked out byte by byte.
struct Sample {
  std::string stream;
  std::string expansion;
};

Sample Write(bool codedLiterals, int dictionaryBits, const std::vector<Step>& steps) {
  ImplodeWriter writer(codedLiterals, dictionaryBits);
  std::string expansion;
  for (const Step& step : steps) {
    if (step.length == 0) {
      writer.Literals(step.literals);
      expansion += step.literals;
    } else {
      writer.Copy(step.length, step.distance);
      // A copy from before the start adds nothing here: the decoder must refuse it.
      if (static_cast<std::size_t>(step.distance) > expansion.size()) continue;
      // The source index is taken anew after each push, so a copy longer than its distance reads
      // bytes it has just written: "ab" with length 5 and distance 2 becomes "abababa".
      for (int i = 0; i < step.length; ++i) expansion.push_back(expansion[expansion.size() - step.distance]);
    }
  }
  return {writer.Finish(), expansion};
}

std::string AllByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// Steps that reach every literal, every length code and its extra bits, and
// every distance code with the lowest and highest low bits.
std::vector<Step> Coverage(int dictionaryBits) {
  // These 256 + 21 = 277 literal bytes and the runs after them have to come first. The copies of
  // length 2 below reach back up to 256 bytes and the longer ones up to 4096, and a distance
  // beyond the bytes already out would be refused.
  std::vector<Step> steps = {Literals(AllByteValues()), Literals("The quick brown fox\r\n")};
  // 1024, 2048 or 4096 bytes for 4, 5 or 6 dictionary bits.
  const int window = 64 << dictionaryBits;
  // Runs: the source overlaps the copy.
  for (int length = implode::kMinLength; length <= implode::kMaxLength; ++length) steps.push_back(CopyStep(length, 1));
  for (int distance = 2; distance <= 17; ++distance) steps.push_back(CopyStep(40, distance));
  // Every high-bits code, for short copies (2 low bits) and for longer ones.
  for (int high = 0; high < 64; ++high) {
    // The stream holds distance - 1, split into a high part and low bits. With high = 3, distances
    // 13 and 16 become 12 and 15, so the two low bits are 00 and 11.
    steps.push_back(CopyStep(2, (high << 2) + 1));
    steps.push_back(CopyStep(2, (high << 2) + 4));
    // Longer copies have dictionaryBits low bits instead of 2. With 4 of them and high = 3,
    // distances 49 and 64 become 48 and 63, so the low bits are 0000 and 1111.
    steps.push_back(CopyStep(3, (high << dictionaryBits) + 1));
    steps.push_back(CopyStep(9, ((high + 1) << dictionaryBits)));
  }
  steps.push_back(CopyStep(implode::kMaxLength, window));
  steps.push_back(Literals("end"));
  return steps;
}

struct Mode {
  bool codedLiterals;
  int dictionaryBits;
};
// Both literal modes with each of the three dictionary sizes that a header can name.
constexpr Mode kModes[] = {{false, 4}, {false, 5}, {false, 6}, {true, 4}, {true, 5}, {true, 6}};

std::string Describe(const Mode& mode) {
  return (mode.codedLiterals ? "coded literals, " : "raw literals, ") + std::to_string(mode.dictionaryBits) +
         " dictionary bits";
}

TEST(Explode, ExpandsTheExampleStreamOfTheFormatDescription) {
  // The header says raw literals and 4 dictionary bits. Then come the literals 'A' and 'I' and a
  // copy of 11 bytes from distance 2, which overlaps itself: 2 + 11 = 13 bytes.
  const Exploded result = Explode("\x00\x04\x82\x24\x25\x8f\x80\x7f"s, kAmpleLimit);
  EXPECT_EQ(result.status, ExplodeStatus::Ok);
  EXPECT_EQ(result.bytes, "AIAIAIAIAIAIA");
}

// Codes written out by hand from the published literal table, bits in the
// order they are sent, so a slip in the table cannot hide behind the writer.
TEST(Explode, ReadsCodedLiteralsAsThePublishedTableGivesThem) {
  const struct {
    std::string sent;
    unsigned char byte;
  } cases[] = {
      {"1111", ' '},          {"11101", 'E'},         {"11011", 'e'},          {"100101", '-'},
      {"0100011", '\n'},      {"00011101", '\t'},     {"00001001001", '\0'},   {"000001111111", 0x01},
      {"000001011011", 0xB0}, {"000000100101", 0xF4}, {"0000001001001", 0x1A}, {"0000000000000", 0xFF},
  };
  ImplodeWriter writer(true, 6);
  std::string expected;
  for (const auto& c : cases) {
    // A 0 bit announces a literal. Its code then goes out one bit at a time, so the order does not
    // depend on how Bits lays out a longer value.
    writer.Bits(0, 1);
    for (const char bit : c.sent) writer.Bits(bit == '1' ? 1 : 0, 1);
    expected.push_back(static_cast<char>(c.byte));
  }
  const Exploded result = Explode(writer.Finish(), kAmpleLimit);
  EXPECT_EQ(result.status, ExplodeStatus::Ok);
  EXPECT_EQ(result.bytes, expected);
}

TEST(Explode, ExpandsEveryCodeInEveryMode) {
  for (const Mode& mode : kModes) {
    // The distances depend on the dictionary size, so the steps are built anew for each mode.
    const Sample sample = Write(mode.codedLiterals, mode.dictionaryBits, Coverage(mode.dictionaryBits));
    const Exploded result = Explode(sample.stream, kAmpleLimit);
    EXPECT_EQ(result.status, ExplodeStatus::Ok) << Describe(mode);
    EXPECT_EQ(result.bytes, sample.expansion) << Describe(mode);
  }
}

TEST(Explode, ExpandsAnEmptyStreamToNothing) {
  // A header and an end code alone are a complete stream: the status is Ok, whereas input of no
  // bytes at all is Truncated.
  const Exploded result = Explode(ImplodeWriter(false, 6).Finish(), kAmpleLimit);
  EXPECT_EQ(result.status, ExplodeStatus::Ok);
  EXPECT_EQ(result.bytes, "");
}

TEST(Explode, IgnoresBytesAfterTheEndCode) {
  const Sample sample = Write(false, 4, {Literals("abcabc"), CopyStep(6, 3)});
  // The s suffix carries the NUL along; without it the appended bytes would stop after 0xFF.
  const Exploded result = Explode(sample.stream + "\xFF\x00 trailing"s, kAmpleLimit);
  EXPECT_EQ(result.status, ExplodeStatus::Ok);
  EXPECT_EQ(result.bytes, sample.expansion);
}

TEST(Explode, RejectsABadHeader) {
  // The first byte is judged before the second is needed: "\x02" alone is already BadLiteralMode,
  // while "\x00" or "\x01" alone is Truncated. Dictionary bits of 0, 3 and 7 are refused, and a
  // good header with nothing behind it is Truncated again.
  const struct {
    std::string stream;
    ExplodeStatus status;
  } cases[] = {
      {"", ExplodeStatus::Truncated},
      {"\x00"s, ExplodeStatus::Truncated},
      {"\x01"s, ExplodeStatus::Truncated},
      {"\x02\x06"s, ExplodeStatus::BadLiteralMode},
      {"\xFF\x06"s, ExplodeStatus::BadLiteralMode},
      {"\x02"s, ExplodeStatus::BadLiteralMode},
      {"\x00\x03"s, ExplodeStatus::BadDictionarySize},
      {"\x00\x07"s, ExplodeStatus::BadDictionarySize},
      {"\x01\x00"s, ExplodeStatus::BadDictionarySize},
      {"\x00\x06"s, ExplodeStatus::Truncated},
  };
  for (const auto& c : cases) {
    const Exploded result = Explode(c.stream, kAmpleLimit);
    EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.stream);
    EXPECT_EQ(result.bytes, "");
  }
}

TEST(Explode, ReportsEveryCutOfAStreamAsTruncated) {
  for (const Mode& mode : kModes) {
    // In coded mode 0xB0 and 0xFF take 12 and 13 bits, more than a byte, so some cuts fall inside
    // a code and not just between two steps.
    const Sample sample = Write(mode.codedLiterals, mode.dictionaryBits,
                                {Literals("Civ3 \xB0\xFF"), CopyStep(2, 3), CopyStep(300, 1), Literals("!")});
    for (std::size_t size = 0; size < sample.stream.size(); ++size) {
      const Exploded result = Explode(sample.stream.substr(0, size), kAmpleLimit);
      EXPECT_EQ(result.status, ExplodeStatus::Truncated) << Describe(mode) << ", cut at " << size;
      EXPECT_EQ(result.bytes, "");
    }
  }
}

TEST(Explode, ReportsAStreamWithoutItsEndCodeAsTruncated) {
  ImplodeWriter writer(false, 6);
  writer.Literals("no end");
  EXPECT_EQ(Explode(writer.Unfinished(), kAmpleLimit).status, ExplodeStatus::Truncated);
  // Zero bits read as zero literals: the decoder must still stop at the end of the input.
  const std::string zeros = "\x00\x06"s + std::string(100000, '\0');
  EXPECT_EQ(Explode(zeros, kAmpleLimit).status, ExplodeStatus::Truncated);
}

TEST(Explode, RejectsACopyFromBeforeTheStart) {
  // A distance may equal the number of bytes already out but not exceed it. "abc" and a copy of 2
  // make 5 bytes, so distance 5 works and gives "abcababca", while 6 fails.
  const struct {
    std::vector<Step> steps;
    ExplodeStatus status;
  } cases[] = {
      {{CopyStep(2, 1)}, ExplodeStatus::DistanceTooFar},
      {{Literals("ab"), CopyStep(5, 3)}, ExplodeStatus::DistanceTooFar},
      {{Literals("ab"), CopyStep(5, 2)}, ExplodeStatus::Ok},
      {{Literals("abc"), CopyStep(2, 3), CopyStep(4, 6)}, ExplodeStatus::DistanceTooFar},
      {{Literals("abc"), CopyStep(2, 3), CopyStep(4, 5)}, ExplodeStatus::Ok},
  };
  for (const auto& c : cases) {
    const Sample sample = Write(false, 4, c.steps);
    const Exploded result = Explode(sample.stream, kAmpleLimit);
    EXPECT_EQ(result.status, c.status) << testing::PrintToString(sample.expansion);
    EXPECT_EQ(result.bytes, c.status == ExplodeStatus::Ok ? sample.expansion : "");
  }
}

TEST(Explode, StopsAtTheOutputLimit) {
  const Sample sample = Write(true, 5, {Literals("limit"), CopyStep(518, 1), CopyStep(518, 500), Literals(".")});
  // 5 + 518 + 518 + 1 = 1042 bytes. A limit of 1041 has no room for the last literal, 1040 and 600
  // fall inside the second copy, 5 right before the first copy and 4 inside the literals. A limit
  // equal to the size is enough, since the end code adds no output.
  const auto size = static_cast<std::int64_t>(sample.expansion.size());
  const struct {
    std::int64_t limit;
    ExplodeStatus status;
  } cases[] = {
      {size, ExplodeStatus::Ok},         {size - 1, ExplodeStatus::OutputLimit}, {size - 2, ExplodeStatus::OutputLimit},
      {600, ExplodeStatus::OutputLimit}, {5, ExplodeStatus::OutputLimit},        {4, ExplodeStatus::OutputLimit},
      {0, ExplodeStatus::OutputLimit},   {-1, ExplodeStatus::OutputLimit},
  };
  for (const auto& c : cases) {
    const Exploded result = Explode(sample.stream, c.limit);
    EXPECT_EQ(result.status, c.status) << "limit " << c.limit;
    EXPECT_EQ(result.bytes, c.status == ExplodeStatus::Ok ? sample.expansion : "");
  }
}

TEST(Explode, GrowsItsOutputFarBeyondTheStreamSize) {
  std::vector<Step> steps = {Literals("x")};
  // Each copy from distance 1 repeats the single x, so the output comes to 1 + 2000 * kMaxLength
  // bytes, far more than the stream's own size suggests.
  for (int i = 0; i < 2000; ++i) steps.push_back(CopyStep(implode::kMaxLength, 1));
  const Sample sample = Write(false, 6, steps);
  const Exploded result = Explode(sample.stream, kMaxImageSize);
  EXPECT_EQ(result.status, ExplodeStatus::Ok);
  EXPECT_EQ(result.bytes, sample.expansion);
}

// The decoder tests neither end of its input nor of its output while both
// are far off: a stream long enough for that expands and fails exactly as a
// short one does, with the fault at its start, deep inside or at its end.
TEST(Explode, LongStreamsExpandAndFailAsShortOnes) {
  for (const Mode& mode : kModes) {
    std::vector<Step> steps = Coverage(mode.dictionaryBits);
    // Copies across the widths the decoder moves at a time.
    for (int distance = 2; distance <= 40; ++distance) {
      // The lengths lie just below, at and just above 8, 16 and 32, and the distances run from 2
      // to 40, so these widths are met both with and without overlap.
      for (const int length : {2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100}) steps.push_back(CopyStep(length, distance));
    }
    const Sample whole = Write(mode.codedLiterals, mode.dictionaryBits, steps);
    // Guards the premise of the test: with a short sample the checks below could pass without the
    // decoder ever being far from both ends.
    ASSERT_GT(whole.stream.size(), std::size_t{2048}) << Describe(mode);
    EXPECT_EQ(Explode(whole.stream, kAmpleLimit).bytes, whole.expansion) << Describe(mode);

    // Only the first copies can reach back before the start: the window is smaller.
    std::vector<Step> tooFar = {Literals("abc"), CopyStep(4, 4)};
    // The valid steps follow the bad copy, so the fault is met while the end of the input is still
    // far off.
    tooFar.insert(tooFar.end(), steps.begin(), steps.end());
    EXPECT_EQ(Explode(Write(mode.codedLiterals, mode.dictionaryBits, tooFar).stream, kAmpleLimit).status,
              ExplodeStatus::DistanceTooFar)
        << Describe(mode);

    const auto size = static_cast<std::int64_t>(whole.expansion.size());
    // The first limit is missed by a single byte, the second near the end and the third halfway
    // through the output.
    for (const std::int64_t limit : {size - 1, size - 600, size / 2}) {
      EXPECT_EQ(Explode(whole.stream, limit).status, ExplodeStatus::OutputLimit) << Describe(mode) << ", " << limit;
    }
    // Losing 1 byte already breaks the end code; losing 12 reaches into the copies before it.
    for (std::size_t cut = 1; cut <= 12; ++cut) {
      EXPECT_EQ(Explode(std::string_view(whole.stream).substr(0, whole.stream.size() - cut), kAmpleLimit).status,
                ExplodeStatus::Truncated)
          << Describe(mode) << ", " << cut << " bytes cut";
    }
  }
}

TEST(ExplodeLimit, IsSixtyFourTimesTheStreamUpTo512MiB) {
  // Sizes of zero or less give 0. The cap is reached at 512 MiB / 64 = 8 MiB: one byte less gives
  // 64 less than the cap, one byte more still gives the cap. INT64_MAX times 64 does not fit in 64
  // bits, so the cap must hold without relying on that product.
  const struct {
    std::int64_t streamSize;
    std::int64_t limit;
  } cases[] = {
      {-5, 0},
      {0, 0},
      {1, 64},
      {289388, 289388 * 64},
      {kMaxExpandedSize / 64, kMaxExpandedSize},
      {kMaxExpandedSize / 64 - 1, kMaxExpandedSize - 64},
      {kMaxExpandedSize / 64 + 1, kMaxExpandedSize},
      {kMaxImageSize, kMaxExpandedSize},
      {INT64_MAX, kMaxExpandedSize},
  };
  for (const auto& c : cases) EXPECT_EQ(ExplodeLimit(c.streamSize), c.limit) << c.streamSize;
}

TEST(HasImplodeHeader, AcceptsBothLiteralModesAndTheThreeDictionarySizes) {
  // Two bytes decide: the first must be 0 or 1 and the second 4 to 6, and what follows is not
  // looked at. "CIV3" and "BICX" begin with letters, so uncompressed files with these tags are not
  // taken for streams.
  const struct {
    std::string bytes;
    bool header;
  } cases[] = {
      {"\x00\x04"s, true},  {"\x00\x05"s, true},  {"\x01\x06..."s, true}, {"\x00\x06"s, true},
      {"\x02\x06"s, false}, {"\x00\x07"s, false}, {"\x01\x03"s, false},   {"\x00"s, false},
      {"", false},          {"CIV3"s, false},     {"BICX"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasImplodeHeader(c.bytes), c.header) << testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace mirevane
