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

}  // namespace mirevane
