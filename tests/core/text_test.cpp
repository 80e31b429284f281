/*
 * Checks the byte-string helpers with fixed inputs and exact expected results. The tests share no
 * state and can run in any order. Most cases fix the edges: NUL bytes inside a text, positions
 * outside it, negative widths and Windows-1252 bytes above 127.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "core/code_page.h"
#include "core/cp1252.h"

namespace mirevane {
namespace {

using namespace std::string_literals;

TEST(TrimText, RemovesControlBytesAndBlanksAtBothEndsOnly) {
  // The s suffix keeps the NUL bytes; as a plain literal the text would end at the first one.
  EXPECT_EQ(TrimText("\t\0 Rome \0\0"s), "Rome");
  EXPECT_EQ(TrimText("Ro\0me"s), "Ro\0me"s);
  EXPECT_EQ(TrimText(" \t\r\n"), "");
  EXPECT_EQ(TrimText(""), "");
  // Bytes of 128 and above are never trimmed.
  EXPECT_EQ(TrimText("\xA0x\xFF"), "\xA0x\xFF");
}

TEST(PadRight, FillsWithBlanksAndNeverShortens) {
  EXPECT_EQ(PadRight("", 3), "   ");
  EXPECT_EQ(PadRight("Rome", 6), "Rome  ");
  EXPECT_EQ(PadRight(std::string(45, 'x'), 40), std::string(45, 'x'));
  EXPECT_EQ(PadRight("ab", -1), "ab");
}

TEST(UpperText, UsesTheWindows1252Table) {
  EXPECT_EQ(UpperBytes("abc xyz 09"), "ABC XYZ 09");
  EXPECT_EQ(UpperBytes("a\0b"s), "A\0B"s);
  // e acute, ae, eth, thorn, s/oe/z caron and y diaeresis have capitals.
  EXPECT_EQ(UpperBytes("\xE9\xE6\xF0\xFE\x9A\x9C\x9E\xFF"), "\xC9\xC6\xD0\xDE\x8A\x8C\x8E\x9F");
  // Division sign, micro sign and sharp s stay.
  EXPECT_EQ(UpperBytes("\xF7\xB5\xDF"), "\xF7\xB5\xDF");
}

TEST(LineOperations, TakeOneBasedPositions) {
  // Romans is filled to 40 bytes, so Currency starts at position 41.
  const Text line = PadRight("Romans", 40) + "Currency";
  EXPECT_EQ(LeftText(line, 6), "Romans");
  EXPECT_EQ(LeftText("ab", 5), "ab");
  EXPECT_EQ(LeftText("ab", 0), "");
  EXPECT_EQ(LeftText("ab", -3), "");
  EXPECT_EQ(TextFrom(line, 41), "Currency");
  EXPECT_EQ(TextFrom(PadRight("x", 40), 41), "");
  EXPECT_EQ(TextFrom("abc", 1), "abc");
  EXPECT_EQ(TextFrom("abc", -5), "abc");
  EXPECT_EQ(TextFrom("abc", 99), "");
  // Both positions are included, and an end past the text is cut to its length.
  EXPECT_EQ(CharactersAtoB("abcdef", 2, 4), "bcd");
  EXPECT_EQ(CharactersAtoB("abcdef", 5, 9), "ef");
  EXPECT_EQ(CharactersAtoB("abcdef", 7, 9), "");
}

TEST(PathNames, StripFolderAndLastExtension) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* bareName;
  };
  // A backslash, a slash or a drive colon ends the folder part. A leading dot counts as the start
  // of an extension, so .sav has an empty bare name.
  const Case cases[] = {
      {"C:\\Games\\Saves\\Auto\\Autosave 4000 BC.SAV", "Autosave 4000 BC.SAV", "Autosave 4000 BC"},
      {"C:\\Saves\\game.one.sav", "game.one.sav", "game.one"},
      {"D:game.sav", "game.sav", "game"},
      {"/home/player/Saves/x.y.sav", "x.y.sav", "x.y"},
      {".sav", ".sav", ""},
      {"noext", "noext", "noext"},
      {"folder.d/noext", "noext", "noext"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNamePart(c.path), c.fileName) << c.path;
    EXPECT_EQ(BareFileName(c.path), c.bareName) << c.path;
  }
}

TEST(DecimalText, WritesSignedNumbersPlainly) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-5), "-5");
  // 2147483648 does not fit a 32-bit int, so the lowest value is written as a subtraction.
  EXPECT_EQ(DecimalText(-2147483647 - 1), "-2147483648");
}

TEST(ShownLine, CutsAtFirstNulAndConvertsFromWindows1252) {
  // F6 becomes the UTF-8 pair C3 B6.
  EXPECT_EQ(ShownLine("K\xF6ln\0hidden"s, CodePage()), "K\xC3\xB6ln");
  EXPECT_EQ(ShownLine("\x80 \x9F", CodePage()), "\xE2\x82\xAC \xC5\xB8");
  EXPECT_EQ(ShownLine("\0x"s, CodePage()), "");
}

}  // namespace
}  // namespace mirevane
