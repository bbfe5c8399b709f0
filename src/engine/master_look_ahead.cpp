#include "engine/master_look_ahead.h"

#include <cstdint>

#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/disposal.h"
#include "engine/autoplay.h"
#include "engine/turn.h"
#include "robot/master.h"
#include "robot/robot.h"
#include "state/game_state.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr int kBankSquare = 21;

// Finishes the turn under way on the copy as the engine would have, then
// plays on. The copy's seats are all computer players by then.
int64_t PlayOn(Game& c, int stage, int horizon) {
  thread_local AutoplayFrontEnd ui;
  ui.DropAll();
  ui.StartGame();
  ui.game = &c;
  c.ui = &ui;
  c.Quiet = &ui;
  // Nobody watches a look-ahead: its turns run through, held by nothing of
  // the watched game's pacing (its game menu, the tips and sounds it still owes).
  c.ScreenShown = false;
  c.Paused = false;
  c.ShowingLeftToStep = false;
  c.Owed.clear();
  c.RentTip = {};
  const int me = c.CurPlayer;
  Player& p = c.Players[me];
  if (c.GameOver()) {
    // Nothing to play on.
  } else if (stage == 3) {
    // Before the throw: the whole turn.
    MainLoop(c);
  } else if (stage == 4) {
    // Decided in the jail window: the window closes, then a stay ends the
    // turn and leaving throws and moves.
    CloseGameWindow(c, GameWindow::Jail);
    if (c.JailTurnOver || p.Bankrupt) {
      HandTurnOn(c, 0);
    } else {
      c.SetRolling(false);
      RobotLoop(c);
    }
  } else {
    if (stage == 2 && !p.Bankrupt) {
      // Stopped at the bank on the way: the rest of the move, the landing
      // and its business.
      const int steps = (c.CurSquare - kBankSquare + kSquareCount) % kSquareCount;
      p.Position = kBankSquare;
      c.SetRolling(false);
      RobotLoop(c, CardSteps{steps, false});
    } else if (stage == 0 && !p.Bankrupt) {
      RobotManageAssets(c);
    }
    if (!c.GameOver()) {
      PlayerTurn(c);
      c.SetRolling(false);
      MainLoop(c);
    }
  }
  while (!c.GameOver() && ui.turns < horizon && ui.RunNext()) {
  }
  ui.DropAll();
  return ui.turns + 1;
}

bool ChooseBet(Game& g, int* field, Dollars* stake) {
  const MasterBetChoice bet = MasterChooseBet(g);
  *field = bet.field;
  *stake = bet.stake;
  return true;
}

}  // namespace

void InstallMasterLookAhead() {
  SetMasterPlayOn(&PlayOn);
  SetRobotBetChooser(&ChooseBet);
  SetRobotSaleChooser(&MasterSaleAssets);
  SetRobotJailChooser(&MasterJailDecision);
}

}  // namespace quorbis
