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

// The move a card makes, as steps from where the drawer stands.
CardSteps StepsTo(const Game& g, const CardMove& move) {
  int steps = move.to - g.CurSquare;
  if (move.to < g.CurSquare) steps += kSquareCount;
  return {steps, move.backwards};
}

// The landing a card's move caused has been settled, unless a person's
// property dialog waits: that dialog puts the utility's multiplier back
// itself once it is settled.
void LandingByCardSettled(Game& g, const CardMove& move) {
  if (move.utility_kept && (g.Players[g.CurPlayer].IsRobot || !g.DetailDialogOpen))
    RestoreUtilityMultiplier(g);
}

// The move a card made, and the landing it caused.
void FollowCard(Game& g, const CardMove& move) {
  if (move.to < 0) return;
  ResumeAfterCard(g, move.to, move.backwards);
  LandingByCardSettled(g, move);
}

// The card has been played with all it caused: its OK may show.
void CardPlayed(Game& g) {
  g.CardApplied = true;
  // A person left owing by the card raises the money in the asset dialog;
  // once it is settled the card's continuation is still the one to run.
  if (g.DebtPending && !g.Players[g.CurPlayer].IsRobot)
    g.ResumeAfterManage = ResumePoint::AfterCard;
  DoAssetAction(g, kRefreshOnly);
}

// What a card played where somebody watches leaves to do once its effect has
// run: the move it makes, walked and settled in steps of their own, and then
// `then`.
void CardEffectDoneThen(Game& g, const CardMove& move, TurnStep then) {
  if (move.to < 0) {
    CardPlayed(g);
    then(g);
    return;
  }
  g.SetRolling(false);  // the card's move is a new move of this turn
  CardMoveThen(g, StepsTo(g, move), [move, then = std::move(then)](Game& g) {
    LandingByCardSettled(g, move);
    CardPlayed(g);
    then(g);
  });
}

// Plays the drawn card where somebody watches: the sound its effect waits
// for, the way into jail and the card's move each end in a step of their
// own, and `then` runs in the step that ends the card's play. Where nobody
// watches, all of it at once.
void PlayDrawnCardThen(Game& g, TurnStep then) {
  if (!g.ScreenShown || !g.CardDialogOpen || g.CardApplied) {
    PlayDrawnCard(g);
    then(g);
    return;
  }
  const int deck = g.CardDeck;
  const int index = g.CardIndex;
  if (!StartCardPlay(g, deck, index)) {
    CardPlayed(g);
    then(g);
    return;
  }
  const CardCue cue = CardCueOf(deck, index);
  if (cue == CardCue::Jail) {
    // The way into jail waits for the jail's own sound, as a landing on Go
    // Into Jail does.
    GoToJailThen(g, [then = std::move(then)](Game& g) { CardEffectDoneThen(g, {}, then); });
    return;
  }
  auto effect = [deck, index, then = std::move(then)](Game& g) {
    const CardAction action = CardActionOf(deck, index);
    if (action == CardAction::CollectFromAll || action == CardAction::PayEveryPlayer) {
      // Several payments in one rule, each payer made current for his own:
      // their tips are shown as each is paid.
      CardEffectDoneThen(g, PlayCardEffect(g, deck, index), then);
      return;
    }
    // What the effect tells (a computer player's sales to pay a fine) is
    // shown in steps before the card goes on.
    CardMove move;
    {
      const ShowingLeftToNextStep later(g);
      move = PlayCardEffect(g, deck, index);
    }
    ShowOwedThen(g, [move, then](Game& g) { CardEffectDoneThen(g, move, then); });
  };
  switch (cue) {
    case CardCue::Win:
      PostTurnStepAfterSound(g, Sound::Win, 0, std::move(effect));
      return;
    case CardCue::Lost:
      PostTurnStepAfterSound(g, Sound::Lost, 0, std::move(effect));
      return;
    case CardCue::Jail:
    case CardCue::None:
      effect(g);
      return;
  }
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

void OpenRobotCardWindow(Game& g, TurnStep then) {
  const uint32_t serial = ShowDrawnCard(g);
  // The card is played, then its window closes and the turn goes on, each
  // `kCardStepMs` after the last.
  PostTurnStep(g, kCardStepMs, [serial, then = std::move(then)](Game& g) {
    auto close = [serial, then](Game& g) {
      if (CardWindowIsCurrent(g, serial)) {
        CloseGameWindow(g, GameWindow::Card);
        CardWindowUnload(g, false);
      }
      then(g);
    };
    auto played = [close](Game& g) {
      if (g.GameOver() || g.ExitRequested)
        close(g);
      else
        PostTurnStep(g, kCardStepMs, close);
    };
    if (!CardWindowIsCurrent(g, serial)) {
      played(g);
      return;
    }
    PlayDrawnCardThen(g, played);
  });
}

void OpenCardWindow(Game& g) {
  const int drawer = g.CurPlayer;

  if (g.Players[drawer].IsRobot) {
    if (g.ScreenShown) {
      // A computer player's card plays itself and its window closes itself,
      // each a while after the last, so that the people can read it.
      OpenRobotCardWindow(g, [](Game&) {});
      return;
    }
    const uint32_t serial = ShowDrawnCard(g);
    if (CardWindowIsCurrent(g, serial)) PlayDrawnCard(g);
    if (CardWindowIsCurrent(g, serial)) {
      CloseGameWindow(g, GameWindow::Card);
      CardWindowUnload(g, false);
    }
    return;
  }

  const uint32_t serial = ShowDrawnCard(g);
  const uint64_t epoch = g.GameEpoch;
  g.ui->Post(
      [&g, epoch, serial, drawer] {
        // A window closed early (a new game, quitting) leaves its card unplayed.
        if (g.GameEpoch != epoch || !CardWindowIsCurrent(g, serial) || g.CardApplied) return;
        g.ui->OnTurnStep();
        TurnScope scope(g, true);
        PlayDrawnCardThen(g, [drawer](Game& g) {
          // A person the card left bankrupt has nothing left to click OK
          // for: his turn ends here, as when he gives up a debt.
          if (!g.GameOver() && g.CurPlayer == drawer && g.Players[drawer].Bankrupt) {
            RestoreUtilityMultiplier(g);
            EndTurnOfBankruptPerson(g);
          }
        });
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
  CardPlayed(g);
}

void ApplyLuckCard(Game& g, int index) {
  FollowCard(g, PlayLuckCard(g, index));
}

void ApplyChanceCard(Game& g, int index) {
  FollowCard(g, PlayChanceCard(g, index));
}

void ResumeAfterCard(Game& g, int target, bool backwards) {
  const CardSteps steps = StepsTo(g, {.to = target, .backwards = backwards});
  // The card's move is a new move of this turn, not a second throw.
  g.SetRolling(false);
  if (g.Players[g.CurPlayer].IsRobot) {
    RobotLoop(g, steps);
  } else {
    UserDice(g, steps);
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
