#include "ui/qt_prompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "core/text.h"

namespace mirevane {
namespace {

// Where Qt's own settings of the user would be kept: beneath a device, where
// no folder can ever be made and so nothing is found or written.
constexpr const char* kNoSettingsFolder = "/dev/null";

// Qt's file dialog reads its history, last folder and layout from the user's
// "QtProject" settings when it is made and writes them back when it is
// destroyed, with no option to turn either off. The viewer keeps no history
// and writes nothing, so Qt's user settings are pointed where nothing can be.
// The viewer keeps nothing else in Qt's settings.
void KeepNoDialogHistory() {
  static const bool done = [] {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, QLatin1String(kNoSettingsFolder));
    }
    return true;
  }();
  (void)done;
}

// The dialog's options: an existing file in an existing folder; nothing in the
// dialog may rename, delete or make a file, since the viewer only reads. Qt's
// own dialog, not the desktop's: a desktop dialog may list the chosen file
// among the user's recent files, which is a write.
std::unique_ptr<QFileDialog> MakeOpenDialog(const char* name, std::string_view title, std::string_view description,
                                            std::string_view extension) {
  KeepNoDialogHistory();
  auto dialog = std::make_unique<QFileDialog>(nullptr, Utf8Text(title));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setObjectName(QLatin1String(name));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setOption(QFileDialog::ReadOnly, true);
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setNameFilter(AnyCaseFilter(description, extension));
  dialog->setSizeGripEnabled(true);
  dialog->setWindowModality(Qt::ApplicationModal);
  return dialog;
}

std::optional<Text> ChooseFile(QFileDialog& dialog, const Text& folder) {
  const QStringList lastChosen = dialog.selectedFiles();
  dialog.setDirectory(SystemText(DialogStartFolder(folder)));
  if (!lastChosen.isEmpty() && QFileInfo(lastChosen.first()).isFile()) dialog.selectFile(lastChosen.first());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  const QByteArray path = QFile::encodeName(chosen.first());
  return Text(path.constData(), static_cast<std::size_t>(path.size()));
}

}  // namespace

QString AnyCaseFilter(std::string_view description, std::string_view extension) {
  QString pattern = QStringLiteral("*.");
  for (const QChar c : Utf8Text(extension)) {
    if (c.toLower() == c.toUpper()) {
      pattern += c;
    } else {
      pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    }
  }
  return Utf8Text(description) + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString Utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString SystemText(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowErrorBox(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

QtPrompts::QtPrompts(QString title) : title_(std::move(title)) {}

QtPrompts::~QtPrompts() = default;

void QtPrompts::ShowNotice(const Text& message) {
  // No parent: the box stands centred on the screen, also before the main
  // window is shown.
  QMessageBox box(QMessageBox::NoIcon, title_, SystemText(message), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("NoticeBox"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

std::optional<Text> QtPrompts::ChooseSavedGame(const Text& folder) {
  if (!openDialog1_) openDialog1_ = MakeOpenDialog("OpenDialog1", kSavedGameDialogTitle, kSavedGameFilter, "sav");
  return ChooseFile(*openDialog1_, folder);
}

std::optional<Text> QtPrompts::ChooseRulesFile(const Text& folder) {
  if (!openDialog2_) openDialog2_ = MakeOpenDialog("OpenDialog2", kRulesDialogTitle, kRulesFilter, "bic");
  return ChooseFile(*openDialog2_, folder);
}

void QtPrompts::EndMessageLoop() { QCoreApplication::exit(0); }

}  // namespace mirevane
