/*
 * Provides the rules page as one HTML string and a dialog that shows it. The dialog puts the page
 * in a text browser above a right-aligned Close button, which is also the default button.
 * HowToPlayHtml can be called without a dialog, for example to check the page's text. The dialog's
 * size follows the owner's window but never drops below a readable minimum.
 */
#include "ui/how_to_play.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/look.h"

namespace quorbis::ui {

QString HowToPlayHtml() {
  // The rules, casino table and keys here are fixed text, not read from the engine or the key
  // bindings. A change to a rule, a payout or a shortcut must be made here by hand as well, or the
  // page describes a game that no longer exists. Qt's rich-text subset draws it, so only simple
  // tags, table attributes and entities such as &nbsp; and &minus; are used.
  return QStringLiteral(
      "<h2>How to play</h2>"
      "<h3>The rules in short</h3>"
      "<ul>"
      "<li>Players take turns. The dice window throws for you; the board shows the total "
      "(2 to 12) and your token walks that many squares. Passing GO pays $200.</li>"
      "<li>A free building, trust or utility is offered for sale when you land on it. On a "
      "rival's square you pay rent (a mortgaged square is free), or, with enough cash, take it "
      "by force for three times its price (<b>Hostile Takeover</b>).</li>"
      "<li>Owning a whole colour group raises its rents, and its buildings can be upgraded "
      "to 3, 4 and 5 stars.</li>"
      "<li>Short of cash, sell or mortgage squares in the asset window until your cash is "
      "back above zero, or <b>DECLARE BANKRUPTCY</b> (you are asked first).</li>"
      "<li>The bank pays 10&nbsp;% a lap on deposits and charges 15&nbsp;% a lap on loans; "
      "a loan falls due at your next visit.</li>"
      "<li>Jail: post $50 bail, use a get-out-of-jail card, or stay (at most twice; the "
      "third turn in Jail you must leave).</li>"
      "<li>The game ends when one player, or no person, is left; the player ranked first "
      "wins.</li>"
      "</ul>"
      "<h3>What the panels say</h3>"
      "<ul>"
      "<li><b>TAV</b> (total asset value): the prices of your squares that are not "
      "mortgaged. <b>Worth</b> is cash + TAV + deposit &minus; loan; the ranking follows "
      "it.</li>"
      "<li>A player's initial on his token, in his panel and beside each square he owns "
      "tells the players apart without their colours (Options: colour-blind-safe "
      "colours).</li>"
      "<li><b>Star badges</b> on a building: the plain badge marks a whole group not yet "
      "upgraded; three, four and five stars are its upgrades, each raising the rent. A "
      "flag marks a mortgaged square.</li>"
      "</ul>"
      "<h3>The casino</h3>"
      "<p>Choose one field of the table, type a stake of at least $10 and play; one throw "
      "decides:</p>"
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
      "<tr><th>field</th><th>wins when the total is</th><th>pays</th></tr>"
      "<tr><td>L</td><td>odd</td><td>the stake</td></tr>"
      "<tr><td>U</td><td>even, up to 10</td><td>the stake</td></tr>"
      "<tr><td>C</td><td>12</td><td>twice the stake</td></tr>"
      "<tr><td>K</td><td>more than 6</td><td>the stake</td></tr>"
      "<tr><td>Y</td><td>less than 7</td><td>the stake</td></tr>"
      "</table>"
      "<h3>The windows</h3>"
      "<ul>"
      "<li><b>Dice</b>: throw, then end your turn.</li>"
      "<li><b>Property</b>: Buy, Pay Rent, Hostile Takeover or Cancel.</li>"
      "<li><b>Assets</b>: sell, mortgage, unmortgage or upgrade; from the action bar, or "
      "opened by the game when you must raise cash.</li>"
      "<li><b>Bank</b>, <b>Casino</b>, <b>Card</b> (Luck or Chance, then OK) and "
      "<b>Jail</b>.</li>"
      "</ul>"
      "<p><b>Why is a button grey?</b> The game offers only what you can do now: a square "
      "you cannot afford, a card's OK while a debt or another window of your turn is still "
      "open (the card says which), an upgrade without a whole group. Rest the mouse on a "
      "grey button to read why.</p>"
      "<h3>Keys</h3>"
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
      "<tr><td>Enter / Space</td><td>the focused button, else the window's default "
      "button; on the board, the throw</td></tr>"
      "<tr><td>Tab, Shift+Tab, arrows</td><td>move between the buttons of a window</td></tr>"
      "<tr><td>the underlined letter</td><td>presses that button (Alt+letter too)</td></tr>"
      "<tr><td>arrows on the board</td><td>walk the squares and show each one's card</td></tr>"
      "<tr><td>arrows in the asset window</td><td>walk the cards; Enter acts on the one "
      "shown</td></tr>"
      "<tr><td>L U C K Y, Left, Right</td><td>choose a casino field</td></tr>"
      "<tr><td>F10</td><td>the game menu (arrows, Enter, or an item's first letter)</td></tr>"
      "<tr><td>Ctrl+U, Ctrl+S, Ctrl+M, Ctrl+R</td><td>UPGRADE, SELL, MORTGAGE, "
      "UNMORTGAGE</td></tr>"
      "<tr><td>Esc</td><td>boss key: hides the whole game, muted; again to bring it back. "
      "Dialogs are cancelled by their Cancel, No or Done button (Alt+C, Alt+N, D).</td></tr>"
      "<tr><td>F7</td><td>mute and unmute</td></tr>"
      "</table>");
}

HowToPlayWindow::HowToPlayWindow(QWidget* owner) : QDialog(owner) {
  // The object names let the dialog and its parts be found with findChild.
  setObjectName(QStringLiteral("howToPlay"));
  setWindowTitle(QStringLiteral("How to play"));
  auto* layout = new QVBoxLayout(this);
  // Kept in page_ so that page() can hand the browser to callers.
  page_ = new QTextBrowser(this);
  page_->setObjectName(QStringLiteral("page"));
  page_->setFont(Arial(10.5));
  page_->setHtml(HowToPlayHtml());
  // Links are not followed, so a click on one leaves the page in place.
  page_->setOpenLinks(false);
  layout->addWidget(page_);
  // The ampersand makes Alt+C press the button.
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("close"));
  // As the dialog's default button it answers Enter whenever the focused widget does not take the
  // key itself.
  close->setDefault(true);
  // accept() ends a modal exec() with Accepted, or hides the dialog when it was shown modelessly.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  // Large enough to read at a glance, never larger than the game's window.
  QSize size(560, 600);
  // An owner window of 800 x 500 bounds 560 x 600 to 560 x 460. Without an owner the dialog keeps
  // 560 x 600.
  if (owner) size = size.boundedTo(owner->window()->size() - QSize(40, 40));
  // The size is then raised to at least 320 x 280. A 300 x 250 owner window gives 260 x 210, which
  // becomes 320 x 280, larger than that window.
  resize(size.expandedTo(QSize(320, 280)));
}

}  // namespace quorbis::ui
