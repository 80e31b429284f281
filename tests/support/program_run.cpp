// The POSIX runner; the Windows one is program_run_win32.cpp.

#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

extern "C" char** environ;

namespace mirevane::test {
namespace {

std::string Contents(const Text& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The environment of the child: this one, with the sanitizers (when the
// program was built with them) made to exit with a status of their own, so
// that a memory fault never passes for the program's own "failure" status 1.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.starts_with("ASAN_OPTIONS=") || text.starts_with("UBSAN_OPTIONS=")) continue;
    environment.emplace_back(text);
  }
  const auto options = [](const char* name) {
    const char* value = std::getenv(name);
    std::string result = std::string(name) + "=" + (value != nullptr ? value : "");
    return result + (value != nullptr && *value != '\0' ? ":" : "") + "exitcode=" + std::to_string(kSanitizerStatus);
  };
  environment.push_back(options("ASAN_OPTIONS"));
  environment.push_back(options("UBSAN_OPTIONS"));
  return environment;
}

}  // namespace

std::string ProgramRun::Describe() const {
  if (timedOut) return "killed after the time limit";
  if (exited && status == kSanitizerStatus) return "a sanitizer's report";
  if (exited) return "exit " + std::to_string(status);
  return "signal " + std::to_string(signal);
}

Text ReportProgramPath() { return Text(MIREVANE_BINARY_DIR) + "/src/app/mirevane-report"; }

ProgramRun RunProgram(const Text& program, const std::vector<std::string>& args, const Text& scratch,
                      int timeLimitSeconds) {
  const Text outPath = scratch + "program-stdout";
  const Text errPath = scratch + "program-stderr";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = ChildEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // Spawned rather than forked: copying the page tables of a test built with
  // the sanitizers costs far more than the run of the program.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProgramRun run;
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;

  // Polled rather than waited for, so that a program that hangs is killed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  int waitStatus = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &waitStatus, WNOHANG);
    if (done == child) break;
    if (done < 0) return run;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &waitStatus, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!run.timedOut && WIFEXITED(waitStatus)) {
    run.exited = true;
    run.status = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    run.signal = WTERMSIG(waitStatus);
  }
  run.out = Contents(outPath);
  run.err = Contents(errPath);
  return run;
}

}  // namespace mirevane::test
