#include "engine/card_turn.h"

#include "economy/transactions.h"
#include "engine/turn.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

bool ValidPlayer(const Game& g, int p) {
  return p >= 0 && p < g.PlayerCount;
}

// The card window that a timed step was posted for is still the open one.
bool CardWindowIsCurrent(const Game& g, uint32_t serial) {
  return g.CardDialogOpen && g.CardWindowSerial == serial;
}

// What closing the card window leaves to do. `turn_waits` is false when
// something else has already carried the turn on, so that the turn is never
// handed on twice.
void CardWindowUnload(Game& g, bool turn_waits) {
  RestoreUtilityMultiplier(g);
  if (g.DebtPending) {
    g.ResumeAfterManage = ResumePoint::AfterCard;
    return;
  }
  if (g.ResumeAfterManage == ResumePoint::AfterCard) g.ResumeAfterManage = ResumePoint::None;
  if (turn_waits && ValidPlayer(g, g.CardPlayer) && !g.Players[g.CardPlayer].IsRobot) LuckLoop(g);
}

// The move a card made, and the landing it caused.
void FollowCard(Game& g, const CardMove& move) {
  if (move.to < 0) return;
  ResumeAfterCard(g, move.to, move.backwards);
  // A person's property dialog settles the landing later and puts the
  // multiplier back itself; any other landing is settled by now.
  if (move.utility_kept && (g.Players[g.CurPlayer].IsRobot || !g.DetailDialogOpen))
    RestoreUtilityMultiplier(g);
}

// Draws the card and opens its window for the current player; returns the
// window's serial, which the timed steps check.
uint32_t ShowDrawnCard(Game& g) {
  g.CardPlayer = g.CurPlayer;
  g.CardApplied = false;
  const uint32_t serial = ++g.CardWindowSerial;
  g.CardIndex = DrawCardIndex(g);
  OpenWindow(g, GameWindow::Card, WindowMode::Modeless);
  return serial;
}

}  // namespace

void OpenRobotCardWindow(Game& g, void (*then)(Game&)) {
  const uint32_t serial = ShowDrawnCard(g);
  // The card is played, then its window closes and the turn goes on, each
  // `kCardStepMs` after the last.
  PostTurnStep(g, kCardStepMs, [serial, then](Game& g) {
    if (CardWindowIsCurrent(g, serial)) PlayDrawnCard(g);
    auto close = [serial, then](Game& g) {
      if (CardWindowIsCurrent(g, serial)) {
        CloseGameWindow(g, GameWindow::Card);
        CardWindowUnload(g, false);
      }
      then(g);
    };
    if (g.GameOver || g.ExitRequested)
      close(g);
    else
      PostTurnStep(g, kCardStepMs, close);
  });
}

void OpenCardWindow(Game& g) {
  const int drawer = g.CurPlayer;
  const uint32_t serial = ShowDrawnCard(g);

  if (g.Players[drawer].IsRobot) {
    // A computer player's card plays itself and its window closes itself,
    // each a while after the last where somebody reads it.
    const bool shown = g.ScreenShown;
    if (shown) Pause(g, kCardStepMs);
    if (CardWindowIsCurrent(g, serial)) PlayDrawnCard(g);
    if (shown) Pause(g, kCardStepMs);
    if (CardWindowIsCurrent(g, serial)) {
      CloseGameWindow(g, GameWindow::Card);
      CardWindowUnload(g, false);
    }
    return;
  }

  const uint64_t epoch = g.GameEpoch;
  g.ui->Post(
      [&g, epoch, serial, drawer] {
        // A window closed early (a new game, quitting) leaves its card unplayed.
        if (g.GameEpoch != epoch || !CardWindowIsCurrent(g, serial) || g.CardApplied) return;
        g.ui->OnTurnStep();
        TurnScope scope(g, true);
        PlayDrawnCard(g);
        // A person the card left bankrupt has nothing left to click OK for:
        // his turn ends here, as when he gives up a debt.
        if (!g.GameOver && g.CurPlayer == drawer && g.Players[drawer].Bankrupt) {
          RestoreUtilityMultiplier(g);
          EndTurnOfBankruptPerson(g);
        }
      },
      kCardStepMs);
}

void PlayDrawnCard(Game& g) {
  if (!g.CardDialogOpen || g.CardApplied) return;
  if (g.CardDeck != 0) {
    ApplyChanceCard(g, g.CardIndex);
  } else {
    ApplyLuckCard(g, g.CardIndex);
  }
  g.CardApplied = true;
  // A person left owing by the card raises the money in the asset dialog;
  // once it is settled the card's continuation is still the one to run.
  if (g.DebtPending && !g.Players[g.CurPlayer].IsRobot)
    g.ResumeAfterManage = ResumePoint::AfterCard;
  DoAssetAction(g, kRefreshOnly);
}

void ApplyLuckCard(Game& g, int index) {
  FollowCard(g, PlayLuckCard(g, index));
}

void ApplyChanceCard(Game& g, int index) {
  FollowCard(g, PlayChanceCard(g, index));
}

void ResumeAfterCard(Game& g, int target, bool backwards) {
  int steps = target - g.CurSquare;
  if (target < g.CurSquare) steps += kSquareCount;
  // The card's move is a new move of this turn, not a second throw.
  g.Rolling = false;
  if (g.Players[g.CurPlayer].IsRobot) {
    RobotLoop(g, CardSteps{steps, backwards});
  } else {
    UserDice(g, CardSteps{steps, backwards});
  }
}

void CardOk(Game& g) {
  if (!CardOkEnabled(g)) return;
  TurnScope scope(g, true);
  // Normally the card window holds the turn until OK. Should the turn have
  // moved on without it, OK only closes the window.
  const bool turn_waits = g.CurPlayer == g.CardPlayer && !g.DiceDialogOpen && !g.JailDialogOpen;
  CloseGameWindow(g, GameWindow::Card);
  CardWindowUnload(g, turn_waits);
}

}  // namespace quorbis
