// The main window: the "Spy!" button, the heading, the four report pages with
// the two selectors, and the menus. It shows the viewer's view model and hands
// every user action to a command of the viewer; it keeps no state of its own.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "viewer/prompts.h"
#include "viewer/view_model.h"
#include "viewer/viewer.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace mirevane {

class AboutBox;
class AutosaveFollower;
class RivalsPage;
class TechnologiesPage;

// Shows the error box for a failure; gets the text as the box shows it
// (ErrorBoxText of the failure's message).
using ErrorBox = std::function<void(const QString& text)>;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window runs the viewer's StartUp, before the window is ever
  // shown. `viewerFolder`: the folder of the running program. `errorBox`:
  // shows a failure's message; a real error box when empty.
  MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // False when StartUp ended the program (no rules file): the window must
  // not be shown, and the program ends.
  bool StartedUp() const { return startedUp_; }

  const Viewer& TheViewer() const { return viewer_; }
  // Whether "Follow the game" is on.
  bool Following() const;

  // Shows a view model in the controls. A list or selector is refilled only
  // when its content changed or a saved game was loaded since the last call,
  // and the page is turned only on a load, so what the user did in between
  // (the page turned, a list scrolled) stays.
  void ShowView(const ViewModel& view);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The window's events, each running one command of the viewer.
  void StartViewer();
  void SpyOnNewestAutosave();
  void SpyOnChosenSave();
  void ExitProgram();
  void PickCity(int index);
  void PickCivilization(int index);
  void ShowAboutBox();
  void ShowWhereTheGameIs();
  void SetFollowing(bool on);
  void OpenFollowedAutosave(const Text& path);

  // Runs a command; a failure escaping it goes to the error box. Then the
  // view model is shown, whatever the command got done before it ended.
  void RunCommand(const std::function<void()>& command);

  void BuildComponents();
  void BuildMenu();
  void SetUpSize();
  // Lays the components out for a client area of `size`: at the normal size
  // they stand where they always stood; a larger window gives the heading,
  // the tabs and the report lists the room it gains.
  void ArrangeFor(QSize size);

  Viewer viewer_;
  ErrorBox errorBox_;
  bool startedUp_ = false;
  bool centred_ = false;
  ViewModel shown_;  // what the controls show

  QPushButton* spyButton_ = nullptr;
  QLabel* heading_ = nullptr;
  QTabWidget* reportPages_ = nullptr;
  QComboBox* citySelector_ = nullptr;
  QComboBox* civSelector_ = nullptr;
  QListWidget* researchList_ = nullptr;
  QListWidget* constructionList_ = nullptr;
  QListWidget* cityInfoList_ = nullptr;
  QListWidget* unitsList_ = nullptr;
  RivalsPage* rivalsPage_ = nullptr;
  TechnologiesPage* technologiesPage_ = nullptr;
  AboutBox* aboutBox_ = nullptr;
  UserPrompts& prompts_;
  QAction* followAction_ = nullptr;
  AutosaveFollower* follower_ = nullptr;
  QWidget* panel1_ = nullptr;
};

}  // namespace mirevane
