// Runs a built program as a child process on Windows: CreateProcessA with its
// output and errors written to files, killed after the time limit.

#include <windows.h>

#include <fstream>
#include <iterator>

#include "support/program_run.h"

namespace mirevane::test {
namespace {

constexpr int kStartAttempts = 5;
constexpr DWORD kStartPauseMilliseconds = 200;

std::string Contents(const Text& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One argument as the C runtime of the child splits it back: in quotation
// marks, with the backslashes before a quotation mark doubled.
std::string Quoted(const std::string& arg) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      quoted.append(2 * backslashes + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

// A handle the child inherits, closed when the run is over.
class InheritedFile {
 public:
  InheritedFile(const Text& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~InheritedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::string ProgramRun::Describe() const {
  if (timedOut) return "killed after the time limit";
  if (exited) return "exit " + std::to_string(status);
  if (signal == 0) return "not started";
  return "exception " + std::to_string(signal);
}

Text ReportProgramPath() { return Text(MIREVANE_BINARY_DIR) + "/src/app/mirevane-report.exe"; }

ProgramRun RunProgram(const Text& program, const std::vector<std::string>& args, const Text& scratch,
                      int timeLimitSeconds) {
  const Text outPath = scratch + "program-stdout";
  const Text errPath = scratch + "program-stderr";
  std::string commandLine = Quoted(program);
  for (const std::string& arg : args) commandLine += " " + Quoted(arg);

  ProgramRun run;
  {
    const InheritedFile in("NUL", GENERIC_READ, OPEN_EXISTING);
    const InheritedFile out(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedFile err(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // Under Wine a start now and then fails for a moment while the tests run
    // side by side: a failed start is tried again before the run counts as
    // not started, with the system's error in its errors.
    bool started = false;
    DWORD startError = 0;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
      if (attempt > 0) Sleep(kStartPauseMilliseconds);
      started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &process) != 0;
      if (!started) startError = GetLastError();
    }
    if (!started) {
      run.err = "CreateProcess failed with error " + std::to_string(startError);
      return run;
    }
    const DWORD limit = static_cast<DWORD>(timeLimitSeconds) * 1000;
    if (WaitForSingleObject(process.hProcess, limit) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
      run.timedOut = true;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // An unhandled exception ends a program with its code (0xC0000005 and the like).
    if (!run.timedOut && exitCode < 0xC0000000) {
      run.exited = true;
      run.status = static_cast<int>(exitCode);
    } else if (!run.timedOut) {
      run.signal = static_cast<int>(exitCode);
    }
  }
  run.out = Contents(outPath);
  run.err = Contents(errPath);
  return run;
}

}  // namespace mirevane::test
