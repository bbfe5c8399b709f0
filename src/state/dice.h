// The dice of the game.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// The moment between the two dice.
constexpr int kDiceRollMs = 50;

// The dice total 2..12: two dice where 1 and 6 are half as likely as 2..5.
// Window events run between the two dice.
int RollDice(Game& g);
// The same total without the wait between the dice, for a throw that shows
// its total a moment later by itself.
int DrawDiceTotal(Game& g);

}  // namespace quorbis
