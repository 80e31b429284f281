// The main window: the "Spy!" button, the heading, the four report pages with
// the two selectors, and the menus. It shows the viewer's view model and hands
// every user action to a command of the viewer; it keeps no state of its own.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "core/prompts.h"
#include "core/view_model.h"
#include "core/viewer.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace mirevane {

class Form2;

// Shows the error box for a failure; gets the text as the box shows it
// (ErrorBoxText of the failure's message).
using ErrorBox = std::function<void(const QString& text)>;

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window runs the viewer's StartUp, before the window is ever
  // shown. `viewerFolder`: the folder of the running program. `errorBox`:
  // shows a failure's message; a real error box when empty.
  Form1(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox = {}, QWidget* parent = nullptr);
  ~Form1() override;

  // False when StartUp ended the program (no rules file): the window must
  // not be shown, and the program ends.
  bool StartedUp() const { return startedUp_; }

  const Viewer& Core() const { return viewer_; }

  // Shows a view model in the controls. A list or selector is refilled only
  // when its content changed or a saved game was loaded since the last call,
  // and the page is turned only on a load, so what the user did in between
  // (the page turned, a list scrolled) stays.
  void ShowView(const ViewModel& view);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The window's events, each running one command of the viewer.
  void FormCreate();
  void BitBtn1Click();
  void Openasavedgame1Click();
  void Exit1Click();
  void CitySelectorChange(int index);
  void CivSelectorChange(int index);
  void AboutMirevane1Click();

  // Runs a command; a failure escaping it goes to the error box. Then the
  // view model is shown, whatever the command got done before it ended.
  void RunCommand(const std::function<void()>& command);

  void BuildComponents();
  void BuildMenu();
  void FixSize(bool fixed);

  Viewer viewer_;
  ErrorBox errorBox_;
  bool startedUp_ = false;
  bool centred_ = false;
  ViewModel shown_;  // what the controls show

  QPushButton* bitBtn1_ = nullptr;
  QLabel* label1_ = nullptr;
  QTabWidget* pageControl1_ = nullptr;
  QComboBox* citySelector_ = nullptr;
  QComboBox* civSelector_ = nullptr;
  QListWidget* researchBox_ = nullptr;
  QListWidget* cityBuildBox_ = nullptr;
  QListWidget* cityInfoBox_ = nullptr;
  QListWidget* walkBox_ = nullptr;
  Form2* form2_ = nullptr;
};

}  // namespace mirevane
