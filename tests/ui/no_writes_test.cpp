// The viewer writes nothing: both programs, run through every command with a
// fresh, empty home folder and configuration folder, leave both empty, and
// the game's folders and the viewer's own folder hold what they held before.
//
// The window runs with the real dialogs and message boxes on the offscreen
// platform; a timer answers each modal window as a user would, cancelling the
// dialogs and closing the boxes. Everything Qt made is destroyed before the
// folders are looked at, since Qt's file dialog writes its history when it is
// destroyed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/sample_game.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/qt_prompts.h"

namespace mirevane {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

constexpr int kTimeLimitSeconds = 60;
constexpr int kAnswerIntervalMs = 20;

// Every file and folder below `root`, as paths relative to it.
std::set<std::string> Contents(const fs::path& root) {
  std::set<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    found.insert(fs::relative(entry.path(), root).string());
  }
  return found;
}

// Answers every modal window as it comes up and tells what it answered:
// dialogs and message boxes are cancelled or closed, the About box is closed
// through its title bar (a close event), as nothing else closes it.
class ModalAnswerer {
 public:
  ModalAnswerer() {
    timer_.setInterval(kAnswerIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOne(); });
    timer_.start();
  }

  const std::vector<std::string>& Answered() const { return answered_; }

 private:
  void AnswerOne() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    answered_.push_back(modal->objectName().isEmpty() ? std::string(modal->metaObject()->className())
                                                      : modal->objectName().toStdString());
    if (qobject_cast<AboutBox*>(modal) != nullptr) {
      modal->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  }

  QTimer timer_;
  std::vector<std::string> answered_;
};

class NoWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = scratch_.MakeFolder("home");
    config_ = scratch_.MakeFolder("config");
    ASSERT_EQ(::setenv("HOME", home_.c_str(), 1), 0);
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config_.c_str(), 1), 0);
    // The viewer's folder with its settings file; the game's folder with the
    // rules file and an autosave; a second viewer folder whose game has no
    // rules file, so that the start asks for one.
    gameFolder_ = scratch_.MakeFolder("game");
    scratch_.WriteFile("viewer/mirevane.ini", "[Paths]\nCIV3PROGRAM=" + gameFolder_ + "\n");
    scratch_.WriteFile("game/civ3mod.bic", build::SampleRules());
    scratch_.WriteFile("game/Saves/Auto/Autosave 3000 BC.SAV", build::SampleSave(0));
    scratch_.WriteFile("norules/mirevane.ini", "[Paths]\nCIV3PROGRAM=" + scratch_.MakeFolder("empty") + "\n");
  }

  void ExpectNothingWritten(const std::set<std::string>& before) {
    EXPECT_TRUE(fs::is_empty(home_)) << "the home folder holds " << *Contents(home_).begin();
    EXPECT_TRUE(fs::is_empty(config_)) << "the configuration folder holds " << *Contents(config_).begin();
    EXPECT_EQ(Contents(scratch_.Root()), before);
  }

  ScratchFolder scratch_;
  Text home_;
  Text config_;
  Text gameFolder_;
};

TEST_F(NoWrites, WindowThroughEveryCommand) {
  const std::set<std::string> before = Contents(scratch_.Root());
  std::vector<std::string> answered;
  {
    int argc = 1;
    char name[] = "mirevane";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ModalAnswerer answerer;
    {
      // No rules file: the rules-file dialog comes up and is cancelled, then
      // the notice that the viewer cannot go on.
      QtPrompts prompts(QStringLiteral("Mirevane"));
      MainWindow mainWindow(scratch_.PathOf("norules/"), prompts, [](const QString&) {});
      EXPECT_FALSE(mainWindow.StartedUp());
    }
    {
      QtPrompts prompts(QStringLiteral("Mirevane"));
      MainWindow mainWindow(scratch_.PathOf("viewer/"), prompts, [](const QString&) {});
      ASSERT_TRUE(mainWindow.StartedUp());
      mainWindow.show();
      // Both dialogs, opened and cancelled; the rules-file dialog twice, so
      // that the kept dialog is used again.
      mainWindow.findChild<QAction*>(QStringLiteral("Openasavedgame1"))->trigger();
      mainWindow.findChild<QAction*>(QStringLiteral("Openasavedgame1"))->trigger();
      EXPECT_EQ(prompts.ChooseRulesFile(gameFolder_), std::nullopt);
      mainWindow.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
      mainWindow.findChild<QAction*>(QStringLiteral("AboutMirevane1"))->trigger();
      QTimer::singleShot(0, [&] { mainWindow.findChild<QAction*>(QStringLiteral("Exit1"))->trigger(); });
      EXPECT_EQ(app.exec(), 0);
    }
    answered = answerer.Answered();
  }
  EXPECT_EQ(answered, (std::vector<std::string>{"OpenDialog2", "NoticeBox", "OpenDialog1", "OpenDialog1", "OpenDialog2",
                                                "Form2"}));
  ExpectNothingWritten(before);
}

TEST_F(NoWrites, CommandLineWithEveryReport) {
  const Text rules = gameFolder_ + "civ3mod.bic";
  const Text save = gameFolder_ + "Saves/Auto/Autosave 3000 BC.SAV";
  const std::vector<std::vector<std::string>> runs = {
      {"--rules", rules, "--save", save, "research", "construction", "city", "units", "cities", "civs", "rules"},
      {"--rules", rules, "--save", save, "--city", "1", "--civ", "1", "--raw"},
      {"--rules", rules, "--save", gameFolder_ + "missing.sav"},
  };
  // Standard output and error are captured in a folder of the test's own.
  const Text capture = scratch_.MakeFolder("capture");
  const std::set<std::string> beforeRuns = Contents(scratch_.Root());
  for (const std::vector<std::string>& args : runs) {
    const test::ProgramRun run = test::RunProgram(test::ReportProgramPath(), args, capture, kTimeLimitSeconds);
    EXPECT_TRUE(run.EndedNormally()) << run.Describe();
  }
  fs::remove(capture + "program-stdout");
  fs::remove(capture + "program-stderr");
  ExpectNothingWritten(beforeRuns);
}

}  // namespace
}  // namespace mirevane
