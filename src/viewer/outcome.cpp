/*
 * Sorts an outcome into a notice, an error text or neither, and tells whether the program must
 * end: a missing rules file gives a notice and a refused one an error, yet both end it.
 */
#include "viewer/outcome.h"

#include "files/game_files.h"

namespace mirevane {

std::optional<Text> NoticeOf(const Outcome& outcome) {
  switch (outcome.kind) {
    case OutcomeKind::FileMissing:
      return Text(kSaveNotFound);
    case OutcomeKind::RulesNotFound:
      return Text(kRulesNotFound);
    default:
      return std::nullopt;
  }
}

std::optional<Text> ErrorOf(const Outcome& outcome) {
  if (outcome.kind == OutcomeKind::Failed || outcome.kind == OutcomeKind::RulesRefused) return outcome.failure.Shown();
  return std::nullopt;
}

bool EndsProgram(const Outcome& outcome) {
  return outcome.kind == OutcomeKind::RulesNotFound || outcome.kind == OutcomeKind::RulesRefused;
}

}  // namespace mirevane
