/*
 * Answers each dialog from a queue the test fills beforehand and logs every call twice: in its
 * kind's own list or counter, and in `events`, which alone keeps the order across kinds.
 */
#include "support/fake_prompts.h"

namespace mirevane::test {

namespace {

std::optional<Text> NextReply(std::deque<std::optional<Text>>& replies) {
  if (replies.empty()) return std::nullopt;
  // Moved out before pop_front destroys it. A queued nullopt is a cancel that uses up its turn.
  std::optional<Text> reply = std::move(replies.front());
  replies.pop_front();
  return reply;
}

}  // namespace

void FakePrompts::ShowNotice(const Text& message) {
  notices.push_back(message);
  events.push_back("notice: " + message);
}

std::optional<Text> FakePrompts::ChooseSavedGame(const Text& folder) {
  savedGameFolders.push_back(folder);
  events.push_back("saved game dialog: " + folder);
  return NextReply(savedGameReplies);
}

std::optional<Text> FakePrompts::ChooseRulesFile(const Text& folder) {
  rulesFileFolders.push_back(folder);
  events.push_back("rules file dialog: " + folder);
  return NextReply(rulesFileReplies);
}

void FakePrompts::EndMessageLoop() {
  ++endMessageLoopCalls;
  events.push_back("end message loop");
}

}  // namespace mirevane::test
