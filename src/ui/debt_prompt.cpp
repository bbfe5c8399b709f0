/*
 * Builds the debt figures and sentences from the game state, and a label that shows them beside
 * the bankruptcy picture. The three figure functions read the current player's cash, creditor,
 * disposal value and deposit, and both text functions combine them, so the panel and the
 * bankruptcy question quote the same numbers. Follow starts and stops a 200 ms poll of Refresh,
 * which rewrites the text and places the label beside the parent's child named "bankrupt".
 */
#include "ui/debt_prompt.h"

#include <algorithm>

#include "economy/disposal.h"
#include "engine/ui_calls.h"
#include "state/money.h"
#include "ui/look.h"

namespace quorbis::ui {
namespace {

QString Money(Dollars d) {
  return QString::fromStdString(FormatMoney(d));
}

}  // namespace

Dollars DebtOwed(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  // Negative cash is the debt shown as positive: cash of -77 gives 77. Zero or positive cash gives
  // 0.
  return p.Cash < 0 ? -p.Cash : 0;
}

QString DebtCreditorName(const Game& g) {
  const int creditor = g.DebtCreditor[g.CurPlayer];
  // An index outside the players, the debtor himself, or a bankrupt player is named as the bank. A
  // creditor of -1, for example, reads "the bank".
  if (creditor < 0 || creditor >= g.PlayerCount || creditor == g.CurPlayer ||
      g.Players[creditor].Bankrupt)
    return QStringLiteral("the bank");
  return QString::fromStdString(NameOf(g, creditor));
}

Dollars AssetsWouldRaise(const Game& g) {
  // Squares worth 300 on disposal and 50 on deposit give 350.
  return GetDisposeValue(g) + g.Players[g.CurPlayer].Deposit;
}

QString DebtPromptText(const Game& g) {
  return QStringLiteral(
             "You owe %1 to %2.\nYour squares would still raise %3.\n"
             "Sell or mortgage in the asset window (SELL, Ctrl+S; MORTGAGE, Ctrl+M), "
             "or DECLARE BANKRUPTCY.")
      .arg(Money(DebtOwed(g)), DebtCreditorName(g), Money(AssetsWouldRaise(g)));
}

QString BankruptcyQuestion(const Game& g) {
  return QStringLiteral(
             "You owe %1 to %2.\nSelling what you hold would raise %3.\n\n"
             "Declaring bankruptcy ends your game: %2 takes everything you hold.\n\n"
             "Declare bankruptcy?")
      .arg(Money(DebtOwed(g)), DebtCreditorName(g), Money(AssetsWouldRaise(g)));
}

DebtPrompt::DebtPrompt(Game& g, QWidget* parent) : QLabel(parent), g_(g) {
  setObjectName(QStringLiteral("debtPrompt"));
  setWordWrap(true);
  setFont(Arial(10.5, true));
  setMargin(8);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Dark text on a light plate: well above 3:1 wherever the panel lies.
  setStyleSheet(
      QStringLiteral("QLabel { color: rgb(90, 0, 0); background: rgb(255, 246, 224);"
                     " border: 2px solid rgb(150, 30, 30); border-radius: 8px; }"));
  // Clicks pass through the panel to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  poll_.setInterval(200);
  connect(&poll_, &QTimer::timeout, this, &DebtPrompt::Refresh);
}

void DebtPrompt::Follow(bool debt_open) {
  if (!debt_open) {
    poll_.stop();
    hide();
    return;
  }
  // Refreshed before it is shown, so the first frame already has current figures.
  Refresh();
  show();
  raise();
  // Sales change the figures while the debt stays open, and the poll keeps up with them.
  poll_.start();
}

void DebtPrompt::PlaceBeside(const QRect& picture) {
  QWidget* area = parentWidget();
  if (!area) return;
  // Its text at the layout scale, like the picture it stands beside.
  const QFont font = Arial(10.5 * LayoutScale(), true);
  if (font != this->font()) setFont(font);
  const int w = std::min(Sc(320), area->width() - 8);
  setFixedWidth(w);
  // A non-positive heightForWidth falls back to the size hint.
  const int h = heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height();
  setFixedHeight(h);
  // Above the picture where there is room, else below it; kept inside the
  // board.
  int x = picture.center().x() - w / 2;
  int y = picture.top() - h - 6;
  // For a picture whose top is at 50, a label 80 high gives y = -36, which is below 4, so the
  // label goes 6 pixels under the picture.
  if (y < 4) y = picture.bottom() + 6;
  // The max keeps each upper bound at 4 or more, so on an area smaller than the label the clamp
  // stays ordered and pins it at 4.
  x = std::clamp(x, 4, std::max(4, area->width() - w - 4));
  y = std::clamp(y, 4, std::max(4, area->height() - h - 4));
  move(x, y);
}

void DebtPrompt::Refresh() {
  if (g_.Players[g_.CurPlayer].IsRobot || !g_.GameRunning()) {
    hide();
    return;
  }
  const QString text = DebtPromptText(g_);
  // The text is set only when it changed, so each poll tick leaves an unchanged label alone.
  if (text != this->text()) setText(text);
  // The picture is looked up on every refresh, so the label follows it when it moves. Without one,
  // the label keeps its place.
  if (auto* picture = parentWidget() ? parentWidget()->findChild<QWidget*>(
                                           QStringLiteral("bankrupt"), Qt::FindDirectChildrenOnly)
                                     : nullptr)
    PlaceBeside(picture->geometry());
}

}  // namespace quorbis::ui
