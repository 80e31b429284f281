// What a command of the viewer got done. The command says what happened; each
// front end decides how to tell the user (a message box, a line on standard
// error).
#pragma once

#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/error.h"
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
  Failure failure;  // Failed and RulesRefused: what went wrong, and where

  static Outcome Failed(Failure failure) { return {OutcomeKind::Failed, std::move(failure)}; }
  static Outcome Failed(Text message) { return Failed(mirevane::Failure::Of(std::move(message))); }
  static Outcome Refused(Failure failure) { return {OutcomeKind::RulesRefused, std::move(failure)}; }
  bool operator==(const Outcome&) const = default;
};

// Done, or Failed with `failure`.
inline Outcome OutcomeOf(const std::optional<Failure>& failure) {
  return failure ? Outcome::Failed(*failure) : Outcome{};
}

// The notice the user is told an outcome with: "Save file not found", the
// missing rules file's; none for the others.
std::optional<Text> NoticeOf(const Outcome& outcome);

// The text an error box shows for an outcome (before ErrorBoxText), UTF-8: a
// failure's, or why the rules file was refused; none for the others.
std::optional<Text> ErrorOf(const Outcome& outcome);
// Whether the program must end after this outcome of StartUp.
bool EndsProgram(const Outcome& outcome);

// Runs one step of the viewer and gives what happened. A failure that leaves
// a read as a ViewerError ends the step there and becomes its Failed
// outcome; what the step built before it stays built. Any other exception
// (memory exhausted) ends the step the same way, with its own text.
template <class Step>
Outcome Attempt(Step&& step) {
  try {
    if constexpr (std::is_same_v<std::invoke_result_t<Step>, Outcome>) {
      return step();
    } else {
      step();
      return {};
    }
  } catch (const ViewerError& error) {
    return Outcome::Failed(error.TheFailure());
  } catch (const std::exception& error) {
    return Outcome::Failed(Text(error.what()));
  }
}

}  // namespace mirevane
