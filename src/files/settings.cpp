#include "files/settings.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/image.h"
#include "files/game_files.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#include <vector>
#elif defined(__linux__)
#include <sys/auxv.h>
#endif

namespace mirevane {

namespace {

// The longest value the settings reader gives back; longer ones are cut.
constexpr std::size_t kMaxSettingLength = 2047;

// The default autosave folder below the program folder.
constexpr std::string_view kSavesFolderName = "Saves";
constexpr std::string_view kAutoFolderName = "Auto";
#if defined(_WIN32)
constexpr std::string_view kDefaultAutosaveSubfolder = "Saves\\Auto\\";
#else
constexpr std::string_view kDefaultAutosaveSubfolder = "Saves/Auto/";
#endif

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The profile reader of the other systems; Windows has its own.
#if !defined(_WIN32)
// Blanks as the profile reader drops them around names and values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A value in matching double or single quotation marks loses them, as the
// profile reader gives it.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Whatever the settings file holds, or nothing when it cannot be read. Pipes,
// devices and folders are refused without being opened.
Text SettingsFileText(const Text& file) {
  try {
    return ReadWholeFile(file);
  } catch (const std::exception&) {
    return {};
  }
}
#endif

#if defined(__linux__)
// The path the program was started with, made absolute against the current
// folder: used only when /proc is not there.
Text StartedProgramPath() {
  const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(started, error);
  if (error) return {};
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.string() : canonical.string();
}
#endif

}  // namespace

Text RunningProgramPath() {
#if defined(_WIN32)
  char buffer[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  return Text(buffer, length);
#elif defined(__APPLE__)
  std::uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(buffer.data(), error);
  return error ? Text(buffer.data()) : canonical.string();
#else
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.string();
#if defined(__linux__)
  return StartedProgramPath();
#else
  return {};
#endif
#endif
}

#if defined(_WIN32)

Text ReadSetting(const Text& file, std::string_view section, std::string_view key) {
  // The reader cuts a value to the room it is given, less the closing NUL.
  char value[kMaxSettingLength + 1] = {};
  const DWORD length =
      GetPrivateProfileStringA(Text(section).c_str(), Text(key).c_str(), "", value, sizeof value, file.c_str());
  return Text(value, length);
}

#else

Text ReadSetting(const Text& file, std::string_view section, std::string_view key) {
  const Text contents = SettingsFileText(file);
  std::string_view rest = contents;
  if (rest.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    rest.remove_prefix(kUtf8ByteOrderMark.size());
  }

  // Only the first section of the name is searched, and the first entry of the
  // key in it wins, even with an empty value.
  bool inSection = false;
  while (!rest.empty()) {
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    const std::string_view line = TrimBlanks(lineEnd == std::string_view::npos ? rest : rest.substr(0, lineEnd));
    rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        if (inSection) return {};
        inSection = SameIgnoringAsciiCase(TrimBlanks(line.substr(1, close - 1)), section);
        continue;
      }
    }
    if (!inSection) continue;

    const std::size_t equals = line.find('=');
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    if (!SameIgnoringAsciiCase(name, key)) continue;
    if (equals == std::string_view::npos) return {};
    std::string_view value = Unquote(TrimBlanks(line.substr(equals + 1)));
    value = value.substr(0, value.find('\0'));  // the reader's values end at a NUL
    return Text(value.substr(0, kMaxSettingLength));
  }
  return {};
}

#endif

// "Saves/Auto/" below the program folder, its two names matched whatever
// their letter case where the file system counts it; as written when there
// is no such folder.
Text DefaultAutosaveFolder(const Text& programFolder) {
  const Text written = programFolder + Text(kDefaultAutosaveSubfolder);
  if (PathExists(written)) return written;
  const std::optional<Text> saves = FindEntryIgnoringCase(programFolder, kSavesFolderName);
  if (!saves) return written;
  const std::optional<Text> autosaves = FindEntryIgnoringCase(*saves + kPathSeparator, kAutoFolderName);
  return autosaves ? *autosaves + kPathSeparator : written;
}

}  // namespace mirevane
