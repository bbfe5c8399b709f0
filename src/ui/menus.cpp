/*
 * Runs every message box and modal game window through shared helpers, and builds the pop-up game
 * menu, the help window and the credits window. RunBox, both RunModal overloads and the message
 * boxes all run inside a NestedWait, and are shown without taking the keyboard when the game lacks
 * focus. RunModal for a SkinnedWindow keeps a stack of the windows whose loops are running,
 * innermost last, which InnermostModalWindow reads. Links go through a replaceable opener before
 * falling back to the desktop handler. The three window classes set the game's open flags in their
 * constructors and clear them in their destructors, so each flag follows a window's lifetime.
 */
#include "ui/menus.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "ui/build_info.h"
#include "ui/how_to_play.h"
#include "ui/look.h"
#include "ui/pump.h"

namespace quorbis::ui {
namespace {

// A function-local static, so the opener exists on first use. While it is empty, OpenUrl falls
// back to the desktop handler.
std::function<void(const QUrl&)>& Opener() {
  static std::function<void(const QUrl&)> opener;
  return opener;
}

// The path shared by AskYesNo, Inform and Warn. It returns the button exec reports.
int RunBox(QMessageBox& box) {
  NestedWait nested;
  // While the person works in another program the box waits behind it.
  if (!GameHasFocus()) box.setAttribute(Qt::WA_ShowWithoutActivating);
  // As large as the game's own windows on a large main window.
  if (LayoutScale() > 1.0) {
    // Qt reports a pixel size of -1 for a font set in points, so each kind of font is scaled its
    // own way. At a scale of 1.5, a 10 pt font becomes 15 pt.
    QFont font = box.font();
    if (font.pixelSize() > 0)
      font.setPixelSize(Sc(font.pixelSize()));
    else
      font.setPointSizeF(font.pointSizeF() * LayoutScale());
    box.setFont(font);
  }
  return box.exec();
}

}  // namespace

bool AskYesNo(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon) {
  // Any result other than Yes, however the box ends, counts as false.
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return RunBox(box) == QMessageBox::Yes;
}

void Inform(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  RunBox(box);
}

void Warn(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  RunBox(box);
}

namespace {
// A stack of the game windows whose RunModal loops are running, innermost last. QPointer entries
// become null if their window is deleted while its loop runs.
std::vector<QPointer<SkinnedWindow>>& ModalWindows() {
  static std::vector<QPointer<SkinnedWindow>> windows;
  return windows;
}
}  // namespace

SkinnedWindow* InnermostModalWindow() {
  // This is null both when the stack is empty and when the top window has already been destroyed.
  return ModalWindows().empty() ? nullptr : ModalWindows().back().data();
}

void RunModal(SkinnedWindow* w) {
  NestedWait nested;
  // The entry is pushed before the loop and popped by Popped's destructor, so the stack stays
  // balanced however the function leaves.
  ModalWindows().emplace_back(w);
  struct Popped {
    ~Popped() { ModalWindows().pop_back(); }
  } popped;
  QEventLoop loop;
  // The loop ends only through the window's closed signal.
  QObject::connect(w, &SkinnedWindow::closed, &loop, &QEventLoop::quit);
  ShowModalWithoutWaiting(w);
  // If showing left the window hidden, nothing would ever quit the loop, so the loop is skipped.
  if (w->isVisible()) loop.exec();
}

void ShowModalWithoutWaiting(SkinnedWindow* w) {
  // Focus is read before the window is shown, because showing it could change which window is
  // active.
  const bool ours = GameHasFocus();
  if (!ours) w->setAttribute(Qt::WA_ShowWithoutActivating);
  // A window shown without the keyboard (a computer player's, or any while
  // the person works elsewhere) is not made modal either: window managers
  // hand the focus to a modal window whatever it asks.
  w->setWindowModality(w->testAttribute(Qt::WA_ShowWithoutActivating) ? Qt::NonModal
                                                                      : Qt::ApplicationModal);
  w->show();
  RaiseWindow(w);
  if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) TakeFocus(w, ours);
}

// A QDialog runs its own loop in exec and is not pushed on the window stack, so
// InnermostModalWindow never returns it.
int RunModal(QDialog* d) {
  NestedWait nested;
  if (!GameHasFocus()) d->setAttribute(Qt::WA_ShowWithoutActivating);
  return d->exec();
}

void SetUrlOpener(std::function<void(const QUrl&)> opener) {
  Opener() = std::move(opener);
}

void OpenUrl(const QUrl& url) {
  // A set opener replaces the desktop call entirely.
  if (Opener()) {
    Opener()(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

// --- PopMenu ---------------------------------------------------------------

PopMenu::PopMenu(Game& g, QWidget* owner)
    : SkinnedWindow(owner, {165, 20 + kRowHeight * kItemCount - 1}, 0), g_(g) {
  setObjectName(QStringLiteral("popmenu"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The menu opens without taking the activation. Its flags are set here and cleared in the
  // destructor, so the game stays Paused exactly as long as the menu exists.
  setAttribute(Qt::WA_ShowWithoutActivating);
  SetBackground(Picture(QStringLiteral("appdata/popmenu.jpg")), kDialogColor);
  SetUserClosable(true);
  g_.PopMenuOpen = true;
  g_.Paused = true;
  // A filter on the application sees mouse presses in every widget. It is removed in the
  // destructor so that it is not left pointing at a deleted menu.
  qApp->installEventFilter(this);
}

PopMenu::~PopMenu() {
  qApp->removeEventFilter(this);
  g_.Paused = false;
  g_.PopMenuOpen = false;
}

QString PopMenu::Caption(int item) {
  static const char* const kItems[kItemCount] = {"QUIT", "OPTIONS", "HELP", "CREDITS", "ABOUT",
                                                 "EXIT", "SAVE",    "LOAD", "STATS"};
  // An index outside 0..kItemCount-1 gives an empty caption.
  return item >= 0 && item < kItemCount ? QString::fromLatin1(kItems[item]) : QString();
}

int PopMenu::ItemAt(QPoint p) {
  // Each row runs from just below one line to the next (11..46, 47..82 ...).
  if (!(p.x() > 10 && p.x() < 155 && p.y() > 10 && p.y() < 9 + kRowHeight * kItemCount)) return -1;
  // For example, y = 50 gives (50 - 11) / 36 = 1 (OPTIONS), and y = 11 gives 0 (QUIT). The bounds
  // check keeps y below 9 + 36 * 9 = 333, so the result stays in 0..8.
  return (p.y() - 11) / kRowHeight;
}

void PopMenu::SetItem(int item) {
  // The menu repaints only when the item actually changes.
  if (item == item_) return;
  item_ = item;
  update();
}

void PopMenu::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  ScalePainter(p, this);
  p.setFont(Arial(18, true));
  const bool pictured = !Picture(QStringLiteral("appdata/popmenu.jpg")).isNull();
  for (int k = 0; k < kItemCount; ++k) {
    // Captions are black on the menu picture and light on the plain fallback colour.
    p.setPen(pictured ? Qt::black : QColor(255, 246, 224));
    p.drawText(QRect(12, 12 + 36 * k, 141, 31), Qt::AlignCenter, Caption(k));
  }
  if (item_ < 0) return;
  // The highlight covers the whole row. Its caption is then drawn again on top, shifted 2 px.
  const QRect hi(10, 10 + 36 * item_, 145, 35);
  const QPixmap pic = Picture(QStringLiteral("appdata/popmenu_hi.png"));
  if (!pic.isNull()) {
    p.drawPixmap(hi, pic);
  } else {
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 128, 0));
    p.setPen(QPen(QColor(255, 201, 60), 1.5));
    p.drawRoundedRect(QRectF(hi).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  }
  p.setPen(Qt::black);
  p.drawText(QRect(hi.x() + 2, hi.y() + 2, 141, 31), Qt::AlignCenter, Caption(item_));
}

void PopMenu::mouseMoveEvent(QMouseEvent* e) {
  SetItem(ItemAt(Unscaled(e->position())));
}

void PopMenu::mousePressEvent(QMouseEvent* e) {
  const QPoint p = Unscaled(e->position());
  SetItem(ItemAt(p));
  if (item_ < 0) return;
  const QRect label(12, 12 + 36 * item_, 141, 31);
  // A press selects its row, but only a press inside the caption's rectangle emits chosen. A press
  // on the row's border just highlights it.
  if (label.contains(p)) emit chosen(item_);
}

void PopMenu::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
      // With nothing selected (-1), Up goes to the last item and Down goes to the first. Both keys
      // wrap around at the ends.
      SetItem(item_ <= 0 ? kItemCount - 1 : item_ - 1);
      break;
    case Qt::Key_Down:
      SetItem(item_ >= kItemCount - 1 ? 0 : item_ + 1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (item_ >= 0) emit chosen(item_);
      break;
    default:
      // An item's first letter chooses it.
      if (e->text().size() == 1 && e->text()[0].isLetter()) {
        for (int k = 0; k < kItemCount; ++k) {
          // The first match in caption order wins. S picks SAVE (6), never STATS (8). A letter
          // that matches nothing falls through to QWidget.
          if (Caption(k).startsWith(e->text()[0].toUpper())) {
            SetItem(k);
            emit chosen(k);
            return;
          }
        }
      }
      QWidget::keyPressEvent(e);
  }
}

bool PopMenu::eventFilter(QObject* watched, QEvent* e) {
  // A click anywhere else in the game closes the menu; the menu button of
  // the action bar closes it itself.
  if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != this && w->objectName() != QStringLiteral("bar0")) emit chosen(-1);
  }
  // Returning false lets the press go on to the widget that was clicked.
  return false;
}

// --- HelpWindow ------------------------------------------------------------

HelpWindow::HelpWindow(Game& g, QWidget* owner) : QDialog(owner), g_(g) {
  // HelpDialogOpen stays true for the window's lifetime and is cleared in the destructor.
  g_.HelpDialogOpen = true;
  setWindowTitle(QStringLiteral("Help"));
  setObjectName(QStringLiteral("help"));
  setFixedSize(414, 292);
  setFont(Arial(12));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kHelpColor);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("helpText"));
  text->setGeometry(20, 20, 389, 135);
  text->setText(QStringLiteral(
      "Shortcut Key:\r\n\r\n    Esc Key - Boss Key, Hide/show the game quickly.\r\n\r\n"
      "    F7 Key - Set game mute/unmute.\r\n\r\n"
      "    Every other key: How to play."));
  auto* more = new QLabel(QStringLiteral("More Questions :"), this);
  more->setGeometry(20, 162, 389, 22);
  const QString links[2] = {QString::fromLatin1(build::kHomeUrl),
                            QString::fromLatin1(build::kIssuesUrl)};
  for (int i = 0; i < 2; ++i) {
    auto* link = new QPushButton(links[i], this);
    link->setObjectName(QStringLiteral("contact%1").arg(i));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(255,128,0); text-decoration: underline;"
                       " border: none; text-align: left; font-size: %1px; }")
            .arg(static_cast<int>(12 * LayoutScale() + 1e-6)));
    link->setGeometry(20, 188 + 26 * i, 389, 22);
    const QUrl url(links[i]);
    // The links go through OpenUrl, so an opener set with SetUrlOpener receives them too.
    connect(link, &QPushButton::clicked, this, [url] { OpenUrl(url); });
  }
  auto* rules = new QPushButton(QStringLiteral("&How to play"), this);
  rules->setObjectName(QStringLiteral("howToPlay"));
  rules->setGeometry(20, 250, 140, 30);
  connect(rules, &QPushButton::clicked, this, [this] {
    // The How to play page runs as a nested modal window over the help window.
    HowToPlayWindow page(this);
    RunModal(&page);
  });
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setGeometry(300, 250, 96, 30);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ApplyLayoutScale(this);
}

HelpWindow::~HelpWindow() {
  g_.HelpDialogOpen = false;
}

// --- CreditsWindow ---------------------------------------------------------

CreditsWindow::CreditsWindow(Game& g, QWidget* owner)
    : SkinnedWindow(owner, {640, 481}, 9),
      g_(g),
      picture_(Picture(QStringLiteral("appdata/credits.jpg"))) {
  setObjectName(QStringLiteral("credits"));
  // The credits window sets and clears AboutDialogOpen.
  g_.AboutDialogOpen = true;
  SetUserClosable(true);
  SetBackground(picture_, kDialogColor);
  auto* close_label = new LabelButton(QStringLiteral("&OK"), this);
  close_label->setObjectName(QStringLiteral("ok"));
  close_label->setGeometry(516, 440, 103, 27);
  connect(close_label, &QAbstractButton::clicked, this, &QWidget::close);
  if (owner) {
    // The window is centred over its owner in global coordinates, using the owner's position on
    // screen.
    const QRect o(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    move(o.center() - rect().center());
  }
}

CreditsWindow::~CreditsWindow() {
  g_.AboutDialogOpen = false;
}

void CreditsWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  // The base class has already painted the picture, so text is drawn only when the picture failed
  // to load.
  if (!picture_.isNull()) return;
  // Without its picture the window writes the credits itself.
  QPainter p(this);
  const QRect area = ScalePainter(p, this);
  p.setPen(QColor(255, 201, 60));
  p.setFont(Arial(18, true));
  p.drawText(QRect(0, 24, area.width(), 36), Qt::AlignCenter,
             QStringLiteral("Quorbis of New York"));
  p.setPen(Qt::white);
  p.setFont(Arial(10.5));
  p.drawText(QRect(40, 80, area.width() - 80, 340), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Made by the Quorbis of New York team.\n\n"
                            "Pictures, sounds and music are made by the game's own generators.\n\n"
                            "Built with:\n"
                            "  Qt 6 (LGPL 3)\n"
                            "  SDL2 (zlib licence), libmpg123 (LGPL 2.1)\n"
                            "  Liberation Sans fonts (SIL Open Font Licence 1.1)\n"
                            "  DejaVu Sans fonts (free licence, Bitstream Vera derived)\n"
                            "  Noto Color Emoji (SIL Open Font Licence 1.1)"));
}

}  // namespace quorbis::ui
