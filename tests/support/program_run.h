// Runs a built program of the project as a child process, with a limit on the
// time it may take, and tells how it ended: its exit status, or the signal
// that ended it, or that it had to be killed.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

namespace mirevane::test {

// The exit status of a program built with the sanitizers when they report.
inline constexpr int kSanitizerStatus = 86;

struct ProgramRun {
  bool exited = false;  // ended by itself with `status`
  int status = -1;
  int signal = 0;         // the signal that ended it, when not exited
  bool timedOut = false;  // killed after the time limit
  std::string out;
  std::string err;

  // Ended by itself with status 0 or 1, as the programs do by design.
  bool EndedNormally() const { return exited && (status == 0 || status == 1); }
  // "exit 1", "signal 11", "killed after the time limit": for failure messages.
  std::string Describe() const;
};

// The path of mirevane-report in this build.
Text ReportProgramPath();

// Runs `program` with `args`; standard input is empty, standard output and
// standard error are captured through files in `scratch` (a folder prefix).
ProgramRun RunProgram(const Text& program, const std::vector<std::string>& args, const Text& scratch,
                      int timeLimitSeconds);

}  // namespace mirevane::test
