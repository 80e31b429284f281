// The window's dialogs and message boxes: the notice box, the error box and
// the two open-file dialogs, answering the viewer's questions with real Qt
// widgets.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "viewer/presenter.h"
#include "viewer/prompts.h"
#include "viewer/window_texts.h"

class QFileDialog;
class QWidget;

namespace mirevane {

// A Qt file-dialog filter that matches `extension` in any letter case, the
// pattern itself hidden from the user: "Civ 3 saved games (*.[sS][aA][vV])".
QString AnyCaseFilter(std::string_view description, std::string_view extension);

// A text of the viewer (a message, a path) as the screen shows it. Messages
// and paths come from the system in its own character set.
QString SystemText(std::string_view text);
// A UTF-8 text of the viewer (what the view model and the pages hold).
QString Utf8Text(std::string_view text);

// The error box: `text` (the failure's message as ErrorBoxText gives it), an
// error icon and one "OK" button, modal to the whole application.
void ShowErrorBox(QWidget* parent, const QString& title, const QString& text);

class QtPrompts : public UserPrompts {
 public:
  explicit QtPrompts(QString title);
  ~QtPrompts() override;

  void ShowNotice(const Text& message) override;
  std::optional<Text> ChooseSavedGame(const Text& folder) override;
  std::optional<Text> ChooseRulesFile(const Text& folder) override;
  void EndMessageLoop() override;

  const QString& Title() const { return title_; }

 private:
  QString title_;
  // Made on first use and kept, so each offers again the file last chosen in it.
  std::unique_ptr<QFileDialog> openDialog1_;  // saved games
  std::unique_ptr<QFileDialog> openDialog2_;  // the rules file
};

}  // namespace mirevane
