// What a person in debt is told: how much he owes and to whom, what his
// assets would still raise, and his two ways out. A panel beside the
// bankruptcy picture says it while the debt is open; the bankruptcy button
// asks with the same figures before ending his game.
#pragma once

#include <QLabel>
#include <QTimer>

#include "state/game_state.h"

namespace quorbis::ui {

// What the current player owes (0 when his cash is not below zero).
Dollars DebtOwed(const Game& g);
// Whom he owes it to, as the prompt names him ("the bank" or a name).
QString DebtCreditorName(const Game& g);
// What selling every square he still can and drawing his deposit would
// raise.
Dollars AssetsWouldRaise(const Game& g);
// "You owe $77 to Bob." and the ways out, for the panel.
QString DebtPromptText(const Game& g);
// The bankruptcy button's question.
QString BankruptcyQuestion(const Game& g);

class DebtPrompt : public QLabel {
  Q_OBJECT
 public:
  DebtPrompt(Game& g, QWidget* parent);
  // Shown while the person's debt is open, its figures kept current.
  void Follow(bool debt_open);
  void Refresh();
  // Beside the bankruptcy picture (`picture` in the parent's coordinates).
  void PlaceBeside(const QRect& picture);

 private:
  Game& g_;
  QTimer poll_;
};

}  // namespace quorbis::ui
