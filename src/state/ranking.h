// Worth and ranking: kept in step with every change of money.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// Recomputes every player's Worth and Ranking (1 the richest; equal worths
// share the better place) where a panel shows them (`RankingShown`).
void UpdateRanking(Game& g);
// The same, whether or not any panel shows them.
void RankPlayers(Game& g);
// Holds every player's cash, deposit and loan at kMoneyCeiling: the excess
// is forfeited, with a Ceiling event and a line in the history. Runs with
// every ranking update, that is after every change of money.
void HoldBalancesUnderCeiling(Game& g);
// The history's line for a balance (0 cash, 1 deposit, 2 loan) held at the
// ceiling.
void CeilingHistory(Game& g, int p, int balance);

}  // namespace quorbis
