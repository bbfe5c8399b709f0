// Worth and ranking: kept in step with every change of money.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// Recomputes every player's Worth and Ranking (1 the richest; equal worths
// share the better place) where a panel shows them (`RankingShown`).
void UpdateRanking(Game& g);
// The same, whether or not any panel shows them.
void RankPlayers(Game& g);

}  // namespace quorbis
