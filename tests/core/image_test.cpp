#include "core/image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.h"
#include "support/failure.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::ScratchFolder;

using namespace std::string_literals;

TEST(FindText, FindsFirstWholeOccurrenceAtOrAfterFrom) {
  struct Case {
    std::string image, text;
    Offset from;
    std::optional<Offset> expected;
  };
  const Case cases[] = {
      {"xxLEAD", "LEAD", 2, 2},             // ends the image exactly
      {"xxLEAD", "LEAD", 3, std::nullopt},  // one byte later
      {"AAAA", "AA", 0, 0},
      {"AAAA", "AA", 1, 1},  // overlapping occurrences are found
      {"AAAA", "AA", 2, 2},
      {"AAAA", "AA", 3, std::nullopt},
      {"AB", "ABC", 0, std::nullopt},  // longer than the image
      {"ABC", "", 0, std::nullopt},    // empty text
      {"", "A", 0, std::nullopt},      // empty image
      {"ABC", "A", -1, std::nullopt},  // negative start
      {"ABC", "C", 99, std::nullopt},  // start past the end
      {"a\0b\0b"s, "\0b"s, 2, 3},      // NUL bytes are ordinary bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindText(c.image, c.text, c.from), c.expected) << c.image << " / " << c.text << " from " << c.from;
  }
}

// The search tests many places at once: an occurrence at any place of such a
// block, across its end or at the very end of the image is found, and near
// misses (right first and last byte, a wrong byte between) are passed over.
TEST(FindText, AgreesWithAPlainSearchAtEveryPlace) {
  for (const std::size_t length : {1, 2, 3, 4, 5, 16, 17, 33, 40}) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    text.front() = 'U';
    text.back() = 'T';
    std::string nearMiss = text;
    if (length >= 3) nearMiss[1] = '#';
    for (const std::size_t size : {length, length + 31, length + 32, std::size_t{100}}) {
      for (std::size_t place = 0; place + length <= size; ++place) {
        std::string image;
        while (image.size() < size) image += nearMiss + ".";
        image.resize(size);
        image.replace(place, length, text);
        for (const std::size_t from : {std::size_t{0}, place, place + 1}) {
          const std::size_t plain = std::string_view(image).find(text, from);
          const std::optional<Offset> expected =
              plain == std::string_view::npos ? std::nullopt : std::optional<Offset>(static_cast<Offset>(plain));
          ASSERT_EQ(FindText(image, text, static_cast<Offset>(from)), expected)
              << "length " << length << ", size " << size << ", place " << place << ", from " << from;
        }
      }
    }
  }
}

// Every place of every text, as a plain search finds them one by one.
std::vector<std::pair<std::size_t, Offset>> PlainPlaces(std::string_view image,
                                                        const std::vector<std::string_view>& texts, std::size_t from) {
  std::vector<std::pair<std::size_t, Offset>> places;
  for (std::size_t at = from; at < image.size(); ++at) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (image.substr(at).starts_with(texts[i])) places.emplace_back(i, static_cast<Offset>(at));
    }
  }
  return places;
}

std::vector<std::pair<std::size_t, Offset>> VisitedPlaces(std::string_view image,
                                                          const std::vector<std::string_view>& texts, Offset from) {
  std::vector<std::pair<std::size_t, Offset>> places;
  VisitEveryOccurrence(image, texts, from, [&](std::size_t i, Offset at) { places.emplace_back(i, at); });
  return places;
}

// One pass finds what searching for each text place by place finds: texts
// at every place of a step of the pass and across its end, next to each
// other, overlapping, and near misses (right first and last byte, a wrong
// byte between) of each text.
TEST(VisitEveryOccurrence, AgreesWithAPlainSearchForEveryText) {
  const std::vector<std::string_view> tags = {"CITY", "UNIT", "LEAD", "CIAY"};
  for (std::size_t count = 1; count <= tags.size(); ++count) {
    const std::vector<std::string_view> texts(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(count));
    for (const std::size_t size : {std::size_t{4}, std::size_t{67}, std::size_t{68}, std::size_t{200}}) {
      for (std::size_t place = 0; place + 4 <= size; ++place) {
        std::string image;
        while (image.size() < size) image += "CXXYUxxT.LEAx";
        image.resize(size);
        image.replace(place, 4, texts[place % count]);
        if (place + 8 <= size) image.replace(place + 4, 4, texts[(place + 1) % count]);
        for (const std::size_t from : {std::size_t{0}, place, place + 1}) {
          ASSERT_EQ(VisitedPlaces(image, texts, static_cast<Offset>(from)), PlainPlaces(image, texts, from))
              << count << " texts, size " << size << ", place " << place << ", from " << from;
        }
      }
    }
  }
  const std::string overlapping = "AAAAA";
  EXPECT_EQ(VisitedPlaces(overlapping, {"AA"}, 0), PlainPlaces(overlapping, {"AA"}, 0));
}

TEST(VisitEveryOccurrence, VisitsNothingForTextsItCannotSearchFor) {
  const std::string image(100, 'A');
  const struct {
    std::vector<std::string_view> texts;
    Offset from;
  } cases[] = {
      {{}, 0},                              // no text
      {{"AA", "AAA"}, 0},                   // texts of two lengths
      {{"A"}, 0},                           // one byte
      {{"AA", "AA", "AA", "AA", "AA"}, 0},  // more than kMaxTextsAtOnce
      {{"AA"}, -1},                         // negative start
      {{"AA"}, 99},                         // too little room left
      {{"AA"}, 1000},                       // start past the end
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(VisitedPlaces(image, c.texts, c.from).empty()) << c.texts.size() << " texts from " << c.from;
  }
}

TEST(FieldReads, AreLittleEndianSignedAndBoundsChecked) {
  const std::string bytes = "\xFF\x7F\x00\x80\x01\x00\x00\x80"s;
  EXPECT_EQ(ReadInt8(bytes, 0), -1);
  EXPECT_EQ(ReadInt16(bytes, 0), 32767);
  EXPECT_EQ(ReadInt16(bytes, 2), -32768);
  EXPECT_EQ(ReadInt32(bytes, 4), -2147483647);
  EXPECT_EQ(ReadInt32(bytes, 1), static_cast<std::int32_t>(0x0180007Fu));  // unaligned
  // A field that lies partly or wholly past the end gives nothing.
  EXPECT_EQ(ReadInt32(bytes, 5), std::nullopt);
  EXPECT_EQ(ReadInt16(bytes, 7), std::nullopt);
  EXPECT_EQ(ReadInt8(bytes, 8), std::nullopt);
  EXPECT_EQ(ReadInt32(bytes, -1), std::nullopt);
  EXPECT_EQ(ReadInt32(bytes, INT64_MAX - 1), std::nullopt);
}

TEST(FixedText, TrimsTheFieldAndCutsItAtTheEnd) {
  const std::string name = "Rome" + std::string(24, '\0');
  EXPECT_EQ(FixedText(name, 0, 28), "Rome");
  EXPECT_EQ(FixedText(std::string(28, ' '), 0, 28), "");
  EXPECT_EQ(FixedText("  Ro\0me\0\0"s, 0, 9), "Ro\0me"s);
  EXPECT_EQ(FixedText("xxCarthage", 2, 28), "Carthage");  // last bytes past the end
  EXPECT_EQ(FixedText("abc", 3, 28), "");
  EXPECT_EQ(FixedText("abc", -2, 28), "");
}

TEST(BytesAre, NeedsAllBytesOfTheLiteral) {
  EXPECT_TRUE(BytesAre("xCITY$", 1, "CITY$"));
  EXPECT_FALSE(BytesAre("xCITY", 1, "CITY$"));
  EXPECT_FALSE(BytesAre("xcity$", 1, "CITY$"));
}

Text TrimSlash(Text path) {
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

class ReadWholeFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;

  static std::string FailureOf(const std::string& path) {
    return test::FailureOf([&] { ReadWholeFile(path); });
  }
};

TEST_F(ReadWholeFileTest, ReadsEveryByte) {
  std::string bytes = "CIV3\0\xFF"s;
  for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const std::string path = folder_.WriteFile("game.sav", bytes);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_EQ(ReadWholeFile(folder_.WriteFile("empty.sav", "")), "");
}

// Large images are read into memory asked for in huge pages.
TEST_F(ReadWholeFileTest, ReadsEveryByteOfALargeFile) {
  std::string bytes(5 * 1024 * 1024 + 3, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  EXPECT_EQ(ReadWholeFile(folder_.WriteFile("large.sav", bytes)), bytes);
}

TEST_F(ReadWholeFileTest, FailuresCarryTheirMessages) {
  EXPECT_EQ(FailureOf(folder_.PathOf("missing.sav")), "File not found");
  EXPECT_EQ(FailureOf(folder_.PathOf("no/such/folder/game.sav")), "Invalid filename");
  EXPECT_EQ(FailureOf(folder_.WriteFile("plain", "x") + "/under-a-file.sav"), "Invalid filename");
  EXPECT_EQ(FailureOf(TrimSlash(folder_.MakeFolder("old.sav"))), "File access denied");
}

TEST_F(ReadWholeFileTest, SpecialFilesNeverBlock) {
#if defined(_WIN32)
  // A Windows folder holds no named pipes; devices have names of their own.
  EXPECT_EQ(FailureOf("NUL"), "File access denied");
#else
  const std::string fifo = folder_.PathOf("pipe.sav");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(FailureOf(fifo), "File access denied");
  EXPECT_EQ(FailureOf("/dev/zero"), "File access denied");
#endif
}

TEST_F(ReadWholeFileTest, PathExistsForEntriesOfEveryKind) {
  EXPECT_TRUE(PathExists(folder_.WriteFile("game.sav", "x")));
  EXPECT_TRUE(PathExists(TrimSlash(folder_.MakeFolder("sub"))));
  EXPECT_FALSE(PathExists(folder_.PathOf("missing")));
  EXPECT_FALSE(PathExists(""));
}

}  // namespace
}  // namespace mirevane
