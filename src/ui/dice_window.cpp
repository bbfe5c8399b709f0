/*
 * Shows the dice window: one picture button whose mode is fixed at construction from the game's
 * DiceMode, either throw or end of turn. A scaled 300 ms timer alternates the button between its
 * plain and lit pictures. A click from the mouse, Enter, Space or Throw disables the button, fades
 * the window and sends the Throw command from the event loop. If the window is still visible
 * afterwards, Restore makes it usable again. The name and portrait are taken once and painted over
 * the skin.
 */
#include "ui/dice_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>

#include "engine/turn.h"
#include "ui/look.h"
#include "ui/pump.h"
#include "ui/send_command.h"

namespace quorbis::ui {
namespace {

// Mode 1 picks the "finish" pictures and any other mode "roll"; lit adds "_lit", so mode 0 lit
// reads appdata/dice_roll_lit.png.
QPixmap DicePicture(int mode, bool lit) {
  return Picture(QStringLiteral("appdata/dice_%1%2.png")
                     .arg(mode == 1 ? QStringLiteral("finish") : QStringLiteral("roll"),
                          lit ? QStringLiteral("_lit") : QString()));
}

}  // namespace

DiceWindow::DiceWindow(Game& g, QWidget* owner)
    : SkinnedWindow(owner, {242, 98}, 15),
      g_(g),
      mode_(g.DiceMode == DiceWindowMode::EndTurn ? 1 : 0),
      name_(QString::fromStdString(g.Players[g.CurPlayer].Name.Trimmed())),
      icon_(g.Players[g.CurPlayer].Icon) {
  setObjectName(QStringLiteral("dice"));
  setFocusPolicy(Qt::StrongFocus);
  SetBackground(Picture(QStringLiteral("appdata/dice_dialog.jpg")), QColor(10, 10, 10));
  button_ = new PictureButton(
      DicePicture(mode_, false),
      mode_ == 1 ? QStringLiteral("&FINISH TURN") : QStringLiteral("&ROLL DICE"), this);
  button_->setObjectName(QStringLiteral("diceButton"));
  button_->setGeometry(81, 29, 152, 61);
  button_->SetPlateColor(mode_ == 1 ? QColor(150, 60, 0) : QColor(20, 110, 40));
  button_->setToolTip(mode_ == 1 ? QStringLiteral("Enter, Space or F: finish the turn")
                                 : QStringLiteral("Enter, Space or R: roll the dice"));
  SetDefaultButton(button_);
  connect(button_, &QAbstractButton::clicked, this, &DiceWindow::Click);
  // qMax keeps the interval at 1 ms or more even when Scaled returns 0.
  blink_timer_.setInterval(qMax(1, Scaled(300)));
  connect(&blink_timer_, &QTimer::timeout, this, &DiceWindow::Blink);
  blink_timer_.start();
  Place();
}

void DiceWindow::Place() {
  QWidget* owner = parentWidget();
  if (!owner) return;
  const QWidget* main = owner->window();
  const QPoint origin = main->mapToGlobal(QPoint(0, 0));
  // Centred across the main window's width less Sc(270), with its top at 55 % of the main window's
  // height, in screen coordinates taken from the main window's origin.
  move(origin.x() + ((main->width() - Sc(270)) - width()) / 2,
       origin.y() + static_cast<int>(main->height() * 0.55));
}

void DiceWindow::Blink() {
  const QPixmap lit = DicePicture(mode_, true);
  // Phase 1 shows the lit picture. When that file is missing, the plain picture stays and
  // SetLit(true) marks the lit phase instead.
  if (blink_ == 1) {
    if (!lit.isNull()) button_->SetPicture(lit);
    button_->SetLit(lit.isNull());
  } else {
    button_->SetPicture(DicePicture(mode_, false));
    button_->SetLit(false);
  }
  // blink_ runs 0, 1, 0, 1: one lit tick after each plain one.
  blink_ = blink_ + 1 > 1 ? 0 : blink_ + 1;
}

void DiceWindow::Click() {
  // Further clicks are ignored until Restore clears clicked_.
  if (clicked_) return;
  clicked_ = true;
  button_->setEnabled(false);
  blink_timer_.stop();
  button_->SetLit(false);
  FadeOutForm(this);
  Game& g = g_;
  // The QPointer turns null if the window is deleted while the command runs, so the deferred call
  // checks it before touching the window.
  QPointer<DiceWindow> self(this);
  // The engine closes this window and carries the turn on from the event
  // loop, with nothing of this handler left on the stack. A click it
  // refuses (the turn cannot end while a debt is open) leaves the window
  // usable again.
  QTimer::singleShot(0, parentWidget(), [&g, self] {
    SendCommand(g, CommandKind::Throw);
    if (self && self->isVisible()) self->Restore();
  });
}

void DiceWindow::Restore() {
  clicked_ = false;
  // Full opacity again, undoing the fade of the click.
  SetWindowOpacity(this, 255, QColor(), 0);
  button_->setEnabled(true);
  blink_timer_.start();
  // Still the person's next step: the keys come back to it.
  TakeFocus(this);
}

void DiceWindow::Throw() {
  // A disabled button means a click is already under way, so the keyboard's throw is dropped.
  if (button_->isEnabled()) Click();
}

void DiceWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  ScalePainter(p, this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // After ScalePainter the rectangles are in the 242 x 98 layout, so they scale with the window.
  p.drawPixmap(QRect(16, 35, 54, 49), Portrait(icon_));
  p.setFont(Arial(12, true));
  p.setPen(Qt::white);
  p.drawText(QRect(14, 8, 213, 19), Qt::AlignCenter, name_);
}

void DiceWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    // Enter and Space act only while the button is enabled; every other key goes to the skin.
    if (button_->isEnabled()) Click();
    return;
  }
  SkinnedWindow::keyPressEvent(e);
}

void DiceWindow::showEvent(QShowEvent* e) {
  SkinnedWindow::showEvent(e);
  Place();
  // Focus is taken only when the window may be activated on showing.
  if (!testAttribute(Qt::WA_ShowWithoutActivating)) TakeFocus(this);
  // Without a real screen the window stays at full opacity and skips the fade.
  if (!HasRealScreen()) return;
  // A soft fade-in that does not hold up the turn.
  setWindowOpacity(0.12);
  // The animation belongs to the window and deletes itself when it stops.
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setDuration(qMax(1, Scaled(240)));
  fade->setStartValue(0.12);
  fade->setEndValue(1.0);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace quorbis::ui
