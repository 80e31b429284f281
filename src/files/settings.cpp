#include "files/settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/image.h"
#include "files/file_system.h"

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

// One "key=value" line of a section; a line without "=" is a key without a value.
std::pair<Text, Text> SettingsEntry(std::string_view line) {
  const std::size_t equals = line.find('=');
  const std::string_view name = TrimBlanks(line.substr(0, equals));
  if (equals == std::string_view::npos) return {Text(name), Text()};
  std::string_view value = Unquote(TrimBlanks(line.substr(equals + 1)));
  value = value.substr(0, value.find('\0'));  // the reader's values end at a NUL
  return {Text(name), Text(value.substr(0, kMaxSettingLength))};
}

#if defined(_WIN32)
// The most a section of the system's profile reader holds.
constexpr DWORD kMaxSectionLength = 32767;
#else
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The section of the file's text, as the profile reader of Windows finds it:
// only the first section of the name is read.
SettingsSection ParseSettingsSection(std::string_view contents, std::string_view section) {
  SettingsSection result;
  std::string_view rest = contents;
  if (rest.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) rest.remove_prefix(kUtf8ByteOrderMark.size());
  bool inSection = false;
  while (!rest.empty()) {
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    const std::string_view line = TrimBlanks(lineEnd == std::string_view::npos ? rest : rest.substr(0, lineEnd));
    rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);

    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        if (inSection) break;
        inSection = SameIgnoringAsciiCase(TrimBlanks(line.substr(1, close - 1)), section);
        continue;
      }
    }
    if (inSection) result.entries.push_back(SettingsEntry(line));
  }
  return result;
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

Text SettingsSection::Value(std::string_view key) const {
  const auto entry =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return SameIgnoringAsciiCase(e.first, key); });
  return entry == entries.end() ? Text() : entry->second;
}

#if defined(_WIN32)

// Windows' own profile reader gives the section's lines once; each is read
// as the reader reads a single value.
SettingsSection ReadSettingsSection(const Text& file, std::string_view section) {
  std::vector<char> buffer(kMaxSectionLength, '\0');
  const DWORD length = GetPrivateProfileSectionA(Text(section).c_str(), buffer.data(), kMaxSectionLength, file.c_str());
  SettingsSection result;
  std::string_view rest(buffer.data(), std::min<DWORD>(length, kMaxSectionLength));
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (!line.empty()) result.entries.push_back(SettingsEntry(line));
  }
  return result;
}

#else

SettingsSection ReadSettingsSection(const Text& file, std::string_view section) {
  // Pipes, devices and folders are refused without being opened.
  return ParseSettingsSection(RealFileSystem().read(file, static_cast<std::size_t>(kMaxImageSize)), section);
}

#endif

}  // namespace mirevane
