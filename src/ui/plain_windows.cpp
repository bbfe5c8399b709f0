/*
 * Builds the card, jail, bank and casino windows, each a RefreshingWindow that pulls a view from
 * the game's rules (CardWindowFor, JailWindowFor, BankPageFor, CasinoWindowFor), keeps what it
 * needs and paints it in the design coordinates that ScalePainter sets up. Buttons turn clicks
 * into SendCommand calls. A command that may close its window goes through Later, which defers it
 * to the event loop and refreshes afterwards only if the window is still open. The card window
 * also polls its view every 100 ms, and the casino window repaints on its flash timer, so both
 * follow game changes made outside their own commands.
 */
#include "ui/plain_windows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include "cards/cards.h"
#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "engine/card_turn.h"
#include "engine/turn.h"
#include "ui/look.h"
#include "ui/pump.h"
#include "ui/send_command.h"

namespace quorbis::ui {
namespace {

// Builds the string from the view's pointer and length, so no terminating null is needed; the size
// is narrowed to int for the Qt call.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Runs a window's operation from the event loop (the operation may close the
// window), then lets the window read its view again if it is still open.
template <typename Window, typename Op>
void Later(Window* w, Op op) {
  // The guarded pointer becomes null if the operation destroys the window, so the refresh below
  // never touches a deleted widget.
  QPointer<Window> self(w);
  // The timer's context is the parent, not the window, so the queued operation still runs if the
  // window is gone by then; the zero delay runs it once the current click handler has returned.
  QTimer::singleShot(0, w->parentWidget(), [self, op] {
    op();
    if (self && self->isVisible()) self->Refresh();
  });
}

void WriteCentred(QPainter& p, const QRect& r, const QString& text, double points, bool bold,
                  QColor color) {
  // The same flags go to FittingFont and to drawText, so the font is chosen for exactly the
  // wrapped layout that is then drawn.
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  p.setFont(FittingFont(Arial(points, bold), r, flags, text));
  p.setPen(color);
  p.drawText(r, flags, text);
}

}  // namespace

// --- CardWindow ------------------------------------------------------------

CardWindow::CardWindow(Game& g, QWidget* owner) : RefreshingWindow(owner, {396, 356}, 12), g_(g) {
  setObjectName(QStringLiteral("card"));
  ok_ = new LabelButton(QStringLiteral("&OK"), this, 14.25);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setGeometry(140, 304, 117, 36);
  connect(ok_, &QAbstractButton::clicked, this, [this] {
    // Disabling OK at once keeps a second click from sending CardOk again before the deferred
    // command runs; the next Refresh sets it from the view again.
    ok_->setEnabled(false);
    // Only the game reference goes into the deferred command, because the window may be destroyed
    // before or by it.
    Game& game = g_;
    Later(this, [&game] { SendCommand(game, CommandKind::CardOk); });
  });
  // Polling keeps the OK button and its wait reason in step with debts and dialogs that change
  // elsewhere in the game.
  poll_.setInterval(100);
  connect(&poll_, &QTimer::timeout, this, &CardWindow::Refresh);
  poll_.start();
  Refresh();
  CentreOverBoard();
}

void CardWindow::Refresh() {
  // Every field of the view is copied into members so that paintEvent can draw without asking the
  // rules again.
  const CardWindowView v = CardWindowFor(g_);
  deck_ = v.deck;
  title_ = Q(v.title);
  text_ = Q(v.text);
  name_ = Q(v.name);
  // Deck 0 is drawn as the Luck card with a green fallback colour; any other deck value as Chance
  // with a brown one.
  SetBackground(Picture(deck_ == 0 ? QStringLiteral("appdata/card_luck.jpg")
                                   : QStringLiteral("appdata/card_chance.jpg")),
                deck_ == 0 ? QColor(20, 110, 60) : QColor(150, 60, 0));
  ok_->setVisible(v.ok_visible);
  ok_->setEnabled(v.ok_enabled);
  // A grey OK says what it waits for.
  QString why;
  // Reasons are only worked out for a person's turn with a visible but disabled OK; otherwise why
  // stays empty. The tests run in a fixed order, so with both a debt and an open dialog the debt
  // is named.
  if (v.ok_visible && !v.ok_enabled && !g_.Players[g_.CurPlayer].IsRobot) {
    if (g_.DebtPending)
      why = QStringLiteral("OK waits: pay your debt first (sell, mortgage or declare bankruptcy)");
    else if (g_.DetailDialogOpen)
      why = QStringLiteral("OK waits: answer the square's card first");
    else if (g_.ManageDialogOpen)
      why = QStringLiteral("OK waits: close the asset window first");
    else if (g_.BankDialogOpen || g_.BetDialogOpen)
      why = QStringLiteral("OK waits: finish at the bank or casino first");
  }
  // The tooltip is only reset when its text changes, since the 100 ms poll would otherwise set it
  // ten times a second.
  if (why != wait_reason_) {
    wait_reason_ = why;
    ok_->setToolTip(why);
  }
  update();
}

void CardWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  // The skin is painted first; area is the rectangle ScalePainter returns, used below for the
  // width of the wait band.
  const QRect area = ScalePainter(p, this);
  // The title on the card's band as the card prints it ("Luck", "Chance"),
  // the text on its paper, the drawer below.
  QFont title_font = Arial(18, true);
  title_font.setItalic(true);
  p.setFont(title_font);
  p.setPen(QColor(255, 201, 60));
  p.drawText(QRect(69, 30, 256, 42), Qt::AlignCenter, title_);
  WriteCentred(p, QRect(160, 110, 198, 170), text_, 12, true, QColor(27, 42, 71));
  WriteCentred(p, QRect(12, 250, 140, 40), name_, 12, true, Qt::white);
  // The band only shows while a reason is set; its alpha of 170 darkens the card under the text so
  // the text stays readable.
  if (!wait_reason_.isEmpty()) {
    const QRect band(20, 282, area.width() - 40, 22);
    p.fillRect(band, QColor(0, 0, 0, 170));
    WriteCentred(p, band, wait_reason_, 8.25, true, QColor(255, 214, 110));
  }
}

// --- JailWindow ------------------------------------------------------------

JailWindow::JailWindow(Game& g, QWidget* owner) : RefreshingWindow(owner, {454, 460}, 12), g_(g) {
  setObjectName(QStringLiteral("jail"));
  SetBackground(Picture(QStringLiteral("appdata/jail.jpg")), QColor(60, 60, 70));
  // Captions, object names, x positions and widths are all indexed by the same i, which is also
  // the jail choice sent with the command.
  const char* const captions[3] = {"&Post Bail $50", "&Stay in Jail", "&Use Card"};
  const char* const names[3] = {"postBail", "stay", "useCard"};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new LabelButton(QString::fromLatin1(captions[i]), this, 12);
    buttons_[i]->setObjectName(QString::fromLatin1(names[i]));
    const int xs[3] = {40, 196, 320};
    const int ws[3] = {156, 124, 96};
    buttons_[i]->setGeometry(xs[i], 400, ws[i], 36);
    connect(buttons_[i], &QAbstractButton::clicked, this, [this, i] {
      // All three buttons go grey together, so no second choice can be sent before the deferred
      // command runs.
      for (LabelButton* b : buttons_) b->setEnabled(false);
      Game& game = g_;
      Later(this, [&game, i] { SendCommand(game, CommandKind::Jail, i); });
    });
  }
  Refresh();
  CentreOverBoard();
}

void JailWindow::Refresh() {
  const JailWindowView v = JailWindowFor(g_);
  name_ = Q(v.name);
  for (int i = 0; i < 3; ++i) {
    buttons_[i]->setVisible(v.buttons[i].visible);
    buttons_[i]->setEnabled(v.buttons[i].enabled);
  }
  update();
}

void JailWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  ScalePainter(p, this);
  WriteCentred(p, QRect(50, 60, 344, 44), name_ + QStringLiteral(" - IN JAIL"), 14.25, true,
               Qt::white);
  // Without the jail picture, bars are drawn instead: six of them, at x 120, 156, 192, 228, 264
  // and 300.
  if (Picture(QStringLiteral("appdata/jail.jpg")).isNull()) {
    p.setPen(QPen(QColor(200, 200, 210), 6));
    for (int x = 120; x <= 334; x += 36) p.drawLine(x, 130, x, 370);
  }
}

// --- BankWindow ------------------------------------------------------------

BankWindow::BankWindow(Game& g, QWidget* owner) : RefreshingWindow(owner, {480, 356}, 12), g_(g) {
  setObjectName(QStringLiteral("bank"));
  SetBackground(Picture(QStringLiteral("appdata/bank.jpg")), QColor(20, 70, 60));
  const char* const names[3] = {"deposit", "withdrawal", "loan"};
  for (int i = 0; i < 3; ++i) {
    // The index i is the business number sent on a click; the three choices stack 46 pixels apart,
    // at y 110, 156 and 202.
    choices_[i] = new LabelButton(Q(BankChoiceCaption(i)), this, 14.25);
    choices_[i]->setObjectName(QString::fromLatin1(names[i]));
    choices_[i]->setGeometry(140, 110 + 46 * i, 200, 34);
    // The window watches the choices' enter and leave events so that the hint line follows the
    // choice under the mouse.
    choices_[i]->installEventFilter(this);
    connect(choices_[i], &QAbstractButton::clicked, this, [this, i] {
      // Choosing a business is sent directly rather than through Later, and Refresh runs right
      // after, so the amount field is already visible when it takes focus.
      SendCommand(g_, CommandKind::BankBusiness, i);
      Refresh();
      // The amount comes next, typed over the suggested one.
      if (amount_->isVisible()) {
        amount_->setFocus(Qt::OtherFocusReason);
        amount_->selectAll();
      }
    });
  }
  amount_ = new QLineEdit(this);
  amount_->setObjectName(QStringLiteral("amount"));
  amount_->setGeometry(230, 214, 140, 26);
  amount_->setText(Q(kBankAmountDefault));
  ok_ = new LabelButton(Q(kBankOkCaption), this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setGeometry(120, 300, 100, 30);
  back_ = new LabelButton(Q(kBankBackCaption), this);
  back_->setObjectName(QStringLiteral("back"));
  back_->setGeometry(260, 300, 100, 30);
  // Cancel overlaps the OK and Back positions, but it is shown only on the front page, where those
  // two are hidden.
  cancel_ = new LabelButton(Q(kBankCancelCaption), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setGeometry(190, 300, 100, 30);
  // Enter in the amount is the page's OK.
  connect(amount_, &QLineEdit::returnPressed, ok_, &QAbstractButton::click);
  connect(ok_, &QAbstractButton::clicked, this, [this] {
    Game& game = g_;
    // The text is copied now, because the line edit may no longer exist when the deferred command
    // runs.
    const std::string text = amount_->text().toStdString();
    Later(this, [&game, text] { SendCommand(game, Command{CommandKind::BankAmount, 0, text}); });
  });
  connect(back_, &QAbstractButton::clicked, this, [this] {
    // Back is sent directly; focus then moves to the default button if Refresh left one set.
    SendCommand(g_, CommandKind::BankBack);
    Refresh();
    if (QAbstractButton* b = DefaultButton()) b->setFocus(Qt::OtherFocusReason);
  });
  connect(cancel_, &QAbstractButton::clicked, this, [this] {
    Game& game = g_;
    Later(this, [&game] { SendCommand(game, CommandKind::BankCancel); });
  });
  Refresh();
  CentreOverBoard();
}

bool BankWindow::eventFilter(QObject* watched, QEvent* e) {
  // Any enter or leave clears the hover, and only entering a choice sets it to that choice's
  // index, so leaving a choice leaves hovered_ at -1.
  if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
    hovered_ = -1;
    for (int i = 0; i < 3; ++i)
      if (watched == choices_[i] && e->type() == QEvent::Enter) hovered_ = i;
    Refresh();
  }
  // Returning false lets the buttons handle their events as usual.
  return false;
}

void BankWindow::Refresh() {
  // A negative BankBusiness means no business is chosen yet: the front page with the three choices
  // and Cancel. Otherwise the amount page with OK, Back and the amount field is shown.
  const bool front = g_.BankBusiness < 0;
  // OK is the default button only on the amount page.
  SetDefaultButton(front ? nullptr : ok_);
  for (int i = 0; i < 3; ++i) {
    choices_[i]->setVisible(front);
    choices_[i]->setEnabled(BankChoiceEnabled(g_, i));
  }
  cancel_->setVisible(front);
  ok_->setVisible(!front);
  back_->setVisible(!front);
  amount_->setVisible(!front);
  // lines_ holds three lines on the front page and six on the amount page; paintEvent picks its
  // layout from the same BankBusiness test, so the two must stay in agreement.
  lines_.clear();
  if (front) {
    lines_ << Q(kBankTitle) << Q(kBankQuestion) << Q(BankHint(hovered_));
  } else {
    const BankPage page = BankPageFor(g_);
    lines_ << Q(page.title) << Q(page.player) << Q(page.cash) << Q(page.balance)
           << Q(page.amount_label) << Q(page.hint);
  }
  update();
}

void BankWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  ScalePainter(p, this);
  // Before the first Refresh has filled the lines there is nothing to draw but the skin.
  if (lines_.isEmpty()) return;
  WriteCentred(p, QRect(20, 20, 440, 40), lines_[0], 20, true, QColor(255, 201, 60));
  if (g_.BankBusiness < 0) {
    WriteCentred(p, QRect(20, 64, 440, 30), lines_[1], 12, true, Qt::white);
    WriteCentred(p, QRect(20, 256, 440, 36), lines_[2], 10.5, false, QColor(255, 246, 224));
    return;
  }
  p.setFont(Arial(12, true));
  p.setPen(Qt::white);
  for (int i = 1; i <= 3; ++i)
    p.drawText(QRect(60, 60 + 34 * (i - 1), 380, 28), Qt::AlignLeft, lines_[i]);
  p.drawText(QRect(60, 216, 170, 26), Qt::AlignLeft | Qt::AlignVCenter, lines_[4]);
  WriteCentred(p, QRect(20, 250, 440, 40), lines_[5], 10.5, false, QColor(255, 246, 224));
}

// --- CasinoWindow ----------------------------------------------------------

CasinoWindow::CasinoWindow(Game& g, QWidget* owner)
    : RefreshingWindow(owner, {489, 381}, 12), g_(g) {
  setObjectName(QStringLiteral("casino"));
  SetBackground(Picture(QStringLiteral("appdata/casino.jpg")), QColor(10, 80, 40));
  stake_ = new QLineEdit(this);
  stake_->setObjectName(QStringLiteral("stake"));
  stake_->setGeometry(200, 300, 90, 26);
  stake_->setText(QString::fromStdString(g_.BetAmountText));
  // textEdited fires only on the user's edits, not on setText, so writing back the game's text
  // does not loop. When the game keeps something other than what was typed, the field is reset to
  // what it kept.
  connect(stake_, &QLineEdit::textEdited, this, [this](const QString& t) {
    SendCommand(g_, Command{CommandKind::BetAmount, 0, t.toStdString()});
    const QString kept = QString::fromStdString(g_.BetAmountText);
    if (kept != t) stake_->setText(kept);
  });
  play_ = new LabelButton(QStringLiteral("&Play"), this);
  play_->setObjectName(QStringLiteral("play"));
  play_->setGeometry(120, 340, 100, 30);
  play_->setToolTip(QStringLiteral("Click to play"));
  SetDefaultButton(play_);
  TakeArrowKeys();
  connect(stake_, &QLineEdit::returnPressed, play_, &QAbstractButton::click);
  cancel_ = new LabelButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setGeometry(270, 340, 100, 30);
  connect(play_, &QAbstractButton::clicked, this, [this] {
    Game& game = g_;
    Later(this, [&game] { SendCommand(game, CommandKind::BetPlay); });
  });
  connect(cancel_, &QAbstractButton::clicked, this, [this] {
    Game& game = g_;
    Later(this, [&game] { SendCommand(game, CommandKind::BetCancel); });
  });
  // Whatever Scaled returns, the interval is kept at 1 ms or more, since a zero interval would
  // fire on every pass of the event loop.
  flash_.setInterval(qMax(1, Scaled(kCasinoFlashMs)));
  connect(&flash_, &QTimer::timeout, this, [this] {
    CasinoFlashTick(g_);
    update();
  });
  flash_.start();
  Refresh();
  CentreOverBoard();
}

int CasinoWindow::FieldOfZone(int zone) {
  static const int kFields[5] = {kBetL, kBetU, kBetC, kBetK, kBetY};
  // Zones outside 0 to 4 map to -1.
  return zone >= 0 && zone < 5 ? kFields[zone] : -1;
}

QRect CasinoWindow::ZoneRect(int zone) {
  static const int kX[5] = {0, 98, 194, 292, 390};
  // Each zone is 92 by 188 pixels, 4 pixels in from its column's start; zone 2, for example, spans
  // x 198 to 289.
  return QRect(kX[zone] + 4, 8, 92, 188);
}

// Nothing is cached here: paintEvent reads CasinoWindowFor on each paint, so a refresh only has to
// repaint.
void CasinoWindow::Refresh() {
  update();
}

void CasinoWindow::paintEvent(QPaintEvent* e) {
  SkinnedWindow::paintEvent(e);
  QPainter p(this);
  const QRect area = ScalePainter(p, this);
  const CasinoWindowView v = CasinoWindowFor(g_);
  // Without the table picture the zones are drawn as framed green boxes and the letters in gold
  // instead of dark red.
  const bool pictured = !Picture(QStringLiteral("appdata/casino.jpg")).isNull();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ToColor(v.frame), 6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(area).adjusted(3, 3, -3, -3), 6, 6);
  for (int zone = 0; zone < 5; ++zone) {
    const QRect r = ZoneRect(zone);
    const int field = FieldOfZone(zone);
    if (!pictured) {
      p.setPen(QPen(QColor(255, 201, 60), 1.5));
      p.setBrush(QColor(0, 60, 30));
      p.drawRoundedRect(r, 6, 6);
    }
    // The table's letters, on the discs of the picture.
    WriteCentred(p, QRect(r.x(), 32, r.width(), 64), QString::fromLatin1(BetCaption(field)), 30,
                 true, pictured ? QColor(120, 30, 0) : QColor(255, 201, 60));
    // The coin marks the field the view reports as chosen; without the coin picture a gold disc is
    // drawn, inset 8 pixels, so 48 across.
    if (field == v.choice) {
      const QPixmap coin = Picture(QStringLiteral("appdata/coin.png"));
      const QRect spot(r.center().x() - 32, 112, 64, 64);
      if (!coin.isNull()) {
        p.drawPixmap(spot, coin);
      } else {
        p.setBrush(QColor(255, 201, 60));
        p.setPen(QPen(QColor(140, 70, 0), 2));
        p.drawEllipse(spot.adjusted(8, 8, -8, -8));
      }
    }
  }
  // The player in his own colour, so that the table says whose money it is.
  p.setFont(Arial(12, true));
  p.setPen(ToColor(v.player_color));
  p.drawText(QRect(10, 248, 225, 24), Qt::AlignRight | Qt::AlignVCenter, Q(v.player));
  p.setPen(Qt::white);
  p.drawText(QRect(249, 248, 230, 24), Qt::AlignLeft | Qt::AlignVCenter, Q(v.cash));
  WriteCentred(p, QRect(10, 272, 180, 24), Q(v.dice), 14.25, true, QColor(255, 60, 60));
  p.setFont(Arial(10.5, true));
  p.setPen(Qt::white);
  p.drawText(QRect(60, 300, 136, 26), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Bet Amount: "));
}

bool CasinoWindow::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // Each field says when it wins; the coin, lying on one, says the same.
    const auto* help = static_cast<QHelpEvent*>(e);
    for (int zone = 0; zone < 5; ++zone) {
      // The event position is turned back into design coordinates before it is tested against the
      // zones.
      if (ZoneRect(zone).contains(Unscaled(QPointF(help->pos())))) {
        QToolTip::showText(help->globalPos(), QString::fromLatin1(BetTooltip(FieldOfZone(zone))),
                           this);
        return true;
      }
    }
    // Outside every zone the tip is hidden, and returning true keeps the base class from handling
    // the tooltip event.
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return RefreshingWindow::event(e);
}

void CasinoWindow::keyPressEvent(QKeyEvent* e) {
  // The table's own letters choose its fields (Alt+C is Cancel); Left and
  // Right move the coin along the table.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  const CasinoWindowView v = CasinoWindowFor(g_);
  // zone is the index of the field now chosen, or -1 when no zone matches the choice.
  int zone = -1;
  for (int z = 0; z < 5; ++z)
    if (FieldOfZone(z) == v.choice) zone = z;
  int chosen = -1;
  // The letter test ignores case, so with Shift allowed a capital picks the same field as a small
  // letter; other modifiers such as Alt are left to the button shortcuts.
  if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
    for (int z = 0; z < 5; ++z) {
      const QString letter = QString::fromLatin1(BetCaption(FieldOfZone(z)));
      if (!e->text().isEmpty() && letter.compare(e->text(), Qt::CaseInsensitive) == 0) chosen = z;
    }
  }
  // Left from zone 0 or from no choice wraps to zone 4; Right from zone 4 wraps to 0, and from no
  // choice (-1) it also lands on 0.
  if (mods == Qt::NoModifier && e->key() == Qt::Key_Left) chosen = zone <= 0 ? 4 : zone - 1;
  if (mods == Qt::NoModifier && e->key() == Qt::Key_Right) chosen = zone >= 4 ? 0 : zone + 1;
  if (chosen >= 0) {
    SendCommand(g_, CommandKind::BetField, FieldOfZone(chosen));
    update();
    return;
  }
  // Keys that choose no field go to the base class unchanged.
  RefreshingWindow::keyPressEvent(e);
}

void CasinoWindow::mousePressEvent(QMouseEvent* e) {
  for (int zone = 0; zone < 5; ++zone) {
    // A click inside a zone chooses its field and is consumed; clicks anywhere else go to the
    // skin's own handler.
    if (ZoneRect(zone).contains(Unscaled(e->position()))) {
      SendCommand(g_, CommandKind::BetField, FieldOfZone(zone));
      update();
      return;
    }
  }
  SkinnedWindow::mousePressEvent(e);
}

}  // namespace quorbis::ui
