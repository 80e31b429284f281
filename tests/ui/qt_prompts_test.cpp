// The real dialogs and message boxes, each answered from a timer while it
// runs modally on the offscreen platform.
#include "ui/qt_prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "support/scratch_folder.h"

namespace mirevane {
namespace {

using test::ScratchFolder;

// Runs `answer` on the modal window that `open` puts up; closes it after a
// failed check, so that the test ends.
template <class W>
void Answer(const std::function<void()>& open, const std::function<void(W*)>& answer) {
  // Stays false when the active modal window is missing or is not a W, since qobject_cast then
  // gives null; the check after open() turns that into a failure.
  bool seen = false;
  // Queued before open(), which blocks while the modal window runs its own event loop. The timer
  // fires inside that loop, while the locals captured by reference are still alive.
  QTimer::singleShot(0, [&] {
    W* modal = qobject_cast<W*>(QApplication::activeModalWidget());
    seen = modal != nullptr;
    if (modal == nullptr) return;
    answer(modal);
    // A failed QCOMPARE or QVERIFY returns only from the answer lambda, so the window would stay
    // up and open() would not return.
    if (modal->isVisible()) modal->close();
  });
  open();
  QVERIFY2(seen, "the expected modal window did not come up");
}

// The names the dialog lists in its folder, once it has read the folder.
QStringList Listed(QFileDialog* dialog) {
  // The object name belongs to Qt's own widget dialog. Without such a view the list is empty, so
  // the caller's comparison fails instead of a null pointer being used.
  const auto* view = dialog->findChild<QAbstractItemView*>("listView");
  if (view == nullptr) return {};
  // The model is a tree of folders, so rows are counted below the view's root index, which stands
  // for the folder on display.
  const QModelIndex root = view->rootIndex();
  QStringList names;
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names << view->model()->index(row, 0, root).data().toString();
  }
  // Makes the result independent of the view's order. The sort is case-sensitive: "Autosave 3000
  // BC.SAV" comes before "lower.sav" because 'A' sorts before 'l'.
  names.sort();
  return names;
}

}  // namespace

class QtPromptsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void filtersMatchTheExtensionInAnyCase();
  void noticeBoxHasNoIconAndOneOkButton();
  void errorBoxHasAnErrorIcon();
  void savedGameDialogListsSavesInAnyCaseAndOffersTheLastChoiceAgain();
  void rulesFileDialogCancelledGivesNothing();
  void endMessageLoopEndsTheLoop();
};

void QtPromptsTest::filtersMatchTheExtensionInAnyCase() {
  // Each letter of the extension becomes a bracket pair, so "sav" gives [sS][aA][vV] and matches
  // .SAV, .sav and .Sav alike.
  QCOMPARE(AnyCaseFilter("Civ 3 saved games", "sav"), QString("Civ 3 saved games (*.[sS][aA][vV])"));
  QCOMPARE(AnyCaseFilter("BIC files", "bic"), QString("BIC files (*.[bB][iI][cC])"));
}

void QtPromptsTest::noticeBoxHasNoIconAndOneOkButton() {
  QtPrompts prompts("Mirevane");
  Answer<QMessageBox>([&] { prompts.ShowNotice("Save file not found"); },
                      [](QMessageBox* box) {
                        QCOMPARE(box->windowTitle(), QString("Mirevane"));
                        QCOMPARE(box->text(), QString("Save file not found"));
                        QCOMPARE(box->icon(), QMessageBox::NoIcon);
                        QCOMPARE(box->buttons().size(), 1);
                        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
                        // Button texts can carry an '&' that marks the keyboard shortcut; it is
                        // removed before comparing.
                        QCOMPARE(box->buttons().front()->text().remove('&'), QString("OK"));
                        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
                        box->buttons().front()->click();
                      });
}

void QtPromptsTest::errorBoxHasAnErrorIcon() {
  Answer<QMessageBox>([] { ShowErrorBox(nullptr, "Mirevane", "File not found."); },
                      [](QMessageBox* box) {
                        QCOMPARE(box->windowTitle(), QString("Mirevane"));
                        QCOMPARE(box->text(), QString("File not found."));
                        QCOMPARE(box->icon(), QMessageBox::Critical);
                        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
                        box->accept();
                      });
}

void QtPromptsTest::savedGameDialogListsSavesInAnyCaseAndOffersTheLastChoiceAgain() {
  ScratchFolder scratch;
  const Text upper = scratch.WriteFile("saves/Autosave 3000 BC.SAV", "CIV3");
  scratch.WriteFile("saves/lower.sav", "CIV3");
  // Must be missing from the listing below, which shows that the filter is applied.
  scratch.WriteFile("saves/notes.txt", "");
  const Text folder = scratch.Prefix() + "saves/";
  // One object serves both dialogs below, as the second round checks what it offers after the
  // first choice.
  QtPrompts prompts("Mirevane");

  std::optional<Text> chosen;
  Answer<QFileDialog>([&] { chosen = prompts.ChooseSavedGame(folder); },
                      [&](QFileDialog* dialog) {
                        QCOMPARE(dialog->objectName(), QString("OpenDialog1"));
                        QCOMPARE(dialog->windowTitle(), QString("Spy on saved game"));
                        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
                        QCOMPARE(dialog->directory().absolutePath(), SystemText(DialogStartFolder(folder)));
                        // Qt fills the file list asynchronously, so the comparison is retried
                        // while events are processed.
                        QTRY_COMPARE(Listed(dialog), (QStringList{"Autosave 3000 BC.SAV", "lower.sav"}));
                        // The user types the name and presses Enter.
                        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                        QVERIFY(name != nullptr);
                        QTest::keyClicks(name, "Autosave 3000 BC.SAV");
                        QTest::keyClick(name, Qt::Key_Return);
                      });
  QCOMPARE(chosen, std::optional<Text>(upper));

  // The next time the dialog starts in the same folder and offers that file.
  Answer<QFileDialog>([&] { chosen = prompts.ChooseSavedGame(folder); },
                      [&](QFileDialog* dialog) {
                        QCOMPARE(dialog->selectedFiles(), QStringList{QString::fromStdString(upper)});
                        dialog->reject();
                      });
  // Before this round chosen still held the path from the first one, so the empty value must come
  // from the cancelled call.
  QCOMPARE(chosen, std::nullopt);
}

void QtPromptsTest::rulesFileDialogCancelledGivesNothing() {
  ScratchFolder scratch;
  scratch.WriteFile("CIV3MOD.BIC", "BICX");
  QtPrompts prompts("Mirevane");
  // Starts with a value, because an empty optional would pass the last check even if nothing were
  // assigned.
  std::optional<Text> chosen = "untouched";
  Answer<QFileDialog>([&] { chosen = prompts.ChooseRulesFile(scratch.Prefix()); },
                      [&](QFileDialog* dialog) {
                        QCOMPARE(dialog->objectName(), QString("OpenDialog2"));
                        QCOMPARE(dialog->windowTitle(), QString("MIREVANE:  Find civ3mod.bic!"));
                        QCOMPARE(dialog->nameFilters(), QStringList{AnyCaseFilter("BIC files", "bic")});
                        QTRY_COMPARE(Listed(dialog), QStringList{"CIV3MOD.BIC"});
                        dialog->reject();
                      });
  QCOMPARE(chosen, std::nullopt);
}

void QtPromptsTest::endMessageLoopEndsTheLoop() {
  QtPrompts prompts("Mirevane");
  // Queued first so that it runs inside exec(), which otherwise would not return; the 0 compared
  // below is the loop's exit code.
  QTimer::singleShot(0, [&] { prompts.EndMessageLoop(); });
  QCOMPARE(QCoreApplication::exec(), 0);
}

}  // namespace mirevane

// Supplies a main() that creates the QApplication the widgets need and runs the private slots as
// tests. The moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(mirevane::QtPromptsTest)
#include "qt_prompts_test.moc"
