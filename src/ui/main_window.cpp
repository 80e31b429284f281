#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/cp1252.h"
#include "core/error.h"
#include "files/settings.h"
#include "ui/about_box.h"
#include "ui/binoculars.h"
#include "ui/drawn_pages.h"
#include "ui/follow_autosaves.h"
#include "ui/fonts.h"
#include "ui/qt_prompts.h"
#include "ui/report_box.h"
#include "viewer/layout.h"
#include "viewer/window_texts.h"

namespace mirevane {
namespace {

QRect Rect(const Box& box) { return {box.left, box.top, box.width, box.height}; }
QString Latin(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The client area: purple wherever no component stands, however large the
// window grows. Painted rather than set in the palette, which the components
// would inherit. Tells the window its size, which lays the components out.
class ClientArea : public QWidget {
 public:
  ClientArea(QWidget* parent, std::function<void(QSize)> resized) : QWidget(parent), resized_(std::move(resized)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(kPurple.red, kPurple.green, kPurple.blue));
  }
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
    const ButtonFace face = LayOutButtonFace(width(), height(), picture_.width(), isDown());
    painter.drawPixmap(face.picture.left, face.picture.top, picture_);
    painter.drawItemText(Rect(face.caption), Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
  }

 private:
  QPixmap picture_;
};

// Every tab as wide as its caption and the same room beside it, as much as
// lets every page's tab stay in view; when the captions alone are wider than
// the bar, it scrolls.
class CaptionWidthTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    const std::vector<int>& captions = CaptionWidths();
    const int bar = parentWidget() != nullptr ? parentWidget()->width() : 0;
    return {captions[static_cast<std::size_t>(index)] + TabPadding(captions, bar),
            QTabBar::tabSizeHint(index).height()};
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

 private:
  // Every tab's size needs every caption's width, and the bar asks for each
  // tab's size at every tab added: measured anew each time, the captions
  // took longer than making the rest of the window. They are measured again
  // only when a caption or the font is not what they were measured in.
  const std::vector<int>& CaptionWidths() const {
    QStringList texts;
    texts.reserve(count());
    for (int i = 0; i < count(); ++i) texts << tabText(i);
    if (texts != measuredTexts_ || font() != measuredFont_) {
      measuredTexts_ = texts;
      measuredFont_ = font();
      measuredWidths_.clear();
      const QFontMetrics metrics = fontMetrics();
      for (const QString& text : texts) measuredWidths_.push_back(metrics.horizontalAdvance(text));
    }
    return measuredWidths_;
  }

  mutable QStringList measuredTexts_;
  mutable QFont measuredFont_;
  mutable std::vector<int> measuredWidths_;
};

// The style's own room beside a tab's caption would cut the caption where
// the tabs are narrow: the tab bar's TabPadding takes its place.
class CaptionOnlyTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    return metric == PM_TabBarTabHSpace ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
  }
};

class PageControl : public QTabWidget {
 public:
  explicit PageControl(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new CaptionWidthTabBar(this);
    auto* style = new CaptionOnlyTabStyle;
    style->setParent(bar);
    bar->setStyle(style);
    bar->setUsesScrollButtons(true);  // shown only when the tabs do not fit
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideNone);
    setTabBar(bar);
  }

 protected:
  // The tabs' widths follow the room the bar has: setting the elide mode
  // lays them out anew.
  void resizeEvent(QResizeEvent* event) override {
    QTabWidget::resizeEvent(event);
    tabBar()->setElideMode(Qt::ElideNone);
  }
};

QComboBox* MakeSelector(std::string_view name, QWidget* page) {
  auto* selector = new QComboBox(page);
  selector->setObjectName(Latin(name));
  selector->setEditable(false);
  selector->setInsertPolicy(QComboBox::NoInsert);
  selector->setMaxVisibleItems(kSelectorVisibleItems);
  return selector;
}

}  // namespace

// A tab page. Its report area has the size the reports were laid out for,
// centred at the top of whatever page the style gives; the report box fills
// it, or stands along its bottom edge below a selector.
class ReportPage : public QWidget {
 public:
  using QWidget::QWidget;

  void Place(QWidget* box, QWidget* selector) {
    box_ = box;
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
    const PageLayout layout = LayOutPage(Box{0, 0, width(), height()}, growth_.width(), growth_.height());
    if (box_ != nullptr) box_->setGeometry(Rect(selector_ != nullptr ? layout.dockedBox : layout.fullBox));
    if (selector_ != nullptr) selector_->setGeometry(Rect(layout.selector));
  }

  QWidget* box_ = nullptr;
  QWidget* selector_ = nullptr;
  QSize growth_{0, 0};
};

StartUpAhead::StartUpAhead(Text viewerFolder) : start_(std::move(viewerFolder)), run_([this] { start_.Run(); }) {}

QuietStart& StartUpAhead::Finished() {
  if (run_.joinable()) run_.join();
  return start_;
}

MainWindow::MainWindow(Text viewerFolder, UserPrompts& prompts, ErrorBox errorBox, QWidget* parent,
                       const PageRegistry& pages, StartUpAhead* ahead)
    : QMainWindow(parent), presenter_(viewerFolder, prompts, pages), prompts_(prompts), errorBox_(std::move(errorBox)) {
  // The game is waited for before anything is shown. A start-up with a
  // question for the user asks it here, after the controls are made, as it
  // always did.
  std::optional<StartUpAhead> own;
  if (ahead == nullptr) ahead = &own.emplace(std::move(viewerFolder));
  if (!errorBox_) {
    errorBox_ = [this](const QString& text) {
      ShowErrorBox(isVisible() ? this : nullptr, SystemText(ApplicationTitle(RunningProgramPath())), text);
    };
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(SystemText(MainWindowCaption()));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // The menus measure no text until they are laid out: made first, they
  // take the time the first text measured waits for the fonts.
  BuildMenu();
  BuildComponents();
  // The window opens at its normal size and may grow, by dragging or
  // maximised, but never shrink below it. Its size is not kept.
  const QSize normal(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  setMinimumSize(normal);
  resize(normal);

  // A failure ends StartUp but not the window, which opens afterwards.
  const Outcome started = presenter_.StartUp(ahead->Finished());
  startedUp_ = !EndsProgram(started);
  Present(started);
  if (startedUp_) aboutBox_ = new AboutBox(this);
  follower_ = new AutosaveFollower(
      presenter_, [this] { FollowStep(); }, this);
  if (startedUp_ && presenter_.FollowFromTheStart()) followAction_->setChecked(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildComponents() {
  auto* client = new ClientArea(this, [this](QSize size) { ArrangeFor(size); });
  client->setObjectName(QStringLiteral("Form1Client"));
  client->setFont(SansSerifFont(kFormFontPixels));
  setCentralWidget(client);

  auto* spyButton = new PictureButton(QStringLiteral("Spy!"), BinocularsPicture(), client);
  spyButton_ = spyButton;
  spyButton->setObjectName(QStringLiteral("BitBtn1"));
  spyButton->setGeometry(Rect(kSpyButtonBox));
  spyButton->setFont(ArialFont(kButtonFontPixels));
  connect(spyButton, &QPushButton::clicked, this, [this] { Present(presenter_.SpyOnNewestAutosave()); });

  auto* panel1 = new QFrame(client);
  panel1_ = panel1;
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel1->setLineWidth(1);
  panel1->setAutoFillBackground(true);
  panel1->setFocusPolicy(Qt::NoFocus);

  heading_ = new QLabel(panel1);
  heading_->setObjectName(QStringLiteral("Label1"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setWordWrap(true);
  heading_->setFont(ArialFont(kHeadingFontPixels));
  QPalette white = heading_->palette();
  white.setColor(QPalette::Window, Qt::white);
  heading_->setPalette(white);
  heading_->setAutoFillBackground(true);

  reportPages_ = new PageControl(client);
  reportPages_->setObjectName(QStringLiteral("PageControl1"));
  reportPages_->setFont(ArialFont(kPageFontPixels));
  const std::vector<const PageRow*>& rows = presenter_.Pages().Pages();
  std::vector<std::pair<QWidget*, QWidget*>> selectorsThenLists;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (auto pair = BuildPage(*rows[i], static_cast<int>(i))) selectorsThenLists.push_back(*pair);
  }
  ArrangeFor(QSize(kClientWidth, kClientHeight));

  reportPages_->setCurrentIndex(presenter_.ActivePage(ViewModel{}));
  connect(reportPages_, &QTabWidget::currentChanged, this, &MainWindow::TurnedTo);
  setTabOrder(reportPages_, spyButton_);
  // The keys that turn the page wherever the focus is, as in every tabbed
  // window: a list would take Ctrl+PgDn for itself.
  const struct {
    QKeySequence key;
    int step;
  } turns[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
               {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
               {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& turn : turns) {
    connect(new QShortcut(turn.key, this), &QShortcut::activated, this, [this, step = turn.step] {
      reportPages_->setCurrentIndex(presenter_.PageAfter(reportPages_->currentIndex(), step));
    });
  }
  for (const auto& [selector, list] : selectorsThenLists) setTabOrder(selector, list);
}

// A page of the kind its row gives: report lines, with the selector above
// them when it has one, or a page that draws its own.
std::optional<std::pair<QWidget*, QWidget*>> MainWindow::BuildPage(const PageRow& row, int index) {
  if (row.kind != PageKind::List) {
    // A page that draws its own is made when it is first shown; until then
    // its tab holds an empty page and nothing is drawn.
    auto* holder = new QWidget(reportPages_);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    reportPages_->addTab(holder, QString::fromStdString(row.caption));
    auto drawn = std::make_shared<DrawnPage>();
    build_.push_back([this, holder, layout, drawn, kind = row.kind] {
      if (drawn->widget != nullptr) return;
      *drawn = MakeDrawnPage(kind, holder);
      layout->addWidget(drawn->widget);
      drawn->show(PageSource{presenter_.TheViewer().View(), presenter_.TheViewer().State()}, true);
    });
    draw_.push_back([this, drawn](const ViewModel& view, const ViewChange::Page&, bool loaded) {
      if (drawn->widget != nullptr) drawn->show(PageSource{view, presenter_.TheViewer().State()}, loaded);
    });
    grow_.push_back([](QSize) {});
    return std::nullopt;
  }
  auto* page = new ReportPage(reportPages_);
  page->setObjectName(QString::fromStdString(row.componentName));
  reportPages_->addTab(page, QString::fromStdString(row.caption));
  QComboBox* selector = row.selector ? MakeSelector(row.selector->componentName, page) : nullptr;
  QListWidget* box = MakeReportBox(row.boxName, page);
  build_.push_back([this, box, index] {
    if (const std::optional<Lines> lines = presenter_.LinesToShow(index)) ShowLines(box, *lines);
  });
  page->Place(box, selector);
  grow_.push_back([page](QSize growth) { page->SetGrowth(growth); });
  if (selector == nullptr) {
    draw_.push_back([box](const ViewModel&, const ViewChange::Page& change, bool) {
      if (change.redraw) ShowLines(box, change.lines);
    });
    return std::nullopt;
  }
  draw_.push_back(
      [box, selector, model = row.selector->model](const ViewModel& view, const ViewChange::Page& change, bool) {
        ShowSelector(selector, view.*model, change.refillSelector);
        if (change.redraw) ShowLines(box, change.lines);
      });
  connect(selector, &QComboBox::activated, this, [this, index](int entry) { Present(presenter_.Pick(index, entry)); });
  return std::pair<QWidget*, QWidget*>{selector, box};
}

void MainWindow::BuildMenu() {
  QMenuBar* mainMenu1 = menuBar();
  mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  for (const Menu& menu : MenuBar()) {
    QMenu* shown = mainMenu1->addMenu(Latin(menu.text));
    shown->setObjectName(Latin(menu.name));
    for (const MenuItem& item : menu.items) {
      QAction* action = item.command ? shown->addAction(Latin(item.text)) : shown->addSeparator();
      action->setObjectName(Latin(item.name));
      if (!item.command) continue;
      action->setCheckable(item.checkable);
      if (*item.command == MenuCommand::FollowTheGame) {
        followAction_ = action;
        connect(action, &QAction::toggled, this, [this](bool on) {
          if (follower_ != nullptr) follower_->SetOn(on);
        });
      } else {
        connect(action, &QAction::triggered, this, [this, command = *item.command] { RunMenuCommand(command); });
      }
    }
  }
}

void MainWindow::RunMenuCommand(MenuCommand command) {
  switch (command) {
    case MenuCommand::OpenSavedGame:
      Present(presenter_.SpyOnChosenSave());
      break;
    case MenuCommand::Exit:
      Present(presenter_.Exit());
      break;
    case MenuCommand::About:
      // The way the box was closed does not matter; no viewer state is touched.
      if (aboutBox_ != nullptr) aboutBox_->exec();
      break;
    case MenuCommand::WhereIsTheGame:
      prompts_.ShowNotice(presenter_.WhereTheGameIs());
      break;
    case MenuCommand::FollowTheGame:
      break;  // a checkable item: its toggle turns following on and off
  }
}

void MainWindow::ArrangeFor(QSize size) {
  if (reportPages_ == nullptr) return;  // still being built
  const MainLayout layout = LayOutMainWindow(size.width(), size.height());
  panel1_->setGeometry(Rect(layout.panel));
  heading_->setGeometry(Rect(layout.heading));
  reportPages_->setGeometry(Rect(layout.tabs));
  for (const auto& grow : grow_) grow(QSize(layout.grownWidth, layout.grownHeight));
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

void MainWindow::Present(const Outcome& outcome) {
  if (const std::optional<Text> notice = NoticeOf(outcome)) prompts_.ShowNotice(*notice);
  if (const std::optional<Text> error = ErrorOf(outcome)) errorBox_(QString::fromStdString(ErrorBoxText(*error)));
  ShowView(presenter_.TheViewer().View());
}

void MainWindow::ShowView(const ViewModel& view) {
  const ViewChange change = presenter_.Show(view);
  heading_->setText(QString::fromStdString(view.heading));
  heading_->setToolTip(QString::fromStdString(HeadingToolTip(view)));
  if (change.loaded) reportPages_->setCurrentIndex(presenter_.ActivePage(view));
  for (std::size_t i = 0; i < draw_.size() && i < change.pages.size(); ++i)
    draw_[i](view, change.pages[i], change.loaded);
  TurnedTo(reportPages_->currentIndex());
}

void MainWindow::TurnedTo(int page) {
  if (page >= 0 && static_cast<std::size_t>(page) < build_.size()) build_[static_cast<std::size_t>(page)]();
}

void MainWindow::FollowStep() {
  if (const std::optional<Outcome> opened = presenter_.FollowStep(reportPages_->currentIndex())) Present(*opened);
}

}  // namespace mirevane
