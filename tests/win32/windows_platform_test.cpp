// What Windows itself supplies to the Windows build: the order of the sorted
// text list, the conversion from the game's code page, the profile reader,
// the creation times of the autosave lookup and the system's messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/code_page.h"
#include "core/collation.h"
#include "core/cp1252.h"
#include "core/image.h"
#include "files/game_files.h"
#include "files/game_setup.h"
#include "files/settings.h"
#include "support/failure.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::FailureOf;
using test::ScratchFolder;
using namespace std::string_literals;

// Hyphens and apostrophes are skipped, so "Co-op" compares as "Coop" and "Cob" comes first because
// b precedes o. A plain byte comparison would say the opposite, since '-' is below 'b'. A trailing
// space still counts: "Rome " follows "Rome".
TEST(WindowsCollation, IgnoresCaseHyphensAndApostrophes) {
  EXPECT_LT(CompareTexts("Cob", "Co-op", CodePage()), 0);
  EXPECT_LT(CompareTexts("Cob", "Co'op", CodePage()), 0);
  EXPECT_EQ(CompareTexts("rome", "ROME", CodePage()), 0);
  EXPECT_LT(CompareTexts("Athens", "babylon", CodePage()), 0);
  EXPECT_LT(CompareTexts("Rome", "Rome ", CodePage()), 0);

  std::vector<Text> names = {"Co-op", "cobalt", "Cob", "Abydos", "Zama"};
  SortTexts(names, CodePage());
  EXPECT_EQ(names, (std::vector<Text>{"Abydos", "Cob", "cobalt", "Co-op", "Zama"}));
}

TEST(WindowsCodePage, ConvertsFromWindows1252) {
  EXPECT_EQ(Cp1252ToUtf8("K\xF6ln"), "K\xC3\xB6ln");
  // These bytes lie in the range where Windows-1252 differs from Latin-1. They become U+20AC,
  // U+0160 and U+0178, which take three, two and two bytes in UTF-8.
  EXPECT_EQ(Cp1252ToUtf8("\x80\x8A\x9F"), "\xE2\x82\xAC\xC5\xA0\xC5\xB8");
  // The s suffix keeps the embedded NUL and what follows it; a bare literal would end at "a".
  EXPECT_EQ(Cp1252ToUtf16("a\0b"s), u"a\0b"s);
  // Every byte converts to the character the table of the other systems gives.
  for (int b = 0; b < 256; ++b) {
    // Built by count, so that byte 0 gives a text of one character and not an empty one.
    const Text byte(1, static_cast<char>(b));
    EXPECT_EQ(Cp1252ToUtf16(byte), std::u16string(1, Cp1252CodePoint(static_cast<unsigned char>(b)))) << b;
  }
}

class WindowsProfileReader : public ::testing::Test {
 protected:
  ScratchFolder scratch_;
};

TEST_F(WindowsProfileReader, ReadsWhatGetPrivateProfileStringReads) {
  // The section and key differ in case from the names asked for below, and the value has a space
  // on both sides; the lookup must still match and drop both spaces.
  const Text file = scratch_.WriteFile("mirevane.ini", "[paths]\r\nciv3program = C:\\Games\\Civ3\\ \r\n");
  EXPECT_EQ(ReadSettingsSection(file, "Paths").Value("CIV3PROGRAM"), "C:\\Games\\Civ3\\");
  EXPECT_EQ(ReadSettingsSection(file, "Paths").Value("CIV3AUTOSAVES"), "");
  EXPECT_EQ(ReadSettingsSection(scratch_.PathOf("missing.ini"), "Paths").Value("CIV3PROGRAM"), "");
}

TEST_F(WindowsProfileReader, DefaultsBuiltWithBackslashes) {
  // Finds no variable at all, so the result can't depend on the environment of the machine running
  // the test.
  const EnvironmentLookup none = [](std::string_view) -> std::optional<Text> { return std::nullopt; };
  const Folders folders = ReadGameSetup(scratch_.Prefix(), none, RealFileSystem()).folders;
  EXPECT_EQ(folders.programFolder, scratch_.Prefix());
  EXPECT_EQ(folders.autosaveFolder, scratch_.Prefix() + "Saves\\Auto\\");
}

TEST_F(WindowsProfileReader, AFileHeldLockedReadsAsMissing) {
  const Text file = scratch_.WriteFile("mirevane.ini", "[Paths]\nCIV3PROGRAM=C:\\g\\\n");
  // Share mode 0 makes every other attempt to open the file fail until this handle is closed, even
  // from the same process.
  const HANDLE held =
      CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadSettingsSection(file, "Paths").Value("CIV3PROGRAM"), "");
  // The whole-file read names the system's error: 32, a sharing violation.
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(file); }), "I/O error 32");
  CloseHandle(held);
  // The same file now gives its value, so the empty text above came from the lock and not from the
  // contents.
  EXPECT_EQ(ReadSettingsSection(file, "Paths").Value("CIV3PROGRAM"), "C:\\g\\");
}

TEST(WindowsFileTimes, CreationDayCountIsTheSystemsCreationTime) {
  ScratchFolder scratch;
  const Text file = scratch.WriteFile("game.sav", "data");
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_NE(GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data), 0);
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
  const std::int64_t created =
      (static_cast<std::int64_t>(data.ftCreationTime.dwHighDateTime) << 32) | data.ftCreationTime.dwLowDateTime;
  EXPECT_DOUBLE_EQ(CreationDayCount(file), DayCountOfFileTime(created));
  // 1 January 1601 is day -109205; 30 December 1899 is day 0.
  EXPECT_DOUBLE_EQ(DayCountOfFileTime(0), -109205.0);
  // File times count 100-nanosecond steps: 86400 seconds x 10000000 = 864000000000 a day.
  EXPECT_DOUBLE_EQ(DayCountOfFileTime(109205LL * 864000000000LL), 0.0);
}

TEST(WindowsMessages, Win32ErrorCarriesTheSystemsText) {
  ScratchFolder scratch;
  try {
    CreationDayCount(scratch.PathOf("gone.sav"));
    ADD_FAILURE() << "no failure for a missing entry";
  } catch (const ViewerError& error) {
    const Text message = error.what();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind("Win32 Error.  Code: 2.\n", 0), 0u) << message;
    char text[512] = {};
    // The expected text is fetched at run time because its wording follows the system's language.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_FILE_NOT_FOUND, 0, text, sizeof text, nullptr);
    EXPECT_EQ(message, Win32ErrorMessage(2, std::string_view(text, length)));
    EXPECT_NE(message.back(), '.');
    // The system's texts end with a line break, which must be gone. The cast keeps an accented
    // last letter from counting as negative.
    EXPECT_GT(static_cast<unsigned char>(message.back()), ' ');
  }
}

TEST(WindowsFileErrors, EachSystemErrorHasItsMessage) {
  ScratchFolder scratch;
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(scratch.PathOf("missing.sav")); }), "File not found");
  // Here the folder itself is missing, which Windows reports with a different code than a missing
  // file in an existing folder.
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(scratch.PathOf("no\\such\\game.sav")); }), "Invalid filename");
  Text folder = scratch.MakeFolder("old.sav");
  // Drops the closing separator, so that the path reads like that of a file.
  folder.pop_back();
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(folder); }), "File access denied");
  EXPECT_TRUE(PathExists(folder));
  EXPECT_FALSE(PathExists(folder + "\\"));  // FindFirstFileA finds nothing for a closing backslash
}

}  // namespace
}  // namespace mirevane
