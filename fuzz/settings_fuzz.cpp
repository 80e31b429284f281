// The settings reader on a settings file of arbitrary bytes. Checks that every
// value it gives is one line's piece: no line break, no NUL, never overlong.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/game_setup.h"
#include "files/settings.h"
#include "fuzz_support.h"

namespace {

using namespace mirevane;

// The reader gives back at most this many characters of a value.
constexpr std::size_t kLongestValue = 2047;

void CheckValue(std::string_view value) {
  if (value.size() > kLongestValue) fuzz::Broken("a value longer than the reader gives");
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    fuzz::Broken("a value holding a line break or NUL");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzz::Scratch().Prefix();
  const std::string file =
      fuzz::Scratch().Write(kSettingsFileName, std::string_view(reinterpret_cast<const char*>(data), size));
  const EnvironmentLookup none = [](std::string_view) -> std::optional<Text> { return std::nullopt; };
  const Folders folders = ReadGameSetup(folder, none, RealFileSystem()).folders;
  if (folders.programFolder.empty() || folders.autosaveFolder.empty()) fuzz::Broken("an empty folder");
  CheckValue(ReadSettingsSection(file, kPathsSection).Value(kProgramKey));
  CheckValue(ReadSettingsSection(file, kPathsSection).Value(kAutosavesKey));
  CheckValue(ReadSettingsSection(file, "paths").Value("civ3autosaves"));
  return 0;
}
