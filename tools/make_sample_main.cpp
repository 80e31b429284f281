// Writes the sample game into a folder: the rules file civ3mod.bic and three
// autosaves in Saves/Auto/, the newest written last.
//   mirevane-make-sample FOLDER
#include <filesystem>
#include <iostream>
#include <string_view>
#include <thread>

#include "builder/file_output.h"
#include "builder/sample_game.h"

int main(int argc, char** argv) {
  // An option is never taken for a folder to write into.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: mirevane-make-sample FOLDER\n";
    return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder = argv[1];
  const fs::path autosaves = folder / "Saves" / "Auto";
  std::error_code error;
  fs::create_directories(autosaves, error);
  if (error) {
    std::cerr << "mirevane-make-sample: cannot create " << autosaves << ": " << error.message() << "\n";
    return 1;
  }
  bool ok = mirevane::build::WriteBytes(folder / "civ3mod.bic", mirevane::build::SampleRules());
  for (int turn = 0; turn < 3; ++turn) {
    // File times advance in clock ticks of several milliseconds: wait for the
    // next tick, so that the last autosave written is the newest one.
    if (turn > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::string name = "Autosave " + mirevane::build::SampleYear(turn) + ".SAV";
    ok = mirevane::build::WriteBytes(autosaves / name, mirevane::build::SampleSave(turn)) && ok;
  }
  if (!ok) {
    std::cerr << "mirevane-make-sample: cannot write into " << folder << "\n";
    return 1;
  }
  return 0;
}
