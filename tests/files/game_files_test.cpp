/*
 * Checks how a folder text leads to one chosen autosave: names are listed, their creation times
 * become day counts, and the greatest count wins. The message text, the day arithmetic and the
 * choice itself run on plain values, while the fixture's tests use real entries in a scratch
 * folder. Helpers with a platform branch keep the differing system calls and error texts out of
 * most test bodies. The test that needs birth times is skipped where the file system keeps none.
 */
#include "files/game_files.h"

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <thread>

#include "core/error.h"
#include "support/scratch_folder.h"

namespace mirevane {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// --- the failure message -----------------------------------------------------

TEST(Win32ErrorMessage, DropsBlanksAndFullStopsAtTheEndOfTheSystemText) {
  // A run of blanks, control bytes and full stops at the end is dropped in whatever order they
  // come: "Access denied. . ." with its tab, blank and line feed becomes "Access denied". A text
  // of nothing else leaves the code line alone. Code 0 gives a fixed sentence and ignores the
  // system text.
  const struct {
    int code;
    std::string_view systemText;
    Text expected;
  } cases[] = {
      {2, "No such file or directory", "Win32 Error.  Code: 2.\nNo such file or directory"},
      {2, "The system cannot find the file specified.\r\n",
       "Win32 Error.  Code: 2.\nThe system cannot find the file specified"},
      {5, "Access denied. . .\t \n", "Win32 Error.  Code: 5.\nAccess denied"},
      {7, "Odd\x01\x1F ", "Win32 Error.  Code: 7.\nOdd"},
      {9, "e.g. a point inside stays", "Win32 Error.  Code: 9.\ne.g. a point inside stays"},
      {13, " ..\n", "Win32 Error.  Code: 13.\n"},
      {-1, "", "Win32 Error.  Code: -1.\n"},
      {0, "Success", "A Win32 API function failed"},
  };
  for (const auto& c : cases) EXPECT_EQ(Win32ErrorMessage(c.code, c.systemText), c.expected) << c.code;
}

// --- day counts ----------------------------------------------------------------

TEST(DayCount, CountsDaysFrom30December1899) {
  // File times count steps of 100 nanoseconds from 1601, so a day is 86,400 times 10,000,000 of
  // them.
  constexpr std::int64_t kPerDay = 864'000'000'000;
  EXPECT_EQ(DayCountOfFileTime(0), -109205.0);           // 1 January 1601
  EXPECT_EQ(DayCountOfFileTime(109205 * kPerDay), 0.0);  // 30 December 1899
  EXPECT_EQ(DayCountOfFileTime(109205 * kPerDay + kPerDay / 2), 0.5);
  EXPECT_EQ(DayCountOfFileTime(FileTimeOfUnixTime(0, 0)), 25569.0);  // 1 January 1970
  EXPECT_EQ(DayCountOfFileTime(FileTimeOfUnixTime(86400, 0)), 25570.0);
}

TEST(DayCount, TurnsUnixTimesIntoFileTimes) {
  // 1 January 1970 as a file time: 134,774 days of 864,000,000,000 steps, the sum of the 109,205
  // and 25,569 days in the test above.
  constexpr std::int64_t kEpoch = 116'444'736'000'000'000;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(FileTimeOfUnixTime(0, 0), kEpoch);
  // One second gives 10,000,000 steps and the nanoseconds give 9,999,999; the last 99 nanoseconds
  // are dropped.
  EXPECT_EQ(FileTimeOfUnixTime(1, 999'999'999), kEpoch + 19'999'999);
  // The nanoseconds count forward even before 1970: -1 s and half a second make -0.5 s.
  EXPECT_EQ(FileTimeOfUnixTime(-1, 500'000'000), kEpoch - 5'000'000);
  // Seconds too large for a file time end at the limit of the type instead of overflowing.
  EXPECT_EQ(FileTimeOfUnixTime(kMax, 0), kMax);
  EXPECT_EQ(FileTimeOfUnixTime(kMin, 0), kMin);
}

// --- the choice among listed names ------------------------------------------------

TEST(PickNewest, TakesTheGreatestCountAndTheFirstListedOnATie) {
  // expected is an index into the list, and nullopt stands for an empty one. "tie after a smaller
  // one" gives 1, not 2, so a later name has to be strictly greater to win.
  const struct {
    const char* label;
    std::vector<double> counts;
    std::optional<std::size_t> expected;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"one", {5.0}, 0},
      {"latest in the middle", {1.0, 3.0, 2.0}, 1},
      {"latest first", {3.0, 1.0, 2.0}, 0},
      {"latest last", {1.0, 2.0, 3.0}, 2},
      {"tie of two", {2.0, 2.0}, 0},
      {"tie after a smaller one", {1.0, 2.0, 2.0}, 1},
      {"slightly later", {45000.25, 45000.250001}, 1},
      {"before 1899", {-3.5, -3.25, -4.0}, 1},
  };
  for (const auto& c : cases) {
    std::vector<Text> names;
    for (std::size_t i = 0; i < c.counts.size(); ++i) names.push_back("n" + std::to_string(i));
    std::vector<Text> asked;
    const auto countOf = [&](const Text& name) {
      asked.push_back(name);
      return c.counts[std::stoul(name.substr(1))];
    };
    EXPECT_EQ(PickNewest(names, countOf), c.expected) << c.label;
    EXPECT_EQ(asked, names) << c.label << ": every name is asked once, in list order";
  }
}

TEST(PickNewest, AFailingCountEndsTheChoice) {
  const std::vector<Text> names = {"a", "b", "c"};
  std::vector<Text> asked;
  const auto countOf = [&](const Text& name) -> double {
    asked.push_back(name);
    // The exception has to leave PickNewest before c is asked, so a vanished entry is reported and
    // not skipped.
    if (name == "b") throw ViewerError("gone");
    return 1.0;
  };
  EXPECT_THROW(PickNewest(names, countOf), ViewerError);
  EXPECT_EQ(asked, (std::vector<Text>{"a", "b"}));
}

// --- listing and creation times in real folders ---------------------------------

std::vector<Text> Sorted(std::vector<Text> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// True when the file system under `path` keeps birth times.
bool KeepsBirthTimes(const Text& path) {
#if defined(_WIN32)
  // Windows file systems keep creation times; Wine gives the last-write time
  // where the Linux file system below keeps none. A probe tells them apart.
  const Text probe = path + "birth-time-probe";
  const HANDLE file =
      CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Written in 2033, long after its creation.
  const std::int64_t later = FileTimeOfUnixTime(2'000'000'000, 0);
  FILETIME written{static_cast<DWORD>(later & 0xFFFFFFFF), static_cast<DWORD>(later >> 32)};
  SetFileTime(file, nullptr, &written, &written);
  CloseHandle(file);
  const double created = CreationDayCount(probe);
  DeleteFileA(probe.c_str());
  // A real creation time lies far before the written one, while a copied write time is equal to
  // it. The day of margin separates the two.
  return created < DayCountOfFileTime(later) - 1;
#elif defined(__linux__) && defined(STATX_BTIME)
  struct statx entry {};
  // statx can succeed without a birth time; the returned mask tells whether the field was filled.
  return statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &entry) == 0 && (entry.stx_mask & STATX_BTIME) != 0;
#else
  (void)path;
  return false;
#endif
}

// Returns void because the ASSERT macros leave a function with a plain return; a failure ends this
// helper but not the calling test. Neither branch touches the creation time, which the test of the
// latest created autosave depends on.
void SetWriteTime(const Text& path, std::int64_t unixSeconds) {
#if defined(_WIN32)
  // FILE_FLAG_BACKUP_SEMANTICS: folders are opened as well.
  const HANDLE entry = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(entry, INVALID_HANDLE_VALUE) << path;
  const std::int64_t fileTime = FileTimeOfUnixTime(unixSeconds, 0);
  FILETIME time{static_cast<DWORD>(fileTime & 0xFFFFFFFF), static_cast<DWORD>(fileTime >> 32)};
  const bool set = SetFileTime(entry, nullptr, &time, &time) != 0;
  // Closed before the assertion, which would leave the function with the handle open.
  CloseHandle(entry);
  ASSERT_TRUE(set) << path;
#else
  const struct timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
#endif
}

// Long enough for two entries made one after the other to get different birth times.
void WaitBetweenCreations() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

#if defined(_WIN32)
// The system's own text for an error number.
Text SystemText(DWORD code) {
  // On failure FormatMessageA returns 0 and the text is empty. Inserts such as %1 stay as they
  // are, since no arguments are given.
  char text[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  return Text(text, length);
}
Text NoEntryMessage() { return Win32ErrorMessage(ERROR_FILE_NOT_FOUND, SystemText(ERROR_FILE_NOT_FOUND)); }
// Below a file: Windows finds no such folder (Wine calls the name invalid).
Text BelowAFileMessage(const Text& got) {
  // Gives back got itself when it matches either message, so the caller's comparison succeeds;
  // otherwise the message for the first code is returned and shows up in the failure.
  for (const DWORD code : {ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME}) {
    if (got == Win32ErrorMessage(static_cast<int>(code), SystemText(code))) return got;
  }
  return Win32ErrorMessage(ERROR_PATH_NOT_FOUND, SystemText(ERROR_PATH_NOT_FOUND));
}
#else
Text NoEntryMessage() { return Win32ErrorMessage(ENOENT, std::strerror(ENOENT)); }
Text BelowAFileMessage(const Text&) { return Win32ErrorMessage(ENOTDIR, std::strerror(ENOTDIR)); }
#endif

class AutosaveFolderTest : public ::testing::Test {
 protected:
  ScratchFolder scratch_;
};

TEST_F(AutosaveFolderTest, ListsEveryKindOfEntryEndingInSavInAnyLetterCase) {
  const Text folder = scratch_.MakeFolder("Auto");
  for (const char* name :
       {"a.sav", "B.SAV", "c.Sav", ".hidden.sav", ".sav", "notes.txt", "x.sav.bak", "x.savx", "sav", "xsav"}) {
    scratch_.WriteFile(Text("Auto/") + name, "data");
  }
  scratch_.MakeFolder("Auto/old.sav");
  scratch_.MakeFolder("Auto/folder");
#if defined(_WIN32)
  // No named pipes in a Windows folder; a hidden file is marked so.
  SetFileAttributesA((folder + ".hidden.sav").c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Sorted(ListAutosaves(folder)), Sorted({"a.sav", "B.SAV", "c.Sav", ".hidden.sav", ".sav", "old.sav"}));
#else
  // The link's target does not exist and the pipe has no writer, so an entry has to be judged by
  // its name, without following or opening it.
  fs::create_symlink(folder + "nowhere", folder + "link.sav");
  ASSERT_EQ(mkfifo((folder + "pipe.sav").c_str(), 0600), 0);

  EXPECT_EQ(Sorted(ListAutosaves(folder)),
            Sorted({"a.sav", "B.SAV", "c.Sav", ".hidden.sav", ".sav", "old.sav", "link.sav", "pipe.sav"}));
#endif
}

TEST_F(AutosaveFolderTest, AFolderThatCannotBeListedGivesNoAutosave) {
  const Text file = scratch_.WriteFile("file", "data");
  const Text empty = scratch_.MakeFolder("empty");
  scratch_.WriteFile("other/notes.txt", "data");
  // A missing folder, one below a plain file, an empty one and one without autosaves look the same
  // to the caller: no names, and an empty text from NewestAutosave instead of an exception.
  for (const Text& folder : {scratch_.Prefix() + "missing/", scratch_.Prefix() + "missing/deeper/", file + "/", empty,
                             scratch_.Prefix() + "other/"}) {
    EXPECT_TRUE(ListAutosaves(folder).empty()) << folder;
    EXPECT_EQ(NewestAutosave(folder), "") << folder;
  }
#if !defined(_WIN32)  // Windows folders have no POSIX permission bits
  // Root can read a folder whatever its permission bits, so the check would fail for that user.
  if (geteuid() != 0) {
    scratch_.WriteFile("locked/a.sav", "data");
    fs::permissions(scratch_.PathOf("locked"), fs::perms::none);
    EXPECT_TRUE(ListAutosaves(scratch_.Prefix() + "locked/").empty());
  }
#endif
}

TEST_F(AutosaveFolderTest, WithoutAClosingSeparatorTheLastPartStartsTheNames) {
  const Text saves = scratch_.MakeFolder("Saves");
  for (const char* name : {"Auto1.sav", "autosave.SAV", "AUTO.sav", "Other.sav", "Auto.txt"}) {
    scratch_.WriteFile(Text("Saves/") + name, "data");
  }
  scratch_.WriteFile("Saves/Auto/inside.sav", "data");
  scratch_.WriteFile("Saves/Au.sav", "data");

  // The text after the last separator, Auto, is a prefix matched in any letter case. Au.sav is too
  // short for it, Auto.txt has the wrong ending, and inside.sav lies a folder deeper.
  EXPECT_EQ(Sorted(ListAutosaves(saves + "Auto")), Sorted({"Auto1.sav", "autosave.SAV", "AUTO.sav"}));
  // AUTO.sa is 7 characters and .sav 4, so a match needs at least 11. AUTO.sav has 8 and is left
  // out, though it begins and ends as asked.
  EXPECT_EQ(Sorted(ListAutosaves(saves + "AUTO.sa")), std::vector<Text>{}) << "prefix and extension never overlap";
  EXPECT_EQ(Sorted(ListAutosaves(saves + "Oth")), std::vector<Text>{"Other.sav"});

  // The names are looked up as the folder text followed by the name, which
  // names nothing here.
  try {
    // The lookup joins Saves/Auto and a name such as Auto1.sav to Saves/AutoAuto1.sav, which does
    // not exist.
    NewestAutosave(saves + "Auto");
    ADD_FAILURE() << "a listed name that names no entry must fail";
  } catch (const ViewerError& error) {
    EXPECT_EQ(error.what(), NoEntryMessage());
    EXPECT_EQ(Text(error.what()).rfind("Win32 Error.  Code: 2.\n", 0), 0u) << error.what();
  }
  EXPECT_EQ(NewestAutosave(saves + "Nothing"), "");
}

TEST_F(AutosaveFolderTest, AnEntryThatVanishedFailsWithTheSystemsText) {
  try {
    CreationDayCount(scratch_.PathOf("gone.sav"));
    ADD_FAILURE() << "no failure for a missing entry";
  } catch (const ViewerError& error) {
    EXPECT_EQ(error.what(), NoEntryMessage());
#if defined(__GLIBC__)
    EXPECT_STREQ(error.what(), "Win32 Error.  Code: 2.\nNo such file or directory");
#endif
  }
  const Text file = scratch_.WriteFile("file.sav", "data");
  try {
    CreationDayCount(file + "/below.sav");
    ADD_FAILURE() << "no failure below a file";
  } catch (const ViewerError& error) {
    EXPECT_EQ(error.what(), BelowAFileMessage(error.what()));
  }
}

TEST_F(AutosaveFolderTest, CreationDayCountOfAFreshEntryIsNow) {
  // Taken before the file is made and cut to whole seconds, hence the tolerance of a minute,
  // 1/1440 of a day.
  const double now = DayCountOfFileTime(FileTimeOfUnixTime(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count(),
      0));
  constexpr double kOneMinute = 1.0 / (24 * 60);
  const Text file = scratch_.WriteFile("fresh.sav", "data");
  EXPECT_NEAR(CreationDayCount(file), now, kOneMinute);

#if !defined(_WIN32)  // links need rights a Windows user seldom has
  // A link is an entry of its own, whether or not its target exists.
  fs::create_symlink(scratch_.PathOf("nowhere"), scratch_.PathOf("link.sav"));
  EXPECT_NEAR(CreationDayCount(scratch_.PathOf("link.sav")), now, kOneMinute);
#endif
}

TEST_F(AutosaveFolderTest, TheLatestCreatedWinsWhateverItsNameOrWriteTime) {
  if (!KeepsBirthTimes(scratch_.Prefix())) {
    GTEST_SKIP() << "the file system of " << scratch_.Prefix() << " keeps no birth times";
  }
  // Every order of creation of three names, each in a folder of its own; the
  // write times run the other way, so only the birth time can pick the last.
  std::vector<Text> names = {"Autosave 4000 BC.SAV", "a.sav", "zz.sav"};
  int round = 0;
  // The names have to start in byte order, where A comes before a and a before z: next_permutation
  // returns false once it is back at the sorted order, so another start would miss some of the six
  // orders.
  do {
    const Text roundName = "round" + std::to_string(round++);
    const Text folder = scratch_.MakeFolder(roundName);
    std::int64_t writeTime = 2'000'000'000;
    for (const Text& name : names) {
      WaitBetweenCreations();
      scratch_.WriteFile(roundName + "/" + name, "data");
      // Set after the write, which would otherwise replace it. The first name gets 1,999,999,000
      // and the third 1,999,997,000, so a choice by write time would give the first.
      SetWriteTime(folder + name, writeTime -= 1000);
    }
    EXPECT_EQ(NewestAutosave(folder), folder + names.back());
  } while (std::next_permutation(names.begin(), names.end()));

  // A folder named like an autosave takes part like a file.
  const Text folder = scratch_.Prefix() + "round0/";
  WaitBetweenCreations();
  scratch_.MakeFolder("round0/old.sav");
  // Earlier than the write times of the three files left from the first round, so the folder can
  // win by its creation time alone.
  SetWriteTime(folder + "old.sav", 1'000'000'000);
  EXPECT_EQ(NewestAutosave(folder), folder + "old.sav");
}

TEST_F(AutosaveFolderTest, TheResultIsTheFolderTextFollowedByTheName) {
  scratch_.WriteFile("Saves/Auto/Only.SAV", "data");
  // The doubled separator has to come back unchanged: the folder text is not tidied.
  const Text folder = scratch_.Prefix() + "Saves//Auto/";
  EXPECT_EQ(NewestAutosave(folder), folder + "Only.SAV");
}

// --- the rules file -------------------------------------------------------------

TEST(LocateRulesFile, TakesTheEntryOfTheProgramFolderOfAnyKind) {
  ScratchFolder scratch;
  const Text game = scratch.Prefix() + "game/";
  EXPECT_EQ(LocateRulesFile(game), std::nullopt);
  scratch.WriteFile("game/civ3mod.bic", "rules");
  EXPECT_EQ(LocateRulesFile(game), game + "civ3mod.bic");
  // Without its closing separator the folder names another file.
  EXPECT_EQ(LocateRulesFile(scratch.Prefix() + "game"), std::nullopt);
  // A folder of that name counts too; reading it fails later.
  scratch.MakeFolder("other/civ3mod.bic");
  EXPECT_EQ(LocateRulesFile(scratch.Prefix() + "other/"), scratch.Prefix() + "other/civ3mod.bic");
}

}  // namespace
}  // namespace mirevane
