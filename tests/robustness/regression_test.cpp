// Every input that ever crashed, hung or blew up the memory of the viewer,
// kept under tests/data/regression/ as it was found and named for what it did.
// The extension says what the file stands for:
//   .bic   a rules file, read with the sample game
//   .sav   a saved game, read with the sample rules
//   .pair  a rules file and a saved game in one, as the fuzz target
//          rules_save_fuzz takes them: split at the line "@@MIREVANE-SAVE@@"
//   .ini   a settings file beside the program
// Each runs through the command line with every report, and through the
// viewer with every city and every civilization picked in turn. The command
// line must end with status 0 or 1; nothing may crash (the sanitizer build
// turns any fault into a failure of this test).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/report_cli.h"
#include "builder/sample_game.h"
#include "core/error.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

const fs::path kRegressions = fs::path(MIREVANE_TEST_DATA) / "regression";
// Where a .pair file splits, as the fuzz target rules_save_fuzz splits its input.
constexpr std::string_view kSplitMark = "\n@@MIREVANE-SAVE@@\n";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> RegressionFiles() {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(kRegressions, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->is_regular_file()) files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct GameFiles {
  Image rules;
  Image save;
};

// The rules file and saved game a regression file stands for.
GameFiles GameFilesOf(const fs::path& file) {
  const std::string bytes = Contents(file);
  const std::string extension = file.extension().string();
  if (extension == ".bic") return {bytes, build::SampleSave(0)};
  if (extension == ".sav") return {build::SampleRules(), bytes};
  if (extension == ".pair") {
    const std::size_t mark = bytes.find(kSplitMark);
    if (mark == std::string::npos) return {bytes, {}};
    return {bytes.substr(0, mark), bytes.substr(mark + kSplitMark.size())};
  }
  return {build::SampleRules(), build::SampleSave(0)};
}

int RunCli(const std::vector<std::string>& args, const Text& programPath, std::string& err) {
  std::ostringstream out, errors;
  const int status = RunReportCli(args, programPath, out, errors);
  err = errors.str();
  return status;
}

// Opens the game and picks every entry of both selectors, as the fuzz
// targets do; a failure ends only its own command.
void PickEverything(const Text& folder, const Text& rulesPath, const Text& savePath) {
  test::FakePrompts prompts;
  Viewer viewer(folder, prompts);
  // A failure ends only its own command, which says so in its outcome.
  const auto quietly = [](const auto& command) { command(); };
  quietly([&] { viewer.LoadRules(rulesPath); });
  quietly([&] { viewer.OpenSave(savePath); });
  for (int i = -1; i < static_cast<int>(viewer.View().citySelector.items.size()); ++i) {
    quietly([&] { viewer.SelectCity(i); });
  }
  for (int i = -1; i < static_cast<int>(viewer.View().civSelector.items.size()); ++i) {
    quietly([&] { viewer.SelectCivilization(i); });
  }
}

TEST(Regression, EveryFileEndsWithStatusZeroOrOne) {
  const std::vector<fs::path> files = RegressionFiles();
  if (files.empty()) GTEST_SKIP() << "no regression files in " << kRegressions.string();
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ScratchFolder folder;
    const Text bin = folder.MakeFolder("bin");
    const GameFiles game = GameFilesOf(file);
    const Text rulesPath = folder.WriteFile("game/civ3mod.bic", game.rules);
    const Text savePath = folder.WriteFile("game/Saves/Auto/game.sav", game.save);
    std::string err;
    if (file.extension() == ".ini") {
      // The settings file beside the program decides where the game is looked for.
      folder.WriteFile("bin/mirevane.ini", Contents(file));
      const int status = RunCli({}, bin + "mirevane-report", err);
      EXPECT_TRUE(status == 0 || status == 1) << "status " << status << "\n" << err;
      continue;
    }
    const int status = RunCli({"--rules", rulesPath, "--save", savePath, "research", "construction", "city", "units",
                               "cities", "civs", "rules"},
                              bin + "mirevane-report", err);
    EXPECT_TRUE(status == 0 || (status == 1 && !err.empty())) << "status " << status << "\n" << err;
    PickEverything(bin, rulesPath, savePath);
  }
}

TEST(Regression, EveryFileHasAKnownExtension) {
  for (const fs::path& file : RegressionFiles()) {
    const std::string extension = file.extension().string();
    EXPECT_TRUE(extension == ".bic" || extension == ".sav" || extension == ".pair" || extension == ".ini")
        << file.filename().string();
  }
}

}  // namespace
}  // namespace mirevane
