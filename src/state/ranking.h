// Worth and ranking: kept in step with every change of money.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// Recomputes every player's Worth and Ranking (1 the richest; equal worths
// share the better place).
void UpdateRanking(Game& g);

}  // namespace quorbis
