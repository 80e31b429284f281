// Paths that name no game file: a file of 2 GiB or more, a folder, a named
// pipe, a device. Each gives its clear message at once, through the viewer
// (which keeps showing the game it had) and through mirevane-report (status 1,
// the message on standard error); none ever blocks.
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <sstream>
#include <string>
#include <vector>

#include "app/report_cli.h"
#include "builder/sample_game.h"
#include "core/error.h"
#include "core/image.h"
#include "core/implode.h"
#include "support/failure.h"
#include "support/implode_writer.h"
#include "support/program_run.h"
#include "support/viewer_harness.h"

namespace mirevane {
namespace {

using test::FailureOf;
using test::ProgramRun;
using test::ViewerHarness;

constexpr int kTimeLimitSeconds = 60;
constexpr const char* kTooLarge = "File too large (2147483648 bytes); files of 2 GiB and more cannot be opened";

class HostileFiles : public ::testing::Test {
 protected:
  // A file of exactly 2 GiB that takes no room on disk; empty when the file
  // system refuses one.
  Text SparseFile(std::string_view name) const {
    const Text path = harness_.folder.PathOf(name);
#if defined(_WIN32)
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    LARGE_INTEGER size;
    size.QuadPart = kMaxImageSize + 1;
    const bool sized = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(file) != 0;
    CloseHandle(file);
    return sized ? path : Text();
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    const bool sized = ::ftruncate(fd, kMaxImageSize + 1) == 0;
    ::close(fd);
    return sized ? path : Text();
#endif
  }

#if !defined(_WIN32)
  Text Fifo(std::string_view name) const {
    const Text path = harness_.folder.PathOf(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    return path;
  }
#endif

  Text Folder(std::string_view name) const {
    Text path = harness_.folder.MakeFolder(name);
    path.pop_back();  // the folder's own path, without its closing separator
    return path;
  }

  // Opens `path` over the sample game, which must stay on display unchanged.
  void ExpectOpenFails(const Text& path, const std::string& message) {
    harness_.Open(build::SampleSave(0), "Autosave 3000 BC.sav");
    const ViewModel before = harness_.View();
    EXPECT_EQ(FailureOf([&] { return harness_.viewer.OpenSave(path); }), message) << path;
    EXPECT_EQ(harness_.View().heading, before.heading);
    EXPECT_EQ(harness_.View().researchLines, before.researchLines);
    EXPECT_EQ(harness_.View().constructionLines, before.constructionLines);
    EXPECT_EQ(harness_.View().citySelector.items, before.citySelector.items);
    EXPECT_EQ(harness_.View().loads, before.loads);
  }

  // The program run on the sample rules and `save`, then on `rules` and the sample game.
  void ExpectProgramFails(const Text& path, const std::string& message) {
    const Text rules = harness_.Write("civ3mod.bic", build::SampleRules());
    const Text save = harness_.Write("sample.sav", build::SampleSave(0));
    for (const auto& args : {std::vector<std::string>{"--rules", rules, "--save", path},
                             std::vector<std::string>{"--rules", path, "--save", save}}) {
      const ProgramRun run =
          test::RunProgram(test::ReportProgramPath(), args, harness_.folder.Prefix(), kTimeLimitSeconds);
      EXPECT_EQ(run.Describe(), "exit 1") << args[1] << " " << args[3];
      EXPECT_EQ(run.err, "mirevane-report: " + path + ": " + message + "\n") << args[1] << " " << args[3];
    }
  }

  static bool ProgramBuilt() { return std::filesystem::exists(test::ReportProgramPath()); }

  ViewerHarness harness_{build::SampleRules()};
};

TEST_F(HostileFiles, FileOfTwoGibibytesIsRefusedWithItsSize) {
  const Text path = SparseFile("huge.sav");
  if (path.empty()) GTEST_SKIP() << "the file system refuses a sparse file of 2 GiB";
  ExpectOpenFails(path, kTooLarge);
  EXPECT_EQ(FailureOf([&] { return harness_.viewer.LoadRules(path); }), kTooLarge);
  EXPECT_EQ(harness_.State().Rules().buildings.Count(), 10) << "a failed read keeps the tables";
  if (ProgramBuilt()) ExpectProgramFails(path, kTooLarge);
}

// A compressed game of 8 MiB, the least that may expand to 512 MiB: literals,
// then copies of the longest length until the expansion passes 512 MiB.
Image StreamExpandingPast512MiB() {
  test::ImplodeWriter writer(false, 4);
  writer.Literals("CIV3");
  const std::int64_t literals = kMaxExpandedSize / 64 * 8 / 9;  // 9 bits each
  for (std::int64_t i = 0; i < literals; ++i) writer.Literal('A');
  for (std::int64_t out = literals; out <= kMaxExpandedSize; out += implode::kMaxLength) {
    writer.Copy(implode::kMaxLength, 1);
  }
  return writer.Finish();
}

TEST_F(HostileFiles, CompressedGameExpandingPast512MiBIsRefused) {
  const Image stream = StreamExpandingPast512MiB();
  ASSERT_GE(static_cast<std::int64_t>(stream.size()), kMaxExpandedSize / 64);
  const Text path = harness_.Write("Huge.SAV", stream);
  const std::string message = "Huge.SAV expands to more than 512 MiB; a saved game is never that large";
  ExpectOpenFails(path, message);
  if (ProgramBuilt()) ExpectProgramFails(path, message);
}

TEST_F(HostileFiles, SpecialFilesAndFoldersAreRefusedAtOnce) {
#if defined(_WIN32)
  // No named pipes in a Windows folder; the device is the null device.
  const std::vector<Text> paths = {Folder("folder.sav"), Text("NUL")};
#else
  const std::vector<Text> paths = {Folder("folder.sav"), Fifo("pipe.sav"), Text("/dev/zero"), Text("/dev/null")};
#endif
  for (const Text& path : paths) {
    ExpectOpenFails(path, "File access denied");
    if (ProgramBuilt()) ExpectProgramFails(path, "File access denied");
  }
}

// Every file the program finds by itself is a named pipe: the settings file,
// the rules file and the newest autosave. Nothing blocks; the defaults stand
// in for the settings, and the rules file is refused.
TEST_F(HostileFiles, PipesWhereTheProgramLooksForItsFiles) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows folder holds no named pipes";
#else
  const Text bin = harness_.folder.MakeFolder("bin");
  Fifo("bin/mirevane.ini");
  Fifo("bin/civ3mod.bic");
  std::ostringstream out, err;
  EXPECT_EQ(RunReportCli({}, bin + "mirevane-report", out, err), 1);
  EXPECT_EQ(err.str(), "File access denied.\n");

  harness_.Write("bin/rules/civ3mod.bic", build::SampleRules());
  ASSERT_EQ(::unlink((bin + "mirevane.ini").c_str()), 0);
  harness_.Write("bin/mirevane.ini", "[Paths]\nCIV3PROGRAM=" + bin + "rules/\n");
  harness_.folder.MakeFolder("bin/rules/Saves/Auto");
  Fifo("bin/rules/Saves/Auto/newest.sav");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunReportCli({"research"}, bin + "mirevane-report", out2, err2), 1);
  EXPECT_EQ(err2.str(), "File access denied.\n");
#endif
}

}  // namespace
}  // namespace mirevane
