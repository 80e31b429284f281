// What a command of the viewer got done. The command says what happened; each
// front end decides how to tell the user (a message box, a line on standard
// error).
#pragma once

#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/text.h"

namespace mirevane {

inline constexpr std::string_view kSaveNotFound = "Save file not found";

enum class OutcomeKind {
  Done,           // done, or nothing to do (a dialog cancelled)
  FileMissing,    // the saved game named is not there: nothing changed
  Failed,         // ended part way: what was built before stays; `message` says why
  RulesNotFound,  // no rules file found nor chosen: the program must end
  RulesRefused,   // the rules file is not one the viewer reads (`message` says why): the program must end
};

struct Outcome {
  OutcomeKind kind = OutcomeKind::Done;
  Text message;  // a failure's message, as the failure gave it

  static Outcome Failure(Text message) { return {OutcomeKind::Failed, std::move(message)}; }
  bool operator==(const Outcome&) const = default;
};

// The notice the user is told an outcome with: "Save file not found", the
// missing rules file's; none for the others.
std::optional<Text> NoticeOf(const Outcome& outcome);

// The message an error box shows for an outcome: a failure's, or why the
// rules file was refused; none for the others.
std::optional<Text> ErrorOf(const Outcome& outcome);
// Whether the program must end after this outcome of StartUp.
bool EndsProgram(const Outcome& outcome);

// Runs one step of the viewer and gives what happened. A failure part way
// ends the step and becomes a Failed outcome; what the step built before it
// stays built.
template <class Step>
Outcome Attempt(Step&& step) {
  try {
    if constexpr (std::is_same_v<std::invoke_result_t<Step>, Outcome>) {
      return step();
    } else {
      step();
      return {};
    }
  } catch (const std::exception& failure) {
    return Outcome::Failure(failure.what());
  }
}

}  // namespace mirevane
