// Whose turn it is, the dice, and every continuation that carries a turn
// across the windows. A person's turn ends wherever a window waits for a
// click; that window's button calls one of these entry points. A computer
// player's turn runs through, and the next turn is posted, never nested, so a
// long run of computer turns never grows the stack.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "state/dice.h"
#include "state/front_end.h"
#include "state/game_state.h"
#include "state/ui_calls.h"

namespace quorbis {

// Shows the game screen for the current state: no game window open, the
// board, panels and turn marker drawn, bankrupt players marked, the
// current player's panel and the game's music. For a new game and a resumed
// one alike.
void ShowGameForTurn(Game& g);
// Starts the game built by GameSetup::CreatePlayers: resets the board and
// the game-wide state, shows the game screen, greets the players and starts
// the turn loop.
void StartNewGame(Game& g);

void MainLoop(Game& g);
void PlayerTurn(Game& g);
// Ends the current player's turn: the seat passes to the next player still in
// the game, and his turn starts from the event loop after `pause_ms` (the
// short pause between turns by default). Every way a turn ends comes here.
void HandTurnOn(Game& g, int pause_ms = 200);
// The end of a person's landing once it has settled: after the short pause
// between steps (posted, never waited for), the end-of-turn button, or the
// wait for the asset dialog while a debt is open, or, when he went bankrupt,
// the next player after `handover_ms`. Nothing happens when the turn has
// moved on in the meantime.
void FinishPersonLanding(Game& g, int handover_ms, bool hold_while_paused);
// Runs `step` as the next step of the current player's turn `delay_ms` from
// now, from the event loop rather than in a pause: held while the game is
// paused, dropped when the game or the turn has moved on by then.
using TurnStep = std::function<void(Game&)>;
void PostTurnStep(Game& g, int delay_ms, TurnStep step);
// The same once `sound`, played now, has ended.
void PostTurnStepAfterWave(Game& g, Sound sound, TurnStep step);
// The same once `sound` has ended, or after `silent_ms` of quiet where the
// game is muted.
void PostTurnStepAfterSound(Game& g, Sound sound, int silent_ms, TurnStep step);
// Shows and plays, in order, what a rule left under ShowingLeftToNextStep,
// then runs `then`: a sound played without waiting goes at once, a tip and
// a sound waited for each end a step, the next going on once it has closed
// or ended. After the rent's tip, what follows it (a debt left open or a
// bankruptcy) is settled first, and nothing more follows when that ended the
// game. Once the game has ended otherwise (quit while a tip was up), what is
// left is dropped and `then` runs; with nothing left, `then` runs at once.
void ShowOwedThen(Game& g, TurnStep then);
// Runs `rule` (a step's settlement, which may show tips and play sounds) with
// what it shows left to the steps after it (ShowingLeftToNextStep), then shows
// that and goes on with `then`. Where nobody watches, `then` follows at once.
template <typename Rule>
void SettleThen(Game& g, Rule&& rule, TurnStep then) {
  {
    const ShowingLeftToNextStep later(g);
    std::forward<Rule>(rule)(g);
  }
  ShowOwedThen(g, std::move(then));
}
// Shows a tip and logs it where somebody reads them; `then` runs as the next
// step of the turn once the tip has closed, or at once where nobody reads.
void TipThen(Game& g, std::string_view text, int seconds, TurnStep then);
// `step` as a task of the current player's turn, for a front end to run once
// something it paces has ended: dropped when the game or the turn has moved
// on by then, held while the game is paused.
std::function<void()> TurnStepTask(Game& g, TurnStep step);
// A move of the turn: the throw's when `steps` is negative, else a card's
// move of `steps` squares (backwards when told), which is a new move of the
// turn and leaves the rest of the turn to the card window.
struct CardSteps {
  int steps = -1;
  bool backwards = false;
};
// A person's move and its landing: the throw (from the dice window) or a
// card's move.
void UserDice(Game& g, CardSteps card = {});
// A computer player's move, landing and business; after the throw the turn
// is handed on, after a card's move the card's steps go on.
void RobotLoop(Game& g, CardSteps card = {});
// A card's move where somebody watches, a person's or a computer player's:
// the front end paces the walk, the arrival's sound is waited for in a step
// of its own, and so is what the landing shows a while (a computer player's
// property card or next card, the way into jail). `then` carries the card on
// in the step that settles the landing.
void CardMoveThen(Game& g, CardSteps card, TurnStep then);
// The way into jail where somebody watches: the jail's sound (a second of
// quiet when muted) is waited for by a step, and `then` goes on once the
// token shows in jail.
void GoToJailThen(Game& g, TurnStep then);
void LuckLoop(Game& g);
// Shows the dice window for the current player, for his throw or the end of
// his turn (the action bar is brought up to date with it).
void ShowDiceWindow(Game& g, DiceWindowMode mode);

// --- Entry points of the windows' buttons -------------------------------
// The dice window's click, in its throw or end-of-turn mode.
void DiceClick(Game& g);
// A person's click on a jail button; hidden or disabled buttons do nothing.
void JailClick(Game& g, int button);
// The casino window's "&Play": refused (the window staying open) or thrown
// and, a moment and the throw's sound later, settled.
void CasinoPlayClick(Game& g);
// The asset dialog's "&Done": closes it and, when it settled a debt, resumes
// the turn.
void ManageDone(Game& g);
// The bankrupt picture: the person gives up.
void BankruptClick(Game& g);
// A person who went bankrupt where no button of his is left to carry the
// turn on (a card, the landing a card caused): the windows of his turn close
// and the next player's turn is posted.
void EndTurnOfBankruptPerson(Game& g);
// The game menu's QUIT (`exit_program` false) and EXIT (true), once confirmed.
void QuitGame(Game& g, bool exit_program);

}  // namespace quorbis
