/*
 * Switches one window between a title screen and a game screen. The title screen is painted from a
 * cover picture, or a gradient if that fails, with a row of picture buttons, a CONTINUE button
 * shown only when offered, and a version label. The game screen is a backdrop child that covers
 * the title screen and parents the board view and side panels. Whether the title shows is read
 * only from the backdrop's visibility, so ShowGameScreen and ShowTitleScreen must do the
 * switching. LayOut recomputes the layout scale and places every child on each resize, while
 * resize and move events carry the window's visible owned top-level windows along with it. The
 * game menu and hover card are built on demand and held in guarded pointers; the hover card's
 * state is mirrored into the Game's hover fields.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "render/board_geometry.h"
#include "ui/build_info.h"
#include "ui/look.h"
#include "ui/menus.h"
#include "ui/property_window.h"
#include "ui/title_cover.h"

namespace quorbis::ui {
namespace {

// Draws a picture scaled to cover the whole rectangle, centred, the overflow
// cut off, so that a wide or tall window never shows a stretched picture.
void DrawCovering(QPainter& p, const QRect& r, const QPixmap& pix) {
  // KeepAspectRatioByExpanding grows the picture until both sides at least reach the rectangle.
  // For example, a 1600x900 picture in an 800x600 rectangle becomes about 1067x600, and the x
  // offset (800 - 1067) / 2 ≈ -133 centres it, so the painter drops about 133 pixels on each side.
  const QSize scaled = pix.size().scaled(r.size(), Qt::KeepAspectRatioByExpanding);
  const QRect target(r.x() + (r.width() - scaled.width()) / 2,
                     r.y() + (r.height() - scaled.height()) / 2, scaled.width(), scaled.height());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(target, pix);
}

// The in-game backdrop that covers the title screen during a game.
class Backdrop : public QWidget {
 public:
  // Called on every mouse move or press that reaches the backdrop itself rather than one of its
  // children. Mouse tracking is on, so moves arrive without a button held.
  std::function<void()> onMouseMove;
  explicit Backdrop(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintEvent covers every pixel, with the picture or a kBackdrop fill, so Qt can skip erasing
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Fetched on each paint; a null pixmap falls back to a plain fill of the whole rectangle.
    const QPixmap pix = Picture(QStringLiteral("appdata/backdrop.jpg"));
    if (pix.isNull()) {
      p.fillRect(rect(), kBackdrop);
    } else {
      DrawCovering(p, rect(), pix);
    }
  }
  void mouseMoveEvent(QMouseEvent*) override {
    if (onMouseMove) onMouseMove();
  }
  void mousePressEvent(QMouseEvent*) override {
    if (onMouseMove) onMouseMove();
  }
};

// Parallel arrays indexed by title button position. Each picture name also gets a "_hi" variant
// for hover, and each caption's & marks the letter that keyPressEvent matches through MnemonicOf.
// The constructor wires positions 0 to 3 to new game, options, help and close.
const char* const kTitlePictures[4] = {"title_newgame", "title_options", "title_help",
                                       "title_exit"};
const char* const kTitleCaptions[4] = {"&NEW GAME", "&OPTIONS", "&HELP", "E&XIT"};

}  // namespace

// Builds every child once. The backdrop is created after the title buttons and the version label,
// and the board and side panels are its children, so all of them hide and show with it. Each hook
// is called only when it has been set.
MainWindow::MainWindow(Game& g) : QWidget(nullptr), g_(g) {
  setWindowTitle(QString::fromLatin1(kCaption));
  setObjectName(QStringLiteral("main"));
  setFont(Arial(9, true));
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  const QPixmap icon = Picture(QStringLiteral("appdata/app_icon.png"));
  if (!icon.isNull()) setWindowIcon(icon);

  for (int i = 0; i < 4; ++i) {
    auto* b = new PictureButton(Picture(QStringLiteral("appdata/%1.png").arg(kTitlePictures[i])),
                                QString::fromLatin1(kTitleCaptions[i]), this);
    b->setObjectName(QStringLiteral("title%1").arg(i));
    // A provisional size only; LayOut resizes and moves the buttons at the current scale.
    b->resize(218, 53);
    b->SetHoverPicture(Picture(QStringLiteral("appdata/%1_hi.png").arg(kTitlePictures[i])));
    title_[i] = b;
  }
  connect(title_[0], &QAbstractButton::clicked, this, [this] {
    if (onNewGame) onNewGame();
  });
  connect(title_[1], &QAbstractButton::clicked, this, [this] {
    if (onOptions) onOptions();
  });
  connect(title_[2], &QAbstractButton::clicked, this, &MainWindow::OpenHelp);
  // EXIT only closes the window, so closeEvent still decides whether to ask first.
  connect(title_[3], &QAbstractButton::clicked, this, &QWidget::close);

  continue_ = new PictureButton(Picture(QStringLiteral("appdata/title_continue.png")),
                                QStringLiteral("CONTINUE"), this);
  continue_->setObjectName(QStringLiteral("titleContinue"));
  continue_->resize(218, 53);
  continue_->SetHoverPicture(Picture(QStringLiteral("appdata/title_continue_hi.png")));
  // Stays hidden until SetContinueOffered(true) is called while the title screen shows.
  continue_->hide();
  connect(continue_, &QAbstractButton::clicked, this, [this] {
    if (onContinue) onContinue();
  });

  version_ = new QLabel(this);
  version_->setObjectName(QStringLiteral("version"));
  version_->setFont(Arial(12, true));
  version_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  version_->setText(QStringLiteral("Ver: %1.%2.%3")
                        .arg(build::kVersionMajor)
                        .arg(build::kVersionMinor)
                        .arg(build::kVersionPatch));
  version_->adjustSize();

  auto* backdrop = new Backdrop(this);
  // A move over bare backdrop, outside the board and panels, closes any open property card.
  backdrop->onMouseMove = [this] { CloseHoverCard(); };
  backdrop_ = backdrop;
  backdrop_->hide();
  board_ = new BoardView(g_, backdrop_);
  side_ = new SidePanel(g_, backdrop_);
  connect(board_, &BoardView::squarePressed, this, &MainWindow::OnBoardPressed);
  connect(board_, &BoardView::leftSquares, this, &MainWindow::CloseHoverCard);
  // Reopens the card only when the hovered square differs from the one in Game, so repeated hover
  // signals for the same square do nothing.
  connect(side_, &SidePanel::squareHovered, this, [this](int square) {
    if (square != g_.HoverSquare) ShowHoverCard(square);
  });
  connect(side_, &SidePanel::backgroundHovered, this, [this] {
    if (g_.HoverSquare != -1) CloseHoverCard();
  });
  // The menu button toggles the game menu open and closed.
  connect(board_->actionBar(), &ActionBar::menuClicked, this, [this] {
    if (pop_) {
      CloseGameMenu();
    } else {
      OpenGameMenu();
    }
  });
  // By keyboard, closing the menu also hands the keys back through KeysBack; opening it passes
  // by_key so the menu lights its first item and takes the focus.
  connect(board_->actionBar(), &ActionBar::menuKey, this, [this] {
    if (pop_) {
      CloseGameMenu();
      KeysBack();
    } else {
      OpenGameMenu(true);
    }
  });

  // Starts at the size kept in Game, raised to at least the minimum; the resize event that follows
  // lays the window out.
  resize(qMax(g_.WindowWidth, kMinClientWidth), qMax(g_.WindowHeight, kMinClientHeight));
}

MainWindow::~MainWindow() {
  // Closing the card here also resets the Game's hover fields.
  CloseGameMenu();
  CloseHoverCard();
}

bool MainWindow::OnTitleScreen() const {
  // The single test of which screen shows; nothing else records it.
  return backdrop_->isHidden();
}

void MainWindow::ShowGameScreen() {
  CloseHoverCard();
  continue_->hide();
  // Out of the Tab order under the game.
  for (PictureButton* b : title_) b->hide();
  backdrop_->show();
  backdrop_->raise();
  // LayOut must come after backdrop_->show(), because it lays the board out only when the title
  // screen is not showing.
  LayOut();
  side_->StartGame();
  board_->bankruptButton()->hide();
  board_->debtPrompt()->Follow(false);
  board_->actionBar()->HideAssetButtons();
}

void MainWindow::ShowTitleScreen() {
  CloseGameMenu();
  CloseHoverCard();
  backdrop_->hide();
  board_->bankruptButton()->hide();
  // Restores CONTINUE from the stored flag, which SetContinueOffered may have changed during the
  // game.
  continue_->setVisible(continue_offered_);
  board_->debtPrompt()->Follow(false);
  for (PictureButton* b : title_) b->show();
  // Puts the focus on the first button so the arrow and Enter keys in keyPressEvent start from a
  // known place.
  title_[0]->setFocus(Qt::OtherFocusReason);
  update();
}

void MainWindow::SetContinueOffered(bool offered) {
  continue_offered_ = offered;
  // Needs both the offer and the title screen; on the game screen only the flag is stored, for
  // ShowTitleScreen to use.
  continue_->setVisible(offered && OnTitleScreen());
}

void MainWindow::LayOut() {
  const int w = width();
  const int h = height();
  // Everything is laid out for 1024 x 768 in layout pixels and drawn larger
  // on a larger window; the board fills what the panels leave, as before.
  const double scale = LayoutScaleFor(size());
  // The pictures below are fetched again only when the scale differs from the previous one, and
  // only after SetLayoutScale has stored the new scale.
  const bool rescaled = scale != LayoutScale();
  SetLayoutScale(scale);
  const int lw = static_cast<int>(w / scale), lh = static_cast<int>(h / scale);
  // 872 is four 218-wide buttons, and the rest of the logical width is split into seven gaps: two
  // before the first button, one between each pair, and two after the last. For lw = 1024 the gap
  // is NearestEven(152 / 7 ≈ 21.7); if that gives 22, the buttons start at 44, 284, 524 and 764.
  const int gap = NearestEven((lw - 872) / 7.0);
  const int top = NearestEven(lh / 2.0 + 35);
  for (int i = 0; i < 4; ++i) {
    if (rescaled) {
      title_[i]->SetPicture(Picture(QStringLiteral("appdata/%1.png").arg(kTitlePictures[i])));
      title_[i]->SetHoverPicture(
          Picture(QStringLiteral("appdata/%1_hi.png").arg(kTitlePictures[i])));
    }
    title_[i]->resize(Sc(QSize(218, 53)));
    title_[i]->move(Sc((i + 2) * gap + 218 * i), Sc(top));
  }
  // Below the row, in the middle, clear of the cover's lettering above it.
  if (rescaled) {
    continue_->SetPicture(Picture(QStringLiteral("appdata/title_continue.png")));
    continue_->SetHoverPicture(Picture(QStringLiteral("appdata/title_continue_hi.png")));
  }
  continue_->resize(Sc(QSize(218, 53)));
  // Centred in real pixels and placed 22 layout pixels below the bottom of the 53-high row.
  continue_->move((w - continue_->width()) / 2, Sc(top + 53 + 22));
  version_->setFont(Arial(12 * scale, true));
  version_->adjustSize();
  // Its width is measured after the font change, so the label's right edge stays 60 layout pixels
  // from the window's edge.
  version_->move(w - version_->width() - Sc(60), Sc(30));
  backdrop_->setGeometry(0, 0, w, h);
  // While the title shows the board is not laid out; ShowGameScreen calls LayOut once the backdrop
  // is visible.
  if (!OnTitleScreen()) board_->LayOut(w, h);
  // The panels' edge where the layout puts it, so that board and panels
  // meet without overlapping whatever the rounding.
  const int side_left = Sc(lw - kPanelWidth);
  // The panel runs from side_left to the real right edge, so its width absorbs whatever rounding
  // is left over.
  side_->setGeometry(side_left, 0, w - side_left, h);
  side_->LayOut(h);
  // Open windows grow or shrink with the rest.
  if (rescaled)
    for (QWidget* win : OwnedWindows()) ApplyLayoutScale(win);
}

void MainWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // firstPainted is emitted once, from a zero-delay timer, so it fires after this first paint has
  // returned to the event loop.
  if (!painted_) {
    painted_ = true;
    QTimer::singleShot(0, this, &MainWindow::firstPainted);
  }
  // From the file each time, only the rows asked for: kept, the picture would
  // hold megabytes for as long as the title shows.
  if (DrawCoverPicture(p, PictureRoot() + QStringLiteral("appdata/cover.jpg"), rect(), e->rect()))
    return;
  // Used only when DrawCoverPicture reports that it drew nothing.
  QLinearGradient shade(0, 0, 0, height());
  shade.setColorAt(0, QColor(27, 42, 71));
  shade.setColorAt(1, kBackdrop);
  p.fillRect(rect(), shade);
  p.setPen(QColor(255, 201, 60));
  p.setFont(Arial(40, true));
  p.drawText(QRect(0, height() / 8, width(), height() / 4), Qt::AlignCenter,
             QStringLiteral("Quorbis of New York"));
  p.setPen(QColor(255, 246, 224));
  p.setFont(Arial(14.25, true));
  p.drawText(QRect(0, height() / 8 + height() / 4, width(), 40), Qt::AlignCenter,
             QStringLiteral("Plutora Games"));
}

// Windows created with this window as their parent are still top-level widgets, so they are found
// by scanning the top-level list for this window as parent.
std::vector<QWidget*> MainWindow::OwnedWindows() const {
  std::vector<QWidget*> owned;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && w->parentWidget() == this) owned.push_back(w);
  return owned;
}

void MainWindow::resizeEvent(QResizeEvent* e) {
  LayOut();
  const QSize before = e->oldSize();
  // The first resize has no valid old size, and a hidden window has nothing to carry along, so
  // only the layout is done.
  if (!before.isValid() || before.isEmpty() || !isVisible()) return;
  // Each window keeps its centre at the same fraction of the main window,
  // and stays wholly over it where it fits.
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const QRect area(origin, size());
  for (QWidget* w : OwnedWindows()) {
    const QPoint centre = w->geometry().center() - origin;
    // The centre is scaled by the change in size: going from 800x600 to 1000x600 moves a centre at
    // (400, 300) to (500, 300).
    const QPoint moved(centre.x() * width() / before.width(),
                       centre.y() * height() / before.height());
    QRect r = w->geometry();
    r.moveCenter(origin + moved);
    if (r.width() <= area.width())
      r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    if (r.height() <= area.height())
      r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    w->move(r.topLeft());
  }
}

void MainWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (!isVisible() || e->oldPos() == e->pos()) return;
  const QPoint delta = e->pos() - e->oldPos();
  // Each owned window shifts by the same delta, which keeps its offset from the main window.
  for (QWidget* w : OwnedWindows()) w->move(w->pos() + delta);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Closes without asking once closing has been confirmed or while no game runs.
  if (closing_confirmed_ || !g_.GameRunning()) {
    CloseGameMenu();
    CloseHoverCard();
    e->accept();
    return;
  }
  if (!AskYesNo(this, QStringLiteral("Plutora Games"), QStringLiteral("Are you sure to quit game?"),
                QMessageBox::Warning)) {
    e->ignore();
    return;
  }
  // Set before leaveRequested is emitted, so any later close call passes straight through without
  // a second question.
  closing_confirmed_ = true;
  CloseGameMenu();
  CloseHoverCard();
  emit leaveRequested();
  e->accept();
}

void MainWindow::CloseWithoutAsking() {
  // Takes the confirmed path of closeEvent, which closes without asking and does not emit
  // leaveRequested.
  closing_confirmed_ = true;
  close();
}

void MainWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
}

void MainWindow::mousePressEvent(QMouseEvent*) {
  // A click anywhere on the window itself dismisses the game menu.
  CloseGameMenu();
}

void MainWindow::KeysBack() {
  if (onKeysBack) onKeysBack();
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is dropped so that keypad Enter counts as an unmodified Enter.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (OnTitleScreen()) {
    // The title buttons in a row: arrows walk them, a caption's letter
    // presses its button, Enter the one lit by the focus.
    std::vector<PictureButton*> shown;
    for (PictureButton* b : title_)
      if (b->isVisible() && b->isEnabled()) shown.push_back(b);
    if (shown.empty()) return QWidget::keyPressEvent(e);
    const auto at = std::find(shown.begin(), shown.end(), focusWidget());
    const int n = static_cast<int>(shown.size());
    // i is -1 when the focus is on none of the shown buttons; then Left goes to the last button,
    // Right to the first, and Enter clicks the first. With n = 4, Left from 0 wraps to 3 and Right
    // from 3 wraps to 0.
    const int i = at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        shown[static_cast<size_t>(i <= 0 ? n - 1 : i - 1)]->setFocus(Qt::TabFocusReason);
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
        shown[static_cast<size_t>(i < 0 || i >= n - 1 ? 0 : i + 1)]->setFocus(Qt::TabFocusReason);
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        shown[static_cast<size_t>(i < 0 ? 0 : i)]->click();
        return;
      default:
        break;
    }
    // Letters count only with no modifiers other than Alt or Shift and a single typed character;
    // the upper-cased character is compared with each caption's mnemonic.
    if ((mods & ~(Qt::AltModifier | Qt::ShiftModifier)) == Qt::NoModifier &&
        e->text().size() == 1) {
      for (PictureButton* b : shown) {
        if (MnemonicOf(b->text()) == e->text()[0].toUpper()) {
          b->setFocus(Qt::ShortcutFocusReason);
          b->click();
          return;
        }
      }
    }
    return QWidget::keyPressEvent(e);
  }
  // On the game screen an unmodified Enter, Return or Space goes to onThrowKey; every other key
  // gets the default handling.
  if (mods == Qt::NoModifier &&
      (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
    if (onThrowKey) onThrowKey();
    return;
  }
  QWidget::keyPressEvent(e);
}

void MainWindow::OnBoardPressed(int square) {
  CloseGameMenu();
  // Pressing the square whose card already shows does nothing; a negative square closes the card.
  if (square == g_.HoverSquare) return;
  if (square < 0) {
    CloseHoverCard();
    return;
  }
  ShowHoverCard(square);
}

void MainWindow::ShowHoverCard(int square) {
  // The square is stored in Game before the card is built or refreshed; a negative one goes
  // through CloseHoverCard instead.
  g_.HoverSquare = square;
  if (square < 0) {
    CloseHoverCard();
    return;
  }
  // One card is created and reused while it is open, and RefreshInfo runs on every call so the
  // card follows the new square.
  if (!hover_) {
    hover_ = new HoverCard(g_, this);
    connect(hover_, &HoverCard::clickedAway, this, &MainWindow::CloseHoverCard);
  }
  hover_->RefreshInfo();
  hover_->show();
  RaiseWindow(hover_);
}

void MainWindow::CloseHoverCard() {
  g_.HoverSquare = -1;
  g_.HoverCardOpen = false;
  if (hover_) {
    hover_->close();
    // deleteLater rather than delete, because this slot also runs from the card's own clickedAway
    // signal.
    hover_->deleteLater();
    hover_ = nullptr;
  }
}

void MainWindow::OpenGameMenu(bool by_key) {
  // Does nothing while a menu is already open.
  if (pop_) return;
  pop_ = new PopMenu(g_, this);
  const BoardGeometry& geo = board_->renderer().geometry();
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  // The board's layout places a menu of 235 pixels; a taller one grows
  // upwards, so that its foot stays just above the action bar.
  pop_->move(origin.x() + Sc(geo.PopMenuLeft / 15.0),
             origin.y() + Sc(geo.PopMenuTop / 15.0) - (pop_->height() - Sc(235)));
  connect(pop_, &PopMenu::chosen, this, [this](int item) {
    // GameHasFocus is read before CloseGameMenu, which closes the menu; the result decides whether
    // the keys are handed back afterwards. Items 0 and 5 emit quitRequested only after a yes, with
    // false for QUIT and true for EXIT.
    const bool ours = GameHasFocus();
    CloseGameMenu();
    switch (item) {
      case 0:
        if (ConfirmQuit()) emit quitRequested(false);
        break;
      case 1:
        if (onOptions) onOptions();
        break;
      case 2:
        OpenHelp();
        break;
      case 3:
        OpenCredits();
        break;
      case 4:
        ShowAbout();
        break;
      case 5:
        if (ConfirmExit()) emit quitRequested(true);
        break;
      case 6:
        if (onSaveGame) onSaveGame();
        break;
      case 7:
        if (onLoadGame) onLoadGame();
        break;
      case 8:
        if (onStats) onStats();
        break;
      default:
        break;
    }
    // Queued, so KeysBack runs after this handler and the menu's closing have finished, including
    // any modal dialog an item ran.
    if (ours && onKeysBack) QTimer::singleShot(0, this, [this] { KeysBack(); });
  });
  pop_->show();
  if (by_key) {
    pop_->SetItem(0);
    TakeFocus(pop_);
  }
}

void MainWindow::CloseGameMenu() {
  if (!pop_) return;
  PopMenu* menu = pop_;
  // pop_ is cleared before close(), so anything that checks or closes the menu while it is closing
  // finds no menu.
  pop_ = nullptr;
  menu->close();
  menu->deleteLater();
}

bool MainWindow::ConfirmQuit() {
  return AskYesNo(this, QStringLiteral("Quit Game"),
                  QStringLiteral("Are you sure to quit the game?"), QMessageBox::Information);
}

bool MainWindow::ConfirmExit() {
  return AskYesNo(this, QStringLiteral("Exit Game"),
                  QStringLiteral("Are you sure to exit the game?"), QMessageBox::Information);
}

void MainWindow::OpenHelp() {
  // The dialog lives on the stack; RunModal returns once it is closed, and the dialog is destroyed
  // at the end of the method.
  HelpWindow help(g_, this);
  RunModal(&help);
}

void MainWindow::OpenCredits() {
  CreditsWindow credits(g_, this);
  RunModal(&credits);
}

void MainWindow::ShowAbout() {
  Inform(
      this, QStringLiteral("About"),
      QStringLiteral("Plutora Games - Quorbis of New York\n\nClassic Board Games Ver: %1.%2.%3\n\n"
                     "Free software: every picture, sound and tune is the game's own.")
          .arg(build::kVersionMajor)
          .arg(build::kVersionMinor)
          .arg(build::kVersionPatch));
}

}  // namespace quorbis::ui
