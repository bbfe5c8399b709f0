// The dice of the game.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// How long the dice roll before their total shows, where somebody watches.
constexpr int kDiceRollMs = 50;

// The dice total 2..12: two dice where 1 and 6 are half as likely as 2..5.
int RollDice(Game& g);

}  // namespace quorbis
