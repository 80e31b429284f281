// The viewer's start-up run apart from the window: on a thread of its own
// while the window makes its controls, by a viewer of its own that asks the
// user nothing. A start-up that would have asked something (a notice, a
// dialog) counts for nothing, and the window starts up as ever, asking it.
#pragma once

#include "viewer/outcome.h"
#include "viewer/prompts.h"
#include "viewer/viewer.h"

namespace mirevane {

class QuietStart {
 public:
  // `viewerFolder`: as the window's viewer has it.
  explicit QuietStart(Text viewerFolder);
  QuietStart(const QuietStart&) = delete;
  QuietStart& operator=(const QuietStart&) = delete;

  // The viewer's StartUp; on whichever thread, as long as nothing else
  // touches this object until it returns.
  void Run();

  // Whether Run ended having asked the user nothing: only then do its viewer
  // and outcome stand for the start-up.
  bool AskedNothing() const { return ran_ && !prompts_.asked; }
  Viewer& TheViewer() { return viewer_; }
  const Outcome& TheOutcome() const { return outcome_; }

 private:
  // Every question is noted and left unanswered: a dialog counts as cancelled.
  struct NoQuestions : UserPrompts {
    void ShowNotice(const Text&) override { asked = true; }
    std::optional<Text> ChooseSavedGame(const Text&) override { return Asked(); }
    std::optional<Text> ChooseRulesFile(const Text&) override { return Asked(); }
    void EndMessageLoop() override { asked = true; }
    std::optional<Text> Asked() {
      asked = true;
      return std::nullopt;
    }
    bool asked = false;
  };

  NoQuestions prompts_;
  Viewer viewer_;
  Outcome outcome_;
  bool ran_ = false;
};

}  // namespace mirevane
