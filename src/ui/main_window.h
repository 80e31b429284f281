// The main window: the "Spy!" button, the heading, the report pages with
// their selectors, and the menus. It creates the controls, draws the view
// model the presenter says has changed, and hands every user action to the
// presenter; it keeps no state of its own.
#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "viewer/presenter.h"
#include "viewer/quiet_start.h"

class QAction;
class QLabel;
class QTabWidget;

namespace mirevane {

class AboutBox;
class AutosaveFollower;

// Shows the error box for a failure; gets the text as the box shows it
// (ErrorBoxText of the failure's message).
using ErrorBox = std::function<void(const QString& text)>;

// The viewer's start-up (QuietStart) on a thread of its own from the moment
// this is made: reading the game and making its reports takes about as long
// as making the window's controls, which go on meanwhile.
class StartUpAhead {
 public:
  explicit StartUpAhead(Text viewerFolder);
  // Waits for the start-up to end.
  QuietStart& Finished();

 private:
  QuietStart start_;
  std::jthread run_;
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window runs the viewer's StartUp, before the window is ever
  // shown. `viewerFolder`: the folder of the running program. `errorBox`:
  // shows a failure's message; a real error box when empty. `pages`: the
  // pages it shows, which must outlive the window. `ahead`: the start-up,
  // begun already for the same folder; the window begins its own when none.
  MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox = {}, QWidget* parent = nullptr,
             const PageRegistry& pages = ProgramPages(), StartUpAhead* ahead = nullptr);
  ~MainWindow() override;

  // False when StartUp ended the program (no rules file): the window must
  // not be shown, and the program ends.
  bool StartedUp() const { return startedUp_; }

  const Viewer& TheViewer() const { return presenter_.TheViewer(); }
  // Whether "Follow the game" is on.
  bool Following() const { return presenter_.Following(); }

  // Shows a view model in the controls: only what the presenter finds
  // changed is drawn anew, and the page is turned only on a load, so what
  // the user did in between (the page turned, a list scrolled) stays.
  void ShowView(const ViewModel& view);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Tells the user what a command did, then shows the view model, whatever
  // the command got done before it ended.
  void Present(const Outcome& outcome);
  void RunMenuCommand(MenuCommand command);
  void FollowStep();

  void BuildComponents();
  // A page from its row; the selector and the list of a page of lines that
  // has a selector, which the keyboard visits in that order.
  std::optional<std::pair<QWidget*, QWidget*>> BuildPage(const PageRow& row, int index);
  void BuildMenu();
  // The page at `page` is shown.
  void TurnedTo(int page);
  // Lays the components out for a client area of `size`.
  void ArrangeFor(QSize size);

  Presenter presenter_;
  UserPrompts& prompts_;
  ErrorBox errorBox_;
  bool startedUp_ = false;
  bool centred_ = false;

  QWidget* spyButton_ = nullptr;
  QWidget* panel1_ = nullptr;
  QLabel* heading_ = nullptr;
  QTabWidget* reportPages_ = nullptr;
  // Each page's draw routine, from the left: it shows the view model and
  // what the presenter found changed on that page.
  std::vector<std::function<void(const ViewModel&, const ViewChange::Page&, bool loaded)>> draw_;
  // Lays a page out for a window grown by that much beyond its normal size.
  std::vector<std::function<void(QSize growth)>> grow_;
  // What a page does when it is shown: a page that draws its own makes its
  // controls the first time; a page of lines whose lines are made only when
  // shown fills its list when it owes them; nothing for the others.
  std::vector<std::function<void()>> build_;
  AboutBox* aboutBox_ = nullptr;
  QAction* followAction_ = nullptr;
  AutosaveFollower* follower_ = nullptr;
};

}  // namespace mirevane
