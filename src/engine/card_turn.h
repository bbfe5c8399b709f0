// The card window's part of a turn: the draw, the card played 500 ms later,
// the move a card makes and its landing, and the OK that carries a person's
// turn on. The cards' own effects are in cards/cards.h.
#pragma once

#include "cards/cards.h"
#include "engine/turn.h"
#include "state/game_state.h"

namespace quorbis {

// Opens the card window for the current player on a LUCK (`CardDeck` 0) or
// CHANCE (`CardDeck` 1) square and draws the card. Where nobody watches, a
// computer player's card is played and its window closed before this
// returns; where somebody does, as OpenRobotCardWindow's. A person's card is
// played 500 ms later by a posted step; the turn then waits for OK.
void OpenCardWindow(Game& g);
// The same for a computer player whose turn is not waited for: his card is
// played 500 ms after the window opens (its move and landing paced as a
// throw's) and the window closes 500 ms after the play, each a posted step,
// and `then` carries his turn on after that (unless the game or the turn has
// moved on by then).
void OpenRobotCardWindow(Game& g, TurnStep then);
// Plays the drawn card `CardIndex` and refreshes the screen.
void PlayDrawnCard(Game& g);
// Plays a card with everything it causes: its effect, then the move and the
// landing it sends the drawer to.
void ApplyLuckCard(Game& g, int index);
void ApplyChanceCard(Game& g, int index);
// Moves the current player from `CurSquare` to `target` (forwards, or
// backwards when `backwards`) and settles the landing there.
void ResumeAfterCard(Game& g, int target, bool backwards);
// The card window's OK button: closes the window and carries a person's turn
// on. Does nothing while the button is disabled.
void CardOk(Game& g);

}  // namespace quorbis
