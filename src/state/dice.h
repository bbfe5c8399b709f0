// The dice of the game.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// The dice total 2..12: two dice where 1 and 6 are half as likely as 2..5.
// Window events run between the two dice.
int RollDice(Game& g);

}  // namespace quorbis
