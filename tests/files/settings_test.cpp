/*
 * Checks how the program finds its own folder, how it reads one section of an INI file, and how
 * both lead to the program and autosave folders. The parsing tests write a small file into a
 * scratch folder, read a section from it and ask the result for a key; an empty text stands for a
 * missing value as well as an empty one. The start-up tests go one level up, through
 * ReadGameSetup, where an empty value leads to a default. Tests share no files, since GoogleTest
 * makes a new fixture object, with its own scratch folder, for each one.
 */
#include "files/settings.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "files/game_setup.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::ScratchFolder;
using namespace std::string_literals;

// The default autosave folder below the program folder, and the name of a test program.
#if defined(_WIN32)
const Text kAutoFolder = "Saves\\Auto\\";
const Text kProgramSuffix = ".exe";
#else
const Text kAutoFolder = "Saves/Auto/";
const Text kProgramSuffix = "";
#endif

// A slash, a backslash and a colon count as separators on either platform, and whichever stands
// last decides. "C:mirevane.exe" has just the colon, so "C:" is kept; a path ending in a separator
// comes back whole, and one without a separator gives an empty text.
TEST(ProgramFolder, KeepsThePathUpToAndIncludingItsLastSeparator) {
  const struct {
    Text programPath;
    Text folder;
  } cases[] = {
      {"/opt/mirevane/bin/mirevane", "/opt/mirevane/bin/"},
      {"C:\\Tools\\mirevane.exe", "C:\\Tools\\"},
      {"C:mirevane.exe", "C:"},
      {"C:\\Tools\\mixed/bin\\x.exe", "C:\\Tools\\mixed/bin\\"},
      {"/top/", "/top/"},
      {"mirevane", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderPart(c.programPath), c.folder) << c.programPath;
}

TEST(RunningProgramPath, NamesThisTestProgram) {
  const Text path = RunningProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  EXPECT_EQ(std::filesystem::path(path).filename(), "settings_test" + kProgramSuffix);
  // The folder part has to keep its closing separator, because names are appended to it directly.
  EXPECT_EQ(FolderPart(path) + "settings_test" + kProgramSuffix, path);
}

class ReadSettingTest : public ::testing::Test {
 protected:
  // Writes the contents to disk, reads the section back and looks up one key, so a case covers the
  // file reading as well as the parsing.
  Text ReadFrom(const Text& contents, std::string_view section = "Paths", std::string_view key = "CIV3PROGRAM") {
    return ReadSettingsSection(scratch_.WriteFile("mirevane.ini", contents), section).Value(key);
  }

  ScratchFolder scratch_;
};

// Each row is a whole file and the value wanted for CIV3PROGRAM in [Paths]. Blanks around an
// unquoted value are trimmed, while those inside a matching pair of quotation marks survive. The
// first section and the first key of a name decide, even when they lack the key or hold nothing.
// Rows with a NUL use the s suffix, which keeps the full length; a plain literal would end at the
// NUL.
TEST_F(ReadSettingTest, FollowsTheProfileReadersForm) {
  const struct {
    const char* label;
    Text contents;
    Text expected;
  } cases[] = {
      {"plain", "[Paths]\nCIV3PROGRAM=/games/civ3/\n", "/games/civ3/"},
      {"section in capitals", "[PATHS]\nCIV3PROGRAM=/g/\n", "/g/"},
      {"key in small letters", "[Paths]\nciv3program=/g/\n", "/g/"},
      {"blanks and tabs around names and values", "  [ Paths ]  \n \t CIV3PROGRAM \t =  /games/civ 3/ \t \n",
       "/games/civ 3/"},
      {"CRLF line ends", "[Paths]\r\nCIV3PROGRAM=/g/\r\nCIV3AUTOSAVES=/a/\r\n", "/g/"},
      {"CR line ends", "[Paths]\rCIV3PROGRAM=/g/\r", "/g/"},
      {"no line end at the end", "[Paths]\nCIV3PROGRAM=/g/", "/g/"},
      {"comment lines", "; CIV3PROGRAM=/no/\n[Paths]\n;CIV3PROGRAM=/no/\n  # CIV3PROGRAM=/no/\nCIV3PROGRAM=/yes/\n",
       "/yes/"},
      {"text after a value stays", "[Paths]\nCIV3PROGRAM=/g/ ; note\n", "/g/ ; note"},
      {"backslashes stay as they stand", "[Paths]\nCIV3PROGRAM=D:\\Games\\new\\Civ3\\\n", "D:\\Games\\new\\Civ3\\"},
      {"equals sign inside the value", "[Paths]\nCIV3PROGRAM=/a=b/\n", "/a=b/"},
      {"quotation marks around the value", "[Paths]\nCIV3PROGRAM=\" /g 1/ \"\n", " /g 1/ "},
      {"single quotation marks", "[Paths]\nCIV3PROGRAM='/g/'\n", "/g/"},
      {"unmatched quotation mark stays", "[Paths]\nCIV3PROGRAM=\"/g/\n", "\"/g/"},
      {"byte-order mark", "\xEF\xBB\xBF[Paths]\nCIV3PROGRAM=/g/\n", "/g/"},
      {"value ends at a NUL", "[Paths]\nCIV3PROGRAM=/g/\0rest\n"s, "/g/"},
      {"key of another section", "[Other]\nCIV3PROGRAM=/no/\n[Paths]\nCIV3AUTOSAVES=/a/\n", ""},
      {"key before any section", "CIV3PROGRAM=/no/\n[Paths]\n", ""},
      {"section missing", "[Other]\nCIV3PROGRAM=/no/\n", ""},
      {"key missing", "[Paths]\nCIV3AUTOSAVES=/a/\n", ""},
      {"empty value", "[Paths]\nCIV3PROGRAM=\n", ""},
      {"only blanks as value", "[Paths]\nCIV3PROGRAM=  \t\n", ""},
      {"empty quoted value", "[Paths]\nCIV3PROGRAM=\"\"\n", ""},
      {"key without equals sign", "[Paths]\nCIV3PROGRAM\n", ""},
      {"first of two keys wins", "[Paths]\nCIV3PROGRAM=/first/\nciv3program=/second/\n", "/first/"},
      {"first key wins even when empty", "[Paths]\nCIV3PROGRAM=\nCIV3PROGRAM=/second/\n", ""},
      {"only the first section of the name counts", "[Paths]\nCIV3AUTOSAVES=/a/\n[paths]\nCIV3PROGRAM=/second/\n", ""},
      {"empty file", "", ""},
      {"binary junk", "\0\xFF[\n=\n]\n"s, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFrom(c.contents), c.expected) << c.label;
}

// The limit applies to the value, not to the line. A value of exactly 2047 characters passes
// unchanged, and one of 2050 loses its last three instead of being refused.
TEST_F(ReadSettingTest, CutsAValueTo2047Characters) {
  const Text exact(2047, 'x');
  const Text longer = Text(2047, 'y') + "zzz";
  EXPECT_EQ(ReadFrom("[Paths]\nCIV3PROGRAM=" + exact + "\n"), exact);
  EXPECT_EQ(ReadFrom("[Paths]\nCIV3PROGRAM=" + longer + "\n"), Text(2047, 'y'));
}

TEST_F(ReadSettingTest, GivesNothingForAFileItCannotRead) {
  const Text missing = scratch_.PathOf("mirevane.ini");
  EXPECT_EQ(ReadSettingsSection(missing, "Paths").Value("CIV3PROGRAM"), "");
  EXPECT_FALSE(std::filesystem::exists(missing)) << "the reader must not create the file";

  // A folder can bear the name of a settings file; it has to read as an empty section, not raise
  // an error.
  const Text folder = scratch_.MakeFolder("folder.ini");
  EXPECT_EQ(ReadSettingsSection(folder, "Paths").Value("CIV3PROGRAM"), "");

#if !defined(_WIN32)  // a Windows folder holds no named pipes
  // A pipe is refused without being opened, so the read does not wait for a writer.
  const Text pipe = scratch_.PathOf("pipe.ini");
  // Asserted, because without the pipe this would be one more missing file and the next check
  // would prove nothing.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadSettingsSection(pipe, "Paths").Value("CIV3PROGRAM"), "");
#endif
}

TEST_F(ReadSettingTest, GivesNothingForAFileWithoutReadPermission) {
#if defined(_WIN32)
  GTEST_SKIP() << "no POSIX permission bits on Windows; a file held locked is read by the Windows-only tests";
#else
  // Root passes the permission check, so the lookup below would find "/g/" and the test would
  // fail.
  if (geteuid() == 0) GTEST_SKIP() << "running as root: every file is readable";
#endif
  const Text file = scratch_.WriteFile("locked.ini", "[Paths]\nCIV3PROGRAM=/g/\n");
  // The file holds a usable value, so an empty result can come only from the refused read.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  EXPECT_EQ(ReadSettingsSection(file, "Paths").Value("CIV3PROGRAM"), "");
}

// The folders as the viewer reads them at start, with no environment to find
// the game or the user's own settings file by.
class FoldersAtStartTest : public ::testing::Test {
 protected:
  // Runs the start-up reading against the real file system. The lookup answers nullopt to any
  // name, so variables set on the test machine cannot change the folders.
  static Folders FoldersAtStart(const Text& viewerFolder) {
    const EnvironmentLookup none = [](std::string_view) -> std::optional<Text> { return std::nullopt; };
    return ReadGameSetup(viewerFolder, none, RealFileSystem()).folders;
  }

  ScratchFolder scratch_;
};

// The two folders fall back separately: the program folder to the viewer's own, the autosave
// folder to kAutoFolder below whichever program folder was chosen. The default is joined on
// without adding a separator, as the row without a closing one shows.
TEST_F(FoldersAtStartTest, TakesEachFolderFromTheSettingsOrItsDefault) {
  const Text v = "<viewer>";  // replaced by the scratch folder below
  const struct {
    const char* label;
    const char* settings;  // nullptr: no settings file
    Text programFolder;
    Text autosaveFolder;
  } cases[] = {
      {"no settings file", nullptr, v, v + kAutoFolder},
      {"empty settings file", "", v, v + kAutoFolder},
      {"only the program folder", "[Paths]\nCIV3PROGRAM=D:\\Games\\Civ3\\\n", "D:\\Games\\Civ3\\",
       "D:\\Games\\Civ3\\" + kAutoFolder},
      {"only the autosave folder", "[Paths]\nCIV3AUTOSAVES=/saves/auto\n", v, "/saves/auto"},
      {"both", "[PATHS]\nciv3program=/g/\nCiv3AutoSaves=/a/\n", "/g/", "/a/"},
      {"program folder without its closing separator", "[Paths]\nCIV3PROGRAM=D:\\Games\\Civ3\n", "D:\\Games\\Civ3",
       "D:\\Games\\Civ3" + kAutoFolder},
      {"empty values", "[Paths]\nCIV3PROGRAM=\nCIV3AUTOSAVES=\n", v, v + kAutoFolder},
      {"keys in another section", "[Game]\nCIV3PROGRAM=/g/\nCIV3AUTOSAVES=/a/\n", v, v + kAutoFolder},
  };
  // Rows that name a folder of their own do not begin with the marker and pass through unchanged.
  const auto withViewer = [&](Text text) {
    if (text.compare(0, v.size(), v) == 0) text.replace(0, v.size(), scratch_.Prefix());
    return text;
  };
  for (const auto& c : cases) {
    // The cases share one scratch folder, so the file of the previous row has to go first, or a
    // nullptr row would read it. Removing an absent file is no error.
    std::filesystem::remove(scratch_.PathOf("mirevane.ini"));
    if (c.settings != nullptr) scratch_.WriteFile("mirevane.ini", c.settings);
    const Folders folders = FoldersAtStart(scratch_.Prefix());
    EXPECT_EQ(folders.programFolder, withViewer(c.programFolder)) << c.label;
    EXPECT_EQ(folders.autosaveFolder, withViewer(c.autosaveFolder)) << c.label;
  }
}

TEST_F(FoldersAtStartTest, LooksOnlyBesideTheProgram) {
  // This file holds a usable value in a sibling folder, so a search beyond the viewer's folder
  // would show up as "/no/".
  scratch_.WriteFile("elsewhere/mirevane.ini", "[Paths]\nCIV3PROGRAM=/no/\n");
  const Text viewer = scratch_.MakeFolder("viewer");
  const Folders folders = FoldersAtStart(viewer);
  EXPECT_EQ(folders.programFolder, viewer);
  EXPECT_EQ(folders.autosaveFolder, viewer + kAutoFolder);
  EXPECT_FALSE(std::filesystem::exists(viewer + "mirevane.ini")) << "no settings file is created";
}

}  // namespace
}  // namespace mirevane
