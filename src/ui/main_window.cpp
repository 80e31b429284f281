#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <exception>

#include "core/cp1252.h"
#include "core/error.h"
#include "files/game_setup.h"
#include "files/settings.h"
#include "ui/about_box.h"
#include "ui/binoculars.h"
#include "ui/follow_autosaves.h"
#include "ui/fonts.h"
#include "ui/qt_prompts.h"
#include "ui/rivals_page.h"
#include "ui/version.h"

namespace mirevane {
namespace {

// MainWindow: its client area (below the menu bar) and its purple.
constexpr int kClientWidth = 393;
constexpr int kClientHeight = 402;
const QColor kPurple(128, 0, 128);
constexpr int kFormFontPixels = 11;

// BitBtn1: the picture 2 pixels below the inner top edge, the caption starting
// 2 pixels above the picture's bottom edge.
constexpr QRect kBitBtn1Geometry(11, 10, 55, 55);
constexpr int kButtonBorder = 2;
constexpr int kPictureGap = 2;
constexpr int kCaptionSpacing = -2;
constexpr int kButtonFontPixels = 11;

// Panel1: a 1-pixel raised bevel and a 2-pixel inner border, which Label1 fills.
constexpr QRect kPanel1Geometry(83, 11, 301, 53);
constexpr int kPanelBevel = 1;
constexpr int kPanelBorder = 2;
constexpr int kLabelFontPixels = 13;

constexpr QRect kPageControl1Geometry(8, 79, 377, 309);
constexpr int kTabWidth = 93;
constexpr int kPageFontPixels = 12;

constexpr QSize kPageSize(369, 279);
constexpr QRect kSelectorGeometry(72, 9, 225, 23);
constexpr int kSelectorVisibleItems = 9;
// CityInfoBox and WalkBox stand along the bottom edge of their pages.
constexpr int kDockedBoxHeight = 234;
constexpr int kReportFontPixels = 12;

enum Page { kResearchPage, kConstructionPage, kCityInfoPage, kUnitsPage };

// The client area: purple wherever no component stands, however large the
// window grows. Painted rather than set in the palette, which the components
// would inherit. Tells the window its size, which lays the components out.
class ClientArea : public QWidget {
 public:
  ClientArea(QWidget* parent, std::function<void(QSize)> resized) : QWidget(parent), resized_(std::move(resized)) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kPurple); }
  void resizeEvent(QResizeEvent*) override { resized_(size()); }

 private:
  std::function<void(QSize)> resized_;
};

// The push button with its picture above its caption.
class PictureButton : public QPushButton {
 public:
  PictureButton(const QString& caption, QPixmap picture, QWidget* parent)
      : QPushButton(caption, parent), picture_(std::move(picture)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // Pressed, the face moves one pixel down and right.
    const int shift = isDown() ? 1 : 0;
    const int pictureTop = kButtonBorder + kPictureGap + shift;
    painter.drawPixmap((width() - picture_.width()) / 2 + shift, pictureTop, picture_);
    const QRect captionRect(shift, pictureTop + picture_.height() + kCaptionSpacing, width(), fontMetrics().height());
    painter.drawItemText(captionRect, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
  }

 private:
  QPixmap picture_;
};

// Every tab the same width.
class FixedWidthTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override { return {kTabWidth, QTabBar::tabSizeHint(index).height()}; }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

class PageControl : public QTabWidget {
 public:
  explicit PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new FixedWidthTabBar(this);
    bar->setUsesScrollButtons(false);
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideNone);
    setTabBar(bar);
  }
};

// A tab page. Its report area has the size the reports were laid out for,
// centred at the top of whatever page the style gives; the report box fills
// it, or stands along its bottom edge at a fixed height below a selector.
class ReportPage : public QWidget {
 public:
  using QWidget::QWidget;

  void Place(QWidget* box, int dockedHeight = 0, QWidget* selector = nullptr) {
    box_ = box;
    dockedHeight_ = dockedHeight;
    selector_ = selector;
    Arrange();
  }

  // How much larger than at the normal size the window is.
  void SetGrowth(QSize growth) {
    growth_ = growth;
    Arrange();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Arrange(); }

 private:
  void Arrange() {
    const QSize size = (kPageSize + growth_).boundedTo(this->size());
    const QRect area(QPoint((width() - size.width()) / 2, 0), size);
    if (box_ != nullptr) {
      const int docked = dockedHeight_ + growth_.height();
      box_->setGeometry(dockedHeight_ > 0 ? QRect(area.left(), area.bottom() + 1 - docked, area.width(), docked)
                                          : area);
    }
    if (selector_ != nullptr) selector_->setGeometry(kSelectorGeometry.translated(area.topLeft()));
  }

  QWidget* box_ = nullptr;
  int dockedHeight_ = 0;
  QWidget* selector_ = nullptr;
  QSize growth_{0, 0};
};

// Report lines keep their own width in the layout of the box, so a long line
// never makes the box scroll sideways: the item is as wide as the box, and
// its text is cut at the right edge.
class CutLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {1, QStyledItemDelegate::sizeHint(option, index).height()};
  }
};

QListWidget* MakeReportBox(const char* name, QWidget* page) {
  auto* box = new QListWidget(page);
  box->setObjectName(QLatin1String(name));
  box->setItemDelegate(new CutLineDelegate(box));
  box->setFont(FixedPitchFont(kReportFontPixels));
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
  box->setPalette(palette);
  box->setSelectionMode(QAbstractItemView::SingleSelection);
  box->setSortingEnabled(false);
  box->setTextElideMode(Qt::ElideNone);
  box->setWordWrap(false);
  box->setUniformItemSizes(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  return box;
}

QComboBox* MakeSelector(const char* name, QWidget* page) {
  auto* selector = new QComboBox(page);
  selector->setObjectName(QLatin1String(name));
  selector->setEditable(false);
  selector->setInsertPolicy(QComboBox::NoInsert);
  selector->setMaxVisibleItems(kSelectorVisibleItems);
  return selector;
}

void ShowLines(QListWidget* box, const Lines& lines) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(lines.size()));
  for (const Text& line : lines) shown << QString::fromStdString(ShownLine(line));
  box->clear();
  box->addItems(shown);
}

// The program sets the items and the selection with the box's signals held
// back, so that nothing counts as the user's pick.
void ShowSelector(QComboBox* selector, const Selector& model, bool refill) {
  const QSignalBlocker hold(selector);
  if (refill) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(model.items.size()));
    for (const Text& item : model.items) items << QString::fromStdString(ShownLine(item));
    selector->clear();
    selector->addItems(items);
  }
  selector->setCurrentIndex(model.selected);
}

}  // namespace

MainWindow::MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox, QWidget* parent)
    : QMainWindow(parent),
      viewer_(std::move(viewerFolder), prompts),
      errorBox_(std::move(errorBox)),
      prompts_(prompts) {
  if (!errorBox_) {
    errorBox_ = [this](const QString& text) {
      ShowErrorBox(isVisible() ? this : nullptr, ApplicationTitle(RunningProgramPath()), text);
    };
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Mirevane ") + QLatin1String(kVersion));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  BuildComponents();
  BuildMenu();
  SetUpSize();
  StartViewer();
  if (startedUp_) aboutBox_ = new AboutBox(this);
  follower_ = new AutosaveFollower(
      viewer_.State().autosaveFolder, [this](const Text& path) { OpenFollowedAutosave(path); }, this);
  if (startedUp_ && viewer_.State().setup.follow) followAction_->setChecked(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildComponents() {
  auto* client = new ClientArea(this, [this](QSize size) { ArrangeFor(size); });
  client->setObjectName(QStringLiteral("Form1Client"));
  client->setFont(SansSerifFont(kFormFontPixels));
  setCentralWidget(client);

  spyButton_ = new PictureButton(QStringLiteral("Spy!"), BinocularsPicture(), client);
  spyButton_->setObjectName(QStringLiteral("BitBtn1"));
  spyButton_->setGeometry(kBitBtn1Geometry);
  spyButton_->setFont(ArialFont(kButtonFontPixels));
  connect(spyButton_, &QPushButton::clicked, this, &MainWindow::SpyOnNewestAutosave);

  auto* panel1 = new QFrame(client);
  panel1_ = panel1;
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setGeometry(kPanel1Geometry);
  panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel1->setLineWidth(kPanelBevel);
  panel1->setAutoFillBackground(true);
  panel1->setFocusPolicy(Qt::NoFocus);

  heading_ = new QLabel(panel1);
  heading_->setObjectName(QStringLiteral("Label1"));
  constexpr int inset = kPanelBevel + kPanelBorder;
  heading_->setGeometry(inset, inset, kPanel1Geometry.width() - 2 * inset, kPanel1Geometry.height() - 2 * inset);
  heading_->setTextFormat(Qt::PlainText);
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setWordWrap(true);
  heading_->setFont(ArialFont(kLabelFontPixels));
  QPalette white = heading_->palette();
  white.setColor(QPalette::Window, Qt::white);
  heading_->setPalette(white);
  heading_->setAutoFillBackground(true);

  reportPages_ = new PageControl(client);
  reportPages_->setObjectName(QStringLiteral("PageControl1"));
  reportPages_->setGeometry(kPageControl1Geometry);
  reportPages_->setFont(ArialFont(kPageFontPixels));

  auto addPage = [this](const char* name, const char* caption) {
    auto* page = new ReportPage(reportPages_);
    page->setObjectName(QLatin1String(name));
    reportPages_->addTab(page, QString::fromUtf8(caption));
    return page;
  };
  ReportPage* ts1 = addPage("TS1", "Research");
  ReportPage* ts2 = addPage("TS2", "Construction");
  ReportPage* ts3 = addPage("TS3", "City Info");
  ReportPage* ts4 = addPage("TS4", "Units");

  researchList_ = MakeReportBox("ResearchBox", ts1);
  ts1->Place(researchList_);
  constructionList_ = MakeReportBox("CityBuildBox", ts2);
  ts2->Place(constructionList_);

  citySelector_ = MakeSelector("CitySelector", ts3);
  cityInfoList_ = MakeReportBox("CityInfoBox", ts3);
  ts3->Place(cityInfoList_, kDockedBoxHeight, citySelector_);
  connect(citySelector_, &QComboBox::activated, this, &MainWindow::PickCity);

  civSelector_ = MakeSelector("CivSelector", ts4);
  unitsList_ = MakeReportBox("WalkBox", ts4);
  ts4->Place(unitsList_, kDockedBoxHeight, civSelector_);
  connect(civSelector_, &QComboBox::activated, this, &MainWindow::PickCivilization);

  rivalsPage_ = new RivalsPage(reportPages_);
  rivalsPage_->setObjectName(QStringLiteral("RivalsPage"));
  reportPages_->addTab(rivalsPage_, QStringLiteral("Rivals"));
  technologiesPage_ = new TechnologiesPage(reportPages_);
  technologiesPage_->setObjectName(QStringLiteral("TechnologiesPage"));
  reportPages_->addTab(technologiesPage_, QStringLiteral("Technologies"));

  reportPages_->setCurrentIndex(kCityInfoPage);
  setTabOrder(reportPages_, spyButton_);
  setTabOrder(citySelector_, cityInfoList_);
  setTabOrder(civSelector_, unitsList_);
}

void MainWindow::BuildMenu() {
  QMenuBar* mainMenu1 = menuBar();
  mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // The texts hold no '&': no item has an access letter or a shortcut.
  QMenu* file1 = mainMenu1->addMenu(QStringLiteral("File"));
  file1->setObjectName(QStringLiteral("File1"));
  QAction* openasavedgame1 = file1->addAction(QStringLiteral("Spy on a saved game"));
  openasavedgame1->setObjectName(QStringLiteral("Openasavedgame1"));
  connect(openasavedgame1, &QAction::triggered, this, &MainWindow::SpyOnChosenSave);
  followAction_ = file1->addAction(QStringLiteral("Follow the game"));
  followAction_->setObjectName(QStringLiteral("FollowTheGame1"));
  followAction_->setCheckable(true);
  connect(followAction_, &QAction::toggled, this, &MainWindow::SetFollowing);
  file1->addSeparator()->setObjectName(QStringLiteral("N1"));
  QAction* exit1 = file1->addAction(QStringLiteral("Exit"));
  exit1->setObjectName(QStringLiteral("Exit1"));
  connect(exit1, &QAction::triggered, this, &MainWindow::ExitProgram);

  QMenu* about1 = mainMenu1->addMenu(QStringLiteral("About"));
  about1->setObjectName(QStringLiteral("About1"));
  QAction* aboutMirevane1 = about1->addAction(QStringLiteral("About Mirevane"));
  aboutMirevane1->setObjectName(QStringLiteral("AboutMirevane1"));
  connect(aboutMirevane1, &QAction::triggered, this, &MainWindow::ShowAboutBox);
  QAction* where1 = about1->addAction(QStringLiteral("Where is the game"));
  where1->setObjectName(QStringLiteral("WhereIsTheGame1"));
  connect(where1, &QAction::triggered, this, &MainWindow::ShowWhereTheGameIs);
}

// The window opens at its normal size and may grow, by dragging or
// maximised, but never shrink below it. Its size is not kept for the next run.
void MainWindow::SetUpSize() {
  const QSize normal(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  setMinimumSize(normal);
  resize(normal);
}

void MainWindow::ArrangeFor(QSize size) {
  if (panel1_ == nullptr || reportPages_ == nullptr) return;  // still being built
  const QSize growth = (size - QSize(kClientWidth, kClientHeight)).expandedTo(QSize(0, 0));
  panel1_->setGeometry(kPanel1Geometry.adjusted(0, 0, growth.width(), 0));
  constexpr int inset = kPanelBevel + kPanelBorder;
  heading_->setGeometry(inset, inset, panel1_->width() - 2 * inset, kPanel1Geometry.height() - 2 * inset);
  reportPages_->setGeometry(kPageControl1Geometry.adjusted(0, 0, growth.width(), growth.height()));
  for (int i = 0; i < reportPages_->count(); ++i) {
    if (auto* page = dynamic_cast<ReportPage*>(reportPages_->widget(i))) page->SetGrowth(growth);
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QMainWindow::showEvent(event);
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& failure) {
    errorBox_(SystemText(ErrorBoxText(failure.what())));
  }
  ShowView(viewer_.View());
}

void MainWindow::ShowView(const ViewModel& view) {
  const bool loaded = view.loads != shown_.loads;
  heading_->setText(SystemText(view.heading));
  heading_->setToolTip(SystemText(view.rulesInUse));
  if (loaded) reportPages_->setCurrentIndex(PageIndex(view.activeTab));
  ShowSelector(citySelector_, view.citySelector, loaded || view.citySelector.items != shown_.citySelector.items);
  ShowSelector(civSelector_, view.civSelector, loaded || view.civSelector.items != shown_.civSelector.items);
  const struct {
    QListWidget* box;
    const Lines& lines;
    const Lines& shownLines;
  } boxes[] = {
      {researchList_, view.researchLines, shown_.researchLines},
      {constructionList_, view.constructionLines, shown_.constructionLines},
      {cityInfoList_, view.cityInfoLines, shown_.cityInfoLines},
      {unitsList_, view.unitsLines, shown_.unitsLines},
  };
  for (const auto& b : boxes) {
    if (loaded || b.lines != b.shownLines) ShowLines(b.box, b.lines);
  }
  if (loaded) {
    rivalsPage_->Show(view.rivals);
    technologiesPage_->Show(view.rivals);
  }
  shown_ = view;
}

void MainWindow::StartViewer() {
  // A failure ends StartUp but not the window, which opens afterwards.
  startedUp_ = true;
  RunCommand([this] { startedUp_ = viewer_.StartUp(); });
}

void MainWindow::SpyOnNewestAutosave() {
  RunCommand([this] { viewer_.OpenNewestAutosave(); });
}

void MainWindow::SpyOnChosenSave() {
  RunCommand([this] { viewer_.OpenChosenSave(); });
}

void MainWindow::ExitProgram() {
  RunCommand([this] { viewer_.ExitViewer(); });
}

void MainWindow::PickCity(int index) {
  RunCommand([this, index] { viewer_.SelectCity(index); });
}

void MainWindow::PickCivilization(int index) {
  RunCommand([this, index] { viewer_.SelectCivilization(index); });
}

bool MainWindow::Following() const { return follower_ != nullptr && follower_->IsOn(); }

void MainWindow::SetFollowing(bool on) {
  if (follower_ != nullptr) follower_->SetOn(on);
}

void MainWindow::OpenFollowedAutosave(const Text& path) {
  const ReportTab shown = TabAtPage(reportPages_->currentIndex());
  RunCommand([this, &path, shown] { viewer_.OpenFollowedSave(path, shown); });
}

void MainWindow::ShowWhereTheGameIs() {
  Text text;
  for (const Text& line : DescribeGameSetup(viewer_.State().setup)) text += line + "\n";
  if (!text.empty()) text.pop_back();
  prompts_.ShowNotice(text);
}

void MainWindow::ShowAboutBox() {
  // The way the box was closed does not matter; no viewer state is touched.
  if (aboutBox_ != nullptr) aboutBox_->exec();
}

}  // namespace mirevane
