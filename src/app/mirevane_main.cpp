// The viewer's window program.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "files/settings.h"
#include "ui/binoculars.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/qt_prompts.h"

namespace {

constexpr int kWindowIconSide = 64;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // From the first moment the fonts can be gathered; ends before the application object.
  const std::jthread fonts = mirevane::GatherFontsAhead();
  const mirevane::Text programPath = mirevane::RunningProgramPath();
  mirevane::StartUpAhead startUp(mirevane::FolderPart(programPath));
  app.setWindowIcon(QIcon(QPixmap::fromImage(mirevane::BinocularsIcon(kWindowIconSide))));
  mirevane::QtPrompts prompts(mirevane::SystemText(mirevane::ApplicationTitle(programPath)));
  // Creating the window runs the start-up; every notice and dialog of it
  // comes before the window is shown.
  mirevane::MainWindow mainWindow(mirevane::FolderPart(programPath), prompts, {}, nullptr, mirevane::ProgramPages(),
                                  &startUp);
  if (!mainWindow.StartedUp()) return 0;
  mainWindow.show();
  app.exec();
  return 0;
}
